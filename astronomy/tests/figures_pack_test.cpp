// Figures and explanations of the real model: every stellar procedure's worked example answered
// through the engine's text entries, its figures planned from the cached answer, each a
// well-formed document of 520 by 340.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../../zu-engine/tests/figures_test_support.h"
#include "astronomy/model.h"
#include "engine.h"
#include "json.h"
#include "pack.h"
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
    std::vector<std::string> symbols;
    for (const InputSpec& in : r.proc->inputs) symbols.push_back(in.symbol);
    for (const OutputSpec& out : r.proc->outputs) symbols.push_back(out.symbol);
    for (const JsonValue& f : figures_of(r.request)) {
      ++figures;
      const std::string title = f.find("title")->as_string();
      for (const std::string& problem : zu::testing::figure_text_problems(title, f.find("caption")->as_string(),
                                                                          f.find("svg")->as_string(), symbols))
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
      " Marked: your d = 7.68 pc gives M = 0.7142. Your inputs: m = 0.141, d = 7.68 pc."));
  // The figure entry reads the thread's cached answer and leaves it in place.
  EXPECT_TRUE(last_answer_slot().lookup(R"(["absolute_magnitude",{"m":"0.141","d":"7.68 pc"},null])"));
}

TEST(StellarFigures, BudgetOfOneSampleLeavesTheAnswerSideBySide) {
  const std::string solved = R"({"key":"absolute_magnitude","inputs":{"m":"12","d":"1 kpc"},"target":null})";
  solve_request_json(astronomy_model(), solved);
  const JsonArray figures =
      figures_of(R"({"key":"absolute_magnitude","inputs":{"m":"12","d":"1 kpc"},"target":null,"budget":1})");
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].find("title")->as_string(), "The computed values side by side");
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
            "The absolute magnitude is 0.714194, from an apparent magnitude of 0.141 at a distance of 7.68 pc.");
}

}  // namespace
}  // namespace astronomy
