// A model pack for the figure tests and the figure fuzz target: one small procedure per road of
// the figure planner (a smooth curve, choices, assignment lists and formulas, genotypes, a network,
// a matrix, complex roots, letters, entries, prefixes, points in the plane, named numbers, a
// two-input region and procedures whose work grows with their input), and a native solver that
// computes them.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "figures/figures.h"
#include "pack/pack.h"
#include "runtime/num.h"
#include "runtime/py_budget.h"

namespace zu::testing {

// Declares a pack of small procedures as JSON and solves them in plain C++, so that the declared
// shapes and the computed values sit side by side. A call enters at FigureModel::solve with a
// procedure key, is counted and logged, pays for its work, and then falls through a chain of key
// comparisons to the branch that computes the outputs. Branches read their inputs by symbol and
// name their outputs by symbol, so a key or symbol changed in the JSON has to change in the solver
// too. The formula branches also run a small recursive-descent evaluator, once per row of a truth
// table.
inline constexpr std::string_view kFigurePackJson = R"json({
  "model": "figtest", "version": "0.1", "distribution": "t",
  "kinds": {"length": {"dim": ["0", "1"], "unit": "m"}, "time": {"dim": ["0", "0", "1"], "unit": "s"},
            "pressure": {"dim": ["1", "-1", "-2"], "unit": "Pa"}},
  "relations": [],
  "procedures": [
    {"key": "sweep_case", "name": "Shadow", "method": "y = k x^2", "primary": "y", "native": true,
     "inputs": [
       {"symbol": "x", "kind": "length", "meaning": "distance to the lamp", "type": "number", "min": 0},
       {"symbol": "k", "kind": "number", "meaning": "brightness factor", "type": "number", "required": false}],
     "outputs": [
       {"symbol": "y", "kind": "length", "meaning": "shadow length"},
       {"symbol": "y2", "kind": "length", "meaning": "shadow length doubled"},
       {"symbol": "lit", "kind": "number", "meaning": "whether the lamp is near"}]},
    {"key": "choice_case", "name": "Choices", "method": "v = x f(mode)", "primary": "v", "native": true,
     "inputs": [
       {"symbol": "x", "kind": "number", "meaning": "amount", "type": "number"},
       {"symbol": "mode", "kind": "number", "meaning": "speed of travel", "type": "choice", "choices": ["slow", "medium", "fast"], "required": false},
       {"symbol": "flag", "kind": "number", "meaning": "switch", "type": "boolean", "required": false}],
     "outputs": [{"symbol": "v", "kind": "number", "meaning": "travel value"}, {"symbol": "same", "kind": "number", "meaning": "the amount"}]},
    {"key": "truth_case", "name": "Truth", "method": "a and not b", "primary": "out", "native": true,
     "inputs": [{"symbol": "assign", "kind": "number", "meaning": "assignment", "type": "text"}],
     "outputs": [{"symbol": "out", "kind": "number", "meaning": "the result of a and not b"}, {"symbol": "count", "kind": "number", "meaning": "true values"}]},
    {"key": "formula_case", "name": "Formula", "method": "sat(f and g)", "primary": "sat", "native": true,
     "inputs": [
       {"symbol": "f", "kind": "number", "meaning": "formula", "type": "text"},
       {"symbol": "g", "kind": "number", "meaning": "second formula", "type": "text", "required": false}],
     "outputs": [{"symbol": "sat", "kind": "number", "meaning": "satisfiable"}, {"symbol": "witness", "kind": "number", "meaning": "a model"}]},
    {"key": "genotype_case", "name": "Genotypes", "method": "share of capitals", "primary": "share", "native": true,
     "inputs": [
       {"symbol": "p1", "kind": "number", "meaning": "first parent", "type": "text"},
       {"symbol": "p2", "kind": "number", "meaning": "second parent", "type": "text"}],
     "outputs": [{"symbol": "share", "kind": "number", "meaning": "share of dominant alleles (fraction)"}]},
    {"key": "network_case", "name": "Network", "method": "bfs", "primary": "visited", "native": true,
     "inputs": [
       {"symbol": "edges", "kind": "number", "meaning": "edges", "type": "edges"},
       {"symbol": "start", "kind": "number", "meaning": "start node", "type": "text"}],
     "outputs": [
       {"symbol": "visited", "kind": "number", "meaning": "visit order"},
       {"symbol": "farthest_node", "kind": "number", "meaning": "farthest node"},
       {"symbol": "dist", "kind": "number", "meaning": "distances"}]},
    {"key": "matrix_case", "name": "Matrix", "method": "det", "primary": "det", "native": true,
     "inputs": [{"symbol": "M", "kind": "number", "meaning": "matrix", "type": "matrix"}],
     "outputs": [{"symbol": "det", "kind": "number", "meaning": "determinant"}, {"symbol": "R", "kind": "number", "meaning": "the rotation matrix"}]},
    {"key": "roots_case", "name": "Roots", "method": "x^2 + b x + c = 0", "primary": "disc", "native": true,
     "inputs": [
       {"symbol": "b", "kind": "number", "meaning": "linear coefficient", "type": "number"},
       {"symbol": "c", "kind": "number", "meaning": "constant", "type": "number"}],
     "outputs": [
       {"symbol": "disc", "kind": "number", "meaning": "discriminant"},
       {"symbol": "z1", "kind": "number", "meaning": "first root"},
       {"symbol": "z2", "kind": "number", "meaning": "second root"}]},
    {"key": "letters_case", "name": "Letters", "method": "shift", "primary": "cipher", "native": true,
     "inputs": [
       {"symbol": "text", "kind": "number", "meaning": "plain text", "type": "text"},
       {"symbol": "shift", "kind": "number", "meaning": "shift", "type": "integer", "min": 0, "max": 25}],
     "outputs": [{"symbol": "cipher", "kind": "number", "meaning": "cipher text"}]},
    {"key": "entries_case", "name": "Entries", "method": "lists", "primary": "level", "native": true,
     "inputs": [{"symbol": "n", "kind": "number", "meaning": "count", "type": "integer", "min": 2, "max": 400}],
     "outputs": [{"symbol": "t", "kind": "time", "meaning": ""}, {"symbol": "level", "kind": "number", "meaning": ""}]},
    {"key": "prefix_case", "name": "Prefix", "method": "vowels", "primary": "score", "native": true,
     "inputs": [{"symbol": "word", "kind": "number", "meaning": "word", "type": "text"}],
     "outputs": [{"symbol": "score", "kind": "number", "meaning": "share of vowels (fraction)"}]},
    {"key": "plane_case", "name": "Plane", "method": "sides", "primary": "side", "native": true,
     "inputs": [
       {"symbol": "X", "kind": "number", "meaning": "points", "type": "matrix"},
       {"symbol": "w", "kind": "number", "meaning": "normal", "type": "vector"},
       {"symbol": "b", "kind": "number", "meaning": "offset", "type": "number"},
       {"symbol": "p", "kind": "number", "meaning": "probe", "type": "vector", "required": false},
       {"symbol": "Y", "kind": "number", "meaning": "more points", "type": "matrix", "required": false},
       {"symbol": "q", "kind": "length", "meaning": "another probe", "type": "vector", "required": false}],
     "outputs": [{"symbol": "side", "kind": "number", "meaning": "side of each point"}]},
    {"key": "named_case", "name": "Named", "method": "parts", "primary": "parts", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "amount", "type": "number"}],
     "outputs": [{"symbol": "parts", "kind": "number", "meaning": "the parts of the amount"}]},
    {"key": "region_case", "name": "Region", "method": "x^2 + y^2 < 4", "primary": "r", "native": true,
     "inputs": [
       {"symbol": "x", "kind": "number", "meaning": "first coordinate", "type": "number"},
       {"symbol": "y", "kind": "number", "meaning": "second coordinate", "type": "number"}],
     "outputs": [{"symbol": "r", "kind": "number", "meaning": "radius"}, {"symbol": "inside", "kind": "number", "meaning": "inside the circle"}]},
    {"key": "work_case", "name": "Work", "method": "y = x", "primary": "y", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "steps in thousands", "type": "number"}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "the same"}]},
    {"key": "angle_case", "name": "Angle", "method": "phase = 90 t mod 360", "primary": "phase", "native": true,
     "inputs": [{"symbol": "t", "kind": "number", "meaning": "turns of a quarter", "type": "number"}],
     "outputs": [
       {"symbol": "phase", "kind": "number", "meaning": "phase (degrees, 0 to 360)"},
       {"symbol": "lag", "kind": "number", "meaning": "lag in degreesish units"}]},
    {"key": "spike_case", "name": "Spike", "method": "y = x", "primary": "y", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "position", "type": "number"}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "height"}]},
    {"key": "empty_case", "name": "Empty", "method": "nothing", "primary": "y", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "amount", "type": "number"}],
     "outputs": []},
    {"key": "rich_case", "name": "Rich", "method": "y = x k", "primary": "y", "native": true,
     "inputs": [
       {"symbol": "x", "kind": "number", "meaning": "first factor", "type": "number"},
       {"symbol": "k", "kind": "number", "meaning": "second factor", "type": "number"}],
     "outputs": [
       {"symbol": "y", "kind": "number", "meaning": "product"},
       {"symbol": "steps", "kind": "number", "meaning": "steps"},
       {"symbol": "grid", "kind": "number", "meaning": "grid"}]},
    {"key": "type_case", "name": "Types", "method": "all", "primary": "vals", "native": true,
     "inputs": [
       {"symbol": "X", "kind": "number", "meaning": "points", "type": "matrix"},
       {"symbol": "text", "kind": "number", "meaning": "text", "type": "text"}],
     "outputs": [
       {"symbol": "edges", "kind": "number", "meaning": "edges"},
       {"symbol": "vals", "kind": "number", "meaning": "values"},
       {"symbol": "cipher", "kind": "number", "meaning": "cipher"}]},
    {"key": "fallback_case", "name": "Fallback", "method": "one", "primary": "obj", "native": true,
     "inputs": [{"symbol": "s", "kind": "number", "meaning": "label", "type": "text"}],
     "outputs": [{"symbol": "obj", "kind": "number", "meaning": "the table"}, {"symbol": "one", "kind": "number", "meaning": "one"}]},
    {"key": "flip_case", "name": "Flip", "method": "near = x < 1.2", "primary": "y", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "distance", "type": "number"}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "constant"}, {"symbol": "near", "kind": "number", "meaning": "close enough"}]},
    {"key": "tiny_case", "name": "Tiny", "method": "y = 1 + t x", "primary": "y", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "amount", "type": "number"}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "value"}]},
    {"key": "int_case", "name": "Int", "method": "y = n^2", "primary": "y", "native": true,
     "inputs": [{"symbol": "n", "kind": "number", "meaning": "count", "type": "integer", "min": 0}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "square"}]},
    {"key": "many_case", "name": "Many", "method": "choices", "primary": "v", "native": true,
     "inputs": [
       {"symbol": "x", "kind": "number", "meaning": "amount", "type": "number"},
       {"symbol": "dummy", "kind": "number", "meaning": "ignored", "type": "choice", "choices": ["a", "b"]},
       {"symbol": "c13", "kind": "number", "meaning": "thirteen", "type": "choice", "choices": ["c1","c2","c3","c4","c5","c6","c7","c8","c9","c10","c11","c12","c13"]},
       {"symbol": "c12", "kind": "number", "meaning": "twelve", "type": "choice", "choices": ["d1","d2","d3","d4","d5","d6","d7","d8","d9","d10","d11","d12"]}],
     "outputs": [{"symbol": "v", "kind": "number", "meaning": "value"}]},
    {"key": "prefix2_case", "name": "Prefix2", "method": "vowels", "primary": "score", "native": true,
     "inputs": [
       {"symbol": "a", "kind": "number", "meaning": "first word", "type": "text"},
       {"symbol": "b", "kind": "number", "meaning": "second word", "type": "text"}],
     "outputs": [{"symbol": "score", "kind": "number", "meaning": "share of vowels"}]},
    {"key": "limits_case", "name": "Limits", "method": "s = a + b", "primary": "s", "native": true,
     "inputs": [
       {"symbol": "a", "kind": "number", "meaning": "declination", "type": "number"},
       {"symbol": "b", "kind": "number", "meaning": "latitude", "type": "number"}],
     "outputs": [{"symbol": "s", "kind": "number", "meaning": "sum"}, {"symbol": "low", "kind": "number", "meaning": "below the limit"}]},
    {"key": "units_case", "name": "Units", "method": "d in units", "primary": "d_pc", "native": true,
     "inputs": [{"symbol": "d", "kind": "length", "meaning": "distance", "type": "number"}],
     "outputs": [
       {"symbol": "d_m", "kind": "length", "meaning": "distance in metres"},
       {"symbol": "d_pc", "kind": "number", "meaning": "distance in parsecs", "unit": "pc"},
       {"symbol": "d_ly", "kind": "number", "meaning": "distance in light-years", "unit": "ly"},
       {"symbol": "half_pc", "kind": "number", "meaning": "half the distance", "unit": "pc"},
       {"symbol": "p", "kind": "pressure", "meaning": "pressure"},
       {"symbol": "u", "kind": "pressure", "meaning": "energy density (J/m^3)"}]},
    {"key": "band_case", "name": "Band", "method": "floor(x + y)", "primary": "s", "native": true,
     "inputs": [
       {"symbol": "x", "kind": "number", "meaning": "first", "type": "number"},
       {"symbol": "y", "kind": "number", "meaning": "second", "type": "number"}],
     "outputs": [{"symbol": "s", "kind": "number", "meaning": "sum"}, {"symbol": "band", "kind": "number", "meaning": "band of the sum"}]},
    {"key": "formula2_case", "name": "Formula2", "method": "sat(f)", "primary": "sat", "native": true,
     "inputs": [
       {"symbol": "f", "kind": "number", "meaning": "formula", "type": "text"},
       {"symbol": "g", "kind": "number", "meaning": "ignored formula", "type": "text"}],
     "outputs": [{"symbol": "sat", "kind": "number", "meaning": "satisfiable"}]},
    {"key": "wave_case", "name": "Wave", "method": "y = a sin(t)", "primary": "y", "native": true,
     "inputs": [
       {"symbol": "t", "kind": "number", "meaning": "phase angle in radians", "type": "number"},
       {"symbol": "a", "kind": "number", "meaning": "amplitude", "type": "number"}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "height of the wave"}]}
  ],
  "labels": {}, "terms": {}, "forms": [], "skipped": []
})json";

