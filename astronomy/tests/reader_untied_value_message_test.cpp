// A value its words give to one thing beside another that may hold it too, which the question asks about, is
// refused with a message naming both: the words that give it, the thing they give it to, and the thing nothing
// ties it to ("the words 'Jupiter with' before M = 1.9e27 kg give it to 'Jupiter', and nothing ties it to 'Io'").
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

using test::Asked;
using test::expect_read;

TEST(ReaderUntiedValueMessage, TheMessageNamesTheThingsTheValueMayBelongTo) {
  const Asked cases[] = {
      {"Find the Schwarzschild radius of a black hole twice as massive as one with M = 4e6 Msun.", "NEEDS_INPUT", "M",
       "-", "the words 'one with' before M = 4e6 Msun give it to 'one', and nothing ties it to 'a black hole': either "
            "may hold M"},
      {"Schwarzschild radius of Io, a moon of Jupiter with M = 1.9e27 kg?", "NEEDS_INPUT", "M", "-",
       "give it to 'Jupiter', and nothing ties it to 'Io': either may hold M"},
      {"What is the Schwarzschild radius of the black hole in M87 with M = 6.5e9 Msun?", "NEEDS_INPUT", "M", "-",
       "give it to 'M87', and nothing ties it to 'the black hole': either may hold M"},
      {"A black hole orbits a star which has M = 10 Msun. What is the black hole's Schwarzschild radius?",
       "NEEDS_INPUT", "M", "-", "give it to 'a star', and nothing ties it to 'A black hole': either may hold M"},
  };
  for (const Asked& c : cases) expect_read(c);
}

}  // namespace
}  // namespace astronomy
