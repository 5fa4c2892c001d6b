/*
 * Runs method calls on values: py_call_method picks a family by the receiver's kind, and
 * str_call_method compares the name with the text methods it offers. Texts are UTF-8, so positions
 * and widths given by the caller count characters, and the helpers turn them into byte offsets
 * before cutting or searching. The searching methods share read_search_args, and the padding ones
 * share padded. Argument errors come back as PyResult failures, and an unknown name ends in an
 * Unsupported error.
 */
#include "runtime/py_methods.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/unicode.h"
#include "runtime/layer_hooks.h"
#include "runtime/py_compare.h"
#include "runtime/py_containers.h"
#include "runtime/pyre.h"

namespace zu {

namespace {

// A text result longer than this fails with Overflow instead of exhausting memory.
constexpr uint64_t kMaxTextBytes = uint64_t(1) << 30;

PyError not_offered(std::string_view prefix, std::string_view name) {
  return unsupported_error(std::string(prefix) + std::string(name));
}

// ---- white space and case -------------------------------------------------------------

PyValue split_white_space(std::string_view s) {
  std::vector<PyValue> pieces;
  // The value npos means that no word is open. A run of white space therefore adds no empty
  // pieces: " ab  c" opens at 1, closes at 3, opens again at 5 and gives "ab" and "c". A text of
  // white space alone gives an empty list.
  size_t i = 0, piece_start = std::string_view::npos;
  while (i < s.size()) {
    size_t at = i;
    char32_t c = utf8_next(s, i);
    if (is_white_space(c)) {
      if (piece_start != std::string_view::npos) pieces.push_back(make_str_value(s.substr(piece_start, at - piece_start)));
      piece_start = std::string_view::npos;
    } else if (piece_start == std::string_view::npos) {
      piece_start = at;
    }
  }
  if (piece_start != std::string_view::npos) pieces.push_back(make_str_value(s.substr(piece_start)));
  return make_list_value(std::move(pieces));
}

PyValue split_at(std::string_view s, std::string_view sep) {
  std::vector<PyValue> pieces;
  // An empty separator needs its own path, because find would match it at the same start forever.
  if (sep.empty()) {
    // Cut before and after every character: "", each character, "".
    pieces.push_back(make_str_value(""));
    size_t i = 0;
    while (i < s.size()) {
      size_t at = i;
      utf8_next(s, i);
      pieces.push_back(make_str_value(s.substr(at, i - at)));
    }
    pieces.push_back(make_str_value(""));
    return make_list_value(std::move(pieces));
  }
  size_t start = 0;
  for (size_t hit = s.find(sep); hit != std::string_view::npos; hit = s.find(sep, start)) {
    pieces.push_back(make_str_value(s.substr(start, hit - start)));
    start = hit + sep.size();
  }
  // The tail is added even when empty, so there is always one piece more than there are
  // separators: "a,,b" gives "a", "", "b", and an empty text gives one empty piece.
  pieces.push_back(make_str_value(s.substr(start)));
  return make_list_value(std::move(pieces));
}

std::string_view strip_chars(std::string_view s, std::string_view chars) {
  // The characters are decoded first so that a multi-byte one is matched whole, never by single
  // bytes. Their order doesn't matter, and an empty set strips nothing.
  const std::u32string set = utf8_to_u32(chars);
  return trim_if(s, [&](char32_t c) { return set.find(c) != std::u32string::npos; });
}

// Words are cut at U+0020 only; each word's first character is raised, the rest lowered.
std::string title_case(std::string_view s) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t space = s.find(' ', start);
    std::string_view piece = s.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
    // Neighbouring spaces give an empty piece, which is skipped while its space is still written,
    // so spacing is kept: "ab  cD" becomes "Ab  Cd".
    if (!piece.empty()) {
      size_t first_end = 0;
      utf8_next(piece, first_end);
      out += to_upper_full(piece.substr(0, first_end));
      out += to_lower_full(piece.substr(first_end));
    }
    if (space == std::string_view::npos) break;
    out.push_back(' ');
    start = space + 1;
  }
  return out;
}

