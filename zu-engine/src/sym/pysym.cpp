// Expr and Poly values in the runtime: conversions, the runtime's hooks, the operators on
// symbolic operands, the sympy-style functions and the methods of both kinds.
#include "sym/pysym.h"

#include <cmath>
#include <limits>

#include "runtime/layer_hooks.h"
#include "runtime/py_arith.h"
#include "runtime/py_compare.h"
#include "sym/pysym_eval.h"
#include "sym/sym_num.h"
#include "sym/symparse.h"

namespace zu {

// ---- values -----------------------------------------------------------------------------------

PyValue expr_value(Expr e) { return PyValue::from_shared(Kind::Expr, e.release()); }

// Makes a second owner of the node. v keeps its own reference, so the count has to rise before
// Expr takes the pointer; otherwise dropping the Expr would release a node that v still uses. v
// must be of Kind::Expr, which is not checked here.
Expr expr_of(const PyValue& v) {
  auto* n = static_cast<ExprNode*>(v.shared());
  ++n->refs;
  return Expr(n);
}

PyValue poly_value(Poly p) { return PyValue::from_shared(Kind::Poly, new PolyData(std::move(p))); }

// The reference points into the payload of v and is valid only while that payload is alive. The
// kind is the caller's to check.
const Poly& poly_of(const PyValue& v) { return static_cast<const PolyData*>(v.shared())->poly; }

// ---- conversions ------------------------------------------------------------------------------

std::optional<Expr> try_expr_of(const PyValue& v) {
  // Numbers become exact expressions, so 0.5 turns into the rational 1/2. A Poly falls into the
  // default case and gives nothing, which is why callers that accept polynomials test for them
  // first.
  switch (v.kind()) {
    case Kind::Bool:
    case Kind::Int: return expr_int(v.small_int());
    case Kind::BigInt: return expr_number(BigRational(v.as_bigint()));
    case Kind::Float: {
      // NaN and the infinities have no rational value.
      if (!std::isfinite(v.as_float())) return std::nullopt;
      return expr_number(rational_from_f64(v.as_float()));
    }
    case Kind::Fraction: return expr_number(v.as_fraction());
    case Kind::Expr: return expr_of(v);
    default: return std::nullopt;
  }
}

// Accepts polynomials on top of what try_expr_of takes, and turns its empty answer into a type
// error naming the type.
PyResult<Expr> value_to_expr(const PyValue& v) {
  if (v.is(Kind::Poly)) return poly_to_expr(poly_of(v));
  if (std::optional<Expr> e = try_expr_of(v)) return std::move(*e);
  return type_error(std::string("cannot use ") + type_name(v) + " as an expression");
}

PyResult<std::string> value_to_symbol_name(const PyValue& v) {
  if (v.is(Kind::Str)) return std::string(v.str_view());
  if (v.is(Kind::Expr)) {
    const ExprNode& n = *static_cast<const ExprNode*>(v.shared());
    // Only a bare symbol names a variable: x is accepted, x + 1 is not.
    if (n.kind == ExprKind::Symbol) return n.name;
  }
  return type_error("a variable is expected");
}

// An empty result is not an error. It says that v is no polynomial in gen with rational
// coefficients, and poly_binop then works on expressions instead. A Poly over another generator is
// refused without being read again.
std::optional<Poly> poly_from_value(const std::string& gen, const PyValue& v) {
  if (v.is(Kind::Poly)) {
    const Poly& p = poly_of(v);
    if (p.expr_coeffs || p.gen != gen) return std::nullopt;
    return p;
  }
  std::optional<Expr> e = try_expr_of(v);
  if (!e) return std::nullopt;
  auto r = expr_poly_coeffs(*e, gen);
  if (Poly* p = std::get_if<Poly>(&r)) return std::move(*p);
  return std::nullopt;
}

// Keeps the order of the items. The first key or value that cannot be converted ends the call with
// its error.
PyResult<std::vector<SubsPair>> subs_pairs(std::span<const std::pair<PyValue, PyValue>> items) {
  std::vector<SubsPair> pairs;
  pairs.reserve(items.size());
  for (const auto& [key, value] : items) {
    ZU_TRY(std::string name, value_to_symbol_name(key));
    ZU_TRY(Expr e, value_to_expr(value));
    pairs.push_back({std::move(name), std::move(e)});
  }
  return pairs;
}

// Hands out the items one at a time as doubles. An empty result means either the end of the items
// or a failed conversion, so the caller has to look at steps.error to tell them apart. Once an
// error is stored, every later call gives nothing.
std::optional<double> next_value_as_f64(F64Steps& steps) {
  if (steps.error || steps.next >= steps.items.size()) return std::nullopt;
  PyResult<double> d = value_to_f64(steps.items[steps.next++]);
  if (d.ok()) return d.value();
  steps.error = std::move(d).error();
  return std::nullopt;
}

// ---- the runtime's hooks ----------------------------------------------------------------------

PyValue sym_neg(const PyValue& expr) { return expr_value(sym_neg(expr_of(expr))); }

PyValue poly_neg(const PyValue& poly) { return poly_value(poly_neg(poly_of(poly))); }

// An Expr is returned as the value it already is, so only other kinds get a new node.
std::optional<PyValue> try_value_to_expr(const PyValue& v) {
  if (v.is(Kind::Expr)) return v;
  std::optional<Expr> e = try_expr_of(v);
  if (!e) return std::nullopt;
  return expr_value(std::move(*e));
}

std::optional<BigRational> expr_rational(const PyValue& expr) {
  const ExprNode& n = *static_cast<const ExprNode*>(expr.shared());
  // Looks only at the node itself; a constant such as sqrt(2) that is not a Number node gives
  // nothing.
  if (n.kind != ExprKind::Number) return std::nullopt;
  return n.number;
}

bool expr_equal(const PyValue& a, const PyValue& b) { return expr_eq(expr_of(a), expr_of(b)); }

bool poly_equal(const PyValue& a, const PyValue& b) { return poly_eq(poly_of(a), poly_of(b)); }

std::optional<double> expr_to_f64(const PyValue& expr, const SymbolLookup& lookup) {
  return expr_to_f64(expr_of(expr), lookup);
}

void sym_free_symbols(const PyValue& expr, std::vector<std::string>& names) { sym_free_symbols(expr_of(expr), names); }

std::string sym_to_text(const PyValue& expr) { return sym_to_text(expr_of(expr)); }

PyValue poly_to_expr(const PyValue& poly) { return expr_value(poly_to_expr(poly_of(poly))); }

std::string poly_repr(const PyValue& poly) { return poly_text(poly_of(poly)); }

bool expr_is_zero(const PyValue& expr) { return expr_of(expr).is_number(0); }

bool poly_is_zero(const PyValue& poly) {
  const Poly& p = poly_of(poly);
  // coeffs is also empty when the coefficients are held in expr_coeffs, so both have to be tested.
  return p.coeffs.empty() && !p.expr_coeffs;
}

// ---- operators --------------------------------------------------------------------------------

namespace {

// The canonical result of an operator on two expressions; x / 0 is complex infinity.
Expr build_binop(Expr l, Expr r, std::string_view op) {
  // Decides on the first character, with the length telling "**" from "*". op must not be empty,
  // and whatever does not begin with "+", "-" or "*" is treated as a division.
  switch (op[0]) {
    case '+': return sym_add2(std::move(l), std::move(r));
    case '-': return sym_sub2(std::move(l), std::move(r));
    case '*': return op.size() == 2 ? sym_pow(std::move(l), std::move(r)) : sym_mul2(std::move(l), std::move(r));
    default:
      if (r.is_number(0)) return expr_zoo();
      return sym_div2(std::move(l), std::move(r));
  }
}

// A non-negative integer exponent of at most kMaxPolyPower.
std::optional<uint32_t> small_power(const PyValue& v) {
  // Goes through the expression form, so a Float 2.0 or a Fraction equal to 2 counts as the
  // exponent 2 just like the integer.
  std::optional<Expr> e = try_expr_of(v);
  if (!e || !e->is_number() || !e->number().is_integer() || e->number().sign() < 0 ||
      mpz_cmp_ui(e->number().num(), kMaxPolyPower) > 0) {
    return std::nullopt;
  }
  // Correct only after the comparison above, since mpz_get_ui keeps just the low bits of a larger
  // number.
  return uint32_t(mpz_get_ui(e->number().num()));
}

PyResult<PyValue> poly_binop(const PyValue& a, const PyValue& b, std::string_view op) {
  // The left operand's generator is used when both are polynomials. With x on the left and y on
  // the right, the right side cannot be read over x and the sum becomes an ordinary expression.
  const std::string& gen = a.is(Kind::Poly) ? poly_of(a).gen : poly_of(b).gen;
  if (op == "+" || op == "-" || op == "*") {
    std::optional<Poly> l = poly_from_value(gen, a);
    std::optional<Poly> r = l ? poly_from_value(gen, b) : std::nullopt;
    if (l && r) {
      if (op == "+") return poly_value(poly_add(*l, r->coeffs));
      if (op == "-") return poly_value(poly_add(*l, poly_neg(*r).coeffs));
      return poly_value(poly_mul(*l, *r));
    }
  } else if (op == "**" && a.is(Kind::Poly) && !poly_of(a).expr_coeffs) {
    // A negative, fractional or too large exponent does not fail; it leaves the power to the
    // expression code below.
    if (std::optional<uint32_t> n = small_power(b)) return poly_value(poly_pow(poly_of(a), *n));
  }
  ZU_TRY(Expr l, value_to_expr(a));
  ZU_TRY(Expr r, value_to_expr(b));
  return expr_value(build_binop(std::move(l), std::move(r), op));
}

}  // namespace

// An empty optional means that neither operand is symbolic, so the operator is not handled here.
// Once one operand is an Expr the answer is final, and a partner that cannot be converted is a
// type error. Polynomials go first because try_expr_of refuses them.
std::optional<PyResult<PyValue>> sym_binop(const PyValue& a, const PyValue& b, std::string_view op) {
  if (a.is(Kind::Poly) || b.is(Kind::Poly)) return poly_binop(a, b, op);
  if (!a.is(Kind::Expr) && !b.is(Kind::Expr)) return std::nullopt;
  std::optional<Expr> l = try_expr_of(a);
  std::optional<Expr> r = try_expr_of(b);
  if (!l || !r) return PyResult<PyValue>(type_error("unsupported operand for " + std::string(op)));
  return PyResult<PyValue>(expr_value(build_binop(std::move(*l), std::move(*r), op)));
}

// ---- sympy-style functions --------------------------------------------------------------------

namespace {

// Answers every name with nothing, so an evaluation that needs the value of a symbol cannot
// succeed. It is static because a reference is returned.
const SymbolLookup& no_symbols() {
  static const SymbolLookup lookup = [](std::string_view) { return std::optional<double>(); };
  return lookup;
}

PyResult<PyValue> first_arg(std::string_view name, std::span<const PyValue> args) {
  if (args.empty()) return type_error("sympy." + std::string(name) + "() missing an argument");
  return args[0];
}

std::optional<FuncKind> func_by_name(std::string_view name) {
  // Relies on the FuncKind values running from 0 to kFuncKindCount - 1 without gaps.
  for (int k = 0; k < kFuncKindCount; ++k) {
    if (name == func_name(FuncKind(k))) return FuncKind(k);
  }
  return std::nullopt;
}

PyResult<PyValue> sympy_sign(const PyValue& x) {
  std::optional<Expr> e = try_expr_of(x);
  if (!e) return type_error("sign() of this value");
  // A number gives its sign exactly. Anything else is evaluated as a double without symbol values,
  // so an expression whose sign depends on a variable is reported as unsupported.
  if (e->is_number()) return expr_value(expr_int(e->number().sign()));
  Evaluated<double> v = sym_eval_real(*e, no_symbols());
  const double* d = std::get_if<double>(&v);
  if (!d) return unsupported_error("sign");
  return expr_value(expr_int(*d > 0.0 ? 1 : (*d < 0.0 ? -1 : 0)));
}

PyResult<PyValue> sympy_prod(std::span<const PyValue> args) {
  // Starting from the expression 1 gives an empty iterable a result as well.
  PyValue acc = expr_value(expr_int(1));
  ZU_TRY(PyValue items_of, first_arg("prod", args));
  ZU_TRY(std::vector<PyValue> items, collect_iterable(items_of));
  for (const PyValue& item : items) {
    ZU_TRY(PyValue next, py_mul(acc, item));
    acc = std::move(next);
  }
  return acc;
}

PyResult<PyValue> sympy_diff(std::span<const PyValue> args) {
  ZU_TRY(PyValue f, first_arg("diff", args));
  ZU_TRY(Expr e, value_to_expr(f));
  if (args.size() < 2) return type_error("diff() needs a variable");
  // Reads the arguments as variables, each with an optional count after it, and moves i inside the
  // body. diff(f, x, 2, y) differentiates twice by x, then takes y without a count and
  // differentiates once.
  for (size_t i = 1; i < args.size();) {
    ZU_TRY(std::string var, value_to_symbol_name(args[i]));
    ++i;
    uint64_t count = 1;
    if (i < args.size() && args[i].is(Kind::Int)) {
      count = args[i].as_int() < 0 ? 0 : uint64_t(args[i].as_int());
      ++i;
    } else if (i < args.size() && args[i].is(Kind::Float)) {
      // Truncated toward zero; negative counts and NaN are 0.
      const double t = std::trunc(args[i].as_float());
      // !(t > 0.0) is also true for NaN. Values from 2^64 up are cut to the largest count because
      // converting them to uint64_t would be undefined.
      count = !(t > 0.0) ? 0 : (t >= 0x1p64 ? std::numeric_limits<uint64_t>::max() : uint64_t(t));
      ++i;
    }
    // Every derivative is a step of work; a zero stays zero.
    for (uint64_t k = 0; k < count && !e.is_number(0); ++k) {
      // Charged before the work is done, and an error ends the call, so a huge count does not have
      // to run to its end. A polynomial stops sooner: x gives 1, then 0, and the loop is over.
      ZU_CHECK(charge_work());
      e = sym_diff(e, var);
    }
  }
  return expr_value(std::move(e));
}

PyResult<PyValue> sympy_poly(std::span<const PyValue> args) {
  ZU_TRY(PyValue x, first_arg("Poly", args));
  if (args.size() < 2) return unsupported_error("Poly without a generator");
  ZU_TRY(std::string gen, value_to_symbol_name(args[1]));
  // A rational polynomial keeps its coefficients under the new generator; one with expression
  // coefficients is read again from its expression.
  if (x.is(Kind::Poly) && !poly_of(x).expr_coeffs) return poly_value(poly_from_coeffs(std::move(gen), poly_of(x).coeffs));
  ZU_TRY(Expr e, value_to_expr(x));
  auto r = expr_poly_coeffs(e, gen);
  if (Poly* p = std::get_if<Poly>(&r)) return poly_value(std::move(*p));
  if (std::get<PolyCoeffFailure>(r) == PolyCoeffFailure::NotPolynomial) return other_error("PolynomialError");
  // At this point e is a polynomial in gen whose coefficients are not all rational, as in
  // sqrt(2)*x. They are kept as expressions, and zeros at the end are removed so that the last one
  // is a real leading coefficient.
  std::vector<Expr> list = *expr_coeff_list(e, gen);
  while (!list.empty() && list.back().is_number(0)) list.pop_back();
  return poly_value(Poly{{}, std::move(gen), std::move(list)});
}

PyResult<PyValue> sympy_n(const PyValue& x) {
  // Keeps infinities and NaN working, which the path through value_to_expr would refuse with a
  // type error.
  if (x.is(Kind::Int) || x.is(Kind::Float)) {
    ZU_TRY(double d, value_to_f64(x));
    return PyValue::flt(d);
  }
  ZU_TRY(Expr e, value_to_expr(x));
  Evaluated<double> v = sym_eval_real(e, no_symbols());
  if (const double* d = std::get_if<double>(&v)) return PyValue::flt(*d);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A value that is not real gives a complex NaN; every other failed evaluation gives a plain one.
  // Neither is an error for the caller.
  if (std::get<EvalFailure>(v) == EvalFailure::NotReal) return PyValue::complex(nan, nan);
  return PyValue::flt(nan);
}

PyResult<PyValue> sympy_s(const PyValue& x) {
  if (x.is(Kind::Str)) {
    std::variant<Expr, std::string> r = symparse_read(x.str_view());
    if (std::string* msg = std::get_if<std::string>(&r)) return value_error(std::move(*msg));
    return expr_value(std::get<Expr>(std::move(r)));
  }
  // Returned unchanged, because value_to_expr would turn the polynomial into an expression and
  // lose its generator.
  if (x.is(Kind::Poly)) return x;
  ZU_TRY(Expr e, value_to_expr(x));
  return expr_value(std::move(e));
}

}  // namespace

PyResult<PyValue> sympy_call_by_name(std::string_view name, std::span<const PyValue> args) {
  if (name == "prod") return sympy_prod(args);
  if (name == "diff") return sympy_diff(args);
  if (name == "Poly") return sympy_poly(args);
  const bool unary = name == "sqrt" || name == "sign" || name == "N" || name == "S" || func_by_name(name);
  // Tested before the argument is fetched, so an unknown name is reported as unsupported even when
  // it is called without arguments.
  if (!unary) return unsupported_error("sympy." + std::string(name));
  ZU_TRY(PyValue x, first_arg(name, args));
  if (name == "sign") return sympy_sign(x);
  if (name == "N") return sympy_n(x);
  if (name == "S") return sympy_s(x);
  ZU_TRY(Expr e, value_to_expr(x));
  if (name == "sqrt") return expr_value(sym_sqrt(std::move(e)));
  // The lookup cannot be empty here: the other names in the unary test have returned by now, which
  // leaves only those that func_by_name knows.
  return expr_value(sym_apply(*func_by_name(name), std::move(e)));
}

// ---- methods ----------------------------------------------------------------------------------

PyResult<PyValue> expr_call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args) {
  const Expr self = expr_of(receiver);
  if (name == "has") {
    // True as soon as one argument occurs in the expression. Arguments of other kinds are passed
    // over, so has("x") with a string is false.
    for (const PyValue& a : args) {
      if (a.is(Kind::Expr) && expr_contains(self, expr_of(a))) return PyValue::boolean(true);
    }
    return PyValue::boolean(false);
  }
  if (name == "evalf") {
    const PyValue call_args[] = {receiver};
    return sympy_call_by_name("N", call_args);
  }
  if (name == "diff") {
    std::vector<PyValue> call_args;
    call_args.reserve(args.size() + 1);
    // The receiver becomes the first argument, which makes e.diff(x, 2) the same call as diff(e,
    // x, 2), with the same errors.
    call_args.push_back(receiver);
    call_args.insert(call_args.end(), args.begin(), args.end());
    return sympy_call_by_name("diff", call_args);
  }
  if (name == "subs") {
    if (args.empty()) return type_error(".subs() missing an argument");
    std::vector<SubsPair> pairs;
    if (args.size() == 1) {
      if (!args[0].is(Kind::Dict)) return type_error("subs() arguments");
      // Holds the dict for reading while its items are converted, as subs_pairs works on a span
      // into it.
      ReadBorrow<SharedDict> items(args[0].as_dict());
      ZU_TRY(pairs, subs_pairs(items.items()));
    } else {
      ZU_TRY(std::string var, value_to_symbol_name(args[0]));
      ZU_TRY(Expr e, value_to_expr(args[1]));
      pairs.push_back({std::move(var), std::move(e)});
    }
    return expr_value(sym_subs(self, pairs));
  }
  return unsupported_error("expression method ." + std::string(name));
}

