/*
 * Runs the Convert command. The input field, output folder and chosen extension go to
 * startDesktopJob; a problem becomes a translated warning and ends the command. Otherwise the
 * output format is prepared, the folder joins the recent list, and the progress window runs.
 */
#include "app/convert_command.h"

#include "app/main_window.h"
#include "app/message_boxes.h"
#include "app/progress_window.h"
#include "batch/desktop_run.h"
#include "batch/job_state.h"
#include "batch/worker.h"
#include "i18n/language_table.h"
#include "settings/recent_folders.h"
#include "settings/settings.h"

void startConversion() {
  setStatusText(lookupText("General", "Preparing"));
  Check problem = startDesktopJob(inputFieldText(), outputFolderText(), chosenOutputExtension());
  if (problem) {
    DesktopMessage message = desktopMessageOf(problem);
    // Only problems marked showsStopped replace "Preparing" in the status line.
    if (message.showsStopped) setStatusText(lookupText("Msg", "Conversion is not complete"));
    warningBox(fillPlaceholders(lookupText("Msg", message.key), message.argument));
    return;
  }
  prepareOutputFormat(settings);
  // A copy taken before adding, so the folder list is rebuilt only when adding actually changed
  // the recent-folder text.
  std::string before = settings.recentOutFolders;
  (void)addRecentOutputFolder(job.outputFolder);
  if (settings.recentOutFolders != before) refillOutputFolderList();
  setStatusText(lookupText("General", "Converting"));
  runProgressWindow();
}
