#include "engine/pcx_encoding.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PCX_VECTOR_LINES 1
#endif

namespace {

// A count byte has its two top bits set, so a lone byte with both set must
// be written as a run of one; a run holds at most 63 bytes.
constexpr unsigned char countFlag = 0xC0;
constexpr unsigned longestRun = 63;

constexpr int planeChannels[] = {FI_RGBA_RED, FI_RGBA_GREEN, FI_RGBA_BLUE};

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

#ifdef PCX_VECTOR_LINES

// The vector path works on a plane's samples gathered into a buffer, 16 at
// a time, carrying the length of the run that is still open from one group
// of 16 to the next. `samples[to]` must be readable: the sample after the
// last, or one that differs from it at the end of the line.
unsigned char* putSamples(const unsigned char* samples, size_t from, size_t to, size_t& open, unsigned char* out) {
  for (size_t i = from; i < to; i++) {
    open++;
    if (samples[i] != samples[i + 1]) {
      out = putRun(out, samples[i], open);
      open = 0;
    }
  }
  return out;
}

// pshufb controls that move the bytes of each 8-bit mask's set bits to the
// front, in order.
struct PackControls {
  alignas(16) unsigned char control[256][16];
};

constexpr PackControls makePackControls() {
  PackControls table{};
  for (int mask = 0; mask < 256; mask++) {
    int kept = 0;
    for (int bit = 0; bit < 8; bit++)
      if (mask >> bit & 1) table.control[mask][kept++] = static_cast<unsigned char>(bit);
    for (; kept < 16; kept++) table.control[mask][kept] = 0x80;
  }
  return table;
}

constexpr PackControls packControls = makePackControls();

// Writes the bytes of the low half of `bytes` that `mask` keeps; may write
// up to 8 bytes.
[[gnu::target("ssse3,popcnt")]] unsigned char* putKept(__m128i bytes, unsigned mask, unsigned char* out) {
  __m128i control = _mm_load_si128(reinterpret_cast<const __m128i*>(packControls.control[mask]));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bytes, control));
  return out + __builtin_popcount(mask);
}

// Encodes 16 samples, with the run open before them `open` long. Each
// sample that ends a run yields its count byte and its value, or its value
// alone when it is a lone byte below 0xC0. False, with nothing written,
// where a run reaches past 63 (the plain loop splits it).
[[gnu::target("ssse3,popcnt")]] bool putSixteen(const unsigned char* samples, size_t& open, unsigned char*& out) {
  if (open > 64) return false;
  __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples));
  __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + 1));
  __m128i ends = _mm_xor_si128(_mm_cmpeq_epi8(value, next), _mm_set1_epi8(-1));
  // Positions from 64, so that the open run's start (64 - open) is one too;
  // each lane's run start is the greatest start up to it.
  const __m128i position = _mm_setr_epi8(64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79);
  __m128i start = _mm_and_si128(_mm_slli_si128(ends, 1), position);
  start = _mm_or_si128(start, _mm_cvtsi32_si128(static_cast<int>(64 - open)));
  start = _mm_max_epu8(start, _mm_slli_si128(start, 1));
  start = _mm_max_epu8(start, _mm_slli_si128(start, 2));
  start = _mm_max_epu8(start, _mm_slli_si128(start, 4));
  start = _mm_max_epu8(start, _mm_slli_si128(start, 8));
  __m128i length = _mm_sub_epi8(_mm_add_epi8(position, _mm_set1_epi8(1)), start);
  if (_mm_movemask_epi8(_mm_and_si128(ends, _mm_cmpgt_epi8(length, _mm_set1_epi8(longestRun))))) return false;

  __m128i flag = _mm_set1_epi8(static_cast<char>(countFlag));
  __m128i escaped = _mm_cmpeq_epi8(_mm_and_si128(value, flag), flag);
  __m128i lone = _mm_andnot_si128(escaped, _mm_cmpeq_epi8(length, _mm_set1_epi8(1)));
  __m128i counted = _mm_andnot_si128(lone, ends);
  __m128i count = _mm_or_si128(length, flag);
  // Count and value side by side, and which of them each run keeps.
  __m128i pairs[2] = {_mm_unpacklo_epi8(count, value), _mm_unpackhi_epi8(count, value)};
  unsigned kept[2] = {static_cast<unsigned>(_mm_movemask_epi8(_mm_unpacklo_epi8(counted, ends))),
                      static_cast<unsigned>(_mm_movemask_epi8(_mm_unpackhi_epi8(counted, ends)))};
  for (int half = 0; half < 2; half++) {
    out = putKept(pairs[half], kept[half] & 0xFF, out);
    out = putKept(_mm_srli_si128(pairs[half], 8), kept[half] >> 8, out);
  }
  unsigned endBits = static_cast<unsigned>(_mm_movemask_epi8(ends));
  open = endBits ? static_cast<size_t>(__builtin_clz(endBits)) - 16 : open + 16;
  return true;
}

