// mpmath.polyroots: all complex roots of a polynomial by the Durand-Kerner (Weierstrass)
// simultaneous iteration, in doubles with Newton polishing, or with big floats at extended
// precision. Coefficients come highest power first.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "mp/pymp.h"
#include "mp/pympf.h"
#include "runtime/py_compare.h"
#include "runtime/expr_f64.h"
#include "runtime/py_pow.h"

namespace zu {

namespace {

// Both precisions raise this text, but for different inputs: polyroots_f64 for a zero leading
// coefficient with others after it, mp_polyroots_extended for an empty list or a lone zero.
const char* const kZeroPolynomial = "Input to polyroots must not be the zero polynomial";

// ---- complex doubles ----------------------------------------------------------------------

inline bool is_zero(ComplexPair a) { return a.re == 0.0 && a.im == 0.0; }
inline bool is_finite(ComplexPair a) { return std::isfinite(a.re) && std::isfinite(a.im); }

// x / d by Smith's method; nothing when d is exactly zero.
std::optional<ComplexPair> smith_div(ComplexPair x, ComplexPair d) {
  // Dividing by the larger part keeps |r| at most 1, so no square of d is formed that could
  // overflow. For (4 + 2i) / (1 + i), r = 1 and den = 2, giving 3 - i. A zero divisor also lands
  // here, since 0 <= 0, and the test on d.re alone then suffices.
  if (std::fabs(d.im) <= std::fabs(d.re)) {
    if (d.re == 0.0) return std::nullopt;
    double r = d.im / d.re;
    double den = d.im * r + d.re;
    return ComplexPair{(x.re + x.im * r) / den, (x.im - x.re * r) / den};
  }
  if (std::fabs(d.re) <= std::fabs(d.im)) {
    double r = d.re / d.im;
    double den = d.re * r + d.im;
    return ComplexPair{(r * x.re + x.im) / den, (r * x.im - x.re) / den};
  }
  // Reached only when a part of d is NaN, because both comparisons are then false.
  return ComplexPair{kNan, kNan};
}

// Coefficients come highest power first, so each turn multiplies by p and adds the next one. For
// 1, -3, 2 at p = 3, acc goes 1, 0, 2.
ComplexPair horner(const std::vector<ComplexPair>& a, ComplexPair p) {
  ComplexPair acc{0.0, 0.0};
  for (const ComplexPair& ak : a) acc = cx_add(cx_mul(acc, p), ak);
  return acc;
}

// Real roots first in ascending order, then the others by increasing |im|; stable.
void sort_complex_roots(std::vector<ComplexPair>& roots) {
  std::stable_sort(roots.begin(), roots.end(), [](ComplexPair a, ComplexPair b) {
    // Integer keys keep the comparison a consistent order whatever the doubles are. The two roots
    // of a conjugate pair with equal parts tie, and stay in the order the iteration left them.
    int64_t ia = total_order_key(std::fabs(a.im)), ib = total_order_key(std::fabs(b.im));
    if (ia != ib) return ia < ib;
    return total_order_key(a.re) < total_order_key(b.re);
  });
}

constexpr int kMaxSweeps = 200;
constexpr int kRootNewtonSteps = 3;

}  // namespace

// An empty list and a single coefficient, even zero, give no roots. Past these checks deg is at
// least 1 and c[0] is not zero.
PyResult<std::vector<ComplexPair>> polyroots_f64(std::span<const ComplexPair> c) {
  const size_t n = c.size();
  if (n == 0) return std::vector<ComplexPair>{};
  if (is_zero(c[0])) {
    if (n == 1) return std::vector<ComplexPair>{};
    return value_error(kZeroPolynomial);
  }
  if (n == 1) return std::vector<ComplexPair>{};
  const size_t deg = n - 1;

  std::vector<ComplexPair> a(n);
  // The dereference relies on the zero check on c[0]: smith_div returns nothing only for an
  // exactly zero divisor.
  for (size_t k = 0; k < n; ++k) a[k] = *smith_div(c[k], c[0]);

  std::vector<ComplexPair> z(deg);
  // Starting points are the powers of 0.4 + 0.9i: 1, 0.4 + 0.9i, -0.65 + 0.72i and so on. They
  // must differ, since each correction divides by their differences, and must not all be real, or
  // real coefficients would keep every iterate on the real axis.
  ComplexPair start{1.0, 0.0};
  for (size_t k = 0; k < deg; ++k) {
    z[k] = start;
    start = cx_mul(start, ComplexPair{0.4, 0.9});
  }
  // The stopping tolerance grows with the largest monic coefficient: for x^2 - 100 the scale is
  // 100 and tol is 1e-13.
  double scale = 1.0;
  for (const ComplexPair& ak : a) scale = std::fmax(scale, cx_modulus(ak));
  const double tol = 1e-15 * scale;
  std::vector<double> err(deg, 1.0);

  for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
    double m = 0.0;
    // fmax passes over a NaN, so a root that broke down does not keep the sweeps going; the
    // finiteness check after polishing catches it.
    for (double e : err) m = std::fmax(m, e);
    if (m < tol) break;
    // Each root moves by P(p) divided by the product of its differences from the others, and is
    // stored at once, so later roots in the sweep use it. For x^2 - 3x + 2 the first root starts
    // on 1 and stays; the second, p = 0.4 + 0.9i, gets the correction p - 2 and lands on 2.
    for (size_t i = 0; i < deg; ++i) {
      ComplexPair p = z[i];
      ComplexPair x = horner(a, p);
      for (size_t j = 0; j < deg; ++j) {
        if (j == i) continue;
        // When two iterates coincide the difference is zero and that factor is left out, so x
        // stays as it was.
        if (auto q = smith_div(x, cx_sub(p, z[j]))) x = *q;
      }
      z[i] = cx_sub(p, x);
      err[i] = cx_modulus(x);
    }
  }

