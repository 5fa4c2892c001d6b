/*
 * Tests the arithmetic operators +, -, * and / and unary minus on dynamically typed values,
 * checking the kind of a result as well as its text, or the error. Broad coverage comes from a
 * reference table run through check_arith_rows; edge cases are arrays of ArithCase, whose
 * operators run while the array is built and whose results check_arith inspects afterwards.
 * Further tests look at shared items, write guards, size caps and the step counter. That counter
 * lives in work_budget() and outlasts a test, so the budget tests compare differences or set a
 * bound and end it again. A last group holds the inline operators against their general versions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runtime/py_arith.h"
#include "runtime/py_budget.h"
#include "runtime/py_compare.h"
#include "runtime/py_text.h"
#include "tower_table.h"
#include "value_builders.h"

namespace zu {
namespace {

using namespace value_builders;

// GMP computes the power exactly, so 10**400, far beyond the largest finite double, can serve as
// an operand.
PyValue ten_to(unsigned long e) {
  BigInt v;
  mpz_ui_pow_ui(v.get(), 10, e);
  return normalise_bigint(std::move(v));
}

using test::BinOp;

// The lookup that ArithTable hands to check_arith_rows. A name outside the four operators gives
// nullptr.
BinOp arith_op_named(const std::string& op) {
  if (op == "+") return py_add;
  if (op == "-") return py_sub;
  if (op == "*") return py_mul;
  if (op == "/") return py_truediv;
  return nullptr;
}

// +, -, * and / against CPython: complex products and Smith's quotients, true division of big
// integers, and the fraction operators.
TEST(ArithTable, MatchesReference) { EXPECT_GT(test::check_arith_rows(arith_op_named), 1000); }

// What a result must be: its kind and its repr, or an error kind and message.
struct ArithCase {
  const char* what;
  PyResult<PyValue> got;
  // Kind::None marks a case that expects an error. If the operator yields a number or a container
  // instead, the kind comparison in check_arith fails.
  Kind kind;
  const char* text;  // repr of the value, or the error message
};

// An error returns early because there is then no value to read. An unexpected error is caught by
// c.kind not being None. The kind of the error itself is not compared here; err has already done
// that.
void check_arith(const ArithCase& c) {
  if (!c.got.ok()) {
    EXPECT_EQ(c.kind, Kind::None) << c.what << ": unexpected error " << py_error_fmt_debug(c.got.error());
    EXPECT_EQ(c.got.error().message, c.text) << c.what;
    return;
  }
  EXPECT_EQ(c.got.value().kind(), c.kind) << c.what << " gave " << py_repr(c.got.value());
  EXPECT_EQ(py_repr(c.got.value()), c.text) << c.what;
}

// An error case: the kind is checked here, the message by check().
ArithCase err(const char* what, PyResult<PyValue> got, ErrKind kind, const char* message = "") {
  // With a value there is no error to look at. The case is still built, and check_arith reports
  // the unexpected value through its kind.
  if (!got.ok()) {
    EXPECT_EQ(got.error().kind, kind) << what;
  }
  // The result is moved into the case here, so the error kind has to be read before this point.
  return {what, std::move(got), Kind::None, message};
}

// The kind follows the size of the result, not the operands: 2**63 - 1 fits 64 bits and returns to
// Int. The range is lopsided, so -(2**63) is an Int while negating INT64_MIN needs a BigInt. Bools
// count as 0 and 1 and give an Int, even for True * True.
TEST(ArithIntegers, NormaliseAcrossThe64BitEdge) {
  const ArithCase cases[] = {
      {"max + 1", py_add(I(INT64_MAX), I(1)), Kind::BigInt, "9223372036854775808"},
      {"(max + 1) - 1", py_sub(Pow2(63), I(1)), Kind::Int, "9223372036854775807"},
      {"min - 1", py_sub(I(INT64_MIN), I(1)), Kind::BigInt, "-9223372036854775809"},
      {"-(min)", py_neg(I(INT64_MIN)), Kind::BigInt, "9223372036854775808"},
      {"-(2**63)", py_neg(Pow2(63)), Kind::Int, "-9223372036854775808"},
      {"2**32 * 2**32", py_mul(I(int64_t(1) << 32), I(int64_t(1) << 32)), Kind::BigInt, "18446744073709551616"},
      {"min * -1", py_mul(I(INT64_MIN), I(-1)), Kind::BigInt, "9223372036854775808"},
      {"2**64 - 2**64", py_sub(Pow2(64), Pow2(64)), Kind::Int, "0"},
      {"2**64 + (-2**64 + 5)", py_add(Pow2(64), py_neg(Pow2(64, -5)).value()), Kind::Int, "5"},
      {"True + True", py_add(B(true), B(true)), Kind::Int, "2"},
      {"True * True", py_mul(B(true), B(true)), Kind::Int, "1"},
      {"-True", py_neg(B(true)), Kind::Int, "-1"},
      {"True - 2**64", py_sub(B(true), Pow2(64)), Kind::BigInt, "-18446744073709551615"},
  };
  for (const auto& c : cases) check_arith(c);
}

TEST(ArithIntegers, ProductLimitIs4194304Bits) {
  // 2**2097152 * 2**2097151 has 4194304 bits; one more factor of two makes 4194305.
  auto at_limit = py_mul(Pow2(2097152), Pow2(2097151));
  ASSERT_TRUE(at_limit.ok());
  // A power 2**k has k + 1 bits, so 2**4194303 has exactly 4194304.
  EXPECT_EQ(at_limit.value().as_bigint().bit_length(), 4194304u);
  auto over = py_mul(Pow2(2097152), Pow2(2097152));
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error().kind, ErrKind::Unsupported);
  EXPECT_EQ(over.error().message, "an integer beyond 64 bits");
  // (2**2097152 - 1) * (2**2097153 - 1) also needs 4194305 bits; only the computed size tells.
  auto near = py_mul(Pow2(2097152, -1), Pow2(2097153, -1));
  // The operand lengths add up to 4194305 bits both here and in at_limit, yet the product in
  // at_limit is one bit shorter and passes. Adding the operand lengths therefore cannot decide the
  // limit.
  ASSERT_FALSE(near.ok());
  EXPECT_EQ(near.error().kind, ErrKind::Unsupported);
  auto just_under = py_mul(Pow2(2097152, -1), Pow2(2097152, -1));  // 4194304 bits
  EXPECT_TRUE(just_under.ok());
  EXPECT_TRUE(py_add(Pow2(5000000), Pow2(5000000)).ok());  // sums have no limit
}

TEST(ArithDivision, Table) {
  // Big integers are divided exactly before rounding: neither 10**400 nor 10**399 fits a double,
  // but the quotient 10.0 does. Overflow arises when the quotient is too large, as in 10**400 / 1.
  // For two 64-bit Ints the operands are converted first, so 2**53 + 1 loses its last bit and
  // gives 9007199254740992.0. Negative zero and False count as zero divisors as well.
  const ArithCase cases[] = {
      {"1 / 2", py_truediv(I(1), I(2)), Kind::Float, "0.5"},
      {"10**400 / 10**399", py_truediv(ten_to(400), ten_to(399)), Kind::Float, "10.0"},
      err("1 / 0", py_truediv(I(1), I(0)), ErrKind::ZeroDivision),
      err("1.0 / 0.0", py_truediv(F(1.0), F(0.0)), ErrKind::ZeroDivision),
      err("1.0 / -0.0", py_truediv(F(1.0), F(-0.0)), ErrKind::ZeroDivision),
      err("1 / False", py_truediv(I(1), B(false)), ErrKind::ZeroDivision),
      err("(1+2j) / 0", py_truediv(C(1, 2), I(0)), ErrKind::ZeroDivision),
      err("10**400 / 1", py_truediv(ten_to(400), I(1)), ErrKind::Overflow),
      err("2**64 / 0", py_truediv(Pow2(64), I(0)), ErrKind::ZeroDivision),
      err("Fraction / 0", py_truediv(Frac(1, 2), I(0)), ErrKind::ZeroDivision),
      err("Fraction / 0.0", py_truediv(Frac(1, 2), F(0.0)), ErrKind::ZeroDivision),
      {"(1+2j) / complex(nan, 1)", py_truediv(C(1, 2), C(NAN, 1)), Kind::Complex, "(nan+nanj)"},
      {"Fraction(1,2) / 2", py_truediv(Frac(1, 2), I(2)), Kind::Fraction, "Fraction(1, 4)"},
      {"2**53+1 / 1 divides doubles", py_truediv(I(9007199254740993), I(1)), Kind::Float, "9007199254740992.0"},
      // The divisor is read first: a zero divisor wins over a dividend beyond the double range.
      err("2**1024 / 0.0", py_truediv(Pow2(1024), F(0.0)), ErrKind::ZeroDivision),
      err("2**1024 / 1.0", py_truediv(Pow2(1024), F(1.0)), ErrKind::Overflow),
      err("'a' / 1", py_truediv(S("a"), I(1)), ErrKind::Type, "unsupported operand for /"),
  };
  for (const auto& c : cases) check_arith(c);
}

TEST(ArithComplex, NoRealCollapse) {
  // A complex result stays Complex when its imaginary part is zero. In 2 * (inf+0j) the 2 is read
  // as 2+0j, and the imaginary part 2*0 + 0*inf is NaN. An integer too large for a double is a
  // Type error beside a Complex, whereas beside a Float it is an Overflow.
  const ArithCase cases[] = {
      {"1j * 1j", py_mul(C(0, 1), C(0, 1)), Kind::Complex, "(-1+0j)"},
      {"1j + 1", py_add(C(0, 1), I(1)), Kind::Complex, "(1+1j)"},
      {"(1+1j) - 1j", py_sub(C(1, 1), C(0, 1)), Kind::Complex, "(1+0j)"},
      {"2 * (inf+0j): no special handling", py_mul(I(2), C(HUGE_VAL, 0)), Kind::Complex, "(inf+nanj)"},
      {"Fraction + 1j", py_add(Frac(1, 2), C(0, 1)), Kind::Complex, "(0.5+1j)"},
      err("2**1024 + 1j: no complex read, no float read", py_add(Pow2(1024), C(0, 1)), ErrKind::Type,
          "unsupported operand for +"),
      err("1j + 'a'", py_add(C(0, 1), S("a")), ErrKind::Type, "unsupported operand for +"),
  };
  for (const auto& c : cases) check_arith(c);
}

TEST(ArithFractions, StayFractionsUntilAFloatJoins) {
  // A whole result such as 1/2 + 1/2 stays Fraction(1, 1) instead of turning into an Int. Int,
  // BigInt and Bool operands keep the arithmetic exact; a Float on either side makes the result a
  // Float.
  const ArithCase cases[] = {
      {"1/2 + 1/2", py_add(Frac(1, 2), Frac(1, 2)), Kind::Fraction, "Fraction(1, 1)"},
      {"1/3 + 1", py_add(Frac(1, 3), I(1)), Kind::Fraction, "Fraction(4, 3)"},
      {"1/3 * 2**70", py_mul(Frac(1, 3), Pow2(70)), Kind::Fraction, "Fraction(1180591620717411303424, 3)"},
      {"1/2 + 0.25", py_add(Frac(1, 2), F(0.25)), Kind::Float, "0.75"},
      {"0.25 - 1/2", py_sub(F(0.25), Frac(1, 2)), Kind::Float, "-0.25"},
      {"True - 1/2", py_sub(B(true), Frac(1, 2)), Kind::Fraction, "Fraction(1, 2)"},
      err("1/2 + 'a'", py_add(Frac(1, 2), S("a")), ErrKind::Type, "unsupported operand for +"),
  };
  for (const auto& c : cases) check_arith(c);
}

TEST(ArithFloats, OverflowIsInfinityNotAnError) {
  // Two different overflows are kept apart: a product beyond the double range becomes inf, but an
  // integer operand that cannot be converted to a double, such as 2**1024, is an error. In 10**20
  // + 0.5 the half vanishes, since doubles of that size are 16384 apart.
  const ArithCase cases[] = {
      {"1e308 * 10", py_mul(F(1e308), I(10)), Kind::Float, "inf"},
      {"1 + 0.5", py_add(I(1), F(0.5)), Kind::Float, "1.5"},
      {"True * 2.5", py_mul(B(true), F(2.5)), Kind::Float, "2.5"},
      {"10**20 + 0.5", py_add(ten_to(20), F(0.5)), Kind::Float, "1e+20"},
      err("2**1024 + 0.5", py_add(Pow2(1024), F(0.5)), ErrKind::Overflow),
      {"-0.0", py_neg(F(0.0)), Kind::Float, "-0.0"},
  };
  for (const auto& c : cases) check_arith(c);
}

TEST(ArithSequences, ConcatenationAndRepetition) {
  // The repeat count must be an Int: a Bool or a BigInt is refused, and zero or a negative count
  // gives an empty sequence. Tuples can be joined but neither repeated nor subtracted. Subtracting
  // lists gives a Set, with duplicates merged across kinds, so 1, 1.0 and True leave the single
  // item 1, and 2.0 removes 2.
  const ArithCase cases[] = {
      {"'ab' * 3", py_mul(S("ab"), I(3)), Kind::Str, "'ababab'"},
      {"3 * 'ab'", py_mul(I(3), S("ab")), Kind::Str, "'ababab'"},
      {"'ab' * 0", py_mul(S("ab"), I(0)), Kind::Str, "''"},
      {"'ab' * -2", py_mul(S("ab"), I(-2)), Kind::Str, "''"},
      err("'ab' * True", py_mul(S("ab"), B(true)), ErrKind::Type, "unsupported operand for *"),
      err("'ab' * 2**64", py_mul(S("ab"), Pow2(64)), ErrKind::Type, "unsupported operand for *"),
      err("(1, 2) * 2", py_mul(T({I(1), I(2)}), I(2)), ErrKind::Type, "unsupported operand for *"),
      {"[1] * 3", py_mul(L({I(1)}), I(3)), Kind::List, "[1, 1, 1]"},
      {"-1 * [1]", py_mul(I(-1), L({I(1)})), Kind::List, "[]"},
      {"'a' + 'b'", py_add(S("a"), S("b")), Kind::Str, "'ab'"},
      {"[1] + [2]", py_add(L({I(1)}), L({I(2)})), Kind::List, "[1, 2]"},
      {"(1,) + (2,)", py_add(T({I(1)}), T({I(2)})), Kind::Tuple, "(1, 2)"},
      err("[1] + (2,)", py_add(L({I(1)}), T({I(2)})), ErrKind::Type, "unsupported operand for +"),
      err("'a' + 1", py_add(S("a"), I(1)), ErrKind::Type, "unsupported operand for +"),
      {"[1, 2, 2, 3] - [2]", py_sub(L({I(1), I(2), I(2), I(3)}), L({I(2)})), Kind::Set, "{1, 3}"},
      {"[1, 1.0, True, 2] - []", py_sub(L({I(1), F(1.0), B(true), I(2)}), L({})), Kind::Set, "{1, 2}"},
      {"{1, 2} - [1]", py_sub(make_set_value_unchecked({I(1), I(2)}), L({I(1)})), Kind::Set, "{2}"},
      {"[1, 2] - {2.0}", py_sub(L({I(1), I(2)}), make_set_value_unchecked({F(2.0)})), Kind::Set, "{1}"},
      err("(1,) - (1,)", py_sub(T({I(1)}), T({I(1)})), ErrKind::Type, "unsupported operand for -"),
      err("-None", py_neg(PyValue::none()), ErrKind::Type, "unsupported operand for unary -"),
  };
  for (const auto& c : cases) check_arith(c);
}

TEST(ArithSequences, ListRepetitionSharesItems) {
  PyValue inner = L({I(2)});
  auto r = py_mul(L({I(1), inner}), I(2));
  ASSERT_TRUE(r.ok());
  const auto& items = r.value().as_list()->items;
  ASSERT_EQ(items.size(), 4u);
  // The result is [1, inner, 1, inner]. Comparing the shared pointers shows that both places refer
  // to the one inner list, which equality of contents would not reveal.
  EXPECT_EQ(items[1].shared(), inner.shared());
  EXPECT_EQ(items[3].shared(), inner.shared());
}

TEST(ArithSequences, OperandsAreNotChanged) {
  PyValue a = L({I(1)});
  PyValue b = L({I(2)});
  auto r = py_add(a, b);
  ASSERT_TRUE(r.ok());
  // A fresh list is required for the sum: writing into the left operand would change it for its
  // other holders.
  EXPECT_NE(r.value().shared(), a.shared());
  EXPECT_EQ(a.as_list()->items.size(), 1u);
}

TEST(ArithSequences, ContainersAreReadUnderTheirGuards) {
  PyValue a = L({I(1)});
  // w keeps the list borrowed for writing until the test ends. The two calls then read it once as
  // the left operand of + and once as the right operand of -, and both must throw instead of
  // reading a list that is being written.
  WriteBorrow<SharedList> w(a.as_list());
  EXPECT_THROW((void)py_add(a, L({})), InternalFault);
  EXPECT_THROW((void)py_sub(L({}), a), InternalFault);
}

TEST(ArithSequences, RepetitionIsCappedAt2To28) {
  // 2**28 characters is allowed; one more is refused before any memory is taken.
  auto at_cap = py_mul(S("ab"), I(int64_t(1) << 27));
  ASSERT_TRUE(at_cap.ok());
  // Two characters times 2**27 is exactly 2**28, so the check must allow equality.
  EXPECT_EQ(at_cap.value().str_view().size(), size_t(1) << 28);
  auto over = py_mul(S("ab"), I((int64_t(1) << 27) + 1));
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error().kind, ErrKind::Value);
  EXPECT_EQ(over.error().message, "a text beyond 268435456 characters");
  // The text is one character in two UTF-8 bytes, so this count is the first one past the cap when
  // characters are counted.
  EXPECT_FALSE(py_mul(S("\xc3\xa9"), I((int64_t(1) << 28) + 1)).ok());
  auto huge = py_mul(I(INT64_MAX), S("x"));
  ASSERT_FALSE(huge.ok());
  EXPECT_EQ(huge.error().message, "a text beyond 268435456 characters");
  // An empty operand gives a total of 0 for even the largest count, so the cap must look at the
  // total and not at the count alone.
  EXPECT_EQ(py_mul(S(""), I(INT64_MAX)).value().str_view(), "");
  // Two items times INT64_MAX / 2 come to INT64_MAX - 1, a total that still fits in 64 bits but
  // lies far beyond the cap.
  auto list_over = py_mul(L({I(1), I(2)}), I(INT64_MAX / 2));
  ASSERT_FALSE(list_over.ok());
  EXPECT_EQ(list_over.error().kind, ErrKind::Value);
  EXPECT_EQ(list_over.error().message, "a list beyond 268435456 items");
  EXPECT_EQ(py_mul(L({}), I(INT64_MAX)).value().as_list()->items.size(), 0u);
}

// Every operator charges exactly one step, first, whatever comes of it.
TEST(ArithBudget, EachOperatorChargesOneStep) {
  struct Charge {
    const char* what;
    // A callable, so that the operator runs after the counter has been read. A stored result, as
    // in ArithCase, would have been charged while the array was being built.
    std::function<PyResult<PyValue>()> run;
    uint64_t steps;
  };
  // Failing operations are charged like successful ones. The exceptions to a single step are a
  // Fraction meeting a Float, which costs 2 in either order, and negation, which costs nothing.
  const Charge charges[] = {
      {"1 + 2", [] { return py_add(I(1), I(2)); }, 1},
      {"max + 1", [] { return py_add(I(INT64_MAX), I(1)); }, 1},
      {"1.5 * 2.0", [] { return py_mul(F(1.5), F(2.0)); }, 1},
      {"1 / 0", [] { return py_truediv(I(1), I(0)); }, 1},
      {"1 + 'a'", [] { return py_add(I(1), S("a")); }, 1},
      {"Fraction + Float", [] { return py_add(Frac(1, 2), F(0.25)); }, 2},
      {"Float / Fraction", [] { return py_truediv(F(1.0), Frac(1, 2)); }, 2},
      {"Fraction + Fraction", [] { return py_add(Frac(1, 2), Frac(1, 3)); }, 1},
      {"-x", [] { return py_neg(I(3)); }, 0},
  };
  for (const auto& c : charges) {
    // The counter keeps growing across operations, so the charge is measured as a difference from
    // this reading.
    const uint64_t before = work_budget().work_steps;
    (void)c.run();
    EXPECT_EQ(work_budget().work_steps - before, c.steps) << c.what;
  }
}

TEST(ArithBudget, OverTheLimitEveryOperatorFailsAndNegationWorks) {
  // Two steps are granted; the sum and the product below use them up, and the third operation is
  // the first to be refused.
  work_bound_begin(2);
  EXPECT_TRUE(py_add(I(1), I(2)).ok());
  EXPECT_TRUE(py_mul(F(1.0), F(2.0)).ok());
  auto r = py_add(I(1), I(2));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, ErrKind::Unsupported);
  EXPECT_EQ(r.error().message, "work limit");
  EXPECT_TRUE(work_budget().work_limit_hit);
  // Floats, Ints and Fractions are each tried, so that the refusal covers the inline handling as
  // well as the general operators.
  for (BinOp f : {BinOp(py_add), BinOp(py_sub), BinOp(py_mul), BinOp(py_truediv)}) {
    EXPECT_FALSE(f(F(1.0), F(2.0)).ok());
    EXPECT_FALSE(f(I(4), I(2)).ok());
    EXPECT_FALSE(f(Frac(1, 2), I(2)).ok());
  }
  // With budget left this would be a Type error. The step is charged before the operand kinds are
  // examined, so the limit is what gets reported.
  EXPECT_FALSE(py_add(I(1), S("a")).error().message != "work limit");  // the budget speaks first
  // Negation charges no step and so still works with the budget spent.
  EXPECT_TRUE(py_neg(I(1)).ok());
  // The bound is not tied to a scope and holds until this call. The result is true here, after the
  // limit was hit, and the same sum succeeds again on the next line.
  EXPECT_TRUE(work_bound_end());
  EXPECT_TRUE(py_add(I(1), I(2)).ok());
}

// The inline operators take two Ints and Int/Float mixes themselves: they must give exactly what
// the general operators give, and charge the same.
TEST(ArithFastPath, AgreesWithTheGeneralOperators) {
  // The values sit where a shortcut could go wrong: 3037000500 is the smallest integer whose
  // square exceeds INT64_MAX, and 9007199254740993 is 2**53 + 1, which no double can hold. Both
  // zeros bring in the division errors and the sign of zero, and the Bools are operands outside
  // the Int and Float mixes.
  const PyValue operands[] = {I(0),      I(1),         I(-7),          I(INT64_MAX), I(INT64_MIN),   I(3037000500),
                              F(0.0),    F(-0.0),      F(2.5),         F(1e308),     F(NAN),         F(HUGE_VAL),
                              B(true),   B(false),     I(9007199254740993)};
  struct Pair {
    const char* name;
    BinOp fast, general;
  };
  const Pair ops[] = {{"+", py_add, py_add_general},
                      {"-", py_sub, py_sub_general},
                      {"*", py_mul, py_mul_general},
                      {"/", py_truediv, py_truediv_general}};
  for (const auto& op : ops) {
    for (const auto& x : operands) {
      for (const auto& y : operands) {
        // Three readings of the counter enclose the two calls, so s1 - s0 is the charge of the
        // inline operator and s2 - s1 that of the general one.
        const uint64_t s0 = work_budget().work_steps;
        auto a = op.fast(x, y);
        const uint64_t s1 = work_budget().work_steps;
        auto b = op.general(x, y);
        const uint64_t s2 = work_budget().work_steps;
        const std::string what = py_repr(x) + " " + op.name + " " + py_repr(y);
        EXPECT_EQ(s1 - s0, s2 - s1) << what;
        ASSERT_EQ(a.ok(), b.ok()) << what;
        if (!a.ok()) {
          EXPECT_EQ(a.error().kind, b.error().kind) << what;
          continue;
        }
        // Kinds are compared before values, because 1 and 1.0 are equal in Python and a changed
        // kind could otherwise pass.
        ASSERT_EQ(a.value().kind(), b.value().kind()) << what;
        // Floats need their own comparison: ordinary equality does not match NaN with itself and
        // does not tell 0.0 from -0.0, and these operands produce both.
        if (a.value().is(Kind::Float))
          EXPECT_TRUE(test::same_double(a.value().as_float(), b.value().as_float())) << what;
        else
          EXPECT_TRUE(py_eq(a.value(), b.value())) << what;
      }
    }
  }
}

// Negating a Complex flips both parts, so 1-0j becomes -1+0j. A Bool is negated as a number, which
// makes -False the Int 0.
TEST(ArithNeg, EveryNumberKind) {
  const ArithCase cases[] = {
      {"-False", py_neg(B(false)), Kind::Int, "0"},
      {"-(nan)", py_neg(F(NAN)), Kind::Float, "nan"},
      {"-(1-0j)", py_neg(C(1, -0.0)), Kind::Complex, "(-1+0j)"},
      {"-Fraction(1,2)", py_neg(Frac(1, 2)), Kind::Fraction, "Fraction(-1, 2)"},
      {"-(2**64)", py_neg(Pow2(64)), Kind::BigInt, "-18446744073709551616"},
      err("-'a'", py_neg(S("a")), ErrKind::Type, "unsupported operand for unary -"),
      err("-[1]", py_neg(L({I(1)})), ErrKind::Type, "unsupported operand for unary -"),
  };
  for (const auto& c : cases) check_arith(c);
  // The text "nan" shows no sign, so the flipped sign bit has to be checked separately.
  EXPECT_TRUE(std::signbit(py_neg(F(NAN)).value().as_float()) != std::signbit(NAN));
}

}  // namespace
}  // namespace zu
