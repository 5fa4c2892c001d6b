// The re module: Python regular expressions compiled through a translation step into PCRE2
// programs (UTF + UCP), with Python's match, split and substitution, the methods of Pattern and
// Match values and the per-thread cache of compiled patterns.
//
// Inside the module every position is a byte offset into UTF-8 text; every position that crosses
// its interface (pos, start, end, span) is a character offset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/py.h"

// PCRE2's own types, kept out of this header (8-bit code units).
struct pcre2_real_code_8;
struct pcre2_real_match_context_8;

namespace zu {

// Python's flag values.
inline constexpr uint64_t RE_IGNORECASE = 2;
inline constexpr uint64_t RE_MULTILINE = 8;
inline constexpr uint64_t RE_DOTALL = 16;
inline constexpr uint64_t RE_VERBOSE = 64;

// One compiled PCRE2 program with the match context that carries its match and depth limits.
class ReProgram {
 public:
  ReProgram() = default;
  ReProgram(pcre2_real_code_8* code, pcre2_real_match_context_8* context) : code_(code), context_(context) {}
  ReProgram(ReProgram&& o) noexcept : code_(std::exchange(o.code_, nullptr)), context_(std::exchange(o.context_, nullptr)) {}
  ReProgram& operator=(ReProgram&& o) noexcept;
  ReProgram(const ReProgram&) = delete;
  ReProgram& operator=(const ReProgram&) = delete;
  ~ReProgram();

  pcre2_real_code_8* code() const { return code_; }
  pcre2_real_match_context_8* context() const { return context_; }

 private:
  pcre2_real_code_8* code_ = nullptr;
  pcre2_real_match_context_8* context_ = nullptr;
};

// A group's byte span; absent when the group did not take part in the match.
struct ReSpan {
  size_t start = 0;
  size_t end = 0;
};
using ReSpans = std::vector<std::optional<ReSpan>>;  // groups 0 .. group_count

using ReGroupNames = std::vector<std::pair<std::string, uint32_t>>;  // (name, group number)

// Payload of a Pattern value; immutable once built.
struct RePattern final : Shared {
  ReProgram search_program;     // F + T
  ReProgram match_program;      // F + \A(?:T)
  ReProgram fullmatch_program;  // F + \A(?:T)\z
  ReProgram tail_program;       // F + (?:T)\z, full matches from a later position
  std::string pattern;          // as the caller gave it
  ReGroupNames group_names;     // in group-number order
  uint64_t flags = 0;
  uint32_t group_count = 0;     // group 0 not counted
};

// Payload of a Match value; immutable. Spans are byte offsets into text.
struct ReMatch final : Shared {
  ReSpans spans;
  ReGroupNames group_names;
  PyValue text;  // the searched Str, shared with the caller
  size_t text_bytes = 0;
};

inline const RePattern& pattern_of(const PyValue& v) { return *static_cast<const RePattern*>(v.shared()); }
inline const ReMatch& match_of(const PyValue& v) { return *static_cast<const ReMatch*>(v.shared()); }

// Python pattern syntax to PCRE2 syntax: \Z, $, {,n}, a "[" inside a class and a lone "{" or "}".
// Fails only on a trailing backslash.
PyResult<std::string> re_translate(std::string_view pattern, uint64_t flags);

// The Pattern value for (pattern, flags), from this thread's cache or compiled and cached now.
PyResult<PyValue> re_compile(std::string_view pattern, uint64_t flags);

// Number of entries in this thread's cache of compiled patterns.
size_t regex_cache_size();

// mode: "search", "match" or "fullmatch"; text: a Str value; pos: a character offset (clamped).
// Gives a Match value or None.
PyResult<PyValue> re_match(const RePattern& pattern, std::string_view mode, const PyValue& text, int64_t pos);

// Python's re.split; maxsplit <= 0 means no limit. Gives a List.
PyResult<PyValue> re_split(const RePattern& pattern, const PyValue& text, int64_t maxsplit);

// Python's re.sub over every match; repl is a Str template or a Function. Gives a Str.
PyResult<PyValue> re_sub(const RePattern& pattern, const PyValue& repl, const PyValue& text);

// Every non-overlapping match of a program in a text, left to right, with the spans of all groups.
PyResult<std::vector<ReSpans>> re_find_captures(const ReProgram& program, std::string_view text);

// The methods of a Match: group, groups, start, end, span.
PyResult<PyValue> re_match_method(const ReMatch& match, std::string_view name, std::span<const PyValue> args);

// Group text by number or name: a Str, or None when the group did not take part.
PyResult<PyValue> match_group(const ReMatch& match, const PyValue& key);

// Entries for the method router, item access and the text forms.
PyResult<PyValue> pattern_call_method(const PyValue& pattern, std::string_view name, std::span<const PyValue> args);
PyResult<PyValue> match_call_method(const PyValue& match, std::string_view name, std::span<const PyValue> args);
PyResult<PyValue> match_getitem(const PyValue& match, const PyValue& key);
std::string pattern_repr(const PyValue& pattern);
std::string match_repr(const PyValue& match);

}  // namespace zu
