// The order of a refused reading's doubts: a rule that read words together with their value (a change,
// a place, a bound, an uncertainty) decided the refusal, and its doubt comes first; what other rules
// doubted of those same words is left out, since following it would not make the question read; the
// other doubts follow as they were raised, in their own words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

// The doubts of a refused reading's message, in its order: its list but what the question did not give
// and the values placed nowhere, which come first.
std::string doubts_of(const std::string& message) {
  constexpr std::string_view kOpen = "could not be read completely (";
  constexpr std::string_view kClose = "). Check the inputs and solve it from the form.";
  const size_t open = message.find(kOpen);
  if (open == std::string::npos || !message.ends_with(kClose)) return {};
  size_t from = open + kOpen.size();
  std::string_view list = std::string_view(message).substr(from, message.size() - kClose.size() - from);
  while (list.starts_with("it needs: ") || list.substr(0, list.find("; ")).find(" stated value(s) could not be placed") !=
                                               std::string_view::npos) {
    const size_t next = list.find("; ");
    list = next == std::string_view::npos ? std::string_view() : list.substr(next + 2);
  }
  return std::string(list);
}

struct OrderCase {
  const char* question;
  const char* first;                   // the first doubt, whole
  std::vector<const char*> left_out;   // words no doubt of the message says
  std::vector<const char*> also;       // words a later doubt says
};

void expect_order(const OrderCase& c) {
  auto read = zu::json_read(test::answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const zu::JsonValue* found = read.value().find("message");
  const std::string message = found != nullptr ? found->as_string() : "";
  EXPECT_EQ(read.value().find("outcome")->as_string(), "NEEDS_INPUT") << c.question << ": " << message;
  const std::string doubts = doubts_of(message);
  EXPECT_TRUE(doubts.starts_with(c.first)) << c.question << ": " << message;
  EXPECT_TRUE(doubts.size() == std::strlen(c.first) || doubts.substr(std::strlen(c.first)).starts_with("; "))
      << c.question << ": " << message;
  for (const char* words : c.left_out) EXPECT_EQ(message.find(words), std::string::npos) << c.question << ": " << message;
  for (const char* words : c.also) {
    const size_t at = message.find(words);
    EXPECT_NE(at, std::string::npos) << c.question << ": " << message;
    EXPECT_GT(at, message.find(c.first)) << c.question << ": " << message;
  }
}

// A change of the value ("increased by 10 percent", "doubled") decides: the words after the value and the
// percentage of the change are not what to fix.
TEST(ReaderRefusalOrder, AChangeOfTheValueLeadsAndItsWordsAreSaidOnce) {
  const OrderCase cases[] = {
      {"T = 6000 K increased by 10 percent, R = 2 Rsun: stellar luminosity?",
       "'increased by' after T = 6000 K makes it another value", {"leave out 'increased'", "'percent' after 10"}, {}},
      {"Absolute magnitude: m = 8, d = 100 pc increased by 20 percent",
       "'increased by' after d = 100 pc makes it another value", {"leave out 'increased'", "'percent' after 20"}, {}},
      {"Absolute magnitude: m = 8, d = 100 pc doubled", "'doubled' after d = 100 pc makes it another value",
       {"leave out 'doubled'"}, {}},
      {"Absolute magnitude: m = 8, d = 100 pc reduced by half", "'reduced by' after d = 100 pc makes it another value",
       {"leave out 'reduced'"}, {"the question asks about 'half'"}},
  };
  for (const OrderCase& c : cases) expect_order(c);
}

// A place decides: a reference a length is measured from ("above the surface"), a place whose name says its
// latitude beside another latitude; the words of the place are not read otherwise.
TEST(ReaderRefusalOrder, APlaceLeadsAndItsWordsAreSaidOnce) {
  const OrderCase cases[] = {
      {"Orbital elements: r = 400 km above the surface, v = 7.7 km/s, M = 1 Mearth",
       "'above the surface' measures r = 400 km from another reference than r, the distance from the centre of the "
       "central body",
       {"leave out 'above the surface'"}, {}},
      {"Hohmann transfer: r1 = 300 km above the Earth, r2 = 42164 km, M = 1 Mearth",
       "'above the Earth' measures r1 = 300 km from another reference than r1, the radius of the initial circular orbit",
       {"leave out 'above the Earth'"}, {}},
      {"At the North Pole with lat = 40 deg, what is the culmination altitude of a star with dec = 20 deg?",
       "'At the North Pole' says lat = 90 deg, but the question states another lat",
       {"'North' is not read", "'Pole' is not read"}, {}},
      {"Culmination altitude: dec = 20 deg. At the South Pole, lat = 50 deg",
       "'At the South Pole' says lat = -90 deg, but the question states another lat",
       {"'South' is not read", "'Pole', which"}, {}},
      {"Culmination altitude: dec = 20 deg, lat = 10 deg on the equator",
       "'on the equator' says lat = 0 deg, but the question states another lat",
       {"leave out 'on the equator'", "'equator' is not read"}, {}},
  };
  for (const OrderCase& c : cases) expect_order(c);
}

// A bound decides before words another value was doubted for earlier in the question.
TEST(ReaderRefusalOrder, ABoundLeadsTheOtherDoubts) {
  const OrderCase cases[] = {
      {"Absolute magnitude: m = 8 for my zorblat, d = 100 pc or more",
       "'or more' after 100 pc is not read: a bound is no value; if 100 pc is the value itself, leave out 'or more' "
       "(d = 100 pc)",
       {}, {"leave out 'for my zorblat'"}},
      {"Absolute magnitude: m = 8 says my zorblat, d = at least 100 pc",
       "'at least' before 100 pc is not read: write the value itself, with '=' (d = 100 pc)", {},
       {"leave out 'says my zorblat'"}},
  };
  for (const OrderCase& c : cases) expect_order(c);
}

// An uncertainty decides, and its amount's percent or magnitudes are its own words.
TEST(ReaderRefusalOrder, AnUncertaintyLeadsAndItsAmountIsSaidOnce) {
  const OrderCase cases[] = {
      {"Absolute magnitude: m = 8 for my zorblat, d = 100 pc ± 5 pc",
       "'± 5 pc' after d = 100 pc is an uncertainty, which is not read: the form keeps the value without it; to have "
       "it answered, leave it out (write d = 100 pc)",
       {}, {"leave out 'for my zorblat'"}},
      {"Absolute magnitude: m = 8, d = 100 pc ± 5 percent",
       "'± 5' after d = 100 pc is an uncertainty, which is not read: the form keeps the value without it; to have it "
       "answered, leave it out (write d = 100 pc)",
       {"'percent'"}, {}},
      {"Absolute magnitude: m = 8 ± 0.1 mag, d = 100 pc",
       "'± 0.1' after m = 8 is an uncertainty, which is not read: the form keeps the value without it; to have it "
       "answered, leave it out (write m = 8)",
       {"'mag'"}, {}},
  };
  for (const OrderCase& c : cases) expect_order(c);
}

// Without such a rule the doubts keep the order they were raised in, every one said.
TEST(ReaderRefusalOrder, WithoutOneTheDoubtsKeepTheirOrder) {
  const OrderCase cases[] = {
      {"Absolute magnitude: m = 8 for my zorblat, d = 100 pc in the Netherlands",
       "the words after m = 8 are not read: if that is the value meant, leave out 'for my zorblat'", {},
       {"leave out 'in the Netherlands'"}},
  };
  for (const OrderCase& c : cases) expect_order(c);
}

}  // namespace
}  // namespace astronomy
