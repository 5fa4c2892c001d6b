#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>

#include "base/unicode.h"

namespace zu {
namespace {

// "a", "é" (2 bytes), "€" (3 bytes), "😀" (4 bytes), "b".
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b";

TEST(Utf8Positions, CountsAndOffsetsAreInCharacters) {
  EXPECT_EQ(char_count(""), 0u);
  EXPECT_EQ(char_count(kMixed), 5u);
  EXPECT_EQ(kMixed.size(), 11u);

  const size_t starts[] = {0, 1, 3, 6, 10, 11};
  for (size_t n = 0; n < 6; ++n) {
    EXPECT_EQ(byte_offset_of_char(kMixed, n), starts[n]) << "char " << n;
    EXPECT_EQ(char_index_of_byte(kMixed, starts[n]), n) << "byte " << starts[n];
  }
  EXPECT_EQ(byte_offset_of_char(kMixed, 99), kMixed.size());
}

TEST(Utf8Positions, DecodesEachWidthAndRoundTrips) {
  const std::u32string expected = {U'a', 0xE9, 0x20AC, 0x1F600, U'b'};
  EXPECT_EQ(utf8_to_u32(kMixed), expected);
  EXPECT_EQ(u32_to_utf8(expected), kMixed);

  size_t i = 1;
  EXPECT_EQ(utf8_next(kMixed, i), char32_t(0xE9));
  EXPECT_EQ(i, 3u);
  i = 6;
  EXPECT_EQ(utf8_next(kMixed, i), char32_t(0x1F600));
  EXPECT_EQ(i, 10u);

  // Largest scalar value and the edges of each encoding width.
  const std::u32string edges = {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF};
  EXPECT_EQ(utf8_to_u32(u32_to_utf8(edges)), edges);
  EXPECT_EQ(u32_to_utf8(edges).size(), 1u + 2 + 2 + 3 + 3 + 4 + 4);
}

TEST(Utf8Validity, RejectsMalformedSequences) {
  struct Case {
    const char* what;
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"mixed widths", kMixed, true},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"overlong NUL", "\xC0\x80", false},
      {"overlong 3-byte", "\xE0\x80\xAF", false},
      {"overlong 4-byte", "\xF0\x8F\xBF\xBF", false},
      {"surrogate U+D800", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"truncated at end", "a\xE2\x82", false},
      {"stray continuation", "a\x80" "b", false},
      {"lead without continuation", "\xC3" "a", false},
      {"byte FF", "\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_valid(c.bytes), c.valid) << c.what;
}

TEST(Utf8Validity, MalformedBytesReadAsReplacementWithoutOverrun) {
  const std::string bad = "a\xE2\x82";  // truncated euro sign
  size_t i = 1;
  EXPECT_EQ(utf8_next(bad, i), char32_t(0xFFFD));
  EXPECT_EQ(i, 2u);
  EXPECT_EQ(utf8_next(bad, i), char32_t(0xFFFD));
  EXPECT_EQ(i, 3u);
  EXPECT_EQ(char_count(bad), 3u);
  EXPECT_EQ(utf8_next(bad, i), char32_t(0xFFFD));  // at the end: no movement
  EXPECT_EQ(i, 3u);

  std::string out;
  utf8_append(out, 0xD800);
  utf8_append(out, 0x110000);
  EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(WhiteSpace, FixedSetExcludesInformationSeparators) {
  struct Case {
    char32_t c;
    bool space;
  };
  const Case cases[] = {
      {0x09, true},   {0x0D, true},    {0x20, true},     {0x85, true},    {0xA0, true},
      {0x1680, true}, {0x2000, true},  {0x200A, true},   {0x2028, true},  {0x2029, true},
      {0x202F, true}, {0x205F, true},  {0x3000, true},   {0x08, false},   {0x0E, false},
      {0x1C, false},  {0x1D, false},   {0x1E, false},    {0x1F, false},   {0x200B, false},
      {0x180E, false}, {0xFEFF, false}, {0x2060, false}, {U'a', false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_white_space(c.c), c.space) << std::hex << uint32_t(c.c);
}

TEST(WhiteSpace, AgreesWithUnicodeWhiteSpacePropertyEverywhere) {
  for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0x1C && c <= 0x1F) continue;  // pinned by the table above
    ASSERT_EQ(is_white_space(char32_t(c)), bool(u_hasBinaryProperty(c, UCHAR_WHITE_SPACE))) << std::hex << c;
  }
}

TEST(WhiteSpace, TrimRemovesOnlyTheSetAtBothEnds) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"", ""},
      {" \t\n", ""},
      {"\xE3\x80\x80hi\t", "hi"},                    // U+3000 before, tab after
      {"\xC2\x85" "a b\xC2\xA0", "a b"},            // U+0085 and U+00A0 at the ends
      {"\x1Fhi\x1F", "\x1Fhi\x1F"},                   // U+001F is not white space
      {" \xE2\x80\x8Bx ", "\xE2\x80\x8Bx"},         // zero width space stays
      {"x\xE2\x80\xAF", "x"},                         // U+202F narrow no-break space
  };
  for (const auto& c : cases) EXPECT_EQ(trim_white_space(c.in), c.out) << c.in;
}

