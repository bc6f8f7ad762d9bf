#include "batch/worker.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "batch/file_type.h"
#include "batch/job_state.h"
#include "engine/pipeline.h"
#include "engine/watermark.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "settings/choices.h"
#include "settings/format_settings.h"

namespace {

// The progress record: index, name, count and the end are read and written
// under `lock`; the running flag is read by the worker between files.
struct Progress {
  std::mutex lock;
  std::condition_variable released;
  int32_t currentIndex = 0;
  std::string currentName;
  int32_t convertedCount = 0;
  bool ended = true;
  bool held = false;
  std::atomic<int8_t> running{0};
  std::thread worker;
  Settings settings;  // the run's own, copied as it starts
};

Progress progress;

void applyFileTimestamp(const Settings& settings) {
  switch (settings.fileTimestamp) {
    case 1: {
      int64_t seconds, nanoseconds;
      if (fileModificationTime(job.inputPath, seconds, nanoseconds))
        setFileModificationTime(job.outputPath, seconds, nanoseconds);
      break;
    }
    case 2:
      setFileModificationTime(job.outputPath, localToUtcSeconds(settings.customTimestamp), 0);
      break;
    default:
      break;  // "Current": the time of writing stays
  }
}

// The safe points between files and inside a conversion: nothing is held
// there, neither the lock's record nor any library's state.
void waitWhileHeld() {
  std::unique_lock<std::mutex> guard(progress.lock);
  progress.released.wait(guard, [] { return !progress.held; });
}

// A conversion that runs out of memory inside a library fails the file; it
// never ends the process.
ConversionOutcome convertCurrentFile(const Settings& settings) {
  try {
    return convertFile(job, settings, waitWhileHeld);
  } catch (...) {
    return ConversionOutcome().fail(job.inputPath, notEnoughMemory);
  }
}

// The console names a failed file and its cause, and what a converted file
// lacks, on standard error.
void reportOutcome(const ConversionOutcome& outcome) {
  if (job.consoleMode != 1) return;
  if (!outcome.converted) printDiagnostic(outcome.failedPath + ": " + outcome.cause);
  for (const std::string& warning : outcome.warnings) printDiagnostic(job.inputPath + ": " + warning);
}

// Converts the files of the input set, counting into `converted` as it goes.
void convertInputSet(const Settings& settings, int32_t& converted) {
  bool debug = job.consoleMode == 1 && job.runMode == "DEBUG";
  int32_t count = 0;
  for (auto entry = inputSet.begin(); entry != inputSet.end(); ++entry) {
    waitWhileHeld();
    if (!progress.running) break;
    count++;
    job.inputPath = entry->first;
    job.subFolderText = entry->second.subFolderText;
    {
      std::lock_guard<std::mutex> guard(progress.lock);
      progress.currentIndex = count;
      progress.currentName = job.inputPath;
    }
    if (debug) {
      printLine("Processing: " + job.inputPath);
      printLine("File Format: " + identifyFileType(job.inputPath));
    }
    ConversionOutcome outcome = convertCurrentFile(settings);
    if (outcome.converted) {
      if (debug) printLine("[OK] Saving As: " + job.outputPath);
      converted++;
      job.randomNumber = randomBetween(1, 99999);
      job.fileCounter++;
      applyFileTimestamp(settings);
    } else if (debug) {
      printLine("[ERROR] Unable to convert the file!");
    }
    reportOutcome(outcome);
  }
}

// The worker's thread procedure. Throws nothing.
void batchWorker() {
  int32_t converted = 0;
  // Nothing may leave the thread, where an exception would abort the
  // process: a line that cannot be printed for want of memory ends the run
  // with what it converted so far.
  try {
    convertInputSet(progress.settings, converted);
  } catch (...) {
  }
  std::lock_guard<std::mutex> guard(progress.lock);
  progress.convertedCount = converted;
  progress.ended = true;
}

}  // namespace

void prepareOutputFormat(const Settings& settings) {
  if (const OutputFormatSettings* format = outputFormatSettingsOf(job.outputExtension))
    job.targetBitDepth = settings.*format->bitsPerPixel;
  job.keepDepth = job.targetBitDepth == 0 ? 1 : 0;
}

bool startRun(const Settings& settings, std::string* cause) {
  {
    std::lock_guard<std::mutex> guard(progress.lock);
    progress.currentIndex = 0;
    progress.currentName.clear();
    progress.convertedCount = 0;
    progress.ended = false;
  }
  progress.running = 1;
  std::string why;
  try {
    progress.settings = settings;
    progress.worker = std::thread(batchWorker);
    return true;
  } catch (const std::system_error& error) {
    why = "cannot start the conversion thread: " + error.code().message();
  } catch (...) {
    why = notEnoughMemory;
  }
  // No thread (too little memory or too many threads): the run never began.
  if (cause) *cause = why;
  std::lock_guard<std::mutex> guard(progress.lock);
  progress.ended = true;
  return false;
}

RunSnapshot runSnapshot() {
  std::lock_guard<std::mutex> guard(progress.lock);
  return {progress.currentIndex, progress.currentName, progress.convertedCount, progress.ended};
}

void stopRun() {
  std::lock_guard<std::mutex> guard(progress.lock);
  progress.running = 0;
}

void holdRun() {
  std::lock_guard<std::mutex> guard(progress.lock);
  progress.held = true;
}

void releaseRun() {
  {
    std::lock_guard<std::mutex> guard(progress.lock);
    progress.held = false;
  }
  progress.released.notify_all();
}

int32_t finishRun() {
  releaseRun();
  if (progress.worker.joinable()) progress.worker.join();
  if (progress.settings.doWatermark == watermarkText && watermarkFontLoaded()) releaseWatermarkFont();
  return runSnapshot().convertedCount;
}
