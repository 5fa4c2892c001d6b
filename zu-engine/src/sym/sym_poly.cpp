// Polynomials in one generator with exact rational coefficients, and the coefficients of an
// expression read as a polynomial.
#include <variant>

#include "sym/sym.h"
#include "sym/sym_num.h"

namespace zu {

namespace {

// Keeps the rule that the last coefficient is nonzero. The zero polynomial is therefore the empty
// list, and poly_monic may invert the last entry.
void trim_zeros(std::vector<BigRational>& c) {
  while (!c.empty() && c.back().sign() == 0) c.pop_back();
}

}  // namespace

Poly poly_from_coeffs(std::string gen, std::vector<BigRational> coeffs) {
  trim_zeros(coeffs);
  return Poly{std::move(coeffs), std::move(gen), std::nullopt};
}

Poly poly_add(const Poly& a, std::span<const BigRational> b) {
  // The result starts as zeros at the longer length, so the shorter operand needs no padding.
  std::vector<BigRational> r(std::max(a.coeffs.size(), b.size()));
  for (size_t k = 0; k < r.size(); ++k) {
    if (k < a.coeffs.size()) mpq_add(r[k].get(), r[k].get(), a.coeffs[k].get());
    if (k < b.size()) mpq_add(r[k].get(), r[k].get(), b[k].get());
  }
  // Leading terms can cancel, so the sum must be trimmed: [1, 0, 1] plus [0, 0, -1] is [1, 0, 0],
  // stored as [1].
  return poly_from_coeffs(a.gen, std::move(r));
}

Poly poly_neg(const Poly& a) {
  // Negation cannot turn a nonzero leading coefficient into zero, so the result is built directly
  // without trimming.
  Poly r{{}, a.gen, std::nullopt};
  r.coeffs.reserve(a.coeffs.size());
  for (const BigRational& c : a.coeffs) r.coeffs.push_back(q_neg(c));
  if (a.expr_coeffs) {
    r.expr_coeffs.emplace();
    for (const Expr& c : *a.expr_coeffs) r.expr_coeffs->push_back(sym_neg(c));
  }
  return r;
}

Poly poly_mul(const Poly& a, const Poly& b) {
  // The zero polynomial is handled first because the length below assumes two nonempty lists; for
  // two empty ones, 0 + 0 - 1 would wrap around.
  if (a.coeffs.empty() || b.coeffs.empty()) return Poly{{}, a.gen, std::nullopt};
  std::vector<BigRational> r(a.coeffs.size() + b.coeffs.size() - 1);
  BigRational t;
  for (size_t i = 0; i < a.coeffs.size(); ++i) {
    for (size_t j = 0; j < b.coeffs.size(); ++j) {
      mpq_mul(t.get(), a.coeffs[i].get(), b.coeffs[j].get());
      // Degrees add, so the product of entries i and j lands at i + j: [1, 1] times [-1, 1] gives
      // [-1, 0, 1].
      mpq_add(r[i + j].get(), r[i + j].get(), t.get());
    }
  }
  return poly_from_coeffs(a.gen, std::move(r));
}

Poly poly_pow(const Poly& a, uint32_t n) {
  // Starting from the constant 1 makes the power 0 equal to 1, for the zero polynomial too.
  Poly r = poly_from_coeffs(a.gen, {BigRational(int64_t(1))});
  for (uint32_t i = 0; i < n; ++i) r = poly_mul(r, a);
  return r;
}

Poly poly_diff(const Poly& a) {
  std::vector<BigRational> r;
  // Starting at k = 1 drops the constant term, and appending shifts each degree down by one: [5,
  // 3, 2] becomes [3, 4].
  for (size_t k = 1; k < a.coeffs.size(); ++k) r.push_back(q_mul(BigRational(int64_t(k)), a.coeffs[k]));
  return poly_from_coeffs(a.gen, std::move(r));
}

Poly poly_monic(const Poly& a) {
  if (a.coeffs.empty()) return a;
  BigRational inv;
  // Needs a nonzero last coefficient, which the trimmed form guarantees. [2, 4] is multiplied by
  // 1/4 and becomes [1/2, 1].
  mpq_inv(inv.get(), a.coeffs.back().get());
  std::vector<BigRational> r;
  r.reserve(a.coeffs.size());
  for (const BigRational& c : a.coeffs) r.push_back(q_mul(c, inv));
  return poly_from_coeffs(a.gen, std::move(r));
}

BigRational poly_eval_at_expr(std::span<const BigRational> coeffs, const BigRational& x) {
  BigRational acc;
  // Horner's scheme from the highest degree down: [1, 0, 2] at 3 runs through 2, 6 and 19. An
  // empty list evaluates to 0.
  for (size_t k = coeffs.size(); k-- > 0;) {
    mpq_mul(acc.get(), acc.get(), x.get());
    mpq_add(acc.get(), acc.get(), coeffs[k].get());
  }
  return acc;
}

bool poly_eq(const Poly& a, const Poly& b) {
  // Comparing the lists entry by entry is enough because trimming gives each rational polynomial
  // one representation.
  if (a.gen != b.gen || a.coeffs != b.coeffs || a.expr_coeffs.has_value() != b.expr_coeffs.has_value()) return false;
  if (!a.expr_coeffs) return true;
  const auto& x = *a.expr_coeffs;
  const auto& y = *b.expr_coeffs;
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    if (!expr_eq(x[i], y[i])) return false;
  }
  return true;
}

