#include "engine/jpeg_markers.h"

#include <cstdio>

namespace {

const uint8_t SOI = 0xD8, EOI = 0xD9, SOS = 0xDA, TEM = 0x01;

// The most components a scan holds.
const size_t mostScanComponents = 4;

// The frames the library decodes; the other SOFn kinds it refuses.
bool isDecodedFrame(uint8_t marker) {
  return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
}

bool isFrame(uint8_t marker) { return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xCC; }

// Markers the library reads by their length: frames, tables, scans,
// restart intervals, DNL, application segments and comments. Any other
// marker but RSTn and TEM (which it skips) ends its reading with an error.
bool hasLength(uint8_t marker) {
  return (marker >= 0xC0 && marker <= 0xCF) || (marker >= 0xDA && marker <= 0xDD) ||
         (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

std::string hex(uint8_t value) {
  char text[8];
  snprintf(text, sizeof text, "0x%02x", value);
  return text;
}

struct Reader {
  const uint8_t* bytes;
  size_t size;
  unsigned word(size_t at) const { return static_cast<unsigned>(bytes[at]) << 8 | bytes[at + 1]; }
};

// `payload` is the offset of the byte after a segment's length field.
bool readFrame(const Reader& r, size_t payload, size_t length, JpegLayout& layout, std::string& cause) {
  if (!layout.components.empty()) {
    cause = "invalid JPEG file structure: two SOF markers";
    return false;
  }
  if (length < 8) {
    cause = "bogus marker length";
    return false;
  }
  layout.height = r.word(payload + 1);
  layout.width = r.word(payload + 3);
  size_t count = r.bytes[payload + 5];
  if (layout.width == 0 || layout.height == 0 || count == 0) {
    cause = "empty JPEG image (DNL not supported)";
    return false;
  }
  if (length != 8 + 3 * count) {
    cause = "bogus marker length";
    return false;
  }
  for (size_t i = 0; i < count; i++) {
    const uint8_t* c = r.bytes + payload + 6 + 3 * i;
    JpegComponent component{c[0], c[1] >> 4, c[1] & 15};
    if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4) {
      cause = "bogus sampling factors";
      return false;
    }
    layout.components.push_back(component);
  }
  return true;
}

bool readScanHeader(const Reader& r, size_t payload, size_t length, JpegLayout& layout, std::string& cause) {
  if (layout.components.empty()) {
    cause = "invalid JPEG file structure: SOS before SOF";
    return false;
  }
  size_t count = length >= 3 ? r.bytes[payload] : 0;
  if (count < 1 || count > mostScanComponents || length != 6 + 2 * count) {
    cause = "bogus marker length";
    return false;
  }
  JpegScan scan;
  for (size_t i = 0; i < count; i++) {
    uint8_t id = r.bytes[payload + 1 + 2 * i];
    // The library looks a scan's components up among the frame's first
    // four, each at most once per scan.
    int found = -1;
    for (size_t c = 0; c < layout.components.size() && c < mostScanComponents && found < 0; c++) {
      bool taken = false;
      for (int earlier : scan.components) taken = taken || earlier == static_cast<int>(c);
      if (layout.components[c].id == id && !taken) found = static_cast<int>(c);
    }
    if (found < 0) {
      cause = "invalid component ID " + std::to_string(id) + " in SOS";
      return false;
    }
    scan.components.push_back(found);
  }
  const uint8_t* parameters = r.bytes + payload + 1 + 2 * count;
  scan.Ss = parameters[0];
  scan.Se = parameters[1];
  scan.Ah = parameters[2] >> 4;
  scan.Al = parameters[2] & 15;
  // A sequential frame whose first scan holds every component has one scan
  // only; the library refuses a second.
  if (!layout.scans.empty() && !layout.multipleScans()) {
    cause = "didn't expect more than one scan";
    return false;
  }
  layout.scans.push_back(scan);
  return true;
}

// The end of the coded data that starts at `at`: the 0xFF of the first
// marker that is neither a stuffed zero nor a restart marker, or the end of
// the bytes.
size_t endOfCodedData(const Reader& r, size_t at) {
  while (at < r.size) {
    if (r.bytes[at] != 0xFF) {
      at++;
      continue;
    }
    size_t next = at + 1;
    while (next < r.size && r.bytes[next] == 0xFF) next++;
    if (next >= r.size) return r.size;
    if (r.bytes[next] != 0 && !isRestartMarker(r.bytes[next])) return next - 1;
    at = next + 1;
  }
  return r.size;
}

}  // namespace

std::string unsupportedMarker(uint8_t marker) { return "unsupported marker " + hex(marker); }

bool walkJpeg(const std::string& bytes, JpegLayout& layout, std::string& cause) {
  layout = JpegLayout();
  Reader r{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
  if (r.size < 2 || r.bytes[0] != 0xFF || r.bytes[1] != SOI) {
    cause = "not a JPEG file";
    return false;
  }
  size_t at = 2;
  while (true) {
    // Junk and a stuffed zero before a marker are skipped, fill bytes too.
    while (at < r.size && r.bytes[at] != 0xFF) at++;
    while (at < r.size && r.bytes[at] == 0xFF) at++;
    if (at >= r.size) break;
    uint8_t marker = r.bytes[at];
    size_t start = at - 1;
    at++;
    if (marker == 0 || isRestartMarker(marker) || marker == TEM) continue;
    if (marker == EOI) break;
    if (marker == SOI) {
      cause = "invalid JPEG file structure: two SOI markers";
      return false;
    }
    if (!hasLength(marker)) {
      cause = unsupportedMarker(marker);
      return false;
    }
    if (isFrame(marker) && !isDecodedFrame(marker)) {
      cause = "unsupported JPEG process: SOF type " + hex(marker);
      return false;
    }
    if (at + 2 > r.size) break;
    size_t length = r.word(at);
    if (length < 2) length = 2;  // the library reads such a segment as empty
    if (at + length > r.size) break;
    layout.segments.push_back({marker, start, length + 2});
    size_t payload = at + 2;
    at += length;
    if (isFrame(marker)) {
      if (!readFrame(r, payload, length, layout, cause)) return false;
      layout.frameMarker = marker;
    } else if (marker == SOS) {
      if (!readScanHeader(r, payload, length, layout, cause)) return false;
      size_t end = endOfCodedData(r, at);
      layout.scans.back().dataBytes = end - at;
      at = end;
    }
  }
  if (layout.scans.empty()) {
    cause = layout.components.empty() ? "not a JPEG file (no frame)" : "not a complete JPEG (no scan)";
    return false;
  }
  return true;
}
