#include "engine/work_split.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

void splitWork(long count, int threads, const std::function<void(long begin, long end)>& part, long grain) {
  if (count <= 0) return;
  long pieces = std::min<long>(threads < 1 ? 1 : threads, (count + grain - 1) / grain);
  auto edge = [&](long piece) {
    if (piece >= pieces) return count;
    return std::min(count, (count * piece / pieces + grain / 2) / grain * grain);
  };
  std::vector<std::thread> helpers;
  long firstLeft = 1;  // the pieces from here on are left to the calling thread
  try {
    // Reserved first, so that keeping a started thread cannot fail and
    // leave it unjoined.
    helpers.reserve(static_cast<size_t>(pieces - 1));
    for (; firstLeft < pieces; firstLeft++) helpers.emplace_back(std::cref(part), edge(firstLeft), edge(firstLeft + 1));
  } catch (const std::exception&) {
    // No thread (or no room for its record): the rest is done here.
  }
  part(0, edge(1));
  for (long piece = firstLeft; piece < pieces; piece++) part(edge(piece), edge(piece + 1));
  for (std::thread& helper : helpers) helper.join();
}

long Banding::rowsPerBand(long samplesPerRow) const { return std::max(1L, bandSamples / std::max(1L, samplesPerRow)); }

void Banding::forEachBand(long first, long last, long samplesPerRow, const std::function<void(long, long)>& band,
                          bool downwards) const {
  const long rows = rowsPerBand(samplesPerRow);
  for (long done = 0; done < last - first; done += rows) {
    pause();
    if (downwards)
      band(std::max(first, last - done - rows), last - done);
    else
      band(first + done, std::min(last, first + done + rows));
  }
}
