// The 15 positional procedures, run through their rows as the solver runs them: the independent
// Python oracle on random inputs, outputs that depend on optional inputs, and the agreement of
// rising and setting with the horizon coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "procedure_frame.h"
#include "py_compare.h"
#include "py_items.h"
#include "py_text.h"
#include "test_tables.h"

namespace astronomy {
namespace {

using namespace zu;
using test::parse_double;
using test::parse_pairs;
using test::read_table;

constexpr double kDeg = 0.017453292519943295;

using Inputs = std::vector<std::pair<std::string, PyValue>>;
using Outputs = std::vector<std::pair<std::string, PyValue>>;

// The procedure of a key computed once, its inputs taken in declared order and an absent optional
// one replaced by its default, as the solver calls it.
PyResult<PyValue> compute(std::string_view key, const Inputs& given) {
  const ProcRow* row = find_procedure_row(key);
  EXPECT_TRUE(row != nullptr && row->compute != nullptr) << key;
  std::vector<PyValue> args;
  for (const Param& param : row->inputs()) {
    auto found = std::find_if(given.begin(), given.end(), [&](const auto& g) { return g.first == param.symbol; });
    if (found != given.end()) {
      args.push_back(found->second);
    } else {
      ZU_TRY(PyValue fallback, default_value(param.fallback));
      args.push_back(std::move(fallback));
    }
  }
  return row->compute(args);
}

// The output dict as (name, value) pairs in its order.
Outputs outputs_of(const PyValue& dict) {
  Outputs out;
  auto keys = collect_iterable(dict);
  EXPECT_TRUE(keys.ok());
  for (const PyValue& name : keys.value()) out.emplace_back(py_str(name), py_getitem(dict, name).value());
  return out;
}

// A solved computation's outputs, or a failure naming what came instead.
Outputs solved(std::string_view key, const Inputs& given) {
  PyResult<PyValue> result = compute(key, given);
  EXPECT_TRUE(result.ok()) << key << ": " << (result.ok() ? "" : result.error().message);
  if (!result.ok()) return {};
  EXPECT_TRUE(result.value().is(Kind::Dict)) << key;
  return outputs_of(result.value());
}

double number_of(const Outputs& outputs, std::string_view name) {
  for (const auto& [n, v] : outputs)
    if (n == name) return value_to_f64(v).value();
  ADD_FAILURE() << "no output " << name;
  return std::nan("");
}

// An oracle input written as an int ("2000", "-3") is an integer input (an int value), any other
// a number (a float value).
PyValue oracle_input(const std::string& text) {
  if (text.find_first_not_of("-0123456789") == std::string::npos) return lit(int64_t(std::stoll(text)));
  return lit(parse_double(text));
}

// An expected output: True/False a bool, an int an int of the same value, any other text the
// float it denotes, exactly.
void expect_output(const PyValue& got, const std::string& want, const std::string& name) {
  if (want == "True" || want == "False") {
    ASSERT_TRUE(got.is(Kind::Bool)) << name << " " << py_repr(got);
    EXPECT_EQ(got.as_bool(), want == "True") << name;
  } else if (want.find_first_not_of("-0123456789") == std::string::npos) {
    ASSERT_TRUE(got.is(Kind::Int)) << name << " " << py_repr(got);
    EXPECT_EQ(got.as_int(), std::stoll(want)) << name;
  } else {
    ASSERT_TRUE(got.is(Kind::Float)) << name << " " << py_repr(got);
    EXPECT_EQ(py_repr(got), py_repr(lit(parse_double(want)))) << name;
  }
}

TEST(PositionalOracle, EveryProcedureAgreesWithTheIndependentComputationToTheLastDigit) {
  const auto rows = read_table("positional_oracle.tsv");
  ASSERT_GT(rows.size(), 450u);
  std::set<std::string> keys;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    SCOPED_TRACE(row[0] + " " + row[1]);
    keys.insert(row[0]);
    Inputs inputs;
    for (const auto& [name, text] : parse_pairs(row[1])) inputs.emplace_back(name, oracle_input(text));
    PyResult<PyValue> result = compute(row[0], inputs);
    if (row[2][0] == '!') {
      ASSERT_FALSE(result.ok()) << py_repr(result.value());
      EXPECT_EQ(result.error().kind, ErrKind::Value);
      EXPECT_EQ(result.error().message, row[2].substr(1));
      continue;
    }
    ASSERT_TRUE(result.ok()) << result.error().message;
    const Outputs got = outputs_of(result.value());
    const auto expected = parse_pairs(row[2]);
    ASSERT_EQ(got.size(), expected.size()) << py_repr(result.value());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(got[i].first, expected[i].first);
      expect_output(got[i].second, expected[i].second, expected[i].first);
    }
  }
  EXPECT_EQ(keys.size(), 15u);
}

