// Helpers shared by the math layout files: reading a node's arguments tolerantly.
#pragma once

#include <cstddef>
#include <string_view>

#include "math_typeset.h"
#include "runtime/json.h"

namespace vorlan {

// A JSON null that lives for the whole program, standing for a missing argument.
const zu::JsonValue& math_null();
// Argument i of a node (the tag is argument 0), or null when the node has none.
const zu::JsonValue& math_arg(const zu::JsonValue& node, size_t i);
// Argument i when it is a JSON string, else the empty text.
std::string_view math_text_arg(const zu::JsonValue& node, size_t i);
// The tag of a node, or the empty text for a value that is not a node.
std::string_view math_tag(const zu::JsonValue& node);
// A non-empty array whose first element is a string.
bool is_math_node(const zu::JsonValue& node);
// Characters (Unicode scalar values) of a text.
size_t math_char_count(std::string_view text);
// An operator text that a row spaces as a binary operator ("+", "−", "×", ...); every other
// operator is a relation ("=", "<", "≤", "≈", ...).
bool is_binary_operator(std::string_view text);

// Lays boxes side by side on one baseline, from left to right.
struct MathPen {
  MathBox box;
  float x = 0;

  void put(MathBox&& part) {
    float width = part.width;
    append_box(box, std::move(part), x, 0);
    x += width;
  }
  void skip(float gap) { x += gap; }
  // The boxes laid so far, as wide as the pen went.
  MathBox finish() {
    box.width = x;
    return std::move(box);
  }
};

}  // namespace vorlan
