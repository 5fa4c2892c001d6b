// Small text helpers that many parts of the engine share.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

// The texts with the separator between each two.
inline std::string join_texts(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += sep;
    out += items[i];
  }
  return out;
}

// The text with every "_" read as a blank: "angular_frequency" gives "angular frequency".
inline std::string underscores_as_blanks(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

}  // namespace zu
