#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask_search.h"

namespace zu {
namespace {

// Matches as "term weight" pairs, weights widened to double.
std::vector<std::pair<std::string, double>> expanded(std::vector<std::string> vocabulary,
                                                     const char* word, bool typing) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& m : expand_query_word(vocabulary, word, typing)) out.push_back({m.term, m.weight});
  return out;
}

using Matches = std::vector<std::pair<std::string, double>>;
constexpr double kPrefixTyping = 0.8500000238418579;
constexpr double kPrefix = 0.699999988079071;
constexpr double kNear = 0.6499999761581421;

TEST(ExpandQueryWord, ShortWordsMatchExactlyOrByPrefix) {
  for (bool typing : {false, true})
    EXPECT_EQ(expanded({"x", "xray"}, "x", typing), (Matches{{"x", 1.0}})) << typing;
  EXPECT_EQ(expanded({"li", "light", "line"}, "li", true),
            (Matches{{"li", 1.0}, {"light", kPrefixTyping}, {"line", kPrefixTyping}}));
  EXPECT_EQ(expanded({"li", "light", "line"}, "li", false), (Matches{{"li", 1.0}}));
  EXPECT_EQ(expanded({"luminosity", "lux"}, "lum", false), (Matches{{"luminosity", kPrefix}}));
  // Three letters get no edit distance: "lux" is one substitution away but does not match.
  EXPECT_EQ(expanded({"lux"}, "lum", true), (Matches{}));
  EXPECT_EQ(expanded({}, "mass", true), (Matches{}));
}

TEST(ExpandQueryWord, LongerWordsAlsoMatchByEditDistance) {
  EXPECT_EQ(expanded({"sta", "star", "stars", "start", "state"}, "stat", false),
            (Matches{{"state", kPrefix}, {"sta", kNear}, {"star", kNear}, {"start", kNear}}));
  EXPECT_EQ(expanded({"plant"}, "planet", false), (Matches{{"plant", kNear}}));
  EXPECT_EQ(expanded({"temperature", "temperatures"}, "temprature", false),
            (Matches{{"temperature", kNear}, {"temperatures", 0.5}}));
  // The allowed distance is 1 below 7 characters: a 6-character word never reaches a term two
  // characters longer, while a 7-character word may.
  EXPECT_EQ(expanded({"abcdefgh"}, "bcdefg", false), (Matches{}));
  EXPECT_EQ(expanded({"abcdefghi"}, "bcdefgh", false), (Matches{{"abcdefghi", 0.5}}));
  // Only the first 40 characters are compared: distance 0 without being a prefix.
  const std::string base(40, 'a');
  EXPECT_EQ(expanded({base + "c"}, (base + "b").c_str(), false), (Matches{{base + "c", kNear}}));
  // Code points, not bytes: "é" for "e" is one substitution.
  EXPECT_EQ(expanded({"caf\u00E9s"}, "cafes", false), (Matches{{"caf\u00E9s", kNear}}));
}

TEST(ExpandQueryWord, KeepsTheFortyBestByWeightThenTerm) {
  // 30 prefix matches (0.7) and 20 one-letter substitutions (0.65), listed out of order.
  std::vector<std::string> vocabulary;
  for (int i = 29; i >= 0; --i) vocabulary.push_back("abcd" + std::to_string(100 + i));
  for (int i = 19; i >= 0; --i) vocabulary.push_back(std::string("abc") + char('e' + i));
  const auto m = expand_query_word(vocabulary, "abcd", false);
  ASSERT_EQ(m.size(), 40u);
  EXPECT_EQ(m[0].term, "abcd100");
  EXPECT_EQ(m[29].term, "abcd129");
  EXPECT_EQ(m[30].term, "abce");
  EXPECT_EQ(m[39].term, "abcn");
  EXPECT_EQ(m[30].weight, 0.65f);
}

}  // namespace
}  // namespace zu