  // Newton's step uses the polynomial alone, not the other roots. The inner loop is Horner's rule
  // on the derivative: for 1, -3, 2 the factors 2 and 1 give 2x - 3. A zero derivative or a
  // non-finite step ends the polishing and keeps the root reached so far.
  for (ComplexPair& root : z) {
    for (int step = 0; step < kRootNewtonSteps; ++step) {
      ComplexPair deriv{0.0, 0.0};
      for (size_t k = 0; k < deg; ++k) {
        double factor = double(deg - k);
        deriv = cx_add(ComplexPair{factor * a[k].re, factor * a[k].im}, cx_mul(deriv, root));
      }
      ComplexPair v = horner(a, root);
      if (is_zero(deriv)) break;
      ComplexPair delta = *smith_div(v, deriv);
      if (!is_finite(delta)) break;
      root = cx_sub(root, delta);
    }
  }
  // Using up kMaxSweeps is not an error by itself here, unlike in mp_durand_kerner; only a
  // non-finite root is.
  for (const ComplexPair& root : z)
    if (!is_finite(root)) return unsupported_error("polyroots did not converge");

  // Clears rounding residue so that real roots have an imaginary part of exactly zero, which the
  // sort and mp_polyroots both test. For 3 + 2e-10i the threshold is 3e-10, so the root becomes 3.
  // This must come before the sort.
  for (ComplexPair& root : z) {
    double r = cx_modulus(root);
    if (r < 1e-14) {
      root = {0.0, 0.0};
      continue;
    }
    double s = 1e-10 * std::max(r, 1.0);
    if (std::fabs(root.im) < s) root.im = 0.0;
    else if (std::fabs(root.re) < s) root.re = 0.0;
  }
  if (deg >= 2) sort_complex_roots(z);
  return z;
}

PyResult<PyValue> mp_polyroots(std::span<const PyValue> items) {
  std::vector<ComplexPair> c;
  c.reserve(items.size());
  for (const PyValue& item : items) {
    if (item.is(Kind::Complex)) {
      c.push_back({item.re(), item.im()});
      continue;
    }
    ZU_TRY(double d, value_to_f64(item));
    c.push_back({d, 0.0});
  }
  ZU_TRY(std::vector<ComplexPair> roots, polyroots_f64(c));
  std::vector<PyValue> out;
  out.reserve(roots.size());
  // Only an exactly zero imaginary part yields a Float.
  for (const ComplexPair& r : roots) out.push_back(r.im == 0.0 ? PyValue::flt(r.re) : PyValue::complex(r.re, r.im));
  return make_list_value(std::move(out));
}

// Only the names are checked; the values are not looked at.
bool polyroots_keywords_known(std::span<const PolyrootsKeyword> keywords) {
  for (const PolyrootsKeyword& k : keywords)
    if (k.name != "maxsteps" && k.name != "extraprec" && k.name != "error") return false;
  return true;
}

