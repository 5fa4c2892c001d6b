// Figures and explanations of the real model: every stellar procedure's worked example answered
// through the engine's text entries, its figures planned from the cached answer, each a
// well-formed document of 520 by 340.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../../zu-engine/tests/figures/figures_test_support.h"
#include "astronomy/model.h"
#include "pack/engine.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "test_support.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

using namespace zu;

// The request of a worked example written solve('key', a=1, b='2 m'): its inputs as JSON strings.
std::string request_of_example(std::string_view example) {
  const size_t open = example.find('\'');
  const size_t close = example.find('\'', open + 1);
  JsonObject inputs;
  for (auto& [name, value] : test::example_inputs(example)) inputs.push_back({name, json_string(value)});
  return json_write(json_object({{"key", json_string(std::string(example.substr(open + 1, close - open - 1)))},
                                 {"inputs", json_object(inputs)},
                                 {"target", json_null()}}));
}

const char* const kStellar[] = {"absolute_magnitude",
                                "distance_from_distance_modulus",
                                "apparent_bolometric_magnitude",
                                "bolometric_magnitude_from_luminosity",
                                "luminosity_from_bolometric_magnitude",
                                "combined_magnitude",
                                "flux_ratio_from_magnitudes",
                                "magnitude_difference_from_flux_ratio",
                                "parallax_distance",
                                "distance_from_flux",
                                "distance_unit_conversion",
                                "effective_temperature",
                                "stellar_luminosity",
                                "stellar_radius",
                                "free_fall_time",
                                "saha_hydrogen_ionization"};

JsonArray figures_of(std::string_view request) {
  auto r = json_read(figures_request_json(astronomy_model(), request));
  EXPECT_TRUE(r.ok() && r.value().is_array());
  return r.ok() && r.value().is_array() ? r.value().items() : JsonArray{};
}

TEST(StellarFigures, EveryWorkedExampleGetsWellFormedFigures) {
  const ModelPack& pack = astronomy_model();
  for (const char* key : kStellar) {
    SCOPED_TRACE(key);
    const Procedure* proc = find_procedure(pack, key);
    ASSERT_NE(proc, nullptr);
    const std::string request = request_of_example(proc->structured_example);
    auto answer = json_read(solve_request_json(pack, request));
    ASSERT_TRUE(answer.ok());
    ASSERT_EQ(answer.value().find("outcome")->as_string(), "SOLVED") << request;
    const JsonArray figures = figures_of(request);
    ASSERT_GE(figures.size(), 1u) << request;
    ASSERT_LE(figures.size(), 4u);
    std::string slug_base = key;
    std::replace(slug_base.begin(), slug_base.end(), '_', '-');
    for (size_t i = 0; i < figures.size(); ++i) {
      const JsonValue& f = figures[i];
      ASSERT_TRUE(f.is_object());
      ASSERT_EQ(f.members().size(), 4u);
      EXPECT_EQ(f.members()[0].first, "slug");
      EXPECT_EQ(f.members()[2].first, "svg");
      EXPECT_EQ(f.find("slug")->as_string(), slug_base + "-live-" + std::to_string(i + 1));
      EXPECT_FALSE(f.find("title")->as_string().empty());
      EXPECT_NE(f.find("caption")->as_string().find(" Your inputs: "), std::string::npos);
      EXPECT_EQ(zu::testing::figure_document_problem(f.find("svg")->as_string()), "") << f.find("title")->as_string();
    }
  }
}

// The parenthetical notes of a meaning: each "(...)" that opens after a blank and closes before
// a blank, a comma or the end ("(D1/D2)^2" is part of a name).
std::vector<std::string> notes_of(const std::string& meaning) {
  std::vector<std::string> notes;
  for (size_t at = meaning.find(" ("); at != std::string::npos; at = meaning.find(" (", at + 1)) {
    const size_t close = meaning.find(')', at);
    if (close != std::string::npos && (close + 1 == meaning.size() || std::string(" ,;").find(meaning[close + 1]) != std::string::npos))
      notes.push_back(meaning.substr(at + 1, close - at));
  }
  return notes;
}

// An axis title without its trailing unit, " (unit)" with a unit of one word.
std::string without_unit(const std::string& axis) {
  const size_t open = axis.rfind(" (");
  if (open == std::string::npos || !axis.ends_with(")")) return axis;
  const std::string unit = axis.substr(open + 2, axis.size() - open - 3);
  return unit.find_first_of(" ,;") == std::string::npos ? axis.substr(0, open) : axis;
}