// The pshufb controls that take one channel's bytes from three 16-byte
// loads of pixels (16 pixels).
struct GatherControls {
  alignas(16) unsigned char control[3][3][16];
};

constexpr GatherControls makeGatherControls() {
  GatherControls table{};
  for (int channel = 0; channel < 3; channel++)
    for (int load = 0; load < 3; load++)
      for (int pixel = 0; pixel < 16; pixel++) {
        int byte = 3 * pixel + channel;
        table.control[channel][load][pixel] = byte / 16 == load ? static_cast<unsigned char>(byte % 16) : 0x80;
      }
  return table;
}

constexpr GatherControls gatherControls = makeGatherControls();

[[gnu::target("ssse3,popcnt")]] unsigned char* putPlaneLineInVectors(const unsigned char* pixels, int channel,
                                                                     unsigned width, unsigned char* out) {
  constexpr size_t piece = 1024;
  alignas(16) unsigned char samples[piece + 32];
  const __m128i* controls = reinterpret_cast<const __m128i*>(gatherControls.control[channel]);
  size_t open = 0;
  for (size_t first = 0; first < width; first += piece) {
    size_t count = std::min<size_t>(piece, width - first);
    const unsigned char* from = pixels + 3 * first;
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
      const __m128i* loads = reinterpret_cast<const __m128i*>(from + 3 * i);
      __m128i gathered = _mm_or_si128(_mm_shuffle_epi8(_mm_loadu_si128(loads), _mm_load_si128(controls)),
                                      _mm_shuffle_epi8(_mm_loadu_si128(loads + 1), _mm_load_si128(controls + 1)));
      gathered = _mm_or_si128(gathered, _mm_shuffle_epi8(_mm_loadu_si128(loads + 2), _mm_load_si128(controls + 2)));
      _mm_store_si128(reinterpret_cast<__m128i*>(samples + i), gathered);
    }
    for (; i < count; i++) samples[i] = from[3 * i + channel];
    // The sample after the piece decides whether its last run goes on.
    samples[count] =
        first + count < width ? from[3 * count + channel] : static_cast<unsigned char>(~samples[count - 1]);
    for (i = 0; i + 16 <= count; i += 16)
      if (!putSixteen(samples + i, open, out)) out = putSamples(samples, i, i + 16, open, out);
    out = putSamples(samples, i, count, open, out);
  }
  if (width % 2) *out++ = 0;
  return out;
}

bool processorHasVectors() { return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt"); }

#endif

}  // namespace

void pcxHeader(unsigned width, unsigned height, uint16_t dotsPerInchX, uint16_t dotsPerInchY,
               unsigned char (&header)[pcxHeaderBytes]) {
  memset(header, 0, sizeof header);
  header[0] = 10;                  // ZSoft
  header[1] = 5;                   // version 3.0 and later
  header[2] = 1;                   // run-length encoded
  header[3] = 8;                   // bits per plane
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
  // Each byte may need a count byte of its own; the vector path writes up
  // to 8 bytes ahead of what it keeps.
  return 3 * (2 * static_cast<size_t>(width) + 1) + 8;
}

size_t encodePcxLine(const unsigned char* pixels, unsigned width, unsigned char* out) {
#ifdef PCX_VECTOR_LINES
  static const bool vectors = processorHasVectors();
  if (vectors) {
    unsigned char* end = out;
    for (int channel : planeChannels) end = putPlaneLineInVectors(pixels, channel, width, end);
    return static_cast<size_t>(end - out);
  }
#endif
  return encodePcxLinePlainly(pixels, width, out);
}

size_t encodePcxLinePlainly(const unsigned char* pixels, unsigned width, unsigned char* out) {
  unsigned char* end = out;
  for (int channel : planeChannels) end = putPlaneLine(pixels + channel, width, end);
  return static_cast<size_t>(end - out);
}