// An output that needs an absent optional input is left out, not given as None.
TEST(PositionalOutputs, OutputsOfAbsentOptionalInputsAreLeftOut) {
  struct Case {
    const char* key;
    Inputs inputs;
    std::vector<std::string> outputs;
  };
  const Case cases[] = {
      {"airmass_extinction", {{"zen", lit(0.5)}}, {"X", "alt_deg"}},
      {"airmass_extinction", {{"zen", lit(0.5)}, {"k", lit(0.2)}}, {"X", "alt_deg", "extinction"}},
      {"airmass_extinction", {{"zen", lit(0.5)}, {"k", lit(0.2)}, {"m", lit(3.0)}}, {"X", "alt_deg", "extinction", "m0"}},
      {"telescope_magnification", {{"f_obj", lit(1.2)}, {"f_eye", lit(0.025)}, {"D", lit(0.2)}},
       {"M", "exit_pupil", "exit_pupil_mm"}},
      {"camera_pixel_scale", {{"f", lit(2.0)}, {"p", lit(3.76e-6)}}, {"pixel_scale_arcsec"}},
      {"camera_pixel_scale", {{"f", lit(2.0)}, {"p", lit(3.76e-6)}, {"N", lit(1)}},
       {"pixel_scale_arcsec", "fov_deg", "fov_arcmin"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const auto& [name, value] : solved(c.key, c.inputs)) names.push_back(name);
    EXPECT_EQ(names, c.outputs) << c.key;
  }
}

// Focal lengths so far apart that f_obj / f_eye underflows to zero leave no magnification to
// divide the aperture by: a refusal of the inputs, not a division by zero.
TEST(PositionalOutputs, MagnificationThatUnderflowsIsRefused) {
  PyResult<PyValue> result =
      compute("telescope_magnification", {{"f_obj", lit(1e-200)}, {"f_eye", lit(1e200)}, {"D", lit(0.2)}});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().kind, ErrKind::Value);
  EXPECT_EQ(result.error().message, "the magnification f_obj / f_eye is too small to compute");
}

// The hour angle and azimuth of rising and setting, fed back into the horizon coordinates, put
// the star on the horizon at the same azimuth.
TEST(PositionalProperties, RisingAndSettingLieOnTheHorizonAtTheirAzimuths) {
  std::mt19937_64 rng(20240613);
  std::uniform_real_distribution<double> dec_deg(-89.0, 89.0);
  std::uniform_real_distribution<double> lat_deg(-89.0, 89.0);
  int checked = 0;
  while (checked < 300) {
    const double dec = dec_deg(rng) * kDeg;
    const double lat = lat_deg(rng) * kDeg;
    // Where the star only grazes the horizon, or rises near the meridian, acos amplifies the
    // last bit of its argument beyond the tolerance: such stars tell nothing about the formulas.
    if (std::fabs(std::tan(lat) * std::tan(dec)) > 0.99 || std::fabs(std::sin(dec) / std::cos(lat)) > 0.99) continue;
    ++checked;
    SCOPED_TRACE("dec " + std::to_string(dec) + " lat " + std::to_string(lat));
    const Outputs rise_set = solved("rise_set_hour_angle", {{"dec", lit(dec)}, {"lat", lit(lat)}});
    const double H_set = number_of(rise_set, "H_set_h") * 15.0 * kDeg;
    const double az_rise = number_of(rise_set, "az_rise_deg");
    const double az_set = number_of(rise_set, "az_set_deg");
    for (const auto& [H, az] : {std::pair{-H_set, az_rise}, std::pair{H_set, az_set}}) {
      const Outputs horizon = solved("altaz_from_hadec", {{"H", lit(H)}, {"dec", lit(dec)}, {"lat", lit(lat)}});
      EXPECT_NEAR(number_of(horizon, "alt_deg"), 0.0, 1e-9);
      // Both azimuths are 12-digit decimals held as doubles: one unit of the last digit above 100
      // degrees is 1e-9, and the doubles' difference carries a few ulps of their representation.
      const double tolerance = 1e-9 + 4 * (std::nextafter(az, 1e3) - az);
      EXPECT_NEAR(number_of(horizon, "az_deg"), az, tolerance);
    }
  }
}

}  // namespace
}  // namespace astronomy
