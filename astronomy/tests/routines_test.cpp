// Routines shared by procedure families: Kepler's equation, the mean anomaly of a true anomaly,
// the overlap of two disks, the declination and latitude test and the particle masses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "procedure_frame.h"
#include "runtime/num.h"
#include "runtime/py_text.h"
#include "test_tables.h"

namespace astronomy {
namespace {

using namespace zu;
using test::parse_double;
using test::read_table;

double float_of(const PyResult<PyValue>& r) {
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  if (!r.ok()) return std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(r.value().is(Kind::Float)) << py_repr(r.value());
  return r.value().as_float();
}

// A double at 12 significant digits, as the answers keep it.
double twelve(double x) { return *read_float_strict(format_significant(x, 12)); }

TEST(Kepler, AgreesBitForBitWithTheIndependentIteration) {
  const auto rows = read_table("astro_kepler.tsv");
  ASSERT_GT(rows.size(), 80u);
  for (const auto& row : rows) {
    const double M = parse_double(row[0]);
    const double e = parse_double(row[1]);
    EXPECT_EQ(float_of(solve_kepler(lit(M), lit(e))), parse_double(row[2])) << "M=" << row[0] << " e=" << row[1];
  }
}

TEST(Kepler, ARootAtTheBracketEndIsApproachedByBisection) {
  EXPECT_EQ(float_of(solve_kepler(lit(1.0), lit(0.0))), 1.0000000000000002);
  EXPECT_EQ(float_of(solve_kepler(lit(0.0), lit(0.0))), 3.487868498008632e-16);
}

TEST(MeanAnomaly, AgreesBitForBitWithTheIndependentFormula) {
  const auto rows = read_table("astro_mean_anomaly.tsv");
  ASSERT_GT(rows.size(), 40u);
  for (const auto& row : rows) {
    const double e = parse_double(row[0]);
    const double nu = parse_double(row[1]);
    const double want = parse_double(row[2]);
    EXPECT_EQ(float_of(mean_anomaly_from_true(lit(e), lit(nu))), want) << "e=" << row[0] << " nu=" << row[1];
    // Through the function value that holds e.
    const PyValue f = mean_anomaly_function(lit(e));
    const PyValue arg[] = {lit(nu)};
    EXPECT_EQ(float_of(py_call(f, arg)), want);
  }
}

TEST(MeanAnomaly, WrapsIntoOneTurn) {
  EXPECT_EQ(float_of(mean_anomaly_from_true(lit(0.7), lit(0.0))), 0.0);
  EXPECT_EQ(float_of(mean_anomaly_from_true(lit(0.2), lit(-1e-17))), 6.283185307179586);
  EXPECT_NEAR(float_of(mean_anomaly_from_true(lit(0.5), lit(-0.5))), 6.1347, 1e-4);
  // Without an argument the function value works on None, which the math module refuses.
  EXPECT_FALSE(py_call(mean_anomaly_function(lit(0.5)), {}).ok());
}

// The mended overlap: accurate to a few units in the last place against a 60-digit reference,
// including a small planet grazing the limb, where the textbook form in doubles loses most of
// its digits; and the same 12-digit answers as that form wherever it is accurate.
TEST(DiskOverlap, AccurateEverywhereAgainstTheExactArea) {
  const auto rows = read_table("astro_disk_overlap.tsv");
  ASSERT_GT(rows.size(), 100u);
  int grazing = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 6u);
    const double k = parse_double(row[0]);
    const double z = parse_double(row[1]);
    const double exact = parse_double(row[2]);
    SCOPED_TRACE("k=" + row[0] + " z=" + row[1]);
    const double area = float_of(disk_overlap_area(lit(k), lit(z)));
    if (exact == 0.0) {
      EXPECT_EQ(area, 0.0);
    } else {
      EXPECT_LE(std::fabs(area - exact), 4e-15 * exact) << area << " against " << exact;
    }
    if (row[3] != "-") {
      EXPECT_EQ(twelve(area), parse_double(row[3]));
    }
    if (row[5] == "1") {
      EXPECT_EQ(twelve(area), twelve(parse_double(row[4])));
    } else {
      ++grazing;
    }
  }
  // The table does hold the cases where the direct form fails.
  EXPECT_GT(grazing, 40);
}

TEST(DiskOverlap, TheBoundariesOfThePartialCase) {
  EXPECT_EQ(float_of(disk_overlap_area(lit(0.1), lit(1.1))), 0.0);  // touching from outside
  EXPECT_EQ(float_of(disk_overlap_area(lit(0.1), lit(0.9))), 0.031415926535897934);  // pi k^2, touching inside
  EXPECT_EQ(twelve(float_of(disk_overlap_area(lit(0.1), lit(1.0)))), 0.0153745465342);
  EXPECT_EQ(float_of(disk_overlap_area(lit(2.0), lit(0.5))), 3.141592653589793);  // the star inside the planet
  EXPECT_EQ(float_of(disk_overlap_area(lit(2.0), lit(0.0))), 3.141592653589793);
  // The grazing case a transit of a small planet reaches: 1e-4 radii, 1 + 0.99 k apart.
  const double area = float_of(disk_overlap_area(lit(1e-4), lit(1.0 + 0.99e-4)));
  EXPECT_EQ(twelve(area), 1.8826935578e-11);
}

TEST(CheckDecLat, RightAnglesAreTheBounds) {
  const double right = 1.5707963267948966;
  const double beyond = std::nextafter(right, 2.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double dec, lat;
    const char* message;  // empty when accepted
  };
  const Case cases[] = {
      {right, -right, ""},
      {-right, right, ""},
      {0.0, 0.0, ""},
      {beyond, 0.0, "the declination must lie between -90 and 90 degrees"},
      {-beyond, 0.0, "the declination must lie between -90 and 90 degrees"},
      {0.0, beyond, "the latitude must lie between -90 and 90 degrees"},
      {beyond, -beyond, "the declination must lie between -90 and 90 degrees"},
      {nan, 0.0, "the declination must lie between -90 and 90 degrees"},
      {0.0, nan, "the latitude must lie between -90 and 90 degrees"},
  };
  for (const Case& c : cases) {
    auto r = check_dec_lat(lit(c.dec), lit(c.lat));
    if (*c.message == 0) {
      ASSERT_TRUE(r.ok()) << c.dec << " " << c.lat;
      EXPECT_TRUE(r.value().is(Kind::None));
    } else {
      ASSERT_FALSE(r.ok()) << c.dec << " " << c.lat;
      EXPECT_EQ(r.error().kind, ErrKind::Value);
      EXPECT_EQ(r.error().message, c.message);
    }
  }
}

TEST(ParticleMass, NamesMatchExactly) {
  EXPECT_EQ(float_of(particle_mass(make_str_value("electron"))), 9.1093837139e-31);
  EXPECT_EQ(float_of(particle_mass(make_str_value("proton"))), 1.67262192595e-27);
  for (PyValue name : {make_str_value("Electron"), make_str_value("neutron"), make_str_value(""),
                       make_str_value("e-"), lit(1.0)}) {
    auto r = particle_mass(name);
    ASSERT_FALSE(r.ok()) << py_repr(name);
    EXPECT_EQ(r.error().kind, ErrKind::Value);
    EXPECT_EQ(r.error().message, "the particle must be 'electron' or 'proton'");
  }
}

}  // namespace
}  // namespace astronomy
