// Explanation templates: placeholders filled from the inputs and outputs of an answer, and the
// reading text of JSON values.
#include <gtest/gtest.h>

#include <string>

#include "base/texts.h"
#include "figures/explain.h"
#include "zu/engine.h"

namespace zu {
namespace {

JsonValue read_json(std::string_view text) {
  auto r = json_read(text);
  EXPECT_TRUE(r.ok()) << text;
  return r.ok() ? r.value() : JsonValue{};
}

const char* kContext = R"({
  "inputs": {"m": {"value": 0.141, "unit": ""}, "d": {"value": 7.68, "unit": "pc"}, "flag": {"value": true, "unit": ""},
             "x": {"value": null, "unit": ""}, "list": {"value": [1, null], "unit": ""}, "odd": {"value": 2, "unit": 5},
             "bare": 4},
  "outputs": {"M": {"value": 5.59, "unit": "1"}, "m2": {"value": 1, "unit": null}}
})";

TEST(ExplainTemplate, FillsOrGivesNothing) {
  const JsonValue ctx = read_json(kContext);
  struct Case {
    const char* tmpl;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"No placeholders at all.", "No placeholders at all."},
      {"{in:m} and {out:M}", "0.141 and 5.59"},
      {"{in:d} in {unit:d}", "7.68 pc in pc"},
      {"{unit:M}", std::nullopt},
      {"{in:A} and {in:m}", std::nullopt},
      {"{out:m}", std::nullopt},
      {"{val:m}", "0.141"},
      {"{val:M}", "5.59"},
      {"{IN:m}, {in: m}, {in:}, {in:m, {in:a:b}", "{IN:m}, {in: m}, {in:}, {in:m, {in:a:b}"},
      {"{{in:m}}", "{0.141}"},
      {"{in:x}", std::nullopt},
      {"{in:list}", std::nullopt},
      {"{in:flag}", "yes"},
      {"{in:odd}", "2 5"},
      {"{in:bare}", std::nullopt},
      {"{out:m2}", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_explain_template(c.tmpl, ctx), c.text) << c.tmpl;
  EXPECT_EQ(fill_explain_template("{in:m}", read_json("[]")), std::nullopt);
  EXPECT_EQ(fill_explain_template("plain", read_json(R"({"inputs": 3})")), "plain");
}

TEST(ExplainProse, ArticlesSignsSymbolsAndUnitsReadAsProse) {
  const JsonValue ctx = read_json(R"json({
    "inputs": {"e": {"value": "electron", "unit": ""}, "p": {"value": "proton", "unit": ""},
               "conv": {"value": "most_probable", "unit": ""}, "P": {"value": 11.86, "unit": "yr"},
               "m": {"value": 0.141, "unit": ""}, "n": {"value": 1e18, "unit": "1/m^3"},
               "rate": {"value": 2, "unit": "1/s"}, "mixed": {"value": 2, "unit": "1/(m s)"}},
    "outputs": {"h": {"value": -20, "unit": ""}, "up": {"value": 35.5, "unit": ""},
                "depth": {"value": -20.5, "unit": "m"}, "zero": {"value": -0.0, "unit": ""}}
  })json");
  struct Case {
    const char* tmpl;
    const char* text;
  };
  const Case cases[] = {
      // The article agrees with the word that the placeholder begins with.
      {"A {in:e} gyrates", "An electron gyrates"},
      {"In a field a {in:e} and a {in:p}", "In a field an electron and a proton"},
      {"an {in:p} (a {in:e})", "a proton (an electron)"},
      {"on a {in:P} orbit", "on an 11.86 yr orbit"},
      {"a {in:m} mag star", "a 0.141 mag star"},
      {"banana {in:e}, Ra {in:p}", "banana electron, Ra proton"},
      // A symbol's underscore does not reach the prose.
      {"The {in:conv} speed", "The most probable speed"},
      // A negative number before a direction word reads as its size and the opposite word.
      {"culminates {out:h}\u00B0 above the horizon", "culminates 20\u00B0 below the horizon"},
      {"culminates {out:up}\u00B0 above the horizon", "culminates 35.5\u00B0 above the horizon"},
      {"lies {out:depth} below the rim", "lies 20.5 m above the rim"},
      {"{out:h}\u00B0, above; {out:h} aboveground", "-20\u00B0, above; -20 aboveground"},
      {"{out:zero} above", "-0 above"},
      // A reciprocal unit reads with a negative power.
      {"{in:n}, {in:rate}, {in:mixed}, {unit:n}", "1e+18 m^-3, 2 s^-1, 2 1/(m s), m^-3"},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_explain_template(c.tmpl, ctx), c.text) << c.tmpl;
}

