// Work shared out over threads for the stages that compute each pixel on
// its own.
#pragma once
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "engine/pause_point.h"

// How a stage shares out its rows: in bands of about `bandSamples` samples
// (at least one row each), each band split over up to `threads` threads,
// with `pause` called on the calling thread before each band while no other
// thread of the stage runs. How a picture is cut never changes its bytes.
struct Banding {
  int threads = 1;
  PausePoint pause = [] {};
  long bandSamples = 1 << 20;  // the run can be held soon; starting threads costs little

  // Rows of `samplesPerRow` samples a band takes.
  long rowsPerBand(long samplesPerRow) const;

  // Calls band(from, to) for consecutive bands of rows of `samplesPerRow`
  // samples from `first` up to `last` (from the last band down to the first
  // when `downwards`), calling `pause` before each.
  void forEachBand(long first, long last, long samplesPerRow, const std::function<void(long from, long to)>& band,
                   bool downwards = false) const;

  // Runs rows(begin, end) over the rows from `from` up to `to`, split as
  // splitWork splits them over `threads`.
  void splitRows(long from, long to, const std::function<void(long begin, long end)>& rows) const;
};

// Runs part(begin, end) over [0, count) cut into at most `threads`
// consecutive pieces (their edges on multiples of `grain`, so that pieces
// do not share cache lines), one on the calling thread and each other one on
// a thread of its own, and returns when all are done. A piece whose thread
// cannot start is done on the calling thread: what the pieces compute never
// depends on how many threads ran them.
void splitWork(long count, int threads, const std::function<void(long begin, long end)>& part, long grain = 1);

// Starts up to `count` threads, the i-th running run(i), and returns how
// many started: the system may refuse a thread (or the room for its
// record), and the caller then does their work itself. Each started thread
// is kept in `helpers` for the caller to join.
size_t startHelpers(std::vector<std::thread>& helpers, size_t count, const std::function<void(size_t)>& run);
