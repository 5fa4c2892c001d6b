/*
 * Drives mpmath_call, which picks a function by name and takes its road from the active precision:
 * doubles at 53 bits, MPFR values at 100. Tables of calls go through check_cases, which installs
 * the precision and compares each outcome as text. The other tests look at bits, tolerances or
 * error kinds directly, and those that open no PrecisionScope expect double results. The last test
 * passes callbacks to quad, one of which calls back into mpmath_call.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "mp/pymp.h"
#include "pymp_test_support.h"
#include "runtime/py_compare.h"
#include "runtime/py_text.h"
#include "runtime/pymath.h"

namespace zu {
namespace {

// Owns the arguments for the length of the call, so a test can write them as a braced list
// although mpmath_call only views them through a span.
PyResult<PyValue> mp_call(const char* name, std::vector<PyValue> args) { return mpmath_call(name, args); }

PyValue py_list(std::vector<PyValue> items) { return make_list_value(std::move(items)); }

// The expected text pins the type as well as the value: "2.0" is a Float, "2j" a complex and
// "mpf('2.0')" an extended value.
struct MpCase {
  const char* name;
  std::vector<PyValue> args;
  const char* want;  // repr of the value, or the debug form of the error
};

void check_cases(const std::vector<MpCase>& cases, uint64_t prec) {
  // One scope covers the whole table, so rows needing another precision belong in a separate call.
  PrecisionScope scope(prec);
  for (const auto& c : cases) EXPECT_EQ(outcome(mpmath_call(c.name, c.args)), c.want) << c.name << " at " << prec;
}

// The rows also fix the order of checks. beta("x") complains about the type and beta(2) about the
// missing argument, so the first argument is converted before the second is looked for. sqrt(9, 4)
// gives 3.0, so a surplus argument is ignored there. An unknown name such as nthroot comes back as
// Unsupported with the name in the message.
TEST(MpmathDispatch, DoubleRoadAtStandardPrecision) {
  const double nan = std::nan("");
  // In the fsum row, adding 0.1, 0.2 and 0.3 one by one in doubles would give 0.6000000000000001;
  // the expected 0.6 needs a sum that is rounded once.
  check_cases(
      {
          {"sqrt", {PyValue::integer(4)}, "2.0"},
          {"sqrt", {PyValue::integer(-4)}, "2j"},
          {"sqrt", {PyValue::complex(-4.0, 0.0)}, "2j"},
          {"sqrt", {PyValue::flt(0.0)}, "0.0"},
          {"sqrt", {PyValue::integer(9), PyValue::integer(4)}, "3.0"},
          {"sqrt", {make_str_value("2")}, "Type(\"a number is required\")"},
          {"log", {PyValue::integer(0)}, "-inf"},
          {"ln", {PyValue::flt(-0.0)}, "-inf"},
          {"log", {PyValue::integer(-1)}, "3.141592653589793j"},
          {"log", {PyValue::flt(nan)}, "nan"},
          {"exp", {PyValue::integer(0)}, "1.0"},
          {"asin", {PyValue::integer(1)}, "1.5707963267948966"},
          {"acos", {PyValue::integer(2)}, "-1.3169578969248166j"},
          {"sec", {PyValue::integer(0)}, "1.0"},
          {"csc", {PyValue::integer(0)}, "ZeroDivision"},
          {"cot", {PyValue::flt(-0.0)}, "ZeroDivision"},
          {"sec", {PyValue::flt(nan)}, "nan"},
          {"fabs", {PyValue::integer(-2)}, "2.0"},
          {"ceil", {PyValue::flt(1.2)}, "2.0"},
          {"floor", {PyValue::flt(-1.2)}, "-2.0"},
          {"erf", {PyValue::flt(0.5)}, "0.5204998778130465"},
          {"erfc", {PyValue::flt(0.5)}, "0.4795001221869535"},
          {"gamma", {PyValue::integer(5)}, "24.0"},
          {"gamma", {PyValue::integer(0)}, "Value(\"gamma\")"},
          {"factorial", {PyValue::integer(4)}, "24.0"},
          {"factorial", {PyValue::integer(-1)}, "Value(\"factorial\")"},
          {"zeta", {PyValue::integer(1)}, "Value(\"zeta(1) is a pole\")"},
          {"zeta", {PyValue::flt(0.5)}, "Unsupported(\"mpmath.zeta for s <= 1\")"},
          {"e1", {PyValue::integer(1)}, "0.21938393439552029"},
          {"gammainc", {PyValue::integer(5)}, "24.0"},
          {"gammainc", {PyValue::integer(5), PyValue::integer(1)}, "24.0"},
          {"gammainc", {PyValue::integer(0)}, "Unsupported(\"mpmath.gammainc of an order <= 0\")"},
          {"gammainc", {PyValue::flt(nan)}, "Unsupported(\"mpmath.gammainc of an order <= 0\")"},
          {"re", {PyValue::complex(1.5, 2.0)}, "1.5"},
          {"im", {PyValue::complex(1.5, 2.0)}, "2.0"},
          {"mpc", {PyValue::integer(2)}, "(2+0j)"},
          {"mpc", {make_str_value("2")}, "Type(\"unsupported operand for complex\")"},
          {"mpf", {PyValue::integer(2)}, "2.0"},
          {"mpf", {make_str_value("1.5")}, "1.5"},
          {"mpf", {make_str_value("1.5x")}, "Value(\"could not convert string to float: '1.5x'\")"},
          {"mpf", {make_str_value("1.2.3")}, "Value(\"could not convert string to float: '1.2.3'\")"},
          {"beta", {PyValue::integer(-1), PyValue::integer(2)}, "Value(\"beta\")"},
          {"beta", {PyValue::integer(0), PyValue::integer(1)}, "Value(\"beta\")"},
          {"beta", {PyValue::integer(2)}, "Type(\"beta() missing an argument\")"},
          {"beta", {make_str_value("x")}, "Type(\"a number is required\")"},
          {"quad", {PyValue::integer(2)}, "Type(\"quad() missing an argument\")"},
          {"atan2", {PyValue::integer(1)}, "Type(\"atan2() missing an argument\")"},
          {"power", {PyValue::integer(2)}, "Type(\"power() missing an argument\")"},
          {"power", {PyValue::none()}, "Type(\"a number is required\")"},
          {"legendre", {PyValue::integer(3)}, "Type(\"legendre() missing an argument\")"},
          {"legendre", {PyValue::flt(2.5)}, "Unsupported(\"mpmath.orthogonal polynomial of this degree\")"},
          {"chebyt", {PyValue::integer(5001)}, "Unsupported(\"mpmath.orthogonal polynomial of this degree\")"},
          {"chebyt", {PyValue::flt(nan)}, "Unsupported(\"mpmath.orthogonal polynomial of this degree\")"},
          {"taylor", {PyValue::integer(1)}, "Type(\"taylor() needs a point\")"},
          {"diff", {PyValue::integer(1), PyValue::integer(2)}, "Type(\"object is not callable\")"},
          {"nthroot", {PyValue::integer(1)}, "Unsupported(\"mpmath.nthroot\")"},
          {"polyroots", {py_list({PyValue::integer(1), PyValue::integer(0), PyValue::integer(1)})}, "[-1j, 1j]"},
          {"polyroots", {py_list({PyValue::integer(1), PyValue::flt(nan)})}, "Unsupported(\"polyroots did not converge\")"},
          {"polyroots", {py_list({PyValue::integer(1), PyValue::integer(-3), PyValue::integer(2)})}, "[1.0, 2.0]"},
          {"polyroots", {py_list({PyValue::integer(0), PyValue::integer(1), PyValue::integer(2)})},
           "Value(\"Input to polyroots must not be the zero polynomial\")"},
          {"polyroots", {py_list({PyValue::integer(1), make_str_value("x")})}, "Type(\"a number is required\")"},
          {"fsum", {py_list({PyValue::flt(0.1), PyValue::flt(0.2), PyValue::flt(0.3)})}, "0.6"},
          {"fsum", {py_list({})}, "0.0"},
          {"fsum", {PyValue::integer(3)}, "Type(\"object is not iterable\")"},
      },
      53);
}

// The square root of a Float is answered before the other names are compared: it must give what
// the same value gives as a Fraction, which the double road reads through value_to_f64 (both
// arguments of the two roads compared bit for bit; a negative value has an imaginary root).
// Values without a Fraction: as CPython's math.sqrt gives them, and the engine's cmath refusing a
// non-finite part.
TEST(MpmathDispatch, SquareRootOfAFloatFollowsTheDoubleRoad) {
  // Covers zero, a subnormal (1e-320), the largest finite double and negative values, whose roots
  // are imaginary.
  const double values[] = {0.0, 1.0, 2.0, 0.3, 1e-320, 1.7976931348623157e308, 4.0, -4.0, -2.0, -1e-300};
  for (double v : values) {
    // The conversion is exact, so any difference between the two results comes from the roads and
    // not from the input.
    const auto exact = float_to_fraction(v);
    ASSERT_TRUE(exact.ok());
    const PyResult<PyValue> fast = mp_call("sqrt", {PyValue::flt(v)});
    const PyResult<PyValue> general = mp_call("sqrt", {make_fraction_value(exact.value())});
    ASSERT_TRUE(fast.ok() && general.ok()) << v;
    // Must stop the test on a mismatch, because the kind of the first result decides which
    // accessors are used on both.
    ASSERT_EQ(fast.value().kind(), general.value().kind()) << v;
    if (fast.value().is(Kind::Float)) {
      // Comparing bit patterns tells 0.0 from -0.0, which == on doubles would not.
      EXPECT_EQ(std::bit_cast<uint64_t>(fast.value().as_float()), std::bit_cast<uint64_t>(general.value().as_float()))
          << v;
    } else {
      EXPECT_EQ(std::bit_cast<uint64_t>(fast.value().re()), std::bit_cast<uint64_t>(general.value().re())) << v;
      EXPECT_EQ(std::bit_cast<uint64_t>(fast.value().im()), std::bit_cast<uint64_t>(general.value().im())) << v;
    }
  }
  // A Fraction has no negative zero, infinity or NaN, so these inputs are checked against fixed
  // text instead. The last row shows that a second argument, even None, does not disturb the Float
  // shortcut.
  check_cases({{"sqrt", {PyValue::flt(-0.0)}, "-0.0"},
               {"sqrt", {PyValue::flt(HUGE_VAL)}, "inf"},
               {"sqrt", {PyValue::flt(-HUGE_VAL)}, "Unsupported(\"cmath.sqrt of an infinite or nan argument\")"},
               {"sqrt", {PyValue::flt(std::nan(""))}, "nan"},
               {"sqrt", {PyValue::flt(2.25), PyValue::none()}, "1.5"}},
              53);
}

TEST(MpmathDispatch, GammaincFromZeroIsTheCompleteGamma) {
  auto half = mp_call("gammainc", {PyValue::flt(0.5)});
  ASSERT_TRUE(half.ok());
  // Exact equality: with a lone order the call must give the very double gamma_f64 gives,
  // Gamma(1/2) = sqrt(pi).
  EXPECT_EQ(half.value().as_float(), gamma_f64(0.5).value());
  EXPECT_NEAR(half.value().as_float(), std::sqrt(M_PI), 4e-16);
  // Gamma(200) = 199! is far beyond the largest double, and this must surface as an Overflow
  // error, not as an infinite value.
  auto huge = mp_call("gammainc", {PyValue::flt(200.0)});
  ASSERT_FALSE(huge.ok());
  EXPECT_EQ(huge.error().kind, ErrKind::Overflow);
}

TEST(MpmathDispatch, NoArgumentsIsRefusedNotRead) {
  // The span is empty, so the count has to be checked before the first argument is read.
  auto r = mpmath_call("sqrt", {});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, ErrKind::Type);
  EXPECT_EQ(r.error().message, "sqrt() missing an argument");
}

TEST(MpmathDispatch, BetaIsAReciprocalTwelfth) {
  // B(2, 3) = Gamma(2) Gamma(3) / Gamma(5) = 1 * 2 / 24 = 1/12.
  auto r = mp_call("beta", {PyValue::integer(2), PyValue::integer(3)});
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r.value().as_float(), 1.0 / 12.0, 2e-16);
  // A negative gamma flips the sign: B(-0.5, 1) = Gamma(-0.5) Gamma(1) / Gamma(0.5) = -2.
  auto neg = mp_call("beta", {PyValue::flt(-0.5), PyValue::integer(1)});
  ASSERT_TRUE(neg.ok());
  EXPECT_NEAR(neg.value().as_float(), -2.0, 4e-15);  // exp of a difference of logarithms
}

TEST(MpmathDispatch, BigFloatRoadAtExtendedPrecision) {
  // Not every result is an mpf at 100 bits. A complex argument, a second argument to sqrt, and
  // zeta all give plain doubles, while a real argument whose result would be complex, such as
  // log(-1), is refused as "mpc". String parsing differs too: "1.2.3" keeps its leading 1.2 here
  // but is a Value error at 53 bits.
  check_cases(
      {
          {"sqrt", {PyValue::flt(-0.0)}, "Unsupported(\"mpc\")"},
          {"log", {PyValue::flt(-0.0)}, "mpf('-inf')"},
          {"log", {PyValue::integer(-1)}, "Unsupported(\"mpc\")"},
          {"asin", {PyValue::integer(2)}, "Unsupported(\"mpc\")"},
          {"sqrt", {make_str_value("2")}, "Type(\"a number is required\")"},
          {"sqrt", {PyValue::complex(-4.0, 0.0)}, "2j"},
          {"sqrt", {PyValue::integer(4), PyValue::integer(9)}, "2.0"},
          {"expm1", {PyValue::integer(0)}, "mpf('0.0')"},
          {"csc", {PyValue::integer(0)}, "ZeroDivision"},
          {"mpf", {make_str_value("0.1")}, "mpf('0.1')"},
          {"mpf", {make_str_value(" 2.5 ")}, "mpf('2.5')"},
          {"mpf", {make_str_value("1.5x")}, "mpf('1.5')"},
          {"mpf", {make_str_value("1.2.3")}, "mpf('1.2')"},
          {"mpf", {make_str_value("abc")}, "Value(\"cannot create mpf from 'abc'\")"},
          {"mpf", {py_list({})}, "Type(\"cannot create mpf from this value\")"},
          {"mpf", {PyValue::boolean(true)}, "mpf('1.0')"},
          {"zeta", {PyValue::integer(2)}, "1.6449340668482264"},
          {"fsum", {py_list({PyValue::integer(1), make_str_value("a")})}, "Type(\"fsum of a non-number\")"},
          {"fsum", {py_list({})}, "mpf('0.0')"},
          {"polyroots", {py_list({PyValue::integer(1), PyValue::integer(-3), PyValue::integer(2)})},
           "[mpf('1.0'), mpf('2.0')]"},
          // A coefficient the extended road cannot take: the double road answers.
          {"polyroots", {py_list({PyValue::integer(1), make_str_value("x")})}, "Type(\"a number is required\")"},
      },
      100);

  // The scope inside check_cases ended with that call, so the direct calls below need their own.
  PrecisionScope scope(100);
  // e^1 correctly rounded to 100 bits, and expm1 of a tiny value from 280 bits.
  auto e = mp_call("exp", {PyValue::integer(1)});
  ASSERT_TRUE(e.ok() && e.value().is(Kind::Mpf));
  // The expected value comes straight from MPFR at the same precision, so the comparison can be
  // bit for bit.
  BigFloat want(100), one = bf_one(100);
  mpfr_exp(want.get(), one.get(), MPFR_RNDN);
  EXPECT_TRUE(same_bits(mpf_value(e.value()), want));
  // Forming exp(x) - 1 at 100 bits would ruin this: numbers just above 1 are 2^-99, about
  // 1.58e-30, apart, so 1 + 1e-30 rounds to 1 + 2^-99 and the difference is off by more than half.
  auto tiny = mp_call("expm1", {PyValue::flt(1e-30)});
  ASSERT_TRUE(tiny.ok() && tiny.value().is(Kind::Mpf));
  // Starts from the same double as the call above, not from the decimal 1e-30, so both sides take
  // expm1 of one identical number.
  BigFloat x = bf_from_f64(1e-30, 100);
  mpfr_expm1(want.get(), x.get(), MPFR_RNDN);
  EXPECT_TRUE(same_bits(mpf_value(tiny.value()), want));
  // 1 + 2^-90 needs 91 bits, more than a double holds. Only the kind and precision of the sum are
  // checked.
  auto fsum = mp_call("fsum", {py_list({PyValue::integer(1), PyValue::flt(std::ldexp(1.0, -90))})});
  ASSERT_TRUE(fsum.ok() && fsum.value().is(Kind::Mpf));
  EXPECT_EQ(mpf_value(fsum.value()).prec(), 100u);
}

TEST(MpmathDispatch, FsumAtStandardPrecisionIsMathFsum) {
  // Adding left to right in doubles loses the 1 against 1e100 and ends at 3; the exact sum is 4.
  // The Integer among the Floats checks that mixed lists are accepted.
  PyValue items = py_list({PyValue::flt(1e100), PyValue::flt(1.0), PyValue::flt(-1e100), PyValue::integer(3)});
  auto ours = mp_call("fsum", {items});
  auto math = math_fsum(items);
  ASSERT_TRUE(ours.ok() && math.ok());
  EXPECT_EQ(ours.value().as_float(), math.value().as_float());
  EXPECT_EQ(ours.value().as_float(), 4.0);
}

TEST(MpmathDispatch, QuadAndInfAsTheCosmologyProceduresCallThem) {
  // 1 / sqrt(Om (1 + z)^3 + 1 - Om) through the module's own square root.
  const double om = 0.3;
  // Runs while quad is still evaluating, so mpmath_call must cope with being entered again from
  // inside itself. At z = 0 the radicand is 0.3 + 0.7, so the integrand starts at about 1.
  PyValue inverse_e = make_function_value([om](std::span<const PyValue> args) -> PyResult<PyValue> {
    double a = 1.0 + args[0].as_float();
    PyValue radicand = PyValue::flt(om * (a * a * a) + (1.0 - om));
    // The span points at the local radicand, which outlives the call. An error from sqrt is
    // returned to quad instead of being read as a number.
    ZU_TRY(PyValue e, mpmath_call("sqrt", std::span<const PyValue>(&radicand, 1)));
    return PyValue::flt(1.0 / e.as_float());
  });
  // The bounds mix an Integer and a Float, yet the callbacks read their argument with as_float, so
  // quad has to pass its nodes as Floats.
  auto comoving = mp_call("quad", {inverse_e, py_list({PyValue::integer(0), PyValue::flt(3.0)})});
  ASSERT_TRUE(comoving.ok());
  ASSERT_TRUE(comoving.value().is(Kind::Float));
  // python3-mpmath at 200 bits: quad of the same integrand on [0, 3].
  EXPECT_NEAR(comoving.value().as_float(), 1.4840199233458453, 4e-16);

  // Uses std::sqrt directly, so this case tests quad over an unbounded range without the nested
  // dispatch.
  PyValue age = make_function_value([om](std::span<const PyValue> args) -> PyResult<PyValue> {
    double a = 1.0 + args[0].as_float();
    return PyValue::flt(1.0 / (a * std::sqrt(om * (a * a * a) + (1.0 - om))));
  });
  // The upper bound is the module's own infinity value, which quad must accept as a limit inside
  // the interval list.
  PyValue inf = mp_inf().value();
  auto t = mp_call("quad", {age, py_list({PyValue::integer(0), inf})});
  ASSERT_TRUE(t.ok());
  // python3-mpmath at 200 bits: 2 asinh(sqrt(0.7 / 0.3)) / (3 sqrt(0.7)), the closed form.
  EXPECT_NEAR(t.value().as_float(), 0.964099381639469, 1e-14);
}

}  // namespace
}  // namespace zu
