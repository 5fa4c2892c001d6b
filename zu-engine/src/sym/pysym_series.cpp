// Truncated Taylor series of an expression along a line, in doubles: forward-mode automatic
// differentiation of any order, mixed partial derivatives recovered from directional ones by
// least squares, and Ridders' extrapolation for callables that are not expressions.
#include <cmath>
#include <limits>

#include "runtime/py_compare.h"
#include "sym/pysym_eval.h"
#include "sym/sym_num.h"

namespace zu {

namespace {

using Series = TaylorSeries;
using SeriesResult = Evaluated<Series>;

// Turns an expression into the coefficients of a power series in a step t along a line, where
// coefficient i times i! is the i-th derivative. sym_eval_vec_f64 walks the tree, seeds each
// symbol with a value and a slope, and combines the children's series with the recurrences below;
// a failure leaves the walk at once as an EvalFailure. directional_derivative reads the last
// coefficient, and sym_autodiff_f64 calls it along one axis, or along a grid of directions whose
// results it solves for one mixed partial. Series that are combined must share one length of at
// least 1. ridders_diff stands apart and needs only the values of a callable.
Series series_const(double c, size_t len) {
  Series s(len, 0.0);
  s[0] = c;
  return s;
}

// The Cauchy product, cut off at the length of a; b must be at least as long. With length 2, (1 +
// 2t)(3 + t) gives 3 and 1*1 + 2*3 = 7. The result is built in its own vector, so both arguments
// may be the same series.
Series series_mul(const Series& a, const Series& b) {
  Series c(a.size(), 0.0);
  for (size_t n = 0; n < a.size(); ++n) {
    double sum = 0.0;
    for (size_t k = 0; k <= n; ++k) sum += a[k] * b[n - k];
    c[n] = sum;
  }
  return c;
}

Series series_neg(Series u) {
  for (double& c : u) c = -c;
  return u;
}

Series series_scale(Series u, double s) {
  for (double& c : u) c *= s;
  return u;
}

// Solves u * w = 1 one coefficient at a time: above order 0 the product's coefficients must
// vanish, which fixes w[i] from the lower ones. 1 + t gives 1, -1, 1. Each step divides by u[0],
// so a zero there is refused first.
SeriesResult series_recip(const Series& u) {
  if (u[0] == 0.0) return EvalFailure::DivisionByZero;
  Series w(u.size(), 0.0);
  w[0] = 1.0 / u[0];
  for (size_t i = 1; i < u.size(); ++i) {
    double sum = 0.0;
    for (size_t k = 1; k <= i; ++k) sum += u[k] * w[i - k];
    w[i] = -sum / u[0];
  }
  return w;
}

// The recurrence comes from u * w' = a * u' * w. For u = 1 + t and a = 0.5 it gives 1, 0.5,
// -0.125, the series of the square root. The division by u[0] rules out a zero base for positive a
// too, and callers must keep negative bases away when a is fractional.
SeriesResult series_pow_real(const Series& u, double a) {
  if (u[0] == 0.0) return EvalFailure::DivisionByZero;
  Series w(u.size(), 0.0);
  w[0] = std::pow(u[0], a);
  for (size_t i = 1; i < u.size(); ++i) {
    double sum = 0.0;
    for (size_t k = 1; k <= i; ++k) sum += (a * double(k) - double(i - k)) * u[k] * w[i - k];
    w[i] = sum / (double(i) * u[0]);
  }
  return w;
}

// c plus the integral of u' w.
Series series_integrate(const Series& u, const Series& w, double c) {
  Series r(u.size(), 0.0);
  r[0] = c;
  for (size_t i = 1; i < u.size(); ++i) {
    // Coefficient k - 1 of u' is k * u[k], so this sum is coefficient i - 1 of u' * w, and
    // integrating divides it by i. For log of 1 + t, w is 1, -1 and r becomes 0, 1, -0.5.
    double sum = 0.0;
    for (size_t k = 1; k <= i; ++k) sum += double(k) * u[k] * w[i - k];
    r[i] = sum / double(i);
  }
  return r;
}

// Uses e' = u' * e: e[i] needs only lower coefficients of e, so one forward pass is enough.
Series series_exp(const Series& u) {
  Series e(u.size(), 0.0);
  e[0] = std::exp(u[0]);
  for (size_t i = 1; i < u.size(); ++i) {
    double sum = 0.0;
    for (size_t k = 1; k <= i; ++k) sum += double(k) * u[k] * e[i - k];
    e[i] = sum / double(i);
  }
  return e;
}

// (sin u, cos u), or (sinh u, cosh u).
std::pair<Series, Series> series_sin_cos(const Series& u, bool hyperbolic) {
  Series s(u.size(), 0.0), c(u.size(), 0.0);
  s[0] = hyperbolic ? std::sinh(u[0]) : std::sin(u[0]);
  c[0] = hyperbolic ? std::cosh(u[0]) : std::cos(u[0]);
  for (size_t i = 1; i < u.size(); ++i) {
    double ss = 0.0, cs = 0.0;
    // Each derivative contains the other function, so both series must advance together: step i
    // reads s and c up to i - 1.
    for (size_t k = 1; k <= i; ++k) {
      ss += double(k) * u[k] * c[i - k];
      cs += double(k) * u[k] * s[i - k];
    }
    s[i] = ss / double(i);
    // Only the sign separates the two cases: cos' is -sin while cosh' is sinh.
    c[i] = hyperbolic ? cs / double(i) : -cs / double(i);
  }
  return {std::move(s), std::move(c)};
}

// u^n for n < 2^32: n products into 1, or repeated squaring for powers too large to multiply out.
Series series_int_pow(const Series& u, uint64_t n) {
  // Rounding differs between the two ways of multiplying, so moving this limit can change the last
  // bits of results. With n = 0 the loop does not run and the answer is 1, even for a zero base.
  constexpr uint64_t kPlainProducts = 1024;
  Series acc = series_const(1.0, u.size());
  if (n <= kPlainProducts) {
    for (uint64_t i = 0; i < n; ++i) acc = series_mul(acc, u);
    return acc;
  }
  Series sq = u;
  // Walks the bits of n from the lowest, with sq holding u to the matching power of two. For n =
  // 1025 acc takes u and then u^1024. The last squaring is skipped because nothing would read it.
  for (; n > 0; n >>= 1) {
    if (n & 1) acc = series_mul(acc, sq);
    if (n > 1) sq = series_mul(sq, sq);
  }
  return acc;
}

// Declares decl from a successful result, or returns the failure from the enclosing function. It
// expands to several statements, so it cannot be the unbraced body of an if, and its temporary is
// named by line, so two uses cannot share one.
#define ZU_SERIES(decl, expr)                                           \
  auto ZU_CONCAT(zu_se_, __LINE__) = (expr);                            \
  if (auto* zu_f = std::get_if<EvalFailure>(&ZU_CONCAT(zu_se_, __LINE__))) return *zu_f; \
  decl = std::get<0>(std::move(ZU_CONCAT(zu_se_, __LINE__)))

SeriesResult eval_func(FuncKind f, const Series& u) {
  const size_t len = u.size();
  switch (f) {
    case FuncKind::Sin:
    case FuncKind::Cos:
    case FuncKind::Tan:
    case FuncKind::Sec:
    case FuncKind::Csc:
    case FuncKind::Cot: {
      auto [s, c] = series_sin_cos(u, false);
      if (f == FuncKind::Sin) return s;
      if (f == FuncKind::Cos) return c;
      if (f == FuncKind::Sec) return series_recip(c);
      if (f == FuncKind::Csc) return series_recip(s);
      if (f == FuncKind::Tan) {
        ZU_SERIES(Series rc, series_recip(c));
        return series_mul(s, rc);
      }
      ZU_SERIES(Series rs, series_recip(s));
      return series_mul(c, rs);
    }
    case FuncKind::Sinh:
    case FuncKind::Cosh:
    case FuncKind::Tanh: {
      auto [s, c] = series_sin_cos(u, true);
      if (f == FuncKind::Sinh) return s;
      if (f == FuncKind::Cosh) return c;
      ZU_SERIES(Series rc, series_recip(c));
      return series_mul(s, rc);
    }
    case FuncKind::Asin:
    case FuncKind::Acos: {
      // The bounds themselves are refused as well, because the derivative 1/sqrt(1 - u^2) is
      // infinite at -1 and 1.
      if (std::fabs(u[0]) >= 1.0) return EvalFailure::NotReal;
      Series d = series_mul(u, u);
      Series one = series_const(1.0, len);
      for (size_t i = 0; i < len; ++i) d[i] = one[i] - d[i];
      ZU_SERIES(Series w, series_pow_real(d, -0.5));
      Series asin_s = series_integrate(u, w, std::asin(u[0]));
      if (f == FuncKind::Asin) return asin_s;
      // acos and asin differ by a constant and a sign, so the higher coefficients are negated and
      // only the constant term is computed anew.
      Series acos_s = series_neg(std::move(asin_s));
      acos_s[0] = std::acos(u[0]);
      return acos_s;
    }
    case FuncKind::Atan: {
      Series d = series_mul(u, u);
      Series one = series_const(1.0, len);
      for (size_t i = 0; i < len; ++i) d[i] = one[i] + d[i];
      // The leading term is 1 + u[0]^2, which is at least 1, so the reciprocal cannot meet a zero
      // here.
      ZU_SERIES(Series w, series_recip(d));
      return series_integrate(u, w, std::atan(u[0]));
    }
    case FuncKind::Exp: return series_exp(u);
    case FuncKind::Log: {
      // Both checks come before the reciprocal, which would accept a negative u[0] and would not
      // tell the two failures apart.
      if (u[0] == 0.0) return EvalFailure::DivisionByZero;
      if (u[0] < 0.0) return EvalFailure::NotReal;
      ZU_SERIES(Series w, series_recip(u));
      return series_integrate(u, w, std::log(u[0]));
    }
    case FuncKind::Abs: {
      if (u[0] == 0.0) return EvalFailure::Undefined;
      // Away from zero the absolute value is u times its sign. A NaN fails both comparisons and so
      // spreads to the whole series.
      const double s = u[0] > 0.0 ? 1.0 : (u[0] < 0.0 ? -1.0 : std::numeric_limits<double>::quiet_NaN());
      return series_scale(u, s);
    }
  }
  return EvalFailure::Undefined;
}

// Exact only while the product fits a double's 53 bits, and infinite from 171! on.
double factorial_f64(uint64_t n) {
  double f = 1.0;
  for (uint64_t i = 2; i <= n; ++i) f *= double(i);
  return f;
}

}  // namespace

SeriesResult sym_eval_vec_f64(const Expr& x, const SeedLookup& seed, uint32_t order) {
  // Widened before adding, so the largest order does not wrap to a length of zero.
  const size_t len = size_t(order) + 1;
  switch (x.kind()) {
    case ExprKind::Number: return series_const(rational_to_f64_rounded(x.number()), len);
    case ExprKind::Pi: return series_const(3.141592653589793, len);
    case ExprKind::E: return series_const(2.718281828459045, len);
    case ExprKind::Symbol: {
      std::optional<std::pair<double, double>> s = seed(x.name());
      if (!s) return EvalFailure::Undefined;
      Series v = series_const(s->first, len);
      // A symbol moves linearly along the line, value + slope * t, so the coefficients above the
      // first stay zero. At order 0 there is no slot for the slope.
      if (len > 1) v[1] = s->second;
      return v;
    }
    case ExprKind::ComplexInfinity:
    case ExprKind::NaN: return EvalFailure::Undefined;
    case ExprKind::Add: {
      Series acc(len, 0.0);
      for (const Expr& t : x.kids()) {
        ZU_SERIES(Series v, sym_eval_vec_f64(t, seed, order));
        for (size_t i = 0; i < len; ++i) acc[i] += v[i];
      }
      return acc;
    }
    case ExprKind::Mul: {
      Series acc = series_const(1.0, len);
      for (const Expr& f : x.kids()) {
        ZU_SERIES(Series v, sym_eval_vec_f64(f, seed, order));
        acc = series_mul(acc, v);
      }
      return acc;
    }
    case ExprKind::Pow: {
      ZU_SERIES(Series u, sym_eval_vec_f64(x.base(), seed, order));
      const Expr& e = x.exponent();
      if (e.is_number() && e.number().is_integer()) {
        // |n| < 2^32.
        if (mpz_sizeinbase(e.number().num(), 2) > 32) return EvalFailure::PowerOverflow;
        // GMP returns the magnitude here and drops the sign, so x^-2 is computed as x^2 and then
        // inverted below. The size test above also looks at the magnitude alone.
        const uint64_t n = mpz_get_ui(e.number().num());
        Series p = series_int_pow(u, n);
        if (e.number().sign() >= 0) return p;
        return series_recip(p);
      }
      if (e.is_number()) {
        // A fractional power of a negative base has no real value. A zero base passes this test
        // and is refused inside series_pow_real.
        if (u[0] < 0.0) return EvalFailure::NotReal;
        return series_pow_real(u, rational_to_f64_rounded(e.number()));
      }
      // Any other exponent makes the power exp(v * log(base)). The base has already been evaluated
      // above, so its own failure is reported before one from the logarithm or the exponent.
      ZU_SERIES(Series l, sym_eval_vec_f64(sym_apply(FuncKind::Log, x.base()), seed, order));
      ZU_SERIES(Series v, sym_eval_vec_f64(e, seed, order));
      return series_exp(series_mul(v, l));
    }
    case ExprKind::Func: {
      ZU_SERIES(Series u, sym_eval_vec_f64(x.arg(), seed, order));
      return eval_func(x.func(), u);
    }
  }
  return EvalFailure::Undefined;
}

#undef ZU_SERIES

PyResult<double> directional_derivative(const Expr& x, std::span<const std::string> names, std::span<const double> point,
                                        std::span<const double> direction, uint32_t order) {
  // Position i links a name to its value and slope, so point and direction must be at least as
  // long as names. The first of duplicate names wins, and an unknown name ends the evaluation as
  // Undefined.
  const SeedLookup seed = [&](std::string_view name) -> std::optional<std::pair<double, double>> {
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return std::pair(point[i], direction[i]);
    }
    return std::nullopt;
  };
  SeriesResult r = sym_eval_vec_f64(x, seed, order);
  if (auto* f = std::get_if<EvalFailure>(&r)) return eval_failure_error(*f, true);
  // For x^2 at 3 with slope 1 and order 2 the series is 9, 6, 1, and 1 * 2! = 2 is the second
  // derivative.
  return std::get<Series>(r)[order] * factorial_f64(order);
}

