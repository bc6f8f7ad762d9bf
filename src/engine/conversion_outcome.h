// What became of a file: converted or not and, in words a face can show
// after the file's name, why not and what the written file lacks. The
// engine prints nothing itself.
#pragma once
#include <string>
#include <vector>

// The cause of a failure, or of a layer left out, for want of memory.
constexpr const char* notEnoughMemory = "not enough memory";
// The cause a step gives when it was handed no picture.
constexpr const char* noPicture = "no picture";

struct ConversionOutcome {
  bool converted = false;
  std::string failedPath;             // what the cause concerns: the input, the output, its folder
  std::string cause;                  // why it was not converted ("premature end of data")
  std::vector<std::string> warnings;  // what a converted file lacks ("frame left out: ...")

  // Records the failure and returns the outcome, for one-line early returns.
  ConversionOutcome& fail(const std::string& path, const std::string& why) {
    converted = false;
    failedPath = path;
    cause = why;
    return *this;
  }
};
