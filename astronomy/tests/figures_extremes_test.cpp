// Figures of the real model at the far ends of the double range: every worked example with one
// input at a time, and then all of them, scaled by 1e300 or by 1e-300, or set to one of the
// largest doubles. Whatever the answer, no figure writes a
// coordinate that is not a finite number.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "astronomy/model.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "test_support.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

using namespace zu;

// A stated value changed: "7.68 pc" scaled by 1e300 is "7.68e300 pc", and set to 2e307 it is
// "2e307 pc". A text that is no number first stays as it is.
struct Change {
  int exponent;            // scale by 10^exponent, when `to` is empty
  std::string_view to;     // the number that replaces the stated one
};

std::optional<std::string> changed(const std::string& text, const Change& change) {
  const size_t blank = text.find(' ');
  const std::string number = text.substr(0, blank);
  if (number.find_first_not_of("+-.0123456789eE") != std::string::npos || number.find_first_of("0123456789") ==
                                                                               std::string::npos)
    return std::nullopt;
  const std::string unit = blank == std::string::npos ? "" : text.substr(blank);
  if (!change.to.empty()) return std::string(change.to) + unit;
  const size_t e = number.find_first_of("eE");
  const long shift = e == std::string::npos ? 0 : std::stol(number.substr(e + 1));
  return number.substr(0, e) + "e" + std::to_string(shift + change.exponent) + unit;
}

// Coordinates and sizes of the drawing: every attribute whose value holds numbers.
const std::regex& coordinate_attribute() {
  static const std::regex re(
      R"re(\s(x|y|x1|y1|x2|y2|cx|cy|r|rx|ry|width|height|points|d|transform|font-size)="([^"]*)")re");
  return re;
}

std::string first_non_finite(const std::string& svg) {
  static const std::regex bad(R"((^|[^a-z])(inf|nan)([^a-z]|$))", std::regex::icase);
  for (std::sregex_iterator it(svg.begin(), svg.end(), coordinate_attribute()), end; it != end; ++it)
    if (std::regex_search((*it)[2].str(), bad)) return it->str();
  return "";
}

TEST(FigureExtremes, NoCoordinateOfAnyFigureIsNotFinite) {
  const ModelPack& pack = astronomy_model();
  size_t drawn = 0;
  for (const Procedure& proc : pack.procedures) {
    const auto inputs = test::example_inputs(proc.structured_example);
    ASSERT_FALSE(inputs.empty()) << proc.key;
    // One input at a time, then every input at once (k == size).
    for (size_t k = 0; k <= inputs.size(); ++k) {
      // Scaled, and at the largest doubles, where a figure's spans and pixel products overflow
      // though the answer is finite.
      for (const Change& change : {Change{300, ""}, Change{-300, ""}, Change{0, "2e307"}, Change{0, "1.7e308"},
                                   Change{0, "-1.7e308"}}) {
        JsonObject stated;
        for (size_t j = 0; j < inputs.size(); ++j) {
          const auto value = j == k || k == inputs.size() ? changed(inputs[j].second, change) : std::nullopt;
          stated.push_back({inputs[j].first, json_string(value.value_or(inputs[j].second))});
        }
        const std::string request = json_write(
            json_object({{"key", json_string(proc.key)}, {"inputs", json_object(stated)}, {"target", json_null()}}));
        solve_request_json(pack, request);
        auto figures = json_read(figures_request_json(pack, request));
        ASSERT_TRUE(figures.ok() && figures.value().is_array()) << request;
        drawn += figures.value().items().size();
        for (const JsonValue& f : figures.value().items())
          EXPECT_EQ(first_non_finite(f.find("svg")->as_string()), "")
              << request << ": " << f.find("title")->as_string();
      }
    }
  }
  EXPECT_GT(drawn, 0u);
}

}  // namespace
}  // namespace astronomy
