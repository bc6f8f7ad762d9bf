// The bytes of a 24-bit PCX file: a 128-byte header, each scan line as its
// red, green and blue plane lines run-length encoded, and a 769-byte
// closing block, laid out as DevIL's writer lays them out.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t pcxHeaderBytes = 128;
constexpr size_t pcxClosingBytes = 769;

// The header of a picture of this size (1 to 65534 pixels across, 1 to
// 65536 rows) with its resolution in dots per inch.
void pcxHeader(unsigned width, unsigned height, uint16_t dotsPerInchX, uint16_t dotsPerInchY,
               unsigned char (&header)[pcxHeaderBytes]);

// What follows the last scan line: the palette marker and a palette of 256
// black entries, which readers of 24-bit files ignore.
void pcxClosing(unsigned char (&closing)[pcxClosingBytes]);

// The room encodePcxLine needs for a line of this many pixels: the most
// bytes the line can take, and a few it may write past them.
size_t pcxLineBound(unsigned width);

// Encodes one scan line of 24-bit pixels in FreeImage's byte order into
// `out`; returns the number of bytes the line takes. Uses the processor's
// vector instructions where it has them (SSSE3).
size_t encodePcxLine(const unsigned char* pixels, unsigned width, unsigned char* out);

// The same bytes a sample at a time: for processors without those
// instructions, and the reference the vector path is tested against.
size_t encodePcxLinePlainly(const unsigned char* pixels, unsigned width, unsigned char* out);