size_t occurrences(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(EveryWorkedExample, FigureTitlesAndAxesNameInputsWithoutTheirNotes) {
  // Axis titles name an input by its meaning and give the unit once; figure titles name inputs
  // and outputs without any note.
  const ModelPack& pack = astronomy_model();
  static const std::regex axis_title(R"re(<text class="zup-l"[^>]*>([^<]*)</text>)re");
  size_t axes = 0;
  for (const Procedure& proc : pack.procedures) {
    SCOPED_TRACE(proc.key);
    const std::string request = request_of_example(proc.structured_example);
    solve_request_json(pack, request);
    std::vector<std::string> input_notes, output_notes;
    for (const InputSpec& in : proc.inputs)
      for (const std::string& n : notes_of(in.meaning)) input_notes.push_back(n);
    for (const OutputSpec& out : proc.outputs)
      for (const std::string& n : notes_of(out.meaning)) output_notes.push_back(n);
    for (const JsonValue& f : figures_of(request)) {
      const std::string title = f.find("title")->as_string();
      const std::string svg = f.find("svg")->as_string();
      for (const std::string& note : input_notes) EXPECT_EQ(title.find(note), std::string::npos) << title;
      for (const std::string& note : output_notes) EXPECT_EQ(title.find(note), std::string::npos) << title;
      for (std::sregex_iterator it(svg.begin(), svg.end(), axis_title), end; it != end; ++it, ++axes) {
        const std::string axis = (*it)[1].str();
        for (const std::string& note : input_notes) EXPECT_EQ(without_unit(axis).find(note), std::string::npos) << axis;
        EXPECT_EQ(axis.find(") ("), std::string::npos) << axis;  // one unit, said once
        EXPECT_LE(occurrences(axis, "optional"), 1u) << axis;
      }
      EXPECT_LE(occurrences(svg, "optional"), 1u) << title;
    }
  }
  EXPECT_GT(axes, 100u);
}

// Every worked example of the pack and every documented form whose outcome is SOLVED, as the
// request the figure entry reads.
struct PackRequest {
  std::string where;
  const Procedure* proc;
  std::string request;
};

std::vector<PackRequest> worked_examples_and_solved_forms() {
  const ModelPack& pack = astronomy_model();
  std::vector<PackRequest> out;
  for (const Procedure& proc : pack.procedures)
    out.push_back({proc.key + " (worked example)", &proc, request_of_example(proc.structured_example)});
  for (const JsonValue& form : pack.forms) {
    const JsonValue* outcome = form.find("outcome");
    if (outcome == nullptr || outcome->as_string() != "SOLVED") continue;
    const std::string& key = form.find("key")->as_string();
    out.push_back({key + ": " + form.find("q")->as_string(), find_procedure(pack, key),
                   json_write(json_object({{"key", json_string(key)}, {"inputs", *form.find("inputs")}, {"target", json_null()}}))});
  }
  return out;
}

// The closing note of a meaning when it names a unit in one or two words of letters ("(hours)",
// "(sidereal hours)"); empty for none.
std::string unit_note_of(const std::string& meaning) {
  static const std::regex note(R"re( \(([A-Za-z]+(?: [A-Za-z]+)?)\)$)re");
  std::smatch m;
  return std::regex_search(meaning, m, note) ? m[1].str() : std::string();
}

// What a reader knows of a request's figures: the symbols, the unit each output's answer row
// shows (the answer's unit, else the unit the procedure declares the number in, else the one
// its meaning names for it), each output's quantity (its declared kind; for a plain number the
// unit it is shown in or that its meaning's closing note names, else none known), and whether
// an input admits a value, found by solving the request with that value.
zu::testing::FigureFacts facts_of(const PackRequest& r, const JsonValue& answer) {
  zu::testing::FigureFacts facts;
  for (const InputSpec& in : r.proc->inputs) facts.symbols.push_back(in.symbol);
  for (const OutputSpec& out : r.proc->outputs) facts.symbols.push_back(out.symbol);
  for (const JsonValue& row : answer.find("values")->items()) {
    const std::string& name = row.items()[0].as_string();
    std::string unit = row.items()[2].as_string() == "1" ? "" : row.items()[2].as_string();
    const OutputSpec* spec = nullptr;
    for (const OutputSpec& out : r.proc->outputs)
      if (out.symbol == name) spec = &out;
    if (unit.empty() && spec != nullptr) unit = spec->unit;
    if (spec != nullptr)
      if (auto named = unit_named_by_label(spec->meaning, unit)) unit = *named;
    facts.output_units[name] = unit;
    if (spec != nullptr && spec->kind != "number") facts.output_quantities[name] = spec->kind + " in " + unit;
    else if (!unit.empty()) facts.output_quantities[name] = "number in " + unit;
    else if (spec != nullptr && !unit_note_of(spec->meaning).empty()) facts.output_quantities[name] = "number in " + unit_note_of(spec->meaning);
    else facts.output_quantities[name] = "";
    // The text the answer shows for a number, and for each number of a list as name[1], ...
    const JsonValue& value = row.items()[1];
    if (value.is_number()) facts.output_texts[name] = render_value_text_json(json_write(value)).value_or("");
    if (value.is_array())
      for (size_t k = 0; k < value.items().size(); ++k)
        if (value.items()[k].is_number())
          facts.output_texts[name + "[" + std::to_string(k + 1) + "]"] = render_value_text_json(json_write(value.items()[k])).value_or("");
  }
  const std::string request = r.request;
  facts.admits = [request](const std::string& symbol, const std::string& value) {
    auto req = json_read(request);
    JsonValue inputs = *req.value().find("inputs");
    JsonObject changed;
    for (const auto& [name, v] : inputs.members()) changed.push_back({name, name == symbol ? json_string(value) : v});
    const std::string text = json_write(json_object({{"key", *req.value().find("key")}, {"inputs", json_object(changed)}, {"target", json_null()}}));
    auto answer = json_read(solve_request_json(astronomy_model(), text));
    return answer.ok() && answer.value().find("outcome")->as_string() == "SOLVED";
  };
  return facts;
}

TEST(EveryWorkedExampleAndSolvedForm, FigureTextsAreWholeAndHideNothing) {
  const ModelPack& pack = astronomy_model();
  size_t figures = 0, forms = 0;
  for (const PackRequest& r : worked_examples_and_solved_forms()) {
    SCOPED_TRACE(r.where);
    ASSERT_NE(r.proc, nullptr);
    auto answer = json_read(solve_request_json(pack, r.request));
    ASSERT_TRUE(answer.ok());
    if (answer.value().find("outcome")->as_string() != "SOLVED") continue;
    forms += r.where.ends_with("(worked example)") ? 0 : 1;
    const JsonArray drawn = figures_of(r.request);
    const zu::testing::FigureFacts facts = facts_of(r, answer.value());
    for (const JsonValue& f : drawn) {
      ++figures;
      const std::string title = f.find("title")->as_string();
      for (const std::string& problem : zu::testing::figure_text_problems(title, f.find("caption")->as_string(),
                                                                          f.find("svg")->as_string(), facts))
        ADD_FAILURE() << title << ": " << problem;
    }
  }
  EXPECT_GT(forms, 150u);
  EXPECT_GT(figures, 400u);
}

TEST(StellarFigures, AbsoluteMagnitudeSweepsTheDistanceFirst) {
  const std::string request = R"({"key":"absolute_magnitude","inputs":{"m":"0.141","d":"7.68 pc"},"target":null})";
  solve_request_json(astronomy_model(), request);
  const JsonArray figures = figures_of(request);
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].find("title")->as_string(), "Absolute magnitude as distance varies");
  EXPECT_EQ(figures[1].find("title")->as_string(), "Absolute magnitude as apparent magnitude varies");
  EXPECT_TRUE(figures[0].find("caption")->as_string().starts_with("Absolute magnitude as d runs from 1.92 to 13.44 pc, "));
  EXPECT_TRUE(figures[0].find("caption")->as_string().ends_with(
      " Marked: your d = 7.68 pc gives M = 0.714193899842. Your inputs: m = 0.141, d = 7.68 pc."));
  // The figure entry reads the thread's cached answer and leaves it in place.
  EXPECT_TRUE(last_answer_slot().lookup(R"(["absolute_magnitude",{"m":"0.141","d":"7.68 pc"},null])"));
}