// ---- searching -------------------------------------------------------------------------

// The start of find, index and count as a character position in 0..n+1 (n+1: past the end).
PyResult<size_t> search_start(std::span<const PyValue> args, size_t n) {
  if (args.size() < 2 || args[1].is(Kind::None)) return size_t(0);
  ZU_TRY(int64_t k, value_to_i64(args[1]));
  if (k < 0) return size_t(std::max<int64_t>(int64_t(n) + k, 0));
  return size_t(std::min<uint64_t>(uint64_t(k), uint64_t(n) + 1));
}

// The search request shared by find, index and count, with its start in both units: bytes for
// searching, characters for the answer. The sub view points into the caller's argument and is
// valid only as long as that argument lives.
struct SearchArgs {
  std::string_view sub;
  size_t start_char = 0;   // character position of the start
  size_t start_byte = 0;   // its byte offset
  bool past_end = false;   // the start lies beyond the text: nothing is found
};

PyResult<SearchArgs> read_search_args(std::string_view s, std::span<const PyValue> args) {
  SearchArgs a;
  ZU_TRY(a.sub, text_arg(args, 0));
  const size_t n = char_count(s);
  ZU_TRY(a.start_char, search_start(args, n));
  a.past_end = a.start_char > n;
  // The byte offset is worked out only for a start within 0..n; with past_end set it stays 0 and
  // must not be used.
  if (!a.past_end) a.start_byte = byte_offset_of_char(s, a.start_char);
  return a;
}

// Character position of the first occurrence at or after the start, or -1.
int64_t find_from(std::string_view s, const SearchArgs& a) {
  if (a.past_end) return -1;
  size_t hit = s.find(a.sub, a.start_byte);
  if (hit == std::string_view::npos) return -1;
  // Only the characters between the start and the hit are counted. For "b" in "éab" from character
  // 1, start_byte is 2 and the hit is byte 3, so the answer is 1 + 1 = 2.
  return int64_t(a.start_char + char_count(s.substr(a.start_byte, hit - a.start_byte)));
}

int64_t count_from(std::string_view s, const SearchArgs& a) {
  if (a.past_end) return 0;
  std::string_view rest = s.substr(a.start_byte);
  // An empty text matches before each character and at the end, so "abc" gives 4. It must be
  // handled here, since the loop below would not move on by a zero length.
  if (a.sub.empty()) return int64_t(char_count(rest)) + 1;
  int64_t count = 0;
  // Each search resumes after the whole match, so matches don't overlap: "aa" occurs twice in
  // "aaaa".
  for (size_t hit = rest.find(a.sub); hit != std::string_view::npos; hit = rest.find(a.sub, hit + a.sub.size())) ++count;
  return count;
}

// ---- padding ---------------------------------------------------------------------------

PyResult<std::string> padded(std::string_view s, int64_t width, std::string_view fill, bool fill_left,
                             bool keep_sign_first) {
  const size_t n = char_count(s);
  // This also covers a zero or negative width, so the subtraction below can't wrap.
  if (width <= int64_t(n)) return std::string(s);
  const uint64_t count = uint64_t(width) - n;
  // Dividing the limit, rather than multiplying count by the fill size, keeps the test itself from
  // overflowing. It bounds the padding, not the text already there.
  if (count > kMaxTextBytes / std::max<size_t>(fill.size(), 1)) return overflow_error();
  std::string pad;
  pad.reserve(count * fill.size());
  for (uint64_t k = 0; k < count; ++k) pad += fill;
  if (!fill_left) return std::string(s) + pad;
  // For zfill the zeros go after a leading sign: "-7" at width 4 becomes "-007".
  if (keep_sign_first && !s.empty() && (s[0] == '+' || s[0] == '-'))
    return std::string(s.substr(0, 1)) + pad + std::string(s.substr(1));
  return pad + std::string(s);
}

