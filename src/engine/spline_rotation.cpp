// Built with -ffp-contract=off and without fast-math (CMakeLists.txt): every
// sum and product below must round exactly as FreeImage's own, one operation
// at a time and in the same order, or turned pictures differ from it by one
// here and there.
#include "engine/spline_rotation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>

#include "engine/limits.h"
#include "engine/work_split.h"

namespace {

// The cubic B-spline's pole and the gain that goes with it.
const double pole = std::sqrt(3.0) - 2.0;
const double gain = (1.0 - pole) * (1.0 - 1.0 / pole);
// The first coefficient of a longer line sums this many of its samples,
// weighted by powers of the pole; further powers vanish beside the first.
const long horizon = static_cast<long>(std::ceil(std::log(DBL_EPSILON) / std::log(std::fabs(pole))));

// Lines of samples turned into B-spline coefficients side by side: sample n
// of line l lies at at(n)[l * across]. The rows of a band are worked as a
// few lines at once, the columns as all the columns of a thread's share;
// every line gets the same operations in the same order either way.
struct Lines {
  double* first;
  ptrdiff_t along, across;
  long length, count;
  double* at(long n) const { return first + n * along; }
};

// The recursions run in place: the causal one down a line from its first
// coefficient, the anticausal one back up from its last. Mirror-symmetric
// ends give the first and last coefficients.
void causalStart(const Lines& lines) {
  const long length = lines.length;
  double* c0 = lines.at(0);
  if (horizon < length) {
    double zn = pole;
    for (long n = 1; n < horizon; n++) {
      const double* cn = lines.at(n);
      for (long l = 0; l < lines.count; l++) c0[l * lines.across] += zn * cn[l * lines.across];
      zn *= pole;
    }
    return;
  }
  double zn = pole, iz = 1.0 / pole, z2n = std::pow(pole, static_cast<double>(length - 1));
  const double* last = lines.at(length - 1);
  for (long l = 0; l < lines.count; l++) c0[l * lines.across] = c0[l * lines.across] + z2n * last[l * lines.across];
  z2n *= z2n * iz;
  for (long n = 1; n <= length - 2; n++) {
    const double* cn = lines.at(n);
    double weight = zn + z2n;
    for (long l = 0; l < lines.count; l++) c0[l * lines.across] += weight * cn[l * lines.across];
    zn *= pole;
    z2n *= iz;
  }
  double divisor = 1.0 - zn * zn;
  for (long l = 0; l < lines.count; l++) c0[l * lines.across] = c0[l * lines.across] / divisor;
}

void causalRecursion(const Lines& lines, long from, long to) {
  for (long n = std::max(from, 1L); n < to; n++) {
    double* cn = lines.at(n);
    const double* before = lines.at(n - 1);
    for (long l = 0; l < lines.count; l++) cn[l * lines.across] += pole * before[l * lines.across];
  }
}

void anticausalStart(const Lines& lines) {
  double* last = lines.at(lines.length - 1);
  const double* before = lines.at(lines.length - 2);
  const double factor = pole / (pole * pole - 1.0);
  for (long l = 0; l < lines.count; l++)
    last[l * lines.across] = factor * (pole * before[l * lines.across] + last[l * lines.across]);
}

// Rows from `to` - 1 down to `from`, none below the last but one.
void anticausalRecursion(const Lines& lines, long from, long to) {
  for (long n = std::min(to, lines.length - 1) - 1; n >= from; n--) {
    double* cn = lines.at(n);
    const double* after = lines.at(n + 1);
    for (long l = 0; l < lines.count; l++)
      cn[l * lines.across] = pole * (after[l * lines.across] - cn[l * lines.across]);
  }
}

void wholeLines(const Lines& lines) {
  causalStart(lines);
  causalRecursion(lines, 1, lines.length);
  anticausalStart(lines);
  anticausalRecursion(lines, 0, lines.length - 1);
}

// One channel of the picture and its coefficients, rows top down.
struct Channel {
  FIBITMAP* image;
  double* coefficients;
  long width, height;
  int offset, bytesPerPixel;

