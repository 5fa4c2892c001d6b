/*
 * Turns a Python pattern into four PCRE2 programs that differ only in anchoring, and runs them to
 * produce Match values, lists of pieces or rewritten text. A compile goes through the thread's
 * cache, the syntax translation and a flag prefix before it reaches the engine. Single matches
 * choose one program by mode and position, while splitting and substitution both walk the list of
 * matches that re_find_captures collects with the search program. A Match keeps the searched text
 * beside its byte spans, so its methods cut out group text or count characters only when asked.
 * Failures travel back as PyResult errors, and the cache is the only state kept between calls.
 */
#include "runtime/pyre.h"

// Has to come before pcre2.h, which uses it to map the generic names to the 8-bit functions and
// types. The forward declarations ending in _8 in the header rely on the same width.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <unordered_map>

#include "base/unicode.h"
#include "runtime/py_text.h"
#include "base/texts.h"

namespace zu {

namespace {

// Backtracking budgets far beyond what the engine's patterns need on its short texts, small
// enough that a catastrophic pattern fails within about a second instead of running on. The
// depth limit also bounds the engine's frame memory.
constexpr uint32_t MATCH_LIMIT = 10'000'000;
constexpr uint32_t DEPTH_LIMIT = 25'000;

PyError re_error(std::string_view inner) { return other_error("re.error: " + std::string(inner)); }

// A negative length means the engine has no text for the code, or none that fits the buffer, and
// the bare number is reported instead. Otherwise n counts the characters without the terminating
// zero.
std::string engine_message(int code) {
  PCRE2_UCHAR buffer[256];
  int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (n < 0) return "error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), size_t(n));
}

// ---- compiling ---------------------------------------------------------------------------

struct CompileContextDeleter {
  void operator()(pcre2_compile_context* c) const { pcre2_compile_context_free(c); }
};

// options: 0, or PCRE2_ANCHORED and PCRE2_ENDANCHORED for the anchored programs. Anchoring by
// option rather than by wrapping the text keeps a verbose-mode comment from swallowing a
// closing parenthesis.
PyResult<ReProgram> compile_program(const std::string& text, uint32_t options) {
  std::unique_ptr<pcre2_compile_context, CompileContextDeleter> cc(pcre2_compile_context_create(nullptr));
  if (!cc) return re_error("out of memory");
  // Makes "\n" the only line break, whatever default the library was built with, so "\r" is an
  // ordinary character to "." and to the multiline anchors.
  pcre2_set_newline(cc.get(), PCRE2_NEWLINE_LF);
  // \C could split a character and give offsets inside one.
  uint32_t all = options | PCRE2_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C;
  int code = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* program =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), all, &code, &offset, cc.get());
  if (!program) return re_error(engine_message(code));
  // From here until ReProgram takes both handles nothing owns the program, so a failure has to
  // free it by hand.
  pcre2_match_context* mc = pcre2_match_context_create(nullptr);
  if (!mc) {
    pcre2_code_free(program);
    return re_error("out of memory");
  }
  // The limits live in the match context rather than in the program, which is why the two travel
  // together and run_program passes both.
  pcre2_set_match_limit(mc, MATCH_LIMIT);
  pcre2_set_depth_limit(mc, DEPTH_LIMIT);
  return ReProgram(program, mc);
}

uint32_t capture_count(const ReProgram& p) {
  uint32_t n = 0;
  pcre2_pattern_info(p.code(), PCRE2_INFO_CAPTURECOUNT, &n);
  return n;
}

