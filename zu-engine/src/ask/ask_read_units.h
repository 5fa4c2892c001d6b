// Units and names as printed that only the input they are read for decides: "k" after a temperature is the
// kelvin, a pure number's own unit written in another way is that unit ("H0 = 70 km·s⁻¹·Mpc⁻¹"), and a Greek
// letter with its subscript names the input whose symbol abbreviates the letter ("Ωm", "Omega_m" for Om).
#pragma once

#include <optional>
#include <string_view>

#include "ask/ask_read_state.h"

namespace zu::reading {

// The unit written after the number at tokens[v] as the input reads it: read_unit_after's; where the input is
// a temperature, a lone "k" as the kelvin ("T = 5777 k", but no "k" after a length, none joined to its number:
// "6k" may be six thousand), and "suns" as the Sun's unit of the input's kind ("M = 1 billion suns"); and for a pure number, a unit equal to the one its meaning ends with, written as
// the meaning writes it ("km·s⁻¹·Mpc⁻¹" or "m/s/kpc" for H0's "km/s/Mpc").
std::optional<UnitAfter> unit_after_for_input(const ReadingState& s, const InputSpec& in, size_t v);

// "a temperature of 5777 k", "a mass of 1 billion suns": a lone "k" or "suns" after a number whose quantity a
// word names a few words before ("temperature", "mass", "luminosity", "radius"), where the capability takes such
// a quantity, is its unit (the kelvin; the Sun's mass, luminosity or radius), as unit_after_for_input reads it.
std::optional<UnitAfter> lone_unit_word_named_before(const ReadingState& s, size_t v);

// "1m", "5m": an "m" joined to a number in plain digits, and to nothing after it, is the mark of a magnitude where
// the capability takes a magnitude and no length: a pure number's word, as "mag" is. Where both are taken the
// metre and the magnitude both fit, and the "m" stays the metre's, which no magnitude takes: the value asks.
bool magnitude_mark_after(const ReadingState& s, size_t v);
// A pure number whose meaning names a magnitude.
bool is_magnitude_input(const ReadingState& s, const InputSpec& in);

// The input a Greek letter with a subscript names, where the input's symbol is the letter's Latin initial and
// the subscript, and its meaning writes the letter's name with that subscript: "Ωm", "Ω_m", "Ω_M" and
// "Omega_m" name Om, the "matter density parameter Omega_m". Nothing for any other name, and for a letter in
// the other case ("ω_m").
NamedInput input_named_by_greek_initial(const ReadingState& s, std::string_view name);

}  // namespace zu::reading
