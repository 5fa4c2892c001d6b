// Input coercion: a stated value turned into the declared type of a procedure input (text,
// boolean, choice, integer, vector, matrix, edges), accepting the many ways a person writes a
// list, a matrix, a yes/no answer or a whole number, and refusing the rest with a message that
// names the input.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pack/lib.h"
#include "pack/pack.h"
#include "runtime/native.h"

namespace zu {

// A refusal; without a message the value does not have the shape of the declared type, and the
// caller writes its own message. Messages carry no final full stop.
struct CoerceRefusal {
  std::optional<std::string> message;
};

using CoerceOutcome = std::variant<CoercedInput, CoerceRefusal>;

CoerceOutcome coerce_input(const InputSpec& spec, const GivenValue& given);

// A list view of a raw value: a JSON array's elements (strings as Text, numbers as Int or Float),
// a JSON object's keys as Text; nothing for anything else.
std::optional<std::vector<GivenValue>> given_as_list(const GivenValue& given);
// One raw value as a finite double, or the refusal's message.
std::variant<double, std::string> given_as_number(const GivenValue& given, std::string_view symbol);
// A raw value as plain text: Text unchanged, Int in decimal, Float as its repr, Json as a Python
// literal.
std::string given_str(const GivenValue& given);
// A list written as text: "[1, 2, 3]", "1 2 3", "1;2;3" give the pieces 1, 2, 3.
std::vector<std::string> split_list_text(std::string_view text);

}  // namespace zu