// Reads the name table, whose entries all have entry_size bytes: the group number in two bytes,
// high byte first, then the name with a terminating zero. An entry starting with the bytes 1 and 2
// would be group 1 * 256 + 2 = 258.
ReGroupNames named_groups(const ReProgram& p) {
  uint32_t count = 0, entry_size = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(p.code(), PCRE2_INFO_NAMECOUNT, &count);
  pcre2_pattern_info(p.code(), PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
  pcre2_pattern_info(p.code(), PCRE2_INFO_NAMETABLE, &table);
  ReGroupNames names;
  for (uint32_t i = 0; i < count; ++i) {
    PCRE2_SPTR entry = table + size_t(i) * entry_size;
    uint32_t number = (uint32_t(entry[0]) << 8) | entry[1];
    names.emplace_back(reinterpret_cast<const char*>(entry + 2), number);
  }
  // The engine keeps its table in name order.
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return names;
}

// Writes the flags as an inline group that goes in front of the translated pattern. RE_IGNORECASE
// | RE_MULTILINE, which is 2 + 8 = 10, becomes "(?im)", and 0 adds nothing.
std::string flag_prefix(uint64_t flags) {
  if (flags == 0) return {};
  std::string f = "(?";
  if (flags & RE_IGNORECASE) f += 'i';
  if (flags & RE_MULTILINE) f += 'm';
  if (flags & RE_DOTALL) f += 's';
  if (flags & RE_VERBOSE) f += 'x';
  return f + ")";
}


// Whether s is digits, digits ",", digits "," digits, or "," digits.
bool is_repeat_count(std::string_view s) {
  size_t comma = s.find(',');
  auto digits = [](std::string_view d) {
    if (d.empty()) return false;
    for (char c : d)
      if (!is_ascii_digit(c)) return false;
    return true;
  };
  if (comma == std::string_view::npos) return digits(s);
  // Only the first comma splits the text. With "1,2,3" hi is "2,3", which the digit test rejects
  // because of its second comma.
  std::string_view lo = s.substr(0, comma), hi = s.substr(comma + 1);
  if (lo.empty()) return digits(hi);
  return digits(lo) && (hi.empty() || digits(hi));
}

// ---- the per-thread cache -------------------------------------------------------------------

struct RegexKeyView {
  // Borrowed from the caller, so a view serves for a lookup but is not stored; the entry that is
  // kept gets a RegexKey with its own copy.
  std::string_view pattern;
  uint64_t flags;
};

struct RegexKey {
  std::string pattern;
  uint64_t flags;
  // Lets the hash and the comparison be written once for the view, since a stored key converts to
  // it without copying the pattern.
  operator RegexKeyView() const { return {pattern, flags}; }
};

// is_transparent here and in RegexKeyEqual together allow find() to take a RegexKeyView, so a
// cache hit builds no std::string.
struct RegexKeyHash {
  using is_transparent = void;
  size_t operator()(RegexKeyView k) const {
    // The flags are multiplied so that their few low bits reach the upper half of the hash as
    // well. With flags 0 the result is the plain hash of the pattern.
    return std::hash<std::string_view>{}(k.pattern) ^ (k.flags * 0x9E3779B97F4A7C15ull);
  }
};

struct RegexKeyEqual {
  using is_transparent = void;
  bool operator()(RegexKeyView a, RegexKeyView b) const { return a.flags == b.flags && a.pattern == b.pattern; }
};

// Every distinct (pattern, flags) compiled on a thread, kept until the thread ends.
struct RegexCache {
  std::unordered_map<RegexKey, PyValue, RegexKeyHash, RegexKeyEqual> entries;
};

// One cache per thread, so lookups and inserts need no lock. The reference must not be handed to
// another thread.
RegexCache& regex_cache() {
  thread_local RegexCache cache;
  return cache;
}

// ---- matching --------------------------------------------------------------------------------

struct MatchDataDeleter {
  void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// Sized from the program's own capture count, so there is a pair for every group and pcre2_match
// has no reason to report a vector that is too small.
PyResult<MatchData> new_match_data(const ReProgram& p) {
  MatchData md(pcre2_match_data_create_from_pattern(p.code(), nullptr));
  if (!md) return re_error("out of memory");
  return md;
}

PCRE2_SPTR subject_of(std::string_view text) {
  // The engine refuses a null subject even when it is empty.
  return reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : "");
}

// One search from byte offset start (the text before it stays visible to look-behind).
// True on a match, whose spans are then in md.
PyResult<bool> run_program(const ReProgram& p, std::string_view text, size_t start, uint32_t options,
                           pcre2_match_data* md) {
  // start is a byte offset and must lie on a character boundary. With PCRE2_NO_UTF_CHECK among the
  // options the engine no longer verifies that.
  int rc = pcre2_match(p.code(), subject_of(text), text.size(), start, options, md, p.context());
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  // Other negative codes are real failures, such as an exhausted match or depth limit. They become
  // an re.error, so a pattern that gave up is not mistaken for one that found nothing.
  if (rc < 0) return re_error(engine_message(rc));
  return true;
}

// Copies the offsets out of md, which the next search overwrites. A group that took no part stays
// an empty optional, which differs from a group that matched an empty string.
ReSpans spans_of(pcre2_match_data* md) {
  uint32_t pairs = pcre2_get_ovector_count(md);
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
  ReSpans spans(pairs);
  for (uint32_t g = 0; g < pairs; ++g) {
    if (ov[2 * g] != PCRE2_UNSET) spans[g] = ReSpan{ov[2 * g], ov[2 * g + 1]};
  }
  return spans;
}

// Builds a Match that stands on its own, with copies of the group names and a handle to the text,
// so it does not refer back to the pattern.
PyValue make_match_value(const RePattern& pattern, ReSpans spans, const PyValue& text) {
  auto* m = new ReMatch;
  // Guarantees an entry for each group from 0 to group_count. Later code indexes spans by group
  // number and takes size() - 1 as the highest valid one.
  spans.resize(size_t(pattern.group_count) + 1);
  m->spans = std::move(spans);
  m->group_names = pattern.group_names;
  m->text = text;
  m->text_bytes = text.str_view().size();
  return PyValue::from_shared(Kind::Match, m);
}

std::string_view span_text(const ReMatch& m, const ReSpan& s) {
  return m.text.str_view().substr(s.start, s.end - s.start);
}

// ---- group keys --------------------------------------------------------------------------------

PyResult<size_t> group_index(const ReGroupNames& names, size_t group_count, const PyValue& key) {
  // A string key is looked up only among the names, so "1" does not mean group 1. Integers are
  // accepted from 0 to group_count, and everything else gives an index error.
  if (key.is(Kind::Str)) {
    for (const auto& [name, number] : names)
      if (name == key.str_view()) return size_t(number);
    return index_error();
  }
  if (key.is(Kind::Int) && key.as_int() >= 0 && uint64_t(key.as_int()) <= group_count) return size_t(key.as_int());
  return index_error();
}

PyResult<size_t> match_group_index(const ReMatch& m, const PyValue& key) {
  return group_index(m.group_names, m.spans.size() - 1, key);
}

// Converts a stored byte position into the one Python code sees. After a leading "é", which takes
// two bytes in UTF-8, byte 2 is character 1.
int64_t char_offset(const ReMatch& m, size_t byte) { return int64_t(char_index_of_byte(m.text.str_view(), byte)); }

// ---- substitution templates ------------------------------------------------------------------

// A template read into literal runs and group references (group >= 0).
struct TemplatePiece {
  std::string literal;
  // -1 marks a literal run. In a piece with a group the literal stays empty.
  int64_t group = -1;
};

// A group number as written in a template ("+" and leading zeros allowed), or nothing.
std::optional<std::string> template_number(std::string_view name) {
  if (!name.empty() && name[0] == '+') name.remove_prefix(1);
  if (name.empty()) return std::nullopt;
  for (char c : name)
    if (!is_ascii_digit(c)) return std::nullopt;
  // Leading zeros go so that the length check in parse_template counts significant digits: "+007"
  // gives "7", and "000" gives "0".
  size_t first = name.find_first_not_of('0');
  return std::string(first == std::string_view::npos ? std::string_view("0") : name.substr(first));
}

// Splits the template into pieces in output order. With at least one group in the pattern, "a\1b"
// gives the literal "a", a reference to group 1 and the literal "b". References are checked
// against the pattern here, which lets append_template index spans without a check of its own.
PyResult<std::vector<TemplatePiece>> parse_template(std::string_view t, const RePattern& pattern) {
  // Starts with one empty literal so that pieces.back() is valid from the first character on.
  std::vector<TemplatePiece> pieces(1);
  // Gives the run that text should be added to, and opens a new one when the last piece is a
  // reference. The returned reference must be used at once, as a later push may move the pieces.
  auto literal = [&]() -> std::string& {
    if (pieces.back().group >= 0) pieces.emplace_back();
    return pieces.back().literal;
  };
  // number: decimal digits without leading zeros.
  auto reference = [&](std::string_view number) -> PyStatus {
    // Starts above every possible group count. A number of more than ten digits is not parsed at
    // all and so fails the check below, while ten digits always fit in 64 bits.
    uint64_t g = UINT64_MAX;
    if (number.size() <= 10) std::from_chars(number.data(), number.data() + number.size(), g);
    if (g > pattern.group_count) return re_error("invalid group reference " + std::string(number));
    pieces.push_back({{}, int64_t(g)});
    return {};
  };
  size_t i = 0;
  while (i < t.size()) {
    char c = t[i];
    if (c != '\\') {
      literal() += c;
      ++i;
      continue;
    }
    if (i + 1 == t.size()) {
      literal() += '\\';
      break;
    }
    char e = t[i + 1];
    if (is_ascii_digit(e)) {
      // Takes a second digit whenever there is one, so "\10" means group 10 and not group 1
      // followed by "0".
      size_t len = (i + 2 < t.size() && is_ascii_digit(t[i + 2])) ? 2 : 1;
      auto number = template_number(t.substr(i + 1, len));
      ZU_CHECK(reference(*number));
      i += 1 + len;
      continue;
    }
    switch (e) {
      case '\\': literal() += '\\'; break;
      case 'a': literal() += '\a'; break;
      case 'f': literal() += '\f'; break;
      case 'n': literal() += '\n'; break;
      case 'r': literal() += '\r'; break;
      case 't': literal() += '\t'; break;
      case 'v': literal() += '\v'; break;
      case 'g': {
        // The character after "g" stands for "<"; the name runs to the next ">".
        size_t name_start = i + 2;
        if (name_start < t.size()) utf8_next(t, name_start);
        size_t close = t.find('>', name_start);
        if (close == std::string_view::npos) return re_error("missing >");
        std::string_view name = t.substr(name_start, close - name_start);
        // A name made of digits is read as a number first; only other names are looked up among
        // the pattern's groups.
        if (auto number = template_number(name)) {
          ZU_CHECK(reference(*number));
        } else {
          auto found = std::find_if(pattern.group_names.begin(), pattern.group_names.end(),
                                    [&](const auto& p) { return p.first == name; });
          if (found == pattern.group_names.end())
            return re_error("unknown group name '" + std::string(name) + "'");
          pieces.push_back({{}, int64_t(found->second)});
        }
        // Resumes after the ">", and continue skips the i += 2 below, which is meant for the
        // two-character escapes.
        i = close + 1;
        continue;
      }
      default:
        // Unknown ASCII letters are an error, while other characters keep their backslash, so "\."
        // yields both characters. If e is the first byte of a longer character, the loop adds the
        // remaining bytes to the same literal run.
        if ((e >= 'a' && e <= 'z') || (e >= 'A' && e <= 'Z')) return re_error(std::string("bad escape \\") + e);
        literal() += '\\';
        literal() += e;
    }
    i += 2;
  }
  return pieces;
}

void append_template(std::string& out, const std::vector<TemplatePiece>& pieces, const ReMatch& m) {
  for (const auto& piece : pieces) {
    out += piece.literal;
    // A group that did not take part adds nothing to the output.
    if (piece.group >= 0 && m.spans[size_t(piece.group)]) out += span_text(m, *m.spans[size_t(piece.group)]);
  }
}

// The caller must have checked that args has an element i.
PyResult<PyValue> require_str_arg(std::span<const PyValue> args, size_t i) {
  if (!args[i].is(Kind::Str)) return type_error("a str is required");
  return args[i];
}

}  // namespace

