// Every worked example's explanation, filled by the compute runner from the carried catalog and
// model pack, as a page shows it after Compute.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "compute.h"
#include "data.h"
#include "pack/lib.h"
#include "pack/pack.h"

namespace vorlan {
namespace {

// The first quantity said again right after itself, " (X)" or ", that is X", X a number and a
// unit equal to the number and unit just before at 12 significant digits; empty when none. Read
// with a pattern of its own, apart from the explanation filler.
std::string repeated_quantity(const std::string& text) {
  static const std::regex kRepeat(
      R"((-?[0-9]+(?:\.[0-9]+)?(?:e[-+]?[0-9]+)?) ?([^ ,;)0-9][^ ,;)]*?)\.?)"
      R"((?: \(|, that is )(-?[0-9]+(?:\.[0-9]+)?(?:e[-+]?[0-9]+)?) ?([^ ,;)]+?)\.?(?=[),;]|$))");
  auto twelve_digits = [](const std::string& number) {
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.12g", std::strtod(number.c_str(), nullptr));
    return std::string(digits);
  };
  for (size_t at = 0; at < text.size(); ++at) {
    if (at > 0 && text[at - 1] != ' ' && text[at - 1] != '(') continue;
    std::smatch m;
    if (std::regex_search(text.cbegin() + at, text.cend(), m, kRepeat, std::regex_constants::match_continuous) &&
        m[2] == m[4] && twelve_digits(m[1]) == twelve_digits(m[3]))
      return m.str(0);
  }
  return "";
}

TEST(RepeatedQuantity, FindsWhatItLooksFor) {
  // The finder itself, so that a finder that sees nothing cannot pass the test below.
  struct Case {
    const char* text;
    bool repeated;
  };
  const Case cases[] = {
      {"A mass of 1 Msun (1 Msun) becomes a black hole", true},
      {"A parallax of 1 arcsec, that is 1 arcsec, puts the star at 1 pc", true},
      {"at 1.5 Hz, that is 1.50 Hz.", true},
      {"at 1000 pc (3261.56 ly)", false},
      {"at 1000 pc (1000 parsec)", false},
      {"100000000001 m (100000000000 m)", false},
      {"a star (1 pc) at 2 pc", false},
      {"at 1 pc, that is 2 pc (2 pc)", true},
  };
  for (const Case& c : cases) EXPECT_EQ(!repeated_quantity(c.text).empty(), c.repeated) << c.text;
}

TEST(WorkedExampleExplanations, SayNoQuantityTwiceInARow) {
  const ModelCatalog& catalog = model_catalog(0);
  if (catalog.caps.empty()) GTEST_SKIP() << "this build carries no catalog";
  for (const zu::Procedure& proc : astronomy::astronomy_model().procedures) {
    std::optional<ComputeRequest> request = worked_example_request(proc.key);
    ASSERT_TRUE(request) << proc.key;
    ComputeOutcome out = run_compute(MODEL_REGISTRY[0], *request);
    ASSERT_TRUE(out.solved) << proc.key << ": " << out.message;
    if (catalog.explain.count(proc.key) == 0) continue;
    ASSERT_TRUE(out.explanation) << proc.key << ": no template fills";
    EXPECT_EQ(repeated_quantity(*out.explanation), "") << proc.key << ": " << *out.explanation;
  }
}

TEST(WorkedExampleExplanations, StateAnInputInItsOwnUnitOnce) {
  // The worked examples of a black hole of 1 Msun, a parallax of 1 arcsec and a distance of 1 pc
  // give back the same value in the same unit.
  struct Case {
    const char* key;
    const char* says;
  };
  const Case cases[] = {
      {"schwarzschild_radius", "A mass of 1 Msun becomes a black hole"},
      {"parallax_distance", "A parallax of 1 arcsec puts the star at 1 pc"},
      // 1 pc = 648000/pi au = 206264.806247 au, and 3.26156377717 ly, at the answer's 12 digits.
      {"distance_unit_conversion", "A distance of 1 pc is 3.08567758149e+13 km, 206264.806247 au or 3.26156377717 ly."},
  };
  for (const Case& c : cases) {
    std::optional<ComputeRequest> request = worked_example_request(c.key);
    ASSERT_TRUE(request) << c.key;
    ComputeOutcome out = run_compute(MODEL_REGISTRY[0], *request);
    ASSERT_TRUE(out.explanation) << c.key;
    EXPECT_NE(out.explanation->find(c.says), std::string::npos) << *out.explanation;
  }
}

}  // namespace
}  // namespace vorlan
