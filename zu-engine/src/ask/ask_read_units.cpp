// Units and names as printed that the input's kind or meaning reads (ask_read_units.h).
#include "ask/ask_read_units.h"

#include <algorithm>
#include <cctype>

#include "base/unicode.h"
#include "base/word_list.h"

namespace zu::reading {

namespace {

// A word after a number that is a unit only the quantity decides: "k" (in small letters) the kelvin, "suns" the
// Sun's mass, luminosity or radius; and the words that name the quantity a few words before a number.
struct LoneUnitWord {
  std::string_view word;
  std::string_view symbol;
  WordList<3> naming;
};
constexpr LoneUnitWord kLoneUnitWords[] = {
    {"k", "K", {"temperature", "temperatures", "temp"}},
    {"suns", "Msun", {"mass", "masses", "weighs"}},
    {"suns", "Lsun", {"luminosity", "luminosities", "luminous"}},
    {"suns", "Rsun", {"radius", "radii", "size"}},
};

// The lone word's unit after the number at tokens[v] where its quantity has these dimensions: "T = 5777 k",
// "M = 1 billion suns". Not joined to the number ("6k" may be six thousand), nor naming a value ("T = 5000 k =
// 0.2"), nor with more joined to it ("5000 k/s").
std::optional<UnitAfter> lone_unit_word_after(const ReadingState& s, const Dimensions& dims, size_t v) {
  const std::span<const Token> t = s.tokens;
  if (v + 1 >= t.size() || t[v + 1].kind != TokenKind::Word || !t[v + 1].space_before) return std::nullopt;
  const size_t after = v + 2;
  if (after < t.size() && (is_relation_sign(t[after]) || (!t[after].space_before && !is_clause_end(t[after]))))
    return std::nullopt;
  for (const LoneUnitWord& w : kLoneUnitWords) {
    if (w.word != (w.word == "k"sv ? std::string_view(t[v + 1].raw) : std::string_view(t[v + 1].lower))) continue;
    const Unit unit = parse_unit(w.symbol).value();
    if (unit.dims == dims) return UnitAfter{std::string(w.symbol), unit, 1};
  }
  return std::nullopt;
}

std::optional<UnitAfter> lone_unit_word_for(const ReadingState& s, const InputSpec& in, size_t v) {
  const Dimensions* dims = dimensional_kind(s.pack, in);
  return dims != nullptr ? lone_unit_word_after(s, *dims, v) : std::nullopt;
}

// The unit a pure number's meaning ends with where the written one is that unit ("km s^-1 Mpc^-1").
void as_meanings_unit(const InputSpec& in, UnitAfter& unit) {
  const std::optional<std::string_view> named = unit_ending_meaning(in.meaning);
  if (!named || *named == unit.text) return;
  const PyResult<Unit> own = parse_unit(*named);
  if (own.ok() && same_unit(own.value(), unit.unit)) unit.text = std::string(*named);
}

// A name as a Greek letter, spelled as symbols spell it ("Omega"), and the subscript after it ("m"): "Ωm",
// "Ω_m", "Omega_m". Nothing without a subscript.
std::optional<std::pair<std::string, std::string>> greek_letter_and_subscript(std::string_view name) {
  if (name.empty()) return std::nullopt;
  size_t letter_end = 0;
  if (static_cast<unsigned char>(name[0]) >= 0x80) {
    utf8_next(name, letter_end);
  } else {
    letter_end = std::min(name.find('_'), name.size());
  }
  const std::vector<std::string> letter = greek_spellings(name.substr(0, letter_end));
  if (letter.empty()) return std::nullopt;
  std::string_view subscript = name.substr(letter_end);
  if (subscript.starts_with('_')) subscript.remove_prefix(1);
  if (subscript.empty()) return std::nullopt;
  return std::pair{letter[0], std::string(subscript)};
}

// The subscript the meaning writes after the letter's name and "_" ("m" of "Omega_m"), where it is the
// written one in either case; nothing otherwise.
std::optional<std::string> meanings_subscript(std::string_view meaning, std::string_view letter,
                                              std::string_view subscript) {
  const std::string written = std::string(letter) + "_";
  auto is_word_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
  for (size_t at = meaning.find(written); at != std::string_view::npos; at = meaning.find(written, at + 1)) {
    if (at > 0 && is_word_char(meaning[at - 1])) continue;
    size_t end = at + written.size();
    while (end < meaning.size() && is_word_char(meaning[end])) ++end;
    const std::string_view own = meaning.substr(at + written.size(), end - at - written.size());
    if (to_lower_full(own) == to_lower_full(subscript)) return std::string(own);
  }
  return std::nullopt;
}

}  // namespace

bool is_magnitude_input(const ReadingState& s, const InputSpec& in) {
  return dimensional_kind(s.pack, in) == nullptr && to_lower_full(in.meaning).find("magnitude") != std::string::npos;
}

bool magnitude_mark_after(const ReadingState& s, size_t v) {
  const std::span<const Token> t = s.tokens;
  if (v + 1 >= t.size() || !in_plain_digits(t[v]) || t[v + 1].raw != "m"sv || t[v + 1].space_before) return false;
  if (v + 2 < t.size() && !t[v + 2].space_before && !is_clause_end(t[v + 2])) return false;
  const Dimensions length = parse_unit("m").value().dims;
  bool magnitude = false;
  for (const InputSpec& in : s.proc.inputs) {
    const Dimensions* dims = dimensional_kind(s.pack, in);
    if (dims != nullptr && *dims == length) return false;
    magnitude = magnitude || is_magnitude_input(s, in);
  }
  return magnitude;
}

std::optional<UnitAfter> unit_after_for_input(const ReadingState& s, const InputSpec& in, size_t v) {
  if (dimensional_kind(s.pack, in) == nullptr && magnitude_mark_after(s, v)) return std::nullopt;
  std::optional<UnitAfter> unit = unit_after(s, v);
  if (!unit) return lone_unit_word_for(s, in, v);
  if (dimensional_kind(s.pack, in) == nullptr) as_meanings_unit(in, *unit);
  return unit;
}

std::optional<UnitAfter> lone_unit_word_named_before(const ReadingState& s, size_t v) {
  const std::span<const Token> t = s.tokens;
  if (v + 1 >= t.size()) return std::nullopt;
  for (const LoneUnitWord& w : kLoneUnitWords) {
    bool named = false;
    for (size_t j = v; j-- > 0 && v - j <= 4 && !named && !is_clause_end(t[j]);) named = w.naming.contains(t[j].lower);
    if (!named) continue;
    const Unit unit = parse_unit(w.symbol).value();
    for (const InputSpec& in : s.proc.inputs)
      if (const Dimensions* dims = dimensional_kind(s.pack, in); dims != nullptr && *dims == unit.dims)
        if (std::optional<UnitAfter> read = lone_unit_word_after(s, *dims, v); read && read->text == w.symbol)
          return read;
  }
  return std::nullopt;
}

NamedInput input_named_by_greek_initial(const ReadingState& s, std::string_view name) {
  const std::optional<std::pair<std::string, std::string>> greek = greek_letter_and_subscript(name);
  if (!greek) return {};
  const auto& [letter, subscript] = *greek;
  for (const InputSpec& in : s.proc.inputs) {
    if (in.symbol.empty() || in.symbol[0] != letter[0]) continue;
    const std::optional<std::string> own = meanings_subscript(in.meaning, letter, subscript);
    if (own && in.symbol == letter.substr(0, 1) + *own) return {&in, std::nullopt};
  }
  return {};
}

}  // namespace zu::reading
