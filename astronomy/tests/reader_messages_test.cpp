// What a refused reading tells its user: what to change, never what the question already says. Each
// row is a question through the question entry over the shipped pack, with words its message must
// hold and words it must not.
#include <gtest/gtest.h>

#include <string>

#include "astronomy/model.h"
#include "pack/pack.h"
#include "reader_support.h"
#include "runtime/json.h"
#include "zu/engine.h"

namespace astronomy {
namespace {

struct MessageCase {
  const char* question;
  const char* must;      // "" for none
  const char* must_not;  // "" for none
};

std::string message_for(const char* question) {
  auto read = zu::json_read(test::answered(question));
  EXPECT_TRUE(read.ok()) << question;
  const zu::JsonValue* m = read.ok() ? read.value().find("message") : nullptr;
  return m != nullptr ? m->as_string() : "";
}

TEST(ReaderMessages, SayWhatToChangeAndNotWhatTheQuestionSays) {
  const MessageCase cases[] = {
      // The value reads; only the words after it do not.
      {"Hohmann transfer from r1 = 6678 km to r2 = 42164 km at the zenith, M = 1 Mearth",
       "the words after r2 = 42164 km are not read: if that is the value meant, leave out 'at the zenith'", "(r2 = 42164 km)"},
      // Words that make it another value ask for that value, not for the one written.
      {"Absolute magnitude: m = 8, d = 100 pc or farther", "'or farther' after d = 100 pc is not read: write the value "
       "itself", "leave out"},
      // A given value is never the asked quantity, with or without the title's colon.
      {"absolute magnitude m = 8, d = 100 pc", "", "the asked quantity is written as the symbol"},
      {"absolute magnitude m = 8, d = 100 pc", "", "the question mentions 'magnitude'"},
      // A name read as a unit: the comma between the values is what is missing.
      {"absolute magnitude m = 8 d = 100 pc", "a comma is missing between m = 8 and d: write m = 8, d = 100 pc",
       "a unit is written after it"},
      {"Cosmological distances: z = 2 H0 = 70, Om = 0.3", "", "a comma is missing"},
      // Leaving the words out would state another value: a sign the meaning asks for, a multiple, an era.
      {"Radial velocity from redshift: z = 0.5 blueshift",
       "'blueshift' after z = 0.5 is not read: write z as its meaning says, the redshift (negative for a blueshift)",
       "leave out"},
      {"Binary star masses: P = 1 yr, a1 = 0.25 au, a2 = 3 times a1", "is not read: write the value itself",
       "leave out"},
      {"Julian date: year = 44 BC, month = 3, day = 15", "if that is the value meant, leave out 'BC'", ""},
      // A value of a dimension without its unit: the unit is what is missing.
      {"Culmination altitude: dec = 20 Ceg, lat = 50 deg", "'Ceg' after dec is not read: write dec as a number and its unit",
       "leave out"},
  };
  for (const MessageCase& c : cases) {
    const std::string message = message_for(c.question);
    if (*c.must != '\0') {
      EXPECT_NE(message.find(c.must), std::string::npos) << c.question << ": " << message;
    }
    if (*c.must_not != '\0') {
      EXPECT_EQ(message.find(c.must_not), std::string::npos) << c.question << ": " << message;
    }
  }
}

// A word a refusal names is quoted as the question writes it, never as the reader folds it to compare
// ("Mars", not "mar"; "Pleiades", not "pleiade"; the symbol "M", not "m"), in each message that names one.
TEST(ReaderMessages, QuoteTheWordsAsTheQuestionWritesThem) {
  const MessageCase cases[] = {
      {"What is the Mars Debye length with T = 1e6 K and n = 1e15 m^-3?",
       "the question asks about 'Mars', which this capability does not mention", "'mar'"},
      {"What is the Mars Debye length with T = 1e6 K and n = 1e15 m^-3?", "the asked 'Mars' is not a word", ""},
      {"What is the Pleiades debye length with T = 1e6 K and n = 1e15 m^-3?", "the question asks about 'Pleiades'",
       "'pleiade'"},
      {"What is the Vega transit depth with Rp = 1 Rearth and Rs = 1 Rsun?", "the question asks about 'Vega'",
       "'vega'"},
      {"What is the Earth transit depth with Rp = 1 Rearth and Rs = 1 Rsun?", "the asked 'Earth' is not a word",
       "'earth'"},
      {"Sirius and Vega: m1 = -1.46, m2 = 0.03. What is their combined Earth magnitude?",
       "the question asks about 'Earth', which this capability does not mention", "'earth'"},
      {"What is the flux of Vega at the Earth with L = 40 Lsun and d = 7.68 pc?", "the question asks about 'Earth'",
       "'earth'"},
      {"What is the Einstein radius in the Mars plane with M = 0.5 Msun, D_l = 4 kpc, D_s = 8 kpc?",
       "the question asks about a result of 'Mars', which this capability does not name", "'mar'"},
      {"What is L? m = 0.03, d = 7.68 pc", "the asked quantity is written as the symbol 'L'", "symbol 'l'"},
      {"What is the age of the universe at Recombination with z = 1100, H0 = 70 and Om = 0.3?",
       "the question asks about 'Recombination'", "'recombination'"},
      // A word between hyphens is quoted whole, as written.
      {"What is the Jupiter-like transit depth with Rp = 1 Rjup and Rs = 1 Rsun?",
       "the question asks about 'Jupiter-like'", "'jupiter"},
  };
  for (const MessageCase& c : cases) {
    const std::string message = message_for(c.question);
    EXPECT_NE(message.find(c.must), std::string::npos) << c.question << ": " << message;
    if (*c.must_not != '\0') {
      EXPECT_EQ(message.find(c.must_not), std::string::npos) << c.question << ": " << message;
    }
  }
}

// Every documented question and template of the pack, read: where the message leaves the asked result open, the
// reading names none (answered() checks each question the tests read; these are the worked examples among them).
TEST(ReaderMessages, NoReadingNamesAnAskedResultItsMessageLeavesOpen) {
  for (const zu::Procedure& proc : astronomy_model().procedures) {
    for (const std::string& q : proc.questions) test::answered(q);
    for (const std::string& q : proc.templates) test::answered(q);
  }
  // The questions that named one while their message said it was open.
  for (const char* q : {"T = 6000 K increased by 10 percent, R = 2 Rsun: stellar luminosity?",
                        "Two stars have m1 = 1 and m2 = 6. How much brighter is the first?",
                        "What is the departure burn from a circular orbit at r = 400 km above the surface with "
                        "M = 1 Mearth?"}) {
    auto read = zu::json_read(test::answered(q));
    ASSERT_TRUE(read.ok()) << q;
    EXPECT_TRUE(read.value().find("target")->is_null()) << q;
  }
}

}  // namespace
}  // namespace astronomy
