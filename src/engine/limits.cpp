#include "engine/limits.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/memory.h"

namespace {

// Room kept free for the libraries' own small allocations (decoder tables,
// metadata, the worker's threads): some of them do not check what they get,
// so a picture is refused while they can still be served.
constexpr double reserve = 32.0 * 1024 * 1024;

// The drawing libraries' code, data and font caches take some 16 MB once
// loaded, and the fonts and glyphs of text in several scripts up to 11 MB
// more while it is drawn.
constexpr double drawingLibraries = 32.0 * 1024 * 1024;

// Text layout matches fonts on threads of its own, up to two at a time,
// and aborts the process when one cannot start.
constexpr int layoutThreads = 2;

// Memory for the libraries, and address space for them and for that many
// threads.
bool drawingFits(double libraries, int threads) {
  double space = reserve + libraries + threads * static_cast<double>(threadAddressSpace());
  return bytesFitMemory(libraries) && space <= static_cast<double>(unmappedAddressSpace());
}

}  // namespace

bool pictureFitsMemory(uint64_t width, uint64_t height, uint64_t decoderBytes) {
  // At most three 24-bit copies live at once: the decoded picture, its
  // Exif-turned successor, and a stage's result.
  const uint64_t copies = 3, bytesPerPixel = 3;
  if (width == 0 || height == 0) return true;
  if (width > UINT32_MAX / height) return false;
  double copy = static_cast<double>(width * height * bytesPerPixel);
  return bytesFitMemory(std::max(copy * copies, copy + static_cast<double>(decoderBytes)));
}

bool pictureFitsWriter(uint64_t width, uint64_t height) {
  const uint64_t widest = 65534, tallest = 65536;
  return width >= 1 && height >= 1 && width <= widest && height <= tallest && width * height * 3 <= UINT32_MAX;
}

std::string tooLargeForMemory(const std::string& what, uint64_t width, uint64_t height) {
  return what + " too large for the memory left (" + std::to_string(width) + " x " + std::to_string(height) + ")";
}

std::string tooLargeForPcx(const std::string& what, uint64_t width, uint64_t height) {
  return what + " too large for a PCX file (" + std::to_string(width) + " x " + std::to_string(height) + ")";
}

bool bytesFitMemory(double bytes) { return bytes + reserve <= static_cast<double>(availableMemory()); }

bool drawingFitsMemory(bool text) { return drawingFits(drawingLibraries, text ? layoutThreads : 0); }

// From the font check to the drawing the libraries take their share, and
// the worker as much address space as one of layout's threads.
bool textRunFitsMemory() { return drawingFits(2 * drawingLibraries, layoutThreads + 1); }

void turnedSize(uint64_t width, uint64_t height, int angle, uint64_t& turnedWidth, uint64_t& turnedHeight) {
  // FreeImage turns its bottom-up rows by the opposite angle: by quarter
  // turns to within 45 degrees of it, then by the rest with three shears,
  // whose result is the turned box rounded, plus a pixel.
  double degrees = std::fmod(-static_cast<double>(angle), 360);
  if (degrees < 0) degrees += 360;
  int quarters = degrees <= 45 ? 0 : degrees <= 135 ? 1 : degrees <= 225 ? 2 : degrees <= 315 ? 3 : 0;
  degrees -= 90 * quarters;
  if (quarters % 2) std::swap(width, height);
  turnedWidth = width;
  turnedHeight = height;
  if (degrees == 0) return;
  double radians = degrees * M_PI / 180, s = std::fabs(std::sin(radians)), c = std::cos(radians);
  double w = static_cast<double>(width), h = static_cast<double>(height);
  turnedWidth = static_cast<uint64_t>(h * s + w * c + 0.5) + 1;
  turnedHeight = static_cast<uint64_t>(w * s + h * c + 0.5) + 1;
}
