#include "engine/bmp_check.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

bool bmpHoldsItsPixels(const std::string& path) {
  unsigned char h[34];
  FILE* file = fopen(path.c_str(), "rb");
  size_t read = file ? fread(h, 1, sizeof h, file) : 0;
  // The size of the file read, not of whatever the path names by now.
  struct stat st;
  int64_t size = file && fstat(fileno(file), &st) == 0 ? int64_t{st.st_size} : 0;
  if (file) fclose(file);
  auto word = [&](int at) { return static_cast<uint32_t>(h[at] | h[at + 1] << 8); };
  auto dword = [&](int at) { return word(at) | word(at + 2) << 16; };
  if (read < 26) return false;
  int64_t width, height, bits, compression = 0;
  if (dword(14) == 12) {  // the old core header: 16-bit sides
    width = word(18);
    height = word(20);
    bits = word(24);
  } else {
    if (read < 34) return false;
    width = static_cast<int32_t>(dword(18));
    height = static_cast<int32_t>(dword(22));  // negative: stored top row first
    bits = word(28);
    compression = dword(30);
  }
  if (compression != 0 && compression != 3 && compression != 6) return true;
  int64_t rowBytes = (std::abs(width) * bits + 31) / 32 * 4;
  int64_t pixelBytes = size - int64_t{dword(10)};
  if (pixelBytes < 0) return false;
  // Rows times row size can pass 64 bits; the division cannot.
  return height == 0 || rowBytes <= pixelBytes / std::abs(height);
}
