// Routines that procedures of one family share: Kepler's equation, the mean anomaly of a true
// anomaly, the overlap of the stellar and planetary disks in a transit, the range test of a
// declination and a latitude, and the masses of the plasma particles. Angles are in radians.
#include <algorithm>
#include <cmath>
#include <utility>

#include "procedure_frame.h"
#include "runtime/py_arith.h"
#include "runtime/py_budget.h"
#include "runtime/py_compare.h"
#include "runtime/py_ctor.h"
#include "runtime/py_items.h"
#include "runtime/py_pow.h"
#include "runtime/pymath.h"

namespace astronomy {

using namespace zu;

namespace {

constexpr int kKeplerSteps = 200;
// Relative size of a Kepler step at which the iteration has converged.
constexpr double kKeplerTolerance = 4e-16;

}  // namespace

// M [rad] in [0, 2 pi), 0 <= e < 0.99 -> E [rad] in [0, 2 pi]. Each Newton point that leaves
// the bracket (lo, hi) is replaced by the bracket's midpoint, so the iteration always ends; after
// 200 steps it returns its last iterate.
PyResult<PyValue> solve_kepler(const PyValue& M, const PyValue& e) {
  PyValue lo = lit(0.0);
  ZU_TRY(PyValue hi, py_mul(lit(2), lit(kPi)));
  ZU_TRY(bool moderate, py_lt(e, lit(0.8)));
  PyValue E = lit(kPi);
  if (moderate) {
    ZU_TRY(PyValue sin_M, math_call("sin", M));
    ZU_TRY(PyValue lift, py_mul(e, sin_M));
    ZU_TRY(E, py_add(M, lift));
  }
  for (int step = 0; step < kKeplerSteps; ++step) {
    ZU_TRY(PyValue sin_E, math_call("sin", E));
    ZU_TRY(PyValue e_sin_E, py_mul(e, sin_E));
    ZU_TRY(PyValue mean_of_E, py_sub(E, e_sin_E));
    ZU_TRY(PyValue f, py_sub(mean_of_E, M));
    ZU_TRY(bool past_root, py_lt(lit(0), f));
    if (past_root)
      hi = E;
    else
      lo = E;
    ZU_TRY(PyValue cos_E, math_call("cos", E));
    ZU_TRY(PyValue e_cos_E, py_mul(e, cos_E));
    ZU_TRY(PyValue slope, py_sub(lit(1), e_cos_E));
    ZU_TRY(PyValue newton_step, py_truediv(f, slope));
    ZU_TRY(PyValue E_new, py_sub(E, newton_step));
    ZU_TRY(bool inside, strictly_between(lo, E_new, hi));
    if (!inside) {
      ZU_TRY(PyValue bracket_sum, py_add(lo, hi));
      ZU_TRY(E_new, py_truediv(bracket_sum, lit(2)));
    }
    ZU_TRY(PyValue change, py_sub(E_new, E));
    ZU_TRY(PyValue change_size, py_abs(change));
    ZU_TRY(PyValue E_size, py_abs(E));
    ZU_TRY(PyValue scale, py_min_max(lit(1.0), E_size, true));
    ZU_TRY(PyValue tolerance, py_mul(lit(kKeplerTolerance), scale));
    ZU_TRY(bool converged, py_le(change_size, tolerance));
    if (converged) return E_new;
    E = std::move(E_new);
  }
  return E;
}

// e, nu [rad] -> M [rad] in [0, 2 pi): the eccentric anomaly from atan2, wrapped by the floor
// modulo, then Kepler's equation.
PyResult<PyValue> mean_anomaly_from_true(const PyValue& e, const PyValue& nu) {
  ZU_TRY(PyValue e2, py_mul(e, e));
  ZU_TRY(PyValue one_less_e2, py_sub(lit(1), e2));
  ZU_TRY(PyValue s, math_call("sqrt", one_less_e2));
  ZU_TRY(PyValue sin_nu, math_call("sin", nu));
  ZU_TRY(PyValue y, py_mul(s, sin_nu));
  ZU_TRY(PyValue cos_nu, math_call("cos", nu));
  ZU_TRY(PyValue x, py_add(e, cos_nu));
  ZU_TRY(PyValue angle, math_atan2(y, x));
  ZU_TRY(PyValue turn, py_mul(lit(2), lit(kPi)));
  ZU_TRY(PyValue E, py_mod(angle, turn));
  ZU_TRY(PyValue sin_E, math_call("sin", E));
  ZU_TRY(PyValue e_sin_E, py_mul(e, sin_E));
  return py_sub(E, e_sin_E);
}

PyValue mean_anomaly_function(PyValue e) {
  return make_function_value([e = std::move(e)](std::span<const PyValue> args) {
    return mean_anomaly_from_true(e, args.empty() ? PyValue::none() : args[0]);
  });
}

// ---------------------------------------------------------------------------------------------
// Disk overlap

namespace {

// The partial-overlap case is charged as many work steps as its direct evaluation takes, so
// that budgets measured in steps keep their meaning.
constexpr int kLensWorkSteps = 34;

// Angle of a triangle opposite its side c, from its three sides (Kahan's formula, accurate to a
// few units in the last place also for needle-like triangles, where the law of cosines is not).
double triangle_angle(double a, double b, double c) {
  if (a < b) std::swap(a, b);
  const double mu = b >= c ? c - (a - b) : b - (a - c);
  const double num = ((a - b) + c) * mu;
  const double den = (a + (b + c)) * ((a - c) + b);
  return 2.0 * std::atan(std::sqrt(std::max(0.0, num / den)));
}

// theta - sin(theta) cos(theta) = (x - sin x) / 2 with x = 2 theta: twice the area of the circular
// segment of half-angle theta in a unit circle. For x below 1 the difference would cancel, so the
// series x^3/3! - x^5/5! + ... is summed instead, nested from its far end.
double segment_area(double theta) {
  const double x = 2.0 * theta;
  if (x >= 1.0) return (x - std::sin(x)) / 2.0;
  const double x2 = x * x;
  double r = 1.0;
  for (int n = 22; n >= 4; n -= 2) r = 1.0 - x2 / double(n * (n + 1)) * r;
  return x * x2 / 6.0 * r / 2.0;
}

// The lens where the two circles cross: the planet's segment beyond the chord plus the star's.
// Summing the two segments, each non-negative, avoids the cancellation of the textbook form
// k^2 kappa1 + kappa0 - sqrt(P) / 2, which loses most digits for a small planet near the limb.
double lens_area(double k, double z) {
  if (z <= k - 1.0) return kPi;  // the star lies inside the planet's disk
  const double kappa1 = triangle_angle(z, k, 1.0);  // at the planet's centre
  const double kappa0 = triangle_angle(z, 1.0, k);  // at the star's centre
  return (k * k) * segment_area(kappa1) + segment_area(kappa0);
}

}  // namespace

// k, z in stellar radii -> area in stellar radii squared: 0.0 when the disks are apart
// (1 + k <= z), pi k^2 when the planet lies within the star (z <= 1 - k), else the lens.
PyResult<PyValue> disk_overlap_area(const PyValue& k, const PyValue& z) {
  ZU_TRY(PyValue reach, py_add(lit(1), k));
  ZU_TRY(bool apart, py_le(reach, z));
  if (apart) return lit(0.0);
  ZU_TRY(PyValue inner, py_sub(lit(1), k));
  ZU_TRY(bool within_star, py_le(z, inner));
  if (within_star) {
    ZU_TRY(PyValue pi_k, py_mul(lit(kPi), k));
    return py_mul(pi_k, k);
  }
  ZU_TRY(double kf, value_to_f64(k));
  ZU_TRY(double zf, value_to_f64(z));
  for (int i = 0; i < kLensWorkSteps; ++i) ZU_CHECK(charge_work());
  return lit(lens_area(kf, zf));
}

// ---------------------------------------------------------------------------------------------

namespace {

// -pi/2 <= angle <= pi/2, each bound formed afresh, the upper one only when the lower one holds.
PyResult<bool> within_right_angle(const PyValue& angle) {
  ZU_TRY(PyValue minus_pi, py_neg(lit(kPi)));
  ZU_TRY(PyValue lower, py_truediv(minus_pi, lit(2)));
  ZU_TRY(bool above, py_le(lower, angle));
  if (!above) return false;
  ZU_TRY(PyValue upper, py_truediv(lit(kPi), lit(2)));
  return py_le(angle, upper);
}

}  // namespace

// dec, lat [rad] -> None. Refuses either outside [-pi/2, pi/2], the declination first.
PyResult<PyValue> check_dec_lat(const PyValue& dec, const PyValue& lat) {
  ZU_TRY(bool dec_ok, within_right_angle(dec));
  if (!dec_ok) return value_error("the declination must lie between -90 and 90 degrees");
  ZU_TRY(bool lat_ok, within_right_angle(lat));
  if (!lat_ok) return value_error("the latitude must lie between -90 and 90 degrees");
  return PyValue::none();
}

// "electron" or "proton" -> mass [kg]. Refuses any other name, compared exactly.
PyResult<PyValue> particle_mass(const PyValue& name) {
  ZU_TRY(bool known, py_contains(const_particles(), name));
  if (!known) return value_error("the particle must be 'electron' or 'proton'");
  ZU_TRY(PyValue entry, py_getitem(const_particles(), name));
  return py_getitem(entry, lit(0));
}

}  // namespace astronomy