// ---------------------------------------------------------------------------------------------
// The solver

namespace figpack {

// Accepts both numeric kinds, so a branch needs no separate path for integers. An input that is
// absent and one of another kind both give the fallback, so a caller cannot tell the two apart.
inline double number(const InputMap& in, std::string_view name, double fallback) {
  const CoercedInput* c = in.find(name);
  if (c == nullptr) return fallback;
  if (c->kind() == CoercedKind::Number) return std::get<double>(c->v);
  if (c->kind() == CoercedKind::Integer) return double(std::get<int64_t>(c->v));
  return fallback;
}
// An absent input and one that is not text both come back as the empty string, which branches such
// as formula_case use to mean "not given".
inline std::string text(const InputMap& in, std::string_view name) {
  const CoercedInput* c = in.find(name);
  return c != nullptr && c->kind() == CoercedKind::Text ? std::get<std::string>(c->v) : std::string();
}
// The numeric outputs of solve all pass through here, so counts and whole numbers leave as doubles
// too.
inline JsonValue num(double x) { return json_number_f64(x); }
inline NativeOutcome solved(std::vector<SolvedOutput> outputs) { return NativeSolved{std::move(outputs), 0.0}; }

// A boolean formula over constants and variables: ! ~ not, & and, | or, ^ xor, -> and parentheses.
struct BoolEval {
  // Both the text and the variable map are borrowed, so they must outlive the evaluator. The
  // position i is shared by all the parsing methods, and ok only ever goes from true to false, so
  // one bad name or parenthesis anywhere spoils the whole result.
  std::string_view s;
  const std::map<std::string, bool>& vars;
  size_t i = 0;
  bool ok = true;
  void space() {
    while (i < s.size() && s[i] == ' ') ++i;
  }
  // Looks ahead without consuming: i moves past leading spaces but stays at the start of the word,
  // and the caller adds the length itself. At an operator, a parenthesis or the end of the text
  // the word is empty.
  std::string word() {
    space();
    size_t j = i;
    while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
    return std::string(s.substr(i, j - i));
  }
  // Matches a bare prefix, which suits symbols but not words: accept("or") would bite into a
  // variable called order. On a mismatch the spaces stay skipped, which does no harm because each
  // reader skips them anyway.
  bool accept(std::string_view token) {
    space();
    if (s.substr(i, token.size()) == token) {
      i += token.size();
      return true;
    }
    return false;
  }
  // Compares the whole next word, so "or" does not match the start of "order". On a mismatch the
  // position goes back, leaving the word to be read as something else.
  bool accept_word(std::string_view w) {
    const size_t at = i;
    if (word() == w) {
      space();
      i += w.size();
      return true;
    }
    i = at;
    return false;
  }
  bool implication() {
    bool a = disjunction();
    while (accept("->")) a = !a || disjunction();
    return a;
  }
  // Or and xor share one level and group from the left: 1 | 1 ^ 1 is (1 | 1) ^ 1, which is false.
  bool disjunction() {
    bool a = conjunction();
    while (true) {
      // The new operand stands to the left of || so that it is parsed even when a is already true.
      // The other way round, short-circuiting would leave its text unread and evaluate would
      // refuse the formula.
      if (accept("|") || accept_word("or")) a = conjunction() || a;
      else if (accept("^") || accept_word("xor")) a = conjunction() != a;
      else return a;
    }
  }
  // Binds tighter than or and xor. As there, unary() comes first in the && so that its text is
  // consumed even when a is already false.
  bool conjunction() {
    bool a = unary();
    while (accept("&") || accept_word("and")) a = unary() && a;
    return a;
  }
  // Negation applies to the next unary term only, so !a & b is (!a) & b, and repeated signs nest.
  // A parenthesis starts again from the loosest level, implication.
  bool unary() {
    if (accept("!") || accept("~") || accept_word("not")) return !unary();
    if (accept("(")) {
      const bool a = implication();
      ok = ok && accept(")");
      return a;
    }
    // What is left must be a constant or a known variable. An empty word, as when an operand is
    // missing, is looked up like any other name, and a failed lookup clears ok; the false returned
    // then carries no meaning.
    const std::string w = word();
    i += w.size();
    if (w == "1" || w == "true") return true;
    if (w == "0" || w == "false") return false;
    auto it = vars.find(w);
    if (it == vars.end()) ok = false;
    return it != vars.end() && it->second;
  }
};

// Gives no value when a name is unknown, a parenthesis is not closed or text remains after the
// formula. The spaces are skipped before the length check so that trailing blanks are not taken
// for leftover text.
inline std::optional<bool> evaluate(std::string_view formula, const std::map<std::string, bool>& vars) {
  BoolEval e{formula, vars};
  const bool v = e.implication();
  e.space();
  if (!e.ok || e.i != formula.size()) return std::nullopt;
  return v;
}

}  // namespace figpack

