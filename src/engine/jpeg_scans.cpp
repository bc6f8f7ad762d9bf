#include "engine/jpeg_scans.h"

#include <algorithm>
#include <vector>

namespace {

const int coefficients = 64, deepestBit = 13;

uint64_t divideRoundingUp(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

uint64_t roundUp(uint64_t a, uint64_t b) { return divideRoundingUp(a, b) * b; }

struct Blocks {
  uint64_t across, down;
};

// The largest sampling factors, which make up an MCU.
Blocks mcuFactors(const JpegLayout& layout) {
  Blocks factors{1, 1};
  for (const JpegComponent& c : layout.components) {
    factors.across = std::max<uint64_t>(factors.across, c.h);
    factors.down = std::max<uint64_t>(factors.down, c.v);
  }
  return factors;
}

// The blocks of one component, as the library counts them.
Blocks blocksOf(const JpegLayout& layout, const JpegComponent& c) {
  Blocks largest = mcuFactors(layout);
  return {divideRoundingUp(uint64_t{layout.width} * c.h, 8 * largest.across),
          divideRoundingUp(uint64_t{layout.height} * c.v, 8 * largest.down)};
}

// Blocks of the scan: whole MCUs of every component when it interleaves
// several, the component's own blocks when it codes one.
uint64_t blocksOf(const JpegLayout& layout, const JpegScan& scan) {
  if (scan.components.size() == 1) {
    Blocks blocks = blocksOf(layout, layout.components[scan.components[0]]);
    return blocks.across * blocks.down;
  }
  Blocks largest = mcuFactors(layout);
  uint64_t mcus =
      divideRoundingUp(layout.width, 8 * largest.across) * divideRoundingUp(layout.height, 8 * largest.down);
  uint64_t perMcu = 0;
  for (int index : scan.components) perMcu += layout.components[index].h * layout.components[index].v;
  return mcus * perMcu;
}

// The fewest bits a Huffman-coded scan of this many blocks takes.
uint64_t fewestBits(const JpegLayout& layout, const JpegScan& scan, uint64_t blocks) {
  const uint64_t longestRun = 32767, runBits = 15;
  bool everyBlockCoded = !layout.progressive() || scan.Ss == 0;
  return everyBlockCoded ? blocks : divideRoundingUp(blocks, longestRun) * runBits;
}

std::string progressiveParameters(const JpegScan& scan) {
  return "invalid progressive parameters Ss=" + std::to_string(scan.Ss) + " Se=" + std::to_string(scan.Se) +
         " Ah=" + std::to_string(scan.Ah) + " Al=" + std::to_string(scan.Al);
}

// Follows the precision each coefficient of each component reaches, scan by
// scan, as the library does: a first scan brings it to Al bits short of
// full, each refinement one bit further.
bool progressionIsWhole(const JpegLayout& layout, std::string& cause) {
  // The low bits each coefficient still lacks; -1 before any scan codes it.
  std::vector<int> missingBits(layout.components.size() * coefficients, -1);
  for (const JpegScan& scan : layout.scans) {
    bool dc = scan.Ss == 0;
    bool valid = dc ? scan.Se == 0 : scan.Ss <= scan.Se && scan.Se < coefficients && scan.components.size() == 1;
    if (!valid || (scan.Ah != 0 && scan.Al != scan.Ah - 1) || scan.Al > deepestBit) {
      cause = progressiveParameters(scan);
      return false;
    }
    for (int c : scan.components) {
      int* missing = &missingBits[c * coefficients];
      // An AC scan before the component's DC scan is out of order too.
      int outOfOrder = !dc && missing[0] < 0 ? 0 : -1;
      for (int k = scan.Ss; k <= scan.Se && outOfOrder < 0; k++) {
        if (scan.Ah != std::max(missing[k], 0)) outOfOrder = k;
        missing[k] = scan.Al;
      }
      if (outOfOrder >= 0) {
        cause = "inconsistent progression sequence for component " + std::to_string(c) + " coefficient " +
                std::to_string(outOfOrder);
        return false;
      }
    }
  }
  if (std::any_of(missingBits.begin(), missingBits.end(), [](int b) { return b != 0; })) {
    cause = scansMissing;
    return false;
  }
  return true;
}

bool everyComponentScanned(const JpegLayout& layout, std::string& cause) {
  std::vector<bool> scanned(layout.components.size());
  for (const JpegScan& scan : layout.scans)
    for (int c : scan.components) scanned[c] = true;
  if (std::find(scanned.begin(), scanned.end(), false) != scanned.end()) {
    cause = scansMissing;
    return false;
  }
  return true;
}

}  // namespace

bool scansCanMakeThePicture(const JpegLayout& layout, std::string& cause) {
  if (layout.scans.size() > mostScans) {
    cause = "more than " + std::to_string(mostScans) + " scans";
    return false;
  }
  if (!(layout.progressive() ? progressionIsWhole(layout, cause) : everyComponentScanned(layout, cause))) return false;
  if (layout.arithmetic()) return true;
  for (const JpegScan& scan : layout.scans)
    if (fewestBits(layout, scan, blocksOf(layout, scan)) > uint64_t{scan.dataBytes} * 8) {
      cause = prematureEndOfData;
      return false;
    }
  return true;
}

uint64_t coefficientBytes(const JpegLayout& layout) {
  if (!layout.multipleScans()) return 0;
  const uint64_t blockBytes = 64 * 2;
  uint64_t bytes = 0;
  // Whole MCUs of each component, as the library allocates them.
  for (const JpegComponent& c : layout.components) {
    Blocks blocks = blocksOf(layout, c);
    bytes += roundUp(blocks.across, c.h) * roundUp(blocks.down, c.v) * blockBytes;
  }
  return bytes;
}