// ---- ReProgram ---------------------------------------------------------------------------------

ReProgram& ReProgram::operator=(ReProgram&& o) noexcept {
  if (this != &o) {
    // old takes the current handles and frees them at the end of this block, after the new ones
    // are in place. The self-assignment test keeps an object from emptying itself.
    ReProgram old(std::move(*this));
    code_ = std::exchange(o.code_, nullptr);
    context_ = std::exchange(o.context_, nullptr);
  }
  return *this;
}

ReProgram::~ReProgram() {
  pcre2_code_free(code_);
  pcre2_match_context_free(context_);
}

// ---- translation and compilation ---------------------------------------------------------------

PyResult<std::string> re_translate(std::string_view p, uint64_t flags) {
  // "$" without MULTILINE: the very end, or just before a newline that ends the text.
  static constexpr std::string_view end_of_text = "(?:\\z|(?=\\n\\z))";
  // The result is built in one pass over the bytes. Everything tested for is ASCII, so the bytes
  // of longer UTF-8 characters fall through to the plain copy.
  std::string out;
  out.reserve(p.size() + 8);
  bool in_class = false;
  size_t i = 0;
  while (i < p.size()) {
    char c = p[i];
    // An escape is consumed as a pair, so an escaped "$", "[" or "{" is not translated again. "\Z"
    // becomes "\z" because in PCRE2 "\Z" also matches before a final newline, whereas in Python it
    // means the very end.
    if (c == '\\') {
      if (i + 1 == p.size()) return re_error("bad escape (end of pattern)");
      if (!in_class && p[i + 1] == 'Z') {
        out += "\\z";
      } else {
        out += c;
        out += p[i + 1];
      }
      i += 2;
      continue;
    }
    if (in_class) {
      if (c == '[') {
        out += "\\[";  // never a nested class
      } else {
        out += c;
        if (c == ']') in_class = false;
      }
      ++i;
      continue;
    }
    switch (c) {
      case '$':
        if (flags & RE_MULTILINE)
          out += '$';
        else
          out += end_of_text;
        ++i;
        break;
      case '[':
        out += '[';
        ++i;
        if (i < p.size() && p[i] == '^') {
          out += '^';
          ++i;
        }
        // Handled before in_class is set, because the loop would otherwise take this "]" for the
        // end of the class. "[]a]" becomes "[\]a]".
        if (i < p.size() && p[i] == ']') {  // a "]" first in a class is a literal
          out += "\\]";
          ++i;
        }
        in_class = true;
        break;
      case '{': {
        // Only digits and one comma can make a repeat count, so the scan stops at anything else.
        size_t j = i + 1;
        while (j < p.size() && (is_ascii_digit(p[j]) || p[j] == ',')) ++j;
        std::string_view content = p.substr(i + 1, j - i - 1);
        if (j < p.size() && p[j] == '}' && is_repeat_count(content)) {
          out += '{';
          // "a{,3}" is written as "a{0,3}", so its meaning does not rest on how the engine reads a
          // missing lower bound.
          if (content[0] == ',') out += '0';
          out += content;
          out += '}';
          i = j + 1;
        } else {
          out += "\\{";
          ++i;
        }
        break;
      }
      case '}':
        out += "\\}";
        ++i;
        break;
      default:
        out += c;
        ++i;
    }
  }
  return out;
}

