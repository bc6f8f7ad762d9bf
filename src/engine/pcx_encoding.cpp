#include "engine/pcx_encoding.h"

#include <FreeImage.h>
#include <cstring>
#include <initializer_list>

namespace {

// A count byte has its two top bits set, so a lone byte with both set must
// be written as a run of one; a run holds at most 63 bytes.
constexpr unsigned char countFlag = 0xC0;
constexpr unsigned longestRun = 63;

void putWord(unsigned char* at, unsigned value) {
  at[0] = static_cast<unsigned char>(value & 0xFF);
  at[1] = static_cast<unsigned char>(value >> 8);
}

// Bytes per plane line: even, the last one of an odd width being padding.
unsigned lineBytes(unsigned width) { return width + width % 2; }

unsigned char* putRun(unsigned char* out, unsigned char value, size_t length) {
  for (; length >= longestRun; length -= longestRun) {
    *out++ = countFlag | longestRun;
    *out++ = value;
  }
  if (length == 1 && (value & countFlag) != countFlag) {
    *out++ = value;
  } else if (length > 0) {
    *out++ = static_cast<unsigned char>(countFlag | length);
    *out++ = value;
  }
  return out;
}

// One plane line: every third byte from `samples`. Runs end with the line;
// the padding byte of an odd width is a plain 0.
unsigned char* putPlaneLine(const unsigned char* samples, unsigned width, unsigned char* out) {
  for (unsigned x = 0; x < width;) {
    unsigned char value = samples[3 * x];
    unsigned end = x + 1;
    while (end < width && samples[3 * end] == value) end++;
    out = putRun(out, value, end - x);
    x = end;
  }
  if (width % 2) *out++ = 0;
  return out;
}

}  // namespace

void pcxHeader(unsigned width, unsigned height, uint16_t dotsPerInchX, uint16_t dotsPerInchY,
               unsigned char (&header)[pcxHeaderBytes]) {
  memset(header, 0, sizeof header);
  header[0] = 10;  // ZSoft
  header[1] = 5;   // version 3.0 and later
  header[2] = 1;   // run-length encoded
  header[3] = 8;   // bits per plane
  putWord(header + 8, width - 1);  // the window, from (0, 0)
  putWord(header + 10, height - 1);
  putWord(header + 12, dotsPerInchX);
  putWord(header + 14, dotsPerInchY);
  header[65] = 3;  // planes
  putWord(header + 66, lineBytes(width));
  putWord(header + 68, 1);  // palette information: colour
}

void pcxClosing(unsigned char (&closing)[pcxClosingBytes]) {
  memset(closing, 0, sizeof closing);
  closing[0] = 12;
}

size_t pcxLineBound(unsigned width) {
  // Each byte may need a count byte of its own.
  return 3 * (2 * static_cast<size_t>(width) + 1);
}

size_t encodePcxLine(const unsigned char* pixels, unsigned width, unsigned char* out) {
  unsigned char* end = out;
  for (int channel : {FI_RGBA_RED, FI_RGBA_GREEN, FI_RGBA_BLUE}) end = putPlaneLine(pixels + channel, width, end);
  return static_cast<size_t>(end - out);
}
