// A length in a unit of light's wavelengths said "at" or of light ("a 2 m telescope at 500 nm", "light of 500
// nanometers") is the capability's one wavelength; the telescope's number is then its aperture, the one length
// of it left. Refused where the unit is no wavelength's, two such lengths are said, or the capability takes no
// one wavelength alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderLightAtWavelength, ALengthOfLightIsTheOneWavelength) {
  const Asked cases[] = {
      {"What is the diffraction limit (in arcseconds) of a telescope of aperture 2 meters at 500 nm observations?",
       "SOLVED", "lam", "\"500 nm\"", ""},
      {"What is the diffraction limit of a telescope with an aperture of 2 m observing at 500 nm?", "SOLVED", "lam",
       "\"500 nm\"", ""},
      {"What is the diffraction limit of a 2 m telescope at 500 nm?", "SOLVED", "D", "\"2 m\"", ""},
      {"What is the diffraction limit of a 2 m telescope at 5 um?", "SOLVED", "lam", "\"5 um\"", ""},
      {"What is the diffraction limit of a 50-centimeter telescope observing light of 500 nanometers?",
       "SOLVED", "lam", "\"500 nm\"", ""},
      {"What is the diffraction limit of a 50-centimeter telescope observing light of 500 nanometers?",
       "SOLVED", "D", "\"50 cm\"", ""},
      // Not a wavelength's unit, two of them, or a capability of two wavelengths.
      {"What is the diffraction limit of a 2 m telescope at 500 km?", "NEEDS_INPUT", "lam", "-", ""},
      {"What is the diffraction limit of a 2 m telescope at 500 nm and at 600 nm?", "NEEDS_INPUT", "lam", "-", ""},
      // (A line's own length "at" it is its rest wavelength where "observed" says the other: reader_light_said_at.)
      {"A line at 500 nm is observed at 510 nm. What is the redshift?", "SOLVED", "lam_rest", "\"500 nm\"", ""},
  };
  for (const Asked& c : cases) expect_read(c);
  // sin theta = j11 lam / (pi D) in arcseconds, j11 = 3.8317059702075125 the first zero of J1.
  const std::pair<const char*, double> solved[] = {
      {"What is the diffraction limit of a 2 m telescope at 500 nm?", 0.06289374345187664},
      {"What is the diffraction limit of a 2 m telescope at 5 um?", 0.6289374345197313},
  };
  for (const auto& [question, value] : solved) {
    auto read = zu::json_read(test::answered(question));
    ASSERT_TRUE(read.ok()) << question;
    const zu::JsonValue& a = read.value();
    ASSERT_EQ(a.find("outcome")->as_string(), "SOLVED") << question << ": " << a.find("message")->as_string();
    const double got = std::stod(a.find("answer")->find("value")->number_text());
    EXPECT_NEAR(got, value, 1e-9 * std::fabs(value)) << question;
  }
}

}  // namespace
}  // namespace astronomy