PyResult<PyValue> justify(std::string_view s, std::span<const PyValue> args, bool fill_left) {
  if (args.empty()) return type_error("width");
  ZU_TRY(int64_t width, value_to_i64(args[0]));
  std::string_view fill = " ";
  if (args.size() > 1) {
    ZU_TRY(std::string_view given, text_arg(args, 1));
    // Only the first character of the fill is used, so each repeat adds exactly one character to
    // the width. An empty fill leaves the default space.
    if (!given.empty()) {
      size_t end = 0;
      utf8_next(given, end);
      fill = given.substr(0, end);
    }
  }
  ZU_TRY(std::string text, padded(s, width, fill, fill_left, false));
  return make_str_value(std::move(text));
}

PyResult<PyValue> join_items(std::string_view s, std::span<const PyValue> args) {
  if (args.empty()) return type_error("join");
  ZU_TRY(std::vector<PyValue> items, collect_iterable(args[0]));
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    // One item that is not a Str fails the whole join. No items at all give an empty text.
    if (!items[i].is(Kind::Str)) return type_error("a str is required");
    if (i > 0) out.append(s);
    out.append(items[i].str_view());
  }
  return make_str_value(std::move(out));
}

PyValue int_value(int64_t v) { return PyValue::integer(v); }

}  // namespace

PyResult<PyValue> first_arg(std::span<const PyValue> args, std::string_view name) {
  if (args.empty()) return type_error(std::string(name) + "() missing an argument");
  return args[0];
}

PyResult<std::string_view> text_arg(std::span<const PyValue> args, size_t pos) {
  if (pos >= args.size()) return type_error("missing argument");
  if (!args[pos].is(Kind::Str)) return type_error("a str is required");
  // The result is a view into the argument, which must outlive it.
  return args[pos].str_view();
}

PyResult<PyValue> str_call_method(std::string_view s, std::string_view name, std::span<const PyValue> args) {
  if (name == "upper") return make_str_value(to_upper_full(s));
  if (name == "lower") return make_str_value(to_lower_full(s));
  if (name == "title") return make_str_value(title_case(s));
  if (name == "strip") {
    if (args.empty()) return make_str_value(trim_white_space(s));
    ZU_TRY(std::string_view chars, text_arg(args, 0));
    return make_str_value(strip_chars(s, chars));
  }
  if (name == "split") {
    if (args.empty()) return split_white_space(s);
    ZU_TRY(std::string_view sep, text_arg(args, 0));
    return split_at(s, sep);
  }
  if (name == "find" || name == "index") {
    ZU_TRY(SearchArgs a, read_search_args(s, args));
    int64_t pos = find_from(s, a);
    // The two names differ only on a miss: find returns -1 and index fails with a Value error.
    if (pos < 0 && name == "index") return value_error("substring not found");
    return int_value(pos);
  }
  if (name == "count") {
    ZU_TRY(SearchArgs a, read_search_args(s, args));
    return int_value(count_from(s, a));
  }
  if (name == "zfill") {
    if (args.empty()) return type_error("zfill");
    ZU_TRY(int64_t width, value_to_i64(args[0]));
    ZU_TRY(std::string text, padded(s, width, "0", true, true));
    return make_str_value(std::move(text));
  }
  if (name == "ljust") return justify(s, args, false);
  if (name == "rjust") return justify(s, args, true);
  if (name == "join") return join_items(s, args);
  return not_offered("str.", name);
}

PyResult<PyValue> py_call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args) {
  // The receiver's kind is decided before the name is looked at, so the same method name can mean
  // different things in different families.
  switch (receiver.kind()) {
    case Kind::Str: return str_call_method(receiver.str_view(), name, args);
    case Kind::List: return list_call_method(receiver, name, args);
    case Kind::Tuple: return tuple_call_method(receiver, name, args);
    case Kind::Dict: return dict_call_method(receiver, name, args);
    case Kind::Set: return set_call_method(receiver, name, args);
    case Kind::Pattern: return pattern_call_method(receiver, name, args);
    case Kind::Match: return match_call_method(receiver, name, args);
    case Kind::Expr: return expr_call_method(receiver, name, args);
    case Kind::Poly: return poly_call_method(receiver, name, args);
    default: return not_offered("method .", name);
  }
}

}  // namespace zu
