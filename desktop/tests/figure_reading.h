// Test support for the legibility of figures: every text of a figure document with the box it
// takes, measured with the advances and glyph boxes of the DejaVu faces (written from the font
// files by tools/refgen/figure_font_metrics.py), and every filled mark with its colour. Classes
// are resolved from the document's own style sheet, as the renderer does: a class's font-size
// wins over the attribute, an inline style over the class.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/figures_font_metrics.h"

namespace vorlan::testing {

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool overlaps(const Box& o, double slack = 0.01) const {
    return left < o.right - slack && o.left < right - slack && top < o.bottom - slack && o.top < bottom - slack;
  }
  bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;  // 0..1
};

struct FigureText {
  std::string text;  // unescaped
  std::string css_class;
  std::string anchor;
  double x = 0, y = 0;  // the anchor point (of an unrotated text)
  Box box;
  Rgba fill;
  bool measured = true;  // false: a character no carried face has
};

struct FigureMark {
  Box box;             // of a rect; of a circle, its bounding square
  bool circle = false;
  double cx = 0, cy = 0, r = 0;
  Rgba fill;
  std::optional<Rgba> stroke;  // an outline given with the mark itself
  bool contains(double x, double y) const {
    if (!circle) return box.contains(x, y);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  }
};

struct FigureReading {
  std::vector<FigureText> texts;
  std::vector<FigureMark> marks;  // filled rects and circles, in painting order
};

namespace detail {

inline std::string unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const size_t semi = s.find(';', i);
    const std::string_view name = s.substr(i + 1, semi - i - 1);
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    i = semi;
  }
  return out;
}

inline char32_t next_char(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
  char32_t c = n == 1 ? b : b & (0x7F >> n);
  for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
  i += size_t(n);
  return c;
}

template <size_t N>
const zu::GlyphMetrics* glyph(const zu::GlyphMetrics (&table)[N], char32_t c) {
  for (const zu::GlyphMetrics& g : table)
    if (g.code == uint32_t(c)) return &g;
  return nullptr;
}

// The renderer's faces: DejaVu Sans, Sans Bold and Sans Mono; a monospace text is drawn with
// Sans Mono whatever its weight, and a character the face lacks comes from DejaVu Sans.
inline const zu::GlyphMetrics* glyph_in(bool mono, bool bold, char32_t c) {
  const zu::GlyphMetrics* g = mono ? glyph(zu::kFigureMonoGlyphs, c)
                              : bold ? glyph(zu::kFigureSansBoldGlyphs, c)
                                     : glyph(zu::kFigureSansGlyphs, c);
  return g != nullptr ? g : glyph(zu::kFigureSansGlyphs, c);
}

inline std::optional<Rgba> colour(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  auto byte = [&](size_t at) { return double(std::stoi(std::string(text.substr(at, 2)), nullptr, 16)) / 255.0; };
  return Rgba{byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0};
}

// The declarations of a "prop:value;..." list.
inline std::map<std::string, std::string> declarations(std::string_view text) {
  std::map<std::string, std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(';', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view d = text.substr(i, end - i);
    const size_t colon = d.find(':');
    if (colon != std::string_view::npos) out[std::string(d.substr(0, colon))] = std::string(d.substr(colon + 1));
    i = end + 1;
  }
  return out;
}

// ".a,.b{...}" rules of the style sheet, by class.
inline std::map<std::string, std::map<std::string, std::string>> style_rules(std::string_view sheet) {
  std::map<std::string, std::map<std::string, std::string>> rules;
  size_t i = 0;
  while (true) {
    const size_t open = sheet.find('{', i);
    if (open == std::string_view::npos) break;
    const size_t close = sheet.find('}', open);
    const auto decl = declarations(sheet.substr(open + 1, close - open - 1));
    std::string_view selectors = sheet.substr(i, open - i);
    size_t j = 0;
    while (j < selectors.size()) {
      size_t comma = selectors.find(',', j);
      if (comma == std::string_view::npos) comma = selectors.size();
      std::string name(selectors.substr(j, comma - j));
      if (!name.empty() && name[0] == '.') name.erase(0, 1);
      for (const auto& [k, v] : decl) rules[name][k] = v;
      j = comma + 1;
    }
    i = close + 1;
  }
  return rules;
}

inline std::map<std::string, std::string> attributes(std::string_view tag) {
  std::map<std::string, std::string> out;
  size_t i = tag.find(' ');
  while (i != std::string_view::npos && i < tag.size()) {
    const size_t eq = tag.find("=\"", i);
    if (eq == std::string_view::npos) break;
    const size_t close = tag.find('"', eq + 2);
    size_t name_start = eq;
    while (name_start > 0 && tag[name_start - 1] != ' ') --name_start;
    out[std::string(tag.substr(name_start, eq - name_start))] = std::string(tag.substr(eq + 2, close - eq - 2));
    i = close + 1;
  }
  return out;
}

inline double number(const std::map<std::string, std::string>& a, const std::string& key, double otherwise = 0) {
  auto it = a.find(key);
  return it == a.end() ? otherwise : std::stod(it->second);
}

}  // namespace detail

