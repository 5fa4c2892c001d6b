// mpmath.quad in doubles: tanh-sinh on finite intervals, the adaptive Gauss-Kronrod 7/15 rule
// on [0, 1] after mapping an infinite interval. The order of the integrand's calls is part of
// the contract (an integrand with side effects sees it), so every loop below evaluates in a
// fixed order and nothing is evaluated ahead.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "mp/pymp.h"
#include "runtime/py_budget.h"
#include "runtime/py_compare.h"

namespace zu {

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// Neumaier's compensated sum of one component.
inline void neumaier_add(double& sum, double& comp, double term) {
  double next = sum + term;
  if (std::fabs(sum) >= std::fabs(term)) comp += (sum - next) + term;
  else comp += (term - next) + sum;
  sum = next;
}

// ---- tanh-sinh ----------------------------------------------------------------------------

// Error estimate from the newest level results r0 (newest), r1, r2.
double tanh_sinh_error(ComplexPair r0, ComplexPair r1, ComplexPair r2, double ar, double p, double eps) {
  if (r0.re == r1.re && r0.im == r1.im && r0.re == r2.re && r0.im == r2.im) return 0.0;
  double diff1 = cx_modulus(cx_sub(r0, r1));
  double diff2 = cx_modulus(cx_sub(r0, r2));
  double d1 = std::log10(diff1);
  double d2 = std::log10(diff2);
  double q = d1 * d1 / d2;
  double m = q <= 2.0 * d1 ? 2.0 * d1 : q;
  m = m <= -p ? -p : m;
  m = m >= 0.0 ? 0.0 : m;
  double t = std::trunc(m);
  int exponent = std::isnan(t) ? 0 : int(std::clamp(t, double(INT32_MIN), double(INT32_MAX)));
  double err = std::pow(10.0, double(exponent));
  // Three levels that agree to rounding: accept, whatever the extrapolated digits say.
  double scale = std::fmax(std::fmax(cx_modulus(r0), ar), 2.2250738585072014e-308);
  if (diff1 <= 1e-14 * scale && diff2 <= 1e-13 * scale) err = std::min(err, eps);
  return err;
}

// What a node of the rule on the standard interval gives, from its parameter t: its distance
// d = 2 / (exp(2s) + 1) from 1, with s = pi/2 sinh t, and the two factors of its weight, cosh t
// and cosh(s)^2.
struct TanhSinhNode {
  double d, cosh_t, cosh_s2;
};

TanhSinhNode tanh_sinh_node(double t) {
  const double s = kHalfPi * std::sinh(t);
  const double d = 2.0 / (std::exp(2.0 * s) + 1.0);
  const double cs = std::cosh(s);
  return {d, std::cosh(t), cs * cs};
}

// Level u's nodes: t = k * step + h for k = 0, 1, ... up to the first whose d is at most tol
// (that one excluded), and at most 20 * 2^u + 1 of them.
template <class Visit>
void for_each_level_node(int u, double tol, const Visit& visit) {
  const double h = std::ldexp(1.0, -u);
  const double step = u == 1 ? h : 2.0 * h;
  const uint64_t kmax = u < 58 ? uint64_t(20) << u : UINT64_MAX;
  for (uint64_t k = 0; k <= kmax; ++k) {
    const TanhSinhNode node = tanh_sinh_node(double(k) * step + h);
    if (node.d <= tol) return;
    if (!visit(node)) return;
  }
}

// The nodes of every level at the working precision that the procedures use, computed once per
// process: they depend on the precision alone, and computing them is most of the rule's cost
// for a cheap integrand. The values are those computed on the fly at any other precision.
constexpr uint64_t kTabledPrecision = 53;

int tanh_sinh_depth(uint64_t prec);

const std::vector<std::vector<TanhSinhNode>>& tabled_levels() {
  static const std::vector<std::vector<TanhSinhNode>> levels = [] {
    const int depth = tanh_sinh_depth(kTabledPrecision);
    const double tol = std::pow(2.0, -double(kTabledPrecision) - 10.0);
    std::vector<std::vector<TanhSinhNode>> all(size_t(depth) + 1);
    for (int u = 1; u <= depth; ++u)
      for_each_level_node(u, tol, [&](const TanhSinhNode& n) {
        all[size_t(u)].push_back(n);
        return true;
      });
    return all;
  }();
  return levels;
}

template <class F>
PyResult<ComplexPair> tanh_sinh(const F& f, double a, double b, uint64_t prec, int depth) {
  const double p = double(prec);
  const double eps = std::pow(2.0, -p - 2.0);
  const double tol = std::pow(2.0, -p - 10.0);
  const std::vector<std::vector<TanhSinhNode>>* table = prec == kTabledPrecision ? &tabled_levels() : nullptr;
  const double c = (b - a) * 0.5;
  const double mid = (b + a) * 0.5;
  const double w_scale = c * kHalfPi;
  const double lo = std::min(a, b), hi = std::max(a, b);

  // A node that rounded onto or beyond an end still runs, but counts as 0 when it fails or is
  // not finite there: integrable end singularities must not end the integral.
  auto node = [&](double x) -> PyResult<ComplexPair> {
    if (lo < x && x < hi) return f(x);
    PyResult<ComplexPair> r = f(x);
    if (!r.ok()) return ComplexPair{};
    ComplexPair v = r.value();
    if (!std::isfinite(v.re) || !std::isfinite(v.im)) return ComplexPair{};
    return v;
  };

  std::array<ComplexPair, 3> last{};  // newest level result first
  int levels = 0;
  double ar = 0.0;
  for (int u = 1; u <= depth; ++u) {
    const double h = std::ldexp(1.0, -u);
    ComplexPair sum{}, comp{};
    double e = 0.0;
    if (u == 1) {
      PyResult<ComplexPair> fc = f(mid);
      if (!fc.ok()) return std::move(fc).error();
      sum = {fc.value().re * w_scale, fc.value().im * w_scale};
      e = cx_modulus(fc.value()) * std::fabs(w_scale);
    }
    // Only the nodes new at this level: odd multiples of h.
    std::optional<PyError> failed;
    auto add_node = [&](const TanhSinhNode& n) {
      const double delta = n.d * c;
      PyResult<ComplexPair> r1 = node(b - delta);
      if (!r1.ok()) {
        failed = std::move(r1).error();
        return false;
      }
      PyResult<ComplexPair> r2 = node(a + delta);
      if (!r2.ok()) {
        failed = std::move(r2).error();
        return false;
      }
      const ComplexPair f1 = r1.value(), f2 = r2.value();
      const double w = n.cosh_t * w_scale / n.cosh_s2;
      neumaier_add(sum.re, comp.re, w * (f1.re + f2.re));
      neumaier_add(sum.im, comp.im, w * (f1.im + f2.im));
      e = e + std::fabs(w) * (cx_modulus(f1) + cx_modulus(f2));
      return true;
    };
    if (table) {
      for (const TanhSinhNode& n : (*table)[size_t(u)])
        if (!add_node(n)) break;
    } else {
      for_each_level_node(u, tol, add_node);
    }
    if (failed) return std::move(*failed);
    ComplexPair l{sum.re + comp.re, sum.im + comp.im};
    if (levels > 0) l = {l.re + last[0].re / (2.0 * h), l.im + last[0].im / (2.0 * h)};
    ComplexPair r{h * l.re, h * l.im};
    ar = u > 1 ? h * (ar / (2.0 * h) + e) : h * e;
    last = {r, last[0], last[1]};
    ++levels;
    if (u == 1) continue;
    double err = levels == 2 ? cx_modulus(cx_sub(last[0], last[1])) : tanh_sinh_error(last[0], last[1], last[2], ar, p, eps);
    if (err <= eps) break;
  }
  return last[0];
}

// ---- adaptive Gauss-Kronrod ---------------------------------------------------------------

// Kronrod abscissae in decreasing order; the Gauss 7-point nodes are the 2nd, 4th and 6th.
constexpr std::array<double, 7> kNodes = {0.9914553711208126, 0.9491079123427585, 0.8648644233597691,
                                          0.7415311855993945, 0.5860872354676911, 0.4058451513773972,
                                          0.20778495500789848};
constexpr std::array<double, 7> kKronrod = {0.022935322010529224, 0.06309209262997856, 0.10479001032225019,
                                            0.14065325971552592,  0.1690047266392679,  0.19035057806478542,
                                            0.20443294007529889};
constexpr double kKronrodCentre = 0.20948214108472782;
constexpr std::array<double, 3> kGauss = {0.1294849661688697, 0.27970539148927664, 0.3818300505051189};
constexpr double kGaussCentre = 0.4179591836734694;

struct QuadInterval {
  double lo, hi;
  ComplexPair value;
  double error;
};

template <class G>
PyResult<QuadInterval> gk15_interval(const G& g, double lo, double hi) {
  const double c = (lo + hi) * 0.5;
  PyResult<ComplexPair> rc = g(c);
  if (!rc.ok()) return std::move(rc).error();
  const double hl = (hi - lo) * 0.5;
  ComplexPair k{kKronrodCentre * rc.value().re, kKronrodCentre * rc.value().im};
  ComplexPair gs{kGaussCentre * rc.value().re, kGaussCentre * rc.value().im};
  for (int j = 0; j < 7; ++j) {
    double dx = kNodes[j] * hl;
    PyResult<ComplexPair> r1 = g(c - dx);
    if (!r1.ok()) return std::move(r1).error();
    PyResult<ComplexPair> r2 = g(c + dx);
    if (!r2.ok()) return std::move(r2).error();
    ComplexPair s{r1.value().re + r2.value().re, r1.value().im + r2.value().im};
    if (j % 2 == 1) {
      gs.re += kGauss[j / 2] * s.re;
      gs.im += kGauss[j / 2] * s.im;
    }
    k.re += kKronrod[j] * s.re;
    k.im += kKronrod[j] * s.im;
  }
  ComplexPair value{hl * k.re, hl * k.im};
  double error = std::fabs(hl * (k.re - gs.re)) + std::fabs(hl * (k.im - gs.im));
  return QuadInterval{lo, hi, value, error};
}

struct QuadEstimate {
  ComplexPair value;
  double error = 0.0;
};

QuadEstimate sum_intervals(const std::vector<QuadInterval>& list) {
  QuadEstimate s;
  for (const auto& e : list) {
    s.value.re += e.value.re;
    s.value.im += e.value.im;
    s.error += e.error;
  }
  return s;
}

constexpr int kMaxSplits = 4000;

template <class G>
PyResult<QuadEstimate> gk15_adaptive(const G& g, double lo, double hi) {
  std::vector<QuadInterval> list;
  list.reserve(32);
  PyResult<QuadInterval> first = gk15_interval(g, lo, hi);
  if (!first.ok()) return std::move(first).error();
  list.push_back(first.value());
  int splits = 0;
  for (;;) {
    QuadEstimate s = sum_intervals(list);
    if (std::fmax(1e-14 * cx_modulus(s.value), 1e-300) >= s.error) return s;
    size_t best = 0;
    for (size_t i = 1; i < list.size(); ++i)
      if (total_order_key(list[i].error) >= total_order_key(list[best].error)) best = i;
    QuadInterval chosen = list[best];
    list[best] = list.back();
    list.pop_back();
    double mid = (chosen.lo + chosen.hi) * 0.5;
    if (!(chosen.lo < mid && mid < chosen.hi)) {
      PyResult<QuadInterval> again = gk15_interval(g, chosen.lo, chosen.hi);
      if (!again.ok()) return std::move(again).error();
      list.push_back(again.value());
      return sum_intervals(list);
    }
    PyResult<QuadInterval> left = gk15_interval(g, chosen.lo, mid);
    if (!left.ok()) return std::move(left).error();
    PyResult<QuadInterval> right = gk15_interval(g, mid, chosen.hi);
    if (!right.ok()) return std::move(right).error();
    list.push_back(left.value());
    list.push_back(right.value());
    if (++splits == kMaxSplits) return sum_intervals(list);
  }
}

// x in (0, 1) mapped to end + (1 - x) / x (upper) or end - (1 - x) / x (lower), with the
// Jacobian 1 / x^2.
template <class F>
auto infinite_map(const F& f, double end, bool upper) {
  return [&f, end, upper](double x) -> PyResult<ComplexPair> {
    double t = (1.0 - x) / x;
    PyResult<ComplexPair> r = f(upper ? end + t : end - t);
    if (!r.ok()) return r;
    double x2 = x * x;
    return ComplexPair{r.value().re / x2, r.value().im / x2};
  };
}

template <class F>
PyResult<QuadEstimate> quad_infinite_interval(const F& f, double a, double b) {
  if (a == b) return QuadEstimate{};
  if (a > b) {
    PyResult<QuadEstimate> r = quad_infinite_interval(f, b, a);
    if (!r.ok()) return r;
    return QuadEstimate{{-r.value().value.re, -r.value().value.im}, r.value().error};
  }
  if (std::isinf(a) && std::isinf(b)) {
    PyResult<QuadEstimate> left = gk15_adaptive(infinite_map(f, 0.0, false), 0.0, 1.0);
    if (!left.ok()) return left;
    PyResult<QuadEstimate> right = gk15_adaptive(infinite_map(f, 0.0, true), 0.0, 1.0);
    if (!right.ok()) return right;
    const QuadEstimate& l = left.value();
    const QuadEstimate& r = right.value();
    return QuadEstimate{{l.value.re + r.value.re, l.value.im + r.value.im}, l.error + r.error};
  }
  if (std::isinf(a) && std::isfinite(b)) return gk15_adaptive(infinite_map(f, b, false), 0.0, 1.0);
  if (std::isfinite(a) && std::isinf(b)) return gk15_adaptive(infinite_map(f, a, true), 0.0, 1.0);
  return gk15_adaptive(f, a, b);  // a NaN end
}

// floor(4 + max(0, log2(p / 30))) + 2 levels: 6 at 53 bits.
int tanh_sinh_depth(uint64_t prec) {
  return int(std::floor(4.0 + std::max(0.0, std::log2(double(prec) / 30.0)))) + 2;
}

template <class F>
PyResult<ComplexPair> quad_points(const F& f, std::span<const double> points, uint64_t prec) {
  if (points.size() < 2) return type_error("quad needs at least two points");
  const int depth = tanh_sinh_depth(prec);
  ComplexPair total{};
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    double a = points[i], b = points[i + 1];
    ComplexPair piece{};
    if (a == b) {
      // An empty piece: the integrand is not called.
    } else if (std::isfinite(a) && std::isfinite(b)) {
      PyResult<ComplexPair> r = tanh_sinh(f, a, b, prec, depth);
      if (!r.ok()) return r;
      piece = r.value();
    } else {
      PyResult<QuadEstimate> r = quad_infinite_interval(f, a, b);
      if (!r.ok()) return std::move(r).error();
      piece = r.value().value;
    }
    total.re += piece.re;
    total.im += piece.im;
  }
  return total;
}

}  // namespace

