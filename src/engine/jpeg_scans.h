// What a JPEG's scan headers promise, judged before anything is decoded or
// allocated: whether the scans can make up the whole picture, and how much
// the decoder holds while it reads them.
#pragma once
#include <cstdint>
#include <string>

#include "engine/jpeg_markers.h"

// Far above what encoders write (ten scans is the common progressive
// script; one scan for each coefficient of each of three components is
// under 200), and the cap the JPEG library's own tools set: every scan is
// a pass over a component's coefficients in the whole picture, so a file
// of thousands of scans takes minutes to decode.
const size_t mostScans = 500;

// True when the scans can make up the whole picture. False, with the cause,
// when
//  - there are more than mostScans scans;
//  - a component has no scan (sequential), or a coefficient of a component
//    never reaches its full precision (progressive), or a progressive scan
//    breaks the order the library checks, which it reports as lost data;
//  - a Huffman-coded scan has fewer bits than its blocks need: every block
//    of a DC or sequential scan takes at least one bit, and an AC scan
//    codes at most 32767 empty blocks in a 15-bit run (arithmetic coding
//    has no such bound).
[[nodiscard]] bool scansCanMakeThePicture(const JpegLayout& layout, std::string& cause);

// The bytes of coefficients the decoder holds for the whole picture while
// it reads a progressive or multi-scan file; 0 for a single sequential
// scan, which it decodes row by row.
uint64_t coefficientBytes(const JpegLayout& layout);
