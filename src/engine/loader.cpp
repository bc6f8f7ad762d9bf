#include "engine/loader.h"

#include <cstring>
#include <string>

#include "engine/conversion_outcome.h"
#include "engine/exif_check.h"
#include "engine/jpeg_coefficient_bits.h"
#include "engine/jpeg_completeness.h"
#include "engine/jpeg_markers.h"
#include "engine/jpeg_scans.h"
#include "engine/limits.h"
#include "engine/picture_resolution.h"
#include "platform/files.h"

namespace {

// Hides from the decoder's metadata reader what it would read unchecked:
// an Exif block that fails its check (the picture then loads without its
// orientation) and a JFIF extension thumbnail (decoded as a JPEG of its own
// otherwise). Nothing of the picture is lost.
void guardMetadata(std::string& bytes, const JpegLayout& layout) {
  for (auto segment = layout.segments.rbegin(); segment != layout.segments.rend(); ++segment) {
    unsigned char* payload = reinterpret_cast<unsigned char*>(&bytes[segment->offset + 4]);
    size_t size = segment->size - 4;
    bool remove = false;
    if (segment->marker == 0xE0)
      remove = size >= 5 && memcmp(payload, "JFXX\0", 5) == 0;
    else if (segment->marker == 0xE1 && size >= 6 && memcmp(payload, "Exif\0\0", 6) == 0)
      remove = !makeExifSafe(payload, size);
    if (remove) bytes.erase(segment->offset, segment->size);
  }
}

// FreeImage's decode of the bytes, with the orientation the Exif data
// records applied; no image when it fails or throws.
Image decode(const std::string& bytes) {
  FIMEMORY* memory =
      FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<DWORD>(bytes.size()));
  if (!memory) return nullptr;
  Image picture;
  try {
    picture.reset(FreeImage_LoadFromMemory(FIF_JPEG, memory, JPEG_ACCURATE | JPEG_EXIFROTATE));
  } catch (...) {
    // The metadata reader allocates with new; a process out of memory fails the file.
  }
  FreeImage_CloseMemory(memory);
  return picture;
}

}  // namespace

ImageOrCause loadJpeg(const std::string& path, bool sizeIsFinal) {
  ImageOrCause loaded;
  std::string& cause = loaded.cause;
  try {
    // Read once: the size checked and the picture decoded are the same bytes
    // whatever happens to the file meanwhile. Only a regular file is read,
    // and never more than the decoder takes.
    std::string bytes;
    if (!readWholeFile(path, bytes, UINT32_MAX, cause)) return loaded;
    // Everything the headers, markers and scan headers tell is judged
    // before anything is allocated or decoded: headers the library refuses
    // (in its words), a file that claims more than its scans or its data
    // can make.
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    JpegLayout layout;
    if (!headersAreReadable(data, bytes.size(), cause) || !walkJpeg(bytes, layout, cause) ||
        !scansCanMakeThePicture(layout, cause))
      return loaded;
    // The decoder refuses sides over 65500, which the writer holds either
    // way round, so the Exif orientation does not matter here.
    if (sizeIsFinal && !pictureFitsWriter(layout.width, layout.height)) {
      cause = tooLargeForPcx("picture", layout.width, layout.height);
      return loaded;
    }
    // Then the coded data, checked without the picture (with a bit for each
    // coefficient of a progressive or multi-scan file, where they fit), so
    // that a damaged file is called damaged whatever its size; then the
    // memory the decoding and the stages take. Only a whole picture that
    // fits is decoded.
    uint64_t coefficients = coefficientBytes(layout);
    bool checkFits = bytesFitMemory(static_cast<double>(coefficientBitsBytes(coefficients)));
    if (checkFits && !pictureIsWhole(data, bytes.size(), cause)) return loaded;
    if (!checkFits || !pictureFitsMemory(layout.width, layout.height, coefficients)) {
      cause = tooLargeForMemory("picture", layout.width, layout.height);
      return loaded;
    }
    // Read before the guard moves the segments.
    bool jfifHasUnit = jfifDensityHasUnit(bytes, layout);
    guardMetadata(bytes, layout);
    loaded.image = decode(bytes);
    if (loaded.image) settleResolution(loaded.image.get(), jfifHasUnit);
  } catch (...) {
    // Reading, the causes and the checks allocate with new; a process out
    // of memory fails the file.
  }
  if (!loaded.image && cause.empty()) cause = notEnoughMemory;
  return loaded;
}
