/*
 * Turns a value given for a declared input into the typed form its spec asks for, or into a
 * refusal that says why. coerce_input picks a reader by the spec's type. Scalars are read
 * directly, while vectors, matrices and edge lists are first broken into GivenValue cells, either
 * by splitting text or by walking a JSON value, so that both forms share the same number reading,
 * given_as_number. The first bad cell refuses the whole input. Nothing is kept between calls.
 */
#include "pack/coerce.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/texts.h"
#include "base/unicode.h"
#include "pack/engine.h"
#include "runtime/num.h"
#include "runtime/py_ctor.h"
#include "runtime/py_text.h"
#include "runtime/pyre.h"

namespace zu {

namespace {

constexpr std::string_view kMinus = "\u2212";

CoerceRefusal refuse(std::string message) { return CoerceRefusal{std::move(message)}; }
// A refusal without a message marks a value of the wrong shape, or a failure in the regular
// expressions; the user-facing wording is left to whoever receives it.
CoerceRefusal refuse_shape() { return CoerceRefusal{std::nullopt}; }

// Compares single bytes, so drop may hold only ASCII characters. A multi-byte sign such as U+2212
// has to be replaced beforehand.
std::string without_chars(std::string_view text, std::string_view drop) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (drop.find(c) == std::string_view::npos) out += c;
  return out;
}

std::string lower_trimmed(std::string_view text) { return to_lower_full(trim_white_space(text)); }

// The characters of a text, each as a one-character Text.
std::vector<GivenValue> characters(std::string_view text) {
  std::vector<GivenValue> out;
  for (size_t i = 0; i < text.size();) {
    // utf8_next moves i past one whole character, so the slice from start to i never cuts a
    // multi-byte sequence.
    const size_t start = i;
    utf8_next(text, i);
    out.push_back(GivenValue::text(std::string(text.substr(start, i - start))));
  }
  return out;
}

// "{symbol}: needs at least {n} entries, got {count}" and its upper twin, or nothing.
std::optional<CoerceRefusal> check_length(const InputSpec& spec, size_t count) {
  // Both limits are inclusive, and an absent limit is not tested. The count is of characters for
  // text and of entries or edges for lists.
  if (spec.min_length && count < *spec.min_length)
    return refuse(spec.symbol + ": needs at least " + std::to_string(*spec.min_length) + " entries, got " +
                  std::to_string(count));
  if (spec.max_length && count > *spec.max_length)
    return refuse(spec.symbol + ": allows at most " + std::to_string(*spec.max_length) + " entries, got " +
                  std::to_string(count));
  return std::nullopt;
}

// Optional "+", "-" or U+2212, then an ASCII digit, then only digits, "," and "_".
bool looks_like_integer(std::string_view t) {
  // U+2212 takes several bytes in UTF-8, so the whole sequence is removed, not one char.
  if (t.starts_with(kMinus)) {
    t.remove_prefix(kMinus.size());
  } else if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    t.remove_prefix(1);
  }
  // A digit must come first, so a lone sign or ",5" fails. "1,234" and "1_000" pass, while "1.5"
  // and "1e3" fail and are left to the floating-point route in coerce_integer.
  if (t.empty() || t[0] < '0' || t[0] > '9') return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || c == ',' || c == '_')) return false;
  return true;
}

