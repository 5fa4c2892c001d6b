#include "runtime/expr_f64.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zu {
namespace {


uint64_t bits_of(double x) { return std::bit_cast<uint64_t>(x); }
double from_bits(uint64_t b) { return std::bit_cast<double>(b); }
// The high 32 bits of a double, signed, as the fdlibm reductions read them.
int32_t high_word(double x) { return static_cast<int32_t>(bits_of(x) >> 32); }
double with_high_word(double x, int32_t hi) {
  return from_bits((uint64_t(uint32_t(hi)) << 32) | (bits_of(x) & 0xffffffffu));
}

// Branch-point series of W in p = +-sqrt(2 (1 + e x)).
double branch_series(double p) {
  constexpr double c3 = 0.1527777777777778;   // 11/72
  constexpr double c4 = 0.07962962962962963;  // 43/540
  return -1.0 + p - p * p / 3.0 + c3 * p * p * p - c4 * p * p * p * p;
}

}  // namespace

LambertWResult lambert_w(double x, bool lower_branch) {
  if (std::isnan(x)) return {kNan, "LambertW of NaN"};
  // 1 + e x with e split in two, so that the distance to the branch point -1/e keeps its digits.
  constexpr double e_hi = 2.718281828459045;
  constexpr double e_lo = 1.4456468917292502e-16;
  const double b = (e_hi * x + 1.0) + e_lo * x;
  if (b < 0.0) {
    if (b >= -1.7763568394002505e-15) return {-1.0, {}};  // within 2^-49 of the branch point
    return {kNan, "LambertW below -1/e has no real value"};
  }
  if (lower_branch && x >= 0.0) return {kNan, "the lower branch of LambertW is real only for -1/e <= x < 0"};
  if (x == 0.0) return {x, {}};
  if (x == kInf) return {kInf, {}};

  double p = std::sqrt(2.0 * b);
  if (lower_branch) p = -p;
  if (std::fabs(p) < 0.001) return {branch_series(p), {}};

  double w;
  if (std::fabs(p) < 0.5) {
    w = branch_series(p);
  } else if (!lower_branch && x < 3.0) {
    w = std::log(1.0 + x);
  } else {
    const double l1 = lower_branch ? std::log(-x) : std::log(x);
    const double l2 = lower_branch ? std::log(-l1) : std::log(l1);
    w = l1 - l2 + l2 / l1;
  }

  // Halley's iteration on f(w) = w e^w - x.
  for (int round = 0; round < 64; ++round) {
    const double ew = std::exp(w);
    const double g = w * ew - x;
    double d = ew * (w + 1.0) - (w + 2.0) * g / (2.0 * (w + 1.0));
    double step = g / d;
    if (lower_branch && ew < 0x1p-1022) {
      // e^w is subnormal and w e^w has lost its digits (x near -0 on the lower branch): take a
      // Newton step on the equivalent w + ln(-w) - ln(-x) = 0 instead.
      d = 1.0 + 1.0 / w;
      step = (w + std::log(-w) - std::log(-x)) / d;
    } else if (!std::isfinite(g) || std::isinf(d)) {
      // Near the top of the double range w e^w overflows; the same step with f divided by e^w
      // stays finite.
      const double gs = w - x / ew;
      d = (w + 1.0) - (w + 2.0) * gs / (2.0 * (w + 1.0));
      step = gs / d;
    }
    if (d == 0.0 || !std::isfinite(d)) break;
    w -= step;
    if ((std::fabs(w) + 1.0) * 8.881784197001252e-16 >= std::fabs(step)) return {w, {}};
  }
  if (std::isfinite(w) && std::fabs(w * std::exp(w) - x) <= std::max(std::fabs(x), 1e-300) * 1e-13) return {w, {}};
  return {kNan, "LambertW did not converge"};
}

