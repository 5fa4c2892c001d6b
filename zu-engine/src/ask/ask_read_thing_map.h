// The working record of the things map, which the map's files share: the question's things, the values
// each holds, and the rules of each file that `map_question_things` applies in its order.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ask/ask_read_state.h"

namespace zu::reading {

// One thing of the question, every mention of it together.
struct QuestionThing {
  std::vector<size_t> mentions;  // its things in the sentence structure
  ThingSort sort = ThingSort::Unknown;
  std::string word;  // the folded thing word; empty for a name
  std::optional<int> label;
  bool central_word = false;  // "the central body", "the host star"
  bool part = false;          // "the orbit", "the atmosphere": a part of a body, never a second thing
  bool plural = false;        // "the stars": a pair of them where the capability speaks of two
  bool group = false;         // two things joined as one subject ("the lens and the source")
  std::vector<size_t> members;  // a group's things
  bool object = false;        // what the asking sentence asks about
  bool owner = false;         // said only as the owner of the thing after it ("the Sun's corona")
  std::vector<LinkRole> roles;
  std::vector<size_t> candidates;  // the capability's things it may be
  bool bound = false;              // it holds a value, a link gives it a part, or it is asked about
  bool holds = false;              // it holds a value the map keeps
};

struct Holding {
  size_t value;  // in s.sentence.values
  size_t thing;  // the question thing
  bool strict;   // a verb, a link, a mark or its own words give it; not a list that went on
  // The other thing of a link the holder is the object of ("Io orbits Jupiter at r"), which may hold it.
  size_t alternative = kNoThing;
  bool by_owner = true;  // the sentence's owner, not a thing of its naming words or the words after it
  size_t opener = kNoThing;  // the value whose verb or link opens the list it is in
  size_t quote_to = 0;       // for a value the words after it give to a thing: where those words end
  // The meaning relates the quantity to the thing, and the words make it the thing's: another quantity.
  bool relates = false;
  // The alternative may hold only an orbit's value: the link says where the holder is seen from, or the
  // alternative states values of its own before the link ("a lens with D_l = ... in front of").
  bool only_orbit = false;
  // A possessive gives it ("Earth's radius") with no orbit's word between: the body's own, never its orbit's.
  bool body_possessive = false;
};

// The working record that the map's rules share.
struct ThingMap {
  std::vector<QuestionThing> qs = {};
  std::vector<size_t> q_of = {};  // the question thing of each sentence thing; kNoThing for none
  std::vector<std::pair<std::string, size_t>> keys = {};  // the keys said, each with its question thing
  std::vector<Holding> holdings = {};
  std::vector<size_t> link_subject = {};  // the unnamed thing before each link, once a value needs it
  std::vector<uint8_t> refused = {};       // one flag per stated value
  std::vector<size_t> unfit_objects = {};  // what is asked about, of a sort the capability does not speak of
  std::optional<size_t> asked_word = {};   // the thing word the title or the asked words ask about
};

// Shared by the map's files (ask_read_things.cpp).
bool is_possessive_determiner(std::string_view lower);
// Whether the capability's thing c is where a link's part lands; every thing for LinkRole::None.
bool plays(const CapabilityThings& things, size_t c, LinkRole role);
bool capability_plays(const CapabilityThings& things, LinkRole role);
// Whether thing c may hold the value of thing `of`, a thing of the sort given standing on c.
bool may_hold(const CapabilityThings& things, size_t c, size_t of, ThingSort sort);
bool may_hold_value(const CapabilityThings& things, const QuestionThing& q, size_t of);
// Of its sort and label, with the parts its links give where the capability has them.
bool may_be(const CapabilityThings& caps, const QuestionThing& q, size_t c);
// Whether a thing of the question that holds no value is said only in clauses that state none.
bool only_mentioned(const ReadingState& s, bool holds, const std::vector<size_t>& mentions);
const SentenceThing* thing_owned_by(const ReadingState& s, const SentenceThing& x);
bool owner_name(const ReadingState& s, const SentenceThing& x);
// The capability's thing of the holding's value.
size_t thing_of_value(const ReadingState& s, const Holding& h);
void doubt_asked_of_another_sort(ReadingState& s, size_t from, size_t to);

// Refuses the value of the holding once, naming its words; the thing holds it no more.
void refuse(ReadingState& s, ThingMap& m, const Holding& h, const char* rule = __builtin_FUNCTION());

// Of a group's things, the one orbit a value is said as where it lies ("the Sun from a circular orbit at 1 au");
// kNoThing where none (ask_read_orbit_at).
size_t orbit_lying_at(const ReadingState& s, const ThingMap& m, size_t group, size_t number, const InputSpec& in);

// The rules that give each stated value to the thing of the question that holds it, refuse it where
// none may, and keep one thing of the question on each of the capability's (ask_read_holders.cpp).
void give_values_to_holders(ReadingState& s, ThingMap& m);

// "a planet whose moon", "the planet's moon": a body owned by a body of its sort under another word, or a thing its
// words from `said_from` say is another ("whose neighbouring cloud"), is a thing of its own (ask_read_owner_sorts.cpp).
bool another_body_of_its_sort(const ReadingState& s, const SentenceThing& x, size_t said_from,
                              const SentenceThing& whole);
// The values "whose" gives to a thing owned by another of its sort or by the thing asked about, which no rule
// refused before: "a planet whose moon has M" (ask_read_holders.cpp).
void values_of_one_owned_beside_its_owner(ReadingState& s, ThingMap& m);
// A value said of one part of an instrument is refused on another part's input: the pixel, the camera and the
// telescope's optics hold none of each other's values (ask_read_part_values.cpp).
void values_of_another_part(ReadingState& s, ThingMap& m);
// Of two things seen across the universe a cosmology speaks of, the value of one is not the other's the question
// asks about: "the cluster in front of a quasar at z = 2" (ask_read_setting_objects.cpp).
void values_of_another_in_the_universe(ReadingState& s, ThingMap& m);
// A bare length in a unit of distances ("a star of 1 au") fills no body's radius: it may be how far the body is
// (ask_read_body_length.cpp).
void body_lengths_in_units_of_distance(ReadingState& s, ThingMap& m);
// A bare length of a telescope's optics ("a 200 mm objective") fills no focal length: it may be the diameter
// (ask_read_optics_length.cpp).
void optics_lengths_fill_no_focal_length(ReadingState& s, ThingMap& m);

}  // namespace zu::reading
