// What the fuzz targets of the engine and of the model share: the checks that end the run and the
// outcome codes every answer may carry.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "../tests/figures/figures_test_support.h"
#include "runtime/json.h"

namespace zu::fuzz {

inline void require(bool ok) {
  if (!ok) std::abort();
}

inline bool known_outcome(std::string_view o) {
  return o == "SOLVED" || o == "NEEDS_INPUT" || o == "INVALID_INPUT" || o == "OUT_OF_SCOPE" || o == "AMBIGUOUS" ||
         o == "UNRECOGNIZED_FORMAT" || o == "INTERNAL_ERROR";
}

// The member's text, or null when it is absent or not a text.
inline const std::string* text_member(const JsonValue& v, std::string_view name) {
  const JsonValue* m = v.is_object() ? v.find(name) : nullptr;
  return m != nullptr && m->is_string() ? &m->as_string() : nullptr;
}

// An answer of the model in its JSON form: an object that opens with a known outcome and a
// message, whose value is a number or null, and whose rows are [symbol, value, unit] and [symbol,
// SI number or null]. No solved answer holds a null (a value that is not finite), no answer is an
// internal error, and no message is longer than 1000 bytes, whatever the input.
inline void check_answer(const JsonValue& a) {
  require(a.is_object() && a.members().size() >= 2);
  require(a.members()[0].first == "outcome" && a.members()[0].second.is_string());
  const std::string& outcome = a.members()[0].second.as_string();
  require(known_outcome(outcome));
  require(a.members()[1].first == "message" && a.members()[1].second.is_string());
  if (const JsonValue* value = a.find("value")) require(value->is_number() || value->is_null());
  bool null_reported = false;
  if (const JsonValue* rows = a.find("values")) {
    require(rows->is_array());
    for (const JsonValue& row : rows->items()) {
      require(row.is_array() && row.items().size() == 3 && row.items()[0].is_string() && row.items()[2].is_string());
      null_reported = null_reported || row.items()[1].is_null();
    }
  }
  if (const JsonValue* si = a.find("si")) {
    require(si->is_array());
    for (const JsonValue& row : si->items()) {
      require(row.is_array() && row.items().size() == 2 && row.items()[0].is_string());
      require(row.items()[1].is_number() || row.items()[1].is_null());
      null_reported = null_reported || row.items()[1].is_null();
    }
  }
  require(!(outcome == "SOLVED" && null_reported));
  require(outcome != "INTERNAL_ERROR");
  require(a.members()[1].second.as_string().size() <= 1000);
}

// A figure answer: a JSON array of at most four {slug, title, svg, caption} records, each svg a
// well-formed document of 520 by 340 with no coordinate written as inf or nan. Gives the number
// of figures.
inline size_t check_figures(std::string_view text) {
  auto read = json_read(text);
  require(read.ok() && read.value().is_array() && read.value().items().size() <= 4);
  for (const JsonValue& record : read.value().items()) {
    for (const char* member : {"slug", "title", "caption"}) require(text_member(record, member) != nullptr);
    const std::string* svg = text_member(record, "svg");
    require(svg != nullptr);
    for (std::string_view bad : {"\"-inf\"", "\"inf\"", "\"-nan\"", "\"nan\""})
      require(svg->find(bad) == std::string::npos);
    require(zu::testing::figure_document_problem(*svg).empty());
  }
  return read.value().items().size();
}

}  // namespace zu::fuzz
