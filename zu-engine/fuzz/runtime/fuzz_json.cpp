// Reads arbitrary bytes as a JSON document. A document that reads must write back to a text
// that reads to the same value and writes to the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto first = zu::json_read(text);
  auto strict = zu::json_read(text, {.refuse_duplicate_keys = true});
  if (strict.ok() && !first.ok()) std::abort();
  if (!first.ok()) return 0;
  const std::string written = zu::json_write(first.value());
  auto again = zu::json_read(written);
  if (!again.ok() || !(again.value() == first.value())) std::abort();
  if (zu::json_write(again.value()) != written) std::abort();
  return 0;
}