PyResult<ComplexPair> quad_points_f64(const QuadIntegrand& f, std::span<const double> points, uint64_t prec) {
  return quad_points(f, points, prec);
}

// The integrand is called through the same rules as quad_points_f64's, without the indirection
// of a std::function on every call.
PyResult<PyValue> mp_quad(const PyValue& f, const PyValue& points) {
  ZU_TRY(std::vector<PyValue> items, collect_iterable(points));
  std::vector<double> xs;
  xs.reserve(items.size());
  for (const PyValue& item : items) {
    ZU_TRY(double d, value_to_f64(item));
    xs.push_back(d);
  }
  // One Float argument per call; a Complex result is (re, im), any other number (value, 0). An
  // integrand with a float road takes it and charges its steps, as py_call would, without making
  // a value per call; where the road declines, or the steps would reach the work limit, the body
  // runs as always.
  const FloatRoad* road = f.is(Kind::Function) && f.as_function()->road.fn ? &f.as_function()->road : nullptr;
  auto integrand = [&f, road](double x) -> PyResult<ComplexPair> {
    if (road)
      if (const std::optional<double> v = take_float_road(*road, x)) return ComplexPair{*v, 0.0};
    PyValue arg = PyValue::flt(x);
    const std::span<const PyValue> args(&arg, 1);
    // Where the road declined, its body at once: py_call would only try the road again.
    PyResult<PyValue> r = road ? f.as_function()->fn(args) : py_call(f, args);
    if (!r.ok()) return std::move(r).error();
    const PyValue& v = r.value();
    if (v.is(Kind::Complex)) return ComplexPair{v.re(), v.im()};
    ZU_TRY(double d, value_to_f64(v));
    return ComplexPair{d, 0.0};
  };
  ZU_TRY(ComplexPair total, quad_points(integrand, xs, mp_prec_get()));
  if (total.im == 0.0) return PyValue::flt(total.re);
  return PyValue::complex(total.re, total.im);
}

std::optional<PyResult<PyValue>> mp_fsum(std::span<const PyValue> items) {
  const uint64_t p = mp_prec_get();
  if (p <= 53) return std::nullopt;
  BigFloat acc = bf_zero(mp_add_bits(p, 64));
  for (const PyValue& item : items) {
    std::optional<BigFloat> v = value_to_mpf(item);
    if (!v) return PyResult<PyValue>(type_error("fsum of a non-number"));
    mpfr_add(acc.get(), acc.get(), v->get(), MPFR_RNDN);
  }
  return PyResult<PyValue>(mpf_result(mpf_round(std::move(acc), p)));
}

}  // namespace zu
