// The things each capability speaks of, read once from its name, topic and meanings: its subject
// (a star, a planet, an orbit, a telescope, a plasma, the universe, or an object of any kind where
// they name none), the other things its inputs' meanings name (the observer, the central body, the
// lens, the source, star 1 and star 2, the eyepiece, the field), and the one thing each input and
// each result belongs to. The question reader maps the things a question names onto these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pack/pack.h"

namespace zu {

// What a thing word names, as far as the reader tells things apart.
enum class ThingSort : uint8_t {
  Unknown,     // a word the reader knows no sort of, and a proper name
  Any,         // "object", "body", "thing": any thing
  Star,        // "star", "dwarf", "giant", "pulsar"
  Planet,      // "planet", "exoplanet", "moon"
  SmallBody,   // "asteroid", "comet"
  Craft,       // "spacecraft", "rocket", "satellite", "probe"
  Galaxy,      // "galaxy", "quasar", "cluster", "nebula"
  Hole,        // "black hole"
  Instrument,  // "telescope", "instrument"
  Component,   // "objective", "camera", "detector", "pixel", "mirror": a part of an instrument
  Eyepiece,    // "eyepiece"
  Eye,         // "eye", "pupil"
  Observer,    // "observer", "site", "observatory"
  Plasma,      // "plasma", "gas", "cloud", "wind", "corona"
  Field,       // "field"
  Particle,    // "particle", "electron", "proton", "ion"
  Universe,    // "universe", "cosmos"
  Orbit,       // "orbit", "ellipse", "transfer", "burn": a part of what moves on it
  Atmosphere,  // "atmosphere": a part of a body
  Pair,        // "binary", "pair", "system": two things as one
  Nebula,      // "nebula", "remnant": a cloud of gas that shines on the sky
};

// A set of sorts, one bit a sort.
using SortSet = uint32_t;
constexpr SortSet sort_bit(ThingSort sort) { return SortSet(1) << unsigned(sort); }
constexpr bool sort_in(SortSet set, ThingSort sort) { return (set & sort_bit(sort)) != 0; }
// Whether a sort says what a thing is: neither unknown nor any thing.
constexpr bool is_known_kind(ThingSort sort) { return sort != ThingSort::Unknown && sort != ThingSort::Any; }

// The sort of a folded thing word; Unknown for a word the reader does not sort.
ThingSort thing_sort_of(std::string_view folded);
// The sort of a body the reader knows by its name (the Sun, the Moon, the planets, their large moons,
// the dwarf planets and largest asteroids: "Pluto", "Titan"); Unknown
// for any other name. Tested on the folded name.
ThingSort named_body_sort(std::string_view folded);
// Whether a sort is of a body: a star, a planet, a small body, a craft, a galaxy, a nebula, a black hole,
// or any thing or a name of no known sort.
bool is_body_sort(ThingSort sort);
// Whether a folded word names a part of a body rather than a body ("orbit", "atmosphere", "burn"):
// naming it beside the body names no second thing.
bool is_part_sort(ThingSort sort);

// A word that relates a quantity to a thing without making it the thing's ("speed perpendicular to
// the field", "angle relative to the horizon"). Tested on the folded word.
bool is_relational_word(std::string_view folded);

// The thing word a folded word names: itself when sorted, or the thing its field or adjective names
// ("orbital": orbit, "cosmological": universe); nothing for any other word.
std::optional<std::string> thing_word_of(std::string_view folded);

inline constexpr size_t kNoCapabilityThing = size_t(-1);

struct CapabilityThing {
  std::string word = {};          // its folded word: "star", "body", "orbit", "len", "object"
  std::optional<int> label = {};  // 1 or 2: "star 1", "the first telescope", "the initial orbit"
  ThingSort sort = ThingSort::Any;
  // Another sort a note of its meaning gives it ("aperture of the second telescope (or the eye's
  // pupil)"); Unknown for none.
  ThingSort also = ThingSort::Unknown;
  bool central = false;   // what another thing moves about: "the central body", a planet's star
  bool orbiting = false;  // what moves about it: the orbit, a star's planet
  bool setting = false;   // where everything is (the universe, the plasma): it holds every value
  size_t whole = kNoCapabilityThing;  // the thing it is a part of: star 1 of the pair, the field of the plasma
};

struct CapabilityThings {
  std::vector<CapabilityThing> things;  // the subject first
  // The thing each input and each result belongs to, by declaration order. An input of no thing
  // (a date, a choice) is kNoCapabilityThing: any thing may state it.
  std::vector<size_t> input_thing;
  std::vector<size_t> output_thing;
  // Values of an orbit ("orbital period", "eccentricity") that either body of a star and its planet
  // may state: the thing of those inputs, where the capability has one.
  size_t shared_orbit = kNoCapabilityThing;
  // The sorts of thing the capability's formula holds true of: what a question may ask about, and the
  // sorts of body its subject may be. Read from its texts by the first rule of subject_sorts that decides.
  SortSet takes = 0;
};

CapabilityThings capability_things(const Procedure& proc);

// Whether a lower-case word makes a thing the one another moves about: "the central body", "its
// parent star", "its host star", "the primary" of an orbit.
bool is_central_word(std::string_view w);

// "the star", "the central body", "star 1", "the first telescope": the thing as a message names it.
std::string capability_thing_text(const CapabilityThing& thing);

// Whether a folded thing word names the capability's thing: its own word, or a word of its sort where
// the sort says what a thing is ("the world" of a planet; "the object" of none).
bool names_thing(const CapabilityThing& thing, std::string_view folded);

// Whether a thing of the question with this sort and folded word may be the capability's thing: a
// thing word of its sort or of a sort that covers it, its own word, or a word of unknown sort.
bool thing_fits(const CapabilityThing& thing, ThingSort sort, std::string_view folded);

// The same among the capability's things: a word that names one of them names that one alone ("the
// source" is no lens).
bool thing_fits_in(const CapabilityThings& things, size_t c, ThingSort sort, std::string_view folded);

// Whether a thing of this sort and folded word may be what the question asks about: a sort the
// capability's formula holds true of (`takes`), the subject's own word ("the lens"), or a name of
// unknown sort.
bool subject_takes(const CapabilityThings& things, ThingSort sort, std::string_view folded);

// Whether a thing word names one of the capability's things other than its subject, and not the
// subject ("an observer" where the capability speaks of a star): whom the values are for.
bool names_other_thing(const CapabilityThings& things, std::string_view folded);

// Whether a body of this sort may not be the capability's subject, nor a setting of it that holds
// everything in it: a sort its formula does not hold true of ("a comet has z = 1" of the universe), but
// what moves on an orbit for an orbit's.
bool body_not_taken(const CapabilityThings& things, ThingSort sort);

// The sort as a table writes it: "star", "small body", "black hole".
std::string_view sort_name(ThingSort sort);

// Whether thing `part` is `whole` or one of its parts, as far down as parts go.
bool is_thing_within(const CapabilityThings& things, size_t part, size_t whole);
// Whether the capability's thing c may hold a value of its thing `of`: its own, one of its parts',
// a setting holds any, and either body of a star and its planet holds their orbit's.
bool thing_holds(const CapabilityThings& things, size_t c, size_t of);

}  // namespace zu