// fdlibm's log1p: 1 + x = 2^k (1 + f) with a correction c for the rounding of 1 + x, then
// log(1 + f) = f - hfsq + s (hfsq + R) with s = f / (2 + f) and R a minimax polynomial in s^2.
double log1p_f64(double x) {
  constexpr double ln2_hi = 6.93147180369123816490e-01;  // low 21 mantissa bits zero
  constexpr double ln2_lo = 1.90821492927058770002e-10;
  constexpr double lp1 = 6.666666666666735130e-01, lp2 = 3.999999999940941908e-01,
                   lp3 = 2.857142874366239149e-01, lp4 = 2.222219843214978396e-01,
                   lp5 = 1.818357216161805012e-01, lp6 = 1.531383769920937332e-01,
                   lp7 = 1.479819860511658591e-01;

  const int32_t hx = high_word(x);
  const int32_t ax = hx & 0x7fffffff;
  int32_t k = 1;
  int32_t hu = 0;
  double f = 0.0;
  double c = 0.0;
  if (hx < 0x3FDA827A) {  // x < 0.41422
    if (ax >= 0x3ff00000) return x == -1.0 ? -kInf : kNan;  // x <= -1, -inf, negative NaN
    if (ax < 0x3e200000) {                                   // |x| < 2^-29
      if (ax < 0x3c900000) return x;                         // |x| < 2^-54
      return x - x * x * 0.5;
    }
    if (hx > 0 || hx <= int32_t(0xbfd2bec3)) {  // -0.2929 < x < 0.41422: no reduction
      k = 0;
      f = x;
      hu = 1;
    }
  }
  if (hx >= 0x7ff00000) return x + x;
  if (k != 0) {
    double u;
    if (hx < 0x43400000) {
      u = 1.0 + x;
      hu = high_word(u);
      k = (hu >> 20) - 1023;
      c = k > 0 ? 1.0 - (u - x) : x - (u - 1.0);
      c /= u;
    } else {
      u = x;
      hu = high_word(u);
      k = (hu >> 20) - 1023;
      c = 0.0;
    }
    hu &= 0x000fffff;
    if (hu < 0x6a09e) {
      u = with_high_word(u, hu | 0x3ff00000);  // u in [1, sqrt 2)
    } else {
      k += 1;
      u = with_high_word(u, hu | 0x3fe00000);  // u / 2 in [sqrt 2 / 2, 1)
      hu = (0x00100000 - hu) >> 2;
    }
    f = u - 1.0;
  }
  const double hfsq = 0.5 * f * f;
  if (hu == 0) {  // |f| < 2^-20
    if (f == 0.0) {
      if (k == 0) return 0.0;
      c += k * ln2_lo;
      return k * ln2_hi + c;
    }
    const double r = hfsq * (1.0 - 0.66666666666666666 * f);
    if (k == 0) return f - r;
    return k * ln2_hi - ((r - (k * ln2_lo + c)) - f);
  }
  const double s = f / (2.0 + f);
  const double z = s * s;
  const double r = z * (lp1 + z * (lp2 + z * (lp3 + z * (lp4 + z * (lp5 + z * (lp6 + z * lp7))))));
  if (k == 0) return f - (hfsq - s * (hfsq + r));
  return k * ln2_hi - ((hfsq - (s * (hfsq + r) + (k * ln2_lo + c))) - f);
}

// x = 2^k f with f in [1, 2) for x >= 1 and in [1/2, 1) below, so that k and ln f share a sign
// and the sum k log10(2) + log10(f) loses nothing; log10(2) is split so k * hi is exact.
double log10_f64(double x) {
  constexpr double two54 = 1.80143985094819840000e+16;
  constexpr double ivln10 = 4.34294481903251816668e-01;
  constexpr double log10_2hi = 3.01029995663611771306e-01;  // low 13 mantissa bits zero
  constexpr double log10_2lo = 3.69423907715893078616e-13;

  int32_t hx = high_word(x);
  const uint32_t lx = uint32_t(bits_of(x));
  int32_t k = 0;
  if (hx < 0x00100000) {  // subnormal, zero or negative
    if (((hx & 0x7fffffff) | lx) == 0) return -kInf;
    if (hx < 0) return kNan;
    k -= 54;
    x *= two54;
    hx = high_word(x);
  }
  if (hx >= 0x7ff00000) return x + x;
  k += (hx >> 20) - 1023;
  const int32_t i = int32_t((uint32_t(k) & 0x80000000u) >> 31);
  hx = (hx & 0x000fffff) | ((0x3ff - i) << 20);
  const double y = double(k + i);
  x = with_high_word(x, hx);
  const double z = y * log10_2lo + ivln10 * std::log(x);
  return z + y * log10_2hi;
}

// musl's hypot: both squares formed exactly by Dekker's split and summed smallest first.
double hypot_f64(double x, double y) {
  uint64_t ux = bits_of(x) & ~(uint64_t(1) << 63);
  uint64_t uy = bits_of(y) & ~(uint64_t(1) << 63);
  if (ux < uy) std::swap(ux, uy);
  const int ex = int(ux >> 52);
  const int ey = int(uy >> 52);
  x = from_bits(ux);
  y = from_bits(uy);
  if (ey == 0x7ff) return y;  // y is inf or NaN, and x (as large in bits) is NaN or inf: inf wins
  if (ex == 0x7ff || uy == 0) return x;
  if (ex - ey > 64) return x + y;

  double z = 1.0;
  if (ex > 0x3ff + 510) {
    z = 0x1p700;
    x *= 0x1p-700;
    y *= 0x1p-700;
  } else if (ey < 0x3ff - 450) {
    z = 0x1p-700;
    x *= 0x1p700;
    y *= 0x1p700;
  }
  auto square = [](double v, double& hi, double& lo) {
    constexpr double split = 134217729.0;  // 2^27 + 1
    const double vc = v * split;
    const double vh = v - vc + vc;
    const double vl = v - vh;
    hi = v * v;
    lo = vh * vh - hi + 2 * vh * vl + vl * vl;
  };
  double hx, lx, hy, ly;
  square(x, hx, lx);
  square(y, hy, ly);
  return z * std::sqrt(ly + lx + hy + hx);
}

}  // namespace zu
