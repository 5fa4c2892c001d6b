// Units and dimensions: a unit text such as "km/s", "kg*m^2/s" or "°C" read into its SI factor,
// its offset and eight rational dimension exponents.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "py.h"

namespace zu {

// A reduced fraction: den > 0, no common factor above 1, zero as 0/1.
struct Rational64 {
  int64_t num = 0;
  int64_t den = 1;
  bool operator==(const Rational64&) const = default;
};

// Exponents in this order.
enum DimIndex : int { kMass = 0, kLength, kTime, kCurrent, kTemperature, kAmount, kLuminous, kAngle };
inline constexpr int kDimCount = 8;

struct Dimensions {
  std::array<Rational64, kDimCount> exp{};
  bool operator==(const Dimensions&) const = default;
};

struct Unit {
  Dimensions dims;
  double factor = 1.0;  // SI value of one of the unit
  double offset = 0.0;  // added after scaling; non-zero only for the Celsius scale
};

// Whether two units are one unit written two ways ("J/m^3" and "Pa"): the same dimensions and
// offset, and factors equal to 12 significant digits.
bool same_unit(const Unit& a, const Unit& b);

// Reads a unit text. Refusals are Value errors with one of the texts "empty or oversized unit",
// "not a unit: {text}", "unbalanced parenthesis", "unknown unit: {name}", "an offset unit cannot
// be raised to a power", "an offset unit cannot be combined with another unit".
PyResult<Unit> parse_unit(std::string_view text);

// "3", " -6 / 4 ", "0.5", "-1.25": a reduced exponent, or nothing.
std::optional<Rational64> rational_from_text(std::string_view text);

// Every exponent multiplied by p; nothing when an exponent leaves the 64-bit range.
std::optional<Dimensions> unit_pow(const Dimensions& d, Rational64 p);

// An angle stated in "h" for a quantity that takes hours (a right ascension or an hour angle)
// counts hours of 15 degrees. Any other angle in "h" is a slip, read as a time.
bool is_hours_of_angle(std::string_view unit_text, const Dimensions& kind, bool takes_hours);

// A stated unit read for a quantity of a kind: the unit, and the factor the stated number is
// multiplied by first (15 for an angle in hours, whose unit is then the degree; 1 otherwise).
// The SI value is (x * prescale) * factor + offset.
struct KindUnit {
  Unit unit;
  double prescale = 1.0;
};
PyResult<KindUnit> parse_unit_for_kind(std::string_view text, const Dimensions& kind, bool takes_hours);

// The unit a meaning ends with, "in <unit>" ("Hubble constant in km/s/Mpc" gives "km/s/Mpc"):
// the text after the last " in " when it reads as a unit; nothing otherwise.
std::optional<std::string_view> unit_ending_meaning(std::string_view meaning);

}  // namespace zu
