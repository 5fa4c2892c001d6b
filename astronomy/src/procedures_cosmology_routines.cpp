// Routines of the cosmology procedures: the common test and conversion of H0, the integrands of a
// flat universe of matter and a cosmological constant without radiation, the comoving integral,
// and the relativistic Doppler relation. The square root and the quadrature are the
// multi-precision module's, at the working precision of 53 bits that no procedure changes.
#include <cmath>
#include <utility>

#include "mp/pymp.h"
#include "procedures_cosmology.h"
#include "runtime/py_arith.h"
#include "runtime/py_ctor.h"
#include "runtime/py_items.h"
#include "runtime/py_pow.h"

namespace astronomy {

using namespace zu;

// H0 [km/s/Mpc], Om, z or None -> H0 [1/s]. Each range includes its bounds; its upper test runs
// only when the lower one holds.
PyResult<PyValue> hubble_constant_si(const PyValue& H0, const PyValue& Om, const PyValue& z) {
  ZU_TRY(bool H0_ok, within(lit(1), H0, lit(1000)));
  if (!H0_ok) return value_error("H0 must lie between 1 and 1000 km/s/Mpc");
  ZU_TRY(bool Om_ok, within(lit(0.01), Om, lit(1)));
  if (!Om_ok) return value_error("Omega_m must lie between 0.01 and 1 (flat universe: Omega_Lambda = 1 - Omega_m)");
  if (!z.is(Kind::None)) {
    ZU_TRY(bool z_ok, within(lit(0), z, lit(1100)));
    if (!z_ok) return value_error("the redshift must lie between 0 and 1100");
  }
  ZU_TRY(PyValue H0_m_per_s_per_Mpc, py_mul(H0, lit(1000.0)));
  return py_truediv(H0_m_per_s_per_Mpc, const_megaparsec());
}

// Om, z -> 1 / E(z). The radicand is Om (1 + z)^3 plus (1 - Om), summed in that grouping.
PyResult<PyValue> inverse_e(const PyValue& Om, const PyValue& z) {
  ZU_TRY(PyValue a, py_add(lit(1), z));
  ZU_TRY(PyValue a3, py_pow(a, lit(3)));
  ZU_TRY(PyValue matter, py_mul(Om, a3));
  ZU_TRY(PyValue lambda, py_sub(lit(1), Om));
  ZU_TRY(PyValue E2, py_add(matter, lambda));
  const PyValue radicand[] = {E2};
  ZU_TRY(PyValue E, mpmath_call("sqrt", radicand));
  return py_truediv(lit(1), E);
}

namespace {

const PyValue kNoArgument = PyValue::none();

// The first argument of a call, or None when there is none; further arguments are ignored. Read
// in place: the integrands run a thousand times per quadrature.
const PyValue& first_argument(std::span<const PyValue> args) { return args.empty() ? kNoArgument : args[0]; }

// inverse_e of the Float Om (road.constant) and a Float z as doubles, step for step: 1 + z, its
// cube by pow, Om times it, 1 - Om, their sum, its square root and 1 over it, five charged steps.
// Declines where inverse_e leaves plain float arithmetic: a cube or radicand that is not finite
// (pow's overflow error), a radicand not above zero (a complex root, or a division by zero), and
// a precision above 53 bits (the multi-precision square root).
FloatRoadResult inverse_e_road(const FloatRoad& road, double z) {
  const double Om = road.constant;
  const double a = 1.0 + z;
  const double a3 = std::pow(a, 3.0);
  const double matter = Om * a3;
  const double lambda = 1.0 - Om;
  const double E2 = matter + lambda;
  if (!std::isfinite(a3) || !(E2 > 0.0) || !std::isfinite(E2) || mp_is_extended()) return {};
  return {1.0 / std::sqrt(E2), 5, true};
}

// lookback_integrand of a function value with a float road (road.inner) and a Float z: its
// road's result over 1 + z, two steps more than the inner road's. Declines where the inner road
// does and where 1 + z is zero (a division by zero).
FloatRoadResult lookback_integrand_road(const FloatRoad& road, double z) {
  const FloatRoadResult v = road.inner->fn(*road.inner, z);
  if (!v.ok) return {};
  const double w = 1.0 + z;
  if (w == 0.0) return {};
  return {v.value / w, v.steps + 2, true};
}

}  // namespace

PyValue make_inverse_e(PyValue Om) {
  const FloatRoad road = Om.is(Kind::Float) ? FloatRoad{inverse_e_road, Om.as_float()} : FloatRoad{};
  return make_function_value(
      [Om = std::move(Om)](std::span<const PyValue> args) { return inverse_e(Om, first_argument(args)); }, road);
}

// f, z -> f(z) / (1 + z).
PyResult<PyValue> lookback_integrand(const PyValue& f, const PyValue& z) {
  ZU_TRY(PyValue v, py_call(f, std::span<const PyValue>(&z, 1)));
  ZU_TRY(PyValue w, py_add(lit(1), z));
  return py_truediv(v, w);
}

PyValue make_lookback_integrand(PyValue f) {
  // The body holds f, so the road of f lives as long as this one.
  const FloatRoad* inner = f.is(Kind::Function) && f.as_function()->road.fn ? &f.as_function()->road : nullptr;
  const FloatRoad road = inner ? FloatRoad{lookback_integrand_road, 0.0, inner} : FloatRoad{};
  return make_function_value(
      [f = std::move(f)](std::span<const PyValue> args) { return lookback_integrand(f, first_argument(args)); }, road);
}

// z, Om -> the integral of 1/E from 0 to z, a float; 0.0 unless 0 < z.
PyResult<PyValue> comoving_integral(const PyValue& z, const PyValue& Om) {
  ZU_TRY(bool positive, py_lt(lit(0), z));
  if (!positive) return lit(0.0);
  const PyValue quad_args[] = {make_inverse_e(Om), make_list_value({lit(0), z})};
  ZU_TRY(PyValue integral, mpmath_call("quad", quad_args));
  return py_float(integral);
}

// z -> v / c with q = (1 + z)^2: (q - 1) / (q + 1).
PyResult<PyValue> doppler_beta(const PyValue& z) {
  ZU_TRY(PyValue a, py_add(lit(1), z));
  ZU_TRY(PyValue q, py_pow(a, lit(2)));
  ZU_TRY(PyValue n, py_sub(q, lit(1)));
  ZU_TRY(PyValue m, py_add(q, lit(1)));
  return py_truediv(n, m);
}

}  // namespace astronomy