TEST(StellarFigures, BudgetOfOneSampleLeavesTheAnswerAlone) {
  // M and mu name no unit, so they are not drawn side by side: the first answer stands alone.
  const std::string solved = R"({"key":"absolute_magnitude","inputs":{"m":"12","d":"1 kpc"},"target":null})";
  solve_request_json(astronomy_model(), solved);
  const JsonArray figures =
      figures_of(R"({"key":"absolute_magnitude","inputs":{"m":"12","d":"1 kpc"},"target":null,"budget":1})");
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].find("title")->as_string(), "The computed absolute magnitude");
  EXPECT_EQ(figures_of(R"({"key":"absolute_magnitude","inputs":{"m":"12","d":"-1 pc"}})").size(), 0u);
}

TEST(StellarFigures, RequestsThatAreNotRequests) {
  EXPECT_EQ(figures_request_json(astronomy_model(), "not json"), "[]");
  EXPECT_EQ(figures_request_json(astronomy_model(), "[1, 2]"), "[]");
  EXPECT_EQ(figures_request_json(astronomy_model(), R"({"key": "absolute_magnitude", "inputs": "m=1"})"), "[]");
}

TEST(StellarExplanation, TheShortTemplateFillsWhenAnInputWasLeftOut) {
  const std::string standard =
      "A star of apparent magnitude {in:m} at a distance of {in:d} ({out:d_pc} pc), dimmed by an extinction of {in:A} "
      "mag, has a distance modulus of {out:mu} and an absolute magnitude of {out:M}: the magnitude it would show from 10 "
      "parsecs away.";
  const std::string short_text =
      "The absolute magnitude is {out:M}, from an apparent magnitude of {in:m} at a distance of {in:d}.";
  auto answer = json_read(solve_request_json(
      astronomy_model(), R"({"key":"absolute_magnitude","inputs":{"m":"0.141","d":"7.68 pc"},"target":null})"));
  ASSERT_TRUE(answer.ok());
  JsonObject outputs;
  for (const JsonValue& row : answer.value().find("values")->items())
    outputs.push_back({row.items()[0].as_string(), json_object({{"value", row.items()[1]}, {"unit", row.items()[2]}})});
  const JsonValue context = json_object(
      {{"inputs", json_object({{"m", json_object({{"value", json_number("0.141")}, {"unit", json_string("")}})},
                               {"d", json_object({{"value", json_number("7.68")}, {"unit", json_string("pc")}})}})},
       {"outputs", json_object(outputs)}});
  const std::string context_text = json_write(context);
  EXPECT_EQ(fill_explain_template_json(standard, context_text), std::nullopt);
  EXPECT_EQ(fill_explain_template_json(short_text, context_text),
            "The absolute magnitude is 0.714193899842, from an apparent magnitude of 0.141 at a distance of 7.68 pc.");
}

