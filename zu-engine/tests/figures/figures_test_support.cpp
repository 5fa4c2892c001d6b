// The figure checks of the tests and fuzz targets (declared in figures_test_support.h).
#include "figures_test_support.h"

#include <regex>

namespace zu::testing {

XmlCheck check_xml(std::string_view s) {
  XmlCheck r;
  auto fail = [&](std::string why, size_t at) {
    if (r.ok) {
      r.ok = false;
      r.error = why + " at byte " + std::to_string(at);
    }
  };
  static const std::set<std::string> kNumeric = {"x",  "y",  "x1", "y1",    "x2",     "y2",           "cx",
                                                 "cy", "r",  "width", "height", "fill-opacity", "font-size"};
  auto check_entities = [&](std::string_view text, size_t at) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '<') fail("raw < in text", at + i);
      if (text[i] != '&') continue;
      const size_t semi = text.find(';', i);
      if (semi == std::string_view::npos) return fail("unterminated entity", at + i);
      const std::string_view name = text.substr(i + 1, semi - i - 1);
      if (name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos" &&
          !(name.size() > 1 && name[0] == '#'))
        fail("unknown entity &" + std::string(name) + ";", at + i);
    }
  };
  std::vector<std::string> stack;
  size_t i = 0;
  bool closed_root = false;
  while (i < s.size() && r.ok) {
    if (s[i] != '<') {
      const size_t next = s.find('<', i);
      const std::string_view text = s.substr(i, next == std::string_view::npos ? s.size() - i : next - i);
      if (stack.empty()) fail("text outside the root", i);
      check_entities(text, i);
      i += text.size();
      continue;
    }
    if (closed_root) return fail("content after the root", i), r;
    if (i + 1 < s.size() && s[i + 1] == '/') {
      const size_t end = s.find('>', i);
      if (end == std::string_view::npos) return fail("unterminated end tag", i), r;
      const std::string name(s.substr(i + 2, end - i - 2));
      if (stack.empty() || stack.back() != name) return fail("end tag " + name + " does not match", i), r;
      stack.pop_back();
      if (stack.empty()) closed_root = true;
      i = end + 1;
      continue;
    }
    size_t j = i + 1;
    while (j < s.size() && s[j] != ' ' && s[j] != '>' && s[j] != '/') ++j;
    const std::string name(s.substr(i + 1, j - i - 1));
    if (name.empty()) return fail("empty tag name", i), r;
    std::set<std::string> seen;
    std::map<std::string, std::string> attributes;
    bool self_closing = false;
    while (true) {
      while (j < s.size() && s[j] == ' ') ++j;
      if (j >= s.size()) return fail("unterminated tag", i), r;
      if (s[j] == '>') {
        ++j;
        break;
      }
      if (s[j] == '/' && j + 1 < s.size() && s[j + 1] == '>') {
        self_closing = true;
        j += 2;
        break;
      }
      size_t eq = j;
      while (eq < s.size() && s[eq] != '=' && s[eq] != ' ' && s[eq] != '>') ++eq;
      if (eq >= s.size() || s[eq] != '=' || eq + 1 >= s.size() || s[eq + 1] != '"')
        return fail("attribute without a quoted value", j), r;
      const std::string attr(s.substr(j, eq - j));
      const size_t close = s.find('"', eq + 2);
      if (close == std::string_view::npos) return fail("unterminated attribute", j), r;
      const std::string value(s.substr(eq + 2, close - eq - 2));
      if (!seen.insert(attr).second) fail("attribute " + attr + " twice", j);
      check_entities(value, eq + 2);
      if (kNumeric.count(attr) != 0) {
        char* endp = nullptr;
        const double v = std::strtod(value.c_str(), &endp);
        if (value.empty() || *endp != '\0' || !std::isfinite(v)) fail("attribute " + attr + "=\"" + value + "\"", j);
      }
      attributes[attr] = value;
      j = close + 1;
    }
    if (stack.empty()) {
      if (!r.root.empty()) return fail("second root", i), r;
      r.root = name;
      r.root_attributes = attributes;
    }
    ++r.elements;
    if (!self_closing) stack.push_back(name);
    else if (stack.empty()) closed_root = true;
    i = j;
  }
  if (r.ok && !stack.empty()) fail("unclosed " + stack.back(), s.size());
  if (r.ok && r.root.empty()) fail("no root", 0);
  return r;
}