// Lists the ways to split total over k slots, in ascending lexicographic order: total 2 with k = 2
// gives (0,2), (1,1), (2,0). There are C(total + k - 1, k - 1) of them, the count sym_autodiff_f64
// checks beforehand.
std::vector<std::vector<uint32_t>> enumerate_multi_indices(uint32_t total, size_t k) {
  if (k == 0) return {};
  if (k == 1) return {{total}};
  std::vector<std::vector<uint32_t>> out;
  for (uint32_t c = 0; c <= total; ++c) {
    for (std::vector<uint32_t>& rest : enumerate_multi_indices(total - c, k - 1)) {
      rest.insert(rest.begin(), c);
      out.push_back(std::move(rest));
    }
  }
  return out;
}

std::vector<std::vector<double>> autodiff_directions(size_t k) {
  size_t count = 1;
  for (size_t j = 0; j < k; ++j) count *= 5;
  std::vector<std::vector<double>> out;
  std::vector<double> v(k);
  for (size_t i = 0; i < count; ++i) {
    size_t digits = i;
    // Reads i as k base-5 digits, lowest first, and shifts them to -2..2: for k = 2, i = 3 gives
    // (1, -2).
    for (size_t j = 0; j < k; ++j, digits /= 5) v[j] = double(int(digits % 5) - 2);
    // The opposite direction only multiplies the derivative by 1 or -1, so it would add no
    // information. This leaves 2 * 5^(k-1) directions, 10 for k = 2. k must be at least 1, since
    // v[0] is read.
    if (v[0] > 0.0) out.push_back(v);
  }
  return out;
}

