// Names of stars: proper names from the lists, and the designations built on a constellation's
// genitive; words that only look like them are no names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ask/ask_names.h"
#include "ask/ask_tokens.h"

namespace zu {
namespace {

struct NameCase {
  const char* text;
  size_t at;           // the token the name begins at
  std::optional<size_t> end;  // the token after it; nothing when no name begins there
  StarNameKind kind = StarNameKind::Proper;
};

TEST(StarNames, ProperNamesAndDesignationsOnAGenitive) {
  const NameCase cases[] = {
      {"Vega has m = 0.03", 0, 1, StarNameKind::Proper},
      {"the star Betelgeuse", 2, 3, StarNameKind::Proper},
      {"Rigil Kentaurus is near", 0, 2, StarNameKind::Proper},
      {"Barnard's Star moves", 0, 2, StarNameKind::Proper},
      {"Alpha Centauri A", 0, 2, StarNameKind::Bayer},
      {"\u03b1 Centauri", 0, 2, StarNameKind::Bayer},
      {"Tau Ceti has planets", 0, 2, StarNameKind::Bayer},
      {"Beta Canis Majoris", 0, 3, StarNameKind::Bayer},
      {"P Cygni", 0, 2, StarNameKind::Bayer},
      {"R Leonis has L = 5000 Lsun", 0, 2, StarNameKind::Bayer},
      {"T Tauri", 0, 2, StarNameKind::Bayer},
      {"RR Lyrae", 0, 2, StarNameKind::Variable},
      {"SS Cygni", 0, 2, StarNameKind::Variable},
      {"AU Microscopii", 0, 2, StarNameKind::Variable},
      {"V838 Monocerotis", 0, 2, StarNameKind::Variable},
      {"61 Cygni", 0, 2, StarNameKind::Flamsteed},
      {"the Sun", 1, std::nullopt},              // a body of its own list, not a star's name here
      {"a vega", 1, std::nullopt},               // a proper name is written with a capital
      {"HD 209458 b", 0, std::nullopt},          // a catalogue's letters, not a variable star's (D before H)
      {"JK Leonis", 0, std::nullopt},            // J is never used
      {"Alpha particles", 0, std::nullopt},      // a Greek letter without a genitive
      {"R = 2 Rsun", 0, std::nullopt},           // a symbol
      {"2.5 Cygni", 0, std::nullopt},            // a number with a fraction numbers no star
      {"M 87", 0, std::nullopt},
  };
  for (const NameCase& c : cases) {
    const std::vector<Token> t = question_tokens(c.text);
    const std::optional<StarName> got = star_name_at(t, c.at);
    ASSERT_EQ(got.has_value(), c.end.has_value()) << c.text;
    if (!got) continue;
    EXPECT_EQ(got->end, *c.end) << c.text;
    EXPECT_EQ(got->kind, c.kind) << c.text;
  }
}

TEST(StarNames, AGenitiveOfOneOrTwoWords) {
  const std::vector<Token> t = question_tokens("Ursae Majoris, Leonis Minoris, Leonis, Majoris");
  EXPECT_EQ(constellation_genitive_at(t, 0), 2u);
  EXPECT_EQ(constellation_genitive_at(t, 3), 2u);
  EXPECT_EQ(constellation_genitive_at(t, 6), 1u);
  EXPECT_EQ(constellation_genitive_at(t, 8), 0u);  // "Majoris" alone names no constellation
}

}  // namespace
}  // namespace zu