std::string figure_document_problem(std::string_view svg) {
  XmlCheck c = check_xml(svg);
  if (!c.ok) return c.error;
  if (c.root != "svg") return "root is " + c.root;
  if (c.root_attributes["width"] != "520" || c.root_attributes["height"] != "340" ||
      c.root_attributes["viewBox"] != "0 0 520 340")
    return "not 520 by 340";
  return {};
}

namespace detail {

// A number of a figure text: where it starts and its significant digits (leading zeros never
// count; the trailing zeros of a whole number without a point do not either), and whether it is
// written with an exponent or with a point.
struct NumberToken {
  size_t at = 0;
  std::string text;
  int digits = 0;
  bool exponent = false;
  bool point = false;
};

std::vector<NumberToken> number_tokens(std::string_view s) {
  std::vector<NumberToken> out;
  auto digit = [&](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
      continue;
    }
    if (!digit(i) && !(c == '.' && digit(i + 1))) {
      ++i;
      continue;
    }
    const size_t start = i;
    std::string mantissa;
    bool point = false;
    while (digit(i) || (s[i] == '.' && !point && digit(i + 1))) {
      point = point || s[i] == '.';
      mantissa += s[i++];
    }
    bool exponent = false;
    if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E') &&
        (digit(i + 1) || ((s[i + 1] == '+' || s[i + 1] == '-') && digit(i + 2)))) {
      exponent = true;
      i += 2;
      while (digit(i)) ++i;
    }
    std::string sig;
    for (char d : mantissa)
      if (d != '.') sig += d;
    sig.erase(0, std::min(sig.find_first_not_of('0'), sig.size()));
    if (!point && !exponent) sig.erase(sig.find_last_not_of('0') + 1);
    out.push_back({start, std::string(s.substr(start, i - start)), int(sig.size()), exponent, point});
  }
  return out;
}

// A number at n significant digits, %g style.
std::string at_digits(double x, int n) {
  std::string out(size_t(std::snprintf(nullptr, 0, "%.*g", n, x)), '\0');
  std::snprintf(out.data(), out.size() + 1, "%.*g", n, x);
  return out;
}

// A figure writes a number that rounds (half away from zero) to a whole number from 10,000 to
// 99,999,999 whole, to its units digit: the digits before its point; 0 for any other number.
int whole_digits(double x) {
  const double r = std::fabs(std::round(x));
  if (!(r >= 10000 && r <= 99999999)) return 0;
  return int(std::to_string(int64_t(r)).size());
}

// The number as a figure writes it at n digits: whole where it is one of those and n does not
// pass its units digit, else %g.
std::string figure_text_at(double x, int n) {
  const int whole = whole_digits(x);
  if (whole > 0 && n <= whole) return std::to_string(int64_t(std::round(x)));
  return at_digits(x, n);
}

// The digits a figure gives the number unless more are needed: its whole digits, else 4.
int plain_digits(const NumberToken& t) {
  const int whole = whole_digits(std::stod(t.text));
  return whole > 0 ? whole : 4;
}

// Whether numbers shown side by side use no more digits than keep them apart: at one digit
// fewer, two of them would read the same.
bool digits_needed(const std::vector<NumberToken>& side_by_side) {
  int most = 0;
  bool raised = false;
  for (const NumberToken& t : side_by_side) {
    most = std::max(most, t.digits);
    raised = raised || t.digits > plain_digits(t);
  }
  if (!raised) return true;
  std::set<std::string> fewer;
  for (const NumberToken& t : side_by_side)
    if (!fewer.insert(figure_text_at(std::stod(t.text), most - 1)).second) return true;
  return false;
}

// A number that a figure writes whole but that is written with an exponent: "2.452e+06" for a
// Julian date names another date.
bool whole_with_exponent(const NumberToken& t) { return t.exponent && whole_digits(std::stod(t.text)) > 0; }

// Where a text states an output's value, "name = N" or "name (meaning) = N" with a number N: the
// number's text, and the text the answer shows for that output.
struct StatedValue {
  std::string name, text, answer;
};