size_t regex_cache_size() { return regex_cache().entries.size(); }

// Only patterns that compiled are cached, so a bad pattern is translated and refused anew on each
// call. A hit returns before the flag check, which is sound because unsupported flags never get
// into the cache.
PyResult<PyValue> re_compile(std::string_view pattern, uint64_t flags) {
  RegexCache& cache = regex_cache();
  if (auto hit = cache.entries.find(RegexKeyView{pattern, flags}); hit != cache.entries.end()) return hit->second;

  if (flags & ~(RE_IGNORECASE | RE_MULTILINE | RE_DOTALL | RE_VERBOSE))
    return unsupported_error("re flags " + std::to_string(flags));
  ZU_TRY(std::string translated, re_translate(pattern, flags));
  std::string text = flag_prefix(flags) + translated;

  auto* compiled = new RePattern;
  // Wrapped before the steps that can fail, so that an early return from ZU_TRY releases the
  // half-built pattern through value.
  PyValue value = PyValue::from_shared(Kind::Pattern, compiled);
  ZU_TRY(compiled->search_program, compile_program(text, 0));
  ZU_TRY(compiled->match_program, compile_program(text, PCRE2_ANCHORED));
  ZU_TRY(compiled->fullmatch_program, compile_program(text, PCRE2_ANCHORED | PCRE2_ENDANCHORED));
  ZU_TRY(compiled->tail_program, compile_program(text, PCRE2_ENDANCHORED));
  compiled->pattern = std::string(pattern);
  compiled->flags = flags;
  // The four programs share one text and so have the same groups; the search program speaks for
  // them all.
  compiled->group_count = capture_count(compiled->search_program);
  compiled->group_names = named_groups(compiled->search_program);

  cache.entries.emplace(RegexKey{std::string(pattern), flags}, value);
  return value;
}

