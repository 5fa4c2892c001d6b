// Evaluation of expressions with big floats: each node's result rounded to the working precision
// (ties to even), exact numbers rounded to the precision recorded in the callable.
#include "sym/pysym_mp.h"

#include <cmath>

#include "mp/pymp_fixed.h"

namespace zu {

// Evaluates an expression tree with MPFR big floats, which LambdifiedCall uses in extended
// precision. sym_eval_mp starts the recursion in eval_node, which works with two precisions: exact
// numbers are rounded to the recorded one, while constants, operations and functions use the
// current working precision. The first EvalFailure met ends the walk and is returned unchanged.
// Function nodes go to mp_apply_func after their argument is evaluated. Helpers that call MPFR's
// transcendental functions keep an MpConstLoan alive across the call.
BigFloat mp_pi_at(uint64_t bits) {
  MpConstLoan loan;
  BigFloat r(bits);
  mpfr_const_pi(r.get(), MPFR_RNDN);
  return r;
}

BigFloat mp_e_at(uint64_t bits) {
  MpConstLoan loan;
  BigFloat r(bits);
  // MPFR offers no constant function for e, so it is computed as exp(1); 1 is exact at every
  // precision, which leaves a single rounding.
  mpfr_exp(r.get(), bf_one(bits).get(), MPFR_RNDN);
  return r;
}

BigFloat bigint_to_mpf(const BigInt& v, uint64_t bits) {
  // 64 bits hold every int64_t exactly, so bits plays no part on this path and the result may be
  // wider than asked; eval_node rounds afterwards.
  if (v.fits_i64()) return bf_from_i64(v.to_i64(), 64);
  return mpf_parse_decimal(v.to_string(), bits);
}

BigFloat mp_pow_cached(const BigFloat& base, const BigFloat& exponent, uint64_t bits) {
  MpConstLoan loan;
  BigFloat r(bits);
  mpfr_pow(r.get(), base.get(), exponent.get(), MPFR_RNDN);
  return r;
}

namespace {

using MpResult = Evaluated<BigFloat>;

// A value below zero, negative infinity included (not -0, not NaN).
bool below_zero(const BigFloat& x) { return mpfr_sgn(x.get()) < 0 && !bf_is_nan(x); }

// fn is one of MPFR's one-argument functions; the precision given to r decides where the result is
// rounded.
BigFloat library(int (*fn)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), const BigFloat& x, uint64_t bits) {
  MpConstLoan loan;
  BigFloat r(bits);
  fn(r.get(), x.get(), MPFR_RNDN);
  return r;
}

BigFloat sin_or_cos(const BigFloat& x, uint64_t bits, int which) {
  MpConstLoan loan;
  return which == 0 ? mp_sin(x, bits, loan) : mp_cos(x, bits, loan);
}

BigFloat quotient(const BigFloat& a, const BigFloat& b, uint64_t bits) {
  BigFloat r(bits);
  mpfr_div(r.get(), a.get(), b.get(), MPFR_RNDN);
  return r;
}

// b^n for a 64-bit n at `bits`; zero to a negative power has no value.
MpResult integer_power(const BigFloat& b, int64_t n, uint64_t bits) {
  if (bf_is_zero(b) && n < 0) return EvalFailure::DivisionByZero;
  // Negating in unsigned arithmetic keeps the lowest int64_t valid: its magnitude 2^63 does not
  // fit the signed type.
  const uint64_t mag = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
  BigFloat p(bits);
  mpfr_pow_ui(p.get(), b.get(), static_cast<unsigned long>(mag), MPFR_RNDN);
  if (n >= 0) return p;
  // A negative power is the reciprocal of the positive one, with two roundings: 3^-2 computes 9,
  // then 1/9.
  return quotient(bf_one(bits), p, bits);
}

}  // namespace

MpResult mp_apply_func(FuncKind f, const BigFloat& x, uint64_t bits) {
  switch (f) {
    case FuncKind::Sin: return sin_or_cos(x, bits, 0);
    case FuncKind::Cos: return sin_or_cos(x, bits, 1);
    case FuncKind::Tan: return library(mpfr_tan, x, bits);
    case FuncKind::Sec: return quotient(bf_one(bits), sin_or_cos(x, bits, 1), bits);
    case FuncKind::Csc:
    case FuncKind::Cot: {
      BigFloat s = sin_or_cos(x, bits, 0);
      if (bf_is_zero(s)) return EvalFailure::DivisionByZero;
      if (f == FuncKind::Csc) return quotient(bf_one(bits), s, bits);
      return quotient(sin_or_cos(x, bits, 1), s, bits);
    }
    case FuncKind::Asin:
    case FuncKind::Acos:
      if (std::fabs(mpf_to_f64(x)) > 1.0) return EvalFailure::NotReal;
      return library(f == FuncKind::Asin ? mpfr_asin : mpfr_acos, x, bits);
    case FuncKind::Atan: return library(mpfr_atan, x, bits);
    case FuncKind::Sinh: return library(mpfr_sinh, x, bits);
    case FuncKind::Cosh: return library(mpfr_cosh, x, bits);
    case FuncKind::Tanh: return library(mpfr_tanh, x, bits);
    case FuncKind::Exp: {
      MpConstLoan loan;
      return mp_exp(x, bits, loan);
    }
    case FuncKind::Log: {
      BigFloat r(bits);
      // Special inputs are settled before the library call. Positive infinity gives itself,
      // everything below zero, negative infinity included, is NotReal, and a zero of either sign
      // gives negative infinity as a value, matching real_func.
      if (bf_is_nan(x)) return r;
      if (bf_is_inf(x) && !bf_is_negative(x)) {
        mpfr_set_inf(r.get(), 1);
        return r;
      }
      if (below_zero(x)) return EvalFailure::NotReal;
      if (bf_is_zero(x)) {
        mpfr_set_inf(r.get(), -1);
        return r;
      }
      return library(mpfr_log, x, bits);
    }
    case FuncKind::Abs: {
      BigFloat r(bits);
      mpfr_abs(r.get(), x.get(), MPFR_RNDN);
      return r;
    }
  }
  return EvalFailure::Undefined;
}

