/*
 * Shares a range of work over threads, with the calling thread doing its own share and any piece
 * whose thread would not start. Banding walks rows in bands, pausing between them, and hands each
 * band to splitWork.
 */
#include "engine/work_split.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

void splitWork(long count, int threads, const std::function<void(long begin, long end)>& part, long grain) {
  if (count <= 0) return;
  long pieces = std::min<long>(threads < 1 ? 1 : threads, (count + grain - 1) / grain);
  // Each inner edge is count x piece / pieces rounded to the nearest multiple of grain. With count
  // 10, 3 threads and grain 4: three pieces, edges 4 and 8, so [0,4), [4,8), [8,10).
  auto edge = [&](long piece) {
    if (piece >= pieces) return count;
    return std::min(count, (count * piece / pieces + grain / 2) / grain * grain);
  };
  std::vector<std::thread> helpers;
  auto helperPart = [&](size_t i) {
    long piece = static_cast<long>(i) + 1;
    part(edge(piece), edge(piece + 1));
  };
  // The pieces from firstLeft on are left to the calling thread.
  const long firstLeft = 1 + static_cast<long>(startHelpers(helpers, static_cast<size_t>(pieces - 1), helperPart));
  // The calling thread always takes piece 0 while the helpers run; helper i runs piece i + 1.
  part(0, edge(1));
  for (long piece = firstLeft; piece < pieces; piece++) part(edge(piece), edge(piece + 1));
  for (std::thread& helper : helpers) helper.join();
}

size_t startHelpers(std::vector<std::thread>& helpers, size_t count, const std::function<void(size_t)>& run) {
  try {
    // Reserved first, so that keeping a started thread cannot fail and
    // leave it unjoined.
    helpers.reserve(helpers.size() + count);
    // Each thread keeps a copy of `run`, which may be a temporary.
    for (size_t i = 0; i < count; i++) helpers.emplace_back(run, i);
  } catch (const std::exception&) {
  }
  // A thread that fails to start throws and is not kept, while those before it are, so the count
  // tells the caller where to take over.
  return helpers.size();
}

void Banding::splitRows(long from, long to, const std::function<void(long begin, long end)>& rows) const {
  splitWork(to - from, threads, [&](long begin, long end) { rows(from + begin, from + end); });
}

long Banding::rowsPerBand(long samplesPerRow) const { return std::max(1L, bandSamples / std::max(1L, samplesPerRow)); }

void Banding::forEachBand(long first, long last, long samplesPerRow, const std::function<void(long, long)>& band,
                          bool downwards) const {
  const long rows = rowsPerBand(samplesPerRow);
  // Bands of 100 rows over 0 to 250 run [0,100), [100,200), [200,250); downwards, [150,250),
  // [50,150), [0,50).
  for (long done = 0; done < last - first; done += rows) {
    pause();
    if (downwards)
      band(std::max(first, last - done - rows), last - done);
    else
      band(first + done, std::min(last, first + done + rows));
  }
}
