// Sweeps of the real model whose curves are steep but continuous are drawn; sweeps whose output
// wraps round many times between two samples (sidereal time and the day of the month over Julian
// dates) are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astronomy/model.h"
#include "figures/figures.h"
#include "pack/engine.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

using namespace zu;

std::vector<std::string> titles_of(const std::string& request) {
  const ModelPack& pack = astronomy_model();
  solve_request_json(pack, request);
  auto read = json_read(figures_request_json(pack, request));
  EXPECT_TRUE(read.ok() && read.value().is_array()) << request;
  std::vector<std::string> titles;
  if (read.ok() && read.value().is_array())
    for (const JsonValue& f : read.value().items()) titles.push_back(f.find("title")->as_string());
  return titles;
}

// The request a question reads as, with a sample cap when one is given.
std::string request_of_question(const std::string& question, std::optional<uint64_t> budget = std::nullopt) {
  auto read = json_read(answer_question(astronomy_model(), question));
  EXPECT_TRUE(read.ok()) << question;
  if (!read.ok()) return "";
  const JsonValue* request = read.value().find("request");
  EXPECT_NE(request, nullptr) << question;
  if (request == nullptr) return "";
  JsonValue r = request->is_string() ? json_read(request->as_string()).value() : *request;
  if (budget) r.members().push_back({"budget", json_number_i64(int64_t(*budget))});
  return json_write(r);
}

std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& t : texts) all += t + " | ";
  return all;
}

bool has_title(const std::vector<std::string>& titles, std::string_view title) {
  return std::find(titles.begin(), titles.end(), title) != titles.end();
}

// One input of a solved request swept alone, as the planner sweeps it, with these point counts.
struct Swept {
  const char* key;
  std::vector<std::pair<const char*, const char*>> inputs;
  const char* input;
  const char* series;
};

std::vector<bool> drawn_at(const Swept& s, const std::vector<size_t>& point_counts) {
  const ModelPack& pack = astronomy_model();
  std::vector<NamedGiven> inputs;
  for (const auto& [name, value] : s.inputs) inputs.push_back({name, GivenValue::text(value)});
  FigureContext ctx;
  ctx.inputs = inputs;
  ctx.declared = declared_inputs_of(pack, s.key);
  std::vector<bool> drawn;
  for (size_t n : point_counts) {
    FigureSampler sampler = make_sampler(pack, s.key, std::nullopt, std::nullopt, std::nullopt);
    const std::optional<Answer> answer = sample_solve(sampler, inputs);
    EXPECT_TRUE(answer) << s.key;
    if (!answer) return drawn;
    ctx.outputs = answer_output_rows(pack, s.key, *answer);
    ctx.primary = find_procedure(pack, s.key)->primary;
    for (VariableInput v : variable_inputs_of(ctx))
      if (v.name == s.input) {
        v.series = {whole_series(s.series)};
        drawn.push_back(draw_sweep_plot(sampler, ctx, v, n).has_value());
      }
  }
  return drawn;
}

TEST(SweepsOfTheModel, KeplersEquationNearPeriapsisKeepsItsSteepSweeps) {
  // e = 0.95, one day after periapsis: the true anomaly climbs from 2 to 136 degrees as e runs
  // from 0.24 to 0.99, most of it in the last tenth, and moves fast with t.
  const std::string question = "Kepler's equation: M = 1 Msun, a = 1 au, e = 0.95, t = 1 day";
  for (std::optional<uint64_t> budget : {std::optional<uint64_t>(), std::optional<uint64_t>(60),
                                         std::optional<uint64_t>(40), std::optional<uint64_t>(30)}) {
    const std::vector<std::string> titles = titles_of(request_of_question(question, budget));
    EXPECT_TRUE(has_title(titles, "True anomaly as eccentricity varies"))
        << "budget " << budget.value_or(400) << ": " << joined(titles);
  }
  const std::vector<size_t> counts = {5, 9, 17, 29, 41};
  const std::vector<std::pair<const char*, const char*>> inputs = {
      {"M", "1 Msun"}, {"a", "1 au"}, {"e", "0.95"}, {"t", "1 day"}};
  for (const char* input : {"t", "e", "a"})
    EXPECT_EQ(drawn_at({"kepler_position_at_time", inputs, input, "nu"}, counts), std::vector<bool>(counts.size(), true))
        << input;
}

