/*
 * Checks method calls on values by method name and argument list, mostly for texts, and also for
 * compiled patterns and their matches. Table rows give a label, the receiver, the method name, the
 * arguments and the expected value; a row that must fail has std::nullopt in place of the value
 * and ends with the error kind and message. The cases settle which names are offered, how
 * arguments are checked and in which order, and that positions and widths count characters and not
 * bytes. The last test calls the argument helpers directly.
 */
#include "runtime/py_methods.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "runtime/py_items.h"
#include "runtime/pyre.h"
#include "value_builders.h"

namespace zu {
namespace {

using namespace value_builders;

// Without a separator, runs of white space count as one cut and no empty pieces appear, so blank
// text gives an empty list. With a separator each occurrence cuts, so 'a,b,' ends in an empty
// piece. An empty separator cuts at every character boundary, both ends included, and gives '',
// 'a', 'b', '' for 'ab'. A second argument of 0 does not limit the cuts, and None is refused as a
// separator.
TEST(StrSplit, AtWhiteSpaceAndAtSeparators) {
  run_method_cases({
      {"'  a  b '.split()", S("  a  b "), "split", {}, L({S("a"), S("b")})},
      {"''.split()", S(""), "split", {}, L({})},
      {"' \\t\\n'.split()", S(" \t\n"), "split", {}, L({})},
      // U+001F is not white space here; U+00A0, U+3000 and U+2028 are.
      {"'a\\x1fb'.split()", S("a\x1f" "b"), "split", {}, L({S("a\x1f" "b")})},
      {"'a\\xa0b'.split()", S("a\u00a0b"), "split", {}, L({S("a"), S("b")})},
      {"'a\\u3000b\\u2028c'.split()", S("a\u3000b\u2028c"), "split", {}, L({S("a"), S("b"), S("c")})},
      {"'a,b,'.split(',')", S("a,b,"), "split", {S(",")}, L({S("a"), S("b"), S("")})},
      {"',a,,b'.split(',')", S(",a,,b"), "split", {S(",")}, L({S(""), S("a"), S(""), S("b")})},
      {"'a--b-c'.split('--')", S("a--b-c"), "split", {S("--")}, L({S("a"), S("b-c")})},
      {"'ab'.split('')", S("ab"), "split", {S("")}, L({S(""), S("a"), S("b"), S("")})},
      {"'é'.split('')", S("é"), "split", {S("")}, L({S(""), S("é"), S("")})},
      {"'a b'.split(' ', 0)", S("a b"), "split", {S(" "), I(0)}, L({S("a"), S("b")})},
      {"'ab'.split(None)", S("ab"), "split", {PyValue()}, std::nullopt, nullptr, ErrKind::Type, "a str is required"},
  });
}

// The argument is a set of characters and not a prefix or suffix: 'ba' strips a and b in any order
// from both ends of 'abcba' and leaves 'c'. Stripping "é" removes the whole two-byte character. An
// empty set strips nothing, which differs from passing no argument.
TEST(StrStrip, WhiteSpaceOrGivenCharacters) {
  run_method_cases({
      {"'xxhixx'.strip('x')", S("xxhixx"), "strip", {S("x")}, S("hi")},
      {"'\\u3000hi\\t'.strip()", S("\u3000hi\t"), "strip", {}, S("hi")},
      {"'hi'.strip('')", S("hi"), "strip", {S("")}, S("hi")},
      {"'abcba'.strip('ba')", S("abcba"), "strip", {S("ba")}, S("c")},
      {"'éaé'.strip('é')", S("éaé"), "strip", {S("é")}, S("a")},
      {"'aaa'.strip('a')", S("aaa"), "strip", {S("a")}, S("")},
      {"'\\x1fa'.strip()", S("\x1f" "a"), "strip", {}, S("\x1f" "a")},
      {"'a'.strip(1)", S("a"), "strip", {I(1)}, std::nullopt, nullptr, ErrKind::Type, "a str is required"},
  });
}

// Results are character positions: in 'aéb' the b is at 2, although its byte offset is 3. A
// negative start counts from the end and stops at 0, so -1 in 'abc' means 2 and -10 means 0. The
// empty text is found at every boundary up to the length: 'abc' has 4 of them, 3 from position 1,
// and none from position 4. Matches do not overlap, so 'aaa' holds 'aa' once.
TEST(StrSearch, FindIndexCountInCharacters) {
  run_method_cases({
      {"'abcabc'.find('c', 3)", S("abcabc"), "find", {S("c"), I(3)}, I(5)},
      {"'abc'.find('c', -1)", S("abc"), "find", {S("c"), I(-1)}, I(2)},
      {"'abc'.find('a', -10)", S("abc"), "find", {S("a"), I(-10)}, I(0)},
      {"'abc'.find('', 3)", S("abc"), "find", {S(""), I(3)}, I(3)},
      {"'abc'.find('', 4)", S("abc"), "find", {S(""), I(4)}, I(-1)},
      {"'abc'.find('c', None)", S("abc"), "find", {S("c"), PyValue()}, I(2)},
      {"'abc'.find('b', True)", S("abc"), "find", {S("b"), B(true)}, I(1)},
      {"'abc'.find('a', 1, 0)", S("abc"), "find", {S("a"), I(1), I(0)}, I(-1)},
      {"'ééé'.find('é', 1)", S("ééé"), "find", {S("é"), I(1)}, I(1)},
      {"'aéb'.find('b')", S("aéb"), "find", {S("b")}, I(2)},
      {"'abc'.find('z')", S("abc"), "find", {S("z")}, I(-1)},
      {"'abc'.count('')", S("abc"), "count", {S("")}, I(4)},
      {"'abc'.count('', 4)", S("abc"), "count", {S(""), I(4)}, I(0)},
      {"'abc'.count('', 1)", S("abc"), "count", {S(""), I(1)}, I(3)},
      {"'aaa'.count('aa')", S("aaa"), "count", {S("aa")}, I(1)},
      {"'aéaé'.count('é', 2)", S("aéaé"), "count", {S("é"), I(2)}, I(1)},
      {"'abc'.index('c')", S("abc"), "index", {S("c")}, I(2)},
      {"'abc'.index('z', 9)", S("abc"), "index", {S("z"), I(9)}, std::nullopt, nullptr, ErrKind::Value, "substring not found"},
      {"'abc'.index('', 9)", S("abc"), "index", {S(""), I(9)}, std::nullopt, nullptr, ErrKind::Value, "substring not found"},
      {"'abc'.find('a', 1.0)", S("abc"), "find", {S("a"), F(1.0)}, std::nullopt, nullptr, ErrKind::Type, "an integer is required"},
      {"'abc'.find('a', 2**70)", S("abc"), "find", {S("a"), Pow2(70)}, std::nullopt, nullptr, ErrKind::Unsupported,
       "an integer beyond 64 bits"},
      {"'abc'.find(1)", S("abc"), "find", {I(1)}, std::nullopt, nullptr, ErrKind::Type, "a str is required"},
      {"'abc'.find()", S("abc"), "find", {}, std::nullopt, nullptr, ErrKind::Type, "missing argument"},
      // The substring is read before the start.
      {"'abc'.count(1, 1.0)", S("abc"), "count", {I(1), F(1.0)}, std::nullopt, nullptr, ErrKind::Type, "a str is required"},
  });
}

// zfill puts the zeros after a leading sign: '-42' at width 5 needs two, giving '-0042'. ljust and
// rjust use only the first character of the fill, so '*-' pads with '*', and an empty fill means a
// space. The fill is checked even when no padding is needed, which is why 'abc'.ljust(2, 5) fails.
// Widths at or below the length return the text unchanged.
TEST(StrPadding, ZfillLjustRjust) {
  run_method_cases({
      {"'7'.zfill(3)", S("7"), "zfill", {I(3)}, S("007")},
      {"'+7'.zfill(3)", S("+7"), "zfill", {I(3)}, S("+07")},
      {"'-42'.zfill(5)", S("-42"), "zfill", {I(5)}, S("-0042")},
      {"'é'.zfill(3)", S("é"), "zfill", {I(3)}, S("00é")},
      {"'abc'.zfill(2)", S("abc"), "zfill", {I(2)}, S("abc")},
      {"'abc'.zfill(-5)", S("abc"), "zfill", {I(-5)}, S("abc")},
      {"'abc'.zfill()", S("abc"), "zfill", {}, std::nullopt, nullptr, ErrKind::Type, "zfill"},
      {"'a'.zfill(2.0)", S("a"), "zfill", {F(2.0)}, std::nullopt, nullptr, ErrKind::Type, "an integer is required"},
      {"'ab'.ljust(4, '*-')", S("ab"), "ljust", {I(4), S("*-")}, S("ab**")},
      {"'ab'.rjust(4, '')", S("ab"), "rjust", {I(4), S("")}, S("  ab")},
      {"'ab'.rjust(4, 'é')", S("ab"), "rjust", {I(4), S("é")}, S("ééab")},
      {"'éé'.ljust(3)", S("éé"), "ljust", {I(3)}, S("éé ")},
      {"'abc'.ljust(2, 5)", S("abc"), "ljust", {I(2), I(5)}, std::nullopt, nullptr, ErrKind::Type, "a str is required"},
      {"'ab'.rjust()", S("ab"), "rjust", {}, std::nullopt, nullptr, ErrKind::Type, "width"},
      {"'ab'.ljust(2**70)", S("ab"), "ljust", {Pow2(70)}, std::nullopt, nullptr, ErrKind::Unsupported,
       "an integer beyond 64 bits"},
      // A width that no text could hold fails instead of exhausting memory.
      {"'ab'.ljust(2**62)", S("ab"), "ljust", {Pow2(62)}, std::nullopt, nullptr, ErrKind::Overflow, ""},
  });
}

// The argument may be anything that can be iterated: a text gives its characters and a dict its
// keys. The separator goes only between items, so one item comes back alone and an empty tuple
// gives ''. Each item must already be a text, as numbers are not converted.
TEST(StrJoin, ItemsMustBeTexts) {
  run_method_cases({
      {"'-'.join(['a', 'b'])", S("-"), "join", {L({S("a"), S("b")})}, S("a-b")},
      {"'-'.join('ab')", S("-"), "join", {S("ab")}, S("a-b")},
      {"'-'.join({'k': 1})", S("-"), "join", {D({{S("k"), I(1)}})}, S("k")},
      {"', '.join(())", S(", "), "join", {T({})}, S("")},
      {"'é'.join(('x',))", S("é"), "join", {T({S("x")})}, S("x")},
      {"'-'.join(['a', 1])", S("-"), "join", {L({S("a"), I(1)})}, std::nullopt, nullptr, ErrKind::Type, "a str is required"},
      {"'-'.join(5)", S("-"), "join", {I(5)}, std::nullopt, nullptr, ErrKind::Type, "object is not iterable"},
      {"'-'.join()", S("-"), "join", {}, std::nullopt, nullptr, ErrKind::Type, "join"},
  });
}

// Only a space starts a new word for title, so the letter after a tab, an apostrophe or a hyphen
// stays small. Case changes may alter the length: "ß" becomes "SS", in title too. A capital sigma
// becomes "ς" at the end of a word, so lowering cannot work letter by letter without looking at
// its neighbours.
TEST(StrCase, FullMappingAndTitleAtSpaces) {
  run_method_cases({
      {"'HELLO world'.title()", S("HELLO world"), "title", {}, S("Hello World")},
      {"'a\\tb'.title()", S("a\tb"), "title", {}, S("A\tb")},
      {"\"it's\".title()", S("it's"), "title", {}, S("It's")},
      {"'a-b'.title()", S("a-b"), "title", {}, S("A-b")},
      {"'  x  y'.title()", S("  x  y"), "title", {}, S("  X  Y")},
      {"'ßa'.title()", S("ßa"), "title", {}, S("SSa")},
      {"'straße'.upper()", S("straße"), "upper", {}, S("STRASSE")},
      {"'ΟΔΟΣ'.lower()", S("ΟΔΟΣ"), "lower", {}, S("οδος")},
      {"'ΣΑΣ ΟΔΟΣ'.title()", S("ΣΑΣ ΟΔΟΣ"), "title", {}, S("Σας Οδος")},
      {"''.upper()", S(""), "upper", {}, S("")},
  });
}

// A name that is not offered gives Unsupported and not a Type error, even on None. The message
// depends on the receiver: "str.center" for texts, "method set.sort" for sets and "method .get"
// with no type name for the others here. Names must match exactly, so 'Upper' and the shortened
// 'uppe' are both refused.
TEST(MethodRouting, NamesNotOfferedNameTheMethod) {
  run_method_cases({
      {"1.5.hex()", F(1.5), "hex", {}, std::nullopt, nullptr, ErrKind::Unsupported, "method .hex"},
      {"'a'.center()", S("a"), "center", {}, std::nullopt, nullptr, ErrKind::Unsupported, "str.center"},
      {"'a'.Upper()", S("a"), "Upper", {}, std::nullopt, nullptr, ErrKind::Unsupported, "str.Upper"},
      {"'a'.uppe()", S("a"), "uppe", {}, std::nullopt, nullptr, ErrKind::Unsupported, "str.uppe"},
      {"[].append(1)", L({}), "append", {I(1)}, std::nullopt, nullptr, ErrKind::Unsupported, "method .append"},
      {"().add()", T({}), "add", {}, std::nullopt, nullptr, ErrKind::Unsupported, "method .add"},
      {"{}.values()", D({}), "values", {}, std::nullopt, nullptr, ErrKind::Unsupported, "method .values"},
      {"set().sort()", Set({}), "sort", {}, std::nullopt, nullptr, ErrKind::Unsupported, "method set.sort"},
      {"None.get()", PyValue(), "get", {}, std::nullopt, nullptr, ErrKind::Unsupported, "method .get"},
      {"True.split()", B(true), "split", {}, std::nullopt, nullptr, ErrKind::Unsupported, "method .split"},
      {"2**70.bit_length()", Pow2(70), "bit_length", {}, std::nullopt, nullptr, ErrKind::Unsupported, "method .bit_length"},
      {"1j.conjugate()", PyValue::complex(0, 1), "conjugate", {}, std::nullopt, nullptr, ErrKind::Unsupported,
       "method .conjugate"},
      {"Fraction.limit()", Frac(1, 2), "limit", {}, std::nullopt, nullptr, ErrKind::Unsupported, "method .limit"},
      {"function.get()", Fn(), "get", {}, std::nullopt, nullptr, ErrKind::Unsupported, "method .get"},
      // The name is checked before any argument is looked at.
      {"'a'.center(1.5)", S("a"), "center", {F(1.5)}, std::nullopt, nullptr, ErrKind::Unsupported, "str.center"},
  });
}

TEST(MethodRouting, PatternsAndMatchesGoToTheReLayer) {
  // The match is made by real calls and not by a builder, so compile, match and group are checked
  // as one chain. On 'ab-7' the named group holds 'ab', group 2 holds '7' and group 0 the whole
  // text; subscripts with a name or a number read the same groups.
  PyValue pattern = re_compile("(?P<word>[a-z]+)-(\\d)", 0).value();
  PyValue match = py_call_method(pattern, "match", std::vector<PyValue>{S("ab-7")}).value();
  // A pattern that did not match would give no Match value, and the calls below need one, so the
  // test stops here in that case.
  ASSERT_TRUE(match.is(Kind::Match));
  EXPECT_TRUE(Same(py_call_method(match, "group", std::vector<PyValue>{I(2)}).value(), S("7")));
  EXPECT_TRUE(Same(py_getitem(match, S("word")).value(), S("ab")));
  EXPECT_TRUE(Same(py_getitem(match, I(0)).value(), S("ab-7")));
  // An unoffered pattern method is reported under "re.", while an offered one gets as far as
  // checking its argument and fails with Type.
  run_method_cases({
      {"pattern.search('x')", pattern, "search", {S("x")}, std::nullopt, nullptr, ErrKind::Unsupported, "re.search"},
      {"pattern.match(5)", pattern, "match", {I(5)}, std::nullopt, nullptr, ErrKind::Type, "a str is required"},
  });
}

// first_arg takes the method name and puts it in its error, whereas text_arg takes a position and
// gives a general message. With two arguments, position 0 holds an integer and fails for its kind,
// while position 2 is past the end and is reported as missing, so the length is checked before the
// item is read.
TEST(MethodArguments, SharedHelpers) {
  std::vector<PyValue> none;
  EXPECT_TRUE(Fails(first_arg(none, "pop"), ErrKind::Type, "pop() missing an argument"));
  std::vector<PyValue> args{I(1), S("t")};
  EXPECT_TRUE(Same(first_arg(args, "pop").value(), I(1)));
  EXPECT_EQ(text_arg(args, 1).value(), "t");
  EXPECT_TRUE(Fails(text_arg(args, 0), ErrKind::Type, "a str is required"));
  EXPECT_TRUE(Fails(text_arg(args, 2), ErrKind::Type, "missing argument"));
}

}  // namespace
}  // namespace zu
