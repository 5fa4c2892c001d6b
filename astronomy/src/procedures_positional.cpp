// The 15 positional procedures: coordinates, time and calendars, rising and setting, and
// observing instruments. Their declared inputs stand in the table already; a row serves its key
// once its compute function is given (procedure_row<&key>(...) in place of pending_row(...)).
#include "procedure_frame.h"

namespace astronomy {

std::span<const ProcRow> positional_rows() {
  static constexpr ProcRow rows[] = {
      pending_row("airmass_extinction", {req("zen"), opt("k", Default::None), opt("m", Default::None)}),
      pending_row("altaz_from_hadec", {req("H"), req("dec"), req("lat")}),
      pending_row("angular_separation", {req("ra1"), req("dec1"), req("ra2"), req("dec2")}),
      pending_row("angular_size", {req("D"), req("d")}),
      pending_row("calendar_date_from_julian_date", {req("jd")}),
      pending_row("camera_pixel_scale", {req("f"), req("p"), opt("N", Default::None)}),
      pending_row("culmination_altitude", {req("dec"), req("lat")}),
      pending_row("julian_date", {req("year"), req("month"), req("day"), opt("hour", Default::Int0),
                                  opt("minute", Default::Int0), opt("second", Default::Float0)}),
      pending_row("light_gathering_power", {req("D1"), req("D2")}),
      pending_row("linear_size_from_angle", {req("theta"), req("d")}),
      pending_row("position_angle", {req("ra1"), req("dec1"), req("ra2"), req("dec2")}),
      pending_row("rayleigh_resolution", {req("lam"), req("D")}),
      pending_row("rise_set_hour_angle", {req("dec"), req("lat")}),
      pending_row("sidereal_time", {req("jd"), opt("lon", Default::Float0)}),
      pending_row("telescope_magnification",
                  {req("f_obj"), req("f_eye"), req("D"), opt("afov", Default::None)}),
  };
  return rows;
}

}  // namespace astronomy
