/*
 * Checks how numeric values are read as doubles, complex numbers, rationals and integer pairs, and
 * how values are ordered and tested for equality. The conversion tests come first because the
 * comparison tables lean on the same distinctions: a small integer meets a float through its
 * double, while a big one is compared exactly. Ordering goes through order_values, which can
 * return an error, and equality through py_eq, which gives a plain bool. Larger sets of
 * expectations are kept in tables, one of them read from a TSV file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/py_compare.h"
#include "runtime/py_text.h"
#include "tower_table.h"
#include "value_builders.h"

namespace zu {
namespace {

using namespace value_builders;

// Builds base**exp + add. The sum is made in BigInt arithmetic, so big_pow(10, 20, 1) is exactly
// 10**20 + 1, a difference that a double could not hold.
PyValue big_pow(unsigned long base, unsigned long exp, int64_t add = 0) {
  BigInt v;
  mpz_ui_pow_ui(v.get(), base, exp);
  BigInt a(add);
  mpz_add(v.get(), v.get(), a.get());
  return normalise_bigint(std::move(v));
}

// The nearest double of a rational and of an integer, and the arithmetic read of an integer
// (leading 64 bits only), against CPython.
TEST(NumericConversion, MatchesReferenceTable) {
  // A row starting with "q" holds numerator, denominator and the expected double. Other rows hold
  // an integer in column 1, its nearest double in column 2 and its leading-64-bit read in column
  // 3.
  const auto table = test::read_tsv("tower_conversions.tsv");
  for (const auto& c : table) {
    ASSERT_EQ(c.size(), 4u);
    if (c[0] == "q") {
      BigRational q(test::decimal(c[1]), test::decimal(c[2]));
      const double want = test::from_python_hex(c[3]);
      EXPECT_EQ(rational_to_f64_rounded(q), want) << c[1] << "/" << c[2];
      // A Fraction reads through the same rule, infinities included.
      EXPECT_EQ(value_to_f64(make_fraction_value(q)).value(), want) << c[1] << "/" << c[2];
    } else {
      BigInt v = test::decimal(c[1]);
      EXPECT_EQ(bigint_to_f64_rounded(v), test::from_python_hex(c[2])) << c[1];
      EXPECT_EQ(bigint_to_f64_top64(v), test::from_python_hex(c[3])) << c[1];
    }
  }
  // Without this check, an empty or shortened table would let the loop above pass while comparing
  // little or nothing.
  EXPECT_GT(table.size(), 800u);
}

TEST(NumericConversion, TheTwoIntegerRulesDiffer) {
  // Leading 64 bits 1 followed by 52 bits and "10000000000" then a set bit far below: the sticky
  // bit decides the tie upwards only in the nearest-double rule.
  BigInt v = test::decimal("1");
  mpz_mul_2exp(v.get(), v.get(), 53);
  mpz_add_ui(v.get(), v.get(), 1);          // 2^53 + 1: odd 54-bit mantissa
  mpz_mul_2exp(v.get(), v.get(), 10 + 100);  // fill 64 leading bits, 100 more below
  mpz_add_ui(v.get(), v.get(), 1);
  // The 54-bit mantissa 2^53 + 1 lies halfway between the doubles 2^53 and 2^53 + 2. The lowest
  // set bit is outside the leading 64, so this rule sees an exact tie and rounds to the even
  // mantissa, 2^53. The scale is 10 + 100 = 110 bits.
  EXPECT_EQ(bigint_to_f64_top64(v), std::ldexp(double(uint64_t(1) << 53), 110));
  // Here the lowest bit counts, so the value is just above the halfway point and rounds up to 2^53
  // + 2.
  EXPECT_EQ(bigint_to_f64_rounded(v), std::ldexp(double((uint64_t(1) << 53) + 2), 110));
}

TEST(NumericRead, ValueToF64) {
  EXPECT_EQ(value_to_f64(PyValue::boolean(true)).value(), 1.0);
  EXPECT_EQ(value_to_f64(I(-7)).value(), -7.0);
  EXPECT_EQ(value_to_f64(big_pow(10, 20)).value(), 1e20);
  EXPECT_EQ(value_to_f64(Frac(1, 3)).value(), 1.0 / 3.0);
  // 2**1024 is just past the double range, and as an integer it is an Overflow error. The Fraction
  // 10**400 below is also too large, but reads as infinity without an error.
  auto over = value_to_f64(big_pow(2, 1024));
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error().kind, ErrKind::Overflow);
  EXPECT_EQ(value_to_f64(make_fraction_value(BigRational(test::decimal("1" + std::string(400, '0'))))).value(), HUGE_VAL);
  auto c = value_to_f64(PyValue::complex(1, 2));
  ASSERT_FALSE(c.ok());
  EXPECT_EQ(c.error().kind, ErrKind::Type);
  EXPECT_EQ(c.error().message, "a number is required");
  EXPECT_EQ(value_to_f64(S("1")).error().message, "a number is required");
}

TEST(NumericRead, InlineReadAgreesWithGeneral) {
  const PyValue values[] = {I(0), I(INT64_MAX), I(INT64_MIN), I(9007199254740993), F(-0.0), F(NAN), F(1e308)};
  for (const auto& v : values) {
    double a = value_to_f64(v).value(), b = value_to_f64_general(v).value();
    // Compares bit patterns because == would accept 0.0 for -0.0 and would reject a NaN against
    // itself.
    EXPECT_EQ(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b)) << py_repr(v);
  }
}

TEST(NumericRead, ComplexRationalAndIntegerPairs) {
  EXPECT_EQ(value_to_complex(I(3)), std::complex<double>(3, 0));
  EXPECT_EQ(value_to_complex(PyValue::complex(1, -2)), std::complex<double>(1, -2));
  EXPECT_FALSE(value_to_complex(S("1")).has_value());
  EXPECT_FALSE(value_to_complex(big_pow(2, 1024)).has_value());  // its read fails
  EXPECT_TRUE(*value_to_rational(I(5)) == BigRational(5));
  EXPECT_FALSE(value_to_rational(F(0.5)).has_value());
  // A bool counts as an integer here, so True reads as 1. A float does not, even when it is whole
  // like 1.0, and 2**70 is refused because it does not fit in int64_t.
  EXPECT_EQ(integer_values(PyValue::boolean(true), I(-4)), (std::pair<int64_t, int64_t>(1, -4)));
  EXPECT_FALSE(integer_values(I(1), F(1.0)).has_value());
  EXPECT_FALSE(integer_values(I(1), big_pow(2, 70)).has_value());
}

TEST(NumericRead, FloatToFractionIsExact) {
  EXPECT_TRUE(float_to_fraction(0.5).value() == BigRational(BigInt(1), BigInt(2)));
  // The double written as 0.1 is slightly more than one tenth, so the exact fraction is
  // 3602879701896397 / 2^55 and not 1/10.
  BigRational tenth = float_to_fraction(0.1).value();
  EXPECT_EQ(BigInt(tenth.den()).to_string(), "36028797018963968");  // 2^55
  EXPECT_EQ(BigInt(tenth.num()).to_string(), "3602879701896397");
  auto n = float_to_fraction(NAN);
  ASSERT_FALSE(n.ok());
  EXPECT_EQ(n.error().kind, ErrKind::Value);
  EXPECT_EQ(n.error().message, "cannot convert NaN to integer ratio");
  // Infinity and NaN both have no ratio but fail with different kinds: Overflow for infinity,
  // Value for NaN.
  EXPECT_EQ(float_to_fraction(-HUGE_VAL).error().kind, ErrKind::Overflow);
}

TEST(NumericRead, CollectIterable) {
  // The text is seven bytes long but yields three items, since it is split by UTF-8 character: one
  // byte, then two, then four.
  auto chars = collect_iterable(S("a\xc3\xa9\xf0\x9f\x98\x80"));
  ASSERT_TRUE(chars.ok());
  ASSERT_EQ(chars.value().size(), 3u);
  EXPECT_EQ(chars.value()[1].as_str(), "\xc3\xa9");
  EXPECT_EQ(chars.value()[2].as_str(), "\xf0\x9f\x98\x80");
  PyValue d = make_dict_value({{S("k"), I(1)}, {I(2), I(3)}});
  // Iterating a dict gives its keys, not its pairs, in insertion order.
  auto keys = collect_iterable(d);
  ASSERT_EQ(keys.value().size(), 2u);
  EXPECT_EQ(keys.value()[0].as_str(), "k");
  EXPECT_EQ(keys.value()[1].as_int(), 2);
  EXPECT_EQ(collect_iterable(T({I(1), I(2)})).value().size(), 2u);
  auto bad = collect_iterable(I(3));
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().message, "object is not iterable");
}

// One ordering check. The fields kind and message are read only when want is 9, so rows that
// expect an order leave them at their defaults.
struct CompareOrderCase {
  const char* what;
  PyValue x, y;
  int want;  // -1, 0, 1, or 9 for an error
  ErrKind kind = ErrKind::Other;
  const char* message = "";
};

TEST(Ordering, Table) {
  // 9007199254740993 is 2**53 + 1; its double is 2**53, so that row expects 0, while 10**20 + 1
  // stays above 1e20 because big integers are compared exactly. Fraction(1,3) is greater than its
  // nearest double, which lies just below one third. In the byte row, 0xC3 must rank above 'z'
  // (0x7A); read as a signed char it would be negative and rank below.
  const CompareOrderCase cases[] = {
      {"1 < 2.5", I(1), F(2.5), -1},
      {"2**53+1 vs 2**53 float (through the double)", I(9007199254740993), F(9007199254740992.0), 0},
      {"10**20 vs 1e20 (exact)", big_pow(10, 20), F(1e20), 0},
      {"10**20 + 1 vs 1e20 (exact)", big_pow(10, 20, 1), F(1e20), 1},
      {"Fraction(1,3) vs 0.3333333333333333", Frac(1, 3), F(0.3333333333333333), 1},
      {"True vs 0", PyValue::boolean(true), I(0), 1},
      {"abc vs abd", S("abc"), S("abd"), -1},
      {"ab vs abc", S("ab"), S("abc"), -1},
      {"bytes compare unsigned", S("\xc3\xa9"), S("z"), 1},
      {"[1,2] vs [1,3]", L({I(1), I(2)}), L({I(1), I(3)}), -1},
      {"[1,2] vs [1,2,0]", L({I(1), I(2)}), L({I(1), I(2), I(0)}), -1},
      {"(1, 2.0) vs (1, 2)", T({I(1), F(2.0)}), T({I(1), I(2)}), 0},
      {"(1,'a') vs (1,2)", T({I(1), S("a")}), T({I(1), I(2)}), 9, ErrKind::Type, "'<' not supported"},
      {"1 vs nan", I(1), F(NAN), 9, ErrKind::Unsupported, "nan"},
      {"10**20 vs nan", big_pow(10, 20), F(NAN), 9, ErrKind::Unsupported, "nan"},
      {"nan vs Fraction", F(NAN), Frac(1, 2), 9, ErrKind::Unsupported, "nan"},
      {"1+2j vs 1", PyValue::complex(1, 2), I(1), 9, ErrKind::Type, "'<' not supported"},
      {"Fraction vs str", Frac(1, 2), S("a"), 9, ErrKind::Type, "unsupported operand for <"},
      {"Fraction vs complex", Frac(1, 2), PyValue::complex(0, 0), 9, ErrKind::Type, "unsupported operand for <"},
      {"10**400 vs inf", big_pow(10, 400), F(HUGE_VAL), -1},
      {"10**400 vs -inf", big_pow(10, 400), F(-HUGE_VAL), 1},
      {"-inf vs Fraction", F(-HUGE_VAL), Frac(-1, 2), -1},
      {"list vs tuple", L({}), T({}), 9, ErrKind::Type, "'<' not supported"},
      {"None vs None", PyValue::none(), PyValue::none(), 9, ErrKind::Type, "'<' not supported"},
      {"str vs int", S("1"), I(1), 9, ErrKind::Type, "'<' not supported"},
      {"Fraction vs BigInt", Frac(-1, 2), big_pow(2, 70), -1},
      {"0.0 vs -0.0", F(0.0), F(-0.0), 0},
  };
  for (const auto& c : cases) {
    auto r = order_values(c.x, c.y);
    if (c.want == 9) {
      // ASSERT stops here on a wrong outcome, because error() and value() below each need the
      // matching state.
      ASSERT_FALSE(r.ok()) << c.what;
      EXPECT_EQ(r.error().kind, c.kind) << c.what;
      EXPECT_EQ(r.error().message, c.message) << c.what;
    } else {
      ASSERT_TRUE(r.ok()) << c.what << ": " << r.error().message;
      EXPECT_EQ(int(r.value()), c.want) << c.what;
    }
  }
}

TEST(Equality, Table) {
  // Both sides of one row hold this same function, and the expected answer is still false, so
  // sharing alone does not make functions equal.
  PyValue fn = make_function_value([](std::span<const PyValue>) -> PyResult<PyValue> { return PyValue(); });
  // Used on both sides of a row, so that a list is also compared with itself through one shared
  // object.
  PyValue same_list = L({I(1)});
  struct Case {
    const char* what;
    PyValue x, y;
    bool eq;
  };
  // Values of unlike kinds give false here, where ordering them gives an error: None against 0,
  // text against a number, a list against a tuple. Numbers match across kinds, inside nested lists
  // too. 2**1024 differs from infinity because the integer is not rounded to a double first.
  const Case cases[] = {
      {"1 == 1.0", I(1), F(1.0), true},
      {"1.0 == True", F(1.0), PyValue::boolean(true), true},
      {"2**53+1 == 2**53 float", I(9007199254740993), F(9007199254740992.0), true},
      {"10**20 == 1e20", big_pow(10, 20), F(1e20), true},
      {"2**64 == 2**64", big_pow(2, 64), big_pow(2, 64), true},
      {"2**64 == 2**64+1", big_pow(2, 64), big_pow(2, 64, 1), false},
      {"Fraction(1,2) == 0.5", Frac(1, 2), F(0.5), true},
      {"Fraction(2,1) == 2", Frac(2, 1), I(2), true},
      {"nan != nan", F(NAN), F(NAN), false},
      {"[1,2] != (1,2)", L({I(1), I(2)}), T({I(1), I(2)}), false},
      {"[1,[2]] == [1.0,[2]]", L({I(1), L({I(2)})}), L({F(1.0), L({I(2)})}), true},
      {"dicts in any order", make_dict_value({{I(1), I(2)}, {I(3), I(4)}}), make_dict_value({{I(3), I(4)}, {I(1), I(2)}}), true},
      {"dict values differ", make_dict_value({{I(1), I(2)}}), make_dict_value({{I(1), I(3)}}), false},
      {"sets in any order", make_set_value_unchecked({I(1), I(2)}), make_set_value_unchecked({I(2), I(1)}), true},
      {"set vs list", make_set_value_unchecked({I(1)}), L({I(1)}), false},
      {"function is not itself", fn, fn, false},
      {"the same list", same_list, same_list, true},
      {"None == None", PyValue::none(), PyValue::none(), true},
      {"None != 0", PyValue::none(), I(0), false},
      {"0 != None", I(0), PyValue::none(), false},
      {"str != number", S("1"), I(1), false},
      {"texts", S("abc"), S("abc"), true},
      {"texts differ", S("abc"), S("abd"), false},
      {"complex == float", PyValue::complex(2, 0), F(2.0), true},
      {"complex != complex nan", PyValue::complex(NAN, 0), PyValue::complex(NAN, 0), false},
      {"complex vs str", PyValue::complex(0, 0), S(""), false},
      {"2**1024 vs inf (exact)", big_pow(2, 1024), F(HUGE_VAL), false},
      {"Fraction vs str", Frac(1, 2), S("1/2"), false},
      {"-0.0 == 0", F(-0.0), I(0), true},
  };
  for (const auto& c : cases) EXPECT_EQ(py_eq(c.x, c.y), c.eq) << c.what;
}

}  // namespace
}  // namespace zu
