// Stand-ins for two text forms of the runtime until the text-forms source lands: str(x) of the
// inline kinds and texts, and the quoted text of a str. They are weak, so the full definitions
// replace them at link time whichever is merged first; delete this file once they are on main.
#include <cstdio>
#include <string>
#include <string_view>

#include "num.h"
#include "py.h"

namespace zu {

[[gnu::weak]] std::string str_repr(std::string_view text) {
  char quote = (text.find('\'') != std::string_view::npos && text.find('"') == std::string_view::npos) ? '"' : '\'';
  std::string out(1, quote);
  for (unsigned char c : text) {
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\' || c == static_cast<unsigned char>(quote)) {
      out += '\\';
      out += char(c);
    } else if (c < 32 || c == 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + quote;
}

[[gnu::weak]] std::string py_str(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Str: return v.as_str();
    case Kind::None: return "None";
    case Kind::Bool: return v.as_bool() ? "True" : "False";
    case Kind::Int: return std::to_string(v.as_int());
    case Kind::Float: return float_repr(v.as_float());
    default: return std::string("<") + type_name(v) + ">";
  }
}

}  // namespace zu