// ---------------------------------------------------------------------------------------------
// What the figures of questions in words show: their numbers, the units of values side by side,
// the ranges of varied inputs and the labels beside curves.

// The request a question reads as, or a request given as JSON itself.
PackRequest request_of(const std::string& question) {
  if (question.starts_with("{")) {
    auto r = json_read(question);
    return {question, find_procedure(astronomy_model(), r.value().find("key")->as_string()), question};
  }
  auto read = json_read(answer_question(astronomy_model(), question));
  EXPECT_TRUE(read.ok()) << question;
  const JsonValue* request = read.ok() ? read.value().find("request") : nullptr;
  EXPECT_NE(request, nullptr) << question;
  if (request == nullptr) return {question, nullptr, ""};
  const JsonValue r = request->is_string() ? json_read(request->as_string()).value() : *request;
  return {question, find_procedure(astronomy_model(), r.find("key")->as_string()), json_write(r)};
}

struct ShownFigure {
  std::string title, caption, svg;
  std::vector<std::string> problems;
};

// The figures of a question, each with what the shared checker finds in it.
std::vector<ShownFigure> shown_figures(const std::string& question) {
  const PackRequest r = request_of(question);
  if (r.proc == nullptr) return {};
  auto answer = json_read(solve_request_json(astronomy_model(), r.request));
  EXPECT_EQ(answer.value().find("outcome")->as_string(), "SOLVED") << question;
  const JsonArray drawn = figures_of(r.request);
  const zu::testing::FigureFacts facts = facts_of(r, answer.value());
  std::vector<ShownFigure> out;
  for (const JsonValue& f : drawn) {
    ShownFigure s{f.find("title")->as_string(), f.find("caption")->as_string(), f.find("svg")->as_string(), {}};
    s.problems = zu::testing::figure_text_problems(s.title, s.caption, s.svg, facts);
    out.push_back(std::move(s));
  }
  return out;
}

bool any_problem(const std::vector<ShownFigure>& figures, std::string_view kind) {
  for (const ShownFigure& f : figures)
    for (const std::string& p : f.problems)
      if (p.starts_with(kind)) return true;
  return false;
}