// ---- coefficients of an expression ------------------------------------------------------------

std::vector<Expr> expr_coeff_product(std::span<const Expr> a, std::span<const Expr> b) {
  // Both lists must be nonempty. expr_coeff_list keeps to this, since each list it returns has at
  // least one entry.
  std::vector<Expr> r;
  r.reserve(a.size() + b.size() - 1);
  for (size_t k = 0; k + 1 < a.size() + b.size(); ++k) r.push_back(expr_int(0));
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < b.size(); ++j) r[i + j] = sym_add2(r[i + j], sym_mul2(a[i], b[j]));
  }
  return r;
}

std::optional<std::vector<Expr>> expr_coeff_list(const Expr& e, std::string_view gen) {
  // A part without gen is a constant coefficient whatever its kind, so sin(y) is accepted when gen
  // is x. The cases below therefore only see expressions that contain gen.
  if (!expr_has_symbol(e, gen)) return std::vector<Expr>{e};
  switch (e.kind()) {
    case ExprKind::Symbol: return std::vector<Expr>{expr_int(0), expr_int(1)};
    case ExprKind::Add: {
      // The running sum grows to the longest term. Cancelled high degrees can stay behind as zero
      // entries, which expr_poly_coeffs later trims.
      std::vector<Expr> acc{expr_int(0)};
      for (const Expr& t : e.kids()) {
        auto tl = expr_coeff_list(t, gen);
        if (!tl) return std::nullopt;
        std::vector<Expr> sum;
        const size_t n = std::max(acc.size(), tl->size());
        sum.reserve(n);
        for (size_t k = 0; k < n; ++k) {
          sum.push_back(sym_add2(k < acc.size() ? acc[k] : expr_int(0), k < tl->size() ? (*tl)[k] : expr_int(0)));
        }
        acc = std::move(sum);
      }
      return acc;
    }
    case ExprKind::Mul: {
      std::vector<Expr> acc{expr_int(1)};
      for (const Expr& f : e.kids()) {
        auto fl = expr_coeff_list(f, gen);
        if (!fl) return std::nullopt;
        acc = expr_coeff_product(acc, *fl);
      }
      return acc;
    }
    case ExprKind::Pow: {
      const Expr& x = e.exponent();
      // Only integer exponents from 0 to kMaxPolyPower pass, so x^-1, x^(1/2) and 2^x are refused.
      // The bound also keeps the loop below short.
      if (!x.is_number() || !x.number().is_integer() || x.number().sign() < 0 ||
          mpz_cmp_ui(x.number().num(), kMaxPolyPower) > 0) {
        return std::nullopt;
      }
      auto bl = expr_coeff_list(e.base(), gen);
      if (!bl) return std::nullopt;
      std::vector<Expr> acc{expr_int(1)};
      for (unsigned long i = 0, n = mpz_get_ui(x.number().num()); i < n; ++i) acc = expr_coeff_product(acc, *bl);
      return acc;
    }
    default: return std::nullopt;
  }
}

std::variant<Poly, PolyCoeffFailure> expr_poly_coeffs(const Expr& e, const std::string& gen) {
  auto list = expr_coeff_list(e, gen);
  if (!list) return PolyCoeffFailure::NotPolynomial;
  std::vector<BigRational> coeffs;
  coeffs.reserve(list->size());
  for (const Expr& c : *list) {
    // A symbolic or irrational coefficient ends the conversion: x*y read in x has the list [0, y],
    // so the answer is NotRational, not NotPolynomial.
    if (!c.is_number()) return PolyCoeffFailure::NotRational;
    coeffs.push_back(c.number());
  }
  return poly_from_coeffs(gen, std::move(coeffs));
}

}  // namespace zu
