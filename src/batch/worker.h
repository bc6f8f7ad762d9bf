// The batch worker, which converts every file of the input set on a thread
// of its own, and the run that a face starts, watches and finishes.
//
// A run converts with its own copy of the settings, taken as it starts.
// While it is going, the worker owns the job state and the input set (it
// writes the job's per-file fields), the PCX writer and the watermark font:
// the face touches none of them between startRun and finishRun, and sees
// the run only through runSnapshot.
#pragma once
#include <cstdint>
#include <string>

#include "settings/settings.h"

// Sets the job's target bit depth from the output format's BPP setting, and
// the keep-depth flag when that setting is 0 ("Auto"). Both faces call it
// after their checks.
void prepareOutputFormat(const Settings& settings);

// What a face may know of a run at a given moment, copied under the run's lock.
struct RunSnapshot {
  int32_t currentIndex = 0;    // number of the file being converted, from 1; 0 before the first
  std::string currentName;     // its input path
  int32_t convertedCount = 0;  // files converted; set when the worker ends
  bool ended = false;          // the worker has ended (or never started)
};

// Resets the progress record and starts the worker over the input set with
// a copy of the settings. False when no thread could be started; nothing
// runs then, and `cause` (when given) says why.
[[nodiscard]] bool startRun(const Settings& settings, std::string* cause = nullptr);

// A copy of the progress record; never waits for the worker's conversion.
RunSnapshot runSnapshot();

// Asks the worker to stop after the file it is converting.
void stopRun();

// Keeps the worker at its next safe point until released: between files,
// and inside a conversion between its stages, before the write and before
// the rename, where it holds no lock of the run's and no library's. The
// face holds it while a question about the run is open. A run started while
// held waits before its first file.
void holdRun();
void releaseRun();

// Waits for the worker to end, then releases the watermark font. Returns
// the converted count. A file that fails in any way, running out of memory
// included, counts as not converted.
int32_t finishRun();
