// The Gregorian calendar to an exact Julian date.
#include <gtest/gtest.h>

#include <string>

#include "procedure_frame.h"
#include "runtime/py_text.h"
#include "test_tables.h"

namespace astronomy {
namespace {

using namespace zu;
using test::parse_double;
using test::read_table;

TEST(JulianDateExact, AgreesWithTheIndependentFractionComputation) {
  const auto rows = read_table("astro_calendar.tsv");
  ASSERT_GT(rows.size(), 80u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 7u);
    std::string date = row[0] + "-" + row[1] + "-" + row[2] + " " + row[3] + ":" + row[4] + ":" + row[5];
    SCOPED_TRACE(date);
    auto jd = julian_date_exact(lit(std::stol(row[0])), lit(std::stol(row[1])), lit(std::stol(row[2])),
                                lit(std::stol(row[3])), lit(std::stol(row[4])), lit(parse_double(row[5])));
    const std::string& want = row[6];
    if (want[0] == '!') {
      ASSERT_FALSE(jd.ok()) << py_repr(jd.value());
      EXPECT_EQ(jd.error().kind, ErrKind::Value);
      EXPECT_EQ(jd.error().message, want.substr(1));
      continue;
    }
    ASSERT_TRUE(jd.ok()) << jd.error().message;
    // An exact Fraction, also when it is a whole number of days.
    ASSERT_TRUE(jd.value().is(Kind::Fraction)) << py_repr(jd.value());
    const std::string whole_suffix = "/1";
    const bool whole = want.size() > 2 && want.compare(want.size() - 2, 2, whole_suffix) == 0;
    EXPECT_EQ(py_str(jd.value()), whole ? want.substr(0, want.size() - 2) : want);
  }
}

TEST(JulianDateExact, DocumentedInstants) {
  auto noon = julian_date_exact(lit(2000), lit(1), lit(1), lit(12), lit(0), lit(0.0));
  ASSERT_TRUE(noon.ok());
  EXPECT_EQ(py_repr(noon.value()), "Fraction(2451545, 1)");
  auto last = julian_date_exact(lit(9999), lit(12), lit(31), lit(23), lit(59), lit(59.5));
  ASSERT_TRUE(last.ok());
  EXPECT_EQ(py_str(last.value()), "928538121599/172800");
}

TEST(LeapYears, GregorianRule) {
  struct Case {
    int64_t year;
    bool leap;
  };
  const Case cases[] = {{1900, false}, {2023, false}, {2000, true}, {2024, true}, {1600, true}, {2100, false}};
  for (const Case& c : cases) {
    auto r = is_gregorian_leap_year(lit(c.year));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), c.leap) << c.year;
  }
}

}  // namespace
}  // namespace astronomy