namespace {

// The least-squares system of mixed partials is kept to sizes that finish: at most this many
// unknowns and active variables.
constexpr uint64_t kMaxMixedUnknowns = 2000;
// The number of directions grows as 5^k: six variables already need 6250 series evaluations.
constexpr size_t kMaxActiveVariables = 6;
constexpr uint64_t kMaxSeriesOrder = 10000;

// C(n, r) when it is at most kMaxMixedUnknowns, else nothing.
std::optional<uint64_t> small_binomial(uint64_t n, uint64_t r) {
  uint64_t c = 1;
  for (uint64_t i = 1; i <= r; ++i) {
    // After step i, c is C(n - r + i, i), so the division is exact as long as the multiplication
    // comes first. These values never fall as i grows, so passing the limit early settles the
    // answer. C(4, 2) goes 3, then 3 * 4 / 2 = 6.
    c = c * (n - r + i) / i;
    if (c > kMaxMixedUnknowns) return std::nullopt;
  }
  return c;
}

// A x = b by Gaussian elimination with partial pivoting (the last of equal pivots).
std::vector<double> solve_linear(std::vector<std::vector<double>> a, std::vector<double> b) {
  const size_t n = b.size();
  for (size_t m = 0; m < n; ++m) {
    size_t pivot = m;
    for (size_t r = m; r < n; ++r) {
      if (std::fabs(a[r][m]) >= std::fabs(a[pivot][m])) pivot = r;
    }
    std::swap(a[m], a[pivot]);
    std::swap(b[m], b[pivot]);
    for (size_t r = m + 1; r < n; ++r) {
      // Saved before the inner loop, whose first step overwrites a[r][m].
      const double factor = a[r][m] / a[m][m];
      for (size_t c = m; c < n; ++c) a[r][c] -= factor * a[m][c];
      b[r] -= factor * b[m];
    }
  }
  std::vector<double> x(n, 0.0);
  // Back substitution from the last row up, as each x[i] needs the later ones.
  for (size_t i = n; i-- > 0;) {
    double sum = 0.0;
    for (size_t j = i + 1; j < n; ++j) sum += a[i][j] * x[j];
    x[i] = (b[i] - sum) / a[i][i];
  }
  return x;
}

}  // namespace

