// Units and dimensions: a unit text such as "km/s", "kg*m^2/s" or "°C" read into its SI factor,
// its offset and eight rational dimension exponents.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/py.h"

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

// The units of the table, a prefix on one that takes it among them, that a word written in capitals
// names whatever its case ("AU" is au, "KPC" kpc; "MM" may be Mm or mm): their symbols, in the order
// of the table's symbols they are made of. None for a word that is no run of capitals, or that reads
// as a unit as written ("MW").
std::vector<std::string> units_in_capitals(std::string_view word);
// The symbols of the table and its special names whose unit has these dimensions: the SI's, then the
// astronomers', then customary ones ("m", "pc", ..., "Angstrom", "ft", "mi", "yd" for a length); no
// prefix is put on them.
std::vector<std::string> units_of_dimensions(const Dimensions& dims);

// A symbol of the table as textbooks print it, and the table's own symbol for it: the Sun's, the Earth's and
// Jupiter's units with the body as a subscript in any case of its first letter or in capitals, with or
// without "_", or as the body's sign ("LSun", "L_sun", "L☉", "M⊙", "M⊕", "M_earth", "M_jup", "R_Jupiter"),
// or by its initial after "_" only ("M_J", "R_E": "MJ" is the megajoule); the ångström's ring before or
// after its letter ("˚A", "A˚", and "A°" as LaTeX's "A^{\circ}" prints it); the kelvin written with a degree sign ("°K"); and the primes, ′ and ' the
// arcminute, ″, " and '' the arcsecond. Nothing for any other text. The reading is the table's symbol, so
// its factor is the table's, never a number of its own.
std::optional<std::string_view> printed_unit_symbol(std::string_view written);

// A unit text as printed, written with the table's symbols: each printed symbol as printed_unit_symbol
// gives it, a power in superscripts with "^" ("s⁻¹" is "s^-1"), and where `names` is set each single word
// naming a unit as its symbol ("weber/m^2" is "Wb/m^2", "kilometres/second" "km/s"). A product of symbols
// with a negative power is written as a quotient ("km*s^-1*Mpc^-1" is "km/s/Mpc", "m*s^-2" "m/s^2"), so
// that it reads to the factor of the form the table's units are written in; a product of negative powers
// alone stays one ("cm^-3"). Nothing when the text is written so already.
std::optional<std::string> printed_unit_text(std::string_view text, bool names);

// The unit a meaning ends with, "in <unit>" ("Hubble constant in km/s/Mpc" gives "km/s/Mpc"):
// the text after the last " in " when it reads as a unit; nothing otherwise.
std::optional<std::string_view> unit_ending_meaning(std::string_view meaning);

// A unit written in words after a number or after "in": "kilometres per second", "3 solar radii",
// "1e15 per cubic metre", "20 nanotesla", "metres per second squared", "watts per square metre".
// The unit table keeps each unit's names beside its symbol (singular and plural, British and
// American spelling); a prefix is written in words on a unit whose symbol takes it ("nano",
// "micro", "milli", "centi", "kilo", "mega", "giga", "pico", "femto"). "per" opens a quotient
// whose every factor is below the line ("joules per kilogram kelvin"); "square" and "cubic" before
// a unit and "squared" and "cubed" after one raise it. A unit symbol written as one word ("km",
// "Msun") may stand as a factor beside the words ("km per second").
//
// The reading gives the symbol text of the same unit ("km/s", "Rsun", "m^-3", "nT"), and the unit
// is what parse_unit reads from that text: the same SI value as the symbol, bit for bit.
struct UnitInWords {
  std::string text;  // the unit's symbol text
  Unit unit;
  size_t words = 0;  // the words it takes, from the first
};
// The longest unit in words at the start of the words (each one word as written, a hyphenated word
// whole: "light-years"). It ends only at the end of a word. Nothing when the first words name no
// unit, when the only factor is a symbol (parse_unit reads that), and when a "per" is followed by
// no unit ("arcseconds per pixel" is no unit of the table).
std::optional<UnitInWords> parse_unit_words(std::span<const std::string_view> words);

// One name of a unit in the table as it is written in words.
struct UnitWordName {
  std::string_view singular;  // "solar radius", "light-year", "metre"
  std::string_view plural;    // "solar radii", "light-years", "metres"
  std::string_view symbol;    // "Rsun", "ly", "m"
  // A word of everyday English too ("second", "day", "degree"): it never joins the unit before it
  // as a factor of a product ("5 kelvin day" is no unit), though it reads right after a number, after
  // "per" and in a name of its own.
  bool plain;
};
const std::vector<UnitWordName>& unit_word_names();
// The prefixes written in words and their symbols ("nano" and "n"), which go before a name whose
// symbol takes a prefix ("nanotesla", "kilo-parsecs").
struct UnitPrefixWord {
  std::string_view word;
  std::string_view symbol;
};
std::span<const UnitPrefixWord> unit_prefix_words();

}  // namespace zu