  BYTE* row(long y) const { return FreeImage_GetScanLine(image, static_cast<int>(height - 1 - y)); }
  double* coefficientRow(long y) const { return coefficients + y * width; }
};

// Takes the samples of rows [begin, end) and makes them coefficients along
// the rows, with the gain of the column pass already applied (a product
// like any other, taken early).
void rowCoefficients(const Channel& channel, long begin, long end) {
  const long width = channel.width;
  constexpr long linesAtOnce = 4;  // independent recursions side by side keep the processor busy
  for (long y = begin; y < end; y += linesAtOnce) {
    long count = std::min(linesAtOnce, end - y);
    for (long k = 0; k < count; k++) {
      const BYTE* samples = channel.row(y + k) + channel.offset;
      double* c = channel.coefficientRow(y + k);
      if (width > 1)
        for (long x = 0; x < width; x++) c[x] = static_cast<double>(samples[x * channel.bytesPerPixel]) * gain;
      else
        c[0] = samples[0];
    }
    if (width > 1) wholeLines({channel.coefficientRow(y), 1, width, width, count});
    if (channel.height > 1)
      for (long k = 0; k < count; k++) {
        double* c = channel.coefficientRow(y + k);
        for (long x = 0; x < width; x++) c[x] *= gain;
      }
  }
}

Lines columns(const Channel& channel, long begin, long end) {
  return {channel.coefficients + begin, channel.width, 1, channel.height, end - begin};
}

// Where a turned row samples the picture: output pixel (x, y) reads the
// model at (x0 + a11 x, y0 + a21 x), x0 and y0 depending on y.
struct Turn {
  double a11, a12, a21, a22, xShift, yShift;
};

Turn turnAboutCentre(int degrees, long width, long height) {
  double angle = degrees * (M_PI / 180.0);
  Turn turn{std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle), 0, 0};
  double xOrigin = width / 2.0, yOrigin = height / 2.0;
  double x0 = turn.a11 * xOrigin + turn.a12 * yOrigin;
  double y0 = turn.a21 * xOrigin + turn.a22 * yOrigin;
  turn.xShift = xOrigin - x0;
  turn.yShift = yOrigin - y0;
  return turn;
}

// Index k of a line of `size` samples mirrored at both ends (period 2
// size - 2).
long mirrored(long k, long size) {
  if (size == 1) return 0;
  const long period = 2 * size - 2;
  k = k < 0 ? -k - period * (-k / period) : k - period * (k / period);
  return size <= k ? period - k : k;
}

// Two neighbouring output pixels are worked at once, each with the same
// operations as alone, side by side in one register.
using Pair = double __attribute__((vector_size(16)));

// floor(position), without a call into the maths library.
long floorOf(double position) {
  long below = static_cast<long>(position);
  return static_cast<double>(below) > position ? below - 1 : below;
}

// The four samples each of two positions reads, from the one left of it,
// and their cubic B-spline weights.
void taps(Pair position, long size, long index[2][4], Pair weight[4]) {
  long first[2] = {floorOf(position[0]) - 1, floorOf(position[1]) - 1};
  for (int p = 0; p < 2; p++)
    if (first[p] >= 0 && first[p] + 3 < size)
      for (int k = 0; k < 4; k++) index[p][k] = first[p] + k;
    else
      for (int k = 0; k < 4; k++) index[p][k] = mirrored(first[p] + k, size);
  Pair w = position - Pair{static_cast<double>(first[0] + 1), static_cast<double>(first[1] + 1)};
  weight[3] = (1.0 / 6.0) * w * w * w;
  weight[0] = (1.0 / 6.0) + (1.0 / 2.0) * w * (w - 1.0) - weight[3];
  weight[2] = w + weight[0] - 2.0 * weight[3];
  weight[1] = 1.0 - weight[0] - weight[2] - weight[3];
}

