// Test support for figures: a small XML well-formedness check of a figure document, the numeric
// attributes of its elements read back, and the faults a reader meets in a figure's texts.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "figures.h"

namespace zu::testing {

struct XmlCheck {
  bool ok = true;
  std::string error;
  std::string root;
  std::map<std::string, std::string> root_attributes;
  size_t elements = 0;
};

// Checks that every element is closed in order, attributes are quoted and unique, entities are
// the five XML ones or numeric, text holds no raw "<", and attributes that hold coordinates or
// sizes read as finite numbers.
inline XmlCheck check_xml(std::string_view s) {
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

// A figure document of 520 by 340 that is well formed.
inline std::string figure_document_problem(std::string_view svg) {
  XmlCheck c = check_xml(svg);
  if (!c.ok) return c.error;
  if (c.root != "svg") return "root is " + c.root;
  if (c.root_attributes["width"] != "520" || c.root_attributes["height"] != "340" ||
      c.root_attributes["viewBox"] != "0 0 520 340")
    return "not 520 by 340";
  return {};
}

// ---------------------------------------------------------------------------------------------
// The texts of a figure as its reader meets them

// What is wrong with a figure's texts, one line per fault:
// - a text (title, caption, any text of the document) cut short with "..." or "…";
// - two series drawn along the very same path, so that one hides the other;
// - a curve's point inside the box of a label that stands on the plot (the marked point's label
//   and the band legend), which would hide a stretch of the curve;
// - an axis titled by a bare symbol of the capability (with or without its unit);
// - a caption that repeats a word in brackets right after it ("year (year)").
inline std::vector<std::string> figure_text_problems(const std::string& title, const std::string& caption,
                                                     const std::string& svg, const std::vector<std::string>& symbols) {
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
  return problems;
}

// Number of non-overlapping occurrences of a fragment.
inline size_t count_of(std::string_view text, std::string_view fragment) {
  size_t n = 0;
  for (size_t at = text.find(fragment); at != std::string_view::npos; at = text.find(fragment, at + fragment.size())) ++n;
  return n;
}

}  // namespace zu::testing
