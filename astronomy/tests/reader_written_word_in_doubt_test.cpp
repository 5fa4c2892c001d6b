// A doubt about a thing's word beside a value quotes the word as the question writes it, never the form the
// reader folds it to for matching ("lens", not "len").
#include <gtest/gtest.h>

#include "reader_support.h"

namespace astronomy {
namespace {

TEST(ReaderWrittenWordInDoubt, TheThingsWordIsQuotedAsWritten) {
  const char* questions[] = {
      "What is the Einstein radius of a lens of 0.3 solar masses at 5 kpc in front of a source at 8 kpc?",
      "What is the Einstein radius of the lens of 0.3 solar masses, 5 kpc away, with a source at 8 kpc?",
  };
  for (const char* q : questions) {
    const test::Answered a = test::answer_of(q);
    EXPECT_EQ(a.message.find("'len'"), std::string::npos) << q << ": " << a.message;
    EXPECT_EQ(a.message.find("'len "), std::string::npos) << q << ": " << a.message;
  }
}

}  // namespace
}  // namespace astronomy