std::vector<StatedValue> stated_values(std::string_view s, const std::map<std::string, std::string>& answers) {
  std::vector<StatedValue> out;
  static const std::regex number(R"re(^-?[0-9]+(?:\.[0-9]+)?(?:e[-+][0-9]+)?)re");
  auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (const auto& [name, answer] : answers)
    for (size_t at = s.find(name); at != std::string_view::npos; at = s.find(name, at + 1)) {
      if (at > 0 && (word(s[at - 1]) || s[at - 1] == '[')) continue;
      size_t i = at + name.size();
      if (s.substr(i, 2) == " (") {
        const size_t close = s.find(')', i);
        if (close == std::string_view::npos) continue;
        i = close + 1;
      }
      if (s.substr(i, 3) != " = ") continue;
      i += 3;
      std::match_results<std::string_view::const_iterator> m;
      if (!std::regex_search(s.begin() + long(i), s.end(), m, number)) continue;
      out.push_back({name, m[0].str(), answer});
    }
  return out;
}

// The texts of a document: content, class, anchor, position, and the font size an inline style
// gives; a rotated text is left out.
struct SvgText {
  std::string text, css_class, anchor;
  double x = 0, y = 0;
  std::optional<double> px;
  size_t at = 0;  // where it stands in the document, which paints in that order
};

std::vector<SvgText> svg_texts(const std::string& svg) {
  std::vector<SvgText> out;
  static const std::regex text(R"re(<text([^>]*)>([^<]*)</text>)re");
  static const std::regex attribute(R"re(([a-z-]+)="([^"]*)")re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), text), end; it != end; ++it) {
    const std::string attrs = (*it)[1];
    SvgText t;
    t.text = (*it)[2];
    t.at = size_t(it->position());
    for (auto [from, to] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
      for (size_t at = t.text.find(from); at != std::string::npos; at = t.text.find(from, at + 1))
        t.text.replace(at, std::string_view(from).size(), to);
    bool rotated = false;
    std::optional<double> attribute_px;
    for (std::sregex_iterator a(attrs.begin(), attrs.end(), attribute), e; a != e; ++a) {
      const std::string name = (*a)[1], value = (*a)[2];
      if (name == "class") t.css_class = value;
      else if (name == "text-anchor") t.anchor = value;
      else if (name == "x") t.x = std::stod(value);
      else if (name == "y") t.y = std::stod(value);
      else if (name == "transform") rotated = true;
      else if (name == "font-size") attribute_px = std::stod(value);
      else if (name == "style" && value.find("font-size:") != std::string::npos)
        t.px = std::stod(value.substr(value.find("font-size:") + 10));
    }
    // The class's size wins over the attribute; only the cell numbers take theirs from it.
    if (!t.px && t.css_class == "zup-ht") t.px = attribute_px;
    if (!rotated) out.push_back(std::move(t));
  }
  return out;
}

// The face and size of a text of the style sheet's classes, and the halo it is drawn on.
std::pair<TextStyle, double> text_style_of(const SvgText& t) {
  TextStyle style = t.css_class == "zup-mt"   ? kNoteText
                    : t.css_class == "zup-t"  ? kTickText
                    : t.css_class == "zup-l"  ? kTitleText
                    : t.css_class == "zup-bt" ? kValueText
                    : t.css_class == "zup-vt" || t.css_class == "zup-ht" ? TextStyle{FigureFace::Mono, 13}
                                                                          : kLegendText;
  if (t.css_class == "zup-ht") style.px = 12;
  if (t.px) style.px = *t.px;
  const bool halo = t.css_class == "zup-mt" || t.css_class == "zup-bt" || t.css_class == "zup-vt";
  return {style, halo ? 2.0 : 0.0};
}

Box glyph_box(const SvgText& t, const TextStyle& style) {
  const double w = text_width(t.text, style);
  const double left = t.anchor == "middle" ? t.x - w / 2 : t.anchor == "end" ? t.x - w : t.x;
  return {left, t.y - text_rise(t.text, style), left + w, t.y + text_depth(t.text, style)};
}

