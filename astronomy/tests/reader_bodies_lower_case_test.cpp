// "the earth", "the sun" and "the moon" typed in lower case are the bodies, unless the question uses the word for
// another body ("its sun", "a moon of Jupiter", "suns") or without "the" ("earth-like").
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "reader_support.h"
#include "runtime/json.h"

namespace astronomy {
namespace {

using test::answer_of;
using test::Answered;

// The inputs a question must read, each as the answer writes it.
struct ReadInputs {
  const char* question;
  const char* capability;
  std::vector<std::pair<const char*, const char*>> inputs;
};

void expect_inputs(const ReadInputs& c) {
  auto read = zu::json_read(test::answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const zu::JsonValue& a = read.value();
  EXPECT_EQ(a.find("outcome")->as_string(), "SOLVED") << c.question << ": " << a.find("message")->as_string();
  EXPECT_EQ(a.find("capability")->as_string(), c.capability) << c.question;
  const zu::JsonValue* inputs = a.find("inputs");
  ASSERT_NE(inputs, nullptr) << c.question;
  for (const auto& [symbol, value] : c.inputs) {
    const zu::JsonValue* got = inputs->find(symbol);
    ASSERT_NE(got, nullptr) << c.question << ": " << symbol;
    EXPECT_EQ(zu::json_write(*got), value) << c.question << ": " << symbol;
  }
}

TEST(ReaderBodiesInLowerCase, TheEarthTheSunAndTheMoonTypedInLowerCaseAreTheBodies) {
  const ReadInputs cases[] = {
      {"A satellite orbits the earth with rp = 7000 km and ra = 9000 km. What is its speed at periapsis?",
       "apsis_speeds", {{"rp", "\"7000 km\""}, {"ra", "\"9000 km\""}, {"M", "\"1 Mearth\""}}},
      {"An unmanned satellite orbits the earth with a perigee radius of 7000km and an apogee radius of 70,000km. "
       "What is the speed at perigee?",
       "apsis_speeds", {{"rp", "\"7000 km\""}, {"ra", "\"70000 km\""}, {"M", "\"1 Mearth\""}}},
      {"A planet orbits the sun with rp = 0.9 au and ra = 1.1 au. What is its speed at periapsis?", "apsis_speeds",
       {{"M", "\"1 Msun\""}}},
      {"What is the escape velocity from the surface of the earth?", "escape_delta_v",
       {{"M", "\"1 Mearth\""}, {"r", "\"1 Rearth\""}}},
      {"What is the Schwarzschild radius for the sun's mass?", "schwarzschild_radius", {{"M", "\"1 Msun\""}}},
  };
  for (const ReadInputs& c : cases) expect_inputs(c);
}

// Each question that names the Earth, the Sun or the Moon after "the" for a value a capability takes (its mass, its
// radius, its size, the centre gone round) reads the same with the name in lower case.
TEST(ReaderBodiesInLowerCaseSweep, EachBodysValueReadsTheSameWithTheNameInLowerCase) {
  static constexpr const char* kQuestions[] = {
      "A satellite with rp = 7000 km and ra = 9000 km orbits the Earth. What is its speed at periapsis?",
      "A satellite in orbit about the Earth has rp = 7000 km and ra = 9000 km. What is its speed at periapsis?",
      "Hohmann transfer around the Sun: r1 = 1 au, r2 = 1.524 au",
      "Orbit from state: a probe around the Sun at r = 1 au with v = 35 km/s",
      "What is the escape velocity at the surface of the Earth?",
      "Escape delta-v from the surface of the Earth",
      "What is the luminosity of a star with three times the Sun's radius and T = 5800 K?",
      "A planet the size of Jupiter transits a star the size of the Sun. What is the transit depth?",
      "What is the Schwarzschild radius of a black hole of twice the mass of the Sun?",
      "What is the Schwarzschild radius if M is twice the mass of the Earth?",
      "What is the apparent bolometric magnitude of a star with the luminosity of the Sun at d = 10 pc?",
      "What is the Einstein radius for a lens with the mass of the Sun, D_l = 4 kpc and D_s = 8 kpc?",
  };
  static constexpr const char* kNames[] = {"the Earth", "the Sun", "the Moon"};
  const auto reading = [](const std::string& q) {
    auto read = zu::json_read(test::answered(q));
    EXPECT_TRUE(read.ok()) << q;
    if (!read.ok()) return std::string();
    const zu::JsonValue& a = read.value();
    std::string out;
    for (const char* key : {"outcome", "capability", "inputs", "target"})
      if (const zu::JsonValue* v = a.find(key)) out += zu::json_write(*v) + " ";
    return out;
  };
  for (const std::string q : kQuestions) {
    std::string lower = q;
    for (const char* name : kNames)
      for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1))
        lower[at + 4] = char(std::tolower(static_cast<unsigned char>(lower[at + 4])));
    ASSERT_NE(lower, q);
    const std::string as_named = reading(q);
    EXPECT_EQ(as_named.rfind("\"SOLVED\"", 0), 0u) << q << ": " << as_named;
    EXPECT_EQ(reading(lower), as_named) << lower;
  }
}

// The word used for another body ("its sun", "a distant sun", "a moon of Jupiter", "two suns"; "the moon" where
// another body is named) or not after "the" ("earth-like") names none of the three.
TEST(ReaderBodiesInLowerCase, TheWordUsedForAnotherBodyIsNotTheBody) {
  const char* const refused[] = {
      "A planet orbits its sun with rp = 0.9 au and ra = 1.1 au. What is its speed at periapsis around the sun?",
      "A planet going round a distant sun has rp = 0.9 au and ra = 1.1 au. What is its speed at periapsis around the "
      "sun?",
      "Planets with two suns: a planet orbits the sun with rp = 0.9 au and ra = 1.1 au. What is its speed at "
      "periapsis?",
      "A probe orbits the moon of Jupiter with rp = 2000 km and ra = 3000 km. What is its speed at periapsis?",
      "Phobos orbits Mars. What is the escape velocity from the surface of the moon?",
      "A probe circles Europa. What is the escape velocity at the surface of the moon?",
      "An earth-like planet has rp = 0.9 au and ra = 1.1 au. What is its speed at periapsis?",
  };
  for (const char* q : refused) {
    const Answered a = answer_of(q);
    EXPECT_NE(a.outcome, "SOLVED") << q << ": read as " << a.capability;
  }
}

}  // namespace
}  // namespace astronomy
