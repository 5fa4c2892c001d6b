/*
 * Tests a layer that gives Python's re behaviour: translating pattern text, compiling it with
 * flags, matching, splitting, substituting and printing. re_compile returns a PyValue, pattern_of
 * exposes its RePattern, and re_match, re_split or re_sub run that on a str value. Small helpers
 * wrap this path and reduce results to plain spans or strings that tables of cases can compare.
 * Compiled patterns are cached per thread, which the cache test shows by compiling the same text
 * on two threads. Offsets read through a Match count characters, whereas re_find_captures reports
 * bytes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/py.h"
#include "runtime/py_text.h"
#include "runtime/pyre.h"

namespace zu {
namespace {

// Uses EXPECT and not ASSERT because ASSERT macros return void and cannot stand in a function with
// a result. After a failure the caller receives a default PyValue and goes on.
PyValue compile_ok(std::string_view pattern, uint64_t flags = 0) {
  auto r = re_compile(pattern, flags);
  EXPECT_TRUE(r.ok()) << pattern << ": " << (r.ok() ? "" : r.error().message);
  return r.ok() ? r.value() : PyValue();
}

// A Match value or None, from pattern text, mode, subject and pos.
PyValue run_match(std::string_view pattern, std::string_view mode, std::string_view text, int64_t pos = 0,
                  uint64_t flags = 0) {
  // p is released when this function returns, so the Match handed back must not depend on the
  // caller keeping the pattern.
  PyValue p = compile_ok(pattern, flags);
  auto r = re_match(pattern_of(p), mode, make_str_value(text), pos);
  EXPECT_TRUE(r.ok()) << pattern << ": " << (r.ok() ? "" : r.error().message);
  return r.ok() ? r.value() : PyValue();
}

// The character span of group 0, or nothing when there is no match.
std::optional<std::pair<int64_t, int64_t>> span_of(const PyValue& m) {
  // Whatever is not a Match becomes an empty optional, including the default PyValue that
  // run_match returns after a failure it has already reported.
  if (!m.is(Kind::Match)) return std::nullopt;
  // With no arguments, span refers to group 0. Its result is a tuple of start and end.
  auto r = match_call_method(m, "span", {});
  const auto& items = r.value().as_tuple()->items;
  return std::pair{items[0].as_int(), items[1].as_int()};
}

// Items of a list or tuple as texts; None as "<None>".
std::vector<std::string> texts_of(const PyValue& v) {
  std::vector<std::string> out;
  // The marker keeps a group that took no part apart from one that matched the empty string. Any
  // item that is not a str gets it, not just None.
  for (const auto& item : sequence_items(v)) out.push_back(item.is(Kind::Str) ? item.as_str() : "<None>");
  return out;
}

// The message is compared in full, so rewording an error in the runtime breaks the tests that use
// this.
void expect_error(const PyError& e, ErrKind kind, std::string_view message) {
  EXPECT_EQ(e.kind, kind) << e.message;
  EXPECT_EQ(e.message, message);
}

using Span = std::optional<std::pair<int64_t, int64_t>>;
// Two empty optionals compare equal and an empty one never equals a span, so NO_MATCH can sit in
// the same column as real spans.
constexpr Span NO_MATCH = std::nullopt;
Span span(int64_t a, int64_t b) { return std::pair{a, b}; }

TEST(ReTranslate, RewritesPythonSyntax) {
  struct Case {
    const char* pattern;
    uint64_t flags;
    const char* translated;
  };
  // Without RE_MULTILINE, $ accepts the very end or the place before one final newline, hence the
  // two-way group; with the flag it is left alone. Inside a class $, \Z and braces stay as they
  // are, while a leading ] and an inner [ are escaped. A brace that does not form a count is
  // escaped as literal text, and {,5} gains its lower bound 0. In x{{2}} the first brace is
  // literal, {2} then repeats that brace, and the last one is literal again.
  const Case cases[] = {
      {R"(a$)", 0, R"(a(?:\z|(?=\n\z)))"},
      {R"(a$)", RE_MULTILINE, R"(a$)"},
      {R"(a\$)", 0, R"(a\$)"},
      {R"([$]$)", 0, R"([$](?:\z|(?=\n\z)))"},
      {R"(\Z)", 0, R"(\z)"},
      {R"([\Z])", 0, R"([\Z])"},
      {R"(\\Z)", 0, R"(\\Z)"},
      {R"([]a])", 0, R"([\]a])"},
      {R"([^]a])", 0, R"([^\]a])"},
      {R"([a[b])", 0, R"([a\[b])"},
      {R"([a\]b])", 0, R"([a\]b])"},
      {R"([{}]{2})", 0, R"([{}]{2})"},
      {R"(x{2})", 0, R"(x{2})"},
      {R"(x{2,})", 0, R"(x{2,})"},
      {R"(x{2,5})", 0, R"(x{2,5})"},
      {R"(x{,5})", 0, R"(x{0,5})"},
      {R"(x{})", 0, R"(x\{\})"},
      {R"(x{,})", 0, R"(x\{,\})"},
      {R"(x{a})", 0, R"(x\{a\})"},
      {R"(x{2,3,4})", 0, R"(x\{2,3,4\})"},
      {R"(x{ 2})", 0, R"(x\{ 2\})"},
      {R"(x{2)", 0, R"(x\{2)"},
      {R"(x{{2}})", 0, R"(x\{{2}\})"},
      {R"(a})", 0, R"(a\})"},
      {"h\xC3\xA9{2}", 0, "h\xC3\xA9{2}"},
  };
  for (const auto& c : cases) {
    auto r = re_translate(c.pattern, c.flags);
    ASSERT_TRUE(r.ok()) << c.pattern;
    EXPECT_EQ(r.value(), c.translated) << c.pattern;
  }
}

TEST(ReTranslate, TrailingBackslashIsAnError) {
  // The third pattern also leaves its class open, and the backslash is what must be reported.
  for (const char* p : {"\\", "ab\\", "[a\\"}) {
    auto r = re_compile(p, 0);
    ASSERT_FALSE(r.ok()) << p;
    expect_error(r.error(), ErrKind::Other, "re.error: bad escape (end of pattern)");
  }
  // An escaped backslash at the end is complete.
  EXPECT_TRUE(re_compile("ab\\\\", 0).ok());
}

TEST(ReTranslate, TranslatedPatternsMatchAsPythonDoes) {
  struct Case {
    const char* pattern;
    const char* mode;
    const char* text;
    Span expected;
  };
  // In "xxxy", x{,2}y fails at 0 because two x are not followed by y, then matches from 1 to 4. On
  // "a\n", a$ succeeds as a search but not as a fullmatch, since the look-ahead consumes nothing
  // and leaves the newline over. x{2,3,4} is no count, so it matches its own eight characters.
  const Case cases[] = {
      {"a$", "fullmatch", "a", span(0, 1)},
      {"a$", "search", "a\n", span(0, 1)},
      {"a$", "search", "a\nb", NO_MATCH},
      {"a$", "fullmatch", "a\n", NO_MATCH},
      {"a\\Z", "search", "a\n", NO_MATCH},
      {"a\\Z", "search", "ba", span(1, 2)},
      {"[]a]+", "search", "x]a]", span(1, 4)},
      {"[^]a]+", "search", "]a-b", span(2, 4)},
      {"[a[b]+", "search", "x[ab", span(1, 4)},
      {"x{a}", "fullmatch", "x{a}", span(0, 4)},
      {"x{,2}y", "search", "xxxy", span(1, 4)},
      {"x{2,3,4}", "fullmatch", "x{2,3,4}", span(0, 8)},
      {"a}", "fullmatch", "a}", span(0, 2)},
      {"(?P<q>a)(?P=q)", "fullmatch", "aa", span(0, 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(span_of(run_match(c.pattern, c.mode, c.text)), c.expected) << c.pattern << " " << c.mode;
}

TEST(ReFlags, PrefixSetsInlineFlags) {
  struct Case {
    const char* pattern;
    uint64_t flags;
    const char* mode;
    const char* text;
    Span expected;
  };
  // É takes two bytes but its span is (0, 1), as spans count characters. In verbose mode a comment
  // runs to the end of its line, so anything added after the pattern on that same line to anchor
  // it would be swallowed; the match and fullmatch rows would show this.
  const Case cases[] = {
      {"abc", RE_IGNORECASE, "fullmatch", "ABC", span(0, 3)},
      {"\xC3\x89", RE_IGNORECASE, "search", "\xC3\xA9", span(0, 1)},  // É matches é
      {"^b$", RE_MULTILINE, "search", "a\nb\nc", span(2, 3)},
      {"^b$", 0, "search", "a\nb\nc", NO_MATCH},
      {"a.b", RE_DOTALL, "fullmatch", "a\nb", span(0, 3)},
      {"a.b", 0, "fullmatch", "a\nb", NO_MATCH},
      {"a b  # letters", RE_VERBOSE, "search", "xab", span(1, 3)},
      // The anchored forms of a verbose pattern keep their trailing comment to itself.
      {"a b  # letters", RE_VERBOSE, "match", "ab", span(0, 2)},
      {"a b  # letters", RE_VERBOSE, "fullmatch", "ab", span(0, 2)},
      {"(?x) a b # letters", 0, "fullmatch", "ab", span(0, 2)},
      {"B", RE_IGNORECASE | RE_MULTILINE | RE_DOTALL | RE_VERBOSE, "search", "ab", span(1, 2)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(span_of(run_match(c.pattern, c.mode, c.text, 0, c.flags)), c.expected) << c.pattern << " " << c.mode;
}

TEST(ReFlags, OtherBitsAreRefused) {
  // The message gives the whole flags value and not just the refused bit, so 2 | 256 reads "re
  // flags 258". The top bit must print as an unsigned number.
  for (uint64_t flags : {uint64_t(1), uint64_t(32), uint64_t(2 | 256), uint64_t(1) << 63}) {
    auto r = re_compile("a", flags);
    ASSERT_FALSE(r.ok());
    expect_error(r.error(), ErrKind::Unsupported, "re flags " + std::to_string(flags));
  }
}

TEST(ReCompile, EngineRefusalIsAnReErrorAndNotCached) {
  // The count belongs to this thread's cache and may already hold patterns from earlier tests, so
  // it is compared with itself and not with a fixed number.
  size_t before = regex_cache_size();
  for (const char* p : {"(", "a)", "*a", "[a", "(?P<1>a)", "a\\C"}) {
    auto r = re_compile(p, 0);
    ASSERT_FALSE(r.ok()) << p;
    EXPECT_EQ(r.error().kind, ErrKind::Other);
    // rfind with position 0 can only find the prefix at the start, which makes this a starts-with
    // test.
    EXPECT_EQ(r.error().message.rfind("re.error: ", 0), 0u) << r.error().message;
    // The prefix "re.error: " is 10 characters long, so a longer message has some text of its own.
    EXPECT_GT(r.error().message.size(), 10u);
  }
  auto r = re_compile("(", 0);
  EXPECT_EQ(r.error().message, "re.error: missing closing parenthesis");
  EXPECT_EQ(regex_cache_size(), before);
}

TEST(ReCompile, GroupCountAndNamesInGroupOrder) {
  PyValue p = compile_ok("(?P<z>a)(b)(?:c)(?P<a>d)");
  const RePattern& rp = pattern_of(p);
  EXPECT_EQ(rp.group_count, 3u);
  // (?:c) takes no number, so d is group 3, and the unnamed group 2 counts towards group_count but
  // has no entry. Names are listed by group number, z before a, not alphabetically.
  ReGroupNames expected = {{"z", 1}, {"a", 3}};
  EXPECT_EQ(rp.group_names, expected);
  EXPECT_EQ(rp.pattern, "(?P<z>a)(b)(?:c)(?P<a>d)");
}

TEST(RegexCache, SharedOnOneThreadFreshOnAnother) {
  PyValue first = compile_ok("cache-(\\d+)");
  PyValue again = compile_ok("cache-(\\d+)");
  // Equal addresses mean that both calls returned the same object and not two equal ones.
  EXPECT_EQ(first.shared(), again.shared());
  // The flags are part of what identifies a cached pattern, so the same text with RE_IGNORECASE
  // gives another object.
  EXPECT_NE(compile_ok("cache-(\\d+)", RE_IGNORECASE).shared(), first.shared());

  // The addresses are kept as integers, so those from the other thread can be compared after its
  // objects may be gone. first stays alive throughout, so its address cannot be reused there and
  // the inequality means something.
  auto here = reinterpret_cast<uintptr_t>(first.shared());
  uintptr_t there = 0, there_again = 0;
  size_t there_size = 0;
  std::thread t([&] {
    PyValue a = compile_ok("cache-(\\d+)");
    PyValue b = compile_ok("cache-(\\d+)");
    there = reinterpret_cast<uintptr_t>(a.shared());
    there_again = reinterpret_cast<uintptr_t>(b.shared());
    there_size = regex_cache_size();
  });
  // The join must come before the reads below, since the thread writes to these locals by
  // reference.
  t.join();
  EXPECT_NE(there, here);
  EXPECT_EQ(there, there_again);
  EXPECT_EQ(there_size, 1u);  // a new thread starts with an empty cache
}

TEST(ReMatch, ModesAndPositions) {
  struct Case {
    const char* pattern;
    const char* mode;
    const char* text;
    int64_t pos;
    Span expected;
  };
  // A pos out of range is clamped: -5 acts as 0 and 100 as the length, 3. A match starts looking
  // at pos, but the text is not cut there, so ^ still means the real start and fails at 1. In
  // "héllo" the two l are bytes 3 to 5 but characters 2 to 4, and pos is counted in characters
  // too.
  const Case cases[] = {
      {"b", "match", "abc", 0, NO_MATCH},
      {"b", "search", "abc", 0, span(1, 2)},
      {"b", "match", "abc", 1, span(1, 2)},
      {"c", "match", "abc", 1, NO_MATCH},
      {"c", "search", "abc", 1, span(2, 3)},
      {"a", "search", "abc", 1, NO_MATCH},
      {"a", "match", "abc", -5, span(0, 1)},
      {"x*", "search", "abc", 100, span(3, 3)},
      {"bc", "fullmatch", "abc", 1, span(1, 3)},
      {"b", "fullmatch", "abc", 1, NO_MATCH},
      {"c", "fullmatch", "abc", 1, NO_MATCH},
      {"abc", "fullmatch", "abc", 0, span(0, 3)},
      {"ab", "fullmatch", "abc", 0, NO_MATCH},
      // The text before pos stays visible to look-behind and word boundaries.
      {"(?<=a)b", "match", "abc", 1, span(1, 2)},
      {"\\bb", "search", "abc", 1, NO_MATCH},
      {"^b", "search", "abc", 1, NO_MATCH},
      // Character offsets, not bytes.
      {"l+", "search", "h\xC3\xA9llo", 0, span(2, 4)},
      {"\xC3\xA9", "search", "\xC3\xA9\xC3\xA9\xC3\xA9", 1, span(1, 2)},
      {"l", "match", "h\xC3\xA9llo", 2, span(2, 3)},
      {"\\w+", "search", "h\xC3\xA9llo w\xC3\xB6rld", 0, span(0, 5)},
      {"\\d", "search", "a\xD9\xA3", 0, span(1, 2)},  // ARABIC-INDIC DIGIT THREE
      {"x*", "search", "", 0, span(0, 0)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(span_of(run_match(c.pattern, c.mode, c.text, c.pos)), c.expected)
        << c.pattern << " " << c.mode << " pos " << c.pos;
}

TEST(ReMatch, MatchSharesItsTextAndOutlivesThePattern) {
  PyValue text = make_str_value("say h\xC3\xA9llo");
  PyValue m;
  {
    PyValue p = compile_ok("h(\\w+)");
    // The count must rise by exactly one: the Match refers to the same text object and does not
    // copy it.
    uint64_t refs = text.ref_count();
    m = re_match(pattern_of(p), "search", text, 0).value();
    EXPECT_EQ(text.ref_count(), refs + 1);
  }
  // This drops the test's own reference, so from here the text is alive only through m, and
  // reading group 1 proves that the Match holds it.
  text = PyValue();
  EXPECT_EQ(match_group(match_of(m), PyValue::integer(1)).value().as_str(), "\xC3\xA9llo");
}

TEST(MatchMethods, GroupsStartEndSpan) {
  // Group 2 exists but takes no part in this match, so it reads as None with positions -1. The
  // argument to groups replaces that None with a default.
  PyValue m = run_match("(a)(b)?", "match", "a");
  ASSERT_TRUE(m.is(Kind::Match));
  auto call = [&](std::string_view name, std::vector<PyValue> args) { return match_call_method(m, name, args); };

  EXPECT_EQ(texts_of(call("groups", {}).value()), (std::vector<std::string>{"a", "<None>"}));
  EXPECT_EQ(texts_of(call("groups", {make_str_value("")}).value()), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(call("group", {}).value().as_str(), "a");
  EXPECT_TRUE(call("group", {PyValue::integer(2)}).value().is(Kind::None));
  EXPECT_EQ(call("start", {PyValue::integer(2)}).value().as_int(), -1);
  EXPECT_EQ(call("end", {PyValue::integer(2)}).value().as_int(), -1);
  EXPECT_EQ(span_of(m), span(0, 1));
  auto s2 = call("span", {PyValue::integer(2)}).value();
  EXPECT_EQ(s2.as_tuple()->items[0].as_int(), -1);
  EXPECT_EQ(s2.as_tuple()->items[1].as_int(), -1);
  EXPECT_EQ(call("end", {}).value().as_int(), 1);

  // Keys that name no group: too large, negative, unknown names, and other kinds.
  const PyValue bad_keys[] = {PyValue::integer(3), PyValue::integer(-1), make_str_value("x"),
                              PyValue::boolean(true), PyValue::flt(1.0), PyValue()};
  // Boolean true is refused even though group 1 exists, so booleans do not stand in for group
  // numbers here. The same keys must fail in item access.
  for (const auto& key : bad_keys) {
    for (const char* name : {"group", "start", "end", "span"}) {
      auto r = call(name, {key});
      ASSERT_FALSE(r.ok()) << name;
      EXPECT_EQ(r.error().kind, ErrKind::Index) << name;
    }
    EXPECT_EQ(match_getitem(m, key).error().kind, ErrKind::Index);
  }
  // One bad key fails the whole call, although group 1 is valid.
  auto many = call("group", {PyValue::integer(1), PyValue::integer(7)});
  EXPECT_EQ(many.error().kind, ErrKind::Index);

  auto unknown = call("expand", {});
  expect_error(unknown.error(), ErrKind::Unsupported, "Match.expand");
}

TEST(MatchMethods, NamedGroupsAndItemAccess) {
  PyValue m = run_match("(?P<y>\\d+)-(?P<m>\\d+)", "search", "on 2024-05");
  ASSERT_TRUE(m.is(Kind::Match));
  EXPECT_EQ(match_call_method(m, "group", std::vector{make_str_value("m")}).value().as_str(), "05");
  auto both = match_call_method(m, "group", std::vector{PyValue::integer(1), make_str_value("m")}).value();
  EXPECT_EQ(texts_of(both), (std::vector<std::string>{"2024", "05"}));
  // In "on 2024-05" the match starts at 3, the dash is at 7 and the second group starts at 8.
  EXPECT_EQ(match_call_method(m, "start", std::vector{make_str_value("m")}).value().as_int(), 8);
  EXPECT_EQ(match_getitem(m, make_str_value("y")).value().as_str(), "2024");
  EXPECT_EQ(match_getitem(m, PyValue::integer(0)).value().as_str(), "2024-05");
  EXPECT_EQ(match_getitem(m, PyValue::integer(2)).value().as_str(), "05");
}

// After a failure the result is an empty list, so that texts_of can still walk it.
PyValue split(std::string_view pattern, std::string_view text, int64_t maxsplit = 0) {
  PyValue p = compile_ok(pattern);
  auto r = re_split(pattern_of(p), make_str_value(text), maxsplit);
  EXPECT_TRUE(r.ok()) << pattern;
  return r.ok() ? r.value() : make_list_value({});
}

TEST(ReSplit, PiecesAndGroups) {
  struct Case {
    const char* pattern;
    const char* text;
    int64_t maxsplit;
    std::vector<std::string> pieces;
  };
  // A maxsplit of 0 or -1 sets no limit. Each split adds every group of the pattern, with None for
  // one that took no part, and a repeated group such as (\d)+ on "22" adds just its last digit.
  // Empty matches split as well: x* matches at 0, 1, 2 and 3 in "abc", which makes five pieces
  // with an empty one at either end.
  const Case cases[] = {
      {"\\d+", "a1b22c", 0, {"a", "b", "c"}},
      {"(\\d)+", "a1b22c", 0, {"a", "1", "b", "2", "c"}},
      {"\\d+", "a1b22c", 1, {"a", "b22c"}},
      {"\\d+", "a1b22c", -1, {"a", "b", "c"}},
      {"\\d+", "abc", 0, {"abc"}},
      {"x*", "abc", 0, {"", "a", "b", "c", ""}},
      {"x*", "", 0, {"", ""}},
      {"(a)|(b)", "1a2b3", 0, {"1", "a", "<None>", "2", "<None>", "b", "3"}},
      {",", ",a,", 0, {"", "a", ""}},
      {"\\d", "\xCE\xB1" "1\xCE\xB2", 0, {"\xCE\xB1", "\xCE\xB2"}},
      {"[;,]\\s*", "A-B 4; B-C 2.5", 0, {"A-B 4", "B-C 2.5"}},
  };
  for (const auto& c : cases) EXPECT_EQ(texts_of(split(c.pattern, c.text, c.maxsplit)), c.pieces) << c.pattern;
}

TEST(ReFindCaptures, EmptyMatchRule) {
  // After an empty match the search moves on one character; an empty match that ends where the
  // previous match ended is not reported.
  struct Case {
    const char* pattern;
    const char* text;
    std::vector<std::pair<size_t, size_t>> byte_spans;
  };
  // For x* on "axb", the empty match at 0 moves the search to 1, where x gives (1, 2). The empty
  // match at 2 ends where that one ended and is dropped, so the last one is (3, 3). In the second
  // row one step is a whole character, here two bytes.
  const Case cases[] = {
      {"x*", "axb", {{0, 0}, {1, 2}, {3, 3}}},
      {"x*", "\xC3\xA9\xC3\xA9", {{0, 0}, {2, 2}, {4, 4}}},
      {"a|", "aab", {{0, 1}, {1, 2}, {3, 3}}},
      {"[A-Za-z_]+", "xy+sin(t)*2", {{0, 2}, {3, 6}, {7, 8}}},
  };
  for (const auto& c : cases) {
    PyValue p = compile_ok(c.pattern);
    auto r = re_find_captures(pattern_of(p).search_program, c.text);
    ASSERT_TRUE(r.ok());
    std::vector<std::pair<size_t, size_t>> got;
    // Entry 0 is the whole match, which is set whenever there is a match, so it can be read
    // without a test.
    for (const auto& spans : r.value()) got.emplace_back(spans[0]->start, spans[0]->end);
    EXPECT_EQ(got, c.byte_spans) << c.pattern << " on " << c.text;
  }
}

// Returns the result unchecked, since some callers expect an error, and takes repl as a PyValue
// because it may be a function or an unsuitable kind.
PyResult<PyValue> sub(std::string_view pattern, const PyValue& repl, std::string_view text) {
  PyValue p = compile_ok(pattern);
  return re_sub(pattern_of(p), repl, make_str_value(text));
}

TEST(ReSub, Templates) {
  struct Case {
    const char* pattern;
    const char* repl;
    const char* text;
    const char* result;
  };
  // A numeric reference takes at most two digits, so \12\123 is group 12 twice and then a literal
  // 3. \0 is the whole match, a group that took no part inserts nothing, and a backslash before
  // punctuation or at the end of the template is kept. The look-ahead leaves 2e5 and 1e-3 whole,
  // but turns 2e into 2*e because no digit follows the e.
  const Case cases[] = {
      {"(\\w+)-(\\w+)", "\\2 at \\1", "left-right", "right at left"},
      {"(\\w+)-(\\w+)", "\\g<2> at \\g<1>", "left-right", "right at left"},
      {"(\\w+)-(\\w+)", "\\g<+2>\\g<02>", "l-r", "rr"},
      {"(?P<w>\\w+)!", "<\\g<w>>", "hi! yo!", "<hi> <yo>"},
      {"b", "<\\0>", "abc", "a<b>c"},
      {"b", "\\n\\t\\\\\\a\\f\\r\\v", "b", "\n\t\\\a\f\r\v"},
      {"b", "\\.\\-\\\xC3\xA9", "b", "\\.\\-\\\xC3\xA9"},
      {"b", "x\\", "abc", "ax\\c"},
      {"(a)|(b)", "[\\2]", "ab", "[][b]"},
      {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", "\\12\\123", "abcdefghijkl", "ll3"},
      {"x*", "-", "axb", "-a-b-"},
      {"\xC3\xA9", "e", "h\xC3\xA9\xC3\xA9", "hee"},
      {"\\)\\s*([A-Za-z0-9(])", ")*\\1", "(x+1)(x-1)+(x)2", "(x+1)*(x-1)+(x)*2"},
      {"(\\d)\\s*(?![eE][-+]?\\d)([A-Za-z(])", "\\1*\\2", "2x+3 (x)+2e5+1e-3+2e", "2*x+3*(x)+2e5+1e-3+2*e"},
      // With no match the template is never read.
      {"z", "\\q", "abc", "abc"},
  };
  for (const auto& c : cases) {
    auto r = sub(c.pattern, make_str_value(c.repl), c.text);
    ASSERT_TRUE(r.ok()) << c.pattern << " " << c.repl << ": " << r.error().message;
    EXPECT_EQ(r.value().as_str(), c.result) << c.pattern << " " << c.repl;
  }
}

TEST(ReSub, TemplateErrors) {
  struct Case {
    const char* pattern;
    const char* repl;
    const char* message;
  };
  // An unknown escape is an error when a letter follows the backslash, unlike the punctuation
  // accepted above. A group number too long for an integer must come back in the message digit for
  // digit, not wrapped or cut.
  const Case cases[] = {
      {"(a)", "\\q", "re.error: bad escape \\q"},
      {"(a)", "\\b", "re.error: bad escape \\b"},
      {"(a)", "\\g<9>", "re.error: invalid group reference 9"},
      {"(a)", "\\2", "re.error: invalid group reference 2"},
      {"(a)", "\\g<99999999999999999999999>", "re.error: invalid group reference 99999999999999999999999"},
      {"(a)", "\\g<2", "re.error: missing >"},
      {"(a)", "x\\g", "re.error: missing >"},
      {"(a)", "\\g<nope>", "re.error: unknown group name 'nope'"},
      {"(a)", "\\g<>", "re.error: unknown group name ''"},
  };
  for (const auto& c : cases) {
    // "cat" has to contain a match, because the template is read only when something is replaced.
    auto r = sub(c.pattern, make_str_value(c.repl), "cat");
    ASSERT_FALSE(r.ok()) << c.repl;
    expect_error(r.error(), ErrKind::Other, c.message);
  }
}

TEST(ReSub, ReplacementKinds) {
  auto bad = sub("a", PyValue::integer(5), "cat");
  ASSERT_FALSE(bad.ok());
  expect_error(bad.error(), ErrKind::Type, "repl must be a str or a function");
  // The kind of repl is checked only once there is a match, so the same integer passes here.
  EXPECT_EQ(sub("z", PyValue::integer(5), "cat").value().as_str(), "cat");

  // A function may return something other than a str; the value is then inserted as its text, 7 or
  // 0.5.
  PyValue seven = make_function_value([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue::integer(7); });
  EXPECT_EQ(sub("a", seven, "banana").value().as_str(), "b7n7n7");
  PyValue half = make_function_value([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue::flt(0.5); });
  EXPECT_EQ(sub("a", half, "ab").value().as_str(), "0.5b");

  // The function gets each match in turn.
  std::vector<int64_t> starts;
  // The text is é, b, c, d, so the two matches start at characters 0 and 2, and their second
  // groups give "bd".
  PyValue second = make_function_value([&](std::span<const PyValue> args) -> PyResult<PyValue> {
    EXPECT_EQ(args.size(), 1u);
    starts.push_back(match_call_method(args[0], "start", {}).value().as_int());
    return match_group(match_of(args[0]), PyValue::integer(2));
  });
  EXPECT_EQ(sub("(\\w)(\\w)", second, "\xC3\xA9" "bcd").value().as_str(), "bd");
  EXPECT_EQ(starts, (std::vector<int64_t>{0, 2}));

  // An error from the function comes back unchanged in kind and message, without the re.error
  // prefix.
  PyValue failing = make_function_value([](std::span<const PyValue>) -> PyResult<PyValue> { return value_error("no"); });
  auto f = sub("a", failing, "cat");
  ASSERT_FALSE(f.ok());
  expect_error(f.error(), ErrKind::Value, "no");
}

TEST(ReLimits, CatastrophicBacktrackingEndsWithAnError) {
  // Run on a thread of its own so that a hang fails the test instead of stopping the suite.
  auto done = std::make_shared<std::promise<PyResult<PyValue>>>();
  auto result = done->get_future();
  // The thread is detached and shares ownership of the promise, so if the wait below gives up, the
  // promise still exists when the thread sets its value.
  std::thread([done] {
    PyValue p = re_compile("(a+)+$", 0).value();
    // The 40 letters can be divided among the repetitions in 2^39 ways, and the final b makes $
    // fail for all of them, so a search without a limit would not finish in reasonable time.
    auto r = re_match(pattern_of(p), "search", make_str_value(std::string(40, 'a') + "b"), 0);
    done->set_value(std::move(r));
  }).detach();
  ASSERT_EQ(result.wait_for(std::chrono::seconds(120)), std::future_status::ready);
  auto r = result.get();
  ASSERT_FALSE(r.ok());
  expect_error(r.error(), ErrKind::Other, "re.error: match limit exceeded");

  // split and sub pass the failure on.
  PyValue p = compile_ok("(a+)+$");
  PyValue text = make_str_value(std::string(40, 'a') + "b");
  EXPECT_EQ(re_split(pattern_of(p), text, 0).error().message, "re.error: match limit exceeded");
  EXPECT_EQ(re_sub(pattern_of(p), make_str_value(""), text).error().message, "re.error: match limit exceeded");
}

TEST(ReLimits, DeepBacktrackingOnALongTextEndsWithAnError) {
  // Here the cost comes from the length of the text and not from the number of ways to divide it:
  // each repetition can leave a place to return to. It therefore meets a different limit, with its
  // own message.
  PyValue p = compile_ok("(a|b)*$");
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "ab"[i % 2];
  auto r = re_match(pattern_of(p), "search", make_str_value(text), 0);
  ASSERT_FALSE(r.ok());
  expect_error(r.error(), ErrKind::Other, "re.error: matching depth limit exceeded");
  // The same pattern on a text of ordinary length matches.
  EXPECT_EQ(span_of(re_match(pattern_of(p), "search", make_str_value(text.substr(0, 2000)), 0).value()), span(0, 2000));
}

TEST(PatternMethods, ArgumentsAndRefusals) {
  PyValue p = compile_ok("(\\d)");
  auto call = [&](std::string_view name, std::vector<PyValue> args) { return pattern_call_method(p, name, args); };

  expect_error(call("match", {}).error(), ErrKind::Type, "match()");
  expect_error(call("split", {}).error(), ErrKind::Type, "split()");
  expect_error(call("match", {PyValue::integer(5)}).error(), ErrKind::Type, "a str is required");
  // A float is refused as a count and not truncated to 1.
  expect_error(call("split", {make_str_value("a1b"), PyValue::flt(1.5)}).error(), ErrKind::Type,
               "an integer is required");
  BigInt big;
  // 2^70 does not fit in an int64, so the position is reported as unsupported and not clamped like
  // other large ones.
  mpz_ui_pow_ui(big.get(), 2, 70);
  expect_error(call("match", {make_str_value("1"), normalise_bigint(big)}).error(), ErrKind::Unsupported,
               "an integer beyond 64 bits");
  expect_error(call("sub", {make_str_value("x")}).error(), ErrKind::Type, "sub()");
  expect_error(call("sub", {make_str_value("x"), PyValue::integer(7)}).error(), ErrKind::Type, "a str is required");
  // search and fullmatch are modes of re_match but not methods here. Names are case-sensitive, and
  // the empty one leaves just "re." as the message.
  for (const char* name : {"search", "fullmatch", "findall", "Match", ""})
    expect_error(call(name, {make_str_value("1")}).error(), ErrKind::Unsupported, "re." + std::string(name));

  EXPECT_EQ(span_of(call("match", {make_str_value("a1"), PyValue::integer(1)}).value()), span(1, 2));
  // Boolean true counts as 1 for a position, although it is refused as a group key.
  EXPECT_EQ(span_of(call("match", {make_str_value("a1"), PyValue::boolean(true)}).value()), span(1, 2));
  EXPECT_TRUE(call("match", {make_str_value("a1")}).value().is(Kind::None));
  EXPECT_EQ(texts_of(call("split", {make_str_value("a1b2c"), PyValue::integer(1)}).value()),
            (std::vector<std::string>{"a", "1", "b2c"}));
  // A third argument to sub is no count: every match is replaced.
  EXPECT_EQ(call("sub", {make_str_value("#"), make_str_value("1a2"), PyValue::integer(1)}).value().as_str(), "#a#");
}

TEST(ReText, PatternAndMatchRepr) {
  PyValue p = compile_ok("l+'");
  EXPECT_EQ(pattern_repr(p), "re.compile(\"l+'\")");
  // The flags do not appear in the text. Backslashes are doubled as in a Python string literal,
  // and a pattern that contains a single quote is put in double quotes, as above.
  EXPECT_EQ(pattern_repr(compile_ok("a\\d", RE_IGNORECASE)), "re.compile('a\\\\d')");
  PyValue m = run_match("l+", "search", "h\xC3\xA9llo");
  EXPECT_EQ(match_repr(m), "<re.Match object; span=(2, 4), match='ll'>");
  // The runtime's repr and str reach them.
  EXPECT_EQ(py_repr(p), "re.compile(\"l+'\")");
  EXPECT_EQ(py_str(m), "<re.Match object; span=(2, 4), match='ll'>");
  EXPECT_EQ(py_repr(run_match("b\t", "search", "ab\t")), "<re.Match object; span=(1, 3), match='b\\t'>");
}

TEST(FixedPatterns, EngineOwnPatternsCompileAndRead) {
  // The byte groups E2 80 93 and E2 88 92 are the en dash and the minus sign in UTF-8. Several of
  // these patterns also appear as literal rows in the split, substitution and capture tests, so a
  // change to one belongs in both places.
  const char* edge_separator = "[;,]\\s*";
  const char* edge_dash = "\\s*([^\\s\\-\xE2\x80\x93]+)\\s*[-\xE2\x80\x93]\\s*([^\\s\\-\xE2\x80\x93]+)"
                          "(?:\\s+([-+\xE2\x88\x92]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
  const char* edge_space = "\\s*(\\S+)\\s+(\\S+)(?:\\s+([-+\xE2\x88\x92]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
  const char* function_power =
      "\\b(arcsin|arccos|arctan|sinh|cosh|tanh|asin|acos|atan|sqrt|sin|cos|tan|sec|csc|cot|exp|log|ln)"
      "\\s*\\*\\*\\s*(\\d+)\\s*\\(";
  const char* words = "[A-Za-z_]+";
  const char* number_before = "(\\d)\\s*(?![eE][-+]?\\d)([A-Za-z(])";
  const char* paren_before = "\\)\\s*([A-Za-z0-9(])";
  for (const char* p : {edge_separator, edge_dash, edge_space, function_power, words, number_before, paren_before})
    EXPECT_TRUE(re_compile(p, 0).ok()) << p;

  struct Case {
    const char* pattern;
    const char* mode;
    const char* text;
    std::vector<std::string> groups;  // empty: no match
  };
  // Adjacent literals are split where the next letter or digit is a hexadecimal digit: without the
  // gap, the B after \x93 would be read as part of the escape. An edge without a number leaves its
  // third group as None. "A B C D" fails because the third part has to be a number, and
  // "cosine**2(x)" fails because "ine" stands between cos and the stars.
  const Case cases[] = {
      {edge_dash, "fullmatch", "A\xE2\x80\x93" "B 4", {"A", "B", "4"}},
      {edge_dash, "fullmatch", " B-C ", {"B", "C", "<None>"}},
      {edge_dash, "fullmatch", "A B C D", {}},
      {edge_space, "fullmatch", "A B \xE2\x88\x92" "4.5e3", {"A", "B", "\xE2\x88\x92" "4.5e3"}},
      {edge_space, "fullmatch", "A B C D", {}},
      {function_power, "search", "1+cos ** 3 (a+b)", {"cos", "3"}},
      {function_power, "search", "cosine**2(x)", {}},
  };
  for (const auto& c : cases) {
    PyValue m = run_match(c.pattern, c.mode, c.text);
    // An empty list stands for no match, which is unambiguous because the patterns in this table
    // have at least two groups.
    if (c.groups.empty()) {
      EXPECT_TRUE(m.is(Kind::None)) << c.text;
    } else {
      ASSERT_TRUE(m.is(Kind::Match)) << c.text;
      EXPECT_EQ(texts_of(match_call_method(m, "groups", {}).value()), c.groups) << c.text;
    }
  }
}

}  // namespace
}  // namespace zu