// The distance from a box to a segment (0 where they meet).
double box_segment_distance(const Box& b, double x0, double y0, double x1, double y1) {
  auto point_box = [&](double x, double y) {
    const double dx = std::max({b.left - x, 0.0, x - b.right}), dy = std::max({b.top - y, 0.0, y - b.bottom});
    return std::hypot(dx, dy);
  };
  auto point_segment = [&](double x, double y) {
    const double vx = x1 - x0, vy = y1 - y0, len = vx * vx + vy * vy;
    const double t = len == 0 ? 0 : std::clamp(((x - x0) * vx + (y - y0) * vy) / len, 0.0, 1.0);
    return std::hypot(x - (x0 + t * vx), y - (y0 + t * vy));
  };
  if (clip_segment(x0, y0, x1, y1, b)) return 0.0;
  return std::min({point_box(x0, y0), point_box(x1, y1), point_segment(b.left, b.top), point_segment(b.right, b.top),
                   point_segment(b.left, b.bottom), point_segment(b.right, b.bottom)});
}

// The widest half stroke of a curve, and the gap that a label keeps from a curve's stroke beyond
// its halo, so that the two never seem to touch.
constexpr double kCurveHalfStroke = 1.3, kLabelCurveGap = 3;
// The gap between a label's letters and the plot's frame: more than the 6 between the tick labels
// and the frame; on the left, where the y tick labels stand, wider than a blank or two of a label
// (9 each) with those 6, so that a label does not read with a tick label.
constexpr double kLabelFrameGap = 8, kLabelTickSideGap = 12;

}  // namespace detail

