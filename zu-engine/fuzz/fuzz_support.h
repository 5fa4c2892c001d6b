// What the fuzz targets of the engine and of the model share: the checks that end the run, the
// outcome codes every answer may carry, and notes on answers that are sound but not yet what
// users should be told.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../tests/figures_test_support.h"
#include "json.h"

namespace zu::fuzz {

inline void require(bool ok) {
  if (!ok) std::abort();
}

inline bool known_outcome(std::string_view o) {
  return o == "SOLVED" || o == "NEEDS_INPUT" || o == "INVALID_INPUT" || o == "OUT_OF_SCOPE" || o == "AMBIGUOUS" ||
         o == "UNRECOGNIZED_FORMAT" || o == "INTERNAL_ERROR";
}

// With VORLAN_FUZZ_NOTES set, one line on standard error naming what was seen and the input (its
// first 160 bytes, printable ASCII as it is, other bytes escaped). Replaying a grown corpus with
// it set lists such answers once per input.
inline void note(std::string_view what, std::string_view input) {
  static const bool enabled = std::getenv("VORLAN_FUZZ_NOTES") != nullptr;
  if (!enabled) return;
  std::string shown;
  for (unsigned char c : input.substr(0, 160)) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      shown += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += hex;
    }
  }
  std::fprintf(stderr, "note: %.*s: %s%s\n", int(what.size()), what.data(), shown.c_str(),
               input.size() > 160 ? "..." : "");
}

// The member's text, or null when it is absent or not a text.
inline const std::string* text_member(const JsonValue& v, std::string_view name) {
  const JsonValue* m = v.is_object() ? v.find(name) : nullptr;
  return m != nullptr && m->is_string() ? &m->as_string() : nullptr;
}

// An answer in its JSON form: an object that opens with a known outcome and a message, whose
// value is a number or null, and whose rows are [symbol, value, unit] and [symbol, SI number or
// null]. Notes a solved answer with a null row (a value that is not finite), an internal error,
// and a message of more than 1000 bytes.
inline void check_answer(const JsonValue& a, std::string_view input) {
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
  if (outcome == "SOLVED" && null_reported) note("SOLVED with a value that is not a number", input);
  if (outcome == "INTERNAL_ERROR") note("INTERNAL_ERROR: " + a.members()[1].second.as_string(), input);
  if (a.members()[1].second.as_string().size() > 1000) note("message of more than 1000 bytes", input);
}

// A figure answer: a JSON array of at most four {slug, title, svg, caption} records, each svg a
// well-formed document of 520 by 340. A coordinate written as inf or nan is noted, then read as
// 0 so that the rest of the document is still checked. Gives the number of figures.
inline size_t check_figures(std::string_view text, std::string_view input) {
  auto read = json_read(text);
  require(read.ok() && read.value().is_array() && read.value().items().size() <= 4);
  for (const JsonValue& record : read.value().items()) {
    for (const char* member : {"slug", "title", "caption"}) require(text_member(record, member) != nullptr);
    const std::string* svg = text_member(record, "svg");
    require(svg != nullptr);
    std::string document = *svg;
    bool not_finite = false;
    for (std::string_view bad : {"\"-inf\"", "\"inf\"", "\"-nan\"", "\"nan\""})
      for (size_t at = document.find(bad); at != std::string::npos; at = document.find(bad, at)) {
        document.replace(at, bad.size(), "\"0\"");
        not_finite = true;
      }
    if (not_finite) note("figure coordinate that is not finite", input);
    require(zu::testing::figure_document_problem(document).empty());
  }
  return read.value().items().size();
}

}  // namespace zu::fuzz
