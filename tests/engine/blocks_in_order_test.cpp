#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/blocks_in_order.h"

namespace {

// Block b is b + 1 bytes of the letter for b; later blocks are made faster,
// so that on several threads they are done before earlier ones.
size_t makeLetters(size_t block, unsigned char* buffer, size_t blocks) {
  std::this_thread::sleep_for(std::chrono::microseconds(50 * (blocks - block)));
  std::fill(buffer, buffer + block + 1, static_cast<unsigned char>('a' + block % 26));
  return block + 1;
}

TEST(BlocksInOrder, areTakenInOrderOnTheCallingThreadWhateverTheThreads) {
  for (unsigned threads : {1u, 2u, 3u, 8u})
    for (size_t blocks : {0u, 1u, 2u, 5u, 40u}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(blocks) + " blocks");
      std::string expected, taken;
      for (size_t b = 0; b < blocks; b++) expected += std::string(b + 1, static_cast<char>('a' + b % 26));
      bool elsewhere = false;
      std::thread::id caller = std::this_thread::get_id();
      bool ok = makeBlocksInOrder(
          blocks, blocks + 1, threads,
          [&](size_t block, unsigned char* buffer) { return makeLetters(block, buffer, blocks); },
          [&](const unsigned char* bytes, size_t size) {
            elsewhere = elsewhere || std::this_thread::get_id() != caller;
            taken.append(reinterpret_cast<const char*>(bytes), size);
            return true;
          });
      EXPECT_TRUE(ok);
      EXPECT_EQ(taken, expected);
      EXPECT_FALSE(elsewhere);
    }
}

TEST(BlocksInOrder, aRefusedBlockStopsTheWork) {
  for (unsigned threads : {1u, 2u, 4u}) {
    SCOPED_TRACE(threads);
    size_t takes = 0;
    std::atomic<size_t> made{0};
    bool ok = makeBlocksInOrder(
        40, 41, threads,
        [&](size_t block, unsigned char* buffer) {
          made++;
          return makeLetters(block, buffer, 40);
        },
        [&](const unsigned char*, size_t) { return ++takes < 3; });
    EXPECT_FALSE(ok);
    EXPECT_EQ(takes, 3u);
    // Each thread runs at most two blocks ahead of the last one taken.
    EXPECT_LE(made, takes + 2 * threads);
  }
}

}  // namespace
