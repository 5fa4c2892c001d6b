// Special functions of the mpmath module: Riemann zeta of a real argument (doubles), the
// exponential integral E1 (big floats up to 300 bits), the upper incomplete gamma function at
// lower limit 0 and the log-gamma step of beta (doubles).
#include <algorithm>
#include <cmath>

#include "mp/pymp.h"
#include "mp/pymp_fixed.h"
#include "mp/pympf.h"
#include "runtime/pymath.h"

namespace zu {

// ---- zeta ---------------------------------------------------------------------------------

namespace {

// B_2j / (2j)! for j = 2 .. 10, as stored (the 2nd and 6th are one unit in the last place away
// from the correctly rounded quotients).
constexpr double kZetaBernoulli[9] = {-0.001388888888888889,  3.3068783068783064e-05, -8.267195767195768e-07,
                                      2.08767569878681e-08,   -5.284190138687493e-10, 1.338253653068468e-11,
                                      -3.3896802963225827e-13, 8.586062056277845e-15,  -2.174868698558062e-16};

}  // namespace

// Euler-Maclaurin summation with N = 12: the head 1 .. 11, the integral and half term at 12,
// and ten Bernoulli terms. A fixed amount of work whatever s is.
PyResult<double> mp_zeta(double s) {
  if (s == 1.0) return value_error("zeta(1) is a pole");
  if (s < 1.0) return unsupported_error("mpmath.zeta for s <= 1");
  if (s > 60.0) return (std::pow(2.0, -s) + 1.0) + std::pow(3.0, -s);
  double head = std::pow(11.0, -s);
  for (int k = 10; k >= 1; --k) head = head + std::pow(double(k), -s);
  double total = (0.5 * std::pow(12.0, -s) + std::pow(12.0, 1.0 - s) / (s - 1.0)) + head;
  double p = std::pow(12.0, -1.0 - s);
  total = total + 0.08333333333333333 * s * p;
  double r = s;
  for (int j = 2; j <= 10; ++j) {
    p = p / 144.0;
    double a = s + double(2 * j - 2);
    r = (a - 1.0) * a * r;
    total = total + kZetaBernoulli[j - 2] * r * p;
  }
  return total;
}

// ---- gammainc and the log-gamma of beta ---------------------------------------------------

// The upper incomplete gamma function at lower limit 0: the regularised pair there is (0, 1),
// so the result is the complete gamma function.
PyResult<double> mp_gammainc(double z) {
  if (!(z > 0.0)) return unsupported_error("mpmath.gammainc of an order <= 0");
  const double p = 0.0, q = 1.0;
  PyResult<double> g = gamma_f64(z);
  if (!g.ok()) return overflow_error();
  return p < 0.5 ? (1.0 - p) * g.value() : q * g.value();
}

PyResult<double> beta_lgamma(double x) {
  PyResult<double> r = lgamma_f64(x);
  if (!r.ok()) return value_error("beta");
  return r.value();
}

// ---- e1 -----------------------------------------------------------------------------------

namespace {

const char* const kEulerGamma =
    "0.5772156649015328606065120900824024310421593359399235988057672348848677267776646709369470632917467495";

constexpr int kE1SeriesLimit = 100000;
constexpr int kE1FractionLimit = 99999;

// |a| as a double.
double magnitude(const BigFloat& a) { return std::fabs(mpf_to_f64(a)); }

// E1(x) = -gamma - ln x - sum_j (-x)^j / (j j!) at w bits, for 0 < x < 20.
PyResult<BigFloat> e1_series(const BigFloat& x, double xd, const BigFloat& gamma, uint64_t w) {
  MpConstLoan consts;
  BigFloat term = bf_one(w), sum = bf_zero(w), m(w), t(w);
  mpfr_neg(m.get(), x.get(), MPFR_RNDN);
  const double cut = std::ldexp(1.0, -int(w) - 4);
  for (int j = 1;; ++j) {
    if (j >= kE1SeriesLimit) return unsupported_error("mpmath.e1 series did not converge");
    mpfr_mul(term.get(), term.get(), m.get(), MPFR_RNDN);
    mpfr_div_ui(term.get(), term.get(), unsigned(j), MPFR_RNDN);
    mpfr_div_ui(t.get(), term.get(), unsigned(j), MPFR_RNDN);
    mpfr_add(sum.get(), sum.get(), t.get(), MPFR_RNDN);
    if (double(j) > xd && (bf_is_zero(t) || magnitude(t) <= magnitude(sum) * cut)) break;
  }
  BigFloat r(w), ln(w);
  mpfr_log(ln.get(), x.get(), MPFR_RNDN);
  mpfr_neg(r.get(), gamma.get(), MPFR_RNDN);
  mpfr_sub(r.get(), r.get(), ln.get(), MPFR_RNDN);
  mpfr_sub(r.get(), r.get(), sum.get(), MPFR_RNDN);
  return r;
}

// E1(x) = e^-x / (x + 1 - 1/(x + 3 - 4/(x + 5 - ...))) by the modified Lentz method at u bits.
PyResult<BigFloat> e1_fraction(const BigFloat& x, uint64_t u) {
  MpConstLoan consts;
  BigFloat b(u), c = bf_from_f64(1e300, u), d(u), h(u), tmp(u), del(u), one = bf_one(u);
  mpfr_add_ui(b.get(), x.get(), 1, MPFR_RNDN);
  mpfr_ui_div(d.get(), 1, b.get(), MPFR_RNDN);
  h = d;
  const double cut = std::ldexp(1.0, -int(u));
  bool settled = false;
  for (int i = 1; i <= kE1FractionLimit; ++i) {
    long a = -long(i) * long(i);
    mpfr_add_ui(b.get(), b.get(), 2, MPFR_RNDN);
    mpfr_mul_si(tmp.get(), d.get(), a, MPFR_RNDN);
    mpfr_add(tmp.get(), tmp.get(), b.get(), MPFR_RNDN);
    mpfr_ui_div(d.get(), 1, tmp.get(), MPFR_RNDN);
    mpfr_si_div(tmp.get(), a, c.get(), MPFR_RNDN);
    mpfr_add(c.get(), b.get(), tmp.get(), MPFR_RNDN);
    mpfr_mul(del.get(), c.get(), d.get(), MPFR_RNDN);
    mpfr_mul(h.get(), h.get(), del.get(), MPFR_RNDN);
    mpfr_sub(tmp.get(), del.get(), one.get(), MPFR_RNDN);
    if (magnitude(tmp) < cut) {
      settled = true;
      break;
    }
  }
  if (!settled) return unsupported_error("mpmath.e1 continued fraction did not converge");
  BigFloat neg(u);
  mpfr_neg(neg.get(), x.get(), MPFR_RNDN);
  BigFloat ex = mp_exp(neg, u, consts);
  mpfr_mul(h.get(), h.get(), ex.get(), MPFR_RNDN);
  return h;
}

// The final value: rounded to q bits, then a double at standard precision (a second rounding)
// or an mpf rounded to the precision.
PyValue e1_result(BigFloat v, uint64_t p, uint64_t q) {
  BigFloat r = mpf_round(std::move(v), q);
  if (p <= 53) return PyValue::flt(mpf_to_f64(r));
  return mpf_result(std::move(r));
}

}  // namespace

PyResult<PyValue> mp_e1(const PyValue& value) {
  const uint64_t p = mp_prec_get();
  const uint64_t q = std::max<uint64_t>(p, 64);
  std::optional<BigFloat> xo = value_to_mpf(value);
  if (!xo) return type_error("e1 of a non-number");
  const BigFloat& x = *xo;
  if (bf_is_nan(x)) return e1_result(BigFloat(q), p, q);
  if (bf_is_zero(x)) {
    BigFloat inf(q);
    mpfr_set_inf(inf.get(), 1);
    return e1_result(std::move(inf), p, q);
  }
  if (bf_is_inf(x) && !bf_is_negative(x)) return e1_result(bf_zero(q), p, q);
  if (bf_is_negative(x)) return unsupported_error("mpmath.e1 of a negative argument (complex)");
  if (p > 300) return unsupported_error("mpmath.e1 above 300 bits");

  const double xd = mpf_to_f64(x);
  const uint64_t w = q + uint64_t(std::floor(3.0 * std::min(xd, 20.0))) + 64;
  BigFloat gamma = mpf_parse_decimal(kEulerGamma, w);
  PyResult<BigFloat> r = xd < 20.0 ? e1_series(x, xd, gamma, w) : e1_fraction(x, q + 32);
  if (!r.ok()) return std::move(r).error();
  return e1_result(std::move(r).value(), p, q);
}

}  // namespace zu
