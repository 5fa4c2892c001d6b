// Which input a refusal leaves to fill: the rules that read a question's or an answer's message,
// over texts they must read and texts they must leave alone, and over every capability's
// refusal of one stated value.
#include <gtest/gtest.h>

#include "app.h"
#include "compute.h"
#include "pack/pack.h"

namespace vorlan {
namespace {

ComputeRequest example_of(std::string_view key) {
  std::optional<ComputeRequest> request = worked_example_request(key);
  EXPECT_TRUE(request.has_value()) << key;
  return request ? *request : ComputeRequest{};
}

// The input a reading's message says how to write, among the form's shown inputs (the Julian
// date's year, month, day, hour, minute and second).
TEST(RefusalMessage, TheInputItSaysHowToWrite) {
  const ComputeRequest julian = example_of("julian_date");
  const std::string head = "This looks like Julian date of a calendar date, but the question could not be read "
                           "completely (";
  const std::string tail = "). Check the inputs and solve it from the form.";
  struct Case {
    std::string message;
    std::optional<std::string> target;
    std::optional<std::string> input;
  };
  const Case cases[] = {
      {head + "'9 PM' is a time of day: write hour = 21" + tail, std::nullopt, "hour"},
      {head + "'dawn' is a time of day: write its hour as hour = ..." + tail, std::nullopt, "hour"},
      {head + "'20.5' is not read; write day as a number" + tail, std::nullopt, "day"},
      {head + "'x' says June, but the question reads month = 3: write one month" + tail, std::nullopt, "month"},
      {head + "'1,5' is not read: a comma in a number may be a decimal point or separate thousands; write "
              "second with a decimal point and no comma" + tail,
       std::nullopt, "second"},
      // The first input named wins; a word that only follows "write" names nothing.
      {head + "write minute = 3; write hour = 21" + tail, std::nullopt, "minute"},
      {head + "'2h30m' is not read: write each value as one number; write hour = 2" + tail, std::nullopt, "hour"},
      {head + "'x' is not read: write the value itself" + tail, std::nullopt, std::nullopt},
      {head + "write hours = 21" + tail, std::nullopt, std::nullopt},  // no such input
      {head + "rewrite hour = 21" + tail, std::nullopt, std::nullopt},
      {head + "it needs: hour" + tail, std::nullopt, std::nullopt},  // the needs are the reading's own list
      {head + "write hour = 21" + tail, "hour", std::nullopt},       // the target's row is not shown
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    ComputeRequest request = julian;
    request.target = c.target;
    EXPECT_EQ(input_to_write(c.message, request), c.input) << c.message;
  }
}

// The input a refusal's message names, as the engine and the procedures word their refusals:
// the input whose stated value it refused, else the first in the form's order of those it says
// are missing or must hold otherwise. Words after "must", in brackets, quoted or after "e.g."
// name nothing.
TEST(RefusalMessage, TheInputItNames) {
  struct Case {
    const char* key;
    const char* message;
    std::optional<std::string> input;
  };
  const Case cases[] = {
      // The engine's refusals of one stated value; absolute_magnitude's form is m, d, A.
      {"absolute_magnitude", "m='abc' is not a number.", "m"},
      {"absolute_magnitude", "cannot read d='100 parsec': give a number and a unit of length (e.g. '3 m').", "d"},
      {"absolute_magnitude", "d is a length: its unit must be like m, not 'kg'.", "d"},
      {"absolute_magnitude", "d=1e999 is beyond the range of numbers this program computes with.", "d"},
      {"julian_date", "month: must be at most 12, got 13.", "month"},
      {"julian_date", "year: expected a whole number written exactly, got '2024.5'.", "year"},
      // What a request lacks, first in the form's order.
      {"absolute_magnitude",
       "absolute_magnitude needs m, d (apparent magnitude; distance (pc, ly, m ...)). Example: "
       "solve('absolute_magnitude', m=12, d='3.08568e+19 m').",
       "m"},
      {"absolute_magnitude",
       "absolute_magnitude needs d (distance (pc, ly, m ...)). Example: solve('absolute_magnitude', m=12, "
       "d='3.08568e+19 m').",
       "d"},
      // A procedure's own words: by meaning, the first of several in the form's order, by symbol.
      {"absolute_magnitude", "Absolute magnitude: the distance must be a positive number.", "d"},
      {"hohmann_transfer",
       "Hohmann transfer between circular orbits: the two orbit radii and the central mass must be a positive "
       "number.",
       "r1"},
      {"apsis_speeds",
       "Speeds at periapsis and apoapsis: the periapsis and apoapsis distances and the central mass must be a "
       "positive number.",
       "rp"},
      {"julian_date", "Julian date of a calendar date: day must be 1 to 31 in that month.", "day"},
      {"transit_depth", "Transit depth: no transit: the impact parameter must satisfy 0 <= b < 1 + Rp/Rs.", "b"},
      {"planet_equilibrium_temperature",
       "Equilibrium temperature of a planet: the Bond albedo A must satisfy 0 <= A < 1.", "A"},
      {"airmass_extinction",
       "Airmass and atmospheric extinction: an extinction-corrected magnitude needs the extinction coefficient k.",
       "k"},
      {"age_at_redshift",
       "Age of the universe at a redshift: Omega_m must lie between 0.01 and 1 (flat universe: Omega_Lambda = 1 - "
       "Omega_m).",
       "Om"},
      {"time_of_flight",
       "Time of flight between two points of an elliptical orbit: the two true anomalies must differ.", "nu1"},
      {"kepler_position_at_time",
       "Position on an elliptical orbit at a given time (Kepler's equation): the time since periapsis must not be "
       "negative.",
       "t"},
      {"plane_change_delta_v",
       "Delta-v of a combined plane change: the angle between the velocities must lie between 0 and 180 degrees.",
       "di"},
      // Texts that name no input of the form.
      {"julian_date", "Julian date of a calendar date: the time must be 0-23 h, 0-59 min, 0 <= s < 60.", std::nullopt},
      {"julian_date",
       "Julian date of a calendar date: the date must be in the Gregorian calendar (on or after 1582-10-15).",
       std::nullopt},
      {"orbit_from_state",
       "Orbital elements from position and velocity: the orbit is not bound (the speed is at or above the escape "
       "speed).",
       std::nullopt},
      {"absolute_magnitude", "cannot read zz='x': give a number and a unit of length (e.g. '3 m').", std::nullopt},
      {"absolute_magnitude",
       "'m' is not an input of absolute_magnitude. It takes: m (apparent magnitude), d (distance).", std::nullopt},
      {"absolute_magnitude", "This computation stopped unexpectedly. Try other inputs.", std::nullopt},
      // Another procedure's words are not this one's.
      {"hohmann_transfer", "Absolute magnitude: the distance must be a positive number.", std::nullopt},
      {"absolute_magnitude", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(input_a_message_names(c.message, example_of(c.key)), c.input) << c.key << ": " << c.message;
  }
}

// A target's row is not shown, so no message names it.
TEST(RefusalMessage, NeverTheTargetsRow) {
  ComputeRequest request = example_of("absolute_magnitude");
  request.target = "d";
  EXPECT_EQ(input_a_message_names("d is a length: its unit must be like m, not 'kg'.", request), std::nullopt);
  EXPECT_EQ(input_a_message_names("absolute_magnitude needs m, d (apparent magnitude; distance).", request), "m");
  request.target = "m";
  EXPECT_EQ(input_a_message_names("absolute_magnitude needs m, d (apparent magnitude; distance).", request), "d");
}

// What the question did not give comes first, then the message, then the first required input
// left empty (the Julian date's year, month and day are required; hour, minute and second not).
TEST(RefusalMessage, TheInputToFill) {
  ComputeRequest julian = example_of("julian_date");
  const std::string names_hour = "hour: must be at most 23, got 25.";
  EXPECT_EQ(input_to_fill({"day"}, names_hour, julian), "day");
  EXPECT_EQ(input_to_fill({}, names_hour, julian), "hour");
  EXPECT_EQ(input_to_fill({}, "", julian), std::nullopt);
  for (FormInput& in : julian.inputs)
    if (in.symbol == "month" || in.symbol == "minute") in.value = " ";
  EXPECT_EQ(input_to_fill({}, "", julian), "month");
  EXPECT_EQ(input_to_fill({}, names_hour, julian), "hour");
}

// Over every capability, each number input in turn refused by the engine: a value that is not a
// number, a required value left empty, a unit of another kind. The input to fill is the one
// changed, whatever the others.
TEST(RefusalMessage, EveryCapabilitysRefusalOfOneValueNamesThatInput) {
  const ModelEntry& entry = MODEL_REGISTRY[0];
  size_t refusals = 0;
  for (const zu::Procedure& proc : entry.model().procedures) {
    const ComputeRequest example = example_of(proc.key);
    for (size_t i = 0; i < example.inputs.size(); ++i) {
      const FormInput& in = example.inputs[i];
      if (in.input_type != "number") continue;
      const bool has_unit = !in.quantity_unit.empty() && in.quantity_unit != "1";
      for (const char* change : {"not a number", "left empty", "another kind's unit"}) {
        ComputeRequest request = example;
        FormInput& changed = request.inputs[i];
        if (std::string_view(change) == "not a number") {
          changed.value = "abc";
        } else if (std::string_view(change) == "left empty") {
          if (!in.required) continue;
          changed.value.clear();
        } else {
          if (!has_unit || in.value.empty()) continue;  // an empty value's unit is not read
          changed.unit = in.quantity_unit == "kg" ? "s" : "kg";
        }
        const ComputeOutcome out = run_compute(entry, request);
        ASSERT_FALSE(out.solved) << proc.key << " " << in.symbol << ", " << change;
        ++refusals;
        EXPECT_EQ(input_to_fill({}, out.message, request), in.symbol)
            << proc.key << " " << in.symbol << ", " << change << ": " << out.message;
      }
    }
  }
  EXPECT_GT(refusals, 67u * 2);
}

}  // namespace
}  // namespace vorlan
