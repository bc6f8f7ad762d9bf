// Work cut into blocks that are made independently but used in order: an
// encoder whose pieces go to one file.
#pragma once
#include <cstddef>
#include <functional>

// Makes block `block` into `buffer` (room for the bound given below);
// returns the number of bytes made.
using BlockMaker = std::function<size_t(size_t block, unsigned char* buffer)>;
// Uses one made block; false stops the work.
using BlockTaker = std::function<bool(const unsigned char* bytes, size_t size)>;

// Makes blocks 0 to `blocks` - 1 on up to `threads` threads, the calling
// one among them, each into a buffer of `blockBound` bytes, and hands them
// to `take` one at a time, in order, always on the calling thread. A few
// buffers are reused, so at most twice as many blocks as threads are held
// at once. One thread gives the same calls in the same order. False when
// the buffers cannot be had or `take` returned false.
[[nodiscard]] bool makeBlocksInOrder(size_t blocks, size_t blockBound, unsigned threads, const BlockMaker& make,
                                     const BlockTaker& take);
