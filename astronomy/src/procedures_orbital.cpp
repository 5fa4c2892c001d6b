// The 15 orbital procedures: two-body orbits and manoeuvres, exoplanets, planets, compact objects
// and lensing. Their declared inputs stand in the table already; a row serves its key once its
// compute function is given (procedure_row<&key>(...) in place of pending_row(...)).
#include "procedure_frame.h"

namespace astronomy {

std::span<const ProcRow> orbital_rows() {
  static constexpr ProcRow rows[] = {
      pending_row("apsis_speeds", {req("rp"), req("ra"), req("M")}),
      pending_row("atmospheric_scale_height", {req("T"), req("mu"), req("g")}),
      pending_row("binary_star_masses", {req("P"), req("a1"), req("a2")}),
      pending_row("einstein_radius", {req("M"), req("D_l"), req("D_s")}),
      pending_row("escape_delta_v", {req("M"), req("r"), opt("v_inf", Default::Float0)}),
      pending_row("hohmann_transfer", {req("r1"), req("r2"), req("M")}),
      pending_row("kepler_position_at_time", {req("M"), req("a"), req("e"), req("t")}),
      pending_row("orbit_from_state", {req("M"), req("r"), req("v"), opt("gamma", Default::Float0)}),
      pending_row("plane_change_delta_v", {req("v1"), req("v2"), req("di")}),
      pending_row("planet_equilibrium_temperature",
                  {req("T_star"), req("R_star"), req("a"), opt("A", Default::Float0)}),
      pending_row("radial_velocity_semi_amplitude", {req("M_star"), req("m_p"), req("P"), opt("e", Default::Float0),
                                                     opt("i", Default::RightAngle)}),
      pending_row("schwarzschild_radius", {req("M")}),
      pending_row("time_of_flight", {req("M"), req("a"), req("e"), req("nu1"), req("nu2")}),
      pending_row("transit_depth", {req("Rp"), req("Rs"), opt("b", Default::Float0)}),
      pending_row("transit_duration", {req("P"), req("a"), req("Rs"), req("Rp"), req("i")}),
  };
  return rows;
}

}  // namespace astronomy
