/*
 * Checks both ends of a value's path: input_to_value turns a CoercedInput into a PyValue, and
 * value_to_json followed by json_write turns a PyValue into JSON text. The input tests look at
 * kinds and nested items, and compare the JSON form where a whole matrix or vector is checked at
 * once. The output tests include values that JSON has no number for, such as infinities, and a
 * list that contains itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/py_boundary.h"
#include "special_doubles.h"

namespace zu {
namespace {

using testing::kInf;

std::string json_of(const PyValue& v) { return json_write(value_to_json(v)); }

// Takes base 10 text with an optional leading minus, which allows values far past int64, such as
// 4300 nines.
PyValue big_from_digits(const std::string& digits) {
  BigInt b;
  mpz_set_str(b.get(), digits.c_str(), 10);
  return normalise_bigint(std::move(b));
}

TEST(InputToValue, MakesFreshValuesOfTheMatchingKinds) {
  PyValue n = input_to_value(CoercedInput::integer(5));
  EXPECT_TRUE(n.is(Kind::Int));
  EXPECT_EQ(n.as_int(), 5);
  PyValue x = input_to_value(CoercedInput::number(5.0));
  EXPECT_TRUE(x.is(Kind::Float));
  EXPECT_EQ(x.as_float(), 5.0);
  PyValue s = input_to_value(CoercedInput::text("proton"));
  EXPECT_TRUE(s.is(Kind::Str));
  EXPECT_EQ(s.as_str(), "proton");
  EXPECT_TRUE(input_to_value(CoercedInput::boolean(true)).as_bool());

  // The second edge has no weight, so its tuple has two items instead of three with a None at the
  // end.
  PyValue edges = input_to_value(CoercedInput::edges({{"A", "B", 4.0}, {"B", "C", std::nullopt}}));
  ASSERT_TRUE(edges.is(Kind::List));
  EXPECT_EQ(edges.ref_count(), 1u);
  std::vector<PyValue> items = sequence_items(edges);
  ASSERT_EQ(items.size(), 2u);
  ASSERT_TRUE(items[0].is(Kind::Tuple));
  ASSERT_EQ(items[0].as_tuple()->items.size(), 3u);
  EXPECT_EQ(items[0].as_tuple()->items[0].as_str(), "A");
  EXPECT_TRUE(items[0].as_tuple()->items[2].is(Kind::Float));
  EXPECT_EQ(items[1].as_tuple()->items.size(), 2u);

  PyValue matrix = input_to_value(CoercedInput::matrix({{1, 2}, {}}));
  EXPECT_EQ(json_of(matrix), "[[1.0,2.0],[]]");
  EXPECT_EQ(json_of(input_to_value(CoercedInput::vector({}))), "[]");
  EXPECT_EQ(json_of(input_to_value(CoercedInput::vector({0.5, -3}))), "[0.5,-3.0]");
}

TEST(ValueToJson, WritesEachKind) {
  // 4300 digits is the longest integer written in full, with the minus sign not counted; one more
  // digit gives null.
  std::string digits(4300, '9');
  struct Case {
    PyValue value;
    std::string json;
  };
  // Integer 1 and text "1" both become the JSON key "1": the later value "b" wins but keeps the
  // first place, ahead of "z". Negative zero loses its sign, and a set is written in its stored
  // order.
  const Case cases[] = {
      {PyValue::none(), "null"},
      {PyValue::boolean(false), "false"},
      {PyValue::integer(INT64_MIN), "-9223372036854775808"},
      {PyValue::flt(-0.0), "0.0"},
      {PyValue::flt(kInf), "null"},
      {PyValue::flt(std::nan("")), "null"},
      {PyValue::flt(1e-7), "1e-7"},
      {PyValue::flt(1000.0), "1000.0"},
      {PyValue::complex(1.0, -kInf), R"({"re":1.0,"im":null})"},
      {PyValue::complex(-0.0, 2.5), R"({"re":0.0,"im":2.5})"},
      {big_from_digits(digits), digits},
      {big_from_digits("-" + digits), "-" + digits},
      {big_from_digits(digits + "9"), "null"},
      {make_fraction_value(BigRational(BigInt(1), BigInt(3))), "0.3333333333333333"},
      {make_str_value("a\"b"), R"("a\"b")"},
      {make_tuple_value({PyValue::integer(1)}), "[1]"},
      {make_set_value_unchecked({PyValue::integer(3), PyValue::integer(1), PyValue::integer(2)}), "[3,1,2]"},
      {make_list_value({PyValue::none(), make_list_value({PyValue::flt(0.5)})}), "[null,[0.5]]"},
      {make_dict_value({{PyValue::integer(1), make_str_value("a")}, {make_str_value("1"), make_str_value("b")},
                        {make_str_value("z"), PyValue::boolean(true)}}),
       R"({"1":"b","z":true})"},
      {make_function_value([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); }), "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(json_of(c.value), c.json) << c.json;
}

TEST(ValueToJson, AListThatHoldsItselfEnds) {
  PyValue list = make_list_value({PyValue::integer(1)});
  {
    // The inner scope ends this write before json_of reads the same list.
    WriteBorrow<SharedList> w(list.as_list());
    w.items().push_back(list);
  }
  const std::string json = json_of(list);
  // The exact depth is left open: three nested levels must appear, and a null must stand where the
  // writer stopped descending.
  EXPECT_TRUE(json.starts_with("[1,[1,[1,"));
  EXPECT_NE(json.find("null"), std::string::npos);
  // Break the cycle so the list is released.
  WriteBorrow<SharedList> w(list.as_list());
  w.items().clear();
}

}  // namespace
}  // namespace zu
