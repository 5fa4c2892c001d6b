// Reads arbitrary bytes as a question against a small pack with documented questions, choices,
// lists, integers, units and sibling capabilities. Every answer must be a JSON object with a
// known outcome and a text message, and a question that reads completely runs its capability.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../fuzz_support.h"
#include "pack/lib.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "zu/engine.h"

namespace {

constexpr std::string_view kPack = R"json({
  "model": "fuzz", "version": "1", "relations": [], "labels": {}, "terms": {},
  "kinds": {
    "length": {"dim": ["0", "1"], "unit": "m"},
    "mass": {"dim": ["1"], "unit": "kg"},
    "time": {"dim": ["0", "0", "1"], "unit": "s"},
    "speed": {"dim": ["0", "1", "-1"], "unit": "m/s"},
    "temperature": {"dim": ["0", "0", "0", "0", "1"], "unit": "K"},
    "angle": {"dim": ["0", "0", "0", "0", "0", "0", "0", "1"], "unit": "rad"}},
  "procedures": [
    {"key": "absolute_magnitude", "name": "Absolute magnitude", "primary": "M", "native": true,
     "topic": "distances and magnitudes", "keywords": ["distance modulus"],
     "inputs": [{"symbol": "m", "kind": "number", "meaning": "apparent magnitude"},
                {"symbol": "d", "kind": "length", "meaning": "distance (pc, ly, m ...)"},
                {"symbol": "A", "kind": "number", "meaning": "interstellar extinction in magnitudes (default 0)",
                 "required": false}],
     "outputs": [{"symbol": "M", "kind": "number", "meaning": "absolute magnitude"},
                 {"symbol": "mu", "kind": "number", "meaning": "distance modulus 5 log10(d/10 pc)"},
                 {"symbol": "d_pc", "kind": "number", "meaning": "distance in parsecs"}]},
    {"key": "orbit_speed", "name": "Orbital speed of a body", "primary": "v", "native": true,
     "inputs": [{"symbol": "M", "kind": "mass", "meaning": "central mass"},
                {"symbol": "r", "kind": "length", "meaning": "orbit radius"},
                {"symbol": "shape", "kind": "number", "type": "choice", "choices": ["circular", "low-mass"],
                 "meaning": "orbit shape", "required": false},
                {"symbol": "e", "kind": "number", "meaning": "orbital eccentricity", "required": false}],
     "outputs": [{"symbol": "v", "kind": "speed", "meaning": "final orbital speed"},
                 {"symbol": "T_orb", "kind": "time", "meaning": "orbital period"}]},
    {"key": "mean_of_sample", "name": "Mean of a sample", "primary": "mean", "native": true,
     "inputs": [{"symbol": "xs", "kind": "number", "type": "vector", "meaning": "sample values"},
                {"symbol": "ws", "kind": "number", "type": "vector", "meaning": "weights", "required": false},
                {"symbol": "g", "kind": "number", "type": "matrix", "meaning": "grid", "required": false},
                {"symbol": "n", "kind": "number", "type": "integer", "meaning": "number of items", "required": false},
                {"symbol": "label", "kind": "number", "type": "text", "meaning": "label", "required": false}],
     "outputs": [{"symbol": "mean", "kind": "number", "meaning": "mean value"}]},
    {"key": "hot_star_colour", "name": "Colour of a hot star", "primary": "c", "native": true,
     "inputs": [{"symbol": "T", "kind": "temperature", "meaning": "temperature"}],
     "outputs": [{"symbol": "c", "kind": "number", "meaning": "colour index"}]},
    {"key": "cool_star_colour", "name": "Colour of a cool star", "primary": "c", "native": true,
     "inputs": [{"symbol": "T", "kind": "temperature", "meaning": "temperature"}],
     "outputs": [{"symbol": "c", "kind": "number", "meaning": "colour index"}]},
    {"key": "hour_angle", "name": "Hour angle", "primary": "H", "native": true, "keywords": ["LST", "RA"],
     "inputs": [{"symbol": "lst", "kind": "angle", "meaning": "local sidereal time"},
                {"symbol": "ra", "kind": "angle", "meaning": "right ascension"}],
     "outputs": [{"symbol": "H", "kind": "angle", "meaning": "hour angle"}]}],
  "forms": [
    {"q": "Absolute magnitude: m = 0.03, d = 7.68 pc", "key": "absolute_magnitude", "outcome": "SOLVED",
     "inputs": {"d": "2.36980038258537e+17 m", "m": 0.03},
     "checks": [{"q": "Absolute magnitude: m = 0.141, d = 7.68 pc",
                 "inputs": {"d": "2.36980038258537e+17 m", "m": 0.141}}]},
    {"q": "Absolute magnitude: m = 12.5, d = 2.4 kpc, A = 0.8", "key": "absolute_magnitude", "outcome": "SOLVED",
     "inputs": {"A": 0.8, "d": "2.4 kpc", "m": 12.5}},
    {"q": "Absolute magnitude: m = 6.5", "outcome": "NEEDS_INPUT"},
    {"q": "Mean: xs = [1, 2, 3]", "key": "mean_of_sample", "outcome": "SOLVED", "inputs": {"xs": [1, 2, 3]}},
    {"q": "Mean of (1, 2, 3) with n = 3", "key": "mean_of_sample", "outcome": "SOLVED",
     "inputs": {"xs": "1, 2, 3", "n": 3}},
    {"q": "Orbit speed: M = 1 kg, r = 20 %", "key": "orbit_speed", "outcome": "SOLVED",
     "inputs": {"M": "1 kg", "r": 0.2}},
    {"q": "Colour of the sky", "outcome": "OUT_OF_SCOPE"},
    {"q": "Colour of the sky", "outcome": "INVALID_INPUT"}],
  "skipped": []
})json";

// Echoes each number input and refuses negative ones, so that every engine outcome is reached.
zu::NativeOutcome echo_solver(std::string_view key, const zu::InputMap& inputs) {
  zu::NativeSolved solved;
  for (const auto& [name, input] : inputs)
    if (input.kind() == zu::CoercedKind::Number) {
      const double x = std::get<double>(input.v);
      if (x < 0) return zu::NativeInvalid{name + " must not be negative"};
      if (!std::isfinite(x)) return zu::NativeNone{};
    }
  solved.outputs.push_back({std::string(key == "orbit_speed" ? "v" : "M"), zu::json_number("2.5")});
  return solved;
}

const zu::ModelPack& fuzz_pack() {
  static const zu::ModelPack pack = [] {
    zu::ModelPack p = zu::load_model_pack(kPack).value();
    p.native_solver = echo_solver;
    return p;
  }();
  return pack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string answer = zu::answer_question(fuzz_pack(), text);
  auto parsed = zu::json_read(answer);
  if (!parsed.ok() || !parsed.value().is_object()) std::abort();
  const zu::JsonValue& a = parsed.value();
  const zu::JsonValue* outcome = a.find("outcome");
  const zu::JsonValue* message = a.find("message");
  if (outcome == nullptr || !outcome->is_string() || !zu::fuzz::known_outcome(outcome->as_string())) std::abort();
  if (message == nullptr || !message->is_string()) std::abort();
  if (a.find("inputs") == nullptr || !a.find("inputs")->is_object()) std::abort();
  return 0;
}
