// The 12 plasma procedures: plasma, hybrid and gyro frequencies, the gyroradius and the inertial
// length, the Debye length and number, plasma beta, magnetic pressure, the Alfven speed and
// thermal speeds. Inputs are floats in SI units (K, 1/m^3, T, m/s); a species is "electron" or
// "proton", singly charged. Squares are products, never powers.
#include "procedures_cosmology.h"
#include "runtime/py_arith.h"
#include "runtime/py_items.h"
#include "runtime/py_pow.h"
#include "runtime/pymath.h"

namespace astronomy {

using namespace zu;

namespace {

// omega / (2 pi): a frequency in Hz from an angular frequency in rad/s.
PyResult<PyValue> cycles(const PyValue& omega) {
  ZU_TRY(PyValue turn, two_pi());
  return py_truediv(omega, turn);
}

// n e^2, formed as (n e) e.
PyResult<PyValue> charge_density_squared(const PyValue& n) {
  ZU_TRY(PyValue ne, py_mul(n, const_elementary_charge()));
  return py_mul(ne, const_elementary_charge());
}

// n [1/m^3], particle -> omega_p [rad/s] = sqrt(n e^2 / (eps0 m)).
PyResult<PyValue> plasma_omega(const PyValue& n, const PyValue& particle) {
  ZU_TRY(PyValue a, charge_density_squared(n));
  PyValue eps0 = const_eps0();
  ZU_TRY(PyValue m, particle_mass(particle));
  ZU_TRY(PyValue eps0_m, py_mul(eps0, m));
  ZU_TRY(PyValue omega_p2, py_truediv(a, eps0_m));
  return math_call("sqrt", omega_p2);
}

// e B / m [rad/s], the gyrofrequency of a singly charged particle of mass m.
PyResult<PyValue> gyro_omega(const PyValue& B, const PyValue& m) {
  ZU_TRY(PyValue q, py_mul(const_elementary_charge(), B));
  return py_truediv(q, m);
}

// n e^2 / (eps0 m) [rad^2/s^2], the square of a plasma frequency.
PyResult<PyValue> plasma_omega_squared(const PyValue& n, const PyValue& m) {
  ZU_TRY(PyValue a, charge_density_squared(n));
  ZU_TRY(PyValue eps0_m, py_mul(const_eps0(), m));
  return py_truediv(a, eps0_m);
}

// T [K], n [1/m^3] -> lambda_D [m] = sqrt(eps0 k T / (n e^2)).
PyResult<PyValue> debye_radius(const PyValue& T, const PyValue& n) {
  ZU_TRY(PyValue eps0_k, py_mul(const_eps0(), const_boltzmann()));
  ZU_TRY(PyValue thermal, py_mul(eps0_k, T));
  ZU_TRY(PyValue screening, charge_density_squared(n));
  ZU_TRY(PyValue lambda2, py_truediv(thermal, screening));
  return math_call("sqrt", lambda2);
}

// B [T] -> B^2 / (2 mu0) [Pa].
PyResult<PyValue> field_pressure(const PyValue& B) {
  ZU_TRY(PyValue B2, py_mul(B, B));
  ZU_TRY(PyValue two_mu0, py_mul(lit(2), const_mu0()));
  return py_truediv(B2, two_mu0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Frequencies

// n [1/m^3], particle -> omega_p [rad/s], f_p [Hz]. Refuses n not positive, then the particle.
PyResult<PyValue> plasma_frequency(PyValue n, PyValue particle) {
  ZU_CHECK(require_positive("the density", {n}));
  ZU_TRY(PyValue omega_p, plasma_omega(n, particle));
  ZU_TRY(PyValue f_p, cycles(omega_p));
  return outputs_dict({{"omega_p", omega_p}, {"f_p", f_p}});
}

// B [T], n [1/m^3] of the electrons -> omega_uh = sqrt(omega_pe^2 + omega_ce^2) [rad/s], f_uh
// [Hz]. Refuses B or n not positive.
PyResult<PyValue> upper_hybrid_frequency(PyValue B, PyValue n) {
  ZU_CHECK(require_positive("the field and the density", {B, n}));
  ZU_TRY(PyValue wpe2, plasma_omega_squared(n, const_electron_mass()));
  ZU_TRY(PyValue wce, gyro_omega(B, const_electron_mass()));
  ZU_TRY(PyValue wce2, py_mul(wce, wce));
  ZU_TRY(PyValue sum, py_add(wpe2, wce2));
  ZU_TRY(PyValue omega_uh, math_call("sqrt", sum));
  ZU_TRY(PyValue f_uh, cycles(omega_uh));
  return outputs_dict({{"omega_uh", omega_uh}, {"f_uh", f_uh}});
}

// B [T], n [1/m^3] of electrons and of protons -> omega_lh [rad/s], the cold-plasma lower hybrid
// frequency from 1 / omega_lh^2 = 1 / (omega_ci^2 + omega_pi^2) + 1 / (omega_ci omega_ce), and
// f_lh [Hz]. The omega_ci^2 term keeps a tenuous plasma at omega_ci; where omega_pi >> omega_ci
// it is the dense-plasma form. Refuses B or n not positive.
PyResult<PyValue> lower_hybrid_frequency(PyValue B, PyValue n) {
  ZU_CHECK(require_positive("the field and the density", {B, n}));
  ZU_TRY(PyValue wci, gyro_omega(B, const_proton_mass()));
  ZU_TRY(PyValue wce, gyro_omega(B, const_electron_mass()));
  ZU_TRY(PyValue wpi2, plasma_omega_squared(n, const_proton_mass()));
  ZU_TRY(PyValue wci2, py_mul(wci, wci));
  ZU_TRY(PyValue ion_sum, py_add(wci2, wpi2));
  ZU_TRY(PyValue ion_term, py_truediv(lit(1), ion_sum));
  ZU_TRY(PyValue gyro_product, py_mul(wci, wce));
  ZU_TRY(PyValue gyro_term, py_truediv(lit(1), gyro_product));
  ZU_TRY(PyValue s, py_add(ion_term, gyro_term));
  ZU_TRY(PyValue root_s, math_call("sqrt", s));
  ZU_TRY(PyValue omega_lh, py_truediv(lit(1), root_s));
  ZU_TRY(PyValue f_lh, cycles(omega_lh));
  return outputs_dict({{"omega_lh", omega_lh}, {"f_lh", f_lh}});
}

// ---------------------------------------------------------------------------------------------
// Particle motion

// B [T], particle -> omega_c = e B / m [rad/s], f_c [Hz], T_c = 2 pi / omega_c [s].
// Refuses B not positive, then the particle.
PyResult<PyValue> gyrofrequency(PyValue B, PyValue particle) {
  ZU_CHECK(require_positive("the field", {B}));
  ZU_TRY(PyValue q, py_mul(const_elementary_charge(), B));
  ZU_TRY(PyValue m, particle_mass(particle));
  ZU_TRY(PyValue omega_c, py_truediv(q, m));
  ZU_TRY(PyValue f_c, cycles(omega_c));
  ZU_TRY(PyValue turn, two_pi());
  ZU_TRY(PyValue T_c, py_truediv(turn, omega_c));
  return outputs_dict({{"omega_c", omega_c}, {"f_c", f_c}, {"T_c", T_c}});
}

// B [T], v_perp [m/s], particle -> r_L = m v_perp / (e B) [m], r_L_km, r_L_nm. Refuses B or
// v_perp not positive, then v_perp at or above 0.1 c, then the particle.
PyResult<PyValue> gyroradius(PyValue B, PyValue v_perp, PyValue particle) {
  ZU_CHECK(require_positive("the field and the perpendicular speed", {B, v_perp}));
  ZU_TRY(PyValue vmax, py_mul(lit(0.1), const_speed_of_light()));
  ZU_TRY(bool relativistic, py_le(vmax, v_perp));
  if (relativistic) return value_error("the speed must be well below c (v < 0.1 c) for the non-relativistic gyroradius");
  ZU_TRY(PyValue m, particle_mass(particle));
  ZU_TRY(PyValue momentum, py_mul(m, v_perp));
  ZU_TRY(PyValue eB, py_mul(const_elementary_charge(), B));
  ZU_TRY(PyValue r_L, py_truediv(momentum, eB));
  ZU_TRY(PyValue r_L_km, py_truediv(r_L, lit(1000.0)));
  ZU_TRY(PyValue r_L_nm, py_mul(r_L, lit(1e9)));
  return outputs_dict({{"r_L", r_L}, {"r_L_km", r_L_km}, {"r_L_nm", r_L_nm}});
}

// ---------------------------------------------------------------------------------------------
// Lengths

// n [1/m^3], particle -> d = c / omega_p [m], d_km. Refuses n not positive, then the particle.
PyResult<PyValue> inertial_length(PyValue n, PyValue particle) {
  ZU_CHECK(require_positive("the density", {n}));
  ZU_TRY(PyValue omega_p, plasma_omega(n, particle));
  ZU_TRY(PyValue d, py_truediv(const_speed_of_light(), omega_p));
  ZU_TRY(PyValue d_again, py_truediv(const_speed_of_light(), omega_p));
  ZU_TRY(PyValue d_km, py_truediv(d_again, lit(1000.0)));
  return outputs_dict({{"d", d}, {"d_km", d_km}});
}

// T [K], n [1/m^3] of the electrons -> lambda_D [m], lambda_D_nm. Refuses T or n not positive.
PyResult<PyValue> debye_length(PyValue T, PyValue n) {
  ZU_CHECK(require_positive("the temperature and the density", {T, n}));
  ZU_TRY(PyValue lambda_D, debye_radius(T, n));
  ZU_TRY(PyValue lambda_D_nm, py_mul(lambda_D, lit(1e9)));
  return outputs_dict({{"lambda_D", lambda_D}, {"lambda_D_nm", lambda_D_nm}});
}

// T [K], n [1/m^3] -> N_D = (4 pi / 3) n lambda_D^3 electrons in a Debye sphere, lambda_D [m].
// Refuses T or n not positive.
PyResult<PyValue> debye_number(PyValue T, PyValue n) {
  ZU_CHECK(require_positive("the temperature and the density", {T, n}));
  ZU_TRY(PyValue lambda_D, debye_radius(T, n));
  ZU_TRY(PyValue four_thirds, py_truediv(lit(4), lit(3)));
  ZU_TRY(PyValue sphere, py_mul(four_thirds, lit(kPi)));
  ZU_TRY(PyValue sphere_n, py_mul(sphere, n));
  ZU_TRY(PyValue volume_factor, py_pow(lambda_D, lit(3)));
  ZU_TRY(PyValue N_D, py_mul(sphere_n, volume_factor));
  return outputs_dict({{"N_D", N_D}, {"lambda_D", lambda_D}});
}

// ---------------------------------------------------------------------------------------------
// Pressures and speeds

// T [K], n [1/m^3], B [T] of one species -> beta = n k T / (B^2 / (2 mu0)), p_thermal [Pa],
// p_magnetic [Pa]. Refuses T, n or B not positive.
PyResult<PyValue> plasma_beta(PyValue T, PyValue n, PyValue B) {
  ZU_CHECK(require_positive("the temperature, the density and the field", {T, n, B}));
  ZU_TRY(PyValue nk, py_mul(n, const_boltzmann()));
  ZU_TRY(PyValue p_thermal, py_mul(nk, T));
  ZU_TRY(PyValue p_magnetic, field_pressure(B));
  ZU_TRY(PyValue beta, py_truediv(p_thermal, p_magnetic));
  return outputs_dict({{"beta", beta}, {"p_thermal", p_thermal}, {"p_magnetic", p_magnetic}});
}

// B [T] -> p_B = B^2 / (2 mu0) [Pa], the equal energy density [J/m^3], p_B_nPa. Refuses B not
// positive.
PyResult<PyValue> magnetic_pressure(PyValue B) {
  ZU_CHECK(require_positive("the field", {B}));
  ZU_TRY(PyValue p_B, field_pressure(B));
  ZU_TRY(PyValue p_B_nPa, py_mul(p_B, lit(1e9)));
  return outputs_dict({{"p_B", p_B}, {"energy_density", p_B}, {"p_B_nPa", p_B_nPa}});
}

// B [T], n [1/m^3] of protons and as many electrons -> v_A = B / sqrt(mu0 n (m_p + m_e)) [m/s],
// v_A_km_s. Refuses B or n not positive.
PyResult<PyValue> alfven_speed(PyValue B, PyValue n) {
  ZU_CHECK(require_positive("the field and the density", {B, n}));
  ZU_TRY(PyValue mu0_n, py_mul(const_mu0(), n));
  ZU_TRY(PyValue pair_mass, py_add(const_proton_mass(), const_electron_mass()));
  ZU_TRY(PyValue mu0_rho, py_mul(mu0_n, pair_mass));
  ZU_TRY(PyValue root, math_call("sqrt", mu0_rho));
  ZU_TRY(PyValue v_A, py_truediv(B, root));
  ZU_TRY(PyValue v_A_km_s, py_truediv(v_A, lit(1000.0)));
  return outputs_dict({{"v_A", v_A}, {"v_A_km_s", v_A_km_s}});
}

// T [K], convention ("most_probable", "rms" or "mean"), particle -> v_th = sqrt(c k T / m)
// [m/s] with c = 2, 3 or 8 / pi. Refuses T not positive, then the convention, then the particle.
PyResult<PyValue> thermal_speed(PyValue T, PyValue convention, PyValue particle) {
  ZU_CHECK(require_positive("the temperature", {T}));
  ZU_TRY(bool known, py_contains(const_speed_conventions(), convention));
  if (!known) return value_error("the convention must be most_probable, rms or mean");
  ZU_TRY(PyValue entry, py_getitem(const_speed_conventions(), convention));
  ZU_TRY(PyValue c, py_getitem(entry, lit(0)));
  ZU_TRY(PyValue ck, py_mul(c, const_boltzmann()));
  ZU_TRY(PyValue x, py_mul(ck, T));
  ZU_TRY(PyValue m, particle_mass(particle));
  ZU_TRY(PyValue v2, py_truediv(x, m));
  ZU_TRY(PyValue v_th, math_call("sqrt", v2));
  return outputs_dict({{"v_th", v_th}});
}

}  // namespace astronomy