// ---- match, split, sub ----------------------------------------------------------------------

PyResult<PyValue> re_match(const RePattern& pattern, std::string_view mode, const PyValue& text, int64_t pos) {
  std::string_view s = text.str_view();
  // Turns the character position into a byte offset once; everything below works in bytes. Zero
  // and negative positions mean the start of the text.
  size_t p = pos <= 0 ? 0 : byte_offset_of_char(s, size_t(pos));
  const ReProgram* program = nullptr;
  uint32_t options = 0;
  if (mode == "search") {
    program = &pattern.search_program;
  } else if (mode == "match") {
    program = p == 0 ? &pattern.match_program : &pattern.search_program;
    // From a later position only a match that begins there counts.
    if (p > 0) options = PCRE2_ANCHORED;
  } else if (mode == "fullmatch") {
    // The tail program is anchored only at its end, so the match-time option has to fix its
    // beginning at p.
    program = p == 0 ? &pattern.fullmatch_program : &pattern.tail_program;
    if (p > 0) options = PCRE2_ANCHORED;
  } else {
    // This call must not return, as program is still null on this path.
    internal_fault("unknown re mode " + std::string(mode));
  }
  ZU_TRY(MatchData md, new_match_data(*program));
  ZU_TRY(bool found, run_program(*program, s, p, options, md.get()));
  if (!found) return PyValue::none();
  return make_match_value(pattern, spans_of(md.get()), text);
}

