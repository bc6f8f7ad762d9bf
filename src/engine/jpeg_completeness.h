// Whether a JPEG's coded data holds its whole picture. The decoder paints
// whatever the data lacks (grey for Huffman coding, the last colour for
// arithmetic coding) and turns a bad code into a zero, so a damaged file
// must be recognised before its picture is used.
#pragma once
#include <cstddef>
#include <string>

// Reads the headers up to the first scan as the JPEG library does; false,
// with its cause ("bogus DHT index 128"), when it refuses them.
[[nodiscard]] bool headersAreReadable(const unsigned char* data, size_t size, std::string& cause);

// Decodes the coded data with the JPEG library fed as it is fed reading a
// file, in small buffers, so that its careful decoder sees every code (with
// the whole file in its buffer, the library's fast Huffman path turns a bad
// code into a zero and says nothing). Scaled to an eighth (an IDCT of one
// coefficient per block, so little more than the entropy decoding). True
// when the library decodes every MCU without a warning of lost data and
// without an error; otherwise false, with the cause ("bad Huffman code in
// scan 1"). The warnings that lose nothing are accepted: the data ending
// after the last MCU (an end marker missing), extraneous bytes between
// segments before the first scan, an unknown JFIF revision.
//
// Arithmetic coding may legally meet the next marker before a scan's last
// MCU (the decoder reads zeros after it, and encoders drop the trailing
// zero bytes), so a cut scan shows only in where its data ends. A
// sequential scan, or a progressive DC scan, whose data ends with more MCUs
// left than the decoder's read-ahead of a few bytes spans (at the density
// of the MCUs it coded), and more than a row of MCUs, is taken as cut
// short, unless every MCU the data coded repeats the first: a flat picture,
// which the coder codes in a few bytes whatever its size. A cut AC or
// refinement scan costs detail, not rows. Limits: a picture that is flat
// after some detail (a logo on a flat ground), coded by so few bytes, is
// refused too; a cut within the scan's last row of MCUs, or in a picture
// flat up to the cut, is not seen.
//
// Refusals stop the decoding at once. It allocates what the library needs
// for the scaled picture and, for a progressive or multi-scan file, a bit
// for each coefficient of the whole picture (see coefficientBitsBytes):
// the caller checks the memory and the scan headers before. With
// `coefficientsAsBits` false it keeps the library's own arrays, the
// reference the bits are tested against.
[[nodiscard]] bool pictureIsWhole(const unsigned char* data, size_t size, std::string& cause,
                                  bool coefficientsAsBits = true);