TEST(ExplainRepeats, AQuantitySaidAgainRightAfterItselfIsSaidOnce) {
  // Worked examples state their units, so an input may come back as the output that gives it in
  // that unit.
  const JsonValue ctx = read_json(R"json({
    "inputs": {"M": {"value": 1, "unit": "Msun"}, "p": {"value": 1, "unit": "arcsec"},
               "d": {"value": 1000, "unit": "pc"}, "big": {"value": 1000000000001, "unit": "m"},
               "near": {"value": 100000000001, "unit": "m"}, "f": {"value": 1.5, "unit": "Hz"},
               "alt": {"value": 45, "unit": ""}, "cold": {"value": -2.5, "unit": "K"}},
    "outputs": {"M_Msun": {"value": 1.0, "unit": ""}, "p_arcsec": {"value": 1.0, "unit": ""},
                "d_pc": {"value": 1000.0, "unit": ""}, "d_ly": {"value": 3261.56, "unit": ""},
                "round": {"value": 1000000000000, "unit": "m"}, "f2": {"value": 1.5, "unit": "Hz"},
                "alt2": {"value": 45.0, "unit": ""}, "cold2": {"value": -2.50, "unit": "K"}}
  })json");
  struct Case {
    const char* tmpl;
    const char* text;
  };
  const Case cases[] = {
      // Repeated: the parenthesis or the "that is" goes.
      {"A mass of {in:M} ({out:M_Msun} Msun) becomes", "A mass of 1 Msun becomes"},
      {"A parallax of {in:p}, that is {out:p_arcsec} arcsec, puts", "A parallax of 1 arcsec puts"},
      {"It turns at {in:f}, that is {out:f2}.", "It turns at 1.5 Hz."},
      {"It turns at {in:f}, that is {out:f2}", "It turns at 1.5 Hz"},
      {"at {in:alt}\u00B0 ({out:alt2}\u00B0) up", "at 45\u00B0 up"},
      {"at {in:cold} ({out:cold2}); cold", "at -2.5 K; cold"},
      {"at {in:d} ({out:d_pc} pc) ({out:d_pc} pc)", "at 1000 pc"},
      {"at 1.50 Hz ({out:f2})", "at 1.50 Hz"},
      // Equal at 12 significant digits, though not in the 13th.
      {"{in:big} ({out:round})", "1000000000001 m"},
      // Not repeated: the digits differ within 12, the unit text differs, or the parenthesis holds
      // something else.
      {"{in:near} ({out:round})", "100000000001 m (1000000000000 m)"},
      {"at {in:d} ({out:d_pc} parsec)", "at 1000 pc (1000 parsec)"},
      {"at {in:d} ({out:d_ly} ly)", "at 1000 pc (3261.56 ly)"},
      {"at {in:d} ({out:d_pc})", "at 1000 pc (1000)"},
      {"a star (1000 pc) at {in:d}", "a star (1000 pc) at 1000 pc"},
      {"at {in:d} ({out:d_pc} pc, 3 ly)", "at 1000 pc (1000 pc, 3 ly)"},
      {"at {in:d}, that is {out:d_pc} pc away", "at 1000 pc, that is 1000 pc away"},
      {"x{in:d} ({out:d_pc} pc)", "x1000 pc (1000 pc)"},
      // The template's own words are copied unchanged.
      {"a rod of 2.5 m (2.50 m) at {in:d}", "a rod of 2.5 m (2.50 m) at 1000 pc"},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_explain_template(c.tmpl, ctx), c.text) << c.tmpl;
}