std::optional<int64_t> parse_i64(std::string_view s) {
  // std::from_chars accepts a leading "-" but not "+", so the plus is dropped here. The whole text
  // must be consumed, and a value outside 64 bits gives nothing.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  int64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// ---------------------------------------------------------------------------------------------
// Types

CoerceOutcome coerce_text(const InputSpec& spec, const GivenValue& g) {
  if (g.kind() == GivenKind::Text) {
    if (auto bad = check_length(spec, char_count(g.as_text()))) return *bad;
    return CoercedInput::text(g.as_text());
  }
  if (g.kind() == GivenKind::Json && g.as_json().is_string()) return CoercedInput::text(g.as_json().as_string());
  return refuse(spec.symbol + ": expected text, got " + given_text(g));
}

CoerceOutcome coerce_boolean(const InputSpec& spec, const GivenValue& g) {
  if (g.kind() == GivenKind::Json && g.as_json().is_bool()) return CoercedInput::boolean(g.as_json().as_bool());
  // Anything but a JSON boolean is compared by its text, so the integer 1 and the text " Yes "
  // both mean true.
  const std::string word = lower_trimmed(given_str(g));
  if (word == "1" || word == "true" || word == "yes") return CoercedInput::boolean(true);
  if (word == "0" || word == "false" || word == "no") return CoercedInput::boolean(false);
  return refuse(spec.symbol + ": expected true or false, got " + given_text(g));
}

CoerceOutcome coerce_choice(const InputSpec& spec, const GivenValue& g) {
  const std::string word = lower_trimmed(given_str(g));
  // The first choice that matches without regard to case wins, and it is returned in the spec's
  // spelling: " RED " for a choice "Red" gives "Red".
  for (const std::string& choice : spec.choices)
    if (to_lower_full(choice) == word) return CoercedInput::text(choice);
  std::string all;
  for (size_t i = 0; i < spec.choices.size(); ++i) {
    if (i > 0) all += ", ";
    all += spec.choices[i];
  }
  return refuse(spec.symbol + ": one of " + all + "; got " + given_text(g));
}

// Tries the exact readings first: a 64-bit integer, a JSON number's own text, or text made of
// whole digits. Only when none of them yields a number does the value go through a double, which
// is how "3.0" and "1e3" are accepted as 3 and 1000.
CoerceOutcome coerce_integer(const InputSpec& spec, const GivenValue& g) {
  const std::string not_exact = spec.symbol + ": expected a whole number written exactly, got " + given_text(g);
  std::optional<int64_t> n;
  // Booleans are turned away before any number reading, so true is not taken for 1.
  if (g.kind() == GivenKind::Json && g.as_json().is_bool())
    return refuse(spec.symbol + ": expected a whole number, got " + given_text(g));
  if (g.kind() == GivenKind::Int) {
    n = g.as_int();
  } else if (g.kind() == GivenKind::Json && g.as_json().is_number()) {
    n = json_text_as_i64(g.as_json().number_text());
  } else if (g.kind() == GivenKind::Text && looks_like_integer(trim_white_space(g.as_text()))) {
    // The typographic minus becomes "-" before the separators are dropped byte by byte: U+2212
    // followed by "1,234" ends as "-1234".
    const std::string digits = without_chars(replace_all(trim_white_space(g.as_text()), kMinus, "-"), ",_");
    n = parse_i64(digits);
    // Whole digits that no 64-bit integer holds: written exactly, but beyond the range.
    if (!n) return refuse(stated_beyond_range(spec.symbol, g));
  }
  if (!n) {
    auto x = given_as_number(g, spec.symbol);
    if (auto* message = std::get_if<std::string>(&x)) return refuse(std::move(*message));
    const double d = std::get<double>(x);
    // 9007199254740992 is 2^53. Above it doubles no longer hold every integer, so the one read
    // might be a neighbour of the one written. A fraction such as 2.5 fails the first test.
    if (d != std::trunc(d) || std::fabs(d) > 9007199254740992.0) return refuse(not_exact);
    n = int64_t(d);
  }
  const std::string shown = format_significant(double(*n), 6);
  // The limits are inclusive and compared as doubles. The message quotes the limit as the spec
  // writes it, but the given number at six significant digits.
  if (spec.min && spec.min->value > double(*n))
    return refuse(spec.symbol + ": must be at least " + spec.min->text + ", got " + shown);
  if (spec.max && double(*n) > spec.max->value)
    return refuse(spec.symbol + ": must be at most " + spec.max->text + ", got " + shown);
  return CoercedInput::integer(*n);
}

// Reads each value as a finite double; the first refusal's message on failure.
std::variant<std::vector<double>, std::string> numbers_of(const std::vector<GivenValue>& items,
                                                          std::string_view symbol) {
  std::vector<double> out;
  out.reserve(items.size());
  for (const GivenValue& item : items) {
    auto x = given_as_number(item, symbol);
    if (auto* message = std::get_if<std::string>(&x)) return std::move(*message);
    out.push_back(std::get<double>(x));
  }
  return out;
}

std::vector<GivenValue> texts_of(const std::vector<std::string>& pieces) {
  std::vector<GivenValue> out;
  out.reserve(pieces.size());
  for (const std::string& p : pieces) out.push_back(GivenValue::text(p));
  return out;
}

CoerceOutcome coerce_vector(const InputSpec& spec, const GivenValue& g) {
  std::vector<GivenValue> items;
  if (g.kind() == GivenKind::Text) {
    // The text is split at every comma before any number is read, so "1,000" gives two entries, 1
    // and 0, although the same text as one element of a JSON list reads as 1000.
    items = texts_of(split_list_text(g.as_text()));
  } else {
    auto list = given_as_list(g);
    if (!list) return refuse_shape();
    items = std::move(*list);
  }
  auto numbers = numbers_of(items, spec.symbol);
  if (auto* message = std::get_if<std::string>(&numbers)) return refuse(std::move(*message));
  std::vector<double>& xs = std::get<std::vector<double>>(numbers);
  // Checked after the numbers, so an unreadable entry is reported ahead of a wrong count.
  if (auto bad = check_length(spec, xs.size())) return *bad;
  return CoercedInput::vector(std::move(xs));
}

// Row texts of a matrix written as text: "[[1, 2], [3, 4]]", "1 2; 3 4".
std::vector<std::string> matrix_row_texts(std::string_view text) {
  std::vector<std::string> rows;
  text = trim_white_space(text);
  auto keep = [&rows](std::string_view row) {
    // Blank rows are dropped, so a trailing ";" as in "1 2; 3 4;" adds no empty row.
    if (!trim_white_space(row).empty()) rows.emplace_back(row);
  };
  // With the outer brackets stripped, "[[1, 2], [3, 4]]" becomes "1, 2], [3, 4". The scan finds
  // "]", a comma, a space and "[", keeps "1, 2", and starts the next row just after the "[".
  if (text.size() > 1 && text.starts_with("[[")) {
    while (!text.empty() && (text.front() == '[' || text.front() == ']')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '[' || text.back() == ']')) text.remove_suffix(1);
    size_t row_start = 0;
    for (size_t i = 0; i < text.size();) {
      if (text[i] != ']') {
        ++i;
        continue;
      }
      // "]" then white space, at most one ",", white space and "[" ends a row.
      size_t j = i + 1;
      auto skip_space = [&] {
        while (j < text.size()) {
          // Peeks with a copy of the position, so j stops on the first character that is not white
          // space instead of after it.
          size_t k = j;
          if (!is_white_space(utf8_next(text, k))) break;
          j = k;
        }
      };
      skip_space();
      if (j < text.size() && text[j] == ',') ++j;
      skip_space();
      if (j < text.size() && text[j] == '[') {
        keep(text.substr(row_start, i - row_start));
        row_start = j + 1;
        i = j + 1;
      } else {
        // A "]" that opens no new row stays in the row's text, where it later fails to read as a
        // number.
        ++i;
      }
    }
    keep(text.substr(row_start));
    return rows;
  }
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // The end of the text counts as a final ";", so the last row is kept without a separate step.
    if (i == text.size() || text[i] == ';') {
      keep(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return rows;
}

// Rows of a list value: a text element gives its characters, any other element its own list;
// nothing when the value or an element is not list-shaped.
std::optional<std::vector<std::vector<GivenValue>>> rows_from_list(const GivenValue& g) {
  auto list = given_as_list(g);
  if (!list) return std::nullopt;
  std::vector<std::vector<GivenValue>> rows;
  rows.reserve(list->size());
  for (const GivenValue& item : *list) {
    // A text element is taken apart into characters: the list ["12", "34"] gives the rows 1, 2 and
    // 3, 4, and as an edge "AB" joins A and B.
    if (item.kind() == GivenKind::Text) {
      rows.push_back(characters(item.as_text()));
    } else if (item.kind() == GivenKind::Json && item.as_json().is_string()) {
      rows.push_back(characters(item.as_json().as_string()));
    } else {
      auto row = given_as_list(item);
      if (!row) return std::nullopt;
      rows.push_back(std::move(*row));
    }
  }
  return rows;
}

CoerceOutcome coerce_matrix(const InputSpec& spec, const GivenValue& g) {
  std::vector<std::vector<GivenValue>> rows;
  if (g.kind() == GivenKind::Text) {
    for (const std::string& row : matrix_row_texts(g.as_text())) rows.push_back(texts_of(split_list_text(row)));
  } else {
    auto list_rows = rows_from_list(g);
    if (!list_rows) return refuse_shape();
    rows = std::move(*list_rows);
  }
  std::vector<std::vector<double>> matrix;
  matrix.reserve(rows.size());
  for (const auto& row : rows) {
    auto numbers = numbers_of(row, spec.symbol);
    if (auto* message = std::get_if<std::string>(&numbers)) return refuse(std::move(*message));
    matrix.push_back(std::move(std::get<std::vector<double>>(numbers)));
  }
  // The order of the tests matters: matrix[0] may be read only once the matrix is known not to be
  // empty. No rows, or rows without entries, count as not rectangular.
  const bool rectangular =
      !matrix.empty() && !matrix[0].empty() &&
      std::all_of(matrix.begin(), matrix.end(), [&](const auto& r) { return r.size() == matrix[0].size(); });
  if (!rectangular) return refuse(spec.symbol + ": expected a rectangular matrix (rows of equal length)");
  return CoercedInput::matrix(std::move(matrix));
}

// The rows of an edge list written as text, or the refusal. A failure inside the regular
// expressions is a refusal without a message.
std::variant<std::vector<std::vector<GivenValue>>, CoerceRefusal> edge_rows_from_text(const InputSpec& spec,
                                                                                    std::string_view text) {
  auto compile = [](std::string_view pattern) { return re_compile(pattern, 0); };
  auto sep = compile("[;,]\\s*");
  auto dash = compile("\\s*([^\\s\\-\u2013]+)\\s*[-\u2013]\\s*([^\\s\\-\u2013]+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*");
  auto space = compile("\\s*(\\S+)\\s+(\\S+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*");
  if (!sep.ok() || !dash.ok() || !space.ok()) return refuse_shape();
  auto pieces = re_split(pattern_of(sep.value()), make_str_value(trim_white_space(text)), 0);
  if (!pieces.ok()) return refuse_shape();
  std::vector<std::vector<GivenValue>> rows;
  for (const PyValue& piece : sequence_items(pieces.value())) {
    if (!piece.is(Kind::Str)) continue;
    const std::string_view trimmed = trim_white_space(piece.str_view());
    // Empty pieces come from repeated or trailing separators and are skipped. Blank text therefore
    // gives no rows and no refusal here; the length check of coerce_edges decides.
    if (trimmed.empty()) continue;
    std::optional<PyValue> found;
    // The dash form must be tried first. The space pattern would also accept "A-B 4", but as an
    // edge from a node "A-B" to a node "4" instead of A to B with weight 4.
    for (const PyValue* pattern : {&dash.value(), &space.value()}) {
      auto m = re_match(pattern_of(*pattern), "fullmatch", piece, 0);
      if (!m.ok()) return refuse_shape();
      if (!m.value().is(Kind::None)) {
        found = std::move(m).value();
        break;
      }
    }
    if (!found)
      return refuse(spec.symbol + ": cannot read the edge " + str_repr(echoed_text(trimmed)) +
                    "; write 'A-B 4' or 'A B 4'");
    // match refers into found, which has to stay alive until the groups have been copied out.
    const ReMatch& match = match_of(*found);
    const std::string_view matched = piece.str_view();
    std::vector<GivenValue> row;
    for (size_t group = 1; group < match.spans.size(); ++group) {
      const auto& span = match.spans[group];
      // The weight group has no span when it was not written, so "A-B" gives a row of two cells
      // and "A-B 4" one of three.
      if (span) row.push_back(GivenValue::text(std::string(matched.substr(span->start, span->end - span->start))));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// A row of an edge list for a message, cut as echoed_text cuts.
std::string row_text(const std::vector<GivenValue>& row) {
  std::string out = "[";
  // A character takes at most four bytes in UTF-8, so past 4 * kEchoedChars bytes there are
  // already more characters than that limit, and a very long row need not be written out in full.
  for (size_t i = 0; i < row.size() && out.size() <= 4 * kEchoedChars; ++i) {
    if (i > 0) out += ", ";
    out += given_text(row[i]);
  }
  return echoed_text(out + "]");
}

CoerceOutcome coerce_edges(const InputSpec& spec, const GivenValue& g) {
  std::vector<std::vector<GivenValue>> rows;
  if (g.kind() == GivenKind::Text) {
    auto r = edge_rows_from_text(spec, g.as_text());
    if (auto* refusal = std::get_if<CoerceRefusal>(&r)) return *refusal;
    rows = std::move(std::get<0>(r));
  } else {
    auto list_rows = rows_from_list(g);
    if (!list_rows) return refuse_shape();
    rows = std::move(*list_rows);
  }
  std::vector<Edge> edges;
  edges.reserve(rows.size());
  for (const auto& row : rows) {
    if (row.size() < 2 || row.size() > 3)
      return refuse(spec.symbol + ": each edge is (u, v) or (u, v, weight); got " + row_text(row));
    // Node names are compared as text later on only in the form made here: the integer 1 and the
    // text " 1 " both become the node "1".
    Edge e{std::string(trim_white_space(given_str(row[0]))), std::string(trim_white_space(given_str(row[1]))), {}};
    if (e.u.empty() || e.v.empty()) return refuse(spec.symbol + ": an edge needs two node names; got " + row_text(row));
    if (row.size() == 3) {
      auto w = given_as_number(row[2], spec.symbol);
      if (auto* message = std::get_if<std::string>(&w)) return refuse(std::move(*message));
      e.weight = std::get<double>(w);
    }
    edges.push_back(std::move(e));
  }
  const bool some = std::any_of(edges.begin(), edges.end(), [](const Edge& e) { return e.weight.has_value(); });
  const bool all = std::all_of(edges.begin(), edges.end(), [](const Edge& e) { return e.weight.has_value(); });
  // An empty list passes, because any_of is false on it. Otherwise one missing weight among
  // weighted edges refuses the whole list.
  if (some && !all) return refuse(spec.symbol + ": give a weight for every edge or for none");
  if (auto bad = check_length(spec, edges.size())) return *bad;
  return CoercedInput::edges(std::move(edges));
}

}  // namespace

CoerceOutcome coerce_input(const InputSpec& spec, const GivenValue& given) {
  const std::string& t = spec.type;
  if (t == "text") return coerce_text(spec, given);
  if (t == "boolean") return coerce_boolean(spec, given);
  if (t == "choice") return coerce_choice(spec, given);
  if (t == "integer") return coerce_integer(spec, given);
  if (t == "vector") return coerce_vector(spec, given);
  if (t == "matrix") return coerce_matrix(spec, given);
  if (t == "edges") return coerce_edges(spec, given);
  return refuse(spec.symbol + ": unknown input type " + str_repr(t));
}

std::optional<std::vector<GivenValue>> given_as_list(const GivenValue& given) {
  // Plain text is not a list here, so readers that accept text must handle it before calling.
  if (given.kind() != GivenKind::Json) return std::nullopt;
  const JsonValue& j = given.as_json();
  std::vector<GivenValue> out;
  if (j.is_array()) {
    out.reserve(j.items().size());
    for (const JsonValue& item : j.items()) {
      // Strings are unwrapped into Text, so elements of a JSON list go through the same branches
      // as text given directly.
      if (item.is_string()) {
        out.push_back(GivenValue::text(item.as_string()));
      } else if (item.is_number()) {
        // As a request's inputs read: Int, Float, or the number kept as written beyond the range.
        out.push_back(given_from_json(item));
      } else {
        out.push_back(GivenValue::json(item));
      }
    }
    return out;
  }
  if (j.is_object()) {
    out.reserve(j.members().size());
    // An object counts as the list of its keys, in member order; the values are dropped.
    for (const JsonMember& m : j.members()) out.push_back(GivenValue::text(m.first));
    return out;
  }
  return std::nullopt;
}

// Returns a finite double or the finished message, never an infinity or NaN, so callers need no
// check of their own.
std::variant<double, std::string> given_as_number(const GivenValue& given, std::string_view symbol) {
  const std::string sym(symbol);
  auto not_a_number = [&] { return sym + ": " + given_text(given) + " is not a number"; };
  double x = 0.0;
  switch (given.kind()) {
    case GivenKind::Int: x = double(given.as_int()); break;
    case GivenKind::Float: x = given.as_float(); break;
    case GivenKind::Text:
    case GivenKind::Json: {
      const JsonValue* j = given.kind() == GivenKind::Json ? &given.as_json() : nullptr;
      if (j != nullptr && j->is_bool()) return sym + ": expected a number, got " + given_text(given);
      if (j != nullptr && j->is_number()) {
        auto v = read_float_strict(j->number_text());
        if (!v || std::isnan(*v)) return not_a_number();
        // A JSON number such as 1e999 is well formed but overflows to infinity, so it is reported
        // as out of range and not as unreadable.
        if (std::isinf(*v)) return stated_beyond_range(symbol, given);
        return *v;
      }
      if (j != nullptr && !j->is_string()) return not_a_number();
      // A JSON string and plain text share this path. U+2212 is turned into "-" first, so
      // typographic negatives read as well.
      const std::string& text = j != nullptr ? j->as_string() : given.as_text();
      // "1,000.5" reads 1000.5: commas are digit groups.
      auto v = py_float_parse(without_chars(replace_all(text, kMinus, "-"), ","));
      if (!v.ok()) return not_a_number();
      x = v.value();
      // Digits that no double holds, unlike the words inf and nan, which say what they are.
      if (std::isinf(x) && std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return stated_beyond_range(symbol, given);
      break;
    }
  }
  // Reached by Int, Float and text values. The word "inf" has no digits, so it passes the range
  // test above and is refused here.
  if (!std::isfinite(x)) return sym + ": " + given_text(given) + " is not a finite number";
  return x;
}

std::string given_str(const GivenValue& given) {
  switch (given.kind()) {
    case GivenKind::Text: return given.as_text();
    case GivenKind::Int: return std::to_string(given.as_int());
    case GivenKind::Float: return float_repr(given.as_float());
    case GivenKind::Json: return json_as_py_literal(given.as_json());
  }
  return {};
}

std::vector<std::string> split_list_text(std::string_view text) {
  text = trim_white_space(text);
  // Only one outer pair of brackets is removed. Brackets further in stay part of the pieces.
  if (char_count(text) > 1 && text.starts_with('[') && text.ends_with(']')) text = text.substr(1, text.size() - 2);
  std::vector<std::string> pieces;
  std::string current;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const char32_t c = utf8_next(text, i);
    if (c == U',' || c == U';' || is_white_space(c)) {
      // Runs of separators produce no empty pieces: "[1,, 2; 3]" gives "1", "2" and "3".
      if (!current.empty()) pieces.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is cleared before the next piece is
      // collected.
      current.clear();
    } else {
      current.append(text, start, i - start);
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

}  // namespace zu
