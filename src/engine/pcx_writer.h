// Writing the finished picture as a 24-bit PCX file.
#pragma once
#include <string>

#include "engine/image.h"

// A picture's resolution as FreeImage reports it, in dots per metre; 0 for
// none.
struct Resolution {
  unsigned dotsPerMetreX = 0, dotsPerMetreY = 0;
};
Resolution resolutionOf(FIBITMAP* image);

// Why a picture was not written, in words a face can show after a file's
// name ("No space left on device"); `inFolder` when the folder refused the
// new file, so that the folder is the one to name.
struct WriteFailure {
  std::string cause;
  bool inFolder = false;
};

// Writes the picture as 24-bit pixels (whatever its depth or pixel type) to
// a new file at `path`, with the resolution in dots per inch (72 for none),
// and releases the picture. The file holds the bytes DevIL's PCX writer
// gives for the same pixels, but for the resolution, which DevIL leaves at
// 0. Refuses a picture it cannot hold (see pictureFitsWriter). On failure
// nothing is left at `path`, and `failure` says why.
[[nodiscard]] bool writePcx(Image image, const std::string& path, Resolution resolution, WriteFailure& failure);
