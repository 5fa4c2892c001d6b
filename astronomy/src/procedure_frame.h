// What the astronomy model's procedures share: the table of procedures, the frame of every
// compute function (positivity test, output rounding), the per-thread physical constants, and the
// calendar, orbit, transit and plasma routines that several procedures use; and the stellar
// procedures themselves.
//
// Every quantity is an engine value and every step one operation of the value runtime, so a
// procedure's types, rounding, zero divisors and work charges are the runtime's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/py.h"
#include "runtime/py_arith.h"

namespace astronomy {

using zu::PyError;
using zu::PyResult;
using zu::PyStatus;
using zu::PyValue;

// Literals of a formula keep Python's kinds: lit(5) is an int, lit(2.5) a float.
inline PyValue lit(int64_t n) { return PyValue::integer(n); }
inline PyValue lit(int n) { return PyValue::integer(n); }
inline PyValue lit(double x) { return PyValue::flt(x); }
// math.pi
inline constexpr double kPi = 3.141592653589793;
// pi / 2, the float pi divided by the int 2.
inline PyResult<PyValue> right_angle() { return zu::py_truediv(lit(kPi), lit(2)); }
// 2 pi, an int times a float, formed at each use.
inline PyResult<PyValue> two_pi() { return zu::py_mul(lit(2), lit(kPi)); }
inline constexpr int64_t kSecondsPerDay = 86400;

// ---------------------------------------------------------------------------------------------
// The procedure table

// What stands in for an optional input that a request leaves out.
enum class Default : uint8_t {
  Required,     // no default: the input must be given
  Float0,       // the float 0.0
  Int0,         // the int 0
  Electron,     // the str "electron"
  None,         // the None value; the procedure says what it does without the input
  RightAngle,   // default_inclination()
};

struct Param {
  std::string_view symbol;
  Default fallback = Default::Required;
};
constexpr Param req(std::string_view symbol) { return {symbol, Default::Required}; }
constexpr Param opt(std::string_view symbol, Default fallback) { return {symbol, fallback}; }

// A compute function seen through the table: the input values in declared order, taken over.
using ComputeFn = PyResult<PyValue> (*)(std::span<PyValue> args);

inline constexpr size_t kMaxParams = 6;

// One procedure: its key, its compute function and its declared inputs in call order (the order
// of the procedure's inputs in the model pack). The check is the generic check_procedure bound
// to the same row. A row without a compute function is declared but not yet served: its key
// answers as an unknown one.
struct ProcRow {
  std::string_view key;
  ComputeFn compute = nullptr;
  std::array<Param, kMaxParams> params{};
  size_t param_count = 0;

