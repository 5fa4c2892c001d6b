// A focal ratio as telescopes are sold by it: "a 200 mm f/10 telescope", "a 5 inch f/8 telescope". Its "f" is no
// word naming the value beside it: the length before it is the aperture the ratio is of, never a focal length.
#include "ask/ask_read_state.h"

namespace zu::reading {

using namespace std::string_view_literals;

bool in_focal_ratio(std::span<const Token> t, size_t j) {
  return j + 2 < t.size() && t[j].kind == TokenKind::Word && t[j].lower == "f"sv && t[j + 1].raw == "/"sv &&
         !t[j + 1].space_before && t[j + 2].kind == TokenKind::Number;
}

}  // namespace zu::reading
