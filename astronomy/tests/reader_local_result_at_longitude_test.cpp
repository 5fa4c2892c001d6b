// Asked by a name that both the Greenwich and the local sidereal time share ("the sidereal time"), a stated
// longitude asks the local one: the longitude changes only it. Without a longitude, or where the question says
// "Greenwich", the Greenwich time stays the result.
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::AskedTarget;
using test::expect_target;

TEST(ReaderLocalResultAtLongitude, AStatedLongitudeAsksTheLocalTime) {
  const AskedTarget cases[] = {
      {"What is the sidereal time at jd = 2451545.0 at lon = 30 deg?", "SOLVED", "lmst_h", ""},
      {"What is the sidereal time at jd = 2451545.0 for an observer at longitude 30 deg E?", "SOLVED", "lmst_h", ""},
      {"What is the mean sidereal time at JD 2451545.0 at a longitude of 30 deg?", "SOLVED", "lmst_h", ""},
      {"What is the local sidereal time at jd = 2451545.0 at lon = 30 deg?", "SOLVED", "lmst_h", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

TEST(ReaderLocalResultAtLongitude, WithoutALongitudeOrAtGreenwichTheGreenwichTimeStays) {
  const AskedTarget cases[] = {
      {"What is the sidereal time at jd = 2451545.0?", "SOLVED", "gmst_h", ""},
      {"What is the Greenwich sidereal time at jd = 2451545.0?", "SOLVED", "gmst_h", ""},
      {"What is the sidereal time at Greenwich at jd = 2451545.0?", "SOLVED", "gmst_h", ""},
      {"What is the Greenwich sidereal time at jd = 2451545.0 at lon = 30 deg?", "SOLVED", "gmst_h", ""},
  };
  for (const AskedTarget& c : cases) expect_target(c);
}

}  // namespace
}  // namespace astronomy
