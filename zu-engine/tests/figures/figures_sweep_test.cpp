// Whether a sweep's samples resolve its curve: steep but continuous curves are kept, curves that
// wrap between their samples are dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "figures/figures.h"

namespace zu::testing {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

TEST(SweepSpan, ASampleBetweenTwoNeighboursAgainstTheirSpan) {
  struct Case {
    double ya, yb, y, margin;
    std::optional<double> half_turn;
    bool outside;
  };
  const Case cases[] = {
      {10, 20, 15, 0, std::nullopt, false},
      {20, 10, 15, 0, std::nullopt, false},    // falling
      {10, 20, 20, 0, std::nullopt, false},    // an end belongs to the span
      {10, 20, 21, 0, std::nullopt, true},
      {10, 20, 21, 2, std::nullopt, false},    // within the margin
      {10, 20, 7, 2, std::nullopt, true},
      {5, 5, 5, 0, std::nullopt, false},       // a flat step
      {350, 10, 0, 0, 180.0, false},           // an angle steps the short way round, through 360
      {350, 10, 180, 0, 180.0, true},
      {10, 350, 355, 0, 180.0, false},
      {350, 10, 0, 0, std::nullopt, true},     // the same numbers, no angle: the span is 10..350
      {350, 10, 180, 0, std::nullopt, false},
      {3.0, -3.0, std::numbers::pi, 0.1, std::numbers::pi, false},  // radians across the half turn
  };
  for (const Case& c : cases)
    EXPECT_EQ(falls_outside_span(c.ya, c.yb, c.y, c.margin, c.half_turn), c.outside)
        << c.ya << " " << c.yb << " " << c.y << " margin " << c.margin;
}

// Evenly spaced positions from lo to hi, both included.
std::vector<double> positions(double lo, double hi, int n) {
  std::vector<double> xs;
  for (int i = 0; i < n; ++i) xs.push_back(lo + (hi - lo) * i / (n - 1));
  return xs;
}

struct Curve {
  const char* what;
  std::vector<double> xs;
  std::function<double(double)> f;
  std::optional<double> half_turn;
  bool resolved;
};

// The curve sampled at its positions, with its own values between them.
bool resolves(const Curve& c, size_t* asked = nullptr) {
  SweepCurve curve{{}, c.half_turn};
  for (double x : c.xs) curve.ys.push_back(c.f(x));
  return samples_resolve(c.xs, {curve}, false, [&](double x) {
    if (asked) ++*asked;
    return std::optional<std::vector<std::optional<double>>>{{c.f(x)}};
  });
}

TEST(SweepResolution, SteepButContinuousCurvesAreKeptWrapsAreDropped) {
  const double jd = 2451540;
  const Curve cases[] = {
      {"a straight line", positions(0.25, 1.75, 41), [](double x) { return 3 * x - 1; }, std::nullopt, true},
      // The hour angle of setting near the circumpolar limit, cos H = -tan(lat) tan(dec) with
      // dec = 44.92 deg, in hours: its slope grows without bound at lat = 45.08 deg.
      {"the hour angle at setting up to the circumpolar limit", positions(11.25, 45, 15),
       [](double lat) { return std::acos(-std::tan(lat * kDeg) * std::tan(44.92 * kDeg)) / kDeg / 15; },
       std::nullopt, true},
      {"a pole just past the last sample", positions(0.2, 0.99, 41), [](double x) { return 1 / (1 - x); },
       std::nullopt, true},
      {"a step between two samples", positions(0, 1, 41), [](double x) { return std::tanh(1e4 * (x - 0.5037)); },
       std::nullopt, true},
      {"a broad maximum between two samples", positions(0, 1, 9),
       [](double x) { return 1 - (x - 0.5625) * (x - 0.5625); }, std::nullopt, true},
      {"a sharp peak between two samples", positions(10, 70, 9), [](double x) { return 90 - std::fabs(x - 45.3); },
       std::nullopt, true},
      {"a sine with ten samples a period", positions(0, 6, 61), [](double x) { return std::sin(2 * std::numbers::pi * x); },
       std::nullopt, true},
      // 90 t mod 360 over t from 0.75 to 5.25 wraps once between two samples: as an angle the
      // step runs the short way round, and as a plain number the sample between them lands
      // short of the span by 25, less than an eighth of the range.
      {"an angle that wraps between two samples", positions(0.75, 5.25, 9),
       [](double t) { return std::fmod(90 * t, 360); }, 180.0, true},
      {"the same numbers, no angle", positions(0.75, 5.25, 9), [](double t) { return std::fmod(90 * t, 360); },
       std::nullopt, true},
      // Samples tens of thousands of radians apart.
      {"a sine sampled far beyond its period", positions(0.25e6, 1.75e6, 41), [](double t) { return std::sin(t); },
       std::nullopt, false},
      // Mean sidereal time in hours over Julian dates from a quarter to 1.75 times the entered
      // one: it wraps round 24 h many thousand times between two samples.
      {"sidereal time over Julian dates", positions(0.25 * jd, 1.75 * jd, 41),
       [](double d) { return std::fmod(18.697374558 + 24.06570982441908 * (d - 2451545.0), 24.0) + 24 * (d < 2451545.0); },
       std::nullopt, false},
      {"a day of the month over Julian dates", positions(0.25 * jd, 1.75 * jd, 29),
       [](double d) { return std::floor(std::fmod(d, 30.6001)) + 1; }, std::nullopt, false},
      {"an angle sampled far beyond its turn", positions(0, 10, 41),
       [](double x) { return std::fmod(1000 * x + 0.5, 360); }, 180.0, false},
  };
  for (const Curve& c : cases) EXPECT_EQ(resolves(c), c.resolved) << c.what;
}

TEST(SweepResolution, WhatIsAskedBetweenTheSamples) {
  // Five narrowest pairs and the widest one; a flat curve, or one whose values between the
  // samples cannot be had, is resolved without more.
  size_t asked = 0;
  EXPECT_TRUE(resolves({"", positions(0, 1, 41), [](double x) { return x * x; }, std::nullopt, true}, &asked));
  EXPECT_EQ(asked, 6u);
  asked = 0;
  EXPECT_TRUE(resolves({"", positions(0, 1, 4), [](double x) { return x * x; }, std::nullopt, true}, &asked));
  EXPECT_EQ(asked, 3u);  // three pairs, each once
  asked = 0;
  EXPECT_TRUE(resolves({"", positions(0, 1, 41), [](double) { return 2.5; }, std::nullopt, true}, &asked));
  EXPECT_EQ(asked, 0u);
  SweepCurve wave{{}, std::nullopt};
  const std::vector<double> xs = positions(0.25e6, 1.75e6, 41);
  for (double x : xs) wave.ys.push_back(std::sin(x));
  EXPECT_TRUE(samples_resolve(xs, {wave}, false, [](double) { return std::nullopt; }));

  // The samples between two neighbours of a log sweep lie between them on the log scale, and a
  // curve with a gap is asked only where it has both neighbours.
  SweepCurve gapped{{1.0, std::nullopt, 3.0, 4.0}, std::nullopt};
  std::vector<double> between;
  samples_resolve({1, 10, 100, 1000}, {gapped}, true, [&](double x) {
    between.push_back(x);
    return std::optional<std::vector<std::optional<double>>>{{std::log10(x) + 1}};
  });
  ASSERT_EQ(between.size(), 1u);
  EXPECT_NEAR(between[0], std::sqrt(100.0 * 1000.0), 1e-9);
}

}  // namespace
}  // namespace zu::testing