TEST(ExplainRepeats, ACutRepeatTakesItsFilledPositionsAlong) {
  // Once a repeat is cut, the template's own words after it stand where the cut value stood, and a
  // later filled value stands before where the cut one did.
  const JsonValue ctx = read_json(R"json({
    "inputs": {"x": {"value": 123456, "unit": "m"}},
    "outputs": {"x2": {"value": 123456.0, "unit": "m"}, "y2": {"value": 2.0, "unit": "s"}}
  })json");
  struct Case {
    const char* tmpl;
    const char* text;
  };
  const Case cases[] = {
      // The template's own "(123456 m)" now begins where the cut value began: it stays.
      {"A rod of {in:x} ({out:x2}) (123456 m) long", "A rod of 123456 m (123456 m) long"},
      // The filled "(2 s)" now begins before where the cut value began: it is still found.
      {"{in:x}, that is {out:x2}, in 2 s ({out:y2}).", "123456 m in 2 s."},
      {"{in:x} ({out:x2}) in 2 s ({out:y2}).", "123456 m in 2 s."},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_explain_template(c.tmpl, ctx), c.text) << c.tmpl;
}

TEST(ExplainRepeats, AListEntryThatSaysTheInputBeforeTheListAgainGoes) {
  // A conversion lists every unit, the input's own among them.
  const JsonValue ctx = read_json(R"json({
    "inputs": {"d": {"value": 1, "unit": "pc"}, "dkm": {"value": 1, "unit": "km"}},
    "outputs": {"d_km": {"value": 30856775814913.67, "unit": ""}, "d_au": {"value": 206264.806, "unit": ""},
                "d_ly": {"value": 3.26156, "unit": ""}, "d_pc": {"value": 1.0, "unit": ""},
                "one": {"value": 1.0, "unit": ""}}
  })json");
  struct Case {
    const char* tmpl;
    const char* text;
  };
  const Case cases[] = {
      // The last, the first or a middle entry goes with its join; "or" stays before the last.
      {"A distance of {in:d} is {out:d_km} km, {out:d_au} au, {out:d_ly} ly or {out:d_pc} pc.",
       "A distance of 1 pc is 3.08567758149e+13 km, 206264.806 au or 3.26156 ly."},
      {"A distance of {in:dkm} is {out:one} km, {out:d_au} au, {out:d_ly} ly or {out:d_pc} pc.",
       "A distance of 1 km is 206264.806 au, 3.26156 ly or 1 pc."},
      {"{in:d} is {out:d_km} km, {out:d_pc} pc and {out:d_ly} ly", "1 pc is 3.08567758149e+13 km and 3.26156 ly"},
      {"{in:d} is {out:d_pc} pc, or {out:d_ly} ly, away", "1 pc is 3.26156 ly, away"},
      {"{in:d}, which is {out:d_pc} pc or {out:d_ly} ly", "1 pc, which is 3.26156 ly"},
      {"{in:d} ({out:d_km} km or {out:d_pc} pc)", "1 pc (3.08567758149e+13 km)"},
      // A list keeps one entry, though every entry restates the input.
      {"{in:d} is {out:d_pc} pc or {out:d_pc} pc", "1 pc is 1 pc"},
      // The filled values after the list keep their places: the repeat after it still goes.
      {"{in:d} is {out:d_pc} pc or {out:d_ly} ly; {in:dkm} ({out:one} km).", "1 pc is 3.26156 ly; 1 km."},
      // Kept: the entry is an input, the template's own words, in another unit text or in a list
      // without "or" or "and"; the list says again another quantity than the input, which an
      // equal value only matches (a diameter as large as the distance); the equal entry is the
      // list's own.
      {"at {in:d} and {in:d}", "at 1 pc and 1 pc"},
      {"{in:d} is 3.26156 ly or 1 pc", "1 pc is 3.26156 ly or 1 pc"},
      {"{in:d} is {out:d_pc} parsec or {out:d_ly} ly", "1 pc is 1 parsec or 3.26156 ly"},
      {"{in:d} is {out:d_ly} ly, {out:d_pc} pc", "1 pc is 3.26156 ly, 1 pc"},
      {"It is {in:d}. So {out:d_ly} ly or {out:d_pc} pc.", "It is 1 pc. So 3.26156 ly or 1 pc."},
      {"At {in:d} it is {out:one} km across, which is {out:d_pc} pc or {out:d_ly} ly",
       "At 1 pc it is 1 km across, which is 1 pc or 3.26156 ly"},
      {"{out:d_pc} pc or {out:d_pc} pc", "1 pc or 1 pc"},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_explain_template(c.tmpl, ctx), c.text) << c.tmpl;
}

