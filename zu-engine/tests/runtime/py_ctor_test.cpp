/*
 * Checks the conversions to int, float and Fraction, and abs, on plain inputs and at the edges of
 * the 64-bit and double ranges. The table tests fill rows with results that are already computed;
 * kind_and_repr turns each result into one line of text and check_all compares it with the wanted
 * line, so successes and errors can share one table. Parsing of float text is tested apart on raw
 * doubles, because zero signs and NaN need checks that plain equality cannot give.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/py_ctor.h"
#include "runtime/py_text.h"
#include "value_builders.h"

namespace zu {
namespace {

using namespace value_builders;

// mpz_ui_pow_ui fills v in place, then v is moved out and not used again. The exponents passed
// here are 64, 71 and 1024, all past the signed 64-bit range, which is what lets the Fraction case
// call as_bigint() on the result.
PyValue pow2(unsigned long e) {
  BigInt v;
  mpz_ui_pow_ui(v.get(), 2, e);
  return normalise_bigint(std::move(v));
}

// The expected moduli are CPython 3.11's math.hypot, which computes the same accurate norm.

// "kind repr" of a result, or "E:<kind>[:<message>]" of an error.
std::string kind_and_repr(const PyResult<PyValue>& r) {
  // The error branch must come first, as value() is read below only for a result that succeeded.
  // The message is added only for kinds that carry one, so an overflow reads "E:Overflow" while a
  // Value error reads "E:Value:" and its text.
  if (!r.ok()) {
    std::string s = std::string("E:") + error_kind_name(r.error().kind);
    if (error_has_message(r.error().kind)) s += ":" + r.error().message;
    return s;
  }
  // BigInt is named by its kind so that a row can tell the two integer representations apart; the
  // repr alone prints the same digits for both.
  const char* kind = r.value().is(Kind::BigInt) ? "BigInt" : type_name(r.value());
  return std::string(kind) + " " + py_repr(r.value());
}

// The call under test runs while the table is being built, so got already holds its outcome, and
// what serves only as the label in a failure report.
struct CtorCase {
  const char* what;
  PyResult<PyValue> got;
  const char* want;
};

// EXPECT_EQ is used and not ASSERT_EQ, so one failing row does not hide the rows after it.
void check_all(std::initializer_list<CtorCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(kind_and_repr(c.got), c.want) << c.what;
}

// Negative inputs tell truncation from floor: Fraction(-7, 2) is -3.5 and gives -3, where floor
// would give -4. 1e19 is above 2**63 - 1, about 9.22e18, so it needs a BigInt. NaN and infinity
// have no integer value and fail with different kinds.
TEST(IntOfNumbers, TruncatesTowardZero) {
  check_all({
      {"int(True)", py_int(PyValue::boolean(true)), "int 1"},
      {"int(-2.7)", py_int(F(-2.7)), "int -2"},
      {"int(-0.5)", py_int(F(-0.5)), "int 0"},
      {"int(1e19)", py_int(F(1e19)), "BigInt 10000000000000000000"},
      {"int(-1e19)", py_int(F(-1e19)), "BigInt -10000000000000000000"},
      {"int(nan)", py_int(F(NAN)), "E:Value:cannot convert float NaN to integer"},
      {"int(inf)", py_int(F(HUGE_VAL)), "E:Overflow"},
      {"int(-inf)", py_int(F(-HUGE_VAL)), "E:Overflow"},
      {"int(Fraction(-7, 2))", py_int(Frac(-7, 2)), "int -3"},
      {"int(Fraction(2**70 + 1/2))", py_int(make_fraction_value(BigRational(pow2(71).as_bigint(), BigInt(2)))),
       "BigInt 1180591620717411303424"},
      {"int(2**64)", py_int(pow2(64)), "BigInt 18446744073709551616"},
      {"int(1j)", py_int(PyValue::complex(0, 1)), "E:Type:unsupported operand for int"},
      {"int(None)", py_int(PyValue::none()), "E:Type:unsupported operand for int"},
  });
}

// Every double whose truncation lies in the signed 64-bit range gives an Int, also between
// 9.2e18 and 2**63; the first double past the range gives the exact BigInt.
TEST(IntOfNumbers, EveryResultInside64BitsIsAnInt) {
  // Doubles just below 2**63 are 1024 apart and those just above are 2048 apart, so the neighbour
  // below is 2**63 - 1024 and the one past -2**63 is -2**63 - 2048. The range is not symmetric:
  // -2**63 itself still fits an Int, while +2**63 does not.
  const double largest_below = std::nextafter(0x1p63, 0.0);  // 9223372036854774784
  check_all({
      {"int(9.2e18)", py_int(F(9.2e18)), "int 9200000000000000000"},
      {"int(2**63 - 1024)", py_int(F(largest_below)), "int 9223372036854774784"},
      {"int(-2**63)", py_int(F(-0x1p63)), "int -9223372036854775808"},
      {"int(2**63)", py_int(F(0x1p63)), "BigInt 9223372036854775808"},
      {"int(-2**63 - 2048)", py_int(F(std::nextafter(-0x1p63, -HUGE_VAL))), "BigInt -9223372036854777856"},
  });
  auto big = float_to_int_value(1e300);
  ASSERT_TRUE(big.ok());
  // The kind is asserted first because as_bigint() below needs a BigInt.
  ASSERT_TRUE(big.value().is(Kind::BigInt));
  EXPECT_EQ(bigint_to_f64_rounded(big.value().as_bigint()), 1e300);  // exact, so it reads back
}

TEST(IntOfText, DecimalWithUnderscores) {
  // This is the longest digit run that is accepted; one more digit gives the limit error, which
  // reports the count of 4301.
  const std::string digits4300(4300, '7');
  // White space around the number is dropped, U+3000 included, but none may stand after the sign.
  // An underscore must have a digit on both sides, so '1_000' reads as 1000 while '_1', '1_' and
  // '1__0' fail. The error quotes the text as it was given.
  check_all({
      {"' 12 '", py_int(S(" 12 ")), "int 12"},
      {"'+5'", py_int(S("+5")), "int 5"},
      {"'-0'", py_int(S("-0")), "int 0"},
      {"'1_000'", py_int(S("1_000")), "int 1000"},
      {"'\\u3000-42\\n'", py_int(S("\u3000-42\n")), "int -42"},
      {"'007'", py_int(S("007")), "int 7"},
      {"'99999999999999999999'", py_int(S("99999999999999999999")), "BigInt 99999999999999999999"},
      {"'-9223372036854775808'", py_int(S("-9223372036854775808")), "int -9223372036854775808"},
      {"'_1'", py_int(S("_1")), "E:Value:invalid literal for int() with base 10: '_1'"},
      {"'1_'", py_int(S("1_")), "E:Value:invalid literal for int() with base 10: '1_'"},
      {"'1__0'", py_int(S("1__0")), "E:Value:invalid literal for int() with base 10: '1__0'"},
      {"''", py_int(S("")), "E:Value:invalid literal for int() with base 10: ''"},
      {"'0x10'", py_int(S("0x10")), "E:Value:invalid literal for int() with base 10: '0x10'"},
      {"'12a'", py_int(S("12a")), "E:Value:invalid literal for int() with base 10: '12a'"},
      {"'- 5'", py_int(S("- 5")), "E:Value:invalid literal for int() with base 10: '- 5'"},
      {"'1.0'", py_int(S("1.0")), "E:Value:invalid literal for int() with base 10: '1.0'"},
      {"'+'", py_int(S("+")), "E:Value:invalid literal for int() with base 10: '+'"},
      {"arabic-indic one", py_int(S("\xd9\xa1")), "E:Value:invalid literal for int() with base 10: '\xd9\xa1'"},
      {"4301 digits", py_int(S(digits4300 + "7")),
       "E:Value:Exceeds the limit (4300 digits) for integer string conversion: value has 4301 digits; use "
       "sys.set_int_max_str_digits() to increase the limit"},
  });
  // The sign does not count toward the digit limit: this text has 4301 characters but 4300 digits,
  // and it still converts.
  auto ok = py_int(S("-" + digits4300));
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.value().as_bigint().to_string(), "-" + digits4300);
}

TEST(FloatParse, PythonSyntax) {
  // This local type hides the CtorCase of the namespace inside this test, since these rows hold an
  // input text and a double and not a finished result.
  struct CtorCase {
    const char* text;
    double value;
  };
  // Text beyond the double range is no error here: "1e400" becomes infinity and "1e-400" becomes
  // zero. Underscores are allowed in the exponent as well, so "1e5_0" is 1e50, and " -1_000.5e-1 "
  // is -1000.5 / 10 = -100.05.
  const CtorCase reads[] = {
      {"1e3", 1000.0},        {".5", 0.5},           {"5.", 5.0},
      {"+1_0", 10.0},         {" -Infinity ", -HUGE_VAL}, {"INFINITY", HUGE_VAL},
      {"inF", HUGE_VAL},      {" -1_000.5e-1 ", -100.05}, {"1e5_0", 1e50},
      {"1e400", HUGE_VAL},    {"-1e400", -HUGE_VAL}, {"1e-400", 0.0},
      {"-0", -0.0},           {"0.1", 0.1},          {"\u00a02.5\u2028", 2.5},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
  };
  for (const auto& c : reads) {
    auto r = py_float_parse(c.text);
    ASSERT_TRUE(r.ok()) << c.text;
    EXPECT_EQ(r.value(), c.value) << c.text;
    // 0.0 and -0.0 compare equal, so only the sign bit shows that "-0" kept its sign.
    EXPECT_EQ(std::signbit(r.value()), std::signbit(c.value)) << c.text;
  }
  // NaN is unequal to itself, so these texts cannot go through the equality check above.
  for (const char* nan_text : {" nan ", "-NaN", "+nan"}) {
    auto r = py_float_parse(nan_text);
    ASSERT_TRUE(r.ok()) << nan_text;
    EXPECT_TRUE(std::isnan(r.value()));
    EXPECT_FALSE(std::signbit(r.value())) << nan_text;  // the sign of a NaN is dropped
  }
  for (const char* bad : {"", "  ", "+", "1_", "1__0", "_1", "e5", "1e", "0x10", "1 000", "\xd9\xa1", "+-1", "--1",
                          "1.2.3", "1-2", ".", "1_.5", "infinit", "nan1", "1e+", "1,5"}) {
    auto r = py_float_parse(bad);
    ASSERT_FALSE(r.ok()) << bad;
    EXPECT_EQ(r.error().kind, ErrKind::Value) << bad;
    // The expected text is built with str_repr, so the quoting of the empty and the non-ASCII
    // inputs follows the same rules as the engine's own repr.
    EXPECT_EQ(r.error().message, "could not convert string to float: " + str_repr(bad)) << bad;
  }
}

// 2**1024 is just past the largest double, so the number fails with Overflow, unlike a text such
// as "1e400", which parses to infinity.
TEST(FloatOf, TextsAndNumbers) {
  check_all({
      {"float('abc')", py_float(S("abc")), "E:Value:could not convert string to float: 'abc'"},
      {"float(' 2.5 ')", py_float(S(" 2.5 ")), "float 2.5"},
      {"float([1])", py_float(make_list_value({I(1)})), "E:Type:a number is required"},
      {"float(2**1024)", py_float(pow2(1024)), "E:Overflow"},
      {"float(Fraction(1, 3))", py_float(Frac(1, 3)), "float 0.3333333333333333"},
      {"float(True)", py_float(PyValue::boolean(true)), "float 1.0"},
      {"float(1j)", py_float(PyValue::complex(0, 1)), "E:Type:a number is required"},
  });
}

// Two arguments are divided exactly and reduced: (1/2) / (3/4) = 4/6 = 2/3. A float is accepted
// alone, where it gives its exact binary ratio, so 0.1 has the denominator 2**55 and not 10; next
// to a second argument it is refused.
TEST(FractionOf, OneOrTwoArguments) {
  const std::vector<PyValue> six_four = {I(6), I(4)};
  const std::vector<PyValue> one_zero = {I(1), I(0)};
  const std::vector<PyValue> float_two = {F(1.5), I(2)};
  const std::vector<PyValue> fracs = {Frac(1, 2), Frac(3, 4)};
  const std::vector<PyValue> whole = {I(4), I(2)};
  const std::vector<PyValue> none = {};
  check_all({
      {"Fraction(6, 4)", py_fraction(six_four), "Fraction Fraction(3, 2)"},
      {"Fraction(4, 2)", py_fraction(whole), "Fraction Fraction(2, 1)"},
      {"Fraction(1, 0)", py_fraction(one_zero), "E:ZeroDivision"},
      {"Fraction(1.5, 2)", py_fraction(float_two), "E:Type:unsupported operand for Fraction"},
      {"Fraction(1/2, 3/4)", py_fraction(fracs), "Fraction Fraction(2, 3)"},
      {"Fraction(0.1)", py_fraction(std::vector<PyValue>{F(0.1)}),
       "Fraction Fraction(3602879701896397, 36028797018963968)"},
      {"Fraction(nan)", py_fraction(std::vector<PyValue>{F(NAN)}), "E:Value:cannot convert NaN to integer ratio"},
      {"Fraction(inf)", py_fraction(std::vector<PyValue>{F(HUGE_VAL)}), "E:Overflow"},
      {"Fraction('3/4')", py_fraction(std::vector<PyValue>{S("3/4")}), "Fraction Fraction(3, 4)"},
      {"Fraction('1.25')", py_fraction(std::vector<PyValue>{S("1.25")}), "Fraction Fraction(5, 4)"},
      {"Fraction('-.5e3')", py_fraction(std::vector<PyValue>{S("-.5e3")}), "Fraction Fraction(-500, 1)"},
      {"Fraction('x')", py_fraction(std::vector<PyValue>{S("x")}), "E:Value:Invalid literal for Fraction: 'x'"},
      {"Fraction(True)", py_fraction(std::vector<PyValue>{PyValue::boolean(true)}), "Fraction Fraction(1, 1)"},
      {"Fraction(2**64)", py_fraction(std::vector<PyValue>{pow2(64)}), "Fraction Fraction(18446744073709551616, 1)"},
      {"Fraction([1])", py_fraction(std::vector<PyValue>{make_list_value({})}),
       "E:Type:argument should be a string or a Rational instance"},
      {"Fraction()", py_fraction(none), "E:Type:Fraction() takes 1 or 2 arguments"},
  });
}

// The smallest 64-bit integer has no positive counterpart in 64 bits, so its abs moves to BigInt,
// while the next one up still fits. For complex values an infinite part wins over a NaN part.
// Squaring the parts directly would overflow at 1e300 and underflow at 5e-324, so those rows need
// a scaled norm; at 5e-324 the true 1.414 units round to one unit.
TEST(AbsOf, EveryNumberKind) {
  check_all({
      {"abs(-5)", py_abs(I(-5)), "int 5"},
      {"abs(min)", py_abs(I(INT64_MIN)), "BigInt 9223372036854775808"},
      {"abs(-(2**63) + 1)", py_abs(I(INT64_MIN + 1)), "int 9223372036854775807"},
      {"abs(-2**64)", py_abs(normalise_bigint([] {
         // The base of mpz_ui_pow_ui is unsigned, so the negative value is made by raising 2 to 64
         // and negating it in place.
         BigInt v;
         mpz_ui_pow_ui(v.get(), 2, 64);
         mpz_neg(v.get(), v.get());
         return v;
       }())),
       "BigInt 18446744073709551616"},
      {"abs(False)", py_abs(PyValue::boolean(false)), "int 0"},
      {"abs(-0.0)", py_abs(F(-0.0)), "float 0.0"},
      {"abs(-nan)", py_abs(F(-NAN)), "float nan"},
      {"abs(3+4j)", py_abs(PyValue::complex(3, 4)), "float 5.0"},
      {"abs(inf+nanj)", py_abs(PyValue::complex(HUGE_VAL, NAN)), "float inf"},
      {"abs(nan-infj)", py_abs(PyValue::complex(NAN, -HUGE_VAL)), "float inf"},
      {"abs(nan+1j)", py_abs(PyValue::complex(NAN, 1)), "float nan"},
      // A modulus of about 1.414e308 is still a double; one beyond the range is Overflow.
      {"abs(1e308+1e308j)", py_abs(PyValue::complex(1e308, 1e308)), "float 1.4142135623730951e+308"},
      {"abs(1.5e308+1.5e308j)", py_abs(PyValue::complex(1.5e308, 1.5e308)), "E:Overflow"},
      {"abs(1e300+1e300j)", py_abs(PyValue::complex(1e300, 1e300)), "float 1.4142135623730952e+300"},
      {"abs(5e-324+5e-324j)", py_abs(PyValue::complex(5e-324, 5e-324)), "float 5e-324"},
      {"abs(-3e-320-4e-320j)", py_abs(PyValue::complex(-3e-320, -4e-320)), "float 5e-320"},
      {"abs(1+1e-10j)", py_abs(PyValue::complex(1, 1e-10)), "float 1.0"},
      {"abs(Fraction(-1, 2))", py_abs(Frac(-1, 2)), "Fraction Fraction(1, 2)"},
      {"abs('a')", py_abs(S("a")), "E:Type:unsupported operand for abs"},
      {"abs(None)", py_abs(PyValue::none()), "E:Type:unsupported operand for abs"},
  });
  // The row above compares only the text "nan", which shows no sign, so the sign bit is read
  // directly.
  EXPECT_FALSE(std::signbit(py_abs(F(-NAN)).value().as_float()));
}

}  // namespace
}  // namespace zu
