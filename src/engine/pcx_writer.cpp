#include "engine/pcx_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>
#include <utility>

#include "engine/blocks_in_order.h"
#include "engine/conversion_outcome.h"
#include "engine/limits.h"
#include "engine/pcx_encoding.h"
#include "platform/cores.h"
#include "platform/files.h"

namespace {

// Scan lines are encoded in blocks of about this many bytes of pixels:
// small enough that the blocks held at once stay a few megabytes, large
// enough that each costs one write.
constexpr size_t blockPixelBytes = 256 * 1024;

uint16_t dotsPerInch(unsigned dotsPerMetre) {
  if (dotsPerMetre == 0) return 72;
  return static_cast<uint16_t>(std::min(65535.0, std::round(dotsPerMetre * 0.0254)));
}

// Errors of creating a file that are the folder's doing (or its files')
// rather than the process's (no descriptors or memory left).
bool folderRefused(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case ENOSPC:
    case EDQUOT:
    case ELOOP:
    case EEXIST:
      return true;
    default:
      return false;
  }
}

// Floating-point samples run from 0 to 1; FreeImage has no conversion of
// them back to bytes that keeps them as they are.
Image bytesFromFloats(FIBITMAP* picture, unsigned width, unsigned height, unsigned channels) {
  Image result(FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), 24));
  if (!result) return result;
  for (unsigned y = 0; y < height; y++) {
    const float* from = reinterpret_cast<const float*>(FreeImage_GetScanLine(picture, static_cast<int>(y)));
    BYTE* to = FreeImage_GetScanLine(result.get(), static_cast<int>(y));
    for (unsigned x = 0; x < width; x++, from += channels, to += 3) {
      auto byte = [](float value) { return static_cast<BYTE>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
      to[FI_RGBA_RED] = byte(from[0]);
      to[FI_RGBA_GREEN] = byte(from[1]);
      to[FI_RGBA_BLUE] = byte(from[2]);
    }
  }
  return result;
}

// The picture as a 24-bit bitmap: the same one when it is one already.
Image as24Bits(Image picture, unsigned width, unsigned height) {
  FREE_IMAGE_TYPE type = FreeImage_GetImageType(picture.get());
  if (type == FIT_BITMAP && FreeImage_GetBPP(picture.get()) == 24) return picture;
  if (type == FIT_RGBF || type == FIT_RGBAF)
    return bytesFromFloats(picture.get(), width, height, type == FIT_RGBF ? 3 : 4);
  return Image(FreeImage_ConvertTo24Bits(picture.get()));
}

// Encodes the whole file into blocks of scan lines, top row first (the
// bitmap's last), the header ahead of the first block and the closing
// block after the last, and writes them to `fd` in order. On failure,
// `writeError` holds the error of the write that failed, 0 when the
// buffers could not be had.
bool writeEncoded(int fd, FIBITMAP* picture, unsigned width, unsigned height, Resolution resolution, int& writeError) {
  size_t rowsPerBlock = std::max<size_t>(1, blockPixelBytes / (3 * static_cast<size_t>(width)));
  size_t blocks = (height + rowsPerBlock - 1) / rowsPerBlock;
  size_t bound = pcxHeaderBytes + rowsPerBlock * pcxLineBound(width) + pcxClosingBytes;
  auto make = [&](size_t block, unsigned char* buffer) {
    unsigned char* end = buffer;
    if (block == 0) {
      unsigned char header[pcxHeaderBytes];
      pcxHeader(width, height, dotsPerInch(resolution.dotsPerMetreX), dotsPerInch(resolution.dotsPerMetreY), header);
      end = std::copy(std::begin(header), std::end(header), end);
    }
    size_t last = std::min<size_t>(height, (block + 1) * rowsPerBlock);
    for (size_t row = block * rowsPerBlock; row < last; row++)
      end += encodePcxLine(FreeImage_GetScanLine(picture, static_cast<int>(height - 1 - row)), width, end);
    if (block + 1 == blocks) {
      unsigned char closing[pcxClosingBytes];
      pcxClosing(closing);
      end = std::copy(std::begin(closing), std::end(closing), end);
    }
    return static_cast<size_t>(end - buffer);
  };
  // Every byte of the file goes out here.
  auto write = [fd, &writeError](const unsigned char* bytes, size_t size) {
    errno = 0;
    if (writeAll(fd, bytes, size)) return true;
    writeError = errno != 0 ? errno : EIO;
    return false;
  };
  return makeBlocksInOrder(blocks, bound, usableCores(), make, write);
}

}  // namespace

Resolution resolutionOf(FIBITMAP* image) {
  return {FreeImage_GetDotsPerMeterX(image), FreeImage_GetDotsPerMeterY(image)};
}

bool writePcx(Image image, const std::string& path, Resolution resolution, WriteFailure& failure) {
  failure = {};
  if (!image) {
    failure.cause = noPicture;
    return false;
  }
  unsigned width = FreeImage_GetWidth(image.get());
  unsigned height = FreeImage_GetHeight(image.get());
  if (!pictureFitsWriter(width, height)) {
    failure.cause = tooLargeForPcx("picture", width, height);
    return false;
  }
  image = as24Bits(std::move(image), width, height);
  if (!image) {
    failure.cause = notEnoughMemory;
    return false;
  }

  // A new file only: the caller names a fresh temporary path.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    int error = errno;
    failure = {strerror(error), folderRefused(error)};
    return false;
  }
  int writeError = 0;
  bool ok = false;
  // The descriptor is closed and the temporary removed whatever happens.
  try {
    ok = writeEncoded(fd, image.get(), width, height, resolution, writeError);
  } catch (const std::exception&) {
    writeError = 0;
  }
  image.reset();
  if (!ok) failure.cause = writeError != 0 ? strerror(writeError) : notEnoughMemory;
  // A file system may report a failed write only when the file is closed.
  if (close(fd) != 0 && ok) {
    failure.cause = strerror(errno);
    ok = false;
  }
  if (!ok) removeFile(path);
  return ok;
}