// ---- big floats ---------------------------------------------------------------------------

namespace {

// The two parts may differ in precision, as when a 64-bit zero stands beside a w-bit part.
struct BigComplex {
  BigFloat re, im;
};

// marker: in the coefficient list 1 = given as a complex value; in the root list 1 = real.
struct MarkedBigComplex {
  BigComplex z;
  uint8_t marker = 0;
};

constexpr uint64_t kExtendedMaxBits = 1000;
constexpr int kExtendedSweeps = 50;

BigFloat zero_here() { return bf_zero(64); }

// a * b exactly: the precision holds every bit of the product.
BigFloat exact_mul(const BigFloat& a, const BigFloat& b) {
  BigFloat r(a.prec() + b.prec() + 64);
  mpfr_mul(r.get(), a.get(), b.get(), MPFR_RNDN);
  return r;
}

// Rounds once, whatever the precision of the inputs. Fed with results of exact_mul, it gives a sum
// of two products with a single rounding, so cancellation does not expose earlier rounding errors.
BigFloat rounded_sum(const BigFloat& a, const BigFloat& b, uint64_t bits, mpfr_rnd_t mode) {
  BigFloat r(bits);
  mpfr_add(r.get(), a.get(), b.get(), mode);
  return r;
}

BigFloat rounded_diff(const BigFloat& a, const BigFloat& b, uint64_t bits, mpfr_rnd_t mode) {
  BigFloat r(bits);
  mpfr_sub(r.get(), a.get(), b.get(), mode);
  return r;
}

BigFloat rounded_quot(const BigFloat& a, const BigFloat& b, uint64_t bits) {
  BigFloat r(bits);
  mpfr_div(r.get(), a.get(), b.get(), MPFR_RNDN);
  return r;
}

BigFloat exact_abs(const BigFloat& a) {
  BigFloat r = a;
  mpfr_abs(r.get(), r.get(), MPFR_RNDN);
  return r;
}

// a / b; nothing (a ZeroDivision for the caller) when |b|^2 is exactly zero.
std::optional<BigComplex> big_complex_div(const BigComplex& a, const BigComplex& b, uint64_t w) {
  // Multiplies through by the conjugate of b. The sums carry 10 guard bits and are truncated; the
  // quotients then round to nearest at w bits. For (4 + 2i) / (1 + i): s = 2, u = 6, v = -2,
  // giving 3 - i.
  BigFloat s = rounded_sum(exact_mul(b.re, b.re), exact_mul(b.im, b.im), w + 10, MPFR_RNDZ);
  if (bf_is_zero(s)) return std::nullopt;
  BigFloat u = rounded_sum(exact_mul(a.re, b.re), exact_mul(a.im, b.im), w + 10, MPFR_RNDZ);
  BigFloat v = rounded_diff(exact_mul(a.im, b.re), exact_mul(a.re, b.im), w + 10, MPFR_RNDZ);
  return BigComplex{rounded_quot(u, s, w), rounded_quot(v, s, w)};
}

BigFloat big_complex_abs(const BigComplex& z, uint64_t w) {
  // With one part zero the modulus is the other part's absolute value, so no square or root is
  // needed.
  if (bf_is_zero(z.im) || bf_is_zero(z.re)) {
    BigFloat r(w);
    mpfr_abs(r.get(), (bf_is_zero(z.im) ? z.re : z.im).get(), MPFR_RNDN);
    return r;
  }
  BigFloat s = rounded_sum(exact_mul(z.re, z.re), exact_mul(z.im, z.im), w + 4, MPFR_RNDZ);
  if (bf_is_nan(s) || bf_is_inf(s)) return s;
  BigFloat r(w);
  mpfr_sqrt(r.get(), s.get(), MPFR_RNDN);
  return r;
}

// The first element that no later element strictly exceeds (a NaN never replaces).
BigFloat big_float_max(const std::vector<BigFloat>& list) {
  // The list must not be empty. A NaN in first place is returned, since nothing compares greater
  // than it; a NaN further on is passed over.
  size_t best = 0;
  for (size_t i = 1; i < list.size(); ++i)
    if (mpfr_greater_p(list[i].get(), list[best].get())) best = i;
  return list[best];
}

// Ascending |im|, then ascending re; a comparison with a NaN counts as equal.
bool root_order_less(const MarkedBigComplex& a, const MarkedBigComplex& b) {
  BigFloat ai = exact_abs(a.z.im), bi = exact_abs(b.z.im);
  if (mpfr_less_p(ai.get(), bi.get())) return true;
  if (!mpfr_equal_p(ai.get(), bi.get()) && !mpfr_unordered_p(ai.get(), bi.get())) return false;
  return mpfr_less_p(a.z.re.get(), b.z.re.get());
}

// A stable insertion sort that stays in bounds even when NaN parts make the order inconsistent.
void sort_marked_roots(std::vector<MarkedBigComplex>& roots) {
  // std::stable_sort requires a consistent order, which NaN parts would break here. Swapping only
  // on strictly less keeps equal roots in place.
  for (size_t i = 1; i < roots.size(); ++i) {
    size_t j = i;
    while (j > 0 && root_order_less(roots[j], roots[j - 1])) {
      std::swap(roots[j], roots[j - 1]);
      --j;
    }
  }
}

// P(x) for the monic coefficients a at the point p, each step rounded to w bits.
BigComplex big_horner(const std::vector<BigComplex>& a, const BigComplex& p, uint64_t w) {
  BigComplex x = a[0];
  for (size_t t = 1; t < a.size(); ++t) {
    // Both parts are computed before x is replaced, because each needs the old x.
    BigFloat re = rounded_diff(exact_mul(p.re, x.re), exact_mul(p.im, x.im), w, MPFR_RNDN);
    BigFloat im = rounded_sum(exact_mul(p.re, x.im), exact_mul(p.im, x.re), w, MPFR_RNDN);
    x = BigComplex{rounded_sum(a[t].re, re, w, MPFR_RNDN), rounded_sum(a[t].im, im, w, MPFR_RNDN)};
  }
  return x;
}

// The coefficients divided by the leading one, which must not be zero.
PyResult<std::vector<BigComplex>> monic(const std::vector<MarkedBigComplex>& c, uint64_t w) {
  const MarkedBigComplex& lead = c[0];
  std::vector<BigComplex> a;
  a.reserve(c.size());
  // The marker is not consulted, so a leading 1 given as a complex value also takes this path, and
  // the coefficients keep their own precision.
  bool lead_is_one = bf_is_zero(lead.z.im) && mpfr_cmp_ui(lead.z.re.get(), 1) == 0;
  if (lead_is_one) {
    for (const auto& m : c) a.push_back(m.z);
    return a;
  }
  // A real leading coefficient divides each part separately. One given as complex goes through
  // big_complex_div, even if its imaginary part is zero.
  if (lead.marker == 0) {
    if (bf_is_zero(lead.z.re)) return zero_division_error();
    for (const auto& m : c)
      a.push_back({rounded_quot(m.z.re, lead.z.re, w), m.marker == 0 ? zero_here() : rounded_quot(m.z.im, lead.z.re, w)});
    return a;
  }
  for (const auto& m : c) {
    std::optional<BigComplex> q = big_complex_div(m.z, lead.z, w);
    if (!q) return zero_division_error();
    a.push_back(std::move(*q));
  }
  return a;
}

// Needs at least two coefficients. p is the precision of the answer and sets the tolerance 2^(1 -
// p), not scaled by the coefficients; w is the working precision. Errors from monic, complex_pow
// and a failed convergence are returned to the caller.
PyResult<PyValue> mp_durand_kerner(uint64_t p, const std::vector<MarkedBigComplex>& coeffs, uint64_t w, int steps) {
  const size_t deg = coeffs.size() - 1;
  BigFloat tol = bf_one(64);
  mpfr_mul_2si(tol.get(), tol.get(), 1 - long(p), MPFR_RNDN);

  PyResult<std::vector<BigComplex>> ma = monic(coeffs, w);
  if (!ma.ok()) return std::move(ma).error();
  const std::vector<BigComplex>& a = ma.value();

  std::vector<BigComplex> r;
  r.reserve(deg);
  // The runtime's complex power, so r_1 is the pair of doubles nearest 0.4 + 0.9i.
  for (size_t k = 0; k < deg; ++k) {
    PyResult<std::complex<double>> s = complex_pow(std::complex<double>{0.4, 0.9}, std::complex<double>{double(k), 0.0});
    if (!s.ok()) return std::move(s).error();
    r.push_back({bf_from_f64(s.value().real(), 64), bf_from_f64(s.value().imag(), 64)});
  }
  std::vector<BigFloat> err(deg, bf_one(64));

  for (int sweep = 0; sweep < steps; ++sweep) {
    // A NaN maximum is not below tol, so the sweeps then run to the limit.
    if (mpfr_less_p(big_float_max(err).get(), tol.get())) break;
    for (size_t i = 0; i < deg; ++i) {
      BigComplex p_i = r[i];
      BigComplex x = big_horner(a, p_i, w);
      for (size_t j = 0; j < deg; ++j) {
        if (j == i) continue;
        BigComplex d{rounded_diff(p_i.re, r[j].re, w, MPFR_RNDN), rounded_diff(p_i.im, r[j].im, w, MPFR_RNDN)};
        if (std::optional<BigComplex> q = big_complex_div(x, d, w)) x = std::move(*q);
      }
      r[i] = BigComplex{rounded_diff(p_i.re, x.re, w, MPFR_RNDN), rounded_diff(p_i.im, x.im, w, MPFR_RNDN)};
      err[i] = big_complex_abs(x, w);
    }
  }
  // A NaN correction passes: only an ordered "not below the tolerance" is a failure.
  if (mpfr_greaterequal_p(big_float_max(err).get(), tol.get())) return other_error("NoConvergence");

  std::vector<MarkedBigComplex> roots;
  roots.reserve(deg);
  for (BigComplex& z : r) {
    // The order matters: a tiny root becomes a real zero first, then a tiny imaginary part makes
    // the root real, then a tiny real part is cleared. A purely imaginary root keeps marker 0 and
    // is returned as complex.
    if (mpfr_less_p(big_complex_abs(z, w).get(), tol.get())) {
      roots.push_back({{zero_here(), zero_here()}, 1});
    } else if (mpfr_less_p(exact_abs(z.im).get(), tol.get())) {
      roots.push_back({{std::move(z.re), zero_here()}, 1});
    } else if (mpfr_less_p(exact_abs(z.re).get(), tol.get())) {
      roots.push_back({{zero_here(), std::move(z.im)}, 0});
    } else {
      roots.push_back({std::move(z), 0});
    }
  }
  if (deg >= 2) sort_marked_roots(roots);

  std::vector<PyValue> out;
  out.reserve(deg);
  for (MarkedBigComplex& m : roots) {
    if (m.marker == 1) {
      out.push_back(mpf_result(mpf_round(std::move(m.z.re), p)));
    } else {
      // Complex values are built from two doubles, so these parts round first to p bits and then
      // to double, while real roots keep all p bits.
      double re = mpf_to_f64(mpf_round(std::move(m.z.re), p));
      double im = mpf_to_f64(mpf_round(std::move(m.z.im), p));
      out.push_back(PyValue::complex(re, im));
    }
  }
  return make_list_value(std::move(out));
}

}  // namespace

