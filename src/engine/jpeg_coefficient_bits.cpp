#include "engine/jpeg_coefficient_bits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
// After jpeglib.h, whose configuration decides which messages exist.
#include <jerror.h>

namespace {

// One array: a mask of the non-zero coefficients of each block, and the
// rows of real blocks the library works on now.
struct BitArray {
  JDIMENSION blocksPerRow, rows, window;
  uint64_t* masks;    // rows x blocksPerRow; made when the arrays are realised
  JBLOCKARRAY strip;  // `window` rows of real blocks
  JDIMENSION first;   // the array's row the strip starts with
  JDIMENSION count;   // rows in the strip; 0 before the first access
  BitArray* next;
};

// What the overriding functions share, through the object's client data.
struct BitArrays {
  BitArray* arrays;                     // requested, the newest first
  void (*realizeOthers)(j_common_ptr);  // the library's own, for its other arrays
};

BitArrays& arraysOf(j_common_ptr cinfo) { return *static_cast<BitArrays*>(cinfo->client_data); }

jvirt_barray_ptr requestArray(j_common_ptr cinfo, int pool, boolean, JDIMENSION blocksPerRow, JDIMENSION rows,
                              JDIMENSION window) {
  BitArray* array = static_cast<BitArray*>((*cinfo->mem->alloc_small)(cinfo, pool, sizeof(BitArray)));
  *array = {blocksPerRow, rows, window, nullptr, nullptr, 0, 0, arraysOf(cinfo).arrays};
  arraysOf(cinfo).arrays = array;
  // The library only hands the pointer back to these functions.
  return reinterpret_cast<jvirt_barray_ptr>(array);
}

void realizeArrays(j_common_ptr cinfo) {
  BitArrays& all = arraysOf(cinfo);
  all.realizeOthers(cinfo);
  for (BitArray* array = all.arrays; array; array = array->next) {
    if (array->masks) continue;
    size_t bytes = size_t{array->rows} * array->blocksPerRow * sizeof(uint64_t);
    array->masks = static_cast<uint64_t*>((*cinfo->mem->alloc_large)(cinfo, JPOOL_IMAGE, bytes));
    memset(array->masks, 0, bytes);
    array->strip = (*cinfo->mem->alloc_barray)(cinfo, JPOOL_IMAGE, array->blocksPerRow, array->window);
  }
}

void storeStrip(BitArray& array) {
  for (JDIMENSION row = 0; row < array.count; row++) {
    uint64_t* masks = array.masks + size_t{array.first + row} * array.blocksPerRow;
    for (JDIMENSION b = 0; b < array.blocksPerRow; b++) {
      const JCOEF* block = array.strip[row][b];
      // Most blocks have few coefficients: four at a time, zeros skipped.
      uint64_t mask = 0;
      for (int k = 0; k < DCTSIZE2; k += 4) {
        uint64_t four;
        memcpy(&four, block + k, sizeof four);
        if (four == 0) continue;
        for (int i = k; i < k + 4; i++) mask |= uint64_t{block[i] != 0} << i;
      }
      masks[b] = mask;
    }
  }
}

void loadStrip(BitArray& array) {
  for (JDIMENSION row = 0; row < array.count; row++) {
    const uint64_t* masks = array.masks + size_t{array.first + row} * array.blocksPerRow;
    for (JDIMENSION b = 0; b < array.blocksPerRow; b++) {
      JCOEF* block = array.strip[row][b];
      memset(block, 0, sizeof(JBLOCK));
      for (uint64_t mask = masks[b]; mask; mask &= mask - 1) block[__builtin_ctzll(mask)] = 1;
    }
  }
}

JBLOCKARRAY accessArray(j_common_ptr cinfo, jvirt_barray_ptr pointer, JDIMENSION start, JDIMENSION rows, boolean) {
  BitArray& array = *reinterpret_cast<BitArray*>(pointer);
  if (!array.masks || rows > array.window || start + rows > array.rows) ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
  if (array.count == 0 || start < array.first || start + rows > array.first + array.count) {
    storeStrip(array);
    array.first = start;
    array.count = std::min(array.window, array.rows - start);
    loadStrip(array);
  }
  return array.strip + (start - array.first);
}

}  // namespace

void keepCoefficientsAsBits(j_decompress_ptr cinfo) {
  j_common_ptr common = reinterpret_cast<j_common_ptr>(cinfo);
  BitArrays* all = static_cast<BitArrays*>((*cinfo->mem->alloc_small)(common, JPOOL_PERMANENT, sizeof(BitArrays)));
  all->arrays = nullptr;
  all->realizeOthers = cinfo->mem->realize_virt_arrays;
  cinfo->client_data = all;
  cinfo->mem->request_virt_barray = requestArray;
  cinfo->mem->realize_virt_arrays = realizeArrays;
  cinfo->mem->access_virt_barray = accessArray;
}
