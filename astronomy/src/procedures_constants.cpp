// Physical and unit constants and the three lookup tables, each in a per-thread cell: engine
// values carry non-atomic reference counts and never cross threads, so every thread builds its
// own cell on its first read and releases it when it ends. Every constant is a float, also
// where the number is integral.
#include "procedure_frame.h"

#include "runtime/py.h"

namespace astronomy {

using namespace zu;

namespace {

// One cell per constant: a function-local thread_local is made on the thread's first read and
// released at thread exit. Each call site passes its own lambda, so each constant gets its own
// instance (a double template parameter would do the same, but older compilers refuse it).
template <class Value>
PyValue float_cell(Value value) {
  thread_local const PyValue cell = PyValue::flt(value());
  return cell;
}

// The particle masses stand both as constants and in PARTICLES, which holds its own values.
constexpr double kElectronMass = 9.1093837139e-31;
constexpr double kProtonMass = 1.67262192595e-27;

// A table entry: a float and a short text.
PyValue entry(double factor, const char* label) { return make_tuple_value({PyValue::flt(factor), make_str_value(label)}); }

}  // namespace

PyValue const_parsec() { return float_cell([] { return 3.085677581491367e16; }); }  // au * 648000 / pi
PyValue const_megaparsec() { return float_cell([] { return 3.085677581491367e22; }); }
PyValue const_light_year() { return float_cell([] { return 9460730472580800.0; }); }  // c * 365.25 d
PyValue const_astronomical_unit() { return float_cell([] { return 149597870700.0; }); }
PyValue const_degree() { return float_cell([] { return 0.017453292519943295; }); }
PyValue const_arcsecond() { return float_cell([] { return 4.84813681109536e-6; }); }
PyValue const_julian_year() { return float_cell([] { return 31557600.0; }); }
PyValue const_gigayear() { return float_cell([] { return 3.15576e16; }); }
PyValue const_speed_of_light() { return float_cell([] { return 299792458.0; }); }
PyValue const_gravitational_constant() { return float_cell([] { return 6.6743e-11; }); }
PyValue const_solar_mass() { return float_cell([] { return 1.988409870698051e30; }); }
PyValue const_solar_radius() { return float_cell([] { return 695700000.0; }); }
PyValue const_solar_luminosity() { return float_cell([] { return 3.828e26; }); }
PyValue const_luminosity_zero_point() { return float_cell([] { return 3.0128e28; }); }
PyValue const_flux_zero_point() { return float_cell([] { return 2.5180210026334008e-8; }); }  // L0 / (4 pi (10 pc)^2)
PyValue const_stefan_boltzmann() { return float_cell([] { return 5.6703744191844314e-8; }); }  // 2 pi^5 k^4 / (15 h^3 c^2)
PyValue const_boltzmann() { return float_cell([] { return 1.380649e-23; }); }
PyValue const_planck() { return float_cell([] { return 6.62607015e-34; }); }
PyValue const_hydrogen_ionization() { return float_cell([] { return 2.1787094174619686e-18; }); }  // 13.598434599702 eV
PyValue const_electron_mass() { return float_cell([] { return kElectronMass; }); }
PyValue const_proton_mass() { return float_cell([] { return kProtonMass; }); }
PyValue const_elementary_charge() { return float_cell([] { return 1.602176634e-19; }); }
PyValue const_eps0() { return float_cell([] { return 8.8541878188e-12; }); }
PyValue const_mu0() { return float_cell([] { return 1.25663706127e-6; }); }
PyValue const_gas_constant() { return float_cell([] { return 8.31446261815324; }); }
PyValue const_bessel_j1_zero() { return float_cell([] { return 3.8317059702075125; }); }

PyValue const_particles() {
  thread_local const PyValue cell = make_dict_value({
      {make_str_value("electron"), entry(kElectronMass, "e-")},
      {make_str_value("proton"), entry(kProtonMass, "p+")},
  });
  return cell;
}

PyValue const_month_lengths() {
  thread_local const PyValue cell = make_list_value(
      {lit(31), lit(28), lit(31), lit(30), lit(31), lit(30), lit(31), lit(31), lit(30), lit(31), lit(30), lit(31)});
  return cell;
}

PyValue const_speed_conventions() {
  thread_local const PyValue cell = make_dict_value({
      {make_str_value("most_probable"), entry(2.0, "most_probable")},
      {make_str_value("rms"), entry(3.0, "rms")},
      {make_str_value("mean"), entry(2.5464790894703255, "mean_magnitude")},  // 8 / pi
  });
  return cell;
}

}  // namespace astronomy
