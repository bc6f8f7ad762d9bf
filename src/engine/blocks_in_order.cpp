#include "engine/blocks_in_order.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "engine/work_split.h"

namespace {

struct Slot {
  std::unique_ptr<unsigned char[]> buffer;
  size_t size = 0;
  bool made = false;
};

// What the threads share, all of it guarded by `lock`. Block b is made in
// slot b modulo the number of slots, so a slot is free again once the
// block before it in that slot has been taken.
struct Shared {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<Slot> slots;
  size_t blocks = 0;
  size_t claimed = 0;  // blocks handed to a maker
  size_t taken = 0;    // blocks used, in order
  bool stopped = false;
};

bool mayClaim(const Shared& shared) {
  return shared.claimed < shared.blocks && shared.claimed - shared.taken < shared.slots.size();
}

// Makes the next block with the lock let go meanwhile.
void makeNext(Shared& shared, std::unique_lock<std::mutex>& held, const BlockMaker& make) {
  size_t block = shared.claimed++;
  Slot& slot = shared.slots[block % shared.slots.size()];
  held.unlock();
  size_t size = make(block, slot.buffer.get());
  held.lock();
  slot.size = size;
  slot.made = true;
  shared.changed.notify_all();
}

void helpMake(Shared& shared, const BlockMaker& make) {
  std::unique_lock<std::mutex> held(shared.lock);
  while (!shared.stopped && shared.claimed < shared.blocks) {
    if (mayClaim(shared))
      makeNext(shared, held, make);
    else
      shared.changed.wait(held);
  }
}

}  // namespace

bool makeBlocksInOrder(size_t blocks, size_t blockBound, unsigned threads, const BlockMaker& make,
                       const BlockTaker& take) {
  if (blocks == 0) return true;
  size_t helperCount = std::min<size_t>(std::max(threads, 1u), blocks) - 1;
  Shared shared;
  shared.blocks = blocks;
  // A second buffer for each thread lets it go on while its last block
  // waits for an earlier one to be taken.
  try {
    shared.slots.resize(std::min(blocks, 2 * (helperCount + 1)));
  } catch (const std::exception&) {
    return false;
  }
  for (Slot& slot : shared.slots) {
    slot.buffer.reset(new (std::nothrow) unsigned char[blockBound]);
    if (!slot.buffer) return false;
  }

  // A thread that does not start leaves its blocks to the others.
  std::vector<std::thread> helpers;
  startHelpers(helpers, helperCount, [&](size_t) { helpMake(shared, make); });

  // The calling thread takes each block as soon as it is made, and makes
  // blocks itself while the next one to take is still being made.
  bool ok = true;
  std::unique_lock<std::mutex> held(shared.lock);
  while (ok && shared.taken < blocks) {
    Slot& next = shared.slots[shared.taken % shared.slots.size()];
    if (next.made) {
      held.unlock();
      ok = take(next.buffer.get(), next.size);
      held.lock();
      next.made = false;
      shared.taken++;
      shared.changed.notify_all();
    } else if (mayClaim(shared)) {
      makeNext(shared, held, make);
    } else {
      shared.changed.wait(held);
    }
  }
  shared.stopped = true;
  shared.changed.notify_all();
  held.unlock();
  for (std::thread& helper : helpers) helper.join();
  return ok;
}
