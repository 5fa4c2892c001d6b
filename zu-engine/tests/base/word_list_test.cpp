#include "base/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zu {
namespace {

constexpr auto kArticles = word_list("a", "an", "the");
// Many words sharing prefixes and lengths, so that several hash to one slot and probing is exercised.
constexpr WordList<12> kNames = {"io", "ion", "ions", "mars", "marsh", "m", "", "a b", "ab", "ba", "b a", "mars"};

TEST(WordList, HoldsEachWordAsWrittenAndInItsPlace) {
  EXPECT_EQ(kArticles.size(), 3u);
  EXPECT_EQ(kArticles[0], "a");
  EXPECT_EQ(kArticles[2], "the");
  std::string joined;
  for (const std::string_view w : kNames) joined.append(w).append("|");
  EXPECT_EQ(joined, "io|ion|ions|mars|marsh|m||a b|ab|ba|b a|mars|");
}

TEST(WordList, FindsEveryWordItHoldsAndNoOther) {
  for (const std::string_view w : kNames) EXPECT_TRUE(kNames.contains(w)) << w;
  static_assert(kArticles.contains("the") && !kArticles.contains("The"));
  const struct {
    std::string_view word;
    bool held;
  } cases[] = {{"io", true},   {"i", false},  {"ionss", false}, {"mar", false}, {"Mars", false},
               {"", true},     {" ", false},  {"a b", true},    {"a  b", false}, {"ab ", false},
               {"marsh", true}, {"m", true},  {"n", false},
               // The length and the first, middle and last bytes of a held word: they hash alike.
               {"iens", false}, {"mbrxh", false}};
  for (const auto& c : cases) EXPECT_EQ(kNames.contains(c.word), c.held) << "'" << c.word << "'";
  EXPECT_FALSE(kArticles.contains(std::string("theory").substr(0, 4)));
}

struct Named {
  std::string_view word;
  int value;
};
constexpr Named kValues[] = {{"one", 1}, {"two", 2}, {"one", 3}, {"three", 4}};
constexpr auto kValueWords = word_list_of(kValues, &Named::word);

TEST(WordList, FindsAWordsPlaceAndTheFirstOfTwo) {
  EXPECT_EQ(kNames.find("ion"), 1u);
  EXPECT_EQ(kNames.find("mars"), 3u);  // written again at 11
  EXPECT_EQ(kNames.find("venus"), kNames.size());
  EXPECT_EQ(kValueWords.size(), 4u);
  EXPECT_EQ(kValues[kValueWords.find("one")].value, 1);
  EXPECT_EQ(kValues[kValueWords.find("three")].value, 4);
  EXPECT_EQ(kValueWords.find("four"), 4u);
}

// Records holding several words each, as a phrase list does ("in front of" and its empty places).
struct Phrase {
  std::string_view words[3];
  bool verb;
};
constexpr Phrase kPhrases[] = {{{"in", "front", "of"}, false}, {{"orbits"}, true}, {{"seen", "from"}, false}};
constexpr auto kFirstWords = word_list_by(kPhrases, [](const Phrase& p) { return p.words[0]; });
constexpr auto kVerbs = word_list_by(kPhrases, [](const Phrase& p) -> std::string_view { if (p.verb) return p.words[0]; return {}; });
constexpr auto kEveryWord = word_list_of_all(kPhrases, &Phrase::words);

TEST(WordList, HoldsTheWordsAFunctionOrAnArrayGivesOfEachRecord) {
  EXPECT_EQ(kFirstWords.size(), 3u);
  EXPECT_EQ(kFirstWords.find("seen"), 2u);
  EXPECT_FALSE(kFirstWords.contains("front"));
  EXPECT_TRUE(kVerbs.contains("orbits"));
  EXPECT_FALSE(kVerbs.contains("in"));
  // Three places a record, in the records' order, empty places too.
  EXPECT_EQ(kEveryWord.size(), 9u);
  const struct {
    std::string_view word;
    size_t place;
  } cases[] = {{"in", 0}, {"of", 2}, {"orbits", 3}, {"", 4}, {"from", 7}, {"seen", 6}, {"out", 9}};
  for (const auto& c : cases) EXPECT_EQ(kEveryWord.find(c.word), c.place) << "'" << c.word << "'";
}

}  // namespace
}  // namespace zu
