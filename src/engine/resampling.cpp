// Built with -ffp-contract=off and without fast-math (CMakeLists.txt): every
// weight and sum below must round exactly as FreeImage's own, one operation
// at a time and in the same order, or resized pictures differ from it by
// one here and there.
#include "engine/resampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/limits.h"
#include "engine/work_split.h"

namespace {

// The filters' impulse responses, as FreeImage writes them.
double box(double x) { return std::fabs(x) <= 0.5 ? 1.0 : 0.0; }

double bilinear(double x) {
  x = std::fabs(x);
  return x < 1.0 ? 1.0 - x : 0.0;
}

// Mitchell and Netravali's cubic with B = C = 1/3.
constexpr double b = 1 / 3.0, c = 1 / 3.0;
constexpr double p0 = (6 - 2 * b) / 6, p2 = (-18 + 12 * b + 6 * c) / 6, p3 = (12 - 9 * b - 6 * c) / 6;
constexpr double q0 = (8 * b + 24 * c) / 6, q1 = (-12 * b - 48 * c) / 6, q2 = (6 * b + 30 * c) / 6,
                 q3 = (-b - 6 * c) / 6;

double bicubic(double x) {
  x = std::fabs(x);
  if (x < 1) return p0 + x * x * (p2 + x * p3);
  if (x < 2) return q0 + x * (q1 + x * (q2 + x * q3));
  return 0;
}

double catmullRom(double x) {
  if (x < -2) return 0;
  if (x < -1) return 0.5 * (4 + x * (8 + x * (5 + x)));
  if (x < 0) return 0.5 * (2 + x * x * (-5 - 3 * x));
  if (x < 1) return 0.5 * (2 + x * x * (-5 + 3 * x));
  if (x < 2) return 0.5 * (4 + x * (-8 + x * (5 - x)));
  return 0;
}

double sinc(double x) {
  if (x == 0) return 1;
  x *= M_PI;
  return std::sin(x) / x;
}

double lanczos3(double x) {
  x = std::fabs(x);
  return x < 3 ? sinc(x) * sinc(x / 3) : 0;
}

double bSpline(double x) {
  x = std::fabs(x);
  if (x < 1) return (4 + x * x * (-6 + 3 * x)) / 6;
  if (x < 2) {
    double t = 2 - x;
    return t * t * t / 6;
  }
  return 0;
}

struct Filter {
  double support;  // the response is 0 this far from the centre and beyond
  double (*response)(double);
};

Filter filterOf(FREE_IMAGE_FILTER filter) {
  switch (filter) {
    case FILTER_BOX:
      return {0.5, box};
    case FILTER_BILINEAR:
      return {1, bilinear};
    case FILTER_BSPLINE:
      return {2, bSpline};
    case FILTER_CATMULLROM:
      return {2, catmullRom};
    case FILTER_LANCZOS3:
      return {3, lanczos3};
    default:
      return {2, bicubic};
  }
}

// For each pixel of a resampled line, the source pixels [left, right) it
// is made of and their weights, normalised to sum to 1; weights of 0 at the
// right end are left out.
struct Weights {
  long window = 0;
  std::vector<double> values;
  std::vector<long> left, right;
  const double* of(long pixel) const { return values.data() + pixel * window; }
};

Weights weightsFor(const Filter& filter, long size, long sourceSize) {
  Weights table;
  const double scale = static_cast<double>(size) / static_cast<double>(sourceSize);
  // Shrinking widens the filter to cover every source pixel.
  const double reach = scale < 1.0 ? filter.support / scale : filter.support;
  const double narrowing = scale < 1.0 ? scale : 1.0;
  table.window = 2 * static_cast<int>(std::ceil(reach)) + 1;
  table.values.resize(static_cast<size_t>(size * table.window));
  table.left.resize(static_cast<size_t>(size));
  table.right.resize(static_cast<size_t>(size));
  const double offset = 0.5 / scale;
  for (long u = 0; u < size; u++) {
    const double centre = static_cast<double>(u) / scale + offset;
    const long left = std::max(0, static_cast<int>(centre - reach + 0.5));
    long right = std::min(static_cast<int>(centre + reach + 0.5), static_cast<int>(sourceSize));
    double* weights = table.values.data() + u * table.window;
    double total = 0;
    for (long source = left; source < right; source++) {
      const double weight = narrowing * filter.response(narrowing * (static_cast<double>(source) + 0.5 - centre));
      weights[source - left] = weight;
      total += weight;
    }
    if (total > 0 && total != 1)
      for (long source = left; source < right; source++) weights[source - left] /= total;
    while (right > left && weights[right - left - 1] == 0) right--;
    table.left[static_cast<size_t>(u)] = left;
    table.right[static_cast<size_t>(u)] = right;
  }
  return table;
}

BYTE clamped(double value) { return static_cast<BYTE>(std::clamp(static_cast<int>(value + 0.5), 0, 0xFF)); }

// One row filtered along its length: `width` pixels of `channels` samples.
void filterRow(const BYTE* in, BYTE* out, const Weights& table, long width, int channels) {
  for (long x = 0; x < width; x++) {
    const long left = table.left[static_cast<size_t>(x)], count = table.right[static_cast<size_t>(x)] - left;
    const double* weights = table.of(x);
    const BYTE* pixel = in + left * channels;
    double sums[4] = {0, 0, 0, 0};
    for (long i = 0; i < count; i++, pixel += channels)
      for (int k = 0; k < channels; k++) sums[k] += weights[i] * static_cast<double>(pixel[k]);
    for (int k = 0; k < channels; k++) out[x * channels + k] = clamped(sums[k]);
  }
}

// Row `y` of a column filter: each sample the weighted sum of the samples
// above and below it in the rows [left, right) that rowAt gives. The sums
// run over a stretch of the row at a time, row by row.
template <typename RowAt>
void filterColumns(RowAt rowAt, BYTE* out, const Weights& table, long y, long samples) {
  const long left = table.left[static_cast<size_t>(y)], count = table.right[static_cast<size_t>(y)] - left;
  const double* weights = table.of(y);
  constexpr long stretch = 512;
  double sums[stretch];
  for (long from = 0; from < samples; from += stretch) {
    const long length = std::min(stretch, samples - from);
    std::fill(sums, sums + length, 0.0);
    for (long i = 0; i < count; i++) {
      const BYTE* in = rowAt(left + i) + from;
      for (long k = 0; k < length; k++) sums[k] += weights[i] * static_cast<double>(in[k]);
    }
    for (long k = 0; k < length; k++) out[from + k] = clamped(sums[k]);
  }
}

// A range of rows [begin, end).
struct Span {
  long begin = 0, end = 0;
};

// The temporary rows held for a band that needs `needed`: those held
// already that it needs stay (the first `kept` of them, rows held beyond its
// need included), the rest are made.
struct Held {
  Span rows;
  long kept = 0;
};

Held heldFor(Span held, Span needed) {
  if (needed.begin < held.begin || needed.begin >= held.end) return {needed, 0};
  return {{needed.begin, std::max(held.end, needed.end)}, held.end - needed.begin};
}

// The rows of the temporary picture output rows [begin, end) need.
Span neededBy(const Weights& columns, long begin, long end) {
  Span needed{columns.left[static_cast<size_t>(begin)], 0};
  for (long y = begin; y < end; y++) needed.end = std::max(needed.end, columns.right[static_cast<size_t>(y)]);
  return needed;
}

struct Resampling {
  FIBITMAP* source;
  FIBITMAP* result = nullptr;
  long sourceWidth, sourceHeight, width, height;
  int channels;
  Weights rows, columns;  // weights along the rows (for the width) and along the columns

