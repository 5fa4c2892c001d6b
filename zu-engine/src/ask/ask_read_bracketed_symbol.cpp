// A quantity's name with its symbol in brackets before "=", as exercises list what they give: "Luminosity (L) =
// 3.8e26 W", "Observed wavelength (λ_obs) = 6600 Å". The symbol is the name assigned; the words before the bracket
// must say that input alone, else the value is refused as named by another quantity.
#include "ask/ask_read_state.h"

namespace zu::reading {

using namespace std::string_view_literals;

namespace {

// At most this many words name the quantity before its bracketed symbol ("Observed wavelength of the line").
constexpr size_t kNameWords = 5;

}  // namespace

std::optional<size_t> bracketed_symbol_close(std::span<const Token> t, size_t i) {
  // (The bracket spaced from the word before it: "Om(z) = 0.3" applies a function.)
  if (i < 2 || i + 2 >= t.size() || t[i].kind != TokenKind::Word || t[i - 1].raw != "("sv || !t[i - 1].space_before ||
      t[i - 2].kind != TokenKind::Word || t[i + 1].raw != ")"sv || t[i + 2].raw != "="sv)
    return std::nullopt;
  return i + 1;
}

size_t bracketed_symbol_words(std::span<const Token> t, size_t name) {
  const size_t open = name - 1;
  size_t from = open;
  while (from > 0 && open - from < kNameWords && t[from - 1].kind == TokenKind::Word) --from;
  // (More words than a name has, or a word that runs on from before, is a sentence, not a name.)
  if (from > 0 && t[from - 1].kind == TokenKind::Word) return open;
  return from;
}

bool words_before_bracketed_symbol(ReadingState& s, size_t name, const InputSpec& in, size_t end) {
  const size_t open = name - 1, from = bracketed_symbol_words(s.tokens, name);
  if (from < open && describes_input_only(s, from, open, in)) {
    give_role(s, open, open + 1, TokenRole::Mark);
    return false;
  }
  const size_t quoted = from < open ? from : open;
  return refuse(s, quoted, end,
                in_quotes(s.tokens, quoted, name + 2) + " before '=' names another quantity than " + in.symbol +
                    ", the " + meaning_without_notes(in.meaning) + ": write each value after its own name");
}

}  // namespace zu::reading