  std::span<const Param> inputs() const { return {params.data(), param_count}; }
};

template <class... P>
constexpr size_t arity_of(PyResult<PyValue> (*)(P...)) {
  return sizeof...(P);
}
template <auto F, size_t... I>
PyResult<PyValue> call_unpacked(std::span<PyValue> args, std::index_sequence<I...>) {
  return F(std::move(args[I])...);
}
template <auto F>
PyResult<PyValue> call_compute(std::span<PyValue> args) {
  return call_unpacked<F>(args, std::make_index_sequence<arity_of(F)>());
}

template <size_t N>
constexpr ProcRow declared_row(std::string_view key, ComputeFn compute, const Param (&params)[N]) {
  static_assert(N <= kMaxParams, "a procedure has at most six inputs");
  ProcRow row{key, compute, {}, N};
  for (size_t i = 0; i < N; ++i) row.params[i] = params[i];
  return row;
}
// The row of a procedure whose compute function F takes one value per declared input.
template <auto F, size_t N>
constexpr ProcRow procedure_row(std::string_view key, const Param (&params)[N]) {
  static_assert(arity_of(F) == N, "the compute function takes one value per declared input");
  return declared_row(key, &call_compute<F>, params);
}
// The row of a procedure whose family has not supplied its compute function yet.
template <size_t N>
constexpr ProcRow pending_row(std::string_view key, const Param (&params)[N]) {
  return declared_row(key, nullptr, params);
}

// The rows of each family, each in its own file.
std::span<const ProcRow> stellar_rows();
std::span<const ProcRow> positional_rows();
std::span<const ProcRow> orbital_rows();
std::span<const ProcRow> cosmology_plasma_rows();

// The rows of the four families, family by family.
std::array<std::span<const ProcRow>, 4> procedure_families();
// The row of a key, matched byte for byte, or null.
const ProcRow* find_procedure_row(std::string_view key);

// The float pi divided by the int 2: a right angle in radians.
PyResult<PyValue> default_inclination();
// The value that stands in for an absent optional input.
PyResult<PyValue> default_value(Default fallback);

// ---------------------------------------------------------------------------------------------
// Frame of a compute function

// Refuses the first value that is not a finite number above 0, with "{label} must be a positive
// number".
PyStatus require_positive(std::string_view label, std::span<const PyValue> values);
inline PyStatus require_positive(std::string_view label, std::initializer_list<PyValue> values) {
  return require_positive(label, std::span<const PyValue>(values.begin(), values.size()));
}
// The outputs dict with every number kept to 12 significant digits (ints, bools and texts
// unchanged, zeros as 0.0, non-finite values kept).
PyResult<PyValue> finish_outputs(const PyValue& outputs);
// The two values of one (key, value) item of an items() listing; any other length is refused
// with "unpack".
PyResult<std::vector<PyValue>> unpack_pair(const PyValue& item);
// A procedure's result: the outputs, named in declared order, through finish_outputs.
PyResult<PyValue> outputs_dict(std::initializer_list<std::pair<std::string_view, PyValue>> outputs);
// lo < x < hi as Python chains it: the upper comparison only when the lower one holds.
PyResult<bool> strictly_between(const PyValue& lo, const PyValue& x, const PyValue& hi);
// lo <= x <= hi, chained the same way.
PyResult<bool> within(const PyValue& lo, const PyValue& x, const PyValue& hi);

// ---------------------------------------------------------------------------------------------
// Physical constants and tables: per-thread cells, made on a thread's first read.

PyValue const_parsec();                  // m
PyValue const_megaparsec();              // m
PyValue const_light_year();              // m
PyValue const_astronomical_unit();       // m
PyValue const_degree();                  // rad
PyValue const_arcsecond();               // rad
PyValue const_julian_year();             // s
PyValue const_gigayear();                // s
PyValue const_speed_of_light();          // m/s
PyValue const_gravitational_constant();  // m^3 kg^-1 s^-2
PyValue const_solar_mass();              // kg
PyValue const_solar_radius();            // m
PyValue const_solar_luminosity();        // W
PyValue const_luminosity_zero_point();   // W, absolute bolometric magnitude 0
PyValue const_flux_zero_point();         // W/m^2, the zero point's flux at 10 pc
PyValue const_stefan_boltzmann();        // W m^-2 K^-4
PyValue const_boltzmann();               // J/K
PyValue const_planck();                  // J s
PyValue const_hydrogen_ionization();     // J
PyValue const_electron_mass();           // kg
PyValue const_proton_mass();             // kg
PyValue const_elementary_charge();       // C
PyValue const_eps0();                    // F/m
PyValue const_mu0();                     // N/A^2
PyValue const_gas_constant();            // J mol^-1 K^-1
PyValue const_bessel_j1_zero();          // first positive zero of J1
// PARTICLES: {"electron": (mass kg, "e-"), "proton": (mass kg, "p+")}; the thread's own dict.
PyValue const_particles();
// MONTH_LENGTHS: the days of January to December of a common year; the thread's own list.
PyValue const_month_lengths();
// SPEED_CONVENTIONS: {"most_probable": (2.0, ...), "rms": (3.0, ...), "mean": (8/pi, ...)}.
PyValue const_speed_conventions();

// ---------------------------------------------------------------------------------------------
// Calendar routines

// Whether the int y is a Gregorian leap year.
PyResult<bool> is_gregorian_leap_year(const PyValue& y);
// The Julian date of a Gregorian date and time as an exact Fraction. year ... minute are ints,
// second a number (a float enters at its exact value). Refuses dates before 1582-10-15, years
// after 9999, and months, days and times out of range.
PyResult<PyValue> julian_date_exact(const PyValue& year, const PyValue& month, const PyValue& day,
                                    const PyValue& hour, const PyValue& minute, const PyValue& second);

// ---------------------------------------------------------------------------------------------
// Orbit, transit and plasma routines (angles in radians)

// Eccentric anomaly E in [0, 2 pi] of Kepler's equation M = E - e sin E, for M in [0, 2 pi) and
// 0 <= e < 0.99: Newton steps kept inside a bracket, bisection where they leave it.
PyResult<PyValue> solve_kepler(const PyValue& M, const PyValue& e);
// Mean anomaly in [0, 2 pi) of the true anomaly nu on an orbit of eccentricity e.
PyResult<PyValue> mean_anomaly_from_true(const PyValue& e, const PyValue& nu);
// A function value nu -> mean_anomaly_from_true(e, nu) that holds e.
PyValue mean_anomaly_function(PyValue e);
// Area common to a disk of radius 1 and a disk of radius k whose centres lie z apart, in units
// of the first radius squared (divide by pi for the covered fraction).
PyResult<PyValue> disk_overlap_area(const PyValue& k, const PyValue& z);
// None, or a refusal when the declination or the latitude lies outside [-pi/2, pi/2].
PyResult<PyValue> check_dec_lat(const PyValue& dec, const PyValue& lat);
// Mass in kg of the particle named "electron" or "proton"; any other value is refused.
PyResult<PyValue> particle_mass(const PyValue& name);

// ---------------------------------------------------------------------------------------------
// Stellar procedures (inputs in SI units; each returns its outputs dict or a refusal)

PyResult<PyValue> absolute_magnitude(PyValue m, PyValue d, PyValue A);
PyResult<PyValue> distance_from_distance_modulus(PyValue m, PyValue M, PyValue A);
PyResult<PyValue> apparent_bolometric_magnitude(PyValue L, PyValue d);
PyResult<PyValue> bolometric_magnitude_from_luminosity(PyValue L);
PyResult<PyValue> luminosity_from_bolometric_magnitude(PyValue M_bol);
PyResult<PyValue> combined_magnitude(PyValue m1, PyValue m2);
PyResult<PyValue> flux_ratio_from_magnitudes(PyValue m1, PyValue m2);
PyResult<PyValue> magnitude_difference_from_flux_ratio(PyValue ratio);
PyResult<PyValue> parallax_distance(PyValue p);
PyResult<PyValue> distance_from_flux(PyValue L, PyValue F);
PyResult<PyValue> distance_unit_conversion(PyValue d);
PyResult<PyValue> effective_temperature(PyValue L, PyValue R);
PyResult<PyValue> stellar_luminosity(PyValue R, PyValue T);
PyResult<PyValue> stellar_radius(PyValue L, PyValue T);
PyResult<PyValue> free_fall_time(PyValue rho);
PyResult<PyValue> saha_hydrogen_ionization(PyValue T, PyValue n);

}  // namespace astronomy
