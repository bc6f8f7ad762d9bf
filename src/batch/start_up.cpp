#include "batch/start_up.h"

#include "batch/job_state.h"
#include "formats/catalogue.h"
#include "i18n/language_table.h"
#include "settings/settings.h"

void startEngine() {
  // The job state's accepted extensions come from the input catalogue.
  buildInputCatalogue();
  buildOutputCatalogue();
  loadLanguageTable();
  resetJobState();
}

void startUp(bool forCommandLine) {
  startEngine();
  resetSettings(forCommandLine);
}