PyResult<double> sym_autodiff_f64(const Expr& x, std::span<const std::string> names, std::span<const double> point,
                                  std::span<const uint32_t> orders) {
  uint64_t total = 0;
  std::vector<size_t> active;
  for (size_t i = 0; i < orders.size(); ++i) {
    total += orders[i];
    if (orders[i] > 0) active.push_back(i);
  }
  // Checked on the 64-bit sum, before it is narrowed to 32 bits.
  if (total > kMaxSeriesOrder) return unsupported_error("a derivative of too high an order");
  const uint32_t r = uint32_t(total);
  if (r == 0) {
    std::vector<double> none(point.size(), 0.0);
    return directional_derivative(x, names, point, none, 0);
  }
  if (active.size() == 1) {
    // A pure derivative is the directional one along its own axis, so a single series gives it
    // without a linear system.
    std::vector<double> unit(point.size(), 0.0);
    unit[active[0]] = 1.0;
    return directional_derivative(x, names, point, unit, r);
  }
  const size_t k = active.size();
  // The unknowns are all partials of order r in k variables: r = 3 and k = 2 give C(4, 1) = 4.
  if (k > kMaxActiveVariables || !small_binomial(r + k - 1, k - 1)) {
    return unsupported_error("a derivative of too high an order");
  }

  const std::vector<std::vector<uint32_t>> indices = enumerate_multi_indices(r, k);
  size_t wanted = 0;
  for (size_t p = 0; p < indices.size(); ++p) {
    bool same = true;
    for (size_t j = 0; j < k; ++j) same = same && indices[p][j] == orders[active[j]];
    if (same) wanted = p;
  }
  const size_t n = indices.size();
  const double r_fact = factorial_f64(r);
  std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
  std::vector<double> b(n, 0.0);

  // Inactive variables keep slope 0 throughout, while each direction overwrites all the active
  // slots.
  std::vector<double> full(point.size(), 0.0), u(n);
  for (const std::vector<double>& v : autodiff_directions(k)) {
    for (size_t j = 0; j < k; ++j) full[active[j]] = v[j];
    ZU_TRY(double d, directional_derivative(x, names, point, full, r));
    for (size_t p = 0; p < n; ++p) {
      double prod = r_fact;
      // The derivative d along v is the sum over multi-indices p of r!/p! * v^p times the partial
      // p, and u[p] is that weight. For r = 2, v = (1, -2) and p = (1, 1) it is 2 * 1 * -2 = -4.
      for (size_t j = 0; j < k; ++j) prod *= __builtin_powi(v[j], int(indices[p][j])) / factorial_f64(indices[p][j]);
      u[p] = prod;
    }
    // Adds this direction's row to the normal equations, so the rows themselves need not be kept.
    for (size_t p = 0; p < n; ++p) {
      b[p] += d * u[p];
      for (size_t q = 0; q < n; ++q) a[p][q] += u[p] * u[q];
    }
  }
  return solve_linear(std::move(a), std::move(b))[wanted];
}

