/*
 * Checks power, floor division and modulo on runtime values against expected results. Hand-picked
 * rows go through one checker that renders a result as its kind and repr, or as an error kind with
 * its message, and compares that text. A reference table goes through the shared row checker,
 * which finds the function to call from the operator text. A pairwise sweep holds py_pow to the
 * results of py_pow_general. The sweep and the last test also read the work counter, because these
 * operators must not charge it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/py_budget.h"
#include "runtime/py_pow.h"
#include "runtime/py_text.h"
#include "tower_table.h"
#include "value_builders.h"

namespace zu {
namespace {

using namespace value_builders;

// Handed to check_arith_rows as its lookup from operator text to function. An operator text other
// than these three yields nullptr, so rows for another operator need a line here first.
test::BinOp pow_op_named(const std::string& op) {
  if (op == "**") return py_pow;
  if (op == "//") return py_floordiv;
  if (op == "%") return py_mod;
  return nullptr;
}

// **, // and % against CPython: float and complex powers with their special cases, floor
// division and modulo of floats, big integers and fractions, and fraction powers.
TEST(PowTable, MatchesReference) { EXPECT_GT(test::check_arith_rows(pow_op_named), 2000); }

// The operation runs while a table of these is being built, so got already holds its outcome and
// every row of a table has been computed before the first one is checked. The label serves only
// the failure message.
struct PowCase {
  const char* what;
  PyResult<PyValue> got;
  const char* want;  // "kind repr", or "E:<kind>" or "E:<kind>:<message>"
};

// Reduces value and error to one string, so a wrong kind, a wrong value and an unexpected error
// all show up as a text mismatch. It uses EXPECT, so the remaining rows of a table still run after
// a failure.
void check_pow(const PowCase& c) {
  std::string got;
  if (c.got.ok()) {
    got = std::string(type_name(c.got.value())) + " " + py_repr(c.got.value());
    // type_name answers "int" for both integer representations, so the big one is relabelled here.
    // That lets the rows pin the storage as well as the value: (-2) ** 63 fits int64_t and must be
    // int, while 2 ** 63 is one past its maximum and must be BigInt.
    if (c.got.value().is(Kind::BigInt)) got = "BigInt " + py_repr(c.got.value());
  } else {
    got = std::string("E:") + error_kind_name(c.got.error().kind);
    // Only some error kinds carry a message. ZeroDivision and Overflow rows therefore end after
    // the kind, while Type and Unsupported rows must match the message too.
    if (error_has_message(c.got.error().kind)) got += ":" + c.got.error().message;
  }
  EXPECT_EQ(got, c.want) << c.what;
}

// The size limit concerns the result, not the exponent. Bases 0, 1 and -1 accept exponents of
// 2**40 or 2**80 because the answer stays tiny, and for -1 only parity counts: 2**80 is even and
// gives 1, 2**80 + 1 is odd and gives -1. With base 2 an exponent of 4194305 is already refused.
TEST(Pow, IntegerPowersAndTheirLimits) {
  // A negative exponent moves integers to float: 2 ** -2 is 0.25. The base must then fit a double,
  // so 2**64 ** -1 works, but 2**1024 lies above the largest double and its reciprocal is reported
  // as Overflow.
  const PowCase cases[] = {
      {"2 ** 10", py_pow(I(2), I(10)), "int 1024"},
      {"2 ** 64", py_pow(I(2), I(64)), "BigInt 18446744073709551616"},
      {"(-2) ** 63", py_pow(I(-2), I(63)), "int -9223372036854775808"},
      {"2 ** 63", py_pow(I(2), I(63)), "BigInt 9223372036854775808"},
      {"2 ** 4194305", py_pow(I(2), I(4194305)), "E:Unsupported:an integer beyond 64 bits"},
      {"3 ** 4194305", py_pow(I(3), I(4194305)), "E:Unsupported:an integer beyond 64 bits"},
      {"2 ** 2**32", py_pow(I(2), I(int64_t(1) << 32)), "E:Unsupported:an integer beyond 64 bits"},
      {"1 ** 2**40", py_pow(I(1), I(int64_t(1) << 40)), "int 1"},
      {"(-1) ** (2**40 + 1)", py_pow(I(-1), I((int64_t(1) << 40) + 1)), "int -1"},
      {"(-1) ** 2**80", py_pow(I(-1), Pow2(80)), "int 1"},
      {"(-1) ** (2**80 + 1)", py_pow(I(-1), Pow2(80, 1)), "int -1"},
      {"0 ** 2**80", py_pow(I(0), Pow2(80)), "int 0"},
      {"2 ** 2**64", py_pow(I(2), Pow2(64)), "E:Unsupported:an integer beyond 64 bits"},
      {"2**64 ** 2**63", py_pow(Pow2(64), Pow2(63)), "E:Unsupported:an integer beyond 64 bits"},
      {"2**64 ** 0", py_pow(Pow2(64), I(0)), "int 1"},
      {"2**64 ** -1", py_pow(Pow2(64), I(-1)), "float 5.421010862427522e-20"},
      {"2**1024 ** -1", py_pow(Pow2(1024), I(-1)), "E:Overflow"},
      {"0 ** 0", py_pow(I(0), I(0)), "int 1"},
      {"0 ** -1", py_pow(I(0), I(-1)), "E:ZeroDivision"},
      {"2 ** -2", py_pow(I(2), I(-2)), "float 0.25"},
      {"(-1) ** -1", py_pow(I(-1), I(-1)), "float -1.0"},
      {"True ** 5", py_pow(B(true), I(5)), "int 1"},
      {"'ab' ** 2", py_pow(make_str_value("ab"), I(2)), "E:Type:unsupported operand for **"},
      {"None ** 2.0", py_pow(PyValue::none(), F(2.0)), "E:Type:unsupported operand for **"},
  };
  for (const auto& c : cases) check_pow(c);
}

TEST(Pow, ExactLimitIsComputed) {
  // The largest exponent accepted for base 2; the table above refuses the next one. 2**n needs n +
  // 1 bits, hence a bit length of 4194305.
  auto r = py_pow(I(2), I(4194304));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().as_bigint().bit_length(), 4194305u);
  // An odd exponent must keep the sign of a negative base for big results too.
  auto neg = py_pow(I(-2), I(4194303));
  ASSERT_TRUE(neg.ok());
  EXPECT_LT(neg.value().as_bigint().sign(), 0);
}

// An integer exponent keeps a fraction exact, and a negative one swaps numerator and denominator
// with the sign kept on top: (-2/3) ** -3 is -27/8. An exponent of magnitude 100001 is refused in
// either direction.
TEST(Pow, FractionPowers) {
  // A Fraction exponent with denominator 1 acts as an integer, so 2 ** Fraction(3) is int 8 and 2
  // ** Fraction(-2) is Fraction(1, 4). Other denominators go through floats: Fraction(4) **
  // Fraction(1, 2) is 2.0, and a negative base such as -8 to the 1/3 gives the principal complex
  // root, 2 at an angle of 60 degrees.
  const PowCase cases[] = {
      {"Fraction(2,3) ** 2", py_pow(Frac(2, 3), I(2)), "Fraction Fraction(4, 9)"},
      {"Fraction(2,3) ** -2", py_pow(Frac(2, 3), I(-2)), "Fraction Fraction(9, 4)"},
      {"Fraction(-2,3) ** -3", py_pow(Frac(-2, 3), I(-3)), "Fraction Fraction(-27, 8)"},
      {"Fraction(2,1) ** 0", py_pow(Frac(2, 1), I(0)), "Fraction Fraction(1, 1)"},
      {"Fraction(2,3) ** 100001", py_pow(Frac(2, 3), I(100001)), "E:Unsupported:an exact power beyond 100000"},
      {"Fraction(2,3) ** -100001", py_pow(Frac(2, 3), I(-100001)), "E:Unsupported:an exact power beyond 100000"},
      {"Fraction(0) ** -1", py_pow(Frac(0, 1), I(-1)), "E:ZeroDivision"},
      {"Fraction(4) ** Fraction(1,2)", py_pow(Frac(4, 1), Frac(1, 2)), "float 2.0"},
      {"2 ** Fraction(-2)", py_pow(I(2), Frac(-2, 1)), "Fraction Fraction(1, 4)"},
      {"2 ** Fraction(3)", py_pow(I(2), Frac(3, 1)), "int 8"},
      {"2**64 ** Fraction(2)", py_pow(Pow2(64), Frac(2, 1)), "BigInt 340282366920938463463374607431768211456"},
      {"2.0 ** Fraction(-2)", py_pow(F(2.0), Frac(-2, 1)), "float 0.25"},
      {"Fraction(1,2) ** 2**64", py_pow(Frac(1, 2), Pow2(64)), "float 0.0"},
      {"Fraction(1,2) ** Fraction(2**70)", py_pow(Frac(1, 2), make_fraction_value(BigRational(Pow2(70).as_bigint()))),
       "E:Unsupported:an integer beyond 64 bits"},
      {"Fraction(1,2) ** 0.5", py_pow(Frac(1, 2), F(0.5)), "float 0.7071067811865476"},
      {"'a' ** Fraction(1,2)", py_pow(make_str_value("a"), Frac(1, 2)), "E:Type:unsupported operand for **"},
      {"None ** Fraction(2)", py_pow(PyValue::none(), Frac(2, 1)), "E:Type:unsupported operand for **"},
      {"Fraction(-8) ** Fraction(1,3)", py_pow(Frac(-8, 1), Frac(1, 3)), "complex (1.0000000000000002+1.7320508075688772j)"},
  };
  for (const auto& c : cases) check_pow(c);
}

// Zero to a finite negative power is an error, yet to -inf it is inf. Overflow is reported when
// finite operands leave the range, as in 10.0 ** 400, while an infinite operand may give inf. An
// exponent of 0 and a base of 1.0 both win over nan.
TEST(Pow, FloatSpecialCases) {
  // A negative base with a fractional exponent yields a complex value, with an integral one a
  // float. In the last row the root, 2**512, would fit a double, but the base 2**1024 does not and
  // is refused first.
  const PowCase cases[] = {
      {"0.0 ** -1.0", py_pow(F(0.0), F(-1.0)), "E:ZeroDivision"},
      {"-0.0 ** -3", py_pow(F(-0.0), I(-3)), "E:ZeroDivision"},
      {"0.0 ** -inf", py_pow(F(0.0), F(-HUGE_VAL)), "float inf"},
      {"10.0 ** 400", py_pow(F(10.0), I(400)), "E:Overflow"},
      {"inf ** 2", py_pow(F(HUGE_VAL), I(2)), "float inf"},
      {"nan ** 0", py_pow(F(NAN), I(0)), "float 1.0"},
      {"1.0 ** nan", py_pow(F(1.0), F(NAN)), "float 1.0"},
      {"2.0 ** nan", py_pow(F(2.0), F(NAN)), "float nan"},
      {"0.5 ** inf", py_pow(F(0.5), F(HUGE_VAL)), "float 0.0"},
      {"2 ** 0.5", py_pow(I(2), F(0.5)), "float 1.4142135623730951"},
      {"(-8.0) ** (1/3)", py_pow(F(-8.0), F(1.0 / 3.0)), "complex (1.0000000000000002+1.7320508075688772j)"},
      {"-inf ** 0.5 goes complex", py_pow(F(-HUGE_VAL), F(0.5)), "complex (inf+infj)"},
      {"(-8.0) ** 2", py_pow(F(-8.0), I(2)), "float 64.0"},
      {"2**1024 ** 0.5", py_pow(Pow2(1024), F(0.5)), "E:Overflow"},
  };
  for (const auto& c : cases) check_pow(c);
}

// Small integer powers must come out exact, down to zero signs: 1j * 1j is -1+0j, and a further
// factor 1j leaves a real part of -0, so the text is (-0-1j). Overflow is an error only for finite
// input: 1e200 squared fails, while an infinite part passes through as nan.
TEST(Pow, ComplexPowers) {
  const PowCase cases[] = {
      {"(1+1j) ** 2", py_pow(C(1, 1), I(2)), "complex 2j"},
      {"1j ** 3", py_pow(C(0, 1), I(3)), "complex (-0-1j)"},
      {"0j ** -1", py_pow(C(0, 0), I(-1)), "E:ZeroDivision"},
      {"0j ** 1j", py_pow(C(0, 0), C(0, 1)), "E:ZeroDivision"},
      {"0j ** 0.5", py_pow(C(0, 0), F(0.5)), "complex 0j"},
      {"0j ** 0", py_pow(C(0, 0), I(0)), "complex (1+0j)"},
      {"(1e200+0j) ** 2", py_pow(C(1e200, 0), I(2)), "E:Overflow"},
      {"(inf+0j) ** 2: an infinite input part", py_pow(C(HUGE_VAL, 0), I(2)), "complex (nan+nanj)"},
      {"2 ** 1j", py_pow(I(2), C(0, 1)), "complex (0.7692389013639721+0.6389612763136348j)"},
      {"1j ** 'a'", py_pow(C(0, 1), make_str_value("a")), "E:Type:unsupported operand for **"},
  };
  for (const auto& c : cases) check_pow(c);
}

// The quotient rounds down and the remainder follows from it: -7 // 2 is -4, so -7 % 2 is -7 + 8 =
// 1. For 7 and -2 the quotient is also -4, which leaves 7 - 8 = -1. A zero float remainder takes
// the sign of the divisor, so 0.0 % -5.0 is -0.0.
TEST(FloorDivMod, SignsFollowTheDivisor) {
  // Dividing the smallest int64_t by -1 gives 2**63, which int64_t cannot hold and which is
  // undefined behaviour as a plain C++ division. The quotient must grow into a BigInt, and the
  // remainder must be 0.
  const PyValue min = I(INT64_MIN);
  // For fractions the quotient is an integer and the remainder stays a Fraction: 1 divided by -2/3
  // is -1.5, floored to -2, which leaves 1 - 4/3 = -1/3. The negative big operands are made by
  // floor division by -1, so those rows rely on that quotient as well.
  const PowCase cases[] = {
      {"-7 // 2", py_floordiv(I(-7), I(2)), "int -4"},
      {"-7 % 2", py_mod(I(-7), I(2)), "int 1"},
      {"7 % -2", py_mod(I(7), I(-2)), "int -1"},
      {"7 // -2", py_floordiv(I(7), I(-2)), "int -4"},
      {"7 // 0", py_floordiv(I(7), I(0)), "E:ZeroDivision"},
      {"7 % 0", py_mod(I(7), I(0)), "E:ZeroDivision"},
      {"7 % False", py_mod(I(7), B(false)), "E:ZeroDivision"},
      {"min // -1", py_floordiv(min, I(-1)), "BigInt 9223372036854775808"},
      {"min % -1", py_mod(min, I(-1)), "int 0"},
      {"2**64 // 2**32", py_floordiv(Pow2(64), I(int64_t(1) << 32)), "int 4294967296"},
      {"-(2**64) // 3", py_floordiv(py_floordiv(Pow2(64), I(-1)).value(), I(3)), "int -6148914691236517206"},
      {"-(2**64) % 3", py_mod(py_floordiv(Pow2(64), I(-1)).value(), I(3)), "int 2"},
      {"2**64 % 0", py_mod(Pow2(64), I(0)), "E:ZeroDivision"},
      {"-7.5 // 2", py_floordiv(F(-7.5), I(2)), "float -4.0"},
      {"-7.5 % 2", py_mod(F(-7.5), I(2)), "float 0.5"},
      {"7.0 % -0.0", py_mod(F(7.0), F(-0.0)), "E:ZeroDivision"},
      {"-0.0 % 5.0", py_mod(F(-0.0), F(5.0)), "float 0.0"},
      {"0.0 % -5.0", py_mod(F(0.0), F(-5.0)), "float -0.0"},
      {"-0.0 // 5.0", py_floordiv(F(-0.0), F(5.0)), "float -0.0"},
      {"2**1024 // 1.0", py_floordiv(Pow2(1024), F(1.0)), "E:Overflow"},
      {"Fraction(7,2) // 1", py_floordiv(Frac(7, 2), I(1)), "int 3"},
      {"Fraction(-7,2) // 1", py_floordiv(Frac(-7, 2), I(1)), "int -4"},
      {"Fraction(7,2) % 1", py_mod(Frac(7, 2), I(1)), "Fraction Fraction(1, 2)"},
      {"Fraction(7,2) % Fraction(1,2)", py_mod(Frac(7, 2), Frac(1, 2)), "Fraction Fraction(0, 1)"},
      {"1 % Fraction(-2,3)", py_mod(I(1), Frac(-2, 3)), "Fraction Fraction(-1, 3)"},
      {"Fraction(10**20... // Fraction", py_floordiv(make_fraction_value(BigRational(Pow2(80).as_bigint())), Frac(1, 3)),
       "BigInt 3626777458843887524118528"},
      {"Fraction(1,2) % 0.25", py_mod(Frac(1, 2), F(0.25)), "float 0.0"},
      {"0.75 // Fraction(1,2)", py_floordiv(F(0.75), Frac(1, 2)), "float 1.0"},
      {"Fraction(1,2) % 0", py_mod(Frac(1, 2), I(0)), "E:ZeroDivision"},
      {"'a' // 2", py_floordiv(make_str_value("a"), I(2)), "E:Type:unsupported operand for //"},
      {"1j % 2", py_mod(C(0, 1), I(2)), "E:Type:unsupported operand for %"},
      {"Fraction % 'a'", py_mod(Frac(1, 2), make_str_value("a")), "E:Type:unsupported operand for %"},
  };
  for (const auto& c : cases) check_pow(c);
}

// py_pow takes Int and Float mixes with a Float itself: it must give exactly what the general
// operator gives (kind, every bit, error kind and message), charging nothing either way.
TEST(PowFastPath, AgreesWithTheGeneralOperator) {
  // Chosen for places where two paths could part. 9007199254740993 is 2**53 + 1, which no double
  // holds, so its conversion must round alike; 0.5 ** 1075 is half the smallest subnormal. The
  // bools, complex, fraction and big integer lie outside the Int and Float mixes and must agree as
  // well.
  const PyValue operands[] = {
      I(0), I(1), I(-1), I(2), I(3), I(-3), I(1075), I(INT64_MAX), I(INT64_MIN), I(9007199254740993),
      F(0.0), F(-0.0), F(1.0), F(-1.0), F(0.5), F(2.5), F(-2.5), F(3.0), F(0.3), F(4.1), F(-8.0), F(1e308),
      F(5e-324), F(NAN), F(HUGE_VAL), F(-HUGE_VAL),
      B(true), B(false), C(0.0, 1.0), Frac(1, 2), Pow2(70)};
  for (const PyValue& x : operands) {
    for (const PyValue& y : operands) {
      const std::string what = py_repr(x) + " ** " + py_repr(y);
      const uint64_t before = work_budget().work_steps;
      const PyResult<PyValue> fast = py_pow(x, y);
      const PyResult<PyValue> general = py_pow_general(x, y);
      EXPECT_EQ(work_budget().work_steps, before) << what;
      // Has to hold before either side is opened, since the lines below read error() or value()
      // from both results.
      ASSERT_EQ(fast.ok(), general.ok()) << what;
      if (!fast.ok()) {
        EXPECT_EQ(fast.error().kind, general.error().kind) << what;
        EXPECT_EQ(fast.error().message, general.error().message) << what;
        continue;
      }
      ASSERT_EQ(fast.value().kind(), general.value().kind()) << what;
      if (fast.value().is(Kind::Float)) {
        // Plain == would not do: nan differs from itself, and 0.0 equals -0.0.
        EXPECT_TRUE(test::same_double(fast.value().as_float(), general.value().as_float())) << what;
      } else if (fast.value().is(Kind::Complex)) {
        EXPECT_TRUE(test::same_double(fast.value().re(), general.value().re())) << what;
        EXPECT_TRUE(test::same_double(fast.value().im(), general.value().im())) << what;
      } else {
        EXPECT_EQ(py_repr(fast.value()), py_repr(general.value())) << what;
      }
    }
  }
}

TEST(PowBudget, NoStepIsCharged) {
  const uint64_t before = work_budget().work_steps;
  (void)py_pow(I(3), I(4));
  (void)py_pow(F(1.5), F(2.5));
  (void)py_floordiv(I(7), I(2));
  (void)py_mod(F(7.5), F(2.0));
  EXPECT_EQ(work_budget().work_steps, before);
  // With an allowance of 0 the first charge would already exceed the limit, so a successful result
  // shows that no charge was attempted.
  work_bound_begin(0);
  EXPECT_TRUE(py_pow(I(2), I(3)).ok());
  EXPECT_TRUE(py_floordiv(I(7), I(2)).ok());
  EXPECT_TRUE(py_mod(I(7), I(2)).ok());
  // Lifts the limit again, since the budget outlives this test and later ones on the same thread
  // may charge work.
  work_bound_end();
}

}  // namespace
}  // namespace zu
