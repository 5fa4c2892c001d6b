// Gregorian calendar to Julian date, exactly: the integer form of Meeus' Julian-day formula
// (365.25 and 30.6001 held as 1461/4 and 306001/10000, the offset 1524.5 as 3049/2), with the
// time of day as an exact Fraction. Only the seconds may carry a float, taken at its exact value.
#include <string>

#include "procedure_frame.h"
#include "runtime/py_arith.h"
#include "runtime/py_compare.h"
#include "runtime/py_ctor.h"
#include "runtime/py_items.h"
#include "runtime/py_pow.h"
#include "runtime/pyfmt.h"

namespace astronomy {

using namespace zu;

namespace {

PyResult<PyValue> fraction_of(std::initializer_list<PyValue> args) {
  return py_fraction(std::span<const PyValue>(args.begin(), args.size()));
}

// On or after 1582-10-15, the first day of the Gregorian calendar.
PyResult<bool> in_gregorian_calendar(const PyValue& year, const PyValue& month, const PyValue& day) {
  ZU_TRY(bool later_year, py_lt(lit(1582), year));
  if (later_year) return true;
  if (!py_eq(year, lit(1582))) return false;
  ZU_TRY(bool later_month, py_lt(lit(10), month));
  if (later_month) return true;
  if (!py_eq(month, lit(10))) return false;
  return py_le(lit(15), day);
}

// Needs a month already known to be 1 to 12, because month - 1 is used directly as the index into
// the table of lengths. The table holds 28 for February, so leap years are answered before the
// lookup.
PyResult<PyValue> days_in_month(const PyValue& year, const PyValue& month) {
  if (py_eq(month, lit(2))) {
    ZU_TRY(bool leap, is_gregorian_leap_year(year));
    if (leap) return lit(29);
  }
  ZU_TRY(PyValue index, py_sub(month, lit(1)));
  return py_getitem(const_month_lengths(), index);
}

// 0 <= hour <= 23, 0 <= minute <= 59, 0 <= second < 60.
PyResult<bool> valid_time_of_day(const PyValue& hour, const PyValue& minute, const PyValue& second) {
  ZU_TRY(bool hour_ok, within(lit(0), hour, lit(23)));
  if (!hour_ok) return false;
  ZU_TRY(bool minute_ok, within(lit(0), minute, lit(59)));
  if (!minute_ok) return false;
  // The seconds may be fractional, so the upper bound is strict: 59.999 passes and 60 does not.
  ZU_TRY(bool not_negative, py_le(lit(0), second));
  if (!not_negative) return false;
  return py_lt(second, lit(60));
}

}  // namespace

// The remainders decide in turn: 2023 fails on 4, 2024 is settled by 100, and of the century years
// 2000 is a leap year while 1900, with remainder 300 on 400, is not.
PyResult<bool> is_gregorian_leap_year(const PyValue& y) {
  ZU_TRY(PyValue by4, py_mod(y, lit(4)));
  if (!py_eq(by4, lit(0))) return false;
  ZU_TRY(PyValue by100, py_mod(y, lit(100)));
  if (!py_eq(by100, lit(0))) return true;
  ZU_TRY(PyValue by400, py_mod(y, lit(400)));
  return py_eq(by400, lit(0));
}

PyResult<PyValue> julian_date_exact(const PyValue& year, const PyValue& month, const PyValue& day,
                                    const PyValue& hour, const PyValue& minute, const PyValue& second) {
  // The order of the checks decides which message a date with several faults gets, and the month
  // test must precede days_in_month.
  ZU_TRY(bool gregorian, in_gregorian_calendar(year, month, day));
  if (!gregorian) return value_error("the date must be in the Gregorian calendar (on or after 1582-10-15)");
  ZU_TRY(bool too_late, py_lt(lit(9999), year));
  if (too_late) return value_error("the year must be at most 9999");
  ZU_TRY(bool month_ok, within(lit(1), month, lit(12)));
  if (!month_ok) return value_error("the month must be 1 to 12");
  ZU_TRY(PyValue days, days_in_month(year, month));
  ZU_TRY(bool day_ok, within(lit(1), day, days));
  if (!day_ok) {
    ZU_TRY(std::string count, py_format(days, ""));
    return value_error("day must be 1 to " + count + " in that month");
  }
  ZU_TRY(bool time_ok, valid_time_of_day(hour, minute, second));
  if (!time_ok) return value_error("the time must be 0-23 h, 0-59 min, 0 <= s < 60");

  // January and February count as months 13 and 14 of the year before.
  ZU_TRY(bool early, py_le(month, lit(2)));
  // With the year counted from March, a leap day falls at its very end, so the month term below
  // needs no leap case.
  PyValue y = year;
  PyValue m = month;
  if (early) {
    ZU_TRY(y, py_sub(year, lit(1)));
    ZU_TRY(m, py_add(month, lit(12)));
  }
  ZU_TRY(PyValue A, py_floordiv(y, lit(100)));
  ZU_TRY(PyValue two_less_A, py_sub(lit(2), A));
  ZU_TRY(PyValue leap_centuries, py_floordiv(A, lit(4)));
  // B takes out the century leap days that the 1461/4 term counts but the Gregorian calendar
  // drops. For y = 1999, A is 19 and B is 2 - 19 + 4 = -13.
  ZU_TRY(PyValue B, py_add(two_less_A, leap_centuries));

  ZU_TRY(PyValue shifted_year, py_add(y, lit(4716)));
  ZU_TRY(PyValue year_quarter_days, py_mul(lit(1461), shifted_year));
  ZU_TRY(PyValue year_days, py_floordiv(year_quarter_days, lit(4)));
  ZU_TRY(PyValue next_month, py_add(m, lit(1)));
  ZU_TRY(PyValue month_scaled, py_mul(lit(306001), next_month));
  ZU_TRY(PyValue month_days, py_floordiv(month_scaled, lit(10000)));
  ZU_TRY(PyValue n0, py_add(year_days, month_days));
  ZU_TRY(PyValue n1, py_add(n0, day));
  // For 2000-01-01, y = 1999 and m = 13 give 2452653 + 428 + 1 - 13 = 2453069.
  ZU_TRY(PyValue n, py_add(n1, B));

  ZU_TRY(PyValue day_number, fraction_of({n}));
  ZU_TRY(PyValue offset, fraction_of({lit(3049), lit(2)}));
  // Julian days begin at noon, so midnight lands on a half: 2453069 - 1524.5 = 2451544.5.
  ZU_TRY(PyValue jd0, py_sub(day_number, offset));

  ZU_TRY(PyValue hour_seconds, py_mul(hour, lit(3600)));
  ZU_TRY(PyValue minute_seconds, py_mul(minute, lit(60)));
  ZU_TRY(PyValue whole_seconds, py_add(hour_seconds, minute_seconds));
  ZU_TRY(PyValue whole, fraction_of({whole_seconds}));
  ZU_TRY(PyValue fraction_seconds, fraction_of({second}));
  ZU_TRY(PyValue s, py_add(whole, fraction_seconds));
  // Dividing a Fraction by an integer stays exact. Noon gives 43200/86400 = 1/2, which brings the
  // example to 2451545.
  ZU_TRY(PyValue day_part, py_truediv(s, lit(86400)));
  return py_add(jd0, day_part);
}

}  // namespace astronomy