// Works like ZU_EVAL in the double evaluator: returns a failure from the enclosing function or
// moves the big float into decl, and needs a braced block around it.
#define ZU_MP(decl, expr)                                                 \
  auto ZU_CONCAT(zu_mp_, __LINE__) = (expr);                              \
  if (auto* zu_f = std::get_if<EvalFailure>(&ZU_CONCAT(zu_mp_, __LINE__))) return *zu_f; \
  decl = std::get<0>(std::move(ZU_CONCAT(zu_mp_, __LINE__)))

namespace {

MpResult eval_node(const Expr& x, const MpLookup& lookup, uint64_t p) {
  const uint64_t prec = mp_prec_get();
  switch (x.kind()) {
    case ExprKind::Number: {
      BigFloat num = mpf_round(bigint_to_mpf(BigInt(x.number().num()), prec), p);
      if (x.number().is_integer()) return num;
      BigFloat den = bigint_to_mpf(BigInt(x.number().den()), prec);
      // The division is done with 64 bits more than p and only then rounded to p, so 1/3 with p at
      // 100 is divided at 164 bits first.
      return mpf_round(quotient(num, den, mp_add_bits(p, 64)), p);
    }
    case ExprKind::Pi: return mp_pi_at(prec);
    case ExprKind::E: return mp_e_at(prec);
    case ExprKind::Symbol: {
      std::optional<BigFloat> v = lookup(x.name());
      if (!v) return EvalFailure::Undefined;
      return std::move(*v);
    }
    case ExprKind::ComplexInfinity:
    case ExprKind::NaN: return EvalFailure::Undefined;
    case ExprKind::Add:
    case ExprKind::Mul: {
      auto kids = x.kids();
      // Operands are folded from the left, with a rounding after each step, so their order can
      // affect the last bits. The node must have at least one operand.
      ZU_MP(BigFloat acc, eval_node(kids[0], lookup, p));
      for (size_t i = 1; i < kids.size(); ++i) {
        ZU_MP(BigFloat v, eval_node(kids[i], lookup, p));
        const uint64_t at = mp_prec_get();
        BigFloat r(at);
        if (x.is(ExprKind::Add)) {
          mpfr_add(r.get(), acc.get(), v.get(), MPFR_RNDN);
        } else {
          mpfr_mul(r.get(), acc.get(), v.get(), MPFR_RNDN);
        }
        acc = mpf_round(std::move(r), at);
      }
      return acc;
    }
    case ExprKind::Pow: {
      ZU_MP(BigFloat b, eval_node(x.base(), lookup, p));
      const Expr& e = x.exponent();
      if (e.is_number() && e.number().is_integer()) {
        // An exponent that does not fit a signed long fails whatever the base is, even for 1,
        // whereas sym_eval_real saturates such exponents.
        if (mpz_fits_slong_p(e.number().num()) == 0) return EvalFailure::PowerOverflow;
        return integer_power(b, mpz_get_si(e.number().num()), prec);
      }
      if (e.is_number() && mpz_cmp_ui(e.number().num(), 1) == 0 && mpz_cmp_ui(e.number().den(), 2) == 0) {
        if (below_zero(b)) return EvalFailure::NotReal;
        BigFloat r(prec);
        mpfr_sqrt(r.get(), b.get(), MPFR_RNDN);
        return r;
      }
      ZU_MP(BigFloat ev, eval_node(e, lookup, p));
      // Zero bases are settled here: 0 to the power -3/2 is a division by zero, 0 to a computed
      // zero is 1, and 0 to the power 3/2 is 0. The code below can then rely on a nonzero base.
      if (bf_is_zero(b)) {
        if (below_zero(ev)) return EvalFailure::DivisionByZero;
        return bf_is_zero(ev) ? bf_one(prec) : bf_zero(prec);
      }
      if (!below_zero(b)) return mp_pow_cached(b, ev, prec);
      // mpfr_integer_p is false for infinities and NaN too, so a negative base with such an
      // exponent is NotReal here.
      if (mpfr_integer_p(ev.get()) == 0) return EvalFailure::NotReal;
      const double d = mpf_to_f64(ev);
      // The limits are applied before the cast because converting a double outside the int64_t
      // range is undefined; 2^63 is the first double above INT64_MAX.
      const int64_t n = std::isnan(d) ? 0 : (d >= 0x1p63 ? INT64_MAX : (d < -0x1p63 ? INT64_MIN : int64_t(d)));
      return integer_power(b, n, prec);
    }
    case ExprKind::Func: {
      ZU_MP(BigFloat a, eval_node(x.arg(), lookup, p));
      return mp_apply_func(x.func(), a, prec);
    }
  }
  return EvalFailure::Undefined;
}

}  // namespace

MpResult sym_eval_mp(const Expr& x, const MpLookup& lookup, uint64_t recorded) {
  // A recorded precision of 0 is raised to 1, so rounding exact numbers does not ask for a
  // zero-bit float.
  return eval_node(x, lookup, recorded == 0 ? 1 : recorded);
}

#undef ZU_MP

}  // namespace zu
