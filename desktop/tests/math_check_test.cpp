// Validation of math trees: which trees are fit to lay out, and the first fault of the others.
#include <string>

#include <gtest/gtest.h>

#include "math_typeset.h"
#include "math_test_support.h"

namespace vorlan {
namespace {

using math_test::tree;

struct CheckCase {
  const char* json;
  const char* fault;  // nullptr: the tree is valid
};

TEST(MathCheck, AcceptsOrRefusesEachTag) {
  const CheckCase cases[] = {
      // rows
      {R"j(["g",[]])j", nullptr},
      {R"j(["g"])j", "g: row"},
      {R"j(["g",5])j", "g: row"},
      {R"j(["g",[["i","x"],["o","+"],["n","2"]]])j", nullptr},
      // leaves: the text is required, what follows it is not looked at
      {R"j(["i"])j", "i: text"},
      {R"j(["n",2])j", "n: text"},
      {R"j(["t",null])j", "t: text"},
      {R"j(["k","v","extra",{"x":1}])j", nullptr},
      {R"j(["p",",",3])j", nullptr},
      // spaces
      {R"j(["s",0.17])j", nullptr},
      {R"j(["s",-1])j", nullptr},
      {R"j(["s","1"])j", "s: em"},
      {R"j(["s",1e999])j", "s: em"},
      {R"j(["s"])j", "s: em"},
      // scripts take exactly their arguments
      {R"j(["^",["i","x"]])j", "unknown node ^ with 1 arguments"},
      {R"j(["^",["i","x"],["n","2"],["n","3"]])j", "unknown node ^ with 3 arguments"},
      {R"j(["_",["i","x"],"0"])j", R"j(not a node: "0")j"},
      {R"j(["^_",["i","x"],["n","1"]])j", "unknown node ^_ with 2 arguments"},
      {R"j(["^_",["i","x"],["n","1"],["n","2"]])j", nullptr},
      // fractions: anything may follow the two parts
      {R"j(["f",["n","1"]])j", "unknown node f with 1 arguments"},
      {R"j(["f",["n","1"],["n","2"],0])j", nullptr},
      {R"j(["f",["n","1"],["n","2"],"0",[1]])j", nullptr},
      // radicals
      {R"j(["q"])j", "unknown node q with 0 arguments"},
      {R"j(["q",["i","x"],["n","3"],7])j", nullptr},
      {R"j(["q",["i","x"],5])j", "not a node: 5"},
      // accents
      {R"j(["a","hat"])j", "unknown node a with 1 arguments"},
      {R"j(["a",1,["i","x"]])j", "a: text"},
      {R"j(["a","wiggle",["i","x"]])j", nullptr},
      // delimiters
      {R"j(["d","(",")",["i","x"]])j", nullptr},
      {R"j(["d","",null,["i","x"]])j", "d: text"},
      {R"j(["d","(",")"])j", "unknown node d with 2 arguments"},
      // big operators: each limit null or a node
      {R"j(["L","∑",null,null])j", nullptr},
      {R"j(["L","∑","i",null])j", R"j(not a node: "i")j"},
      {R"j(["L",1,null,null])j", "L: text"},
      {R"j(["L","∑",null])j", "unknown node L with 2 arguments"},
      // matrices: rows first, then the two delimiter texts; the alignment is never examined
      {R"j(["m",[[["n","1"]]]])j", "unknown node m with 1 arguments"},
      {R"j(["m",[[["n","1"]]],"("])j", "unknown node m with 2 arguments"},
      {R"j(["m",[[["n","1"]]],"(",")",3])j", nullptr},
      {R"j(["m",5,"",""])j", "m: rows"},
      {R"j(["m",[[],5],"",""])j", "m: row"},
      {R"j(["m",[],1,""])j", "m: text"},
      {R"j(["m",[[["x"]]],1,""])j", "unknown node x with 0 arguments"},
      // tags
      {R"j(["xy",1])j", "unknown node xy with 1 arguments"},
      {R"j(["_^",["i","x"],["n","1"],["n","2"]])j", "unknown node _^ with 3 arguments"},
      // values that are not nodes, shown as compact JSON with numbers and keys as stored
      {R"j([])j", "not a node: []"},
      {R"j("x")j", R"j(not a node: "x")j"},
      {R"j(null)j", "not a node: null"},
      {R"j([1.50,"i"])j", "not a node: [1.50,\"i\"]"},
      {R"j({"b":1,"a":2})j", R"j(not a node: {"b":1,"a":2})j"},
      // the first fault in depth-first order is the one reported
      {R"j(["g",[["i","x"],["f",["k"],["t"]],["n"]]])j", "k: text"},
  };
  for (const CheckCase& c : cases) {
    std::optional<std::string> fault = check_math_tree(tree(c.json));
    if (c.fault == nullptr) {
      EXPECT_FALSE(fault.has_value()) << c.json << " -> " << *fault;
    } else {
      EXPECT_EQ(fault.value_or("(valid)"), c.fault) << c.json;
    }
  }
  EXPECT_EQ(math_space_error(), "s: em");
}

// Rows nested k deep around a leaf: 2k + 1 arrays.
zu::JsonValue nested_rows(int k) {
  zu::JsonValue node = tree(R"j(["i","x"])j");
  for (int i = 0; i < k; ++i) node = wrap_in_group(std::span<const zu::JsonValue>(&node, 1));
  return node;
}

TEST(MathCheck, RefusesTreesDeeperThanADocumentCanBe) {
  EXPECT_FALSE(check_math_tree(nested_rows(63)).has_value());  // 127 arrays
  EXPECT_EQ(check_math_tree(nested_rows(64)).value_or(""), "nested deeper than 128 levels");
  EXPECT_EQ(check_math_tree(nested_rows(400)).value_or(""), "nested deeper than 128 levels");
}

TEST(MathCheck, WrapInGroupCopiesTheValuesIntoARow) {
  zu::JsonValue items = tree(R"j([["r","′"],["n","2"],7])j");
  zu::JsonValue row = wrap_in_group(items.items());
  EXPECT_EQ(zu::json_write(row), R"j(["g",[["r","′"],["n","2"],7]])j");
  EXPECT_EQ(zu::json_write(wrap_in_group({})), R"j(["g",[]])j");
}

}  // namespace
}  // namespace vorlan
