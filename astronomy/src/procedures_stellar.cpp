// The 16 stellar procedures: magnitudes and distance modulus, bolometric magnitudes, magnitude
// arithmetic, distances, blackbody relations, free fall and Saha ionisation. Inputs arrive as
// floats in SI units; each step is one operation of the value runtime, in the order written.
#include <string_view>

#include "procedure_frame.h"
#include "runtime/py_arith.h"
#include "runtime/py_ctor.h"
#include "runtime/py_items.h"
#include "runtime/py_pow.h"
#include "runtime/pymath.h"

namespace astronomy {

using namespace zu;

namespace {

constexpr std::string_view kNegativeExtinction = "the extinction A must not be negative";

// -2.5 log10(x): the magnitude of a flux or luminosity ratio.
PyResult<PyValue> magnitude_of_ratio(const PyValue& x) {
  ZU_TRY(PyValue log, math_call("log10", x));
  ZU_TRY(PyValue factor, py_neg(lit(2.5)));
  return py_mul(factor, log);
}

// 4 pi, an int times a float.
PyResult<PyValue> four_pi() { return py_mul(lit(4), lit(kPi)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Absolute magnitude and distance modulus

// m [mag], d [m], A [mag] -> M [mag], mu = 5 log10(d / 10 pc), d_pc. Refuses d <= 0 and A < 0.
PyResult<PyValue> absolute_magnitude(PyValue m, PyValue d, PyValue A) {
  ZU_CHECK(require_positive("the distance", {d}));
  ZU_TRY(bool negative, py_lt(A, lit(0)));
  if (negative) return value_error(std::string(kNegativeExtinction));
  ZU_TRY(PyValue q, py_truediv(d, const_parsec()));
  ZU_TRY(PyValue log, math_call("log10", q));
  ZU_TRY(PyValue p, py_mul(lit(5), log));
  ZU_TRY(PyValue mu, py_sub(p, lit(5)));
  ZU_TRY(PyValue apparent_less_mu, py_sub(m, mu));
  ZU_TRY(PyValue M, py_sub(apparent_less_mu, A));
  ZU_TRY(PyValue d_pc, py_truediv(d, const_parsec()));
  return outputs_dict({{"M", M}, {"mu", mu}, {"d_pc", d_pc}});
}

// m, M, A [mag] -> d [m], d_pc, d_ly, mu = m - M - A. Refuses A < 0 and mu outside (-10, 60).
PyResult<PyValue> distance_from_distance_modulus(PyValue m, PyValue M, PyValue A) {
  ZU_TRY(bool negative, py_lt(A, lit(0)));
  if (negative) return value_error(std::string(kNegativeExtinction));
  ZU_TRY(PyValue difference, py_sub(m, M));
  ZU_TRY(PyValue mu, py_sub(difference, A));
  ZU_TRY(bool in_range, strictly_between(lit(-10), mu, lit(60)));
  if (!in_range) return value_error("the distance modulus must lie between -10 and 60 magnitudes");
  ZU_TRY(PyValue fifth, py_truediv(mu, lit(5)));
  ZU_TRY(PyValue exponent, py_add(fifth, lit(1)));
  ZU_TRY(PyValue d_pc, py_pow(lit(10), exponent));
  ZU_TRY(PyValue d, py_mul(d_pc, const_parsec()));
  ZU_TRY(PyValue d_again, py_mul(d_pc, const_parsec()));
  ZU_TRY(PyValue d_ly, py_truediv(d_again, const_light_year()));
  return outputs_dict({{"d", d}, {"d_pc", d_pc}, {"d_ly", d_ly}, {"mu", mu}});
}

// ---------------------------------------------------------------------------------------------
// Bolometric magnitudes (zero point L0 = 3.0128e28 W)

// L [W], d [m] -> m_bol, F [W/m^2], M_bol. Refuses L or d not positive.
PyResult<PyValue> apparent_bolometric_magnitude(PyValue L, PyValue d) {
  ZU_CHECK(require_positive("the luminosity and the distance", {L, d}));
  ZU_TRY(PyValue k, four_pi());
  ZU_TRY(PyValue kd, py_mul(k, d));
  ZU_TRY(PyValue sphere, py_mul(kd, d));
  ZU_TRY(PyValue F, py_truediv(L, sphere));
  ZU_TRY(PyValue flux_ratio, py_truediv(F, const_flux_zero_point()));
  ZU_TRY(PyValue m_bol, magnitude_of_ratio(flux_ratio));
  ZU_TRY(PyValue luminosity_ratio, py_truediv(L, const_luminosity_zero_point()));
  ZU_TRY(PyValue M_bol, magnitude_of_ratio(luminosity_ratio));
  return outputs_dict({{"m_bol", m_bol}, {"F", F}, {"M_bol", M_bol}});
}

// L [W] -> M_bol, L_Lsun. Refuses L not positive.
PyResult<PyValue> bolometric_magnitude_from_luminosity(PyValue L) {
  ZU_CHECK(require_positive("the luminosity", {L}));
  ZU_TRY(PyValue ratio, py_truediv(L, const_luminosity_zero_point()));
  ZU_TRY(PyValue M_bol, magnitude_of_ratio(ratio));
  ZU_TRY(PyValue L_Lsun, py_truediv(L, const_solar_luminosity()));
  return outputs_dict({{"M_bol", M_bol}, {"L_Lsun", L_Lsun}});
}

// M_bol [mag] -> L [W], L_Lsun. Refuses M_bol outside (-30, 40).
PyResult<PyValue> luminosity_from_bolometric_magnitude(PyValue M_bol) {
  ZU_TRY(bool in_range, strictly_between(lit(-30), M_bol, lit(40)));
  if (!in_range) return value_error("the absolute bolometric magnitude must lie between -30 and 40");
  ZU_TRY(PyValue factor, py_neg(lit(0.4)));
  ZU_TRY(PyValue exponent, py_mul(factor, M_bol));
  ZU_TRY(PyValue power, py_pow(lit(10), exponent));
  ZU_TRY(PyValue L, py_mul(const_luminosity_zero_point(), power));
  ZU_TRY(PyValue L_Lsun, py_truediv(L, const_solar_luminosity()));
  return outputs_dict({{"L", L}, {"L_Lsun", L_Lsun}});
}

// ---------------------------------------------------------------------------------------------
// Magnitude arithmetic

// m1, m2 [mag] -> m, the two stars seen as one, and the brightening over the brighter one.
// Computed from the brighter magnitude, so the sum of fluxes never overflows. Refuses
// |m1 - m2| > 100.
PyResult<PyValue> combined_magnitude(PyValue m1, PyValue m2) {
  ZU_TRY(PyValue difference, py_sub(m1, m2));
  ZU_TRY(PyValue separation, py_abs(difference));
  ZU_TRY(bool too_far, py_lt(lit(100), separation));
  if (too_far) return value_error("the two magnitudes must differ by at most 100");
  ZU_TRY(PyValue base, py_min_max(m1, m2, false));
  ZU_TRY(PyValue difference_again, py_sub(m1, m2));
  ZU_TRY(PyValue separation_again, py_abs(difference_again));
  ZU_TRY(PyValue factor, py_neg(lit(0.4)));
  ZU_TRY(PyValue x, py_mul(factor, separation_again));
  ZU_TRY(PyValue fainter_share, py_pow(lit(10), x));
  ZU_TRY(PyValue s, py_add(lit(1), fainter_share));
  ZU_TRY(PyValue log, math_call("log10", s));
  ZU_TRY(PyValue gain, py_mul(lit(2.5), log));
  ZU_TRY(PyValue m, py_sub(base, gain));
  ZU_TRY(PyValue brightening, py_sub(base, m));
  return outputs_dict({{"m", m}, {"brightening", brightening}});
}

// m1, m2 [mag] -> ratio = F1/F2 = 10^(-0.4 (m1 - m2)), dm = m1 - m2. Refuses |dm| > 100.
PyResult<PyValue> flux_ratio_from_magnitudes(PyValue m1, PyValue m2) {
  ZU_TRY(PyValue dm, py_sub(m1, m2));
  ZU_TRY(PyValue separation, py_abs(dm));
  ZU_TRY(bool too_far, py_lt(lit(100), separation));
  if (too_far) return value_error("the magnitude difference must be at most 100");
  ZU_TRY(PyValue factor, py_neg(lit(0.4)));
  ZU_TRY(PyValue exponent, py_mul(factor, dm));
  ZU_TRY(PyValue ratio, py_pow(lit(10), exponent));
  return outputs_dict({{"ratio", ratio}, {"dm", dm}});
}

// ratio = F1/F2 -> dm = m1 - m2 = -2.5 log10(ratio). Refuses a ratio that is not positive.
PyResult<PyValue> magnitude_difference_from_flux_ratio(PyValue ratio) {
  ZU_CHECK(require_positive("the flux ratio", {ratio}));
  ZU_TRY(PyValue dm, magnitude_of_ratio(ratio));
  return outputs_dict({{"dm", dm}});
}

// ---------------------------------------------------------------------------------------------
// Distances

// p [rad] -> d [m], d_pc = 1 / p in arcseconds, d_ly, p_arcsec. Refuses p not positive.
PyResult<PyValue> parallax_distance(PyValue p) {
  ZU_CHECK(require_positive("the parallax", {p}));
  ZU_TRY(PyValue d_pc, py_truediv(const_arcsecond(), p));
  ZU_TRY(PyValue d, py_mul(d_pc, const_parsec()));
  ZU_TRY(PyValue d_again, py_mul(d_pc, const_parsec()));
  ZU_TRY(PyValue d_ly, py_truediv(d_again, const_light_year()));
  ZU_TRY(PyValue p_arcsec, py_truediv(p, const_arcsecond()));
  return outputs_dict({{"d", d}, {"d_pc", d_pc}, {"d_ly", d_ly}, {"p_arcsec", p_arcsec}});
}

// L [W], F [W/m^2] -> d = sqrt(L / (4 pi F)) [m], d_pc, d_ly. Refuses L or F not positive.
PyResult<PyValue> distance_from_flux(PyValue L, PyValue F) {
  ZU_CHECK(require_positive("the luminosity and the flux", {L, F}));
  ZU_TRY(PyValue k, four_pi());
  ZU_TRY(PyValue kF, py_mul(k, F));
  ZU_TRY(PyValue q, py_truediv(L, kF));
  ZU_TRY(PyValue d, math_call("sqrt", q));
  ZU_TRY(PyValue d_pc, py_truediv(d, const_parsec()));
  ZU_TRY(PyValue d_ly, py_truediv(d, const_light_year()));
  return outputs_dict({{"d", d}, {"d_pc", d_pc}, {"d_ly", d_ly}});
}

// d [m] -> d_m, d_km, d_au, d_ly, d_pc. Refuses d not positive.
PyResult<PyValue> distance_unit_conversion(PyValue d) {
  ZU_CHECK(require_positive("the distance", {d}));
  ZU_TRY(PyValue d_km, py_truediv(d, lit(1000.0)));
  ZU_TRY(PyValue d_au, py_truediv(d, const_astronomical_unit()));
  ZU_TRY(PyValue d_ly, py_truediv(d, const_light_year()));
  ZU_TRY(PyValue d_pc, py_truediv(d, const_parsec()));
  return outputs_dict({{"d_m", d}, {"d_km", d_km}, {"d_au", d_au}, {"d_ly", d_ly}, {"d_pc", d_pc}});
}

// ---------------------------------------------------------------------------------------------
// Stellar radiation and collapse

// L [W], R [m] -> T = (L / (4 pi sigma R^2))^(1/4) [K]. Refuses L or R not positive.
PyResult<PyValue> effective_temperature(PyValue L, PyValue R) {
  ZU_CHECK(require_positive("the luminosity and the radius", {L, R}));
  ZU_TRY(PyValue a, four_pi());
  ZU_TRY(PyValue b, py_mul(a, const_stefan_boltzmann()));
  ZU_TRY(PyValue c, py_mul(b, R));
  ZU_TRY(PyValue d, py_mul(c, R));
  ZU_TRY(PyValue e, py_truediv(L, d));
  ZU_TRY(PyValue T, py_pow(e, lit(0.25)));
  return outputs_dict({{"T", T}});
}

// R [m], T [K] -> L = 4 pi R^2 sigma T^4 [W], L_Lsun. Refuses R or T not positive.
PyResult<PyValue> stellar_luminosity(PyValue R, PyValue T) {
  ZU_CHECK(require_positive("the radius and the temperature", {R, T}));
  ZU_TRY(PyValue a, four_pi());
  ZU_TRY(PyValue b, py_mul(a, R));
  ZU_TRY(PyValue c, py_mul(b, R));
  ZU_TRY(PyValue d, py_mul(c, const_stefan_boltzmann()));
  ZU_TRY(PyValue t4, py_pow(T, lit(4)));
  ZU_TRY(PyValue L, py_mul(d, t4));
  ZU_TRY(PyValue L_Lsun, py_truediv(L, const_solar_luminosity()));
  return outputs_dict({{"L", L}, {"L_Lsun", L_Lsun}});
}

// L [W], T [K] -> R = sqrt(L / (4 pi sigma)) / T^2 [m], R_Rsun. Refuses L or T not positive.
// T enters squared after the root, never to the fourth power.
PyResult<PyValue> stellar_radius(PyValue L, PyValue T) {
  ZU_CHECK(require_positive("the luminosity and the temperature", {L, T}));
  ZU_TRY(PyValue a, four_pi());
  ZU_TRY(PyValue b, py_mul(a, const_stefan_boltzmann()));
  ZU_TRY(PyValue c, py_truediv(L, b));
  ZU_TRY(PyValue s, math_call("sqrt", c));
  ZU_TRY(PyValue t2, py_mul(T, T));
  ZU_TRY(PyValue R, py_truediv(s, t2));
  ZU_TRY(PyValue R_Rsun, py_truediv(R, const_solar_radius()));
  return outputs_dict({{"R", R}, {"R_Rsun", R_Rsun}});
}

// rho [kg/m^3] -> t_ff = sqrt(3 pi / (32 G rho)) [s], t_ff_yr. Refuses rho not positive.
PyResult<PyValue> free_fall_time(PyValue rho) {
  ZU_CHECK(require_positive("the density", {rho}));
  ZU_TRY(PyValue a, py_mul(lit(3), lit(kPi)));
  ZU_TRY(PyValue b, py_mul(lit(32), const_gravitational_constant()));
  ZU_TRY(PyValue c, py_mul(b, rho));
  ZU_TRY(PyValue d, py_truediv(a, c));
  ZU_TRY(PyValue t_ff, math_call("sqrt", d));
  ZU_TRY(PyValue t_ff_yr, py_truediv(t_ff, const_julian_year()));
  return outputs_dict({{"t_ff", t_ff}, {"t_ff_yr", t_ff_yr}});
}

// ---------------------------------------------------------------------------------------------
// Saha ionisation of pure hydrogen

// T [K], n [m^-3] (hydrogen nuclei) -> ionised fraction x, neutral fraction, n_e [m^-3], from
// x^2 / (1 - x) = S = (2 pi m_e k T / h^2)^(3/2) exp(-chi / kT) / n. Both fractions come from
// forms without subtraction, so each keeps full precision near 0 and near 1. Refuses T or n not
// positive, T outside [1000 K, 1e6 K], and S outside (1e-200, 1e14), where the fraction cannot
// be resolved.
PyResult<PyValue> saha_hydrogen_ionization(PyValue T, PyValue n) {
  ZU_CHECK(require_positive("the temperature and the density", {T, n}));
  ZU_TRY(bool in_range, within(lit(1000), T, lit(1000000.0)));
  if (!in_range) return value_error("the temperature must lie between 1000 K and 1e6 K");

  ZU_TRY(PyValue a1, py_mul(lit(2), lit(kPi)));
  ZU_TRY(PyValue a2, py_mul(a1, const_electron_mass()));
  ZU_TRY(PyValue a3, py_mul(a2, const_boltzmann()));
  ZU_TRY(PyValue a, py_mul(a3, T));
  ZU_TRY(PyValue b, py_pow(const_planck(), lit(2)));
  ZU_TRY(PyValue ab, py_truediv(a, b));
  ZU_TRY(PyValue c, py_pow(ab, lit(1.5)));
  ZU_TRY(PyValue minus_chi, py_neg(const_hydrogen_ionization()));
  ZU_TRY(PyValue kT, py_mul(const_boltzmann(), T));
  ZU_TRY(PyValue exponent, py_truediv(minus_chi, kT));
  ZU_TRY(PyValue boltzmann_factor, math_call("exp", exponent));
  ZU_TRY(PyValue ce, py_mul(c, boltzmann_factor));
  ZU_TRY(PyValue S, py_truediv(ce, n));

  ZU_TRY(bool resolvable, strictly_between(lit(1e-200), S, lit(1e14)));
  if (!resolvable)
    return value_error(
        "the hydrogen is completely neutral or completely ionized at these conditions (fraction not resolvable)");

  // x = 2S / (S + sqrt(S^2 + 4S)), the root of x^2 + S x - S = 0 in (0, 1).
  ZU_TRY(PyValue p, py_mul(lit(2), S));
  ZU_TRY(PyValue S2, py_mul(S, S));
  ZU_TRY(PyValue S4, py_mul(lit(4), S));
  ZU_TRY(PyValue q, py_add(S2, S4));
  ZU_TRY(PyValue root, math_call("sqrt", q));
  ZU_TRY(PyValue denominator, py_add(S, root));
  ZU_TRY(PyValue x, py_truediv(p, denominator));
  // 1 - x = x^2 / S by the equation itself.
  ZU_TRY(PyValue x2, py_mul(x, x));
  ZU_TRY(PyValue neutral, py_truediv(x2, S));
  ZU_TRY(PyValue n_e, py_mul(x, n));
  return outputs_dict({{"x", x}, {"neutral", neutral}, {"n_e", n_e}});
}

// ---------------------------------------------------------------------------------------------

std::span<const ProcRow> stellar_rows() {
  static constexpr ProcRow rows[] = {
      procedure_row<&absolute_magnitude>("absolute_magnitude", {req("m"), req("d"), opt("A", Default::Float0)}),
      procedure_row<&distance_from_distance_modulus>("distance_from_distance_modulus",
                                                     {req("m"), req("M"), opt("A", Default::Float0)}),
      procedure_row<&apparent_bolometric_magnitude>("apparent_bolometric_magnitude", {req("L"), req("d")}),
      procedure_row<&bolometric_magnitude_from_luminosity>("bolometric_magnitude_from_luminosity", {req("L")}),
      procedure_row<&luminosity_from_bolometric_magnitude>("luminosity_from_bolometric_magnitude", {req("M_bol")}),
      procedure_row<&combined_magnitude>("combined_magnitude", {req("m1"), req("m2")}),
      procedure_row<&flux_ratio_from_magnitudes>("flux_ratio_from_magnitudes", {req("m1"), req("m2")}),
      procedure_row<&magnitude_difference_from_flux_ratio>("magnitude_difference_from_flux_ratio", {req("ratio")}),
      procedure_row<&parallax_distance>("parallax_distance", {req("p")}),
      procedure_row<&distance_from_flux>("distance_from_flux", {req("L"), req("F")}),
      procedure_row<&distance_unit_conversion>("distance_unit_conversion", {req("d")}),
      procedure_row<&effective_temperature>("effective_temperature", {req("L"), req("R")}),
      procedure_row<&stellar_luminosity>("stellar_luminosity", {req("R"), req("T")}),
      procedure_row<&stellar_radius>("stellar_radius", {req("L"), req("T")}),
      procedure_row<&free_fall_time>("free_fall_time", {req("rho")}),
      procedure_row<&saha_hydrogen_ionization>("saha_hydrogen_ionization", {req("T"), req("n")}),
  };
  return rows;
}

}  // namespace astronomy
