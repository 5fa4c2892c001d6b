// The printed form of an expression: terms of a sum by total degree with subtraction written
// out, negative powers of a product as a denominator, square roots by name.
#include <algorithm>

#include "sym/sym.h"
#include "sym/sym_num.h"

namespace zu {

namespace {

std::string integer_text(mpz_srcptr z) { return BigInt(z).to_string(); }

// The sign sits in the numerator, so -3/2 prints as "-3/2"; a whole number prints without its
// denominator.
std::string number_text(const BigRational& q) {
  if (q.is_integer()) return integer_text(q.num());
  return integer_text(q.num()) + "/" + integer_text(q.den());
}

std::string parenthesised(const std::string& s) { return "(" + s + ")"; }

// Sorts pointers, so the children of x keep their own order. The stable sort leaves terms that tie
// in that order. The first term is read unconditionally, so x must have at least one child.
std::string add_text(const Expr& x) {
  std::vector<const Expr*> terms;
  for (const Expr& t : x.kids()) terms.push_back(&t);
  std::stable_sort(terms.begin(), terms.end(), [](const Expr* a, const Expr* b) { return sym_print_order(*a, *b); });
  std::string out = sym_to_text(*terms[0]);
  for (size_t i = 1; i < terms.size(); ++i) {
    std::string t = sym_to_text(*terms[i]);
    // The sign is read from the finished text, not from a coefficient. With x already out, "-2*y"
    // loses its first character and gives "x - 2*y".
    if (!t.empty() && t[0] == '-') {
      out += " - ";
      out.append(t, 1, std::string::npos);
    } else {
      out += " + ";
      out += t;
    }
  }
  return out;
}

// Inside a product a sum needs brackets, or x*(y + 1) would read as x*y + 1.
std::string factor_text(const Expr& f) {
  std::string t = sym_to_text(f);
  return f.is(ExprKind::Add) ? parenthesised(t) : t;
}

// The texts joined with "*".
std::string product_of(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out.append(out.empty() ? "" : "*").append(p);
  return out;
}

// Splits off the numeric coefficient and sorts the other factors into numerator and denominator.
// For -3/2*x*y**(-1) the numerator texts are 3 and x, the denominator texts 2 and y, and the
// result is "-3*x/(2*y)".
std::string mul_text(const Expr& x) {
  auto [c, rest] = sym_split_coeff(x);
  std::vector<Expr> factors;
  if (rest.is(ExprKind::Mul)) {
    factors.assign(rest.kids().begin(), rest.kids().end());
  } else {
    factors.push_back(rest);
  }
  std::vector<Expr> numer, denom;
  for (const Expr& f : factors) {
    // A symbolic exponent has no known sign, so such a power stays in the numerator.
    if (f.is(ExprKind::Pow) && f.exponent().is_number() && f.exponent().number().sign() < 0) {
      // The exponent changes sign because the slash already expresses the inversion: y**(-2) is
      // written below it as y**2.
      denom.push_back(sym_pow(f.base(), expr_number(q_neg(f.exponent().number()))));
    } else {
      numer.push_back(f);
    }
  }
  const std::string sign = c.sign() < 0 ? "-" : "";
  BigInt p_abs(c.num());
  mpz_abs(p_abs.get(), p_abs.get());
  std::vector<std::string> num_texts, den_texts;
  // A coefficient of 1 is left out unless the numerator would otherwise be empty, as in 1/(x*y).
  if (mpz_cmp_ui(p_abs.get(), 1) != 0 || numer.empty()) num_texts.push_back(p_abs.to_string());
  for (const Expr& f : numer) num_texts.push_back(factor_text(f));
  if (mpz_cmp_ui(c.den(), 1) != 0) den_texts.push_back(integer_text(c.den()));
  for (const Expr& f : denom) den_texts.push_back(factor_text(f));

  std::string out = sign + product_of(num_texts);
  if (den_texts.size() == 1) return out + "/" + den_texts[0];
  // Several denominator factors share one pair of brackets, since x/2*y would read as (x/2)*y. A
  // single one needs none, because factor_text has already bracketed a sum.
  if (den_texts.size() > 1) return out + "/(" + product_of(den_texts) + ")";
  return out;
}

std::string pow_text(const Expr& x) {
  const Expr& b = x.base();
  const Expr& e = x.exponent();
  // These bases would regroup without brackets: -2**x reads as -(2**x), and x**y**z groups from
  // the right.
  const bool wrap_base = b.is(ExprKind::Add) || b.is(ExprKind::Mul) || b.is(ExprKind::Pow) ||
                         (b.is_number() && (b.number().sign() < 0 || !b.number().is_integer()));
  const std::string plain = sym_to_text(b);
  const std::string base = wrap_base ? parenthesised(plain) : plain;
  if (!e.is_number()) {
    const bool bare = e.is(ExprKind::Pi) || e.is(ExprKind::E) || e.is(ExprKind::Symbol);
    const std::string et = sym_to_text(e);
    return base + "**" + (bare ? et : parenthesised(et));
  }
  const BigRational& q = e.number();
  // The square root forms use the unbracketed text because the call supplies its own brackets; 1/
  // needs the bracketed one, as in 1/(x*y).
  if (q_is(q, 1, 2)) return "sqrt(" + plain + ")";
  if (q_is(q, -1)) return "1/" + base;
  if (q_is(q, -1, 2)) return "1/sqrt(" + plain + ")";
  if (q.is_integer() && q.sign() >= 0) return base + "**" + number_text(q);
  // Negative and fractional exponents get brackets: x**(3/2) without them would read as (x**3)/2.
  return base + "**(" + number_text(q) + ")";
}

}  // namespace

std::string sym_to_text(const Expr& x) {
  switch (x.kind()) {
    case ExprKind::Number: return number_text(x.number());
    case ExprKind::Pi: return "pi";
    case ExprKind::E: return "E";
    case ExprKind::ComplexInfinity: return "zoo";
    case ExprKind::NaN: return "nan";
    case ExprKind::Symbol: return x.name();
    case ExprKind::Func: return std::string(func_name(x.func())) + "(" + sym_to_text(x.arg()) + ")";
    case ExprKind::Add: return add_text(x);
    case ExprKind::Mul: return mul_text(x);
    case ExprKind::Pow: return pow_text(x);
  }
  return {};
}

// Adds up the numeric exponents of symbols: x**2*y**3 has degree 5 and x**(1/2) has degree 1/2.
// Numbers, functions, sums and powers of anything but a symbol count as 0.
BigRational sym_term_degree(const Expr& t) {
  switch (t.kind()) {
    case ExprKind::Symbol: return BigRational(int64_t(1));
    case ExprKind::Pow:
      if (t.base().is(ExprKind::Symbol) && t.exponent().is_number()) return t.exponent().number();
      return BigRational();
    case ExprKind::Mul: {
      BigRational sum;
      for (const Expr& f : t.kids()) sum = q_add(sum, sym_term_degree(f));
      return sum;
    }
    default: return BigRational();
  }
}

// Higher degree goes first. At equal degree a number goes after everything else, so sin(x)
// precedes 3 although both have degree 0. Other ties return false both ways, as std::stable_sort
// requires.
bool sym_print_order(const Expr& a, const Expr& b) {
  int c = q_cmp(sym_term_degree(a), sym_term_degree(b));
  if (c != 0) return c > 0;
  return !a.is_number() && b.is_number();
}

// ---- polynomials as expressions ---------------------------------------------------------------

Expr poly_to_expr(const Poly& p) {
  std::vector<Expr> terms;
  Expr gen = expr_symbol(p.gen);
  // When expression coefficients are present they are used instead of the rational ones. In both
  // lists the index is the power of the generator.
  if (p.expr_coeffs) {
    for (size_t k = 0; k < p.expr_coeffs->size(); ++k) {
      terms.push_back(sym_mul2((*p.expr_coeffs)[k], sym_pow(gen, expr_int(int64_t(k)))));
    }
    return sym_add(std::move(terms));
  }
  for (size_t k = 0; k < p.coeffs.size(); ++k) {
    // Zero coefficients add no term, so an all-zero polynomial hands sym_add an empty list.
    if (p.coeffs[k].sign() == 0) continue;
    terms.push_back(sym_mul2(expr_number(p.coeffs[k]), sym_pow(gen, expr_int(int64_t(k)))));
  }
  return sym_add(std::move(terms));
}

// Coefficients 1 and 2 in the generator x give "Poly(2*x + 1, x, domain='QQ')".
std::string poly_text(const Poly& p) { return "Poly(" + sym_to_text(poly_to_expr(p)) + ", " + p.gen + ", domain='QQ')"; }

}  // namespace zu
