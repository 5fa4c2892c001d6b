// Fills an explanation template from a context, and renders the context as a value, both given
// as text. Input: the template, a zero byte, and the context's JSON text.
// A context that is not JSON fills and renders nothing; a template without placeholders fills to
// itself; a {val:...} placeholder fills with exactly the reading text of its value (a text value's
// underscores read as blanks in prose); and valid UTF-8 in gives valid UTF-8 out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "../fuzz_support.h"
#include "base/texts.h"
#include "base/unicode.h"
#include "runtime/json.h"
#include "zu/engine.h"

using zu::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string_view tmpl = input.substr(0, zero);
  const std::string_view context = zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1);

  const std::optional<std::string> filled = zu::fill_explain_template_json(tmpl, context);
  const std::optional<std::string> rendered = zu::render_value_text_json(context);
  auto read = zu::json_read(context);
  if (!read.ok()) {
    require(!filled && !rendered);
    return 0;
  }
  if (tmpl.find('{') == std::string_view::npos) require(filled && *filled == tmpl);
  if (filled && zu::utf8_valid(tmpl)) require(zu::utf8_valid(*filled));
  if (rendered) require(zu::utf8_valid(*rendered));

  // The context itself as the value of an output, with and without a unit.
  for (const char* unit : {"", "km"}) {
    const zu::JsonValue record = zu::json_object({{"value", read.value()}, {"unit", zu::json_string(unit)}});
    const std::string one = zu::json_write(zu::json_object({{"outputs", zu::json_object({{"x", record}})}}));
    const std::optional<std::string> got = zu::fill_explain_template_json("<{val:x}>", one);
    require(got.has_value() == rendered.has_value());
    const std::string reading = read.value().is_string() && rendered ? zu::underscores_as_blanks(*rendered) : rendered.value_or("");
    if (got) require(*got == "<" + reading + (*unit ? std::string(" ") + unit : "") + ">");
  }
  return 0;
}