TEST(IndefiniteArticle, ByTheSoundTheTextBeginsWith) {
  const std::pair<const char*, std::optional<std::string_view>> cases[] = {
      {"angle", "an"},   {"angular frequency", "an"}, {"length", "a"}, {"electron", "an"}, {"proton", "a"},
      {"Electron", "an"}, {"unit", "a"},             {"universe", "a"}, {"one", "a"},     {"euro", "a"},
      {"hour", "an"},     {"M", "an"},                {"k", "a"},        {"8", "an"},      {"80.5", "an"},
      {"11.86", "an"},    {"18", "an"},               {"18000", "an"},   {"180", "a"},     {"1.5", "a"},
      {"100", "a"},       {"1e+18", "a"},             {"-5", std::nullopt}, {"\xCF\x89", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, article] : cases) EXPECT_EQ(indefinite_article(text), article) << text;
}

TEST(RenderValueText, EveryKindOfValue) {
  struct Case {
    const char* json;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"null", std::nullopt},
      {"true", "yes"},
      {"1234567890123456789012345", "1234567890123456789012345"},
      {"-0", "0"},
      {"-0.0", "-0"},
      {"2.50", "2.5"},
      {"1e-7", "1e-07"},
      {"1234567.0", "1234567"},
      {"1234567.891", "1234567.891"},
      {"1.5e13", "1.5e+13"},  // an exponent from 12 digits before the point on
      {"0.00001234", "1.234e-05"},
      {"1000.0", "1000"},
      {"\"a b\"", "a b"},
      {R"({"re": 1.5, "im": -2})", "1.5 - 2i"},
      {R"({"im": 0, "re": 3})", "3 + 0i"},
      {R"({"re": 1, "im": -0.0})", "1 - 0i"},
      {R"({"re": "1", "im": 1})", std::nullopt},
      {R"({"re": 1, "im": 2, "k": 3})", "{re: 1, im: 2, k: 3}"},
      {R"([1, 2.5, "a", true])", "[1, 2.5, a, yes]"},
      {"[]", "[]"},
      {"{}", "{}"},
      {"[1, null]", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(render_value_text(read_json(c.json)), c.text) << c.json;
}

TEST(RenderValueText, ANumberReadsWithItsOwnDigitsUpToTwelve) {
  // Fewer digits would name another value: the modified Julian date of 2000-01-01 at 01:00 is
  // 51544 + 1/24 = 51544.0416667 at 12 digits, and 51544 would be midnight; that of 1969-07-20
  // 20:17:40 is 40422.8456019, and 40422.8 would be 67 minutes earlier. Every answer is rounded
  // to 12 digits; a longer number (an input typed with more) is read at 12.
  const std::pair<const char*, const char*> cases[] = {
      {"51544.0416667", "51544.0416667"},
      {"40422.8456019", "40422.8456019"},
      {"2451544.54167", "2451544.54167"},
      {"51544.25", "51544.25"},
      {"51544.0", "51544"},
      {"10151.6079752", "10151.6079752"},
      {"0.714194113445", "0.714194113445"},
      {"-6.903245e-12", "-6.903245e-12"},
      {"2451544.541666667", "2451544.54167"},
      {"0.30000000000000004", "0.3"},
      {"3.0856775814913673e16", "3.08567758149e+16"},
      {R"({"re": -0.5, "im": 1.3228756555322954})", "-0.5 + 1.32287565553i"},
  };
  for (const auto& [json, text] : cases) EXPECT_EQ(render_value_text(read_json(json)), text) << json;
}

TEST(ExplainTextEntries, TakeJsonText) {
  EXPECT_EQ(fill_explain_template_json("M = {out:M}", R"({"outputs": {"M": {"value": 5.59, "unit": "mag"}}})"),
            "M = 5.59 mag");
  EXPECT_EQ(fill_explain_template_json("M = {out:M}", "not json"), std::nullopt);
  EXPECT_EQ(render_value_text_json("[1, 2]"), "[1, 2]");
  EXPECT_EQ(render_value_text_json("{"), std::nullopt);
}

}  // namespace
}  // namespace zu
