// The big-float road of the mpmath module: the elementary functions of one argument at an
// extended working precision, each result rounded to nearest (ties to even) at p bits.
#include <cmath>

#include "mp/pymp.h"
#include "mp/pymp_fixed.h"

namespace zu {

namespace {

// sec, csc or cot from a sine and a cosine that are both computed.
PyResult<BigFloat> reciprocal_trig(std::string_view name, const BigFloat& x, uint64_t p, const MpConstLoan& consts) {
  BigFloat s = mp_sin(x, p, consts);
  BigFloat c = mp_cos(x, p, consts);
  const BigFloat& den = name == "sec" ? c : s;
  if (bf_is_zero(den)) return zero_division_error();
  BigFloat r(p);
  if (name == "cot") mpfr_div(r.get(), c.get(), s.get(), MPFR_RNDN);
  else mpfr_ui_div(r.get(), 1, den.get(), MPFR_RNDN);
  return r;
}

// expm1 and log1p at p + extra + 64 bits, extra growing as |x| falls below 1 so that the
// cancellation against 1 still leaves p bits.
PyResult<BigFloat> near_one(bool expm1, const BigFloat& x, uint64_t p, const MpConstLoan& consts) {
  if (bf_is_zero(x)) return x;
  double y = mpf_to_f64(x);
  uint64_t extra = 16;
  if (y != 0.0 && !std::isnan(y) && std::fabs(y) < 1.0) extra = uint64_t(std::ceil(-std::log2(std::fabs(y)))) + 16;
  const uint64_t w = mp_add_bits(p, extra + 64);
  BigFloat r(w);
  if (expm1) {
    BigFloat e = mp_exp(x, w, consts);
    mpfr_sub_ui(r.get(), e.get(), 1, MPFR_RNDN);
  } else {
    BigFloat t(w);
    mpfr_add_ui(t.get(), x.get(), 1, MPFR_RNDN);
    if (!bf_is_nan(t) && bf_is_negative(t) && !bf_is_zero(t)) return unsupported_error("mpc");
    if (bf_is_zero(t)) {
      BigFloat inf(p);
      mpfr_set_inf(inf.get(), -1);
      return inf;
    }
    mpfr_log(r.get(), t.get(), MPFR_RNDN);
  }
  return mpf_round(std::move(r), p);
}

}  // namespace

bool mp_has_big_road(std::string_view name) {
  static constexpr std::string_view kNames[] = {"ln",   "log",  "exp",  "sin",  "cos",  "tan",   "sec",
                                                "csc",  "cot",  "sqrt", "asin", "acos", "atan",  "sinh",
                                                "cosh", "tanh", "fabs", "expm1", "log1p"};
  for (std::string_view n : kNames)
    if (n == name) return true;
  return false;
}

PyResult<BigFloat> mp_big_function(std::string_view name, const BigFloat& x, uint64_t p) {
  MpConstLoan consts;
  BigFloat r(p);
  auto facility = [&](int (*fn)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) -> PyResult<BigFloat> {
    fn(r.get(), x.get(), MPFR_RNDN);
    return std::move(r);
  };
  if (name == "exp") return mp_exp(x, p, consts);
  if (name == "ln" || name == "log") {
    if (bf_is_zero(x)) {
      mpfr_set_inf(r.get(), -1);
      return r;
    }
    if (bf_is_negative(x)) return unsupported_error("mpc");
    return facility(mpfr_log);
  }
  if (name == "sin") return mp_sin(x, p, consts);
  if (name == "cos") return mp_cos(x, p, consts);
  if (name == "tan") return facility(mpfr_tan);
  if (name == "atan") return facility(mpfr_atan);
  if (name == "sinh") return facility(mpfr_sinh);
  if (name == "cosh") return facility(mpfr_cosh);
  if (name == "tanh") return facility(mpfr_tanh);
  if (name == "sec" || name == "csc" || name == "cot") return reciprocal_trig(name, x, p, consts);
  if (name == "sqrt") {
    if (bf_is_negative(x)) return unsupported_error("mpc");
    return facility(mpfr_sqrt);
  }
  if (name == "asin" || name == "acos") {
    if (std::fabs(mpf_to_f64(x)) > 1.0) return unsupported_error("mpc");
    return facility(name == "asin" ? mpfr_asin : mpfr_acos);
  }
  if (name == "fabs") {
    BigFloat a = x;
    mpfr_abs(a.get(), a.get(), MPFR_RNDN);
    return a;
  }
  if (name == "expm1" || name == "log1p") return near_one(name == "expm1", x, p, consts);
  internal_fault("no big-float road for mpmath." + std::string(name));
}

}  // namespace zu