// Collects the matches from left to right, reusing one match data block. An error in a later
// search discards the matches found so far.
PyResult<std::vector<ReSpans>> re_find_captures(const ReProgram& program, std::string_view text) {
  ZU_TRY(MatchData md, new_match_data(program));
  std::vector<ReSpans> matches;
  std::optional<size_t> last_end;
  uint32_t options = 0;
  size_t start = 0;
  while (start <= text.size()) {
    ZU_TRY(bool found, run_program(program, text, start, options, md.get()));
    if (!found) break;
    options = PCRE2_NO_UTF_CHECK;  // the first search checked the whole text
    ReSpans spans = spans_of(md.get());
    ReSpan whole = *spans[0];
    bool empty = whole.start == whole.end;
    // An empty match that touches the end of the last recorded one is left out. For "x*" on "axb"
    // the searches give 0-0, 1-2, 2-2 and 3-3, and 2-2 is dropped because last_end is already 2.
    if (!(empty && last_end == whole.end)) {
      last_end = whole.end;
      matches.push_back(std::move(spans));
    }
    if (!empty) {
      start = whole.end;
    } else {
      if (whole.end >= text.size()) break;
      start = whole.end;
      // An empty match does not move the position, so without this step the loop would find it
      // forever. It moves by a whole character because a start inside one would go unnoticed with
      // the UTF check turned off.
      utf8_next(text, start);
    }
  }
  return matches;
}

// Each cut adds the text before the match and then one item per group, with None for a group that
// took no part. "(,)" on "a,b" gives "a", ",", "b". All matches are found first; maxsplit only
// ends the walk over them.
PyResult<PyValue> re_split(const RePattern& pattern, const PyValue& text, int64_t maxsplit) {
  std::string_view s = text.str_view();
  ZU_TRY(auto matches, re_find_captures(pattern.search_program, s));
  std::vector<PyValue> items;
  size_t previous = 0;
  int64_t used = 0;
  for (const auto& spans : matches) {
    if (maxsplit > 0 && used >= maxsplit) break;
    ++used;
    items.push_back(make_str_value(s.substr(previous, spans[0]->start - previous)));
    for (size_t g = 1; g <= pattern.group_count; ++g) {
      if (g < spans.size() && spans[g])
        items.push_back(make_str_value(s.substr(spans[g]->start, spans[g]->end - spans[g]->start)));
      else
        items.push_back(PyValue::none());
    }
    previous = spans[0]->end;
  }
  items.push_back(make_str_value(s.substr(previous)));
  return make_list_value(std::move(items));
}

PyResult<PyValue> re_sub(const RePattern& pattern, const PyValue& repl, const PyValue& text) {
  std::string_view s = text.str_view();
  ZU_TRY(auto matches, re_find_captures(pattern.search_program, s));
  // Without a match the original value comes back as it is, and repl is not looked at: neither a
  // wrong type nor a bad template is reported then.
  if (matches.empty()) return text;
  if (!repl.is(Kind::Str) && !repl.is(Kind::Function)) return type_error("repl must be a str or a function");

  std::vector<TemplatePiece> pieces;
  if (repl.is(Kind::Str)) {
    // The template does not depend on the match, so reading it once is reading it for each.
    ZU_TRY(pieces, parse_template(repl.str_view(), pattern));
  }
  std::string out;
  size_t previous = 0;
  for (auto& spans : matches) {
    // Copied before spans is moved into the Match, since its end is still needed to set previous.
    ReSpan whole = *spans[0];
    out += s.substr(previous, whole.start - previous);
    PyValue match = make_match_value(pattern, std::move(spans), text);
    if (repl.is(Kind::Str)) {
      append_template(out, pieces, match_of(match));
    } else {
      // The function gets the Match as its only argument. An error from it ends the substitution,
      // and the output built so far is dropped.
      ZU_TRY(PyValue result, py_call(repl, std::span<const PyValue>(&match, 1)));
      out += py_str(result);
    }
    previous = whole.end;
  }
  out += s.substr(previous);
  return make_str_value(std::move(out));
}

