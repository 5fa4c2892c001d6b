// The 9 cosmology procedures (redshift, distances and ages in a flat universe) and the 12 plasma
// procedures. Their declared inputs stand in the table already; a row serves its key once its
// compute function is given (procedure_row<&key>(...) in place of pending_row(...)).
#include "procedure_frame.h"

namespace astronomy {

std::span<const ProcRow> cosmology_plasma_rows() {
  static constexpr ProcRow rows[] = {
      pending_row("age_at_redshift", {req("z"), req("H0"), req("Om")}),
      pending_row("angular_size_at_redshift", {req("z"), req("H0"), req("Om"), req("D")}),
      pending_row("comoving_volume", {req("z"), req("H0"), req("Om")}),
      pending_row("cosmological_distances", {req("z"), req("H0"), req("Om")}),
      pending_row("critical_density", {req("H0"), req("Om"), opt("z", Default::Float0)}),
      pending_row("lookback_time", {req("z"), req("H0"), req("Om")}),
      pending_row("recession_velocity_from_redshift", {req("z")}),
      pending_row("redshift_at_lookback_time", {req("t"), req("H0"), req("Om")}),
      pending_row("redshift_from_wavelengths", {req("lam_obs"), req("lam_rest")}),
      pending_row("alfven_speed", {req("B"), req("n")}),
      pending_row("debye_length", {req("T"), req("n")}),
      pending_row("debye_number", {req("T"), req("n")}),
      pending_row("gyrofrequency", {req("B"), opt("particle", Default::Electron)}),
      pending_row("gyroradius", {req("B"), req("v_perp"), opt("particle", Default::Electron)}),
      pending_row("inertial_length", {req("n"), opt("particle", Default::Electron)}),
      pending_row("lower_hybrid_frequency", {req("B"), req("n")}),
      pending_row("magnetic_pressure", {req("B")}),
      pending_row("plasma_beta", {req("T"), req("n"), req("B")}),
      pending_row("plasma_frequency", {req("n"), opt("particle", Default::Electron)}),
      pending_row("thermal_speed", {req("T"), req("convention"), opt("particle", Default::Electron)}),
      pending_row("upper_hybrid_frequency", {req("B"), req("n")}),
  };
  return rows;
}

}  // namespace astronomy
