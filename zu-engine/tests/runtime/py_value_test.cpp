/*
 * Pins the behaviour of the runtime value type and the helpers around it: size, truth, conversion,
 * sharing, borrowing, calls, names, error text and the work budget. Values are built directly and
 * inspected through their accessors. The budget tests share a counter that belongs to the thread,
 * so they measure from its current reading, and those that set a limit end with work_bound_end to
 * lift it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "runtime/py.h"
#include "runtime/py_budget.h"

namespace zu {
namespace {

TEST(ValueLayout, FitsInTwentyFourBytes) { EXPECT_EQ(sizeof(PyValue), 24u); }

// Numbers are false only when equal to zero, so -0.0 is false while nan is true, and one nonzero
// or nan part makes a complex value true. Containers go by length alone: a list holding None is
// true.
TEST(ValueTruth, FollowsPythonTruthiness) {
  struct Case {
    const char* what;
    PyValue v;
    bool truth;
  };
  const Case cases[] = {
      {"None", PyValue::none(), false},
      {"False", PyValue::boolean(false), false},
      {"0", PyValue::integer(0), false},
      {"-3", PyValue::integer(-3), true},
      {"-0.0", PyValue::flt(-0.0), false},
      {"nan", PyValue::flt(std::nan("")), true},
      {"0j", PyValue::complex(0.0, -0.0), false},
      {"complex(0, nan)", PyValue::complex(0.0, std::nan("")), true},
      {"''", make_str_value(""), false},
      {"'a'", make_str_value("a"), true},
      {"Fraction(0, 1)", make_fraction_value(BigRational(0)), false},
      {"[]", make_list_value({}), false},
      {"[None]", make_list_value({PyValue::none()}), true},
      {"()", make_tuple_value({}), false},
      {"{}", make_dict_value({}), false},
      {"function", make_function_value([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); }), true},
  };
  for (const auto& c : cases) EXPECT_EQ(py_truth(c.v), c.truth) << c.what;
}

// A float is refused even when integral, as 3.0 shows. 2**64 is an integer but too wide, so it
// fails with Unsupported rather than Type.
TEST(ValueConversion, ToI64TakesOnlyBoolAndInt) {
  EXPECT_EQ(value_to_i64(PyValue::boolean(true)).value(), 1);
  EXPECT_EQ(value_to_i64(PyValue::integer(-7)).value(), -7);
  auto f = value_to_i64(PyValue::flt(3.0));
  ASSERT_FALSE(f.ok());
  EXPECT_EQ(f.error().kind, ErrKind::Type);
  EXPECT_EQ(f.error().message, "an integer is required");
  BigInt two64;
  mpz_ui_pow_ui(two64.get(), 2, 64);
  auto b = value_to_i64(normalise_bigint(two64));
  ASSERT_FALSE(b.ok());
  EXPECT_EQ(b.error().kind, ErrKind::Unsupported);
  EXPECT_EQ(b.error().message, "an integer beyond 64 bits");
}

TEST(ValueSharing, ListsAreSharedTextsAreNot) {
  PyValue a = make_list_value({PyValue::integer(1)});
  PyValue b = a;
  {
    // The write borrow must end with this block, before the items are read through the other
    // handle.
    WriteBorrow<SharedList> w(b.as_list());
    w.items().push_back(PyValue::integer(2));
  }
  // The item pushed through b is visible through a, since copying the value shares one list; the
  // count of 2 stands for a and b.
  EXPECT_EQ(a.as_list()->items.size(), 2u);
  EXPECT_EQ(a.ref_count(), 2u);
}

TEST(ValueSharing, InlineCopiesDoNotTouchCounts) {
  PyValue c = PyValue::complex(1.0, 2.0);
  PyValue d = c;
  EXPECT_FALSE(d.is_shared());
  EXPECT_EQ(d.re(), 1.0);
  EXPECT_EQ(d.im(), 2.0);
}

TEST(ValueBorrow, ConflictingBorrowIsAnInternalFault) {
  PyValue a = make_list_value({});
  ReadBorrow<SharedList> r(a.as_list());
  // The constructor throws, so no destructor runs for this borrow. The refused attempt must itself
  // leave the guard at the single reader, or the later release of r would not balance.
  EXPECT_THROW(WriteBorrow<SharedList> w(a.as_list()), InternalFault);
  EXPECT_EQ(a.as_list()->guard, 1);
}

TEST(ValueCall, OnlyFunctionsAreCallable) {
  auto r = py_call(PyValue::integer(3), {});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, ErrKind::Type);
  EXPECT_EQ(r.error().message, "object is not callable");
  PyValue f = make_function_value([](std::span<const PyValue> args) -> PyResult<PyValue> {
    return PyValue::integer(int64_t(args.size()));
  });
  // Default values are enough, as the function reports only how many arguments reached it.
  PyValue args[2];
  EXPECT_EQ(py_call(f, args).value().as_int(), 2);
}

TEST(ValueNames, TypeNamesFollowPython) {
  BigInt big;
  mpz_ui_pow_ui(big.get(), 10, 30);
  EXPECT_STREQ(type_name(PyValue::integer(1)), "int");
  EXPECT_STREQ(type_name(normalise_bigint(big)), "int");
  EXPECT_STREQ(type_name(Kind::Pattern), "re.Pattern");
  EXPECT_STREQ(type_name(Kind::None), "NoneType");
}

// 1, 1.0 and True compare equal, so only the first survives. The kind is checked because a kept
// 1.0 or True would equal 1 as well.
TEST(ValueUnique, KeepsFirstOfEqualItems) {
  auto kept = unique_values({PyValue::integer(1), PyValue::flt(1.0), PyValue::boolean(true), PyValue::integer(2)});
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_TRUE(kept[0].is(Kind::Int));
  EXPECT_EQ(kept[0].as_int(), 1);
  EXPECT_EQ(kept[1].as_int(), 2);
}

TEST(ErrorDebugForm, QuotesAndEscapesTheMessage) {
  EXPECT_EQ(py_error_fmt_debug(unsupported_error("work limit")), "Unsupported(\"work limit\")");
  EXPECT_EQ(py_error_fmt_debug(index_error()), "Index");
  EXPECT_EQ(py_error_fmt_debug(value_error("a\"b\\c\td\x01")), "Value(\"a\\\"b\\\\c\\td\\u{1}\")");
  EXPECT_EQ(py_error_fmt_debug(type_error("x"), true), "Type(\n    \"x\",\n)");
}

TEST(WorkBudget, LimitStopsTheThirdCharge) {
  WorkBudget& b = work_budget();
  uint64_t start = b.work_steps;
  b.work_limit = start + 2;
  EXPECT_TRUE(charge_work().ok());
  EXPECT_TRUE(charge_work().ok());
  auto third = charge_work();
  ASSERT_FALSE(third.ok());
  EXPECT_EQ(third.error().kind, ErrKind::Unsupported);
  EXPECT_EQ(third.error().message, "work limit");
  EXPECT_TRUE(b.work_limit_hit);
  // The refused charge is counted too: two allowed and one refused make start + 3.
  EXPECT_EQ(b.work_steps, start + 3);
  // Returns whether the limit was hit, then clears both the flag and the limit, so the charge
  // below succeeds.
  EXPECT_TRUE(work_bound_end());
  EXPECT_FALSE(b.work_limit_hit);
  EXPECT_TRUE(charge_work().ok());
}

TEST(WorkBudget, MillionChargesCountExactly) {
  uint64_t start = work_budget().work_steps;
  for (int i = 0; i < 1000000; ++i) ASSERT_TRUE(charge_work().ok());
  EXPECT_EQ(work_budget().work_steps, start + 1000000);
}

TEST(WorkBudget, AllowanceSaturatesInsteadOfWrapping) {
  // Guarantees a count of at least 10. From exactly 10, adding UINT64_MAX - 3 would wrap to 6, a
  // limit below the steps already taken; the sum must stop at UINT64_MAX instead.
  work_budget().work_steps += 10;
  work_bound_begin(UINT64_MAX - 3);
  EXPECT_EQ(work_budget().work_limit, UINT64_MAX);
  EXPECT_FALSE(work_bound_end());
}

TEST(WorkBudget, ThreadsCountApart) {
  uint64_t here = work_budget().work_steps;
  // Starts at 1 so that reading 0 afterwards proves the new thread stored its own fresh counter.
  uint64_t there = 1;
  std::thread t([&] {
    there = work_budget().work_steps;
    (void)charge_work();
  });
  // Must come before there is read, because the other thread writes it.
  t.join();
  EXPECT_EQ(there, 0u);
  EXPECT_EQ(work_budget().work_steps, here);
}

}  // namespace
}  // namespace zu