// ---- Match methods and item access --------------------------------------------------------------

PyResult<PyValue> match_group(const ReMatch& m, const PyValue& key) {
  ZU_TRY(size_t g, match_group_index(m, key));
  if (!m.spans[g]) return PyValue::none();
  return make_str_value(span_text(m, *m.spans[g]));
}

PyResult<PyValue> re_match_method(const ReMatch& m, std::string_view name, std::span<const PyValue> args) {
  if (name == "group") {
    // No key or one key gives the bare group text; two or more give a tuple in the order of the
    // keys, and one invalid key fails the whole call.
    if (args.empty()) return match_group(m, PyValue::integer(0));
    if (args.size() == 1) return match_group(m, args[0]);
    std::vector<PyValue> items;
    for (const auto& key : args) {
      ZU_TRY(PyValue item, match_group(m, key));
      items.push_back(std::move(item));
    }
    return make_tuple_value(std::move(items));
  }
  if (name == "groups") {
    PyValue fallback = args.empty() ? PyValue::none() : args[0];
    std::vector<PyValue> items;
    for (size_t g = 1; g < m.spans.size(); ++g)
      items.push_back(m.spans[g] ? make_str_value(span_text(m, *m.spans[g])) : fallback);
    return make_tuple_value(std::move(items));
  }
  if (name == "start" || name == "end" || name == "span") {
    // The key is checked before the spans are read, so an unknown group is an index error, while a
    // known group that took no part reports -1 for both ends.
    ZU_TRY(size_t g, match_group_index(m, args.empty() ? PyValue::integer(0) : args[0]));
    int64_t start = m.spans[g] ? char_offset(m, m.spans[g]->start) : -1;
    int64_t end = m.spans[g] ? char_offset(m, m.spans[g]->end) : -1;
    if (name == "start") return PyValue::integer(start);
    if (name == "end") return PyValue::integer(end);
    return make_tuple_value({PyValue::integer(start), PyValue::integer(end)});
  }
  return unsupported_error("Match." + std::string(name));
}

PyResult<PyValue> match_call_method(const PyValue& match, std::string_view name, std::span<const PyValue> args) {
  return re_match_method(match_of(match), name, args);
}

PyResult<PyValue> match_getitem(const PyValue& match, const PyValue& key) { return match_group(match_of(match), key); }

// ---- Pattern methods ----------------------------------------------------------------------------

PyResult<PyValue> pattern_call_method(const PyValue& pattern, std::string_view name, std::span<const PyValue> args) {
  const RePattern& p = pattern_of(pattern);
  if (name == "match" || name == "split") {
    if (args.empty()) return type_error(std::string(name) + "()");
    ZU_TRY(PyValue text, require_str_arg(args, 0));
    // The optional second argument is the start position for match and the limit for split. Its
    // default of 0 means the beginning of the text and no limit.
    int64_t number = 0;
    if (args.size() > 1) {
      ZU_TRY(number, value_to_i64(args[1]));
    }
    if (name == "match") return re_match(p, "match", text, number);
    return re_split(p, text, number);
  }
  if (name == "sub") {
    if (args.size() < 2) return type_error("sub()");
    ZU_TRY(PyValue text, require_str_arg(args, 1));
    return re_sub(p, args[0], text);
  }
  return unsupported_error("re." + std::string(name));
}

// ---- text forms ----------------------------------------------------------------------------------

std::string pattern_repr(const PyValue& pattern) { return "re.compile(" + str_repr(pattern_of(pattern).pattern) + ")"; }

std::string match_repr(const PyValue& match) {
  const ReMatch& m = match_of(match);
  const ReSpan& whole = *m.spans[0];
  return "<re.Match object; span=(" + std::to_string(char_offset(m, whole.start)) + ", " +
         std::to_string(char_offset(m, whole.end)) + "), match=" + str_repr(span_text(m, whole)) + ">";
}

}  // namespace zu
