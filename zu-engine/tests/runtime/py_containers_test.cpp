/*
 * Calls list, tuple, dict and set methods by name and checks both the result and what the receiver
 * holds afterwards. Single calls are rows given to run_method_cases; tests that need several calls
 * or shared holders use py_call_method directly. Values are handles to shared containers, so the
 * tests separate a second handle, which sees later changes, from a copy, which does not. The last
 * test holds borrows open to show that a change made meanwhile throws and leaves the data as it
 * was.
 */
#include "runtime/py_containers.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "runtime/py_methods.h"
#include "value_builders.h"

namespace zu {
namespace {

using namespace value_builders;

// One method call: its result (or error) and the receiver's text afterwards.
TEST(ListMethods, ChangeTheSharedList) {
  // A row gives a label, the receiver, the method, its arguments, the expected result and the
  // receiver's text afterwards; std::nullopt as the result means an error of the listed kind. A
  // list's add skips an item equal to one already there, so adding True to [1] changes nothing.
  // Popping an empty list is an Index error even with a text argument, so emptiness is found
  // before the argument's kind. For three items, valid positions run from -3 to 2, and True counts
  // as position 1.
  run_method_cases({
      {"[1, 2].add(2)", L({I(1), I(2)}), "add", {I(2)}, PyValue(), "[1, 2]"},
      {"[1, 2].add(3)", L({I(1), I(2)}), "add", {I(3)}, PyValue(), "[1, 2, 3]"},
      {"[1].add(True)", L({I(1)}), "add", {B(true)}, PyValue(), "[1]"},
      {"[].add()", L({}), "add", {}, std::nullopt, "[]", ErrKind::Type, "add() missing an argument"},
      {"[].pop('x')", L({}), "pop", {S("x")}, std::nullopt, "[]", ErrKind::Index},
      {"[1, 2, 3].pop()", L({I(1), I(2), I(3)}), "pop", {}, I(3), "[1, 2]"},
      {"[1, 2, 3].pop(-1)", L({I(1), I(2), I(3)}), "pop", {I(-1)}, I(3), "[1, 2]"},
      {"[1, 2, 3].pop(0)", L({I(1), I(2), I(3)}), "pop", {I(0)}, I(1), "[2, 3]"},
      {"[1, 2, 3].pop(True)", L({I(1), I(2), I(3)}), "pop", {B(true)}, I(2), "[1, 3]"},
      {"[1, 2, 3].pop(-4)", L({I(1), I(2), I(3)}), "pop", {I(-4)}, std::nullopt, "[1, 2, 3]", ErrKind::Index},
      {"[1, 2, 3].pop(3)", L({I(1), I(2), I(3)}), "pop", {I(3)}, std::nullopt, "[1, 2, 3]", ErrKind::Index},
      {"[1, 2, 3].pop(1.0)", L({I(1), I(2), I(3)}), "pop", {F(1.0)}, std::nullopt, "[1, 2, 3]", ErrKind::Type,
       "an integer is required"},
      {"[1, 2].copy()", L({I(1), I(2)}), "copy", {}, L({I(1), I(2)}), "[1, 2]"},
      {"[1, 2].clear()", L({I(1), I(2)}), "clear", {}, PyValue(), "[]"},
      {"[1, 1.0, True, 2].count(1)", L({I(1), F(1.0), B(true), I(2)}), "count", {I(1)}, I(3), "[1, 1.0, True, 2]"},
      {"[3, 1.0].index(1)", L({I(3), F(1.0)}), "index", {I(1)}, I(1), "[3, 1.0]"},
      {"['b'].index('a')", L({S("b")}), "index", {S("a")}, std::nullopt, "['b']", ErrKind::Value, "'a' is not in list"},
      {"[].count()", L({}), "count", {}, std::nullopt, "[]", ErrKind::Type, "count() missing an argument"},
      {"[].index()", L({}), "index", {}, std::nullopt, "[]", ErrKind::Type, "index() missing an argument"},
  });
}

TEST(ListMethods, CopyIsShallowAndClearIsSeenByEveryHolder) {
  PyValue inner = L({I(1)});
  PyValue outer = L({inner});
  PyValue copy = py_call_method(outer, "copy", {}).value();
  // The two handles must point at different containers, or the pop below would also empty outer.
  EXPECT_FALSE(copy.shared() == outer.shared());
  PyValue copied_inner = py_call_method(copy, "pop", {}).value();
  // The item popped from the copy is the very list that outer still holds: the copy duplicated the
  // outer list and shared its items.
  EXPECT_TRUE(copied_inner.shared() == inner.shared());
  EXPECT_EQ(py_repr(outer), "[[1]]");

  // This copies the handle and not the list, so clearing through outer must show through holder as
  // well.
  PyValue holder = outer;
  ASSERT_TRUE(py_call_method(outer, "clear", {}).ok());
  EXPECT_EQ(py_repr(holder), "[]");
}

TEST(TupleMethods, IndexAndCount) {
  // Items are matched by value: 2.0 finds the 2 at position 1, and a separately built (1,) matches
  // the nested tuple but not the plain 1.
  run_method_cases({
      {"(1, 2).index(5)", T({I(1), I(2)}), "index", {I(5)}, std::nullopt, "(1, 2)", ErrKind::Value, "5 is not in list"},
      {"(1, 2).index(2.0)", T({I(1), I(2)}), "index", {F(2.0)}, I(1), "(1, 2)"},
      {"((1,), 1).count((1,))", T({T({I(1)}), I(1)}), "count", {T({I(1)})}, I(1), "((1,), 1)"},
      {"().pop()", T({}), "pop", {}, std::nullopt, "()", ErrKind::Unsupported, "method .pop"},
  });
}

TEST(DictMethods, GetPopKeysItems) {
  // Keys are found by equality, so 1.0 reaches the entry stored under 1. A missing key gives get
  // its default or a plain PyValue(), while pop without a default is a Key error whose message is
  // the key's repr. The results of keys and items are compared with lists, in insertion order.
  run_method_cases({
      {"{'x': 1}.get('x')", D({{S("x"), I(1)}}), "get", {S("x")}, I(1), "{'x': 1}"},
      {"{}.get('x')", D({}), "get", {S("x")}, PyValue(), "{}"},
      {"{}.get('x', 0)", D({}), "get", {S("x"), I(0)}, I(0), "{}"},
      {"{1: 'a'}.get(1.0)", D({{I(1), S("a")}}), "get", {F(1.0)}, S("a"), "{1: 'a'}"},
      {"{}.get()", D({}), "get", {}, std::nullopt, "{}", ErrKind::Type, "get() missing an argument"},
      {"{'x': 1}.pop('y')", D({{S("x"), I(1)}}), "pop", {S("y")}, std::nullopt, "{'x': 1}", ErrKind::Key, "'y'"},
      {"{'x': 1}.pop('y', 7)", D({{S("x"), I(1)}}), "pop", {S("y"), I(7)}, I(7), "{'x': 1}"},
      {"{'x': 1, 'y': 2}.pop('x')", D({{S("x"), I(1)}, {S("y"), I(2)}}), "pop", {S("x")}, I(1), "{'y': 2}"},
      {"{}.pop()", D({}), "pop", {}, std::nullopt, "{}", ErrKind::Type, "pop() missing an argument"},
      {"{'a': 1, 'b': 2}.items()", D({{S("a"), I(1)}, {S("b"), I(2)}}), "items", {},
       L({T({S("a"), I(1)}), T({S("b"), I(2)})}), "{'a': 1, 'b': 2}"},
      {"{'a': 1, 'b': 2}.keys()", D({{S("a"), I(1)}, {S("b"), I(2)}}), "keys", {}, L({S("a"), S("b")}),
       "{'a': 1, 'b': 2}"},
      {"{'a': 1}.copy()", D({{S("a"), I(1)}}), "copy", {}, D({{S("a"), I(1)}}), "{'a': 1}"},
      {"{'a': 1}.clear()", D({{S("a"), I(1)}}), "clear", {}, PyValue(), "{}"},
      {"{}.values()", D({}), "values", {}, std::nullopt, "{}", ErrKind::Unsupported, "method .values"},
  });
}

TEST(DictMethods, CopyIsANewDict) {
  PyValue d = D({{S("a"), I(1)}});
  PyValue c = py_call_method(d, "copy", {}).value();
  // Clearing the copy must leave d alone; with a shared dict the next check would see {}.
  ASSERT_TRUE(py_call_method(c, "clear", {}).ok());
  EXPECT_EQ(py_repr(d), "{'a': 1}");
}

TEST(SetMethods, ChangesAndQueries) {
  // An equal item keeps the stored one, so adding 1.0 to {1} still shows 1. Only the first
  // argument of add is used, and pop takes the oldest item. Several arguments apply in turn: {1,
  // 2, 3} with [3, 1] leaves {1, 3}, then [1] leaves {1}. Repeats in an argument count once,
  // otherwise the second 3 in [2, 3, 3] would cancel the first. A dict argument supplies its keys.
  run_method_cases({
      {"{1}.add(1.0)", Set({I(1)}), "add", {F(1.0)}, PyValue(), "{1}"},
      {"{1}.add(2, 5)", Set({I(1)}), "add", {I(2), I(5)}, PyValue(), "{1, 2}"},
      {"{1, 2}.discard(1)", Set({I(1), I(2)}), "discard", {I(1)}, PyValue(), "{2}"},
      {"{1}.discard(9)", Set({I(1)}), "discard", {I(9)}, PyValue(), "{1}"},
      {"{1}.remove(9)", Set({I(1)}), "remove", {I(9)}, std::nullopt, "{1}", ErrKind::Key, "9"},
      {"{1}.remove()", Set({I(1)}), "remove", {}, std::nullopt, "{1}", ErrKind::Type, "remove() missing an argument"},
      {"{5, 6}.pop()", Set({I(5), I(6)}), "pop", {}, I(5), "{6}"},
      {"set().pop()", Set({}), "pop", {}, std::nullopt, "set()", ErrKind::Key, "'pop from an empty set'"},
      {"{1}.clear()", Set({I(1)}), "clear", {}, PyValue(), "set()"},
      {"{1, 2}.union([2, 3], 'ab')", Set({I(1), I(2)}), "union", {L({I(2), I(3)}), S("ab")},
       Set({I(1), I(2), I(3), S("a"), S("b")}), "{1, 2}"},
      {"{1}.union([2, 2.0])", Set({I(1)}), "union", {L({I(2), F(2.0)})}, Set({I(1), I(2)}), "{1}"},
      {"{1, 2, 3}.intersection([3, 1], [1])", Set({I(1), I(2), I(3)}), "intersection", {L({I(3), I(1)}), L({I(1)})},
       Set({I(1)}), "{1, 2, 3}"},
      {"{1, 2}.intersection()", Set({I(1), I(2)}), "intersection", {}, Set({I(1), I(2)}), "{1, 2}"},
      {"{1, 2, 3}.difference([2], [3])", Set({I(1), I(2), I(3)}), "difference", {L({I(2)}), L({I(3)})}, Set({I(1)}),
       "{1, 2, 3}"},
      {"{1, 2}.symmetric_difference([2, 3, 3])", Set({I(1), I(2)}), "symmetric_difference", {L({I(2), I(3), I(3)})},
       Set({I(1), I(3)}), "{1, 2}"},
      {"{1}.symmetric_difference()", Set({I(1)}), "symmetric_difference", {}, std::nullopt, "{1}", ErrKind::Type,
       "symmetric_difference() missing an argument"},
      {"{1, 2}.update([3], {1: 0, 4: 0})", Set({I(1), I(2)}), "update", {L({I(3)}), D({{I(1), I(0)}, {I(4), I(0)}})},
       PyValue(), "{1, 2, 3, 4}"},
      {"{1, 2, 3}.intersection_update((2, 3))", Set({I(1), I(2), I(3)}), "intersection_update", {T({I(2), I(3)})},
       PyValue(), "{2, 3}"},
      {"{1, 2, 3}.difference_update([1])", Set({I(1), I(2), I(3)}), "difference_update", {L({I(1)})}, PyValue(),
       "{2, 3}"},
      {"{1}.issubset([1, 2])", Set({I(1)}), "issubset", {L({I(1), I(2)})}, B(true), "{1}"},
      {"{1, 3}.issubset([1, 2])", Set({I(1), I(3)}), "issubset", {L({I(1), I(2)})}, B(false), "{1, 3}"},
      {"{1}.issuperset([])", Set({I(1)}), "issuperset", {L({})}, B(true), "{1}"},
      {"{1}.issuperset([1, 2])", Set({I(1)}), "issuperset", {L({I(1), I(2)})}, B(false), "{1}"},
      {"{1}.isdisjoint([2])", Set({I(1)}), "isdisjoint", {L({I(2)})}, B(true), "{1}"},
      {"{1}.isdisjoint([True])", Set({I(1)}), "isdisjoint", {L({B(true)})}, B(false), "{1}"},
      {"{1}.issubset()", Set({I(1)}), "issubset", {}, std::nullopt, "{1}", ErrKind::Type, "issubset() missing an argument"},
  });
}

TEST(SetMethods, ArgumentsAreCollectedBeforeTheNameIsExamined) {
  // The two sort rows show the order of checks: 5 fails as not iterable before the name matters,
  // while [5] passes that step and only then is the name refused.
  run_method_cases({
      // copy reads no argument, yet an argument that cannot be iterated fails it.
      {"{1}.copy(5)", Set({I(1)}), "copy", {I(5)}, std::nullopt, "{1}", ErrKind::Type, "object is not iterable"},
      {"{1}.sort(5)", Set({I(1)}), "sort", {I(5)}, std::nullopt, "{1}", ErrKind::Type, "object is not iterable"},
      {"{1}.sort([5])", Set({I(1)}), "sort", {L({I(5)})}, std::nullopt, "{1}", ErrKind::Unsupported,
       "method set.sort"},
      // A later bad argument leaves the set unchanged although the first was good.
      {"{1}.update([2], 3)", Set({I(1)}), "update", {L({I(2)}), I(3)}, std::nullopt, "{1}", ErrKind::Type,
       "object is not iterable"},
      // add, discard and remove take any value, iterable or not.
      {"{1}.add(5, 6)", Set({I(1)}), "add", {I(5), I(6)}, PyValue(), "{1, 5}"},
  });
}

TEST(SetMethods, UpdateWithItselfAndCopies) {
  PyValue s = Set({I(1), I(2)});
  // The set is both receiver and argument. Its items must be collected, and that read finished,
  // before the write begins, since a write during an open read throws InternalFault.
  ASSERT_TRUE(py_call_method(s, "update", std::vector<PyValue>{s}).ok());
  EXPECT_EQ(py_repr(s), "{1, 2}");
  // This returns a new set, empty in this case, and must not touch s; the comparison of s further
  // down would fail if it did.
  ASSERT_TRUE(py_call_method(s, "symmetric_difference", std::vector<PyValue>{s}).ok());
  PyValue c = py_call_method(s, "copy", {}).value();
  EXPECT_TRUE(c.is(Kind::Set));
  ASSERT_TRUE(py_call_method(c, "add", std::vector<PyValue>{I(3)}).ok());
  EXPECT_EQ(py_repr(s), "{1, 2}");
  EXPECT_EQ(py_repr(c), "{1, 2, 3}");
}

// A container being written cannot be changed again until that write ends; the attempt is an
// internal fault, and the data stays whole.
TEST(ContainerMethods, WritesDuringAWriteAreInternalFaults) {
  PyValue list = L({I(1), I(2)});
  PyValue dict = D({{S("k"), I(1)}});
  PyValue set = Set({I(1)});
  {
    // The borrow lasts until the closing brace, so each call inside the block meets a list that is
    // already being written.
    WriteBorrow<SharedList> writing(list.as_list());
    EXPECT_THROW((void)py_call_method(list, "pop", {}), InternalFault);
    EXPECT_THROW((void)py_call_method(list, "clear", {}), InternalFault);
    EXPECT_THROW((void)py_call_method(list, "add", std::vector<PyValue>{I(3)}), InternalFault);
  }
  {
    WriteBorrow<SharedDict> writing(dict.as_dict());
    EXPECT_THROW((void)py_call_method(dict, "pop", std::vector<PyValue>{S("k")}), InternalFault);
    EXPECT_THROW((void)py_call_method(dict, "clear", {}), InternalFault);
  }
  {
    // A set's items are reached through as_list, the same shared type as a list's. An open read is
    // enough to refuse a change.
    ReadBorrow<SharedList> reading(set.as_list());
    EXPECT_THROW((void)py_call_method(set, "add", std::vector<PyValue>{I(2)}), InternalFault);
  }
  // The texts are read after the blocks have closed and the borrows have ended. A call that had
  // changed anything before throwing would show up here.
  EXPECT_EQ(py_repr(list), "[1, 2]");
  EXPECT_EQ(py_repr(dict), "{'k': 1}");
  EXPECT_EQ(py_repr(set), "{1}");
  // The refused calls must not leave the list locked: once the borrow is gone, the same pop works
  // and removes the 2.
  EXPECT_TRUE(py_call_method(list, "pop", {}).ok());
  EXPECT_EQ(py_repr(list), "[1]");
}

}  // namespace
}  // namespace zu
