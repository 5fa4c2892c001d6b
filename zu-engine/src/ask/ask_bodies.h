// The solar system's bodies a question can name, with their adjectives ("Martian", "Jovian", "Selenian"):
// one closed table, which the reader asks before it takes a word for a body or a body for a place.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "ask/ask_things.h"

namespace zu {

// A body's values that the unit table holds as units of their own, by their symbols; "" where it holds none.
struct BodyUnits {
  std::string_view mass = {};        // "Msun"
  std::string_view radius = {};      // "Rsun"
  std::string_view luminosity = {};  // "Lsun"
  std::string_view distance = {};    // its mean distance from the body it goes round: "au" of the Earth's
};

struct SolarBody {
  std::string_view name;     // lower case, as a question names it: "moon", "mars", "io"
  std::string_view written;  // as a message names it: "the Moon", "Mars"
  ThingSort sort;            // Star, Planet (and the large moons) or SmallBody
  std::array<std::string_view, 3> adjectives;  // lower case, "" for none: "lunar", "selenian"
  std::string_view centre;   // the name of the body it goes round; "" for the Sun
  BodyUnits units = {};
};

// The body of that lower-case name ("mars", "the moon" as "moon"); nothing for another word.
const SolarBody* body_named(std::string_view lower);
// The body an adjective names ("martian", "cytherean", "jovian"), on the lower or folded word; nothing for another.
const SolarBody* body_of_adjective(std::string_view lower);
// Whether the folded word names whoever stands on a body ("observer", "base", "colonist"): after a body's
// adjective ("a Martian base") it places them on that body.
bool is_dweller_noun(std::string_view folded);
// Whether the body goes round a planet, not the Sun: a moon ("europa", "phobos").
bool is_moon(const SolarBody& body);
// "the earth", "the sun's", "the moon" typed in lower case are the Earth, the Sun and the Moon: each such word is
// written with its capital, as named, unless the question uses the word for another body too ("a moon of
// Jupiter", "its sun", "moons").
std::vector<Token> bodies_named_in_lower_case(std::vector<Token> tokens);

// "1 billion suns", "3 earths": a body's plural right after a number counts bodies or is the number's unit (the
// Sun's mass), and holds no value of its own.
bool body_plural_after_number(std::span<const Token> t, size_t j);

}  // namespace zu