// ---- Ridders' extrapolation -------------------------------------------------------------------

namespace {

PyResult<double> call_at_f64(const PyValue& f, double x) {
  if (!f.is(Kind::Function)) return type_error("object is not callable");
  const PyValue arg = PyValue::flt(x);
  ZU_TRY(PyValue r, py_call(f, std::span<const PyValue>(&arg, 1)));
  return value_to_f64(r);
}

PyResult<double> central_difference(const PyValue& f, double x, double h) {
  // The upper point is called first, an order a callable with side effects can notice.
  ZU_TRY(double up, call_at_f64(f, x + h));
  ZU_TRY(double down, call_at_f64(f, x - h));
  return (up - down) / (2.0 * h);
}

}  // namespace

PyResult<double> ridders_diff(const PyValue& f, double x) {
  constexpr int kColumns = 12;
  constexpr double kShrink = 1.4;
  constexpr double kShrink2 = 1.96;  // the step ratio squared, written as the method states it
  double a[kColumns][kColumns] = {};
  // The first step scales with x but is at least 0.1: x = 50 starts at 5, x = 0 at 0.1.
  double h = 0.1 * std::max(std::fabs(x), 1.0);
  ZU_TRY(a[0][0], central_difference(f, x, h));
  double err = std::numeric_limits<double>::infinity();
  double ans = a[0][0];
  for (int i = 1; i < kColumns; ++i) {
    h /= kShrink;
    ZU_TRY(a[0][i], central_difference(f, x, h));
    double fac = kShrink2;
    for (int j = 1; j <= i; ++j) {
      // Row 0 holds plain differences at shrinking steps. Their error runs in even powers of h,
      // and row j cancels the h^(2j) term by combining two neighbours of row j - 1, with fac =
      // 1.4^(2j).
      a[j][i] = (a[j - 1][i] * fac - a[j - 1][i - 1]) / (fac - 1.0);
      fac *= kShrink2;
      // The error estimate is the larger change from the two entries this one was built from; the
      // entry with the smallest estimate becomes the answer, and a later one wins a tie.
      const double errt = std::max(std::fabs(a[j][i] - a[j - 1][i]), std::fabs(a[j][i] - a[j - 1][i - 1]));
      if (errt <= err) {
        err = errt;
        ans = a[j][i];
      }
    }
    // Stops once the diagonal moves by twice the best error or more, when smaller steps mostly add
    // rounding noise. Without an early stop the callable runs 24 times.
    if (std::fabs(a[i][i] - a[i - 1][i - 1]) >= 2.0 * err) break;
  }
  return ans;
}

}  // namespace zu