  const BYTE* sourceRow(long y) const { return FreeImage_GetScanLine(source, static_cast<int>(y)); }
  BYTE* resultRow(long y) const { return FreeImage_GetScanLine(result, static_cast<int>(y)); }
};

// Along the rows first when the width shrinks, as FreeImage does: the
// temporary is the width of the result and the height of the source, and
// each band keeps the rows of it that the next band needs again.
void rowsFirst(const Resampling& r, const Banding& banding, std::vector<BYTE>& temporary, long capacity) {
  const long rowBytes = r.width * r.channels;
  temporary.resize(static_cast<size_t>(capacity * rowBytes));
  Span held;
  banding.forEachBand(0, r.height, rowBytes, [&](long from, long to) {
    const auto [next, kept] = heldFor(held, neededBy(r.columns, from, to));
    if (kept > 0 && next.begin != held.begin)
      std::memmove(temporary.data(), temporary.data() + (next.begin - held.begin) * rowBytes,
                   static_cast<size_t>(kept * rowBytes));
    BYTE* base = temporary.data();
    const long made = next.begin + kept;
    banding.splitRows(made, next.end, [&](long first, long last) {
      for (long y = first; y < last; y++)
        filterRow(r.sourceRow(y), base + (y - next.begin) * rowBytes, r.rows, r.width, r.channels);
    });
    banding.splitRows(from, to, [&](long first, long last) {
      for (long y = first; y < last; y++)
        filterColumns([&](long i) { return base + (i - next.begin) * rowBytes; }, r.resultRow(y), r.columns, y,
                      rowBytes);
    });
    held = next;
  });
}

// The rows the temporary picture of rowsFirst holds at most at once.
long rowsFirstCapacity(const Resampling& r, const Banding& banding) {
  Span held;
  long capacity = 0;
  const long rows = banding.rowsPerBand(r.width * r.channels);
  for (long from = 0; from < r.height; from += rows) {
    held = heldFor(held, neededBy(r.columns, from, std::min(r.height, from + rows))).rows;
    capacity = std::max(capacity, held.end - held.begin);
  }
  return capacity;
}

// Along the columns first when the width grows: each band's rows of the
// temporary (the width of the source) are made and filtered along at once.
void columnsFirst(const Resampling& r, const Banding& banding, std::vector<BYTE>& temporary, long capacity) {
  const long rowBytes = r.sourceWidth * r.channels;
  temporary.resize(static_cast<size_t>(capacity * rowBytes));
  BYTE* base = temporary.data();
  banding.forEachBand(0, r.height, r.width * r.channels, [&](long from, long to) {
    banding.splitRows(from, to, [&](long first, long last) {
      for (long y = first; y < last; y++)
        filterColumns([&](long i) { return r.sourceRow(i); }, base + (y - from) * rowBytes, r.columns, y, rowBytes);
    });
    banding.splitRows(from, to, [&](long first, long last) {
      for (long y = first; y < last; y++)
        filterRow(base + (y - from) * rowBytes, r.resultRow(y), r.rows, r.width, r.channels);
    });
  });
}

// One direction only: the source straight into the result.
void oneWay(const Resampling& r, const Banding& banding) {
  banding.forEachBand(0, r.height, r.width * r.channels, [&](long from, long to) {
    banding.splitRows(from, to, [&](long first, long last) {
      for (long y = first; y < last; y++)
        if (r.width != r.sourceWidth)
          filterRow(r.sourceRow(y), r.resultRow(y), r.rows, r.width, r.channels);
        else
          filterColumns([&](long i) { return r.sourceRow(i); }, r.resultRow(y), r.columns, y, r.width * r.channels);
    });
  });
}

Image resampleOrFail(FIBITMAP* source, unsigned width, unsigned height, FREE_IMAGE_FILTER filter,
                     const Banding& banding) {
  const unsigned bpp = FreeImage_GetBPP(source);
  Resampling r{.source = source,
               .sourceWidth = FreeImage_GetWidth(source),
               .sourceHeight = FreeImage_GetHeight(source),
               .width = width,
               .height = height,
               .channels = static_cast<int>(bpp / 8)};
  if (r.width == r.sourceWidth && r.height == r.sourceHeight) return Image(FreeImage_Clone(source));
  const Filter response = filterOf(filter);
  if (r.width != r.sourceWidth) r.rows = weightsFor(response, r.width, r.sourceWidth);
  if (r.height != r.sourceHeight) r.columns = weightsFor(response, r.height, r.sourceHeight);

  // FreeImage's order: along the rows first unless the width grows.
  const bool twoWays = r.width != r.sourceWidth && r.height != r.sourceHeight;
  const bool byRowsFirst = r.width <= r.sourceWidth;
  const long temporaryRows = !twoWays      ? 0
                             : byRowsFirst ? rowsFirstCapacity(r, banding)
                                           : banding.rowsPerBand(r.width * r.channels);
  const double temporaryBytes =
      static_cast<double>(temporaryRows) * (byRowsFirst ? r.width : r.sourceWidth) * r.channels;
  const double resultBytes = static_cast<double>((r.width * bpp / 8 + 3) / 4 * 4) * r.height;
  if (!bytesFitMemory(resultBytes + temporaryBytes)) return nullptr;
  Image result(FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), static_cast<int>(bpp)));
  if (!result) return nullptr;
  r.result = result.get();

  std::vector<BYTE> temporary;
  if (!twoWays)
    oneWay(r, banding);
  else if (byRowsFirst)
    rowsFirst(r, banding, temporary, temporaryRows);
  else
    columnsFirst(r, banding, temporary, temporaryRows);
  FreeImage_CloneMetadata(result.get(), source);
  return result;
}

}  // namespace

bool resamples(FIBITMAP* image) {
  if (FreeImage_GetImageType(image) != FIT_BITMAP) return false;
  const unsigned bpp = FreeImage_GetBPP(image);
  if (bpp == 24 || bpp == 32) return true;
  if (bpp != 8 || FreeImage_IsTransparent(image)) return false;
  const RGBQUAD* palette = FreeImage_GetPalette(image);
  for (int i = 0; i < 256; i++)
    if (palette[i].rgbRed != i || palette[i].rgbGreen != i || palette[i].rgbBlue != i) return false;
  return true;
}

Image resample(FIBITMAP* image, unsigned width, unsigned height, FREE_IMAGE_FILTER filter, const Banding& banding) {
  try {
    return resampleOrFail(image, width, height, filter, banding);
  } catch (...) {
    // Room for the weights or the temporary rows could not be had.
    return nullptr;
  }
}
