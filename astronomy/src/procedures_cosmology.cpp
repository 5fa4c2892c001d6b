// The 9 cosmology procedures (distances, volumes, ages and redshifts in a flat universe of matter
// and a cosmological constant without radiation, and the relativistic Doppler shift), and the
// table rows of the 21 cosmology and plasma procedures. H0 is a plain number in km/s/Mpc, every
// other input a float in SI units.
#include <string>
#include <string_view>
#include <utility>

#include "mp/pymp.h"
#include "mp/pympf.h"
#include "procedures_cosmology.h"
#include "runtime/py_arith.h"
#include "runtime/py_compare.h"
#include "runtime/py_ctor.h"
#include "runtime/py_items.h"
#include "runtime/py_pow.h"
#include "runtime/pymath.h"

namespace astronomy {

using namespace zu;

namespace {

constexpr std::string_view kRedshiftNotPositive = "the redshift must be positive";
constexpr std::string_view kOlderThanUniverse = "the lookback time must be shorter than the age of the universe";

// A refusal unless 0 < z; the range test of hubble_constant_si has run before.
PyStatus require_positive_redshift(const PyValue& z) {
  ZU_TRY(bool not_positive, py_le(z, lit(0)));
  if (not_positive) return value_error(std::string(kRedshiftNotPositive));
  return {};
}

// H0s [1/s], z, Om -> D_C [m] = (c / H0) times the integral of 1/E from 0 to z.
PyResult<PyValue> comoving_distance(const PyValue& H0s, const PyValue& z, const PyValue& Om) {
  ZU_TRY(PyValue hubble_distance, py_truediv(const_speed_of_light(), H0s));
  ZU_TRY(PyValue I, comoving_integral(z, Om));
  return py_mul(hubble_distance, I);
}

// The integral of the lookback integrand g over [a, b], a float.
PyResult<PyValue> time_integral(const PyValue& g, PyValue a, PyValue b) {
  const PyValue quad_args[] = {g, make_list_value({std::move(a), std::move(b)})};
  ZU_TRY(PyValue integral, mpmath_call("quad", quad_args));
  return py_float(integral);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Distances

// z, H0 [km/s/Mpc], Om -> D_C [m], D_C_Mpc, D_L_Mpc, D_A_Mpc, mu [mag], D_L [m].
// Refuses H0, Om and z out of range, then z = 0.
PyResult<PyValue> cosmological_distances(PyValue z, PyValue H0, PyValue Om) {
  ZU_TRY(PyValue H0s, hubble_constant_si(H0, Om, z));
  ZU_CHECK(require_positive_redshift(z));
  ZU_TRY(PyValue D_C, comoving_distance(H0s, z, Om));
  ZU_TRY(PyValue stretch, py_add(lit(1), z));
  ZU_TRY(PyValue D_L, py_mul(stretch, D_C));
  ZU_TRY(PyValue D_C_Mpc, py_truediv(D_C, const_megaparsec()));
  ZU_TRY(PyValue D_L_Mpc, py_truediv(D_L, const_megaparsec()));
  ZU_TRY(PyValue stretch_again, py_add(lit(1), z));
  ZU_TRY(PyValue D_A, py_truediv(D_C, stretch_again));
  ZU_TRY(PyValue D_A_Mpc, py_truediv(D_A, const_megaparsec()));
  ZU_TRY(PyValue ten_pc, py_mul(lit(10), const_parsec()));
  ZU_TRY(PyValue ratio, py_truediv(D_L, ten_pc));
  ZU_TRY(PyValue log, math_call("log10", ratio));
  ZU_TRY(PyValue mu, py_mul(lit(5), log));
  return outputs_dict(
      {{"D_C", D_C}, {"D_C_Mpc", D_C_Mpc}, {"D_L_Mpc", D_L_Mpc}, {"D_A_Mpc", D_A_Mpc}, {"mu", mu}, {"D_L", D_L}});
}

// z, H0 [km/s/Mpc], Om -> V [m^3] = (4 pi / 3) D_C^3 over the whole sky, V_Gpc3.
// Refuses H0, Om and z out of range, then z = 0.
PyResult<PyValue> comoving_volume(PyValue z, PyValue H0, PyValue Om) {
  ZU_TRY(PyValue H0s, hubble_constant_si(H0, Om, z));
  ZU_CHECK(require_positive_redshift(z));
  ZU_TRY(PyValue D_C, comoving_distance(H0s, z, Om));
  ZU_TRY(PyValue four_thirds, py_truediv(lit(4), lit(3)));
  ZU_TRY(PyValue sphere, py_mul(four_thirds, lit(kPi)));
  ZU_TRY(PyValue D_C3, py_pow(D_C, lit(3)));
  ZU_TRY(PyValue V, py_mul(sphere, D_C3));
  ZU_TRY(PyValue Gpc, py_mul(lit(1e9), const_parsec()));
  ZU_TRY(PyValue Gpc3, py_pow(Gpc, lit(3)));
  ZU_TRY(PyValue V_Gpc3, py_truediv(V, Gpc3));
  return outputs_dict({{"V", V}, {"V_Gpc3", V_Gpc3}});
}

// z, H0 [km/s/Mpc], Om, D [m] -> theta_arcsec = D / D_A (small angles), scale_kpc_per_arcsec,
// D_A_Mpc. Refuses H0, Om and z out of range, then z = 0, then D not positive.
PyResult<PyValue> angular_size_at_redshift(PyValue z, PyValue H0, PyValue Om, PyValue D) {
  ZU_TRY(PyValue H0s, hubble_constant_si(H0, Om, z));
  ZU_CHECK(require_positive_redshift(z));
  ZU_CHECK(require_positive("the size", {D}));
  ZU_TRY(PyValue D_C, comoving_distance(H0s, z, Om));
  ZU_TRY(PyValue stretch, py_add(lit(1), z));
  ZU_TRY(PyValue D_A, py_truediv(D_C, stretch));
  ZU_TRY(PyValue theta, py_truediv(D, D_A));
  ZU_TRY(PyValue theta_arcsec, py_truediv(theta, const_arcsecond()));
  ZU_TRY(PyValue arc_length, py_mul(D_A, const_arcsecond()));
  ZU_TRY(PyValue kpc, py_mul(lit(1000.0), const_parsec()));
  ZU_TRY(PyValue scale_kpc_per_arcsec, py_truediv(arc_length, kpc));
  ZU_TRY(PyValue D_A_Mpc, py_truediv(D_A, const_megaparsec()));
  return outputs_dict(
      {{"theta_arcsec", theta_arcsec}, {"scale_kpc_per_arcsec", scale_kpc_per_arcsec}, {"D_A_Mpc", D_A_Mpc}});
}

// H0 [km/s/Mpc], Om, z -> H_z [km/s/Mpc], rho_c = 3 H^2 / (8 pi G) [kg/m^3], n_H [1/m^3] in
// proton masses. z = 0 is allowed. Refuses H0, Om and z out of range.
PyResult<PyValue> critical_density(PyValue H0, PyValue Om, PyValue z) {
  ZU_TRY(PyValue H0s, hubble_constant_si(H0, Om, z));
  ZU_TRY(PyValue a, py_add(lit(1), z));
  ZU_TRY(PyValue a3, py_pow(a, lit(3)));
  ZU_TRY(PyValue matter, py_mul(Om, a3));
  ZU_TRY(PyValue matter_plus_one, py_add(matter, lit(1)));
  ZU_TRY(PyValue E2, py_sub(matter_plus_one, Om));
  ZU_TRY(PyValue E, math_call("sqrt", E2));
  ZU_TRY(PyValue H, py_mul(H0s, E));
  ZU_TRY(PyValue three_H, py_mul(lit(3), H));
  ZU_TRY(PyValue numerator, py_mul(three_H, H));
  ZU_TRY(PyValue eight_pi, py_mul(lit(8), lit(kPi)));
  ZU_TRY(PyValue denominator, py_mul(eight_pi, const_gravitational_constant()));
  ZU_TRY(PyValue rho_c, py_truediv(numerator, denominator));
  ZU_TRY(PyValue H_m_per_s_per_Mpc, py_mul(H, const_megaparsec()));
  ZU_TRY(PyValue H_z, py_truediv(H_m_per_s_per_Mpc, lit(1000.0)));
  ZU_TRY(PyValue n_H, py_truediv(rho_c, const_proton_mass()));
  return outputs_dict({{"H_z", H_z}, {"rho_c", rho_c}, {"n_H", n_H}});
}

// ---------------------------------------------------------------------------------------------
// Time

// z, H0 [km/s/Mpc], Om -> age [s] at z and age_Gyr, age_now_Gyr: the integral of
// 1 / ((1 + x) E(x)) from z (or 0) to infinity over H0. Refuses H0, Om and z out of range.
PyResult<PyValue> age_at_redshift(PyValue z, PyValue H0, PyValue Om) {
  ZU_TRY(PyValue H0s, hubble_constant_si(H0, Om, z));
  const PyValue g = make_lookback_integrand(make_inverse_e(Om));
  ZU_TRY(PyValue to_infinity, mp_inf());
  ZU_TRY(PyValue I, time_integral(g, z, to_infinity));
  ZU_TRY(PyValue age, py_truediv(I, H0s));
  ZU_TRY(PyValue to_infinity_again, mp_inf());
  ZU_TRY(PyValue I_now, time_integral(g, lit(0), to_infinity_again));
  ZU_TRY(PyValue age_now, py_truediv(I_now, H0s));
  ZU_TRY(PyValue age_Gyr, py_truediv(age, const_gigayear()));
  ZU_TRY(PyValue age_now_Gyr, py_truediv(age_now, const_gigayear()));
  return outputs_dict({{"age", age}, {"age_Gyr", age_Gyr}, {"age_now_Gyr", age_now_Gyr}});
}

// z, H0 [km/s/Mpc], Om -> t_L [s], t_L_Gyr: the integral of 1 / ((1 + x) E(x)) from 0 to z over
// H0. Refuses H0, Om and z out of range, then z = 0.
PyResult<PyValue> lookback_time(PyValue z, PyValue H0, PyValue Om) {
  ZU_TRY(PyValue H0s, hubble_constant_si(H0, Om, z));
  ZU_CHECK(require_positive_redshift(z));
  const PyValue g = make_lookback_integrand(make_inverse_e(Om));
  ZU_TRY(PyValue I, time_integral(g, lit(0), z));
  ZU_TRY(PyValue t_L, py_truediv(I, H0s));
  ZU_TRY(PyValue t_L_Gyr, py_truediv(t_L, const_gigayear()));
  return outputs_dict({{"t_L", t_L}, {"t_L_Gyr", t_L_Gyr}});
}

namespace {

// t0 [s] = 2 / (3 H0) and z of the emission at lookback time t in a universe of matter alone,
// where the age at z is t0 (1 + z)^(-3/2).
PyResult<std::pair<PyValue, PyValue>> matter_only_redshift(const PyValue& t, const PyValue& H0s) {
  ZU_TRY(PyValue three_H0, py_mul(lit(3), H0s));
  ZU_TRY(PyValue t0, py_truediv(lit(2), three_H0));
  ZU_TRY(bool too_long, py_le(t0, t));
  if (too_long) return value_error(std::string(kOlderThanUniverse));
  ZU_TRY(PyValue emitted, py_sub(t0, t));
  ZU_TRY(PyValue r, py_truediv(emitted, t0));
  ZU_TRY(PyValue minus_two, py_neg(lit(2)));
  ZU_TRY(PyValue p, py_truediv(minus_two, lit(3)));
  ZU_TRY(PyValue stretch, py_pow(r, p));
  ZU_TRY(PyValue z, py_sub(stretch, lit(1)));
  return std::pair{std::move(t0), std::move(z)};
}

// t0 [s] and z of the emission at lookback time t in a flat universe with OL = 1 - Om > 0, where
// the age at z is asinh(s (1 + z)^(-3/2)) / A with s = sqrt(OL / Om), A = 1.5 H0 sqrt(OL).
PyResult<std::pair<PyValue, PyValue>> flat_lambda_redshift(const PyValue& t, const PyValue& H0s, const PyValue& Om) {
  ZU_TRY(PyValue OL, py_sub(lit(1), Om));
  ZU_TRY(PyValue OL_over_Om, py_truediv(OL, Om));
  ZU_TRY(PyValue s, math_call("sqrt", OL_over_Om));
  ZU_TRY(PyValue rate, py_mul(lit(1.5), H0s));
  ZU_TRY(PyValue root_OL, math_call("sqrt", OL));
  ZU_TRY(PyValue A, py_mul(rate, root_OL));
  ZU_TRY(PyValue asinh_s, math_call("asinh", s));
  ZU_TRY(PyValue t0, py_truediv(asinh_s, A));
  ZU_TRY(bool too_long, py_le(t0, t));
  if (too_long) return value_error(std::string(kOlderThanUniverse));
  ZU_TRY(PyValue te, py_sub(t0, t));
  ZU_TRY(PyValue phase, py_mul(A, te));
  ZU_TRY(PyValue sinh_phase, math_call("sinh", phase));
  ZU_TRY(PyValue y, py_truediv(s, sinh_phase));
  ZU_TRY(PyValue p, py_truediv(lit(2), lit(3)));
  ZU_TRY(PyValue stretch, py_pow(y, p));
  ZU_TRY(PyValue z, py_sub(stretch, lit(1)));
  return std::pair{std::move(t0), std::move(z)};
}

}  // namespace

// t [s], H0 [km/s/Mpc], Om -> z of light emitted t ago, age_now_Gyr; the closed form of the age
// inverted, no quadrature. Refuses H0 and Om out of range, t not positive, then t not shorter
// than the present age.
PyResult<PyValue> redshift_at_lookback_time(PyValue t, PyValue H0, PyValue Om) {
  ZU_TRY(PyValue H0s, hubble_constant_si(H0, Om, PyValue::none()));
  ZU_CHECK(require_positive("the lookback time", {t}));
  std::pair<PyValue, PyValue> age_and_z;
  if (py_eq(Om, lit(1))) {
    ZU_TRY(age_and_z, matter_only_redshift(t, H0s));
  } else {
    ZU_TRY(age_and_z, flat_lambda_redshift(t, H0s, Om));
  }
  auto& [t0, z] = age_and_z;
  ZU_TRY(PyValue age_now_Gyr, py_truediv(t0, const_gigayear()));
  return outputs_dict({{"z", z}, {"age_now_Gyr", age_now_Gyr}});
}

// ---------------------------------------------------------------------------------------------
// Doppler redshift

// lam_obs, lam_rest [m] -> z, v [m/s] (positive receding), beta = v / c, d_lambda [m].
// Refuses either wavelength not positive.
PyResult<PyValue> redshift_from_wavelengths(PyValue lam_obs, PyValue lam_rest) {
  ZU_CHECK(require_positive("the two wavelengths", {lam_obs, lam_rest}));
  ZU_TRY(PyValue ratio, py_truediv(lam_obs, lam_rest));
  ZU_TRY(PyValue z, py_sub(ratio, lit(1)));
  ZU_TRY(PyValue beta, doppler_beta(z));
  ZU_TRY(PyValue v, py_mul(beta, const_speed_of_light()));
  ZU_TRY(PyValue d_lambda, py_sub(lam_obs, lam_rest));
  return outputs_dict({{"z", z}, {"v", v}, {"beta", beta}, {"d_lambda", d_lambda}});
}

// z (negative for a blueshift) -> v [m/s], beta = v / c, v_cz = c z [m/s].
// Refuses z outside (-1, 10000].
PyResult<PyValue> recession_velocity_from_redshift(PyValue z) {
  ZU_TRY(PyValue lo, py_neg(lit(1)));
  ZU_TRY(bool above, py_lt(lo, z));
  bool in_range = above;
  if (above) {
    ZU_TRY(in_range, py_le(z, lit(10000.0)));
  }
  if (!in_range) return value_error("the redshift must lie between -1 (excluded) and 10000");
  ZU_TRY(PyValue beta, doppler_beta(z));
  ZU_TRY(PyValue v, py_mul(beta, const_speed_of_light()));
  ZU_TRY(PyValue v_cz, py_mul(const_speed_of_light(), z));
  return outputs_dict({{"v", v}, {"beta", beta}, {"v_cz", v_cz}});
}

// ---------------------------------------------------------------------------------------------
// Table rows

std::span<const ProcRow> cosmology_plasma_rows() {
  static constexpr ProcRow rows[] = {
      procedure_row<&age_at_redshift>("age_at_redshift", {req("z"), req("H0"), req("Om")}),
      procedure_row<&angular_size_at_redshift>("angular_size_at_redshift", {req("z"), req("H0"), req("Om"), req("D")}),
      procedure_row<&comoving_volume>("comoving_volume", {req("z"), req("H0"), req("Om")}),
      procedure_row<&cosmological_distances>("cosmological_distances", {req("z"), req("H0"), req("Om")}),
      procedure_row<&critical_density>("critical_density", {req("H0"), req("Om"), opt("z", Default::Float0)}),
      procedure_row<&lookback_time>("lookback_time", {req("z"), req("H0"), req("Om")}),
      procedure_row<&recession_velocity_from_redshift>("recession_velocity_from_redshift", {req("z")}),
      procedure_row<&redshift_at_lookback_time>("redshift_at_lookback_time", {req("t"), req("H0"), req("Om")}),
      procedure_row<&redshift_from_wavelengths>("redshift_from_wavelengths", {req("lam_obs"), req("lam_rest")}),
      procedure_row<&alfven_speed>("alfven_speed", {req("B"), req("n")}),
      procedure_row<&debye_length>("debye_length", {req("T"), req("n")}),
      procedure_row<&debye_number>("debye_number", {req("T"), req("n")}),
      procedure_row<&gyrofrequency>("gyrofrequency", {req("B"), opt("particle", Default::Electron)}),
      procedure_row<&gyroradius>("gyroradius", {req("B"), req("v_perp"), opt("particle", Default::Electron)}),
      procedure_row<&inertial_length>("inertial_length", {req("n"), opt("particle", Default::Electron)}),
      procedure_row<&lower_hybrid_frequency>("lower_hybrid_frequency", {req("B"), req("n")}),
      procedure_row<&magnetic_pressure>("magnetic_pressure", {req("B")}),
      procedure_row<&plasma_beta>("plasma_beta", {req("T"), req("n"), req("B")}),
      procedure_row<&plasma_frequency>("plasma_frequency", {req("n"), opt("particle", Default::Electron)}),
      procedure_row<&thermal_speed>("thermal_speed",
                                    {req("T"), req("convention"), opt("particle", Default::Electron)}),
      procedure_row<&upper_hybrid_frequency>("upper_hybrid_frequency", {req("B"), req("n")}),
  };
  return rows;
}

}  // namespace astronomy
