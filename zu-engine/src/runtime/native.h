// The contract between the engine and a model's native solver: the coerced inputs the engine
// lends to the solver, and the outcome the solver gives back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/ordered_map.h"
#include "runtime/json.h"

namespace zu {

struct Edge {
  std::string u;
  std::string v;
  std::optional<double> weight;
  bool operator==(const Edge&) const = default;
};

enum class CoercedKind : uint8_t { Number = 0, Integer, Text, Boolean, Vector, Matrix, Edges };

// One procedure input after coercion to its declared type. A number input holds its SI value.
struct CoercedInput {
  // Alternatives in CoercedKind order.
  std::variant<double, int64_t, std::string, bool, std::vector<double>, std::vector<std::vector<double>>,
               std::vector<Edge>>
      v;

  CoercedKind kind() const { return CoercedKind(v.index()); }
  bool operator==(const CoercedInput&) const = default;

  // Makers, one per kind (never rely on the variant's converting constructor: a text literal
  // would become a boolean).
  static CoercedInput number(double x) { return {std::in_place_index<0>, x}; }
  static CoercedInput integer(int64_t n) { return {std::in_place_index<1>, n}; }
  static CoercedInput text(std::string s) { return {std::in_place_index<2>, std::move(s)}; }
  static CoercedInput boolean(bool b) { return {std::in_place_index<3>, b}; }
  static CoercedInput vector(std::vector<double> xs) { return {std::in_place_index<4>, std::move(xs)}; }
  static CoercedInput matrix(std::vector<std::vector<double>> rows) {
    return {std::in_place_index<5>, std::move(rows)};
  }
  static CoercedInput edges(std::vector<Edge> es) { return {std::in_place_index<6>, std::move(es)}; }

 private:
  template <size_t I, class T>
  CoercedInput(std::in_place_index_t<I> tag, T&& x) : v(tag, std::forward<T>(x)) {}
};

// Input name -> coerced input, built anew for each request and lent to the solver read-only.
// A name stated twice keeps its first place and its last value.
using InputMap = OrderedMap<CoercedInput>;

// One output of a solved procedure: its symbol and its value as JSON.
struct SolvedOutput {
  std::string symbol;
  JsonValue value;
  bool operator==(const SolvedOutput&) const = default;
};

// The procedure computed its outputs; residual is the largest relative difference its check
// found on recomputing them (NaN when the check itself failed to compute).
struct NativeSolved {
  std::vector<SolvedOutput> outputs;
  double residual = 0.0;
};
// The procedure refuses these inputs; the message is written for a person.
struct NativeInvalid {
  std::string message;
};
// No answer: a key the solver does not serve, a missing required input, or an internal failure.
struct NativeNone {};

using NativeOutcome = std::variant<NativeNone, NativeSolved, NativeInvalid>;

// Runs the procedure of a capability key on the inputs. Called on the requesting thread, with
// the map only for the duration of the call.
using NativeSolver = std::function<NativeOutcome(std::string_view key, const InputMap& inputs)>;

}  // namespace zu
