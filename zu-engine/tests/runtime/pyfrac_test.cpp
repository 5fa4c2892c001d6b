/*
 * Tests reading exact rationals from text and printing them with a fixed number of decimals.
 * Parsed values are compared as numerator over denominator, which also checks that they are in
 * lowest terms with the sign on top. Refused texts are compared by error kind and, in most tests,
 * by exact message. Inputs for the printing tests are built from decimal strings, so they may
 * exceed 64 bits.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/pyfrac.h"

namespace zu {
namespace {

// The denominator is printed even when it is 1, so the text "+5" is expected to read back as 5/1.
std::string text_of(const BigRational& q) { return BigInt(q.num()).to_string() + "/" + BigInt(q.den()).to_string(); }

// Takes strings so that numbers like 10**30 can be written. Both must be plain base 10 integers
// and den must not be zero, as nothing is checked here.
BigRational rational(const char* num, const char* den) {
  BigInt n, d;
  mpz_set_str(n.get(), num, 10);
  mpz_set_str(d.get(), den, 10);
  return BigRational(n, d);
}

TEST(FractionText, ReadsRatiosAndDecimals) {
  struct Case {
    const char* text;
    const char* value;
  };
  // Decimals scale by a power of ten and then reduce: 2.5e-3 is 25/10000, or 1/400. A null value
  // marks a text that is well formed but refused.
  const Case cases[] = {
      {"3/4", "3/4"},         {"  -6/8\t", "-3/4"},  {"+5", "5/1"},       {"-0", "0/1"},
      {"1.50", "3/2"},        {".5", "1/2"},         {"5.", "5/1"},       {"2.5e-3", "1/400"},
      {"1E3", "1000/1"},      {"1.25", "5/4"},       {"-.5e3", "-500/1"}, {"007/014", "1/2"},
      {"1e+2", "100/1"},      {"\u00a03/4\u3000", "3/4"},  // Unicode white space around
      {"12345678901234567890123/1", "12345678901234567890123/1"},
      {"1e-9223372036854775808", nullptr},  // reads, then refused by its size
  };
  for (const auto& c : cases) {
    auto r = fraction_from_text(c.text);
    if (!c.value) {
      ASSERT_FALSE(r.ok()) << c.text;
      EXPECT_EQ(r.error().kind, ErrKind::Unsupported) << c.text;
      continue;
    }
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().message;
    EXPECT_EQ(text_of(r.value()), c.value) << c.text;
  }
}

// The effective exponent is the written one less the digits after the point: 0.1e-99999 gives
// -100000 and passes, 0.1e-100000 gives -100001 and fails. The limit applies even to a zero
// mantissa, as 0e200000 shows.
TEST(FractionText, ExponentLimitIsOnTheEffectiveExponent) {
  auto big = fraction_from_text("1e100000");
  ASSERT_TRUE(big.ok());
  // A one followed by 100000 zeros.
  EXPECT_EQ(BigInt(big.value().num()).to_string().size(), 100001u);
  EXPECT_TRUE(big.value().is_integer());
  EXPECT_TRUE(fraction_from_text("0.1e-99999").ok());  // k = -100000
  for (const char* t : {"1e100001", "0.1e-100000", "1e9223372036854775807", "0e200000"}) {
    auto r = fraction_from_text(t);
    ASSERT_FALSE(r.ok()) << t;
    EXPECT_EQ(r.error().kind, ErrKind::Unsupported) << t;
    EXPECT_EQ(r.error().message, "a decimal exponent beyond 100000") << t;
  }
}

TEST(FractionText, Refusals) {
  // The syntax is valid, so this is ZeroDivision and not the Value error of the malformed texts
  // below.
  auto zero = fraction_from_text("1/0");
  ASSERT_FALSE(zero.ok());
  EXPECT_EQ(zero.error().kind, ErrKind::ZeroDivision);
  struct Case {
    const char* text;
    const char* message;
  };
  // An exponent too long for 64 bits counts as a malformed literal, unlike 1e9223372036854775807
  // above, which is read and then refused by size. Quoting follows Python's repr: a text with an
  // apostrophe is put in double quotes.
  const Case cases[] = {
      {"1/-2", "Invalid literal for Fraction: '1/-2'"},
      {"1 / 2", "Invalid literal for Fraction: '1 / 2'"},
      {"/2", "Invalid literal for Fraction: '/2'"},
      {"1/", "Invalid literal for Fraction: '1/'"},
      {"1/2/3", "Invalid literal for Fraction: '1/2/3'"},
      {"abc", "Invalid literal for Fraction: 'abc'"},
      {"", "Invalid literal for Fraction: ''"},
      {"e5", "Invalid literal for Fraction: 'e5'"},
      {"1e", "Invalid literal for Fraction: '1e'"},
      {"1e+", "Invalid literal for Fraction: '1e+'"},
      {".", "Invalid literal for Fraction: '.'"},
      {"-", "Invalid literal for Fraction: '-'"},
      {"+-1", "Invalid literal for Fraction: '+-1'"},
      {" 1 2 ", "Invalid literal for Fraction: ' 1 2 '"},  // the text as given, spaces and all
      {"1.2.3", "Invalid literal for Fraction: '1.2.3'"},
      {"1e99999999999999999999", "Invalid literal for Fraction: '1e99999999999999999999'"},
      {"1_000", "Invalid literal for Fraction: '1_000'"},
      {"\xd9\xa1", "Invalid literal for Fraction: '\xd9\xa1'"},  // a digit outside ASCII
      {"it's", "Invalid literal for Fraction: \"it's\""},
  };
  for (const auto& c : cases) {
    auto r = fraction_from_text(c.text);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error().kind, ErrKind::Value) << c.text;
    EXPECT_EQ(r.error().message, c.message) << c.text;
  }
}

// Ties go to the even neighbour: 5/2 prints as 2 and 7/2 as 4. A negative value keeps its sign
// even when it rounds to zero, so -1/1000 at two places is -0.00, while a true zero has none.
// Missing digits are padded with zeros, and zero places print no point.
TEST(FractionFixedText, RoundsHalfToEven) {
  struct Case {
    BigRational q;
    uint64_t places;
    const char* text;
  };
  const Case cases[] = {
      {rational("1", "3"), 2, "0.33"},
      {rational("2", "3"), 2, "0.67"},
      {rational("1", "8"), 2, "0.12"},   // 12.5 hundredths: to the even 12
      {rational("3", "8"), 2, "0.38"},   // 37.5: to the even 38
      {rational("-1", "8"), 2, "-0.12"},
      {rational("-3", "8"), 2, "-0.38"},
      {rational("-1", "1000"), 2, "-0.00"},
      {rational("0", "1"), 2, "0.00"},
      {rational("5", "2"), 0, "2"},
      {rational("7", "2"), 0, "4"},
      {rational("-5", "2"), 0, "-2"},
      {rational("-1", "3"), 0, "-0"},
      {rational("1000000000000000000000000000000", "7"), 3, "142857142857142857142857142857.143"},
      {rational("1", "1024"), 12, "0.000976562500"},
      {rational("123", "1"), 1, "123.0"},
  };
  for (const auto& c : cases) {
    auto r = fraction_fixed_text(c.q, c.places);
    ASSERT_TRUE(r.ok()) << c.text;
    EXPECT_EQ(r.value(), c.text);
  }
}

TEST(FractionFixedText, RefusesMoreThan2To28Places) {
  // One more than 2**28 = 268435456, the count named in the message. UINT64_MAX is tried as well,
  // since adding to it in a size calculation would wrap.
  auto r = fraction_fixed_text(rational("1", "3"), (uint64_t(1) << 28) + 1);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, ErrKind::Value);
  EXPECT_EQ(r.error().message, "a precision beyond 268435456 digits");
  EXPECT_FALSE(fraction_fixed_text(rational("1", "3"), UINT64_MAX).ok());
  // The leading "0." and 100000 digits make 100002 characters.
  EXPECT_EQ(fraction_fixed_text(rational("1", "3"), 100000).value().size(), 100002u);
}

}  // namespace
}  // namespace zu