bool shown_anywhere(const std::vector<ShownFigure>& figures, const std::string& text) {
  return std::any_of(figures.begin(), figures.end(), [&](const ShownFigure& f) {
    return f.title.find(text) != std::string::npos || f.caption.find(text) != std::string::npos ||
           f.svg.find(text) != std::string::npos;
  });
}

TEST(FigureNumbers, RangesWholeFrom10000To99999999LargerAtFourDigitsTheAnswersValuesAsItShowsThem) {
  // The ends of ranges: ra = 42164 km swept from a quarter (10541) to 1.75 times (73787),
  // written whole; 1 Rsun = 695700000 m swept likewise, above 99,999,999: %.4g by hand. The
  // answer's values as the answer shows them, with its 12 digits (%.12g by hand): vp =
  // sqrt(GM 2 ra / (rp (rp + ra))) = 10151.6079752 m/s, p_B = B^2 / (2 mu0) = 397887.357782 Pa,
  // L = 4 pi R^2 sigma T^4 = 3.82799090328e+26 W (sigma = 2 pi^5 k^4 / (15 h^3 c^2)); the Julian date of 2000-01-01 at 0 h,
  // 2451544.5, with its half day.
  struct Case {
    const char* question;
    std::vector<std::string> shown;
    std::vector<std::string> never;
  };
  const Case cases[] = {
      {"Apsis speeds: rp = 6678 km, ra = 42164 km, M = 1 Mearth",
       {"vp = 10151.6079752 at ra = 42164", "gives vp = 10151.6079752.", "vp = 10151.6079752 m/s",
        "ra runs from 10541 to 73787 km"},
       {"vp = 10152", "vp = 10151.6 ", "1.015e+04", "1.054e+04", "7.379e+04"}},
      {"Magnetic pressure: B = 1 T", {"p_B = 397887.357782"}, {"p_B = 397887 ", "397887.4", "3.979e+05"}},
      {"Stellar luminosity: R = 695700000 m, T = 5772 K",
       {"R runs from 1.739e+08 to 1.217e+09 m", "L = 3.82799090328e+26"},
       {"173925000", "1217475000", "L = 3.828e+26", "L = 3.82799e+26"}},
      // The year and the day as typed.
      {"Julian date: year = 2000, month = 1, day = 1", {"at year = 2000", "JD = 2451544.5"}, {"JD = 2451545", "2.452e+06"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const std::vector<ShownFigure> figures = shown_figures(c.question);
    ASSERT_FALSE(figures.empty());
    for (const std::string& text : c.shown) EXPECT_TRUE(shown_anywhere(figures, text)) << text;
    for (const std::string& text : c.never) EXPECT_FALSE(shown_anywhere(figures, text)) << text;
    EXPECT_FALSE(any_problem(figures, "a number of"));
    EXPECT_FALSE(any_problem(figures, "a whole number written with an exponent"));
    EXPECT_FALSE(any_problem(figures, "a tick with more digits"));
    EXPECT_FALSE(any_problem(figures, "a range with more digits"));
  }
}

TEST(FigureUnits, ValuesSideBySideAreOfOneQuantityInTheUnitTheirAnswerRowsShow) {
  // d_pc is declared in pc, d_ly in ly, p_arcsec in arcsec: never bars of one axis. M and mu,
  // and a calendar date's year, month and day, are numbers that name no unit: none is known to
  // be of another's quantity, so each stands alone. gmst_h and lmst_h both name hours.
  struct Case {
    const char* question;
    std::vector<std::vector<std::string>> never_together;
    const char* side_by_side_axis;  // the value axis of the side-by-side figure, or null for none
  };
  const Case cases[] = {
      {"Distance from parallax: p = 0.7687 arcsec", {{"d_pc", "d_ly"}, {"d_pc", "p_arcsec"}}, nullptr},
      {"Distance conversion: d = 1 pc", {{"d_km", "d_au"}, {"d_au", "d_pc"}, {"d_ly", "d_pc"}}, nullptr},
      {"Magnetic pressure: B = 1 T", {{"p_B", "energy_density"}}, nullptr},
      {R"({"key":"parallax_distance","inputs":{"p":"0.7687 arcsec"},"target":null,"budget":1})", {{"d_pc", "d_ly"}}, nullptr},
      {R"({"key":"absolute_magnitude","inputs":{"m":"12","d":"1 kpc"},"target":null,"budget":1})", {{"M", "mu"}}, nullptr},
      {"Calendar date from Julian date: jd = 2460000.5", {{"year", "month"}, {"month", "day"}, {"year", "day"}}, nullptr},
      {"Sidereal time: jd = 2460000.5, lon = -71.06 deg", {}, "Value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const std::vector<ShownFigure> figures = shown_figures(c.question);
    ASSERT_FALSE(figures.empty());
    bool side_by_side = false;
    for (const ShownFigure& f : figures) {
      if (f.title != "The computed values side by side") continue;
      side_by_side = true;
      if (c.side_by_side_axis) {
        EXPECT_NE(f.svg.find(std::string(">") + c.side_by_side_axis + "<"), std::string::npos) << f.svg;
      }
      for (const auto& pair : c.never_together)
        EXPECT_FALSE(f.svg.find(">" + pair[0] + "<") != std::string::npos && f.svg.find(">" + pair[1] + "<") != std::string::npos)
            << pair[0] << " beside " << pair[1];
    }
    EXPECT_EQ(side_by_side, c.side_by_side_axis != nullptr);
    EXPECT_FALSE(any_problem(figures, "values of"));
    EXPECT_FALSE(any_problem(figures, "values in"));
  }
}

TEST(FigureRanges, VariedInputsStayWithinWhatTheyAdmit) {
  struct Case {
    const char* question;
    const char* caption;  // a figure's caption holds this
    const char* grid_title;  // the two-input grid's title, or null
    double lowest_x_tick;    // of that grid
  };
  const Case cases[] = {
      // Declinations below -90 deg admit no answer: the grid stops with its line plot.
      {"Culmination altitude: dec = -60 deg, lat = -45 deg", "as dec runs from -89.25 to -15 deg",
       "Never sets over dec and lat", -90},
      // A month is declared from 1 to 12: every month is drawn.
      {"Julian date: year = 2000, month = 1, day = 1", "as month runs from 1 to 12, every other input as you entered it (12 solutions)",
       nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const std::vector<ShownFigure> figures = shown_figures(c.question);
    EXPECT_TRUE(shown_anywhere(figures, c.caption));
    EXPECT_FALSE(any_problem(figures, "a sweep of"));
    EXPECT_FALSE(any_problem(figures, "a grid over"));
    if (c.grid_title == nullptr) continue;
    auto grid = std::find_if(figures.begin(), figures.end(), [&](const ShownFigure& f) { return f.title == c.grid_title; });
    ASSERT_NE(grid, figures.end());
    static const std::regex x_tick(R"re(<text class="zup-t" x="[-0-9.]+" y="298" text-anchor="middle">([^<]*)</text>)re");
    size_t ticks = 0;
    for (std::sregex_iterator it(grid->svg.begin(), grid->svg.end(), x_tick), end; it != end; ++it, ++ticks)
      EXPECT_GE(std::stod((*it)[1]), c.lowest_x_tick) << (*it)[1];
    EXPECT_GT(ticks, 2u);
  }
}

TEST(FigureLabels, NoLabelStandsOnACurve) {
  std::vector<std::string> questions = {"Saha equation: T = 10000 K, n = 1e20 m^-3",
                                        "Hydrogen ionization fraction: T = 8000 K, n = 1e15 cm^-3"};
  // Every documented form of the position angle.
  for (const JsonValue& form : astronomy_model().forms)
    if (const JsonValue* key = form.find("key"); key != nullptr && key->as_string() == "position_angle" &&
                                                 form.find("outcome")->as_string() == "SOLVED")
      questions.push_back(json_write(json_object({{"key", json_string("position_angle")}, {"inputs", *form.find("inputs")}, {"target", json_null()}})));
  ASSERT_GE(questions.size(), 4u);
  for (const std::string& question : questions) {
    SCOPED_TRACE(question);
    const std::vector<ShownFigure> figures = shown_figures(question);
    ASSERT_FALSE(figures.empty());
    // Each has its marked point's label.
    EXPECT_TRUE(std::any_of(figures.begin(), figures.end(), [](const ShownFigure& f) {
      // On one line, or on two whose second starts with "at".
      return f.svg.find("<text class=\"zup-mt\" x=\"") != std::string::npos &&
             (f.svg.find(" at ") != std::string::npos || f.svg.find(">at ") != std::string::npos);
    }));
    EXPECT_FALSE(any_problem(figures, "a label over a curve"));
  }
}

}  // namespace
}  // namespace astronomy