// Solves every procedure of the figure pack; counts the calls per key and charges work.
struct FigureModel {
  // Counted on entry, so calls that are refused or run out of work are included.
  std::map<std::string, int> calls;
  // The map key is the procedure key, a colon and the input symbol, such as "sweep_case:x". A call
  // that lacks the input adds no entry, so positions here can lag behind the call count.
  std::map<std::string, std::vector<std::string>> seen;  // per key, the text of one input per call
  // Units charged on every call before any branch runs. Raising it makes all procedures costlier
  // alike, whereas work_case and spike_case add a cost that depends on their input.
  uint64_t work_per_solve = 10;
  // The slope t of tiny_case, y = 1 + t x. At 1e-8 a step of 1 in x moves y only in the eighth
  // decimal.
  double tiny_slope = 1e-8;
  // When set, the formula procedures refuse an f that holds the digit 0 or 1, so constants have to
  // be spelled true and false.
  bool formula_words_only = false;

  // The order matters: the call is counted and logged first, then charged, then solved. A call
  // stopped by the work budget therefore still shows up in calls and seen, though it yields
  // NativeNone.
  NativeOutcome solve(std::string_view key, const InputMap& in) {
    using namespace figpack;
    ++calls[std::string(key)];
    // Only these symbols are logged, and a procedure that has several of them gets a separate list
    // for each: choice_case fills one for x and one for mode.
    for (const char* logged : {"assign", "f", "p2", "x", "n", "word", "mode"})
      if (const CoercedInput* c = in.find(logged)) {
        // The entry is added before its kind is known, so an input that is neither text nor a
        // number still leaves an empty string and keeps its place in the list.
        std::string& entry = seen[std::string(key) + ":" + logged].emplace_back();
        if (c->kind() == CoercedKind::Text) entry = std::get<std::string>(c->v);
        else if (c->kind() == CoercedKind::Number) entry = float_repr(std::get<double>(c->v));
        else if (c->kind() == CoercedKind::Integer) entry = std::to_string(std::get<int64_t>(c->v));
      }
    // Work is charged a unit at a time and the result checked each time, so the call gives up at
    // the first refused unit.
    for (uint64_t i = 0; i < work_per_solve; ++i)
      if (!charge_work().ok()) return NativeNone{};
    if (key == "sweep_case") {
      const double x = number(in, "x", 0), k = number(in, "k", 1);
      // Written as a negated comparison so that NaN is refused along with zero and negative
      // values. The pack states a minimum of 0, yet 0 itself is turned down here, so a range that
      // starts at 0 meets an invalid point.
      if (!(x > 0)) return NativeInvalid{"x must be positive"};
      const double y = k * x * x;
      // With x = 3 and k = 2, y is 18, y2 is 36 and lit is false. The flag depends on x alone and
      // changes at x = 2, whatever k is.
      return solved({{"y", num(y)}, {"y2", num(2 * y)}, {"lit", json_bool(x < 2)}});
    }
    if (key == "choice_case") {
      const std::string mode = text(in, "mode");
      // A missing mode counts as slow, and so would any word other than fast or medium. For x = 2,
      // fast and the flag on, v is 2 * 3 * 10 = 60 while same stays 2.
      const double f = mode == "fast" ? 3 : mode == "medium" ? 2 : 1;
      const CoercedInput* flag = in.find("flag");
      // The flag is read straight from the variant, so one of another kind would throw here,
      // unlike the numbers and texts, which have fallbacks.
      const bool on = flag != nullptr && std::get<bool>(flag->v);
      const double x = number(in, "x", 0);
      return solved({{"v", num(x * f * (on ? 10 : 1))}, {"same", num(x)}});
    }
    if (key == "truth_case") {
      auto entries = read_assignment_list(text(in, "assign"));
      if (!entries) return NativeInvalid{"not an assignment list"};
      std::map<std::string, bool> vars;
      int count = 0;
      const std::string t = text(in, "assign");
      for (const AssignmentEntry& e : *entries) {
        // The entry holds offsets into the assignment text, and the value is cut out and
        // lowercased, so True and T both read as true. Any spelling other than the three compared
        // below means false.
        std::string w = t.substr(e.start, e.end - e.start);
        for (char& c : w) c = char(std::tolower(static_cast<unsigned char>(c)));
        vars[e.name] = w == "1" || w == "true" || w == "t";
        // Tallied per entry over all names, not just a and b, so assigning true to a, b and c
        // gives a count of 3.
        count += vars[e.name] ? 1 : 0;
      }
      // The lookups insert a missing a or b as false, so an assignment that names only a = 1 still
      // gives out = true.
      return solved({{"out", json_bool(vars["a"] && !vars["b"])}, {"count", num(count)}});
    }
    if (key == "formula_case" || key == "formula2_case") {
      std::string f = text(in, "f");
      // formula2_case declares a g as well but never uses it, so varying that input must leave its
      // result unchanged.
      const std::string g = key == "formula_case" ? text(in, "g") : std::string();
      if (formula_words_only && f.find_first_of("01") != std::string::npos) return NativeInvalid{"no digits"};
      // The parentheses keep each formula whole. Joined bare, a | b and c would read as a | (b &
      // c). The digit test above runs before the joining, so it concerns f alone.
      if (!g.empty()) f = "(" + f + ") & (" + g + ")";
      std::vector<std::string> names;
      // If the reader cannot parse the formula, names stays empty and the single row below lets
      // evaluate decide.
      if (auto parsed = read_boolean_formula(f)) names = parsed->variables;
      // Walks the full truth table, so the rows double with each variable; a formula without
      // variables has exactly one row. These rows are not charged as work.
      for (uint64_t r = 0; r < (uint64_t(1) << names.size()); ++r) {
        std::map<std::string, bool> vars;
        // The first name takes the highest bit, so rows run in the usual truth-table order: with
        // two names, r = 1 sets the first false and the second true. The witness is the first row
        // that satisfies the formula.
        for (size_t i = 0; i < names.size(); ++i) vars[names[i]] = (r >> (names.size() - 1 - i)) & 1;
        auto v = evaluate(f, vars);
        if (!v) return NativeInvalid{"cannot read the formula"};
        if (*v) {
          JsonObject model;
          // The map iterates in sorted order, so the witness lists its variables by name and not
          // in their order of appearance.
          for (const auto& [name, value] : vars) model.push_back({name, json_bool(value)});
          return solved({{"sat", json_bool(true)}, {"witness", json_object(model)}});
        }
      }
      return solved({{"sat", json_bool(false)}, {"witness", json_null()}});
    }
    if (key == "genotype_case") {
      const std::string s = text(in, "p1") + text(in, "p2");
      double capitals = 0;
      for (char c : s) capitals += (c >= 'A' && c <= 'Z') ? 1 : 0;
      // Every character counts in the divisor, not only letters: Aa and aa give 1 / 4 = 0.25.
      return solved({{"share", num(capitals / double(s.size()))}});
    }
    if (key == "network_case") {
      const auto& edges = std::get<std::vector<Edge>>(in.find("edges")->v);
      // Nodes are kept in order of first appearance in the edge list. The dist output follows this
      // order, not the order of the visit.
      std::vector<std::string> nodes;
      for (const Edge& e : edges)
        for (const std::string* n : {&e.u, &e.v})
          if (std::find(nodes.begin(), nodes.end(), *n) == nodes.end()) nodes.push_back(*n);
      std::map<std::string, int> dist;
      // Serves as both the queue and the visit order, while dist doubles as the visited mark. The
      // start is queued without a check, so a start that touches no edge is visited alone.
      std::vector<std::string> order{text(in, "start")};
      dist[order[0]] = 0;
      // Indexed on purpose: the loop body appends to order, which may reallocate and would
      // invalidate iterators.
      for (size_t i = 0; i < order.size(); ++i)
        for (const Edge& e : edges)
          for (auto [a, b] : {std::pair{&e.u, &e.v}, std::pair{&e.v, &e.u}})
            if (*a == order[i] && !dist.count(*b)) {
              dist[*b] = dist[*a] + 1;
              order.push_back(*b);
            }
      JsonArray visited, distances;
      for (const std::string& n : order) visited.push_back(json_string(n));
      // Reached nodes get their step count plus a half, unreached ones -1. With edges A-B, B-C and
      // D-E and start A, the list is 0.5, 1.5, 2.5, -1, -1.
      for (const std::string& n : nodes) distances.push_back(num(dist.count(n) ? dist[n] + 0.5 : -1));
      // Breadth-first order never decreases in distance, so the last node visited is a farthest
      // one; among equals it is the one found last.
      return solved({{"visited", json_array(visited)}, {"farthest_node", json_string(order.back())},
                     {"dist", json_array(distances)}});
    }
    if (key == "matrix_case") {
      const auto& m = std::get<std::vector<std::vector<double>>>(in.find("M")->v);
      // Sizes other than two by two give 0 instead of a determinant. For [[1, 2], [3, 4]] the
      // result is 4 - 6 = -2.
      const double det = m.size() == 2 && m[0].size() == 2 ? m[0][0] * m[1][1] - m[0][1] * m[1][0] : 0;
      JsonArray rows;
      for (const auto& r : m) {
        JsonArray row;
        // R is M with every sign flipped, in the same shape. Nothing makes it a rotation, whatever
        // its meaning in the pack says.
        for (double v : r) row.push_back(num(-v));
        rows.push_back(json_array(row));
      }
      return solved({{"det", num(det)}, {"R", json_array(rows)}});
    }
    if (key == "roots_case") {
      const double b = number(in, "b", 0), c = number(in, "c", 0);
      const double disc = b * b - 4 * c;
      auto z = [](double re, double im) { return json_object({{"re", num(re)}, {"im", num(im)}}); };
      const double s = std::sqrt(std::fabs(disc)) / 2;
      // Real roots carry an explicit zero imaginary part so that z1 and z2 have the same shape in
      // both cases. For b = -3 and c = 2, disc is 1, s is 0.5 and the roots are 2 and 1.
      if (disc >= 0) return solved({{"disc", num(disc)}, {"z1", z(-b / 2 + s, 0)}, {"z2", z(-b / 2 - s, 0)}});
      // For b = 2 and c = 5, disc is -16 and s is 2, so the roots are -1 + 2i and -1 - 2i.
      return solved({{"disc", num(disc)}, {"z1", z(-b / 2, s)}, {"z2", z(-b / 2, -s)}});
    }
    if (key == "letters_case") {
      std::string t = text(in, "text");
      const int shift = int(number(in, "shift", 0));
      for (char& c : t) {
        // The remainder wraps past z: x shifted by 5 is (23 + 5) % 26 = 2, which is c. This relies
        // on the pack's range of 0 to 25, since a negative shift could land before a. Other
        // characters pass unchanged, so positions in plain and cipher text match.
        if (c >= 'a' && c <= 'z') c = char('a' + (c - 'a' + shift) % 26);
        else if (c >= 'A' && c <= 'Z') c = char('A' + (c - 'A' + shift) % 26);
      }
      return solved({{"cipher", json_string(t)}});
    }
    if (key == "entries_case") {
      const int n = int(number(in, "n", 4));
      JsonArray t, level;
      for (int i = 1; i <= n; ++i) {
        t.push_back(num(i));
        // Two lists of equal length, paired by position: t runs 1, 2, 3 while level runs 0.75,
        // 1.25, 1.75.
        level.push_back(num(0.5 * i + 0.25));
      }
      return solved({{"t", json_array(t)}, {"level", json_array(level)}});
    }
    if (key == "prefix_case") {
      const std::string w = text(in, "word");
      double vowels = 0, letters = 0;
      for (char c : w) {
        // Spaces count neither as vowels nor in the total, but any other character, punctuation
        // included, does. "Oh no" scores 2 / 4 = 0.5.
        if (c == ' ') continue;
        letters += 1;
        vowels += std::string_view("aeiouAEIOU").find(c) != std::string_view::npos ? 1 : 0;
      }
      // Keeps an empty or all-blank word, such as an empty prefix, from dividing zero by zero.
      if (letters == 0) return NativeInvalid{"no letters"};
      return solved({{"score", num(vowels / letters)}});
    }
    if (key == "plane_case") {
      const auto& x = std::get<std::vector<std::vector<double>>>(in.find("X")->v);
      const auto& w = std::get<std::vector<double>>(in.find("w")->v);
      const double b = number(in, "b", 0);
      // Must come before the indexing below. Only the first two entries are used; longer rows and
      // normals are accepted and their rest ignored. The optional p, Y and q are never read.
      if (w.size() < 2 || std::any_of(x.begin(), x.end(), [](const auto& r) { return r.size() < 2; }))
        return NativeInvalid{"points and normal have two entries"};
      JsonArray side;
      // The comparison is strict, so a point on the line counts as below. With w = (1, 1) and b =
      // -3, the point (2, 2) gives 1 and is above, while (1, 2) gives 0 and is below.
      for (const auto& r : x) side.push_back(json_string(w[0] * r[0] + w[1] * r[1] + b > 0 ? "above" : "below"));
      return solved({{"side", json_array(side)}});
    }
    if (key == "named_case") {
      const double x = number(in, "x", 0);
      // The string beside the two numbers makes this a mixed object, so a reader of the parts
      // cannot assume that all of them are numeric.
      return solved({{"parts", json_object({{"alpha", num(x)}, {"beta", num(2 * x)}, {"note", json_string("n")}})}});
    }
    if (key == "region_case") {
      const double x = number(in, "x", 0), y = number(in, "y", 0);
      const double r = std::sqrt(x * x + y * y);
      // The edge of the circle is outside, since a radius of exactly 2 fails the test.
      return solved({{"r", num(r)}, {"inside", json_bool(r < 2)}});
    }
    if (key == "work_case") {
      const double x = number(in, "x", 0);
      // Costs about a thousand units per unit of x on top of the flat charge, so x = 2.5 takes
      // 2500 more; zero and negative x add nothing.
      for (double i = 0; i < x * 1000; ++i)
        if (!charge_work().ok()) return NativeNone{};
      return solved({{"y", num(x)}});
    }
    if (key == "angle_case") {
      const double t = number(in, "t", 0);
      // Both outputs hold the same number, and only their meanings in the pack differ. The
      // remainder takes the sign of t: t = 5 gives 90, t = -1 gives -90.
      return solved({{"phase", num(std::fmod(90 * t, 360))}, {"lag", num(std::fmod(90 * t, 360))}});
    }
    if (key == "wave_case") return solved({{"y", num(number(in, "a", 1) * std::sin(number(in, "t", 0)))}});
    if (key == "spike_case") {
      const double x = number(in, "x", 0);
      // Only values strictly between 1.5 and 2 are expensive, so a sweep can have cheap ends and
      // still run out of work at a point inside.
      if (x > 1.5 && x < 2)
        for (int i = 0; i < 1000000; ++i)
          if (!charge_work().ok()) return NativeNone{};
      return solved({{"y", num(x)}});
    }
    // Succeeds with no outputs at all, even though the pack names y as the primary one.
    if (key == "empty_case") return solved({});
    if (key == "rich_case") {
      const double x = number(in, "x", 0), k = number(in, "k", 0);
      return solved({{"y", num(x * k)},
                     {"steps", json_array({num(x), num(2 * x), num(3 * x), num(4.5 * x)})},
                     {"grid", json_array({json_array({num(x), num(k)}), json_array({num(k), num(-x)})})}});
    }
    if (key == "type_case") {
      std::string t = text(in, "text");
      for (char& c : t)
        if (c >= 'a' && c < 'z') c = char(c + 1);
      return solved({{"edges", json_array({json_array({num(1), num(2)}), json_array({num(2), num(3)})})},
                     {"vals", json_array({num(1), num(2), num(3)})}, {"cipher", json_string(t)}});
    }
    if (key == "fallback_case")
      return solved({{"obj", json_object({{"a", num(1)}, {"b", json_string("x")}})}, {"one", json_string(text(in, "s"))}});
    // Here y stays flat while near flips at x = 1.2, so the only change along x is in the flag.
    if (key == "flip_case") return solved({{"y", num(5)}, {"near", json_bool(number(in, "x", 0) < 1.2)}});
    if (key == "tiny_case") return solved({{"y", num(1 + tiny_slope * number(in, "x", 0))}});
    if (key == "int_case") {
      const double n = number(in, "n", 0);
      return solved({{"y", num(n * n)}});
    }
    if (key == "many_case") {
      auto index = [&](std::string_view name) {
        const std::string t = text(in, name);
        // Drops the leading letter of the choice and parses the rest, so d12 gives 12. A missing
        // or one-character text gives 0.
        return t.size() > 1 ? std::stod(t.substr(1)) : 0.0;
      };
      // For x = 2, d3 and c5 the value is 6 + 0.05 = 6.05: c12 sets the slope and c13 only a small
      // offset. The dummy input is never read.
      return solved({{"v", num(number(in, "x", 0) * index("c12") + 0.01 * index("c13"))}});
    }
    if (key == "prefix2_case") {
      const std::string w = text(in, "a") + text(in, "b");
      double vowels = 0;
      // Unlike prefix_case, only lowercase vowels count and spaces stay in the divisor, so "tea"
      // and "Oh" give 2 / 5 = 0.4.
      for (char c : w) vowels += std::string_view("aeiou").find(c) != std::string_view::npos ? 1 : 0;
      return solved({{"score", num(vowels / double(w.size()))}});
    }
    if (key == "limits_case") {
      // Either input admits no more than 90 either way.
      const double a = number(in, "a", 0), b = number(in, "b", 0);
      if (std::fabs(a) > 90 || std::fabs(b) > 90) return NativeInvalid{"|a|, |b| <= 90"};
      // Neither input can reach -100 alone, so low needs both to be negative: -60 and -50 sum to
      // -110 and set it.
      return solved({{"s", num(a + b)}, {"low", json_bool(a + b < -100)}});
    }
    if (key == "units_case") {
      // Both constants are lengths in metres, matching the unit of d, so d_m, d_pc and d_ly are
      // one distance on three scales. At d equal to pc, d_pc is 1, half_pc is 0.5 and d_ly is
      // about 3.26.
      const double d = number(in, "d", 0), pc = 3.085677581491367e16, ly = 9460730472580800;
      return solved({{"d_m", num(d)}, {"d_pc", num(d / pc)}, {"d_ly", num(d / ly)}, {"half_pc", num(d / pc / 2)},
                     {"p", num(2)}, {"u", num(2)}});
    }
    if (key == "band_case") {
      const double sum = number(in, "x", 0) + number(in, "y", 0);
      // Floor, not truncation, keeps the bands equally wide across zero: a sum of -0.5 is in b-1
      // and 0.5 in b0.
      return solved({{"s", num(sum)}, {"band", json_string("b" + std::to_string(int(std::floor(sum))))}});
    }
    // An unknown key gives the same outcome as a call that ran out of work, so a procedure added
    // to the pack without a branch here looks unsolved, not invalid.
    return NativeNone{};
  }
};

}  // namespace zu::testing