// The texts and filled marks of a figure document.
inline FigureReading read_figure(std::string_view svg) {
  using namespace detail;
  FigureReading out;
  const size_t style_at = svg.find("<style>");
  const auto rules = style_rules(svg.substr(style_at + 7, svg.find("</style>") - style_at - 7));
  auto property = [&](const std::map<std::string, std::string>& a, const std::string& name) -> std::optional<std::string> {
    if (auto s = a.find("style"); s != a.end()) {
      const auto d = declarations(s->second);
      if (auto it = d.find(name); it != d.end()) return it->second;
    }
    if (auto c = a.find("class"); c != a.end())
      if (auto r = rules.find(c->second); r != rules.end())
        if (auto it = r->second.find(name); it != r->second.end()) return it->second;
    if (auto it = a.find(name); it != a.end()) return it->second;
    return std::nullopt;
  };
  auto fill_of = [&](const std::map<std::string, std::string>& a) -> std::optional<Rgba> {
    const auto f = property(a, "fill");
    if (!f) return Rgba{0, 0, 0, 1};  // SVG's initial fill is black
    auto c = colour(*f);
    if (c) c->a *= number(a, "fill-opacity", 1.0);
    return c;
  };
  size_t i = 0;
  while ((i = svg.find('<', i)) != std::string_view::npos) {
    const size_t end = svg.find('>', i);
    const std::string_view tag = svg.substr(i, end - i + 1);
    const size_t name_end = tag.find_first_of(" />");
    const std::string_view name = tag.substr(1, name_end - 1);
    const auto a = attributes(tag);
    if (name == "rect" && a.count("class") + a.count("fill") > 0) {  // not a clip path's rect
      if (auto f = fill_of(a)) {
        FigureMark m;
        m.box = {number(a, "x"), number(a, "y"), number(a, "x") + number(a, "width"), number(a, "y") + number(a, "height")};
        m.fill = *f;
        if (auto s = a.find("stroke"); s != a.end()) m.stroke = colour(s->second);
        out.marks.push_back(m);
      }
    } else if (name == "circle") {
      if (auto f = fill_of(a)) {
        FigureMark m;
        m.circle = true;
        m.cx = number(a, "cx");
        m.cy = number(a, "cy");
        m.r = number(a, "r");
        m.box = {m.cx - m.r, m.cy - m.r, m.cx + m.r, m.cy + m.r};
        m.fill = *f;
        out.marks.push_back(m);
      }
    } else if (name == "text") {
      const size_t close = svg.find("</text>", end);
      FigureText t;
      t.text = unescape(svg.substr(end + 1, close - end - 1));
      t.css_class = a.count("class") ? a.at("class") : "";
      t.anchor = a.count("text-anchor") ? a.at("text-anchor") : "start";
      t.fill = fill_of(a).value_or(Rgba{});
      const std::string family = property(a, "font-family").value_or("system-ui, sans-serif");
      const bool mono = family.find("monospace") != std::string::npos;
      const bool bold = property(a, "font-weight").value_or("400") != "400";
      std::string size = property(a, "font-size").value_or("12");
      if (size.ends_with("px")) size.resize(size.size() - 2);
      const double px = std::stod(size);
      double advance = 0;
      int y_min = 0, y_max = 0;
      for (size_t k = 0; k < t.text.size();) {
        const zu::GlyphMetrics* g = glyph_in(mono, bold, next_char(t.text, k));
        if (g == nullptr) {
          t.measured = false;
          continue;
        }
        advance += g->advance;
        y_min = std::min<int>(y_min, g->y_min);
        y_max = std::max<int>(y_max, g->y_max);
      }
      const double scale = px / zu::kFigureFontUnitsPerEm;
      const double w = advance * scale;
      const double x0 = t.anchor == "middle" ? -w / 2 : t.anchor == "end" ? -w : 0.0;
      const double rise = y_max * scale, depth = -y_min * scale;
      if (auto tr = a.find("transform"); tr != a.end()) {
        // translate(tx,ty) rotate(-90): the text runs upwards from (tx, ty).
        double tx = 0, ty = 0;
        std::sscanf(tr->second.c_str(), "translate(%lf,%lf)", &tx, &ty);
        t.box = {tx - rise, ty - (x0 + w), tx + depth, ty - x0};
      } else {
        t.x = number(a, "x");
        t.y = number(a, "y");
        t.box = {t.x + x0, t.y - rise, t.x + x0 + w, t.y + depth};
      }
      out.texts.push_back(std::move(t));
      i = close;
      continue;
    }
    i = end + 1;
  }
  return out;
}

// The swatches of a figure's legends: the 12 by 10 rectangles beside their labels.
inline std::vector<size_t> legend_swatches(const FigureReading& r) {
  std::vector<size_t> out;
  for (size_t i = 0; i < r.marks.size(); ++i) {
    const Box& b = r.marks[i].box;
    if (!r.marks[i].circle && std::fabs(b.right - b.left - 12) < 1e-9 && std::fabs(b.bottom - b.top - 10) < 1e-9) out.push_back(i);
  }
  return out;
}

// WCAG relative luminance and contrast ratio of opaque colours.
inline double luminance(const Rgba& c) {
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
inline double contrast(const Rgba& a, const Rgba& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
inline Rgba over(const Rgba& top, const Rgba& under) {
  return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
          top.b * top.a + under.b * (1 - top.a), 1.0};
}

// What shows at a point before the mark at `index` is painted: the marks before it that cover
// the point, painted in order over the card.
inline Rgba under_mark(const FigureReading& r, size_t index, double x, double y, const Rgba& card) {
  Rgba shown = card;
  for (size_t i = 0; i < index && i < r.marks.size(); ++i)
    if (r.marks[i].contains(x, y)) shown = over(r.marks[i].fill, shown);
  return shown;
}

}  // namespace vorlan::testing