PyResult<PyValue> poly_call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args) {
  const Poly& p = poly_of(receiver);
  // Has to precede the methods below, which read only coeffs; that list is empty for a polynomial
  // with expression coefficients.
  if (p.expr_coeffs) return unsupported_error("method ." + std::string(name) + " of a polynomial with irrational coefficients");
  if (name == "diff") return poly_value(poly_diff(p));
  if (name == "monic") return poly_value(poly_monic(p));
  if (name == "eval") {
    if (args.empty()) return type_error("eval() needs a point");
    const PyValue& x = args[0];
    // An exact point gives an exact result as an expression. A Float, or an expression that is not
    // a number such as sqrt(2), is evaluated in doubles.
    if (!x.is(Kind::Float)) {
      std::optional<Expr> e = try_expr_of(x);
      if (e && e->is_number()) return expr_value(expr_number(poly_eval_at_expr(p.coeffs, e->number())));
    }
    ZU_TRY(double d, value_to_f64(x));
    double acc = 0.0;
    // Horner's scheme from the highest coefficient down, with the index being the power. For x^2 +
    // 2x + 3, stored as 3, 2, 1, the point 2.0 gives 1, then 1 * 2 + 2 = 4, then 4 * 2 + 3 = 11.
    // No coefficients give 0.0.
    for (size_t k = p.coeffs.size(); k-- > 0;) acc = acc * d + rational_to_f64_rounded(p.coeffs[k]);
    return PyValue::flt(acc);
  }
  return unsupported_error("polynomial method ." + std::string(name));
}

}  // namespace zu