TEST(SweepsOfTheModel, RisingAndSettingNearTheCircumpolarLimitKeepsBothSweeps) {
  // Where |lat| + |dec| nears 90 degrees the hour angle of setting rises ever more steeply to
  // 12 h; beyond, the star never sets and the sweep has no values.
  const std::vector<std::string> named =
      titles_of(request_of_question("Rise and set hour angle: dec = 44.92 deg, lat = 45 deg"));
  EXPECT_TRUE(has_title(named, "Hour angle at setting as observer's latitude varies")) << joined(named);
  EXPECT_TRUE(has_title(named, "Hour angle at setting as declination varies")) << joined(named);
  const std::vector<size_t> counts = {5, 9, 17, 29, 41};
  struct Case {
    const char* dec;
    const char* lat;
  };
  for (const Case& c : {Case{"44.92 deg", "45 deg"}, Case{"-44.99 deg", "-45 deg"}, Case{"79.92 deg", "10 deg"},
                        Case{"-29.99 deg", "60 deg"}}) {
    SCOPED_TRACE(std::string(c.dec) + ", " + c.lat);
    const std::string request = R"({"key":"rise_set_hour_angle","inputs":{"dec":")" + std::string(c.dec) +
                                R"(","lat":")" + c.lat + R"("},"target":null})";
    const std::vector<std::string> titles = titles_of(request);
    EXPECT_TRUE(has_title(titles, "Hour angle at setting as observer's latitude varies")) << joined(titles);
    EXPECT_TRUE(has_title(titles, "Hour angle at setting as declination varies")) << joined(titles);
    for (const char* input : {"lat", "dec"})
      EXPECT_EQ(drawn_at({"rise_set_hour_angle", {{"dec", c.dec}, {"lat", c.lat}}, input, "H_set_h"}, counts),
                std::vector<bool>(counts.size(), true))
          << input;
  }
}

TEST(SweepsOfTheModel, SiderealTimeAndTheDayOfTheMonthOverJulianDatesStayDropped) {
  // A sweep of a Julian date near 2.45 million runs from a quarter to 1.75 times it: its samples
  // lie tens of thousands of days apart, and sidereal time, the day of the month and the time of
  // day wrap round between any two of them. The longitude sweep of the local sidereal time is a
  // straight line and is drawn; so is the year, which only grows.
  struct Case {
    const char* request;
    const char* drawn;  // the one sweep drawn, or empty
  };
  const Case cases[] = {
      {R"({"key":"sidereal_time","inputs":{"jd":"2451540"},"target":null})", ""},
      {R"({"key":"sidereal_time","inputs":{"jd":"2451545.0"},"target":null})", ""},
      {R"({"key":"sidereal_time","inputs":{"jd":"2451544.5"},"target":null})", ""},
      {R"({"key":"sidereal_time","inputs":{"jd":"2460000.5","lon":"-71.06 deg"},"target":null})",
       "Local mean sidereal time as east longitude varies"},
      {R"({"key":"sidereal_time","inputs":{"jd":"3370200.79","lon":"-71.06 deg"},"target":null})",
       "Local mean sidereal time as east longitude varies"},
      {R"({"key":"calendar_date_from_julian_date","inputs":{"jd":"2451545.0"},"target":null})", ""},
      {R"({"key":"calendar_date_from_julian_date","inputs":{"jd":"2460000.25"},"target":null})", ""},
      {R"({"key":"calendar_date_from_julian_date","inputs":{"jd":"3358616.75"},"target":null})", ""},
      {R"({"key":"calendar_date_from_julian_date","inputs":{"jd":"2451540"},"target":null})",
       "Year as Julian date varies"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> titles = titles_of(c.request);
    std::vector<std::string> sweeps;
    for (const std::string& t : titles)
      if (t.ends_with(" varies")) sweeps.push_back(t);
    EXPECT_EQ(sweeps, std::string(c.drawn).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.drawn})
        << c.request;
  }
  // At the planner's point counts for a first and a further sweep.
  const std::vector<size_t> counts = {29, 41};
  for (const char* jd : {"2451540", "2451545.0", "2460000.5"}) {
    SCOPED_TRACE(jd);
    EXPECT_EQ(drawn_at({"sidereal_time", {{"jd", jd}}, "jd", "gmst_h"}, counts), std::vector<bool>(2, false));
    EXPECT_EQ(drawn_at({"calendar_date_from_julian_date", {{"jd", jd}}, "jd", "day"}, counts),
              std::vector<bool>(2, false));
    EXPECT_EQ(drawn_at({"calendar_date_from_julian_date", {{"jd", jd}}, "jd", "hours"}, counts),
              std::vector<bool>(2, false));
  }
}

}  // namespace
}  // namespace astronomy
