/*
 * Checks the operations on containers and values: subscripts, item assignment, membership,
 * iteration, ordering, identity, in-place add, keyword unpacking and number attributes. Table rows
 * hold either an expected value or an expected error, and the loops check ok() before they read a
 * value. Lists and dicts are shared by reference, so several tests change a container through one
 * handle and look at it through another. Python errors come back in a PyResult, while a
 * conflicting borrow throws InternalFault; the guards are kept in inner blocks so that they end
 * before the container is used again.
 */
#include "runtime/py_items.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "runtime/py_budget.h"
#include "value_builders.h"

namespace zu {
namespace {

using namespace value_builders;

// Rows that expect a value leave kind and message at their defaults, which are then not read.
struct ItemCase {
  const char* what;
  PyValue container;
  PyValue key;
  std::optional<PyValue> item;  // nothing: the error below
  ErrKind kind = ErrKind::Other;
  const char* message = "";
};

// Indexes count characters and not bytes: "é" takes two bytes, yet 'héllo'[1] is the whole letter.
// A negative index has the length added once, so -1 in five characters reads index 4, and -4 in
// 'abc' gives -1 and fails. Dict keys match by Python equality, so True and 1.0 both find the key
// 1, but 1 does not find '1'. A Key error carries the repr of the key, which is why the text key
// appears in quotes.
TEST(Subscript, ByIndexKeyAndKind) {
  const ItemCase cases[] = {
      {"héllo[1]", S("héllo"), I(1), S("é")},
      {"héllo[-1]", S("héllo"), I(-1), S("o")},
      {"abc[True]", S("abc"), B(true), S("b")},
      {"abc[3]", S("abc"), I(3), std::nullopt, ErrKind::Index},
      {"abc[-4]", S("abc"), I(-4), std::nullopt, ErrKind::Index},
      {"abc[1.0]", S("abc"), F(1.0), std::nullopt, ErrKind::Type, "an integer is required"},
      {"[1,2][2**70]", L({I(1), I(2)}), Pow2(70), std::nullopt, ErrKind::Unsupported, "an integer beyond 64 bits"},
      {"[1,2][-2]", L({I(1), I(2)}), I(-2), I(1)},
      {"[][0]", L({}), I(0), std::nullopt, ErrKind::Index},
      {"(1,'a')[1]", T({I(1), S("a")}), I(1), S("a")},
      {"(1,)[-2]", T({I(1)}), I(-2), std::nullopt, ErrKind::Index},
      {"{'a': 1}['x']", D({{S("a"), I(1)}}), S("x"), std::nullopt, ErrKind::Key, "'x'"},
      {"{1: 'one'}[True]", D({{I(1), S("one")}}), B(true), S("one")},
      {"{1: 'one'}[1.0]", D({{I(1), S("one")}}), F(1.0), S("one")},
      {"{(1, 2): 3}[(1, 2)]", D({{T({I(1), I(2)}), I(3)}}), T({I(1), I(2)}), I(3)},
      {"{'1': 0}[1]", D({{S("1"), I(0)}}), I(1), std::nullopt, ErrKind::Key, "1"},
      {"5[0]", I(5), I(0), std::nullopt, ErrKind::Type, "object is not subscriptable"},
      {"{1}[0]", Set({I(1)}), I(0), std::nullopt, ErrKind::Type, "object is not subscriptable"},
  };
  for (const auto& c : cases) {
    PyResult<PyValue> r = py_getitem(c.container, c.key);
    if (c.item) {
      // ASSERT stops the test here because value() on the next line needs a successful result.
      ASSERT_TRUE(r.ok()) << c.what << ": " << py_error_fmt_debug(r.error());
      EXPECT_TRUE(Same(r.value(), *c.item)) << c.what;
    } else {
      EXPECT_TRUE(Fails(r, c.kind, c.message)) << c.what;
    }
  }
}

// A dict keeps insertion order: writing to 'a' changes its value in place, and 'c' goes to the
// end.
TEST(ItemAssignment, KeepsKeyPlaceAndAppendsNewKeys) {
  PyValue d = D({{S("a"), I(1)}, {S("b"), I(2)}});
  ASSERT_TRUE(py_setitem(d, S("a"), I(10)).ok());
  ASSERT_TRUE(py_setitem(d, S("c"), I(3)).ok());
  // 1.0 equals the existing key True: the stored key stays, the value changes.
  PyValue e = D({{B(true), S("x")}});
  ASSERT_TRUE(py_setitem(e, F(1.0), S("y")).ok());
  EXPECT_EQ(py_repr(d), "{'a': 10, 'b': 2, 'c': 3}");
  EXPECT_EQ(py_repr(e), "{True: 'y'}");

  PyValue l = L({I(1), I(2), I(3)});
  // Copying a list value copies the handle and not the items, so the write through l must show up
  // in alias.
  PyValue alias = l;
  ASSERT_TRUE(py_setitem(l, I(-1), S("z")).ok());
  EXPECT_EQ(py_repr(alias), "[1, 2, 'z']");
  // Index 3 is one past the end of three items. Assignment never grows a list, so this is an Index
  // error and not an append.
  EXPECT_TRUE(Fails(py_setitem(l, I(3), I(0)), ErrKind::Index, ""));
  EXPECT_TRUE(Fails(py_setitem(l, F(0.0), I(0)), ErrKind::Type, "an integer is required"));
  EXPECT_TRUE(Fails(py_setitem(T({I(1)}), I(0), I(0)), ErrKind::Type, "object does not support item assignment"));
  EXPECT_TRUE(Fails(py_setitem(S("ab"), I(0), S("x")), ErrKind::Type, "object does not support item assignment"));
  // The refused writes above, a bad index and a float index, must leave the list as it was.
  EXPECT_EQ(py_repr(l), "[1, 2, 'z']");
}

// The meaning of "in" depends on the container. A text looks for a substring, so '' is found even
// in ''; a dict looks at its keys; lists, tuples and sets compare items by equality, so True
// matches 1.0. Two separately made NaN values do not match, and a list never equals a tuple with
// the same items.
TEST(Membership, ByKindOfContainer) {
  struct Case {
    const char* what;
    PyValue container;
    PyValue item;
    // Nothing here means that the row must fail with a Type error carrying message.
    std::optional<bool> in;
    const char* message = "";
  };
  const Case cases[] = {
      {"'' in 'abc'", S("abc"), S(""), true},
      {"'' in ''", S(""), S(""), true},
      {"'bc' in 'abc'", S("abc"), S("bc"), true},
      {"'é' in 'héllo'", S("héllo"), S("é"), true},
      {"'ca' in 'abc'", S("abc"), S("ca"), false},
      {"1 in 'abc'", S("abc"), I(1), std::nullopt, "a str is required"},
      {"2 in {1: 'a', 2: 'b'}", D({{I(1), S("a")}, {I(2), S("b")}}), I(2), true},
      {"'a' in {1: 'a'} (values are not searched)", D({{I(1), S("a")}}), S("a"), false},
      {"True in [0, 1.0]", L({I(0), F(1.0)}), B(true), true},
      {"nan in [nan]", L({F(NAN)}), F(NAN), false},
      {"[1] in ([1],)", T({L({I(1)})}), L({I(1)}), true},
      {"(1,) in [[1]]", L({L({I(1)})}), T({I(1)}), false},
      {"2 in {1, 2}", Set({I(1), I(2)}), I(2), true},
      {"3 in 5", I(5), I(3), std::nullopt, "object is not iterable"},
  };
  for (const auto& c : cases) {
    PyResult<bool> r = py_contains(c.container, c.item);
    if (c.in) {
      ASSERT_TRUE(r.ok()) << c.what;
      EXPECT_EQ(r.value(), *c.in) << c.what;
    } else {
      EXPECT_TRUE(Fails(r, ErrKind::Type, c.message)) << c.what;
    }
  }
}

// Reads the iterator to its end and returns the repr of each item. When appendee is a list, it
// gains one item after each of the first two reads, 100 + 1 = 101 and then 100 + 2 = 102. The
// limit of two matters: a live list that grew on every read would never end. The default appendee
// is None, so nothing is appended.
std::vector<std::string> drain(ValueIter& it, const PyValue& appendee = PyValue()) {
  std::vector<std::string> seen;
  while (std::optional<PyValue> v = py_next(it)) {
    seen.push_back(py_repr(*v));
    if (appendee.is(Kind::List) && seen.size() <= 2) {
      // The guard lives only to the end of this block, so the write is over before py_next goes to
      // the list again.
      WriteBorrow<SharedList> w(appendee.as_list());
      w.items().push_back(I(int64_t(100 + seen.size())));
    }
  }
  return seen;
}

// The list starts as 1, 2. Reading 1 appends 101 and reading 2 appends 102; the live iterator then
// reaches both and stops. The dict gains a key after its iterator was made, and the snapshot does
// not show it.
TEST(Iteration, ListsAreLiveOtherKindsAreSnapshots) {
  PyValue list = L({I(1), I(2)});
  ValueIter it = py_iter(list).value();
  EXPECT_EQ(drain(it, list), (std::vector<std::string>{"1", "2", "101", "102"}));
  // The end stays the end, and None is an item, not the end.
  EXPECT_FALSE(py_next(it).has_value());
  ValueIter nones = py_iter(L({PyValue::none()})).value();
  ASSERT_TRUE(py_next(nones).has_value());

  PyValue d = D({{S("k"), I(1)}, {S("j"), I(2)}});
  ValueIter dict_it = py_iter(d).value();
  ASSERT_TRUE(py_setitem(d, S("new"), I(3)).ok());
  EXPECT_EQ(drain(dict_it), (std::vector<std::string>{"'k'", "'j'"}));

  // Iteration goes by characters, so the two bytes of "é" come out as one item.
  ValueIter str_it = py_iter(S("hé")).value();
  EXPECT_EQ(drain(str_it), (std::vector<std::string>{"'h'", "'é'"}));
  // Items come in the order in which the set was given them, 3 before 1, and are not sorted.
  ValueIter set_it = py_iter(Set({I(3), I(1)})).value();
  EXPECT_EQ(drain(set_it), (std::vector<std::string>{"3", "1"}));
  EXPECT_TRUE(Fails(py_iter(F(1.0)), ErrKind::Type, "object is not iterable"));
}

TEST(Iteration, LiveIteratorHoldsItsList) {
  // The optional is declared outside the block so that the iterator outlives list, the only named
  // handle. Reading from it afterwards works only if the iterator itself keeps the list alive.
  std::optional<ValueIter> it;
  {
    PyValue list = L({S("kept")});
    it = py_iter(list).value();
  }
  std::optional<PyValue> v = py_next(*it);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(py_repr(*v), "'kept'");
}

// lt and le must be both set or both empty: the loop tests only lt and then reads both.
struct OrderCase {
  const char* what;
  PyValue x, y;
  std::optional<bool> lt, le;  // nothing: the error below
  ErrKind kind = ErrKind::Other;
  const char* message = "";
};

// Numbers of different kinds are compared exactly. The double 0.3333333333333333 lies slightly
// below 1/3, so Fraction(1, 3) is neither less nor equal, though rounding it to a double would
// make them equal. With a NaN both operators are false. Sets compare as subsets and not by size or
// order, so {1, 3} and {1, 2} are unordered and both answers are false.
TEST(Ordering, LessAndLessOrEqual) {
  const OrderCase cases[] = {
      {"1 ? 1.5", I(1), F(1.5), true, true},
      {"1.5 ? 1", F(1.5), I(1), false, false},
      {"True ? 1.5", B(true), F(1.5), true, true},
      {"2 ? 2", I(2), I(2), false, true},
      {"2**70 ? 1.5", Pow2(70), F(1.5), false, false},
      {"1.5 ? 2**70", F(1.5), Pow2(70), true, true},
      {"2**70 ? 2**71", Pow2(70), Pow2(71), true, true},
      {"nan ? 1.0", F(NAN), F(1.0), false, false},
      {"1.0 ? nan", F(1.0), F(NAN), false, false},
      {"1 ? nan", I(1), F(NAN), false, false},
      {"inf ? inf", F(INFINITY), F(INFINITY), false, true},
      {"Fraction(1, 3) ? 0.3333333333333333", Frac(1, 3), F(0.3333333333333333), false, false},
      {"'abc' ? 'abd'", S("abc"), S("abd"), true, true},
      {"'ab' ? 'ab'", S("ab"), S("ab"), false, true},
      {"[1, 2] ? [1, 3]", L({I(1), I(2)}), L({I(1), I(3)}), true, true},
      {"(1, 2) ? (1, 2)", T({I(1), I(2)}), T({I(1), I(2)}), false, true},
      {"{1} ? {1, 2}", Set({I(1)}), Set({I(1), I(2)}), true, true},
      {"{1, 2} ? {1, 2}", Set({I(1), I(2)}), Set({I(2), I(1)}), false, true},
      {"{1, 3} ? {1, 2}", Set({I(1), I(3)}), Set({I(1), I(2)}), false, false},
      {"{} ? {}", Set({}), Set({}), false, true},
      {"{1.0} ? {True, 2}", Set({F(1.0)}), Set({B(true), I(2)}), true, true},
      {"'a' ? 1", S("a"), I(1), std::nullopt, std::nullopt, ErrKind::Type, "'<' not supported"},
      {"None ? None", PyValue(), PyValue(), std::nullopt, std::nullopt, ErrKind::Type, "'<' not supported"},
  };
  for (const auto& c : cases) {
    PyResult<bool> lt = py_lt(c.x, c.y), le = py_le(c.x, c.y);
    if (c.lt) {
      ASSERT_TRUE(lt.ok() && le.ok()) << c.what;
      EXPECT_EQ(lt.value(), *c.lt) << "<: " << c.what;
      EXPECT_EQ(le.value(), *c.le) << "<=: " << c.what;
    } else {
      // Both operators are checked against the one message of the row, so py_le is expected to
      // give the same text as py_lt for these operands.
      EXPECT_TRUE(Fails(lt, c.kind, c.message)) << c.what;
      EXPECT_TRUE(Fails(le, c.kind, c.message)) << c.what;
    }
  }
}

// When a set meets a list, on either side, the message names the operator that was asked for,
// unlike the pairs in the table above.
TEST(Ordering, SetAgainstAnotherKindNamesTheOperator) {
  EXPECT_TRUE(Fails(py_lt(Set({I(1)}), L({I(1)})), ErrKind::Type, "unsupported operand for <"));
  EXPECT_TRUE(Fails(py_le(L({I(1)}), Set({I(1)})), ErrKind::Type, "unsupported operand for <="));
}

TEST(Ordering, ChargesOneStepBeforeLooking) {
  WorkBudget& b = work_budget();
  // The counter belongs to a shared budget and may already be above zero, so the test checks the
  // difference: three calls, three steps, whether or not the call succeeds.
  const uint64_t before = b.work_steps;
  (void)py_lt(I(1), I(2));
  (void)py_le(S("a"), I(2));  // fails for its operands, charged all the same
  (void)py_min_max(I(1), I(2), true);
  EXPECT_EQ(b.work_steps - before, 3u);

  // A bound of one step is used up by the first comparison. The next two calls have valid operands
  // and still fail, which shows that the charge comes before the comparison.
  work_bound_begin(1);
  EXPECT_TRUE(py_lt(I(1), I(2)).ok());
  EXPECT_TRUE(Fails(py_le(I(1), I(2)), ErrKind::Unsupported, "work limit"));
  EXPECT_TRUE(Fails(py_min_max(I(1), I(2), false), ErrKind::Unsupported, "work limit"));
  // Closes the bound opened above; it returns true here, after calls have run into the limit.
  EXPECT_TRUE(work_bound_end());
}

// The last argument chooses the operation: true gives the maximum and false the minimum, so 3 and
// 2.5 give 3 and 2.5 in turn. The second argument replaces the first only when it is strictly
// better, so 1 against 1.0 returns the first with its own kind.
TEST(MinMax, TiesKeepTheFirstArgument) {
  EXPECT_TRUE(Same(py_min_max(I(1), F(1.0), true).value(), I(1)));
  EXPECT_TRUE(Same(py_min_max(F(1.0), I(1), false).value(), F(1.0)));
  EXPECT_TRUE(Same(py_min_max(I(3), F(2.5), false).value(), F(2.5)));
  EXPECT_TRUE(Same(py_min_max(I(3), F(2.5), true).value(), I(3)));
  // A NaN never compares smaller or larger, so the first argument stays.
  EXPECT_TRUE(std::isnan(py_min_max(F(NAN), I(1), false).value().as_float()));
  EXPECT_TRUE(Same(py_min_max(I(1), F(NAN), true).value(), I(1)));
  EXPECT_TRUE(Same(py_min_max(S("b"), S("a"), false).value(), S("a")));
  EXPECT_TRUE(Fails(py_min_max(S("b"), I(1), true), ErrKind::Type, "'<' not supported"));
}

TEST(Identity, FollowsObjectIdentity) {
  // These are named so that a row can pass the same object on both sides; calling L({}) twice
  // makes two objects, which are equal but not identical.
  PyValue list = L({});
  PyValue text = S("x");
  PyValue fn = Fn();
  struct Case {
    const char* what;
    PyValue a, b;
    bool is;
  };
  // Integers from -5 to 256 count as one object each, as in CPython's cache of small integers, so
  // 256 is itself while 257 and -6 are not. Floats and BigInts are not identical even with equal
  // values, and the function row expects false although it passes fn twice.
  const Case cases[] = {
      {"None is None", PyValue(), PyValue(), true},
      {"0 is None", I(0), PyValue(), false},
      {"True is True", B(true), B(true), true},
      {"True is 1", B(true), I(1), false},
      {"256 is 256", I(256), I(256), true},
      {"257 is 257", I(257), I(257), false},
      {"-5 is -5", I(-5), I(-5), true},
      {"-6 is -6", I(-6), I(-6), false},
      {"1.0 is 1.0", F(1.0), F(1.0), false},
      {"list is same list", list, list, true},
      {"[] is []", L({}), L({}), false},
      {"text is same text", text, text, true},
      {"'x' is another 'x'", text, S("x"), false},
      {"function is itself", fn, fn, false},
      {"2**70 is itself", Pow2(70), Pow2(70), false},
  };
  for (const auto& c : cases) EXPECT_EQ(py_is(c.a, c.b), c.is) << c.what;
}

// The in-place add must change the list that a and b share and return that same list, so both b
// and the identity check are looked at.
TEST(InPlaceAdd, ExtendsTheSharedList) {
  PyValue a = L({I(1)});
  PyValue b = a;
  PyValue r = py_iadd(a, T({I(2), I(3)})).value();
  EXPECT_EQ(py_repr(b), "[1, 2, 3]");
  EXPECT_TRUE(py_is(r, a));
  // Here the source is the list that is growing. Its three items must be taken once, giving six;
  // reading them live would find new items without end.
  ASSERT_TRUE(py_iadd(a, a).ok());
  EXPECT_EQ(py_repr(b), "[1, 2, 3, 1, 2, 3]");
  // Any other pair is plain addition, which makes a new value.
  PyValue n = py_iadd(I(2), I(3)).value();
  EXPECT_TRUE(Same(n, I(5)));
  // A text can be iterated, yet it is refused as the right side for a list, and the list keeps its
  // six items.
  EXPECT_TRUE(Fails(py_iadd(a, S("x")), ErrKind::Type, "unsupported operand for +"));
  EXPECT_EQ(py_repr(b), "[1, 2, 3, 1, 2, 3]");
}

// The vector starts with one pair, so this also shows that unpacking adds after the existing
// pairs. A list is no mapping and is refused before anything is appended, so the size stays at 3.
TEST(KeywordUnpacking, AppendsPairsInOrder) {
  std::vector<std::pair<PyValue, PyValue>> kwargs;
  kwargs.emplace_back(S("a"), I(0));
  ASSERT_TRUE(py_merge_kwargs(kwargs, D({{S("x"), I(1)}, {S("y"), I(2)}})).ok());
  ASSERT_EQ(kwargs.size(), 3u);
  EXPECT_EQ(py_repr(kwargs[1].first), "'x'");
  EXPECT_EQ(py_repr(kwargs[2].second), "2");
  EXPECT_TRUE(Fails(py_merge_kwargs(kwargs, L({})), ErrKind::Type, "argument after ** must be a mapping"));
  EXPECT_EQ(kwargs.size(), 3u);
}

// A bool answers with integers, so True.real is 1 and not True. Floats and complex numbers have
// real and imag only, and a Fraction has numerator and denominator only; asking for the other pair
// is a Type error that names the attribute.
TEST(NumberAttributes, ByKind) {
  struct Case {
    const char* what;
    PyResult<PyValue> got;
    std::optional<PyValue> want;
    const char* message = "";
  };
  const Case cases[] = {
      {"True.real", py_real(B(true)), I(1)},
      {"True.imag", py_imag(B(true)), I(0)},
      {"True.numerator", py_numerator(B(true)), I(1)},
      {"False.denominator", py_denominator(B(false)), I(1)},
      {"7.real", py_real(I(7)), I(7)},
      {"2**70.numerator", py_numerator(Pow2(70)), Pow2(70)},
      {"2**70.imag", py_imag(Pow2(70)), I(0)},
      {"2.5.real", py_real(F(2.5)), F(2.5)},
      {"2.5.imag", py_imag(F(2.5)), F(0.0)},
      {"(1-2j).real", py_real(PyValue::complex(1, -2)), F(1.0)},
      {"(1-2j).imag", py_imag(PyValue::complex(1, -2)), F(-2.0)},
      {"Fraction(3, 4).denominator", py_denominator(Frac(3, 4)), I(4)},
      {"Fraction(-3, 4).numerator", py_numerator(Frac(-3, 4)), I(-3)},
      {"2.5.numerator", py_numerator(F(2.5)), std::nullopt, "object has no attribute 'numerator'"},
      {"(1j).denominator", py_denominator(PyValue::complex(0, 1)), std::nullopt, "object has no attribute 'denominator'"},
      {"Fraction.real", py_real(Frac(1, 2)), std::nullopt, "object has no attribute 'real'"},
      {"'a'.imag", py_imag(S("a")), std::nullopt, "object has no attribute 'imag'"},
  };
  for (const auto& c : cases) {
    if (c.want) {
      ASSERT_TRUE(c.got.ok()) << c.what;
      EXPECT_TRUE(Same(c.got.value(), *c.want)) << c.what;
    } else {
      EXPECT_TRUE(Fails(c.got, ErrKind::Type, c.message)) << c.what;
    }
  }
  // A numerator beyond 64 bits stays a BigInt.
  BigInt big;
  // 3**50 is about 7.2e23, well past 64 bits. It is odd, so dividing by 2 cannot reduce the
  // fraction and the numerator stays this large.
  mpz_ui_pow_ui(big.get(), 3, 50);
  PyValue q = make_fraction_value(BigRational(big, BigInt(2)));
  EXPECT_TRUE(py_numerator(q).value().is(Kind::BigInt));
}

// A container that is being written must not be read or written again before the first write
// ends: that would be an engine defect, stopped as an internal fault with the data left whole.
TEST(BorrowConflicts, AreInternalFaultsNotCorruption) {
  PyValue list = L({I(1), I(2)});
  PyValue dict = D({{S("k"), I(1)}});
  {
    // The guard holds the list until the end of the block, so each call below meets a write in
    // progress. Reads are refused as well as writes.
    WriteBorrow<SharedList> writing(list.as_list());
    EXPECT_THROW((void)py_setitem(list, I(0), I(9)), InternalFault);
    EXPECT_THROW((void)py_iadd(list, T({I(3)})), InternalFault);
    EXPECT_THROW((void)py_getitem(list, I(0)), InternalFault);
    EXPECT_THROW((void)py_contains(list, I(1)), InternalFault);
  }
  {
    WriteBorrow<SharedDict> writing(dict.as_dict());
    // Replacing the value of an existing key and inserting a new one are both tried, as either
    // would change the dict under the guard.
    EXPECT_THROW((void)py_setitem(dict, S("k"), I(9)), InternalFault);
    EXPECT_THROW((void)py_setitem(dict, S("new"), I(9)), InternalFault);
    EXPECT_THROW((void)py_getitem(dict, S("k")), InternalFault);
  }
  {
    // An open read is enough to stop a write, since the reader could otherwise see the items
    // change.
    ReadBorrow<SharedList> reading(list.as_list());
    EXPECT_THROW((void)py_setitem(list, I(0), I(9)), InternalFault);
  }
  // A refused call that had written something would leave a 9, a 3 or the key 'new' behind; the
  // unchanged reprs show that each threw before its write.
  EXPECT_EQ(py_repr(list), "[1, 2]");
  EXPECT_EQ(py_repr(dict), "{'k': 1}");
  // The guards were given back: the containers work again.
  ASSERT_TRUE(py_setitem(list, I(0), I(9)).ok());
  ASSERT_TRUE(py_setitem(dict, S("k"), I(9)).ok());
  EXPECT_EQ(py_repr(list), "[9, 2]");
  EXPECT_EQ(py_repr(dict), "{'k': 9}");
}

}  // namespace
}  // namespace zu