std::vector<std::string> figure_text_problems(const std::string& title, const std::string& caption,
                                                     const std::string& svg, const FigureFacts& facts) {
  const std::vector<std::string>& symbols = facts.symbols;
  std::vector<std::string> problems;
  for (const std::string* text : {&title, &caption, &svg})
    for (std::string_view cut : {"...", "\u2026"})
      if (text->find(cut) != std::string::npos)
        problems.push_back("cut text: " + text->substr(text->find(cut) < 60 ? 0 : text->find(cut) - 60, 80));

  static const std::regex path(R"re(<path class="zup-c[0-9]?" d="([^"]*)")re");
  std::vector<std::string> paths;
  for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
    const std::string d = (*it)[1];
    if (std::find(paths.begin(), paths.end(), d) != paths.end()) problems.push_back("one path under another: " + d.substr(0, 40));
    paths.push_back(d);
  }

  static const std::regex point(R"re([ML]([-0-9.]+),([-0-9.]+))re");
  std::vector<std::pair<double, double>> points;
  for (const std::string& d : paths)
    for (std::sregex_iterator it(d.begin(), d.end(), point), end; it != end; ++it)
      points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
  std::vector<std::pair<Box, std::string>> labels;
  static const std::regex marker(R"re(<text class="zup-mt" x="([-0-9.]+)" y="([-0-9.]+)" text-anchor="start">([^<]*)</text>)re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), marker), end; it != end; ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
    const std::string text = (*it)[3];
    labels.push_back({Box{x, y - text_rise(text, kNoteText), x + text_width(text, kNoteText), y + text_depth(text, kNoteText)}, text});
  }
  static const std::regex plate(R"re(<rect fill="#ffffff" x="([-0-9.]+)" y="([-0-9.]+)" width="([-0-9.]+)" height="([-0-9.]+)"/>)re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), plate), end; it != end; ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
    labels.push_back({Box{x, y, x + std::stod((*it)[3]), y + std::stod((*it)[4])}, "a plate"});
  }
  for (const auto& [box, text] : labels)
    for (const auto& [x, y] : points)
      if (box.contains(x, y)) {
        problems.push_back("a curve's point under \"" + text + "\"");
        break;
      }

  static const std::regex axis(R"re(<text class="zup-l"[^>]*>([^<]*)</text>)re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), axis), end; it != end; ++it) {
    std::string name = (*it)[1];
    if (const size_t open = name.rfind(" ("); open != std::string::npos && name.ends_with(")")) name.resize(open);
    const size_t bracket = name.find('[');
    if (std::find(symbols.begin(), symbols.end(), name.substr(0, bracket)) != symbols.end())
      problems.push_back("an axis titled by a symbol: " + std::string((*it)[1]));
  }

  static const std::regex repeated(R"re((^|[^A-Za-z0-9_])([A-Za-z][A-Za-z0-9_]*) \(\2\))re", std::regex::icase);
  std::smatch m;
  if (std::regex_search(caption, m, repeated)) problems.push_back("a word repeated in brackets: " + m[0].str());

  const std::vector<detail::SvgText> texts = detail::svg_texts(svg);

  // Labels over curves: every segment of every curve, inside the clip of the plot.
  static const std::regex curve(R"re(<path class="zup-c[0-9]?"[^>]*d="([^"]*)")re");
  static const std::regex clip(R"re(<clipPath id="[^"]*"><rect x="([-0-9.]+)" y="([-0-9.]+)" width="([-0-9.]+)" height="([-0-9.]+)"/>)re");
  std::optional<Box> clip_box;
  if (std::smatch c; std::regex_search(svg, c, clip))
    clip_box = Box{std::stod(c[1]), std::stod(c[2]), std::stod(c[1]) + std::stod(c[3]), std::stod(c[2]) + std::stod(c[4])};
  static const std::regex step(R"re(([ML])([-0-9.]+),([-0-9.]+))re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), curve), end; it != end; ++it) {
    const std::string d = (*it)[1];
    std::optional<std::pair<double, double>> previous;
    for (std::sregex_iterator p(d.begin(), d.end(), step), e; p != e; ++p) {
      const double x = std::stod((*p)[2]), y = std::stod((*p)[3]);
      if ((*p)[1] == "L" && previous) {
        double x0 = previous->first, y0 = previous->second, x1 = x, y1 = y;
        bool shown = true;
        if (clip_box) {
          // The part of the segment inside the clip.
          const auto part = clip_segment(x0, y0, x1, y1, *clip_box);
          shown = part.has_value();
          if (shown) {
            const double dx = x1 - x0, dy = y1 - y0;
            x1 = x0 + part->second * dx;
            y1 = y0 + part->second * dy;
            x0 += part->first * dx;
            y0 += part->first * dy;
          }
        }
        if (shown)
          for (const detail::SvgText& t : texts) {
            const auto [style, halo] = detail::text_style_of(t);
            const Box box = detail::glyph_box(t, style);
            const double reach = detail::box_segment_distance(box, x0, y0, x1, y1) - halo - detail::kCurveHalfStroke;
            if (reach < detail::kLabelCurveGap) {
              const std::string problem = "a label over a curve: \"" + t.text + "\"";
              if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(problem);
            }
          }
      }
      previous = std::pair{x, y};
    }
  }

  // Digits. The numbers the user typed are those of the caption's "Your inputs: ..." part.
  const size_t tail_at = caption.find(" Your inputs: ");
  const std::string told = caption.substr(0, tail_at);
  std::set<double> typed;
  if (tail_at != std::string::npos)
    for (const detail::NumberToken& t : detail::number_tokens(std::string_view(caption).substr(tail_at)))
      typed.insert(std::stod(t.text));
  // A number has too many digits when it has more than the figure gives it: its units digit for
  // a whole number from 10,000 to 99,999,999, else `most`.
  auto too_many = [&](const detail::NumberToken& t, int most) {
    const int whole = detail::whole_digits(std::stod(t.text));
    return t.digits > (whole > 0 ? whole : most) && typed.count(std::stod(t.text)) == 0;
  };
  auto with_exponent = [&](const detail::NumberToken& t, const std::string& where) {
    if (detail::whole_with_exponent(t) && typed.count(std::stod(t.text)) == 0)
      problems.push_back("a whole number written with an exponent: " + t.text + where);
  };
  static const std::regex range(R"re(from (-?[0-9.]+(?:e[-+][0-9]+)?) to (-?[0-9.]+(?:e[-+][0-9]+)?))re");
  std::set<size_t> range_ends;
  for (std::sregex_iterator it(told.begin(), told.end(), range), end; it != end; ++it) {
    const std::vector<detail::NumberToken> pair = {detail::number_tokens((*it)[1].str())[0], detail::number_tokens((*it)[2].str())[0]};
    range_ends.insert(size_t(it->position(1)));
    range_ends.insert(size_t(it->position(2)));
    if (!detail::digits_needed(pair) || std::max(pair[0].digits, pair[1].digits) > 8)
      problems.push_back("a range with more digits than it needs: " + (*it)[0].str());
    for (const detail::NumberToken& t : pair) with_exponent(t, " in \"" + (*it)[0].str() + "\"");
  }
  // Where a text states an output's value, the number is the answer's own text; that text may
  // have every digit the answer shows, wherever it stands.
  std::set<std::string> answers_own;
  for (const auto& [name, text] : facts.output_texts) answers_own.insert(text.substr(text.starts_with('-') ? 1 : 0));
  auto stated = [&](const std::string& text, const std::string& where) {
    for (const detail::StatedValue& v : detail::stated_values(text, facts.output_texts))
      if (v.text != v.answer)
        problems.push_back("a value other than the answer's: " + v.name + " = " + v.text + " where the answer gives " +
                           v.answer + where);
  };
  for (const std::string* text : {&title, &told}) {
    stated(*text, "");
    for (const detail::NumberToken& t : detail::number_tokens(*text)) {
      if (text == &told && range_ends.count(t.at)) continue;
      if (!answers_own.count(t.text) && too_many(t, 4))
        problems.push_back("a number of " + std::to_string(t.digits) + " digits: " + t.text);
      with_exponent(t, "");
    }
  }
  std::vector<detail::NumberToken> x_ticks, y_ticks;
  for (const detail::SvgText& t : texts) {
    stated(t.text, " in \"" + t.text + "\"");
    for (const detail::NumberToken& n : detail::number_tokens(t.text)) {
      with_exponent(n, " in \"" + t.text + "\"");
      if (t.css_class == "zup-t" && t.anchor == "end") y_ticks.push_back(n);
      else if (t.css_class == "zup-t" && t.y == 298) x_ticks.push_back(n);
      else if (!answers_own.count(n.text) && too_many(n, t.css_class == "zup-ht" ? 3 : 4))
        problems.push_back("a number of " + std::to_string(n.digits) + " digits: " + n.text + " in \"" + t.text + "\"");
    }
  }
  for (const auto* ticks : {&x_ticks, &y_ticks})
    for (const detail::NumberToken& n : *ticks)
      if (n.digits > 8 || !detail::digits_needed(*ticks)) {
        problems.push_back("a tick with more digits than its axis needs: " + n.text);
        break;
      }

  // One unit per group of values side by side.
  if (title == "The computed values side by side" && !facts.output_units.empty()) {
    std::set<std::string> units;
    for (const detail::SvgText& t : texts)
      if (t.css_class == "zup-t" && t.anchor == "middle")
        if (auto u = facts.output_units.find(t.text); u != facts.output_units.end()) units.insert(u->second == "1" ? "" : u->second);
    std::string axis;
    static const std::regex y_title(R"re(<text class="zup-l"[^>]*rotate\(-90\)[^>]*>([^<]*)</text>)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), y_title), end; it != end; ++it) axis += (axis.empty() ? "" : " ") + (*it)[1].str();
    if (units.size() > 1) problems.push_back("values of " + std::to_string(units.size()) + " units side by side");
    else if (units.size() == 1 && axis != (units.begin()->empty() ? "Value" : "Value (" + *units.begin() + ")"))
      problems.push_back("values in " + *units.begin() + " on an axis titled " + axis);
  }

  // One quantity per group of values side by side: a value of no known quantity stands alone.
  if (title == "The computed values side by side" && !facts.output_quantities.empty()) {
    std::set<std::string> quantities;
    std::string unknown;
    for (const detail::SvgText& t : texts)
      if (t.css_class == "zup-t" && t.anchor == "middle")
        if (auto q = facts.output_quantities.find(t.text); q != facts.output_quantities.end()) {
          if (q->second.empty()) unknown += (unknown.empty() ? "" : ", ") + t.text;
          else quantities.insert(q->second);
        }
    if (!unknown.empty()) problems.push_back("values of no known quantity side by side: " + unknown);
    else if (quantities.size() > 1) problems.push_back("values of " + std::to_string(quantities.size()) + " quantities side by side");
  }

  // Labels in the plot: a gap from its frame, so that none reads with a tick label outside it,
  // and no gridline through one. The frame is the one the axes draw.
  static const std::regex frame_rect(R"re(<rect class="zup-f" x="([-0-9.]+)" y="44" width="([-0-9.]+)" height="234"/>)re");
  std::optional<Box> frame;
  if (std::smatch f; std::regex_search(svg, f, frame_rect))
    frame = Box{std::stod(f[1]), 44, std::stod(f[1]) + std::stod(f[2]), 278};
  struct Placed {
    Box box;
    size_t at;
  };
  std::vector<Placed> plates, lines;
  static const std::regex plate_rect(R"re(<rect fill="#ffffff" x="([-0-9.]+)" y="([-0-9.]+)" width="([-0-9.]+)" height="([-0-9.]+)"/>)re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), plate_rect), end; it != end; ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
    plates.push_back({Box{x, y, x + std::stod((*it)[3]), y + std::stod((*it)[4])}, size_t(it->position())});
  }
  static const std::regex grid_line(R"re(<line class="zup-g" x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)"/>)re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), grid_line), end; it != end; ++it) {
    const double x1 = std::stod((*it)[1]), y1 = std::stod((*it)[2]), x2 = std::stod((*it)[3]), y2 = std::stod((*it)[4]);
    lines.push_back({Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}, size_t(it->position())});
  }
  for (const detail::SvgText& t : texts) {
    if (t.css_class == "zup-t" || t.css_class == "zup-l") continue;  // ticks and axis titles stand outside
    const auto [style, halo] = detail::text_style_of(t);
    const Box box = detail::glyph_box(t, style);
    const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    if (frame && frame->contains(cx, cy) && (t.css_class == "zup-mt" || t.css_class == "zup-bt" || t.css_class == "zup-vt")) {
      const double gap = std::min({frame->right - box.right, box.top - frame->top, frame->bottom - box.bottom});
      if (gap < detail::kLabelFrameGap - 0.05 || box.left - frame->left < detail::kLabelTickSideGap - 0.05)
        problems.push_back("a label beside the frame: \"" + t.text + "\"");
    }
    // A line (vertical or horizontal) through the letters' box, with no plate painted after it
    // and before the text that covers where it crosses.
    for (const Placed& line : lines) {
      const Box crossing{std::max(line.box.left, box.left), std::max(line.box.top, box.top), std::min(line.box.right, box.right),
                         std::min(line.box.bottom, box.bottom)};
      if (crossing.left > crossing.right || crossing.top > crossing.bottom) continue;
      const bool covered = std::any_of(plates.begin(), plates.end(), [&](const Placed& p) {
        return p.at > line.at && p.at < t.at && p.box.left <= crossing.left && p.box.right >= crossing.right &&
               p.box.top <= crossing.top && p.box.bottom >= crossing.bottom;
      });
      if (!covered) {
        problems.push_back("a gridline through a label: \"" + t.text + "\"");
        break;
      }
    }
  }

  // The cells of a two-input grid within its axes: from the first to the last value of each,
  // which the frame holds with margins of 6 % of the values' span a side.
  if (frame && told.find("combinations of") != std::string::npos) {
    const double inset_x = (frame->right - frame->left) * 0.06 / 1.12, inset_y = (frame->bottom - frame->top) * 0.06 / 1.12;
    static const std::regex cell(R"re(<rect class="zup-b[234]?" x="([-0-9.]+)" y="([-0-9.]+)" width="([-0-9.]+)" height="([-0-9.]+)"/>)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), cell), end; it != end; ++it) {
      const double x = std::stod((*it)[1]), y = std::stod((*it)[2]), w = std::stod((*it)[3]), h = std::stod((*it)[4]);
      if (y + h <= frame->top) continue;  // a legend's swatch, above the plot
      if (x < frame->left + inset_x - 0.15 || x + w > frame->right - inset_x + 0.15 || y < frame->top + inset_y - 0.15 ||
          y + h > frame->bottom - inset_y + 0.15) {
        problems.push_back("a cell past the axes: " + (*it)[0].str());
        break;
      }
    }
  }

  // Varied inputs within the values they admit.
  if (facts.admits) {
    static const std::regex sweep(R"re( as (\S+) runs from (\S+) to (\S+?)( [^,]+)?, every other input)re");
    if (std::smatch s; std::regex_search(told, s, sweep)) {
      const std::string unit = s[4].matched ? s[4].str() : "";
      // An end written at 4 digits stands for every value it rounds from; the one nearest the
      // middle of the range must be admitted.
      for (const auto& [end, inward] : {std::pair{s[2].str(), 1.0}, std::pair{s[3].str(), -1.0}}) {
        const detail::NumberToken t = detail::number_tokens(end)[0];
        const double v = std::stod(end);
        const double half = v == 0 ? 0 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) - std::max(t.digits, 4) + 1);
        if (!facts.admits(s[1], end + unit) && !facts.admits(s[1], detail::at_digits(v + inward * half * 0.999, 12) + unit))
          problems.push_back("a sweep of " + s[1].str() + " reaches " + end + unit + ", which it does not admit");
      }
    }
    const size_t over = title.rfind(" over ");
    const size_t and_at = title.find(" and ", over == std::string::npos ? 0 : over);
    if (over != std::string::npos && and_at != std::string::npos && told.find("combinations of") != std::string::npos) {
      const std::string a = title.substr(over + 6, and_at - over - 6), b = title.substr(and_at + 5);
      // Each axis from two of its ticks; its ends at the frame, less the margins of 6 % a side.
      static const std::regex frame(R"re(<rect class="zup-f" x="([-0-9.]+)" y="([-0-9.]+)" width="([-0-9.]+)" height="([-0-9.]+)"/>)re");
      std::smatch f;
      std::vector<std::pair<double, double>> xs, ys;  // (pixel, value)
      for (const detail::SvgText& t : texts) {
        if (t.css_class != "zup-t") continue;
        if (t.anchor == "end") ys.emplace_back(t.y - 5, std::stod(t.text));
        else if (t.y == 298) xs.emplace_back(t.x, std::stod(t.text));
      }
      std::vector<std::string> axis_titles;
      static const std::regex title_text(R"re(<text class="zup-l"([^>]*)>([^<]*)</text>)re");
      std::string x_title, y_title;
      for (std::sregex_iterator it(svg.begin(), svg.end(), title_text), end; it != end; ++it) {
        std::string& into = (*it)[1].str().find("rotate") != std::string::npos ? y_title : x_title;
        into += (into.empty() ? "" : " ") + (*it)[2].str();
      }
      auto unit_of = [](const std::string& axis) {
        const size_t open = axis.rfind(" (");
        return open != std::string::npos && axis.ends_with(")") ? " " + axis.substr(open + 2, axis.size() - open - 3) : std::string();
      };
      if (std::regex_search(svg, f, frame) && xs.size() >= 2 && ys.size() >= 2) {
        const double fx = std::stod(f[1]), fy = std::stod(f[2]), fw = std::stod(f[3]), fh = std::stod(f[4]);
        auto ends = [](const std::vector<std::pair<double, double>>& ticks, double p0, double p1) {
          const auto& [pa, va] = ticks.front();
          const auto& [pb, vb] = ticks.back();
          const double lo = va + (p0 - pa) * (vb - va) / (pb - pa), hi = va + (p1 - pa) * (vb - va) / (pb - pa);
          const double inset = (hi - lo) * 0.06 / 1.12;
          return std::pair{lo + inset, hi - inset};
        };
        const auto [x0, x1] = ends(xs, fx, fx + fw);
        const auto [y0, y1] = ends(ys, fy + fh, fy);
        for (const auto& [symbol, value, unit] : {std::tuple{a, x0, unit_of(x_title)}, std::tuple{a, x1, unit_of(x_title)},
                                                  std::tuple{b, y0, unit_of(y_title)}, std::tuple{b, y1, unit_of(y_title)}}) {
          const std::string text = detail::at_digits(value, 6) + unit;
          if (!facts.admits(symbol, text)) problems.push_back("a grid over " + symbol + " reaches " + text + ", which it does not admit");
        }
      }
    }
  }
  return problems;
}

}  // namespace zu::testing
