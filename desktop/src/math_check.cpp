// Validation of math trees: the one place where malformed formulas are caught before layout.
#include <cmath>
#include <utility>

#include "math_typeset.h"
#include "runtime/num.h"

namespace vorlan {
namespace {

using zu::JsonArray;
using zu::JsonValue;

// Whether arrays and objects nest deeper than `limit`, found without recursion so that any tree,
// however it was built, is measured safely.
bool nests_deeper_than(const JsonValue& root, int limit) {
  // Each entry pairs a value with the number of arrays and objects around it, so the root starts
  // at 0. With a limit of 1, [1] passes, while in [[1]] the inner array is popped at depth 1 and 1
  // + 1 exceeds the limit. Scalars add no level.
  std::vector<std::pair<const JsonValue*, int>> stack{{&root, 0}};
  while (!stack.empty()) {
    auto [value, depth] = stack.back();
    stack.pop_back();
    if (value->is_array()) {
      if (depth + 1 > limit) return true;
      for (const JsonValue& item : value->items()) stack.push_back({&item, depth + 1});
    } else if (value->is_object()) {
      if (depth + 1 > limit) return true;
      for (const zu::JsonMember& member : value->members()) stack.push_back({&member.second, depth + 1});
    }
  }
  return false;
}

std::string text_fault(std::string_view tag) { return std::string(tag) + ": text"; }

// Here n counts the arguments after the tag, so a bare ["f"] is reported with 0 arguments.
std::string unknown_node(std::string_view tag, size_t n) {
  return "unknown node " + std::string(tag) + " with " + std::to_string(n) + " arguments";
}

// Declared ahead because check_limit and check_node call each other.
std::optional<std::string> check_node(const JsonValue& node);

// A JSON null means that the operator has no such limit, which is valid; anything else must be a
// full node.
std::optional<std::string> check_limit(const JsonValue& limit) {
  if (limit.is_null()) return std::nullopt;
  return check_node(limit);
}

std::optional<std::string> check_node(const JsonValue& node) {
  // This test comes first because the code below reads a[0] as a string without asking again.
  if (!node.is_array() || node.items().empty() || !node.items()[0].is_string())
    return "not a node: " + zu::json_write(node);
  const JsonArray& a = node.items();
  const std::string& tag = a[0].as_string();
  // With the tag left out of the count, a[1] to a[n] are the valid arguments, and each branch
  // tests n before it indexes them.
  const size_t n = a.size() - 1;

  // An empty row is valid: the loop finds nothing to fault.
  if (tag == "g") {
    if (n < 1 || !a[1].is_array()) return std::string("g: row");
    for (const JsonValue& element : a[1].items())
      if (auto fault = check_node(element)) return fault;
    return std::nullopt;
  }
  if (tag == "i" || tag == "k" || tag == "n" || tag == "o" || tag == "p" || tag == "r" || tag == "t") {
    if (n < 1 || !a[1].is_string()) return text_fault(tag);
    return std::nullopt;
  }
  if (tag == "s") {
    if (n < 1 || !a[1].is_number()) return math_space_error();
    // The number is parsed from its JSON text, and one that does not parse or is not finite is
    // refused here, since the layout would give it no width without reporting anything.
    std::optional<double> em = zu::read_float_strict(a[1].number_text());
    if (!em || !std::isfinite(*em)) return math_space_error();
    return std::nullopt;
  }
  if (tag == "^" || tag == "_") {
    if (n != 2) return unknown_node(tag, n);
    if (auto fault = check_node(a[1])) return fault;
    return check_node(a[2]);
  }
  if (tag == "^_") {
    if (n != 3) return unknown_node(tag, n);
    for (size_t i = 1; i <= 3; ++i)
      if (auto fault = check_node(a[i])) return fault;
    return std::nullopt;
  }
  // A third argument may follow the numerator and denominator. It is not checked, because the
  // layout takes it as a flag and draws the rule unless it is a number equal to zero.
  if (tag == "f") {
    if (n < 2) return unknown_node(tag, n);
    if (auto fault = check_node(a[1])) return fault;
    return check_node(a[2]);
  }
  // The second argument is optional, but it must be a node when it is there.
  if (tag == "q") {
    if (n < 1) return unknown_node(tag, n);
    if (auto fault = check_node(a[1])) return fault;
    if (n >= 2) return check_node(a[2]);
    return std::nullopt;
  }
  if (tag == "a") {
    if (n != 2) return unknown_node(tag, n);
    if (!a[1].is_string()) return text_fault(tag);
    return check_node(a[2]);
  }
  if (tag == "d") {
    if (n != 3) return unknown_node(tag, n);
    if (!a[1].is_string() || !a[2].is_string()) return text_fault(tag);
    return check_node(a[3]);
  }
  // Both limit places have to be filled, with null where there is no limit: ["L","∑",null,null]
  // passes, ["L","∑"] does not.
  if (tag == "L") {
    if (n != 3) return unknown_node(tag, n);
    if (!a[1].is_string()) return text_fault(tag);
    if (auto fault = check_limit(a[2])) return fault;
    return check_limit(a[3]);
  }
  if (tag == "m") {
    // Rows and the two fence texts are required. A fourth argument, the alignment, goes unchecked
    // because the layout uses "c" when it is not a string.
    if (n <= 2) return unknown_node(tag, n);
    if (!a[1].is_array()) return std::string("m: rows");
    for (const JsonValue& row : a[1].items()) {
      // Rows may differ in length, since the layout leaves the cells a short row lacks blank.
      if (!row.is_array()) return std::string("m: row");
      for (const JsonValue& cell : row.items())
        if (auto fault = check_node(cell)) return fault;
    }
    if (!a[2].is_string() || !a[3].is_string()) return text_fault(tag);
    return std::nullopt;
  }
  return unknown_node(tag, n);
}

}  // namespace

std::string math_space_error() { return "s: em"; }

// Returns the first fault found, or nothing for a well-formed tree. The depth test has to run
// before check_node, whose recursion it bounds.
std::optional<std::string> check_math_tree(const MathNode& tree) {
  // The walk below, the compact text of a fault and the layout all recurse along the tree.
  if (nests_deeper_than(tree, kMathMaxDepth))
    return "nested deeper than " + std::to_string(kMathMaxDepth) + " levels";
  return check_node(tree);
}

// Copies the values into a new ["g", [...]] node without checking them; an empty span gives an
// empty row.
MathNode wrap_in_group(std::span<const zu::JsonValue> values) {
  return zu::json_array({zu::json_string("g"), zu::json_array(JsonArray(values.begin(), values.end()))});
}

}  // namespace vorlan