// An empty optional means this routine gives no answer, as for an item value_to_mpf cannot
// convert; a PyResult holding an error is a final answer.
std::optional<PyResult<PyValue>> mp_polyroots_extended(std::span<const PyValue> items) {
  const uint64_t p = mp_prec_get();
  // Keeps p + 10 from wrapping round.
  if (p > UINT64_MAX - 10) return std::nullopt;
  std::vector<MarkedBigComplex> coeffs;
  coeffs.reserve(items.size());
  for (const PyValue& item : items) {
    if (item.is(Kind::Complex)) {
      // 64 bits hold a double's 53-bit significand exactly. The marker is set even when the
      // imaginary part is zero.
      coeffs.push_back({{bf_from_f64(item.re(), 64), bf_from_f64(item.im(), 64)}, 1});
      continue;
    }
    std::optional<BigFloat> re = value_to_mpf(item);
    if (!re) return std::nullopt;
    coeffs.push_back({{std::move(*re), zero_here()}, 0});
  }
  if (coeffs.empty()) return PyResult<PyValue>(value_error(kZeroPolynomial));
  if (coeffs.size() == 1) {
    if (bf_is_zero(coeffs[0].z.re) && bf_is_zero(coeffs[0].z.im)) return PyResult<PyValue>(value_error(kZeroPolynomial));
    return PyResult<PyValue>(make_list_value({}));
  }
  // Tested after the constant cases, so those are answered above this limit too.
  if (p > kExtendedMaxBits) return std::nullopt;
  // Ten guard bits: p = 100 works at 110 bits with tolerance 2^-99.
  return mp_durand_kerner(p, coeffs, p + 10, kExtendedSweeps);
}

}  // namespace zu
