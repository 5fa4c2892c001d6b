// A value said of one part of an instrument is that part's: a camera's pixel, the camera itself (its detector,
// sensor, chip), the telescope's optics (its objective, mirror), its eyepiece and its finder are parts no value passes
// between. "a 200 mm
// objective" gives no pixel size, "a 24 mm camera" no pixel size either, and "a 200 mm detector" no aperture. A value
// named by its symbol is the symbol's.
#include <algorithm>

#include "ask/ask_read_thing_map.h"

namespace zu::reading {

namespace {

enum class PartGroup : uint8_t { None, Pixel, Camera, Optics, Eyepiece, Instrument, Finder };

constexpr auto kCameraWords = word_list("camera", "detector", "sensor", "ccd", "chip", "cmos");
constexpr auto kOpticsWords = word_list("objective", "mirror", "aperture");
constexpr auto kInstrumentWords = word_list("telescope", "scope", "refractor", "reflector", "instrument");

PartGroup part_group_of(std::string_view folded) {
  if (folded == "pixel"sv) return PartGroup::Pixel;
  if (kCameraWords.contains(folded)) return PartGroup::Camera;
  if (kOpticsWords.contains(folded)) return PartGroup::Optics;
  if (folded == "eyepiece"sv || folded == "ocular"sv) return PartGroup::Eyepiece;
  if (kInstrumentWords.contains(folded)) return PartGroup::Instrument;
  return PartGroup::None;
}

using GroupSet = uint8_t;
constexpr GroupSet group_bit(PartGroup g) { return GroupSet(1u << unsigned(g)); }

// The parts the input's meaning names ("pixel size": the pixel; "number of pixels across the detector": the pixel
// and the detector; "aperture diameter": the optics); none for a quantity of no part ("wavelength").
GroupSet parts_of_input(const ReadingState& s, const InputSpec& in) {
  GroupSet out = 0;
  for (const Token& w : texts_of(s, in).plain.tokens)
    if (const PartGroup g = part_group_of(w.folded); g != PartGroup::None) out |= group_bit(g);
  // ("the focal length of the telescope": its optics'.)
  if ((out & group_bit(PartGroup::Instrument)) != 0) out |= group_bit(PartGroup::Optics);
  return out;
}

// "a camera of p = 5 um", "it has a pixel size of 15 um": the symbol, or the words naming the value with the part
// the input is of, say which input, whatever thing holds it.
bool named_with_its_part(const ReadingState& s, size_t value, GroupSet parts) {
  const PlacedValue& p = s.sentence.values[value];
  for (size_t j = p.begin; j < p.number; ++j)
    if (s.roles[j] == TokenRole::Name) return true;
  for (size_t j = p.naming.first; j < p.naming.second; ++j)
    if (const PartGroup g = part_group_of(s.tokens[j].folded); g != PartGroup::None && (parts & group_bit(g)) != 0)
      return true;
  return false;
}

// The part a thing of the question is: its word's, or a finder's where a word of its mention says so ("a 50 mm finder
// scope", "the guide scope"): a small telescope of its own on the main one.
PartGroup part_group_of_thing(const ReadingState& s, const ThingMap& m, size_t q) {
  static constexpr auto kFinderWords = word_list("finder", "finderscope", "guide", "guider", "guidescope");
  for (const size_t i : m.qs[q].mentions)
    for (size_t j = s.sentence.things[i].from; j < s.sentence.things[i].to; ++j)
      if (s.tokens[j].kind == TokenKind::Word && kFinderWords.contains(s.tokens[j].folded)) return PartGroup::Finder;
  return part_group_of(m.qs[q].word);
}

// Whether a thing of the question other than q is a telescope or its optics ("a telescope with a 50 mm finder").
bool names_another_telescope(const ReadingState& s, const ThingMap& m, size_t q) {
  for (size_t o = 0; o < m.qs.size(); ++o) {
    const PartGroup g = o != q && !m.qs[o].mentions.empty() ? part_group_of_thing(s, m, o) : PartGroup::None;
    if (g == PartGroup::Instrument || g == PartGroup::Optics) return true;
  }
  return false;
}

}  // namespace

void values_of_another_part(ReadingState& s, ThingMap& m) {
  for (const Holding& h : m.holdings) {
    if (h.thing == kNoThing || m.refused[h.value] || m.qs[h.thing].mentions.empty()) continue;
    const PartGroup said_of = part_group_of_thing(s, m, h.thing);
    // (A finder alone is the telescope asked about: "the resolution of a 50 mm finder scope".)
    if (said_of == PartGroup::Finder && !names_another_telescope(s, m, h.thing)) continue;
    const InputSpec* in = s.value_of[s.sentence.values[h.value].number];
    if (said_of == PartGroup::None || in == nullptr || !s.bound.contains(in->symbol)) continue;
    const GroupSet parts = parts_of_input(s, *in);
    // (A length said of the telescope itself, "a 200 mm telescope", is its optics' aperture.)
    const PartGroup holds = said_of == PartGroup::Instrument ? PartGroup::Optics : said_of;
    if (parts == 0 || (parts & group_bit(holds)) != 0 || named_with_its_part(s, h.value, parts)) continue;
    const PlacedValue& p = s.sentence.values[h.value];
    const SentenceThing& x = s.sentence.things[m.qs[h.thing].mentions.front()];
    refuse(s, p.begin, p.end,
           written_text(s.tokens, p.number, p.end) + " is said of " + in_quotes(s.tokens, x.from, x.to) + ", and " + in->symbol +
               ", the " + meaning_without_notes(in->meaning) + ", is another part's");
    m.refused[h.value] = 1;
    s.bound.erase(in->symbol);
  }
}

}  // namespace zu::reading
