// The expression node, its total order and structural questions, and the canonical sums and
// products.
#include "sym/sym.h"

#include <algorithm>
#include <map>

#include "sym/sym_num.h"

namespace zu {

// Builds expression nodes, compares and searches them, and brings sums and products to one
// canonical form. The expr_ and make_ builders store what they are given without simplifying.
// sym_add and sym_mul do the simplifying: they flatten nested nodes, settle NaN and infinity,
// gather like parts in a map keyed by ExprLess, then sort what is left. The two call each other,
// since a product adds up exponents with sym_add and a sum may spread a coefficient through
// sym_mul.
const char* func_name(FuncKind f) {
  // Indexed by the enum's value, so the names must stay in the order of FuncKind and a new kind
  // needs its entry at the same place.
  static constexpr const char* kNames[kFuncKindCount] = {"sin",  "cos",  "tan",  "sec",  "csc",
                                                         "cot",  "asin", "acos", "atan", "sinh",
                                                         "cosh", "tanh", "exp",  "log",  "Abs"};
  return kNames[static_cast<int>(f)];
}

bool Expr::is_number(int64_t v) const {
  // GMP's comparison takes a long, so this guarantees that the cast below loses no bits.
  static_assert(sizeof(long) == 8);
  return kind() == ExprKind::Number && mpq_cmp_si(p_->number.get(), long(v), 1) == 0;
}

// ---- leaves and raw nodes ---------------------------------------------------------------------

namespace {

Expr new_node(ExprKind k) {
  auto* n = new ExprNode;
  n->kind = k;
  return Expr(n);
}

}  // namespace

Expr expr_number(BigRational q) {
  auto* n = new ExprNode;
  n->kind = ExprKind::Number;
  n->number = std::move(q);
  return Expr(n);
}
Expr expr_int(int64_t v) { return expr_number(BigRational(v)); }
// den must be positive: the cast to unsigned would turn a negative one into a huge number.
Expr expr_ratio(int64_t num, int64_t den) { return expr_number(q_ratio(num, uint64_t(den))); }
Expr expr_pi() { return new_node(ExprKind::Pi); }
Expr expr_e() { return new_node(ExprKind::E); }
Expr expr_zoo() { return new_node(ExprKind::ComplexInfinity); }
Expr expr_nan() { return new_node(ExprKind::NaN); }
Expr expr_symbol(std::string name) {
  auto* n = new ExprNode;
  n->kind = ExprKind::Symbol;
  n->name = std::move(name);
  return Expr(n);
}

Expr make_add_node(std::vector<Expr> terms) {
  auto* n = new ExprNode;
  n->kind = ExprKind::Add;
  n->kids = std::move(terms);
  return Expr(n);
}
// The list must not be empty, and a numeric coefficient has to be its first factor, because
// sym_split_coeff looks only there.
Expr make_mul_node(std::vector<Expr> factors) {
  auto* n = new ExprNode;
  n->kind = ExprKind::Mul;
  n->kids = std::move(factors);
  return Expr(n);
}
// The base is child 0 and the exponent child 1, so powers are ordered by base first and then by
// exponent.
Expr make_pow_node(Expr base, Expr exponent) {
  auto* n = new ExprNode;
  n->kind = ExprKind::Pow;
  n->kids.reserve(2);
  n->kids.push_back(std::move(base));
  n->kids.push_back(std::move(exponent));
  return Expr(n);
}
Expr make_func_node(FuncKind f, Expr arg) {
  auto* n = new ExprNode;
  n->kind = ExprKind::Func;
  n->func = f;
  n->kids.push_back(std::move(arg));
  return Expr(n);
}

// ---- order and equality -----------------------------------------------------------------------

namespace {

// Lexicographic: the first differing pair decides, and if one list is a prefix of the other the
// shorter comes first.
int cmp_lists(std::span<const Expr> a, std::span<const Expr> b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (int c = sym_cmp(a[i], b[i])) return c;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

}  // namespace

int sym_cmp(const Expr& a, const Expr& b) {
  if (a.ptr() == b.ptr()) return 0;
  // Different kinds are ranked by their place in ExprKind, so reordering that enum changes how
  // expressions compare.
  if (a.kind() != b.kind()) return a.kind() < b.kind() ? -1 : 1;
  switch (a.kind()) {
    case ExprKind::Number: return q_cmp(a.number(), b.number());
    case ExprKind::Symbol: {
      // Bytes as unsigned over the shorter length, then the shorter name first.
      int c = a.name().compare(b.name());
      // compare promises only a sign, so the result is reduced to -1, 0 or 1.
      return (c > 0) - (c < 0);
    }
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow: return cmp_lists(a.kids(), b.kids());
    case ExprKind::Func:
      if (a.func() != b.func()) return a.func() < b.func() ? -1 : 1;
      return sym_cmp(a.arg(), b.arg());
    // The remaining kinds carry no data, so two nodes of the same kind are equal.
    default: return 0;
  }
}

bool expr_eq(const Expr& a, const Expr& b) {
  if (a.ptr() == b.ptr()) return true;
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case ExprKind::Number: return a.number() == b.number();
    case ExprKind::Symbol: return a.name() == b.name();
    case ExprKind::Func:
      if (a.func() != b.func()) return false;
      // Once the functions match, their arguments are compared as a child list.
      [[fallthrough]];
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow: {
      auto ka = a.kids(), kb = b.kids();
      if (ka.size() != kb.size()) return false;
      for (size_t i = 0; i < ka.size(); ++i) {
        if (!expr_eq(ka[i], kb[i])) return false;
      }
      return true;
    }
    // Equality is structural, so two NaN nodes are equal here, unlike NaN doubles.
    default: return true;
  }
}

// Appends names in order of first appearance and skips those already in the list, including any
// the caller put there.
void sym_free_symbols(const Expr& x, std::vector<std::string>& names) {
  switch (x.kind()) {
    case ExprKind::Symbol:
      if (std::find(names.begin(), names.end(), x.name()) == names.end()) names.push_back(x.name());
      return;
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow:
    case ExprKind::Func:
      for (const Expr& k : x.kids()) sym_free_symbols(k, names);
      return;
    default: return;
  }
}

// Matches whole subtrees only: x + y is not found inside the three-term sum x + y + z.
bool expr_contains(const Expr& x, const Expr& target) {
  if (expr_eq(x, target)) return true;
  switch (x.kind()) {
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow:
    case ExprKind::Func:
      for (const Expr& k : x.kids()) {
        if (expr_contains(k, target)) return true;
      }
      return false;
    default: return false;
  }
}

bool expr_has_symbol(const Expr& x, std::string_view name) {
  switch (x.kind()) {
    case ExprKind::Symbol: return x.name() == name;
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow:
    case ExprKind::Func:
      for (const Expr& k : x.kids()) {
        if (expr_has_symbol(k, name)) return true;
      }
      return false;
    default: return false;
  }
}

// True if an infinity or NaN sits anywhere in the tree, not just at the root.
bool expr_is_undefined(const Expr& x) {
  switch (x.kind()) {
    case ExprKind::ComplexInfinity:
    case ExprKind::NaN: return true;
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow:
    case ExprKind::Func:
      for (const Expr& k : x.kids()) {
        if (expr_is_undefined(k)) return true;
      }
      return false;
    default: return false;
  }
}

// ---- sums -------------------------------------------------------------------------------------

std::pair<BigRational, Expr> sym_split_coeff(const Expr& x) {
  // Splits a term into coefficient and rest: 6 gives (6, 1), 6*x*y gives (6, x*y) and x gives (1,
  // x).
  if (x.is_number()) return {x.number(), expr_int(1)};
  if (x.is(ExprKind::Mul) && x.kids()[0].is_number()) {
    auto f = x.kids();
    // Returns the bare factor, not a product of one, so that 2*x and x share the key x in sym_add.
    if (f.size() == 2) return {f[0].number(), f[1]};
    return {f[0].number(), make_mul_node(std::vector<Expr>(f.begin() + 1, f.end()))};
  }
  return {BigRational(int64_t(1)), x};
}

Expr sym_scale_term(const BigRational& k, Expr t) {
  if (k.sign() == 0) return expr_int(0);
  if (t.is_number(1)) return expr_number(k);
  if (q_is(k, 1)) return t;
  // A number is spread over a sum: 2 times x + 3 becomes 2*x + 6.
  if (t.is(ExprKind::Add)) {
    std::vector<Expr> terms;
    terms.reserve(t.kids().size());
    for (const Expr& u : t.kids()) terms.push_back(sym_mul({expr_number(k), u}));
    return sym_add(std::move(terms));
  }
  std::vector<Expr> factors;
  factors.push_back(expr_number(k));
  // The factors are spliced in behind k to keep the product flat. t should carry no number of its
  // own, which holds for what sym_split_coeff leaves of a product with one leading number.
  if (t.is(ExprKind::Mul)) {
    factors.insert(factors.end(), t.kids().begin(), t.kids().end());
  } else {
    factors.push_back(std::move(t));
  }
  return make_mul_node(std::move(factors));
}

namespace {

// Terms of nested sums (or factors of nested products) in order.
std::vector<Expr> flatten(std::vector<Expr> items, ExprKind k) {
  std::vector<Expr> flat;
  flat.reserve(items.size());
  // Opens one level only, so the children of a nested sum or product are expected to be flat
  // already.
  for (Expr& it : items) {
    if (it.is(k)) {
      flat.insert(flat.end(), it.kids().begin(), it.kids().end());
    } else {
      flat.push_back(std::move(it));
    }
  }
  return flat;
}

bool any_of_kind(const std::vector<Expr>& items, ExprKind k) {
  return std::any_of(items.begin(), items.end(), [k](const Expr& e) { return e.is(k); });
}

void stable_sort_canonical(std::vector<Expr>& items) { std::stable_sort(items.begin(), items.end(), ExprLess{}); }

}  // namespace

Expr sym_add(std::vector<Expr> terms) {
  std::vector<Expr> flat = flatten(std::move(terms), ExprKind::Add);
  // NaN is tested first because it wins over everything else. Two infinities have no defined sum,
  // while a single one absorbs all finite terms.
  if (any_of_kind(flat, ExprKind::NaN)) return expr_nan();
  const auto infinities = std::count_if(flat.begin(), flat.end(), [](const Expr& e) { return e.is(ExprKind::ComplexInfinity); });
  if (infinities >= 2) return expr_nan();
  if (infinities == 1) return expr_zoo();

  BigRational constant;
  std::map<Expr, BigRational, ExprLess> like;
  for (const Expr& t : flat) {
    if (t.is_number()) {
      mpq_add(constant.get(), constant.get(), t.number().get());
      continue;
    }
    auto [k, rest] = sym_split_coeff(t);
    // A new key starts from a zero coefficient and a known one is added to, so 2*x + 3*x leaves x
    // with 5.
    auto it = like.try_emplace(std::move(rest)).first;
    mpq_add(it->second.get(), it->second.get(), k.get());
  }

  std::vector<Expr> out;
  out.reserve(like.size() + 1);
  if (constant.sign() != 0) out.push_back(expr_number(std::move(constant)));
  for (auto& [rest, k] : like) {
    // Cancelled terms vanish here, so x - x leaves the list empty and the sum becomes 0.
    if (k.sign() != 0) out.push_back(sym_scale_term(k, rest));
  }
  if (out.empty()) return expr_int(0);
  if (out.size() == 1) return std::move(out[0]);
  // Scaling turns x into the product 2*x, so the map's order is not the order of the terms.
  stable_sort_canonical(out);
  return make_add_node(std::move(out));
}

Expr sym_mul(std::vector<Expr> factors) {
  std::vector<Expr> flat = flatten(std::move(factors), ExprKind::Mul);
  if (any_of_kind(flat, ExprKind::NaN)) return expr_nan();
  const bool has_zero = std::any_of(flat.begin(), flat.end(), [](const Expr& e) { return e.is_number(0); });
  // Must come before the plain zero test, since zero times infinity is NaN and not 0.
  if (any_of_kind(flat, ExprKind::ComplexInfinity)) return has_zero ? expr_nan() : expr_zoo();
  if (has_zero) return expr_int(0);

  BigRational coeff(int64_t(1));
  std::map<Expr, std::vector<Expr>, ExprLess> powers;
  for (const Expr& f : flat) {
    if (f.is_number()) {
      mpq_mul(coeff.get(), coeff.get(), f.number().get());
    } else if (f.is_func(FuncKind::Exp)) {
      // exp(u) is filed as e to the power u, so exp(x)*exp(y) meets under one base, and a bare e
      // joins it with exponent 1.
      powers[expr_e()].push_back(f.arg());
    } else if (f.is(ExprKind::Pow)) {
      powers[f.base()].push_back(f.exponent());
    } else {
      powers[f].push_back(expr_int(1));
    }
  }

  std::vector<Expr> out;
  for (auto& [base, exps] : powers) {
    // Equal bases merge by adding exponents: x * x^2 collects 1 and 2 and becomes x to the 3. The
    // power may come back as an infinity, a number or a product, which is why each is handled
    // below.
    Expr p = sym_pow(base, sym_add(std::move(exps)));
    if (p.is(ExprKind::ComplexInfinity)) return p;
    if (p.is_number()) {
      mpq_mul(coeff.get(), coeff.get(), p.number().get());
    } else if (p.is(ExprKind::Mul)) {
      // The product is taken apart so that its numbers join the single coefficient and its other
      // factors stay at the top level.
      for (const Expr& g : p.kids()) {
        if (g.is_number()) {
          mpq_mul(coeff.get(), coeff.get(), g.number().get());
        } else {
          out.push_back(g);
        }
      }
    } else {
      out.push_back(std::move(p));
    }
  }
  if (coeff.sign() == 0) return expr_int(0);
  // The map is ordered by base, which need not be the order of the finished powers.
  stable_sort_canonical(out);

  if (out.empty()) return expr_number(std::move(coeff));
  const bool unit = q_is(coeff, 1);
  if (out.size() == 1) {
    if (unit) return std::move(out[0]);
    // Only a number times a lone sum is multiplied out: 2*(x + 1) becomes 2*x + 2, but 2*x*(y + 1)
    // stays a product.
    if (out[0].is(ExprKind::Add)) {
      std::vector<Expr> terms;
      terms.reserve(out[0].kids().size());
      for (const Expr& u : out[0].kids()) terms.push_back(sym_mul({expr_number(coeff), u}));
      return sym_add(std::move(terms));
    }
  }
  // Inserted after the sort so that the coefficient leads whatever the order says, as
  // sym_split_coeff requires.
  if (!unit) out.insert(out.begin(), expr_number(std::move(coeff)));
  return make_mul_node(std::move(out));
}

Expr sym_add2(Expr a, Expr b) {
  // Filled by push_back because a braced list would copy the operands instead of moving them.
  std::vector<Expr> v;
  v.reserve(2);
  v.push_back(std::move(a));
  v.push_back(std::move(b));
  return sym_add(std::move(v));
}

// Subtraction adds the negated operand, so equal terms cancel in sym_add.
Expr sym_sub2(Expr a, Expr b) { return sym_add2(std::move(a), sym_neg(std::move(b))); }

Expr sym_mul2(Expr a, Expr b) {
  std::vector<Expr> v;
  v.reserve(2);
  v.push_back(std::move(a));
  v.push_back(std::move(b));
  return sym_mul(std::move(v));
}

}  // namespace zu
