// Canonical powers and elementary-function applications: exact powers of rationals with perfect
// powers and roots extracted, powers of powers, products and exponentials, and the closed forms
// of the elementary functions at the points where they have one.
#include <gmp.h>

#include "sym/sym.h"
#include "sym/sym_num.h"

namespace zu {

// ---- small builders and sign tests ------------------------------------------------------------

Expr sym_neg(Expr x) { return sym_mul2(expr_int(-1), std::move(x)); }

// A quotient is a product with b^-1; there is no division node. A zero divisor turns into
// ComplexInfinity inside sym_pow.
Expr sym_div2(Expr a, Expr b) { return sym_mul2(std::move(a), sym_pow(std::move(b), expr_int(-1))); }

Expr sym_sqrt(Expr x) { return sym_pow(std::move(x), expr_ratio(1, 2)); }

bool sym_is_one(const Expr& x) { return x.is_number(1); }

// Constant means free of symbols, so pi and 2^(1/2) qualify as well as plain numbers.
bool sym_is_constant(const Expr& x) {
  std::vector<std::string> names;
  sym_free_symbols(x, names);
  return names.empty();
}

bool sym_reads_negative(const Expr& x) {
  if (sym_split_coeff(x).first.sign() < 0) return true;
  if (!x.is(ExprKind::Add)) return false;
  for (const Expr& t : x.kids()) {
    // In a sum the first term that is not a plain number decides, so 1 - x reads negative and x -
    // 1 does not.
    if (!t.is_number()) return sym_split_coeff(t).first.sign() < 0;
  }
  return false;
}

std::optional<Expr> sym_extract_negation(const Expr& x) {
  if (!sym_reads_negative(x)) return std::nullopt;
  // The order test on the two forms is what lets the function builders recurse on the result. If
  // both x and -x could be rewritten, node_or_odd and node_or_even would flip between them
  // forever.
  Expr y = sym_neg(x);
  // Of two signed forms that both read negative, only the later one is rewritten.
  if (sym_reads_negative(y) && sym_cmp(y, x) > 0) return std::nullopt;
  return y;
}

// ---- exact powers of rationals ----------------------------------------------------------------

namespace {

// base^n exactly for n >= 0, or nothing when the result would pass the size limit.
std::optional<BigInt> int_pow(const BigInt& base, uint64_t n) {
  if (n == 0) return BigInt(int64_t(1));
  const uint64_t bits = base.bit_length();
  BigInt r;
  // These bases are handled before the size test, which divides by bits - 1.
  if (bits <= 1) {
    // 0, 1 and -1 keep their size: the base itself, or its square for an even n.
    mpz_pow_ui(r.get(), base.get(), n % 2 == 0 ? 2 : 1);
    return r;
  }
  // |base| is at least 2^(bits - 1), so the result has more than (bits - 1) * n bits. Dividing the
  // limit avoids overflow in that product: 10 has 4 bits, so n may reach 4194304 / 3 = 1398101.
  if (n > kMaxExactPowerBits / (bits - 1)) return std::nullopt;
  mpz_pow_ui(r.get(), base.get(), n);
  return r;
}

// b^n for a rational b and a signed 64-bit n (b not zero when n < 0).
std::optional<BigRational> rational_pow(const BigRational& b, int64_t n) {
  // The magnitude is formed in unsigned arithmetic because negating the smallest int64_t would
  // overflow.
  const uint64_t mag = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
  auto num = int_pow(BigInt(b.num()), mag);
  if (!num) return std::nullopt;
  auto den = int_pow(BigInt(b.den()), mag);
  if (!den) return std::nullopt;
  // A negative exponent swaps the two parts: (2/3)^-2 computes 4 and 9 and returns 9/4.
  if (n < 0) return BigRational(*den, *num);
  return BigRational(*num, *den);
}

}  // namespace

// Trial division that keeps n = c^q * m throughout. For n = 72 and q = 2, p = 2 leaves c = 2, m =
// 18, then p = 3 leaves c = 6, m = 2. Composite p are harmless, since the q-th powers of their
// prime factors are already gone.
std::pair<BigInt, BigInt> perfect_power_split(const BigInt& n, uint64_t q) {
  BigInt c(int64_t(1));
  BigInt m = n;
  BigInt pq, p2;
  for (unsigned long p = 2; p <= 99999; ++p) {
    mpz_set_ui(p2.get(), p * p);
    // With q >= 2, p^2 > m implies p^q > m, so no further p can contribute. This also ends the
    // loop at once for n = 0.
    if (mpz_cmp(p2.get(), m.get()) > 0) break;
    // p^q >= 2^(q * (bits(p) - 1)); once that passes m, no larger p divides it either.
    const uint64_t low_bits = uint64_t(64 - __builtin_clzl(p)) - 1;
    // The quotient is rounded up, so the test means q * low_bits >= bit length of m. Leaving here
    // also keeps p^q below from growing far beyond m when q is huge.
    if (low_bits > 0 && q >= (m.bit_length() + low_bits - 1) / low_bits) break;
    if (mpz_divisible_ui_p(m.get(), p) == 0) continue;
    mpz_ui_pow_ui(pq.get(), p, q);
    while (mpz_divisible_p(m.get(), pq.get()) != 0) {
      mpz_divexact(m.get(), m.get(), pq.get());
      mpz_mul_ui(c.get(), c.get(), p);
    }
  }
  // Catches a remainder that is itself a perfect power of a number beyond the trial range: with q
  // = 2, m = 100003^2 moves 100003 into c and leaves 1. Zero is left as it is.
  if (m.sign() > 0) {
    BigInt s;
    if (q <= ULONG_MAX && mpz_root(s.get(), m.get(), static_cast<unsigned long>(q)) != 0) {
      mpz_mul(c.get(), c.get(), s.get());
      mpz_set_ui(m.get(), 1);
    }
  }
  return {std::move(c), std::move(m)};
}

std::optional<Expr> sym_rational_pow(const BigRational& b, const BigRational& e) {
  if (e.is_integer()) {
    std::optional<int64_t> n = q_to_i64(e);
    if (!n) return std::nullopt;
    // Zero is settled before rational_pow, which would put it in a denominator for a negative
    // exponent.
    if (b.sign() == 0) return *n > 0 ? expr_int(0) : expr_zoo();
    std::optional<BigRational> r = rational_pow(b, *n);
    if (!r) return std::nullopt;
    return expr_number(std::move(*r));
  }
  if (b.sign() == 0) return e.sign() < 0 ? expr_zoo() : expr_int(0);
  // A negative base with a fractional exponent gets no exact form here; sym_pow then keeps it as a
  // power node.
  if (b.sign() < 0) return std::nullopt;
  // Holding the root index to 32 bits means that q, and r below it, are read exactly by
  // mpz_get_ui.
  if (mpz_cmp_ui(e.den(), 0xFFFFFFFFul) > 0) return std::nullopt;
  const uint64_t q = mpz_get_ui(e.den());

  // e = k + r/q with 0 < r < q.
  BigInt k = q_floor(e);
  // Since k is a floor, r stays positive for negative exponents too: e = -1/2 gives k = -1 and r =
  // 2 - 1 = 1, so b^e is b^-1 * b^(1/2).
  BigInt r;
  mpz_submul_ui(r.get(), k.get(), q);  // r = -k q
  mpz_add(r.get(), r.get(), e.num());
  if (!k.fits_i64()) return std::nullopt;
  std::optional<BigRational> coeff = rational_pow(b, k.to_i64());
  if (!coeff) return std::nullopt;

  auto [cn, mn] = perfect_power_split(BigInt(b.num()), q);
  auto [cd, md] = perfect_power_split(BigInt(b.den()), q);
  const uint64_t rr = mpz_get_ui(r.get());
  // (c^q)^(r/q) is c^r, so the extracted roots join the rational coefficient. For 12^(3/2), k = 1
  // and r = 1, 12 splits into c = 2 and m = 3, and the result is 24 * 3^(1/2).
  auto cn_r = int_pow(cn, rr);
  auto cd_r = int_pow(cd, rr);
  if (!cn_r || !cd_r) return std::nullopt;
  BigRational scaled = q_mul(*coeff, BigRational(*cn_r, *cd_r));

  const bool mn_one = mpz_cmp_ui(mn.get(), 1) == 0;
  const bool md_one = mpz_cmp_ui(md.get(), 1) == 0;
  if (mn_one && md_one) return expr_number(std::move(scaled));
  BigRational f(r, BigInt(e.den()));
  std::vector<Expr> parts;
  // These nodes are made raw because sym_pow would send the same number and exponent straight back
  // to this function. What remains of the denominator takes the negated exponent: (2/3)^(1/2)
  // becomes 2^(1/2) * 3^(-1/2).
  if (!mn_one) parts.push_back(make_pow_node(expr_number(BigRational(mn)), expr_number(f)));
  if (!md_one) parts.push_back(make_pow_node(expr_number(BigRational(md)), expr_number(q_neg(f))));
  // Numerator part first, denominator part second, as built.
  Expr rest = parts.size() == 1 ? std::move(parts[0]) : make_mul_node(std::move(parts));
  return sym_scale_term(scaled, std::move(rest));
}

// ---- powers -----------------------------------------------------------------------------------

namespace {

bool is_even_integer(const Expr& e) {
  // Zero and negative even numbers pass as well, so a caller that needs a positive exponent must
  // test the sign itself.
  return e.is_number() && e.number().is_integer() && mpz_even_p(e.number().num()) != 0;
}

bool is_integer_number(const Expr& e) { return e.is_number() && e.number().is_integer(); }

}  // namespace

Expr sym_pow(Expr b, Expr e) {
  // The order of these tests decides the corner cases. NaN comes first, so NaN^0 is NaN, while 0^0
  // and ComplexInfinity^0 are 1.
  if (b.is(ExprKind::NaN) || e.is(ExprKind::NaN)) return expr_nan();
  if (e.is_number(0)) return expr_int(1);
  if (e.is_number(1)) return b;
  if (b.is_number(1)) return expr_int(1);
  // Powers of E are held as the Exp function, so that the two spellings share one form.
  if (b.is(ExprKind::E)) return sym_apply(FuncKind::Exp, std::move(e));
  if (b.is(ExprKind::ComplexInfinity)) {
    if (!e.is_number()) return expr_nan();
    return e.number().sign() > 0 ? expr_zoo() : expr_int(0);
  }
  // Everything below reads e.number(), so a symbolic exponent must leave here.
  if (!e.is_number()) return make_pow_node(std::move(b), std::move(e));

  if (b.is_func(FuncKind::Abs) && is_even_integer(e)) return sym_pow(b.arg(), std::move(e));
  // The root of an even power becomes a power of the absolute value, because x itself may be
  // negative. For (x^4)^(1/2), half is 2, and |x|^2 then returns to x^2 through the rule above.
  if (b.is(ExprKind::Pow) && q_is(e.number(), 1, 2) && is_even_integer(b.exponent()) &&
      b.exponent().number().sign() > 0 && !sym_is_constant(b.base())) {
    BigRational half = q_mul(b.exponent().number(), q_ratio(1, 2));
    return sym_pow(sym_apply(FuncKind::Abs, b.base()), expr_number(std::move(half)));
  }
  if (b.is_number()) {
    if (std::optional<Expr> r = sym_rational_pow(b.number(), e.number())) return std::move(*r);
    // Reached with a zero base only when the integer exponent does not fit 64 bits. Other numbers
    // without an exact power fall through and end as a node.
    if (b.number().sign() == 0) return e.number().sign() < 0 ? expr_zoo() : expr_int(0);
  }
  // Multiplying exponents and distributing over factors are valid for integer exponents only. With
  // 1/2, (x^2)^(1/2) would become x, which is wrong at x = -1.
  if (is_integer_number(e)) {
    if (b.is_func(FuncKind::Exp)) return sym_apply(FuncKind::Exp, sym_mul2(b.arg(), std::move(e)));
    if (b.is(ExprKind::Pow)) return sym_pow(b.base(), sym_mul2(b.exponent(), std::move(e)));
    if (b.is(ExprKind::Mul)) {
      std::vector<Expr> factors;
      factors.reserve(b.kids().size());
      for (const Expr& f : b.kids()) factors.push_back(sym_pow(f, e));
      return sym_mul(std::move(factors));
    }
  }
  return make_pow_node(std::move(b), std::move(e));
}

// ---- functions --------------------------------------------------------------------------------

std::optional<Expr> sin_rational_pi(const BigRational& q) {
  // r = q mod 2 in [0, 2).
  BigRational two(int64_t(2));
  // The floor brings negative angles into range too. For q = -1/6, whole becomes -2 and r = 11/6;
  // the half turn gives sign -1 and r = 5/6, the reflection gives 1/6, and the result is -1/2.
  BigInt whole = q_floor(q_div(q, two));
  mpz_mul_ui(whole.get(), whole.get(), 2);
  BigRational r = q_sub(q, BigRational(whole));
  int64_t sign = 1;
  if (q_cmp(r, BigRational(int64_t(1))) >= 0) {
    sign = -1;
    r = q_sub(r, BigRational(int64_t(1)));
  }
  // sin(pi - t) = sin(t) folds the angle into [0, 1/2], so five values of r cover all the closed
  // forms.
  if (q_cmp(r, q_ratio(1, 2)) > 0) r = q_sub(BigRational(int64_t(1)), r);

  std::optional<Expr> value;
  if (r.sign() == 0) {
    value = expr_int(0);
  } else if (q_is(r, 1, 6)) {
    value = expr_ratio(1, 2);
  } else if (q_is(r, 1, 4)) {
    value = sym_mul2(sym_pow(expr_int(2), expr_ratio(1, 2)), expr_ratio(1, 2));
  } else if (q_is(r, 1, 3)) {
    value = sym_mul2(sym_pow(expr_int(3), expr_ratio(1, 2)), expr_ratio(1, 2));
  } else if (q_is(r, 1, 2)) {
    value = expr_int(1);
  }
  if (!value) return std::nullopt;
  return sym_mul2(expr_int(sign), std::move(*value));
}

namespace {

// a = q pi.
std::optional<BigRational> pi_coefficient(const Expr& a) {
  if (a.is(ExprKind::Pi)) return BigRational(int64_t(1));
  if (a.is_number(0)) return BigRational();
  // Relies on a canonical product having its number first. Sums such as x + pi are not recognized.
  if (a.is(ExprKind::Mul) && a.kids().size() == 2 && a.kids()[0].is_number() && a.kids()[1].is(ExprKind::Pi)) {
    return a.kids()[0].number();
  }
  return std::nullopt;
}

Expr node_or_odd(FuncKind f, Expr a) {
  // Uses f(-y) = -f(y), so sin(-2*x) becomes -sin(2*x). The call goes back through sym_apply so
  // that y can still meet a special value.
  if (std::optional<Expr> y = sym_extract_negation(a)) return sym_neg(sym_apply(f, std::move(*y)));
  return make_func_node(f, std::move(a));
}

Expr node_or_even(FuncKind f, Expr a) {
  // Uses f(-y) = f(y): the sign is simply dropped, and cos(-x) and cos(x) become the same node.
  if (std::optional<Expr> y = sym_extract_negation(a)) return sym_apply(f, std::move(*y));
  return make_func_node(f, std::move(a));
}

Expr circular(FuncKind f, Expr a) {
  if (std::optional<BigRational> q = pi_coefficient(a)) {
    std::optional<Expr> s = sin_rational_pi(*q);
    // cos(q pi) = sin((q + 1/2) pi), so one table serves all six functions. At q = 1/3, s is
    // 3^(1/2)/2 and c is 1/2, which makes the tangent 3^(1/2).
    std::optional<Expr> c = sin_rational_pi(q_add(*q, q_ratio(1, 2)));
    if (s && c) {
      switch (f) {
        case FuncKind::Sin: return std::move(*s);
        case FuncKind::Cos: return std::move(*c);
        // A zero denominator is a pole and is answered with ComplexInfinity directly, before any
        // quotient is formed.
        case FuncKind::Tan: return c->is_number(0) ? expr_zoo() : sym_div2(std::move(*s), std::move(*c));
        case FuncKind::Sec: return c->is_number(0) ? expr_zoo() : sym_div2(expr_int(1), std::move(*c));
        case FuncKind::Csc: return s->is_number(0) ? expr_zoo() : sym_div2(expr_int(1), std::move(*s));
        default: return s->is_number(0) ? expr_zoo() : sym_div2(std::move(*c), std::move(*s));
      }
    }
  }
  // Cosine and secant are even; the other four are odd.
  if (f == FuncKind::Cos || f == FuncKind::Sec) return node_or_even(f, std::move(a));
  return node_or_odd(f, std::move(a));
}

}  // namespace

Expr sym_apply(FuncKind f, Expr a) {
  // Undefined arguments are settled first, so the cases below can assume neither NaN nor
  // ComplexInfinity.
  if (a.is(ExprKind::ComplexInfinity)) {
    return f == FuncKind::Log || f == FuncKind::Abs ? expr_zoo() : expr_nan();
  }
  if (a.is(ExprKind::NaN)) return expr_nan();
  switch (f) {
    case FuncKind::Sin:
    case FuncKind::Cos:
    case FuncKind::Tan:
    case FuncKind::Sec:
    case FuncKind::Csc:
    case FuncKind::Cot: return circular(f, std::move(a));
    case FuncKind::Asin:
    case FuncKind::Atan:
    case FuncKind::Sinh:
    case FuncKind::Tanh: {
      if (a.is_number(0)) return expr_int(0);
      if (f == FuncKind::Asin || f == FuncKind::Atan) {
        // The divisor of pi at argument 1: asin(1) = pi/2 and atan(1) = pi/4. The value at -1 is
        // the negative.
        const int64_t quarter = f == FuncKind::Asin ? 2 : 4;
        if (a.is_number(1)) return sym_div2(expr_pi(), expr_int(quarter));
        if (a.is_number(-1)) return sym_neg(sym_div2(expr_pi(), expr_int(quarter)));
      }
      return node_or_odd(f, std::move(a));
    }
    case FuncKind::Acos:
      if (a.is_number(0)) return sym_div2(expr_pi(), expr_int(2));
      if (a.is_number(1)) return expr_int(0);
      if (a.is_number(-1)) return expr_pi();
      // Acos is neither odd nor even, so no sign is pulled out of its argument.
      return make_func_node(f, std::move(a));
    case FuncKind::Cosh:
      if (a.is_number(0)) return expr_int(1);
      return node_or_even(f, std::move(a));
    case FuncKind::Exp:
      if (a.is_number(0)) return expr_int(1);
      if (a.is_number(1)) return expr_e();
      // Undoes a logarithm, so exp(log(x)) is x again.
      if (a.is_func(FuncKind::Log)) return a.arg();
      return make_func_node(f, std::move(a));
    case FuncKind::Log:
      if (a.is_number(1)) return expr_int(0);
      if (a.is_number(0)) return expr_zoo();
      if (a.is(ExprKind::E)) return expr_int(1);
      if (a.is_func(FuncKind::Exp)) return a.arg();
      return make_func_node(f, std::move(a));
    case FuncKind::Abs:
      if (a.is_number()) return expr_number(q_abs(a.number()));
      // Dropping the sign lets |-x| and |x| share one node; sums are covered as well, through
      // sym_extract_negation.
      if (std::optional<Expr> y = sym_extract_negation(a)) return sym_apply(f, std::move(*y));
      if (a.is_func(FuncKind::Abs)) return a;
      // An even power of a real base is already nonnegative, so it needs no absolute value around
      // it.
      if (a.is(ExprKind::Pow) && is_even_integer(a.exponent())) return a;
      return make_func_node(f, std::move(a));
  }
  return make_func_node(f, std::move(a));
}

}  // namespace zu