// Output rows [begin, end), a stretch of columns at a time (so that the
// coefficients a stretch reads across those rows stay in the cache), two
// pixels at a time.
void turnRows(const Channel& channel, const Turn& turn, long begin, long end) {
  constexpr long stretch = 64;
  for (long left = 0; left < channel.width; left += stretch)
    for (long y = begin; y < end; y++) {
      BYTE* out = channel.row(y) + channel.offset;
      double x0 = turn.a12 * static_cast<double>(y) + turn.xShift;
      double y0 = turn.a22 * static_cast<double>(y) + turn.yShift;
      for (long x = left; x < std::min(channel.width, left + stretch); x += 2) {
        long columns[2][4], rows[2][4];
        Pair xWeight[4], yWeight[4];
        Pair at = {static_cast<double>(x), static_cast<double>(x + 1)};
        taps(x0 + turn.a11 * at, channel.width, columns, xWeight);
        taps(y0 + turn.a21 * at, channel.height, rows, yWeight);
        Pair value = {0.0, 0.0};
        for (int j = 0; j < 4; j++) {
          const double* c0 = channel.coefficientRow(rows[0][j]);
          const double* c1 = channel.coefficientRow(rows[1][j]);
          Pair sum = {0.0, 0.0};
          for (int i = 0; i < 4; i++) sum += xWeight[i] * Pair{c0[columns[0][i]], c1[columns[1][i]]};
          value += yWeight[j] * sum;
        }
        for (int p = 0; p < 2 && x + p < channel.width; p++)
          out[(x + p) * channel.bytesPerPixel] =
              static_cast<BYTE>(std::min(std::max(0, static_cast<int>(value[p] + 0.5)), 255));
      }
    }
}

}  // namespace

bool splineRotate(FIBITMAP* image, int degrees, const Banding& banding) {
  const int bytesPerPixel = static_cast<int>(FreeImage_GetBPP(image) / 8);
  if (FreeImage_GetImageType(image) != FIT_BITMAP || (bytesPerPixel != 3 && bytesPerPixel != 4)) return false;
  const long width = FreeImage_GetWidth(image), height = FreeImage_GetHeight(image);
  const size_t samples = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (!bytesFitMemory(8.0 * static_cast<double>(samples))) return false;
  std::unique_ptr<double[]> coefficients(new (std::nothrow) double[samples]);
  if (!coefficients) return false;

  const Turn turn = turnAboutCentre(degrees, width, height);
  const int threads = banding.threads;
  // Thread shares of columns start on whole cache lines of coefficients.
  const long columnGrain = 8;
  for (int offset = 0; offset < bytesPerPixel; offset++) {
    const Channel channel{image, coefficients.get(), width, height, offset, bytesPerPixel};
    // Once its samples are coefficients, the channel's bytes take the
    // turned channel.
    banding.forEachBand(0, height, width, [&](long from, long to) {
      banding.splitRows(from, to, [&](long first, long last) { rowCoefficients(channel, first, last); });
    });
    if (height > 1) {
      splitWork(
          width, threads, [&](long begin, long end) { causalStart(columns(channel, begin, end)); }, columnGrain);
      banding.forEachBand(1, height, width, [&](long from, long to) {
        splitWork(
            width, threads, [&](long begin, long end) { causalRecursion(columns(channel, begin, end), from, to); },
            columnGrain);
      });
      auto anticausal = [&](long from, long to) {
        splitWork(
            width, threads,
            [&](long begin, long end) {
              Lines lines = columns(channel, begin, end);
              if (to == height - 1) anticausalStart(lines);
              anticausalRecursion(lines, from, to);
            },
            columnGrain);
      };
      banding.forEachBand(0, height - 1, width, anticausal, true);
    }
    banding.forEachBand(0, height, width, [&](long from, long to) {
      banding.splitRows(from, to, [&](long first, long last) { turnRows(channel, turn, first, last); });
    });
  }
  return true;
}
