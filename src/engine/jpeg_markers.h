// The marker walk: the segments and scans of a JPEG file, found the way the
// JPEG library reads them, without decoding anything.
//
// Promise: walkJpeg reads only inside the bytes it is given, whatever they
// hold, and accepts a file only when it starts with SOI, names one frame of
// a kind the library decodes (baseline, extended, progressive, each with
// Huffman or arithmetic coding) before its first scan, and every marker up
// to the first EOI is one the library knows. Junk between segments is
// skipped as the library skips it; the walk ends at the first EOI or at the
// end of the bytes. What it refuses, the library refuses too, but the walk
// refuses it before anything is allocated or decoded: an unknown marker
// right after a scan's coded data, for one, which the library meets only
// once it has decoded the whole scan. (It leaves the tables and the limits
// of the library's build, such as its sample precision, to the library.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The causes of a JPEG cut short, as every check names them.
constexpr const char* prematureEndOfData = "not a complete JPEG (premature end of data)";
constexpr const char* scansMissing = "not a complete JPEG (scans missing)";

// The cause of refusing a marker the JPEG library does not know:
// "unsupported marker 0x2d".
std::string unsupportedMarker(uint8_t marker);

// RST0 to RST7, the markers that may stand inside a scan's coded data.
inline bool isRestartMarker(uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

struct JpegComponent {
  uint8_t id = 0;
  int h = 1, v = 1;  // sampling factors
};

struct JpegScan {
  std::vector<int> components;  // indexes into the frame's components
  int Ss = 0, Se = 63;          // the coefficients it codes, in zigzag order
  int Ah = 0, Al = 0;           // successive approximation: the bits before and after it
  size_t dataBytes = 0;         // bytes of coded data, restart markers included
};

// A segment that carries a length (everything but SOI, EOI, RSTn, TEM).
struct JpegSegment {
  uint8_t marker = 0;
  size_t offset = 0;  // of its 0xFF
  size_t size = 0;    // marker, length field and payload
};

struct JpegLayout {
  uint8_t frameMarker = 0;  // 0xC0, 0xC1, 0xC2, 0xC9 or 0xCA
  uint32_t width = 0, height = 0;
  std::vector<JpegComponent> components;
  std::vector<JpegScan> scans;
  std::vector<JpegSegment> segments;  // every segment with a length, in file order

  bool arithmetic() const { return frameMarker >= 0xC9; }
  bool progressive() const { return frameMarker == 0xC2 || frameMarker == 0xCA; }
  // Whether scans may follow the first: progressive, or a first scan
  // without every component. Asked once there is a first scan.
  bool multipleScans() const { return progressive() || scans.front().components.size() < components.size(); }
};

// False, with the cause in the library's words ("unsupported marker 0x2d"),
// for a file the library cannot read or would refuse for its markers.
[[nodiscard]] bool walkJpeg(const std::string& bytes, JpegLayout& layout, std::string& cause);
