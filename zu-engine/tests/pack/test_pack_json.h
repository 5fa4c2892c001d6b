// A small model pack for the engine's tests and fuzz targets: absolute magnitude as the astronomy
// model declares it, a procedure with one input of every declared type, and an expression
// procedure with a condition and an equation.
#pragma once

#include <string_view>

namespace zu::testing {

inline constexpr std::string_view kTestPackJson = R"json({
  "model": "testmodel", "version": "0.1", "distribution": "test-dist",
  "kinds": {
    "length": {"dim": ["0", "1"], "unit": "m"},
    "mass": {"dim": ["1"], "unit": "kg"},
    "time": {"dim": ["0", "0", "1"], "unit": "s"},
    "speed": {"dim": ["0", "1", "-1"], "unit": "m/s"},
    "energy": {"dim": ["1", "2", "-2"], "unit": "J"},
    "temperature": {"dim": ["0", "0", "0", "0", "1"], "unit": "K"},
    "temperature_difference": {"dim": ["0", "0", "0", "0", "1"], "unit": "K", "difference": true},
    "angular_frequency": {"dim": ["0", "0", "-1", "0", "0", "0", "0", "1"], "unit": "rad/s"},
    "ratio": {"dim": [], "unit": "1"}
  },
  "relations": [],
  "procedures": [
    {
      "key": "absolute_magnitude", "name": "Absolute magnitude",
      "topic": "distances and magnitudes / absolute magnitude",
      "method": "M = m - 5 log10(d / 10 pc) - A", "primary": "M", "native": true,
      "assumptions": ["d > 0", "A >= 0"], "conditions": [], "equations": [], "keywords": [],
      "structured_example": "solve('absolute_magnitude', m=12, d='3.08568e+19 m')",
      "templates": ["Absolute magnitude: m = 0.03, d = 7.68 pc", "Absolute magnitude: m = 12.5, d = 2.4 kpc, A = 0.8"],
      "questions": ["Absolute magnitude: m = 8, d = 100 pc, A = 1", "Absolute magnitude: m = 6.5, d = 10 pc",
                    "Absolute magnitude: m = 6.5, d = 0 pc", "Absolute magnitude: m = 6.5"],
      "inputs": [
        {"symbol": "m", "kind": "number", "meaning": "apparent magnitude", "required": true, "type": "number", "choices": []},
        {"symbol": "d", "kind": "length", "meaning": "distance (pc, ly, m ...)", "required": true, "type": "number", "choices": []},
        {"symbol": "A", "kind": "number", "meaning": "interstellar extinction in magnitudes (default 0)", "required": false, "type": "number", "choices": []}
      ],
      "outputs": [
        {"symbol": "M", "kind": "number", "meaning": "absolute magnitude", "expr": null},
        {"symbol": "mu", "kind": "number", "meaning": "distance modulus 5 log10(d/10 pc)", "expr": null},
        {"symbol": "d_pc", "kind": "number", "meaning": "distance in parsecs", "expr": null}
      ]
    },
    {
      "key": "mixed_inputs", "name": "Mixed inputs", "method": "t = f(...)", "primary": "total", "native": true,
      "structured_example": "solve('mixed_inputs', N=3)",
      "inputs": [
        {"symbol": "N", "kind": "integer", "meaning": "count", "type": "integer", "min": 1, "max": 12},
        {"symbol": "particle", "kind": "number", "meaning": "particle", "type": "choice", "choices": ["electron", "proton"], "required": false},
        {"symbol": "T", "kind": "temperature", "meaning": "temperature", "required": false},
        {"symbol": "dT", "kind": "temperature_difference", "meaning": "temperature change", "required": false},
        {"symbol": "w", "kind": "angular_frequency", "meaning": "angular frequency", "required": false},
        {"symbol": "x", "kind": "number", "meaning": "plain number", "type": "", "required": false},
        {"symbol": "v", "kind": "number", "meaning": "values", "type": "vector", "required": false, "min_length": 2},
        {"symbol": "flag", "kind": "number", "meaning": "a switch", "type": "boolean", "required": false}
      ],
      "outputs": [
        {"symbol": "label", "kind": "number", "meaning": "a label first", "expr": null},
        {"symbol": "total", "kind": "energy", "meaning": "the total", "expr": null},
        {"symbol": "when", "kind": "time", "meaning": "a time", "expr": null}
      ]
    },
    {
      "key": "kinetic_energy", "name": "Kinetic energy", "method": "E = m v^2 / 2", "primary": "E",
      "structured_example": "solve('kinetic_energy', m=2, v=3)",
      "assumptions": ["m > 0"],
      "inputs": [
        {"symbol": "m", "kind": "mass", "meaning": "mass"},
        {"symbol": "v", "kind": "speed", "meaning": "speed"},
        {"symbol": "N", "kind": "integer", "meaning": "copies", "required": false},
        {"symbol": "n", "kind": "number", "meaning": "a count", "type": "integer", "required": false}
      ],
      "outputs": [
        {"symbol": "E", "kind": "energy", "meaning": "kinetic energy",
         "expr": {"*": [{"q": [1, 2]}, {"s": "m"}, {"^": [{"s": "v"}, {"n": 2}]}]}},
        {"symbol": "p", "kind": "number", "meaning": "momentum", "expr": {"*": [{"s": "m"}, {"s": "v"}]}}
      ],
      "conditions": [
        {"text": "m > 0", "diff": {"s": "m"}, "op": ">"}
      ],
      "equations": [
        {"lhs": {"s": "E"}, "rhs": {"*": [{"n": 0.5}, {"s": "m"}, {"s": "v"}, {"s": "v"}]}}
      ]
    }
  ],
  "labels": {"wire length": ["length", "wire_length"], "acceleration due to gravity": ["acceleration", "plain"]},
  "terms": {"context": []},
  "forms": [{"q": "Absolute magnitude: m = 6.5", "outcome": "NEEDS_INPUT"}],
  "skipped": []
})json";

}  // namespace zu::testing
