// The model pack: everything the engine knows of the model it carries, apart from the compiled
// procedures: procedures with their inputs and outputs, quantity kinds, phrase labels, terms,
// documented questions and relations. Loaded once and then shared read-only by every thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ordered_map.h"
#include "pack/expr.h"
#include "pack/units.h"
#include "runtime/json.h"
#include "runtime/native.h"
#include "runtime/py.h"

namespace zu {

// A numeric bound of an input, with the text that messages show for it ("1", "0.5").
struct Bound {
  double value = 0.0;
  std::string text;
  bool operator==(const Bound&) const = default;
};

struct InputSpec {
  std::string symbol;   // as written in formulas: "m", "d", "H0"
  std::string kind;     // quantity kind name, or "number"
  std::string meaning;  // "distance (pc, ly, m ...)"
  std::string type;     // "number", "integer", "choice", ... (empty reads as "number")
  std::vector<std::string> choices;
  std::optional<Bound> min;
  std::optional<Bound> max;
  std::optional<uint64_t> min_length;
  std::optional<uint64_t> max_length;
  bool required = true;
  // An angle that may be stated in hours of 15 degrees (an hour angle, a right ascension).
  bool takes_hours = false;
  // The compass direction its positive values point to ("north", "east" or "west"); empty for an
  // input that no compass word may describe.
  std::string compass;
};

struct OutputSpec {
  std::string symbol;
  std::string kind;
  std::string meaning;
  std::string unit;  // the unit a pure number is given in ("km", "pc"); empty when it names none
  std::optional<PackExpr> expr;
};

struct ConditionSpec {
  std::string text;  // as shown to the user
  PackExpr diff;
  std::string op;  // ">", "<", ">=", "<=", "!="
};

struct EquationSpec {
  PackExpr lhs;
  PackExpr rhs;
};

struct Procedure {
  std::string key;
  std::string name;
  std::string method;
  std::string primary;
  std::vector<InputSpec> inputs;
  std::vector<OutputSpec> outputs;
  std::vector<ConditionSpec> conditions;
  std::vector<EquationSpec> equations;
  std::vector<std::string> assumptions;
  std::string structured_example;
  bool native = false;
  std::string topic;
  std::vector<std::string> keywords;
  std::vector<std::string> templates;
  std::vector<std::string> questions;
};

struct QuantityKind {
  std::string name;
  std::string unit;  // SI unit text: "m/s^2", "1"
  Dimensions dim;
  bool difference = false;  // values are differences: an offset unit converts without its offset
};

struct SymbolDefault {
  std::string unit;
  std::optional<std::string> assumption;
  std::vector<std::string> unless;
  double value = 0.0;
};

struct RelationSymbol {
  std::string name;
  std::string kind;
  std::string role;  // "plain" when the pack gives none
  std::string sign;  // "any" when the pack gives none
  std::string desc;
  std::optional<SymbolDefault> default_;
};

struct RelationForm {
  std::optional<PackExpr> alt;
  std::vector<PackExpr> variants;
  PackExpr form;
  std::vector<PackExpr> terms;
  std::vector<PackExpr> bounded_terms;
};

struct Relation {
  std::string key;
  std::string name;
  std::string equation;
  std::string lhs;
  std::vector<RelationSymbol> symbols;  // in the relation's order
  std::vector<std::string> assumptions;
  std::vector<std::string> requires_;  // the situations the relation assumes
  std::vector<std::string> excludes;
  std::vector<PackExpr> residual_terms;
  std::vector<PackExpr> residual_bounded;
  std::string family;
  std::vector<std::string> examples;
  OrderedMap<std::vector<RelationForm>> forms;
  bool dimensions_consistent = false;
};

// A phrase label: the kind and role a phrase of question text names.
struct KindRole {
  std::string kind;
  std::string role;
  bool operator==(const KindRole&) const = default;
};

// A pack's identity for the caches that outlive a pack: a number that no other pack object gets
// while the process runs. Every pack made, copied, moved or assigned to takes a new one, so a
// pack that comes to live where a freed pack lived is never taken for it.
class PackSerial {
 public:
  PackSerial() : value_(next()) {}
  PackSerial(const PackSerial&) : value_(next()) {}
  PackSerial& operator=(const PackSerial&) {
    value_ = next();
    return *this;
  }
  uint64_t value() const { return value_; }

 private:
  static uint64_t next();
  uint64_t value_;
};

struct ModelPack {
  PackSerial serial;
  std::string model;
  std::string distribution;
  std::string version;
  OrderedMap<QuantityKind> kinds;
  std::vector<Relation> relations;
  std::vector<Procedure> procedures;
  OrderedMap<KindRole> labels;
  JsonValue terms;
  std::vector<JsonValue> forms;
  // Filled once by the model that carries the pack, before the pack is shared; empty after
  // loading.
  NativeSolver native_solver;
};

// Reads a model pack document. A refusal is a Value error with a short text ("no kinds",
// "bad dimension of speed", the JSON reader's message, ...).
PyResult<ModelPack> load_model_pack(std::string_view json_text);

// The procedure with that key (the first in pack order), or null.
const Procedure* find_procedure(const ModelPack& pack, std::string_view key);

}  // namespace zu
