// Explanation templates: a capability's explanation filled from the inputs and outputs of one
// answer, and any JSON value rendered as reading text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/json.h"

namespace zu {

// Fills {in:name}, {out:name}, {val:name} and {unit:name} from a context {"inputs": {...},
// "outputs": {...}} whose members are {"value": ..., "unit": ...} records. Nothing when any
// placeholder does not fill. The filled text reads as prose: an "a" or "an" just before a
// placeholder agrees with what it filled, a negative number before "above" or "below" reads as
// its size and the opposite word, a text value's "_" reads as a blank and a unit "1/x^n" as
// "x^-n". A filled number and unit X that says the number and unit just before it again,
// " (X)" or ", that is X,", equal at 12 significant digits with the same unit text, is dropped;
// so is an output that says the input just before a list again as one entry of the list ("1 pc
// is 3.26156 ly or 1 pc"), with its join.
std::optional<std::string> fill_explain_template(std::string_view tmpl, const JsonValue& context);

// A reciprocal unit with a negative power, as people write it: "1/m^3" as "m^-3", "1/s" as
// "s^-1"; any other unit text unchanged.
std::string negative_power_form(const std::string& unit);

// The reading text of a JSON value: yes/no, numbers with their own digits up to 12 (whole
// numbers as written; 51544.0416667, 2451544.54167, 3.08567758149e+17), complex numbers
// "re + im i", lists and objects; nothing when a part cannot be read (null anywhere). The answer
// shows its values so, and every figure text that states an answer's value writes the same: a
// text that names the value the answer holds.
std::optional<std::string> render_value_text(const JsonValue& value);

}  // namespace zu