TEST(CharacterProperties, AlphabeticAndNumericCategories) {
  struct Case {
    char32_t c;
    bool alphabetic;
    bool decimal;
    bool numeric;
    int digit;
  };
  const Case cases[] = {
      {U'a', true, false, false, -1},
      {0xE9, true, false, false, -1},     // é
      {0x3A9, true, false, false, -1},    // Ω
      {0x4E2D, true, false, false, -1},   // CJK ideograph
      {0x2B0, true, false, false, -1},    // modifier letter small h (Lm)
      {0x345, true, false, false, -1},    // combining ypogegrammeni: Alphabetic, yet not a letter
      {0x216B, true, false, true, -1},    // Roman numeral twelve (Nl)
      {0x3007, true, false, true, -1},    // ideographic number zero (Nl)
      {U'7', false, true, true, 7},
      {0x663, false, true, true, 3},      // Arabic-Indic three
      {0xFF19, false, true, true, 9},     // fullwidth nine
      {0xE50, false, true, true, 0},      // Thai zero
      {0xB2, false, false, true, -1},     // superscript two (No)
      {0xBD, false, false, true, -1},     // vulgar fraction one half (No)
      {U'_', false, false, false, -1},
      {U' ', false, false, false, -1},
      {0x110000, false, false, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32_t(c.c));
    EXPECT_EQ(is_alphabetic(c.c), c.alphabetic);
    EXPECT_EQ(is_decimal_digit(c.c), c.decimal);
    EXPECT_EQ(is_numeric_char(c.c), c.numeric);
    EXPECT_EQ(decimal_digit_value(c.c), c.digit);
  }
}

TEST(CharacterProperties, CaseProperties) {
  EXPECT_TRUE(is_uppercase(0x3A9));
  EXPECT_TRUE(is_uppercase(0x2160));   // Roman numeral one is Other_Uppercase
  EXPECT_FALSE(is_uppercase(0x1C5));   // titlecase ǅ is neither
  EXPECT_FALSE(is_lowercase(0x1C5));
  EXPECT_TRUE(is_lowercase(0xAA));     // feminine ordinal is Other_Lowercase
  EXPECT_TRUE(is_lowercase(0x345));
  EXPECT_FALSE(is_lowercase(U'1'));
}

TEST(CaseMapping, FullMappingOfWholeTexts) {
  struct Case {
    const char* what;
    std::string in;
    std::string lower;
    std::string upper;
  };
  // Expected texts as CPython's str.lower() and str.upper() give them.
  const Case cases[] = {
      {"ascii", "Hello, World 42", "hello, world 42", "HELLO, WORLD 42"},
      {"sharp s", "stra\xC3\x9F" "e", "stra\xC3\x9F" "e", "STRASSE"},
      {"final sigma", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82",
       "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3"},
      {"final sigma before punctuation and in two words", "\xCE\x9F\xCE\xA3. \xCE\x9F\xCE\xA3",
       "\xCE\xBF\xCF\x82. \xCE\xBF\xCF\x82", "\xCE\x9F\xCE\xA3. \xCE\x9F\xCE\xA3"},
      // ASCII first, then a letter that needs the whole text's context: the byte-wise pass must give way.
      {"ascii before a final sigma", "Big \xCE\x9F\xCE\xA3", "big \xCE\xBF\xCF\x82", "BIG \xCE\x9F\xCE\xA3"},
      {"the neighbours of ascii letters", "@AZ[`az{x\x7F", "@az[`az{x\x7F", "@AZ[`AZ{X\x7F"},
      {"sigma starting a word", "\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1", "\xCE\xA3\xCE\x91"},
      {"lone sigma", "\xCE\xA3", "\xCF\x83", "\xCE\xA3"},
      {"final sigma across a combining accent", "\xCE\x91\xCE\xA3\xCC\x81 \xCE\x92",
       "\xCE\xB1\xCF\x82\xCC\x81 \xCE\xB2", "\xCE\x91\xCE\xA3\xCC\x81 \xCE\x92"},
      {"dotted capital I, root locale", "\xC4\xB0", "i\xCC\x87", "\xC4\xB0"},
      {"plain i is not Turkish", "i", "i", "I"},
      {"ligature fi", "\xEF\xAC\x81", "\xEF\xAC\x81", "FI"},
      {"n with apostrophe", "\xC5\x89", "\xC5\x89", "\xCA\xBCN"},
      {"titlecase digraph", "\xC7\x85", "\xC7\x86", "\xC7\x84"},
      {"fullwidth A", "\xEF\xBC\xA1", "\xEF\xBD\x81", "\xEF\xBC\xA1"},
      {"empty", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_lower_full(c.in), c.lower) << c.what;
    EXPECT_EQ(to_upper_full(c.in), c.upper) << c.what;
  }
}

TEST(CaseMapping, SimpleMappingIsOneToOne) {
  EXPECT_EQ(to_upper_simple(U'a'), U'A');
  EXPECT_EQ(to_lower_simple(0x3A3), char32_t(0x3C3));  // Σ to σ, no context
  EXPECT_EQ(to_upper_simple(0xDF), char32_t(0xDF));    // ß has no single capital
  EXPECT_EQ(to_upper_simple(0x3C2), char32_t(0x3A3));  // ς to Σ
  EXPECT_EQ(to_lower_simple(U'1'), U'1');
}

}  // namespace
}  // namespace zu
