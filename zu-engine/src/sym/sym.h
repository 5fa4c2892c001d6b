// Symbolic expressions with exact rational numbers: the immutable node, its canonical builders
// (sums, products, powers, elementary functions), the total order that fixes the order of terms
// and factors, free symbols, the printer, and polynomials in one generator.
//
// Nothing builds a sum, product, power or function node except the builders here, so every
// expression is in canonical form and structural equality is equality of expressions. The
// builders never fail: undefined results are the nodes NaN and ComplexInfinity.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/bignum.h"
#include "runtime/py.h"

namespace zu {

// The variants, in the order that sym_cmp ranks them.
enum class ExprKind : uint8_t { Number, Pi, E, Symbol, Add, Mul, Pow, Func, ComplexInfinity, NaN };

// The elementary functions, by their codes.
enum class FuncKind : uint8_t { Sin, Cos, Tan, Sec, Csc, Cot, Asin, Acos, Atan, Sinh, Cosh, Tanh, Exp, Log, Abs };
inline constexpr int kFuncKindCount = 15;
// "sin" .. "Abs".
const char* func_name(FuncKind f);

struct ExprNode;

// A counted handle to an immutable node; never empty except after a move.
class Expr {
 public:
  // Takes over one reference of p.
  explicit Expr(ExprNode* p) noexcept : p_(p) {}
  Expr(const Expr& o) noexcept;
  Expr(Expr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Expr& operator=(const Expr& o) noexcept;
  Expr& operator=(Expr&& o) noexcept;
  ~Expr();

  const ExprNode& node() const { return *p_; }
  const ExprNode* ptr() const { return p_; }
  ExprKind kind() const;
  bool is(ExprKind k) const { return kind() == k; }
  // Gives up the reference without releasing it.
  ExprNode* release() noexcept { return std::exchange(p_, nullptr); }

  // Payload reads; the caller has checked the kind.
  const BigRational& number() const;
  const std::string& name() const;
  std::span<const Expr> kids() const;  // Add terms, Mul factors, Pow (base, exponent), Func (argument)
  const Expr& base() const;
  const Expr& exponent() const;
  const Expr& arg() const;
  FuncKind func() const;

  bool is_number() const { return is(ExprKind::Number); }
  bool is_number(int64_t v) const;  // a Number equal to v
  bool is_func(FuncKind f) const;

 private:
  ExprNode* p_;
};

struct ExprNode final : Shared {
  ExprKind kind = ExprKind::Number;
  FuncKind func = FuncKind::Sin;
  BigRational number;      // Number
  std::string name;        // Symbol
  std::vector<Expr> kids;  // Add, Mul, Pow, Func
};

inline Expr::Expr(const Expr& o) noexcept : p_(o.p_) { ++p_->refs; }
inline Expr& Expr::operator=(const Expr& o) noexcept {
  Expr tmp(o);
  std::swap(p_, tmp.p_);
  return *this;
}
inline Expr& Expr::operator=(Expr&& o) noexcept {
  Expr tmp(std::move(o));
  std::swap(p_, tmp.p_);
  return *this;
}
inline Expr::~Expr() {
  if (p_ && --p_->refs == 0) delete p_;
}
inline ExprKind Expr::kind() const { return p_->kind; }
inline const BigRational& Expr::number() const { return p_->number; }
inline const std::string& Expr::name() const { return p_->name; }
inline std::span<const Expr> Expr::kids() const { return p_->kids; }
inline const Expr& Expr::base() const { return p_->kids[0]; }
inline const Expr& Expr::exponent() const { return p_->kids[1]; }
inline const Expr& Expr::arg() const { return p_->kids[0]; }
inline FuncKind Expr::func() const { return p_->func; }
inline bool Expr::is_func(FuncKind f) const { return kind() == ExprKind::Func && p_->func == f; }

// ---- leaves ---------------------------------------------------------------------------------

Expr expr_number(BigRational q);
Expr expr_int(int64_t v);
Expr expr_ratio(int64_t num, int64_t den);  // den > 0
Expr expr_pi();
Expr expr_e();
Expr expr_symbol(std::string name);
Expr expr_zoo();
Expr expr_nan();

// Raw nodes, made without simplification. Only the builders call these, with operands already
// in canonical form.
Expr make_add_node(std::vector<Expr> terms);
Expr make_mul_node(std::vector<Expr> factors);
Expr make_pow_node(Expr base, Expr exponent);
Expr make_func_node(FuncKind f, Expr arg);

// ---- order, equality, symbols -----------------------------------------------------------------

// The total order: -1, 0 or 1.
int sym_cmp(const Expr& a, const Expr& b);
struct ExprLess {
  bool operator()(const Expr& a, const Expr& b) const { return sym_cmp(a, b) < 0; }
};
// Structural equality; two handles to one node are equal at once.
bool expr_eq(const Expr& a, const Expr& b);
// Appends the symbol names of x that the list lacks, depth first in first-seen order.
void sym_free_symbols(const Expr& x, std::vector<std::string>& names);
// Whether target equals x or occurs in a term, factor, base, exponent or argument of it.
bool expr_contains(const Expr& x, const Expr& target);
bool expr_has_symbol(const Expr& x, std::string_view name);
// Whether ComplexInfinity or NaN occurs anywhere in x.
bool expr_is_undefined(const Expr& x);

// ---- sums and products ------------------------------------------------------------------------

Expr sym_add(std::vector<Expr> terms);
Expr sym_mul(std::vector<Expr> factors);
Expr sym_add2(Expr a, Expr b);
Expr sym_sub2(Expr a, Expr b);
Expr sym_mul2(Expr a, Expr b);
// x = k * rest with k the rational coefficient.
std::pair<BigRational, Expr> sym_split_coeff(const Expr& x);
// k * t for a t without a numeric factor.
Expr sym_scale_term(const BigRational& k, Expr t);

// ---- powers and functions ---------------------------------------------------------------------

Expr sym_pow(Expr base, Expr exponent);
Expr sym_apply(FuncKind f, Expr arg);
Expr sym_neg(Expr x);
Expr sym_div2(Expr a, Expr b);
Expr sym_sqrt(Expr x);
// The exact power of two rationals, or nothing when it has no exact form (or would be too large).
std::optional<Expr> sym_rational_pow(const BigRational& b, const BigRational& e);
// The exact value of sin(q pi) at the angles with a closed form.
std::optional<Expr> sin_rational_pi(const BigRational& q);
// n = c^q * m, every q-th power of an integer up to 99999 moved into c, and m itself when it is a
// perfect q-th power. n >= 0, q >= 2.
std::pair<BigInt, BigInt> perfect_power_split(const BigInt& n, uint64_t q);
bool sym_reads_negative(const Expr& x);
std::optional<Expr> sym_extract_negation(const Expr& x);
bool sym_is_constant(const Expr& x);
bool sym_is_one(const Expr& x);

// Exact integer powers are left unevaluated beyond this many bits, so that a power never asks
// for more memory than the runtime's own exact powers do.
inline constexpr uint64_t kMaxExactPowerBits = uint64_t(1) << 22;

// ---- printer ----------------------------------------------------------------------------------

std::string sym_to_text(const Expr& x);
// The total degree that orders the terms of a printed sum.
BigRational sym_term_degree(const Expr& t);
bool sym_print_order(const Expr& a, const Expr& b);

// ---- derivative and substitution --------------------------------------------------------------

Expr sym_diff(const Expr& e, std::string_view var);
struct SubsPair {
  std::string name;
  Expr value;
};
// Simultaneous substitution; the first pair of a name wins.
Expr sym_subs(const Expr& e, std::span<const SubsPair> pairs);

// ---- polynomials ------------------------------------------------------------------------------

// A polynomial in one generator: coefficient k at index k, no trailing zero. expr_coeffs is
// present (and coeffs empty) only for one made from an expression whose coefficients are not
// all rational.
struct Poly {
  std::vector<BigRational> coeffs;
  std::string gen;
  std::optional<std::vector<Expr>> expr_coeffs;
};

struct PolyData final : Shared {
  Poly poly;
  explicit PolyData(Poly p) : poly(std::move(p)) {}
};

enum class PolyCoeffFailure : uint8_t { NotRational, NotPolynomial };

// Exponents above this are not polynomial operations.
inline constexpr uint32_t kMaxPolyPower = 512;

Poly poly_from_coeffs(std::string gen, std::vector<BigRational> coeffs);
Poly poly_add(const Poly& a, std::span<const BigRational> b);
Poly poly_neg(const Poly& a);
Poly poly_mul(const Poly& a, const Poly& b);
Poly poly_pow(const Poly& a, uint32_t n);
Poly poly_diff(const Poly& a);
Poly poly_monic(const Poly& a);
BigRational poly_eval_at_expr(std::span<const BigRational> coeffs, const BigRational& x);
// Coefficients (index = degree) of e as a polynomial in gen, or nothing.
std::optional<std::vector<Expr>> expr_coeff_list(const Expr& e, std::string_view gen);
std::vector<Expr> expr_coeff_product(std::span<const Expr> a, std::span<const Expr> b);
// The rational polynomial of e in gen, or why there is none.
std::variant<Poly, PolyCoeffFailure> expr_poly_coeffs(const Expr& e, const std::string& gen);
// The canonical sum of the polynomial's terms (through its expression coefficients when it has
// them).
Expr poly_to_expr(const Poly& p);
// "Poly(x**2 + 1, x, domain='QQ')".
std::string poly_text(const Poly& p);
bool poly_eq(const Poly& a, const Poly& b);

}  // namespace zu
