// The figure document and the SVG primitives every drawer writes with: number texts, escapes,
// axes with their ticks, legends, path data, the ranges and names of a varied input, lookups in
// the output rows, and the small readers of complex values.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>

#include "base/texts.h"
#include "base/unicode.h"
#include "figures/figures.h"
#include "runtime/num.h"

namespace zu {

// Texts are in two greys that reach 4.5:1 on white (ticks, and every other text), and the
// labels that stand over the plot (marker, values) on a halo of the figure's background, the
// plate colour, which the dark theme maps with it.
const std::string_view kFigureStyleSheet =
    ".zup-g{stroke:#8a879455;stroke-width:1}.zup-f{fill:none;stroke:#8a8794}"
    ".zup-t{fill:#767380;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px}"
    ".zup-l{fill:#6f6c7a;font-size:15px;font-weight:600}"
    ".zup-c{fill:none;stroke:#e0306f;stroke-width:2.6;stroke-linejoin:round;stroke-linecap:round}"
    ".zup-c2,.zup-c3,.zup-c4{fill:none;stroke-width:2.4;stroke-linejoin:round;stroke-linecap:round}"
    ".zup-c2{stroke:#18a874}.zup-c3{stroke:#7a5cf0}.zup-c4{stroke:#8a8794;stroke-width:1.8}"
    ".zup-m{fill:#18a874;stroke:#8a8794;stroke-width:1}"
    ".zup-mt{fill:#6f6c7a;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:15px;font-weight:600;"
    "stroke:#ffffff;stroke-width:4px;stroke-linejoin:round;paint-order:stroke}"
    ".zup-d{fill:#e0306f}.zup-d2{fill:#18a874}.zup-d3{fill:#7a5cf0}.zup-d4{fill:#8a8794}"
    ".zup-b{fill:#e0306f99}.zup-b2{fill:#18a87499}.zup-b3{fill:#7a5cf099}.zup-b4{fill:#8a879473}"
    ".zup-s{fill:#e0306f40}.zup-s2{fill:#18a87440}.zup-s3{fill:#7a5cf040}.zup-s4{fill:#8a879440}"
    ".zup-bt{fill:#6f6c7a;font-size:13px;font-weight:600;"
    "stroke:#ffffff;stroke-width:4px;stroke-linejoin:round;paint-order:stroke}"
    ".zup-lt{fill:#6f6c7a;font-size:13px}.zup-k{fill:none;stroke:#8a8794;stroke-width:2}"
    ".zup-vt{fill:#6f6c7a;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:13px;"
    "stroke:#ffffff;stroke-width:4px;stroke-linejoin:round;paint-order:stroke}"
    ".zup-hp{fill:#e0306f}.zup-hn{fill:#7a5cf0}"
    ".zup-ht{fill:#6f6c7a;font-family:ui-monospace,Menlo,Consolas,monospace}";

// ---------------------------------------------------------------------------------------------
// Number texts

namespace {

// A figure writes many coordinates: those of the plot's size are written from a buffer on the
// stack, any other as format_fixed writes it (whose buffer holds every double).
std::string fixed_text(double x, int decimals) {
  if (!(std::fabs(x) < 1e15)) return format_fixed(x, decimals);
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string fixed1(double x) { return fixed_text(x, 1); }
std::string fixed2(double x) { return fixed_text(x, 2); }

std::string shortest_text(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  std::string out = std::signbit(x) ? "-" : "";
  if (x == 0.0) return out + "0";
  const ShortestDigits d = shortest_digits(x);
  const int n = int(d.digits.size());
  const int e = d.exp10;
  if (e < 0) {
    out += "0.";
    out.append(size_t(-e - 1), '0');
    out += d.digits;
  } else if (e >= n - 1) {
    out += d.digits;
    out.append(size_t(e - n + 1), '0');
  } else {
    out.append(d.digits, 0, size_t(e + 1));
    out += '.';
    out.append(d.digits, size_t(e + 1));
  }
  return out;
}

namespace {

// The whole numbers a figure writes to their units digit.
constexpr double kWholeLeast = 10000, kWholeMost = 99999999;

// The number of digits before the point of a number that rounds to a whole number in that
// range, or 0 for any other.
int whole_digits(double x) {
  const double r = std::fabs(std::round(x));
  if (!(r >= kWholeLeast && r <= kWholeMost)) return 0;
  return r >= 1e7 ? 8 : r >= 1e6 ? 7 : r >= 1e5 ? 6 : 5;
}

}  // namespace

std::string figure_number(double x, int digits) {
  if (const int whole = whole_digits(x); whole > 0) {
    // To the units digit, or further where more digits are asked for (ticks a fraction apart).
    if (digits <= whole) return std::to_string(int64_t(std::round(x)));
    return format_significant(x, digits);
  }
  std::string text = format_significant(x, digits);
  if (digits <= 4 || text.find('e') == std::string::npos) return text;
  // More than 4 digits without an exponent where the rounded value has a plain text of at most
  // 8 digits.
  std::string plain = format_significant(round_significant(x, digits), kFigureMostDigits);
  return plain.find('e') == std::string::npos ? plain : text;
}

std::string typed_number_text(double x) {
  if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e8) return format_significant(x, kFigureMostDigits);
  return figure_number(x);
}

std::pair<std::string, std::string> range_texts(double lo, double hi) {
  for (int digits = 4;; ++digits) {
    std::string a = figure_number(lo, digits), b = figure_number(hi, digits);
    if (a != b || lo == hi || digits >= kFigureMostDigits) return {std::move(a), std::move(b)};
  }
}

// ---------------------------------------------------------------------------------------------
// Escapes and the document

namespace {

std::string escape_with(std::string_view text, bool apostrophe) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'':
        if (apostrophe) {
          out += "&apos;";
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string ink_style(bool opaque_mark, std::optional<double> px) {
  return " style=\"fill:" + std::string(opaque_mark ? kOpaqueInk : kFigureInk) + ";stroke:none" +
         (px ? ";font-size:" + shortest_text(*px) + "px" : std::string()) + "\"";
}

std::string label_plate(const Box& letters) {
  std::string out = "<rect fill=\"";
  out += kFigurePlate;
  out += "\" x=\"";
  out += fixed1(letters.left - kLabelHalo);
  out += "\" y=\"";
  out += fixed1(letters.top - kLabelHalo);
  out += "\" width=\"";
  out += fixed1(letters.right - letters.left + 2 * kLabelHalo);
  out += "\" height=\"";
  out += fixed1(letters.bottom - letters.top + 2 * kLabelHalo);
  out += "\"/>";
  return out;
}

std::string font_size_style(double px) { return " style=\"font-size:" + shortest_text(px) + "px\""; }

std::optional<double> size_to_fit(std::string_view text, TextStyle style, double width) {
  const double wide = text_width(text, style);
  if (wide <= width) return std::nullopt;
  return std::floor(style.px * width / wide * 10) / 10;
}

std::string text_escape(std::string_view text) { return escape_with(text, false); }
std::string xml_escape(std::string_view text) { return escape_with(text, true); }

void finish_figure(std::string_view caption_tail, std::string_view slug_base, std::vector<FigureRecord>& records,
                   std::optional<DrawnFigure> drawn) {
  if (!drawn || records.size() >= 4) return;
  const std::string n = std::to_string(records.size() + 1);
  const std::string caption = drawn->caption + std::string(caption_tail);
  const std::string id = "zur-" + std::string(slug_base) + "-" + n;
  std::string svg;
  svg.reserve(kFigureStyleSheet.size() + drawn->body.size() + caption.size() + 512);
  svg += "<svg class=\"zup\" viewBox=\"0 0 520 340\" role=\"img\" aria-labelledby=\"" + id + "-t\" aria-describedby=\"" +
         id + "-d\" xmlns=\"http://www.w3.org/2000/svg\" font-family=\"system-ui, sans-serif\" font-size=\"12\" " +
         "width=\"520\" height=\"340\">";
  svg += "<style>";
  svg += kFigureStyleSheet;
  svg += "</style>";
  svg += "<title id=\"" + id + "-t\">" + text_escape(drawn->title) + "</title>";
  svg += "<desc id=\"" + id + "-d\">" + text_escape(caption) + "</desc>";
  svg += replace_all(drawn->body, "CLIPID", id + "-k");
  svg += "</svg>";
  records.push_back({std::string(slug_base) + "-live-" + n, std::move(drawn->title), caption, std::move(svg)});
}

std::string figure_records_json(const std::vector<FigureRecord>& records) {
  std::string out = "[";
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"slug\":";
    json_write_string(out, records[i].slug);
    out += ",\"title\":";
    json_write_string(out, records[i].title);
    out += ",\"svg\":";
    json_write_string(out, records[i].svg);
    out += ",\"caption\":";
    json_write_string(out, records[i].caption);
    out += '}';
  }
  out += ']';
  return out;
}

// ---------------------------------------------------------------------------------------------
// Axes

double axis_map(const AxisMap& a, double v) {
  double t;
  if (a.log) {
    t = (std::log10(v) - std::log10(a.low)) / (std::log10(a.high) - std::log10(a.low));
  } else {
    t = span_fraction(v, a.low, a.high);
  }
  return a.pixel_low + t * (a.pixel_high - a.pixel_low);
}

namespace {

int32_t saturating_i32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return int32_t(x);
}

}  // namespace

std::vector<double> axis_ticks(const AxisMap& a) {
  std::vector<double> ticks;
  if (a.log) {
    const int32_t lo = saturating_i32(std::ceil(std::log10(a.low)));
    const int32_t hi = saturating_i32(std::floor(std::log10(a.high)));
    if (hi < lo) {
      ticks.push_back(std::sqrt(a.high / a.low) * a.low);
      return ticks;
    }
    int64_t n = int64_t(hi) - int64_t(lo) + 1;
    if (n < 2) n = 1;
    const int64_t stride = std::max<int64_t>((n + 5) / 6, 1);
    for (int64_t k = lo; k <= hi && ticks.size() < 64; k += stride) ticks.push_back(std::pow(10.0, double(k)));
    return ticks;
  }
  const double r = a.high - a.low;
  if (!(r > 0) || !std::isfinite(r)) {
    ticks.push_back(a.low);
    return ticks;
  }
  const double raw = r / 5;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  const double m = raw / p;
  const double mult = m < 1.5 ? 1 : m < 3 ? 2 : m < 7 ? 5 : 10;
  const double step = p * mult;
  const double eps = step * 1e-9;
  double t = std::ceil(a.low / step) * step;
  while (t <= a.high + eps && ticks.size() < 12) {
    ticks.push_back(std::fabs(t) < eps ? 0.0 : t);
    t += step;
  }
  if (ticks.empty()) ticks.push_back(a.low);
  return ticks;
}

std::vector<double> gridline_pixels(const AxisMap* a) {
  std::vector<double> out;
  if (a != nullptr)
    for (double v : axis_ticks(*a)) out.push_back(axis_map(*a, v));
  return out;
}

bool gridline_crosses(const std::vector<double>& xs, const std::vector<double>& ys, const Box& letters) {
  auto through = [](const std::vector<double>& at, double from, double to) {
    return std::any_of(at.begin(), at.end(), [&](double p) { return p >= from && p <= to; });
  };
  return through(xs, letters.left - kLabelHalo, letters.right + kLabelHalo) ||
         through(ys, letters.top - kLabelHalo, letters.bottom + kLabelHalo);
}

std::vector<AxisTick> labelled_ticks(const AxisMap& a) {
  const std::vector<double> values = axis_ticks(a);
  std::vector<AxisTick> ticks;
  auto distinct = [&] {
    for (size_t i = 0; i < ticks.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (ticks[i].label == ticks[j].label) return false;
    return true;
  };
  for (int digits = 4;; ++digits) {
    ticks.clear();
    for (double v : values) ticks.push_back({v, figure_number(v, digits)});
    if (digits >= kFigureMostDigits || distinct()) break;
  }
  std::vector<AxisTick> kept;
  for (AxisTick& t : ticks)
    if (std::none_of(kept.begin(), kept.end(), [&](const AxisTick& k) { return k.label == t.label; }))
      kept.push_back(std::move(t));
  return kept;
}

namespace {

// The rotated y title stands on the line x = 16, centred at y 161, or on the lines x = 13 and
// 29; tick labels end 6 before the plot's left edge and keep 2 clear of the title.
constexpr double kYTitleX = 16, kYTitleY = 161, kTickGap = 6, kClearance = 2;
constexpr double kYTitleFirstX = 13, kYTitleSecondX = 29;
// The x title's baseline, or its two lines' baselines, below the tick labels at 298.
constexpr double kXTitleY = 326, kXTitleFirstY = 319, kXTitleSecondY = 335;

// An axis title in the room it has: whole on one line, else on two lines broken in whole words,
// else a shorter name of it on one line or two, else its shortest name on one line, written
// smaller.
struct TitleLines {
  std::vector<std::string> lines;
  std::optional<double> px;  // a smaller size than the class gives
};

TitleLines title_lines(std::string_view title, double room) {
  if (text_width(title, kTitleText) <= room) return {{std::string(title)}, std::nullopt};
  std::vector<std::string> names{std::string(title)};
  for (std::string& n : shorter_names(title)) names.push_back(std::move(n));
  for (const std::string& name : names) {
    if (text_width(name, kTitleText) <= room) return {{name}, std::nullopt};
    if (auto lines = wrap_text(name, kTitleText, room, 2)) return {*lines, std::nullopt};
  }
  return {{names.back()}, size_to_fit(names.back(), kTitleText, room)};
}

TitleLines x_title_lines(std::string_view title, double left) {
  const double centre = (left + kPlotRight) / 2;
  return title_lines(title, 2 * std::min(centre, kDocumentWidth - centre));
}

TitleLines y_title_lines(std::string_view title) {
  return title_lines(title, 2 * std::min(kYTitleY, kDocumentHeight - kYTitleY));
}

// The note's entries (separated by ";  ") that fit, whole, from the first; a first entry that
// is wider than the room alone is written smaller.
struct NoteText {
  std::string text;
  std::optional<double> px;
};

NoteText note_text(std::string_view note) {
  constexpr double room = kDocumentWidth - kPlotLeft;
  std::string text(note);
  while (text_width(text, kNoteText) > room) {
    const size_t cut = text.rfind(";  ");
    if (cut == std::string::npos) break;
    text.resize(cut);
  }
  return {text, size_to_fit(text, kNoteText, room)};
}

}  // namespace

double plot_left(const AxisMap* y, std::string_view y_title) {
  if (y == nullptr) return kPlotLeft;
  double widest = 0.0;
  for (const AxisTick& t : labelled_ticks(*y)) widest = std::max(widest, text_width(t.label, kTickText));
  // The title's glyphs reach right of its last baseline by their depth.
  double clear = kClearance;
  if (!y_title.empty()) {
    const TitleLines t = y_title_lines(y_title);
    const double last_x = t.lines.size() == 1 ? kYTitleX : kYTitleSecondX;
    clear += last_x + text_depth(t.lines.back(), kTitleText);
  }
  const double needed = clear + widest + kTickGap;
  return needed <= kPlotLeft ? kPlotLeft : std::ceil(needed);
}

std::string plot_clip_group(double left) {
  return "<clipPath id=\"CLIPID\"><rect x=\"" + shortest_text(left) + "\" y=\"44\" width=\"" +
         shortest_text(kPlotRight - left) + "\" height=\"234\"/></clipPath><g clip-path=\"url(#CLIPID)\">";
}

void draw_marker_text(std::string& out, std::string_view text) {
  if (text.empty()) return;
  const NoteText note = note_text(text);
  out += "<text class=\"zup-mt\"" + (note.px ? font_size_style(*note.px) : std::string()) + " x=\"96\" y=\"20\">" +
         xml_escape(note.text) + "</text>";
}

void draw_axes(std::string& out, const AxisMap* x, const AxisMap* y, std::string_view x_title,
               std::string_view y_title, std::string_view marker_text) {
  const double left = plot_left(y, y_title);
  if (x != nullptr) {
    for (const AxisTick& t : labelled_ticks(*x)) {
      const double px = axis_map(*x, t.value);
      // A label near the document's edge moves inwards so that it is whole.
      const double half = text_width(t.label, kTickText) / 2;
      const double tx = std::max(half + 0.1, std::min(px, kDocumentWidth - half - 0.1));
      out += "<line class=\"zup-g\" x1=\"" + fixed1(px) + "\" y1=\"44\" x2=\"" + fixed1(px) +
             "\" y2=\"278\"/><text class=\"zup-t\" x=\"" + fixed1(tx) + "\" y=\"298\" text-anchor=\"middle\">" +
             xml_escape(t.label) + "</text>";
    }
  }
  if (y != nullptr) {
    for (const AxisTick& t : labelled_ticks(*y)) {
      const double py = axis_map(*y, t.value);
      out += "<line class=\"zup-g\" x1=\"" + shortest_text(left) + "\" y1=\"" + fixed1(py) + "\" x2=\"504\" y2=\"" +
             fixed1(py) + "\"/><text class=\"zup-t\" x=\"" + shortest_text(left - kTickGap) + "\" y=\"" + fixed1(py + 5) +
             "\" text-anchor=\"end\">" + xml_escape(t.label) + "</text>";
    }
  }
  out += "<rect class=\"zup-f\" x=\"" + shortest_text(left) + "\" y=\"44\" width=\"" + shortest_text(kPlotRight - left) +
         "\" height=\"234\"/>";
  if (!x_title.empty()) {
    const TitleLines t = x_title_lines(x_title, left);
    for (size_t i = 0; i < t.lines.size(); ++i)
      out += "<text class=\"zup-l\"" + (t.px ? font_size_style(*t.px) : std::string()) + " x=\"" +
             fixed1((left + kPlotRight) / 2) + "\" y=\"" +
             shortest_text(t.lines.size() == 1 ? kXTitleY : i == 0 ? kXTitleFirstY : kXTitleSecondY) +
             "\" text-anchor=\"middle\">" + xml_escape(t.lines[i]) + "</text>";
  }
  if (!y_title.empty()) {
    const TitleLines t = y_title_lines(y_title);
    for (size_t i = 0; i < t.lines.size(); ++i) {
      const double x = t.lines.size() == 1 ? kYTitleX : i == 0 ? kYTitleFirstX : kYTitleSecondX;
      out += "<text class=\"zup-l\"" + (t.px ? font_size_style(*t.px) : std::string()) + " transform=\"translate(" +
             shortest_text(x) + ",161.0) rotate(-90)\" text-anchor=\"middle\">" + xml_escape(t.lines[i]) + "</text>";
    }
  }
  draw_marker_text(out, marker_text);
}

std::string legend_swatch(std::string_view css_class, double x, std::string_view y) {
  std::string out = "<rect class=\"" + std::string(css_class) + "\" x=\"" + fixed1(x) + "\" y=\"" + std::string(y) +
                    "\" width=\"12\" height=\"10\"";
  for (size_t i = 0; i < 4; ++i)
    if (css_class == kBarClasses[i] || css_class == kShadeClasses[i])
      out += " stroke=\"" + std::string(kSeriesColours[i]) + "\" stroke-width=\"1.5\"";
  return out + "/>";
}

void draw_legend(std::string& out, const std::vector<LegendItem>& items) {
  std::vector<const LegendItem*> drawn;
  for (size_t i = items.size(); i-- > 0 && drawn.size() < 4;)
    if (!items[i].label.empty()) drawn.push_back(&items[i]);
  // Seven units a character, or more where the label would come within 2 of the next swatch, and 8
  // more between two entries so that they stand apart; labels that together are wider than the
  // plot are written smaller, whole.
  constexpr double kEntryRoom = 22;  // the swatch and the gaps around its label
  constexpr double kEntryGap = 8;    // between two entries
  auto room_of = [](const std::string& label, double px) {
    const TextStyle style{kLegendText.face, px};
    return std::max(7.0 * px / kLegendText.px * double(char_count(label)), text_width(label, style) - 4) + kEntryRoom;
  };
  const double fixed = (kEntryRoom + kEntryGap) * double(drawn.size()) - kEntryGap;
  double px = kLegendText.px, labels = 0;
  for (const LegendItem* item : drawn) labels += room_of(item->label, px) - kEntryRoom;
  if (labels + fixed > kPlotRight - kPlotLeft) px = std::floor(px * (kPlotRight - kPlotLeft - fixed) / labels * 10) / 10;
  const std::string size = px < kLegendText.px ? font_size_style(px) : std::string();
  double edge = 504;
  for (const LegendItem* item : drawn) {
    edge -= room_of(item->label, px) + (item == drawn.front() ? 0 : kEntryGap);
    out += legend_swatch(item->css_class, edge, "28") + "<text class=\"zup-lt\"" + size + " x=\"" + fixed1(edge + 16) +
           "\" y=\"37\">" + xml_escape(item->label) + "</text>";
  }
}

std::string line_path_data(const std::vector<PlotPoint>& points, const AxisMap& x, const AxisMap& y) {
  std::string d;
  bool after_gap = true;
  double prev_y = 0.0, prev_py = 0.0;
  for (const PlotPoint& p : points) {
    bool drawable = p.present && (!x.log || p.x > 0) && (!y.log || p.y > 0);
    double px = 0.0, py = 0.0;
    if (drawable) {
      px = axis_map(x, p.x);
      py = axis_map(y, p.y);
      drawable = std::isfinite(px) && std::isfinite(py);
    }
    if (!drawable) {
      after_gap = true;
      continue;
    }
    char cmd = 'L';
    if (after_gap || (p.y * prev_y < 0 && std::fabs(py - prev_py) > 140.4)) cmd = 'M';
    d += cmd;
    d += fixed1(px) + "," + fixed1(py) + " ";
    after_gap = false;
    prev_y = p.y;
    prev_py = py;
  }
  return d;
}

// ---------------------------------------------------------------------------------------------
// Small texts and readers

std::string ellipsize_front(std::string_view text, size_t n) {
  const size_t count = char_count(text);
  if (count <= n) return std::string(text);
  const size_t keep = n >= 2 ? n - 2 : 0;
  return ".." + std::string(text.substr(byte_offset_of_char(text, count - keep)));
}

std::vector<std::string> figure_number_list(const std::vector<double>& xs) {
  std::vector<std::string> out;
  out.reserve(xs.size());
  for (double x : xs) out.push_back(figure_number(x));
  return out;
}

std::optional<std::pair<double, double>> complex_from_json(const JsonValue& v) {
  if (auto x = json_finite(v)) return std::pair{*x, 0.0};
  if (!v.is_object()) return std::nullopt;
  const JsonValue* re = v.find("re");
  const JsonValue* im = v.find("im");
  if (re == nullptr || im == nullptr) return std::nullopt;
  auto r = json_finite(*re);
  auto i = json_finite(*im);
  if (!r || !i) return std::nullopt;
  return std::pair{*r, *i};
}

std::vector<size_t> bisection_order(size_t n) {
  std::vector<size_t> order;
  if (n == 0) return order;
  order.push_back(0);
  if (n == 1) return order;
  order.push_back(n - 1);
  std::deque<std::pair<size_t, size_t>> queue{{0, n - 1}};
  while (!queue.empty()) {
    auto [l, r] = queue.front();
    queue.pop_front();
    const size_t m = (l + r) / 2;
    if (m != l && m != r) {
      order.push_back(m);
      queue.emplace_back(l, m);
      queue.emplace_back(m, r);
    }
  }
  return order;
}

std::vector<std::string> split_trimmed_pieces(std::string_view text, char a, char b, char c) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == a || text[i] == b || text[i] == c) {
      std::string_view piece = trim_white_space(text.substr(start, i - start));
      if (!piece.empty()) out.emplace_back(piece);
      start = i + 1;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Ranges and positions of a varied input

namespace {

// The widest declared range of a whole number that a sweep covers whole: a minute of the hour.
constexpr double kWholeRangeMost = 64;

}  // namespace

std::pair<double, double> sweep_range(const VariableInput& var) {
  const double v = var.value;
  double lo, hi;
  if (var.step) {
    lo = v - 8 * *var.step;
    hi = v + 8 * *var.step;
  } else if (var.log && v > 0) {
    lo = v / 10;
    hi = 10 * v;
  } else if (var.symmetric) {
    const double a = v == 0 ? 3 : 2 * std::fabs(v);
    lo = v - a;
    hi = v + a;
  } else if (var.integer && var.lower_bound && var.upper_bound && *var.upper_bound - *var.lower_bound <= kWholeRangeMost) {
    // A whole number declared within a few values (a month, an hour) is swept over all of them.
    lo = *var.lower_bound;
    hi = *var.upper_bound;
  } else if (var.integer && v >= 10) {
    lo = v - 20;
    hi = v + 20;
  } else if (var.integer) {
    const double w = std::max(std::ceil(0.75 * std::fabs(v)), 4.0);
    hi = v + w;
    lo = v >= 0 && v - w <= 0 ? 0 : v - w;
  } else if (v != 0) {
    lo = std::min(0.25 * v, 1.75 * v);
    hi = std::max(0.25 * v, 1.75 * v);
  } else {
    lo = -1;
    hi = 1;
  }
  if (var.lower_bound && !std::isnan(*var.lower_bound) && lo < *var.lower_bound) lo = *var.lower_bound;
  if (var.upper_bound && !std::isnan(*var.upper_bound) && hi > *var.upper_bound) hi = *var.upper_bound;
  if (!(lo < hi)) hi = lo + (var.integer ? 4 : 1);
  return {lo, hi};
}

std::vector<double> sweep_sample_values(const VariableInput& var, size_t count) {
  count = std::max<size_t>(count, 2);
  const double v = var.value;
  const auto [lo, hi] = sweep_range(var);
  std::vector<double> out;
  if (var.explicit_values) {
    for (double x : *var.explicit_values)
      if (std::isfinite(x) && out.size() < 64) out.push_back(x);
  } else if (var.step) {
    const int64_t h = std::max<int64_t>(std::min<int64_t>(int64_t(count / 2), 8), 1);
    for (int64_t k = -h; k <= h; ++k) {
      const double x = v + double(k) * *var.step;
      if (lo <= x && x <= hi) out.push_back(x);
    }
  } else if (var.integer) {
    const double span = std::trunc(hi - lo) + 1;
    const uint64_t n = span >= 1 && span < 1e9 ? uint64_t(span) : 1;
    const uint64_t d = std::max<uint64_t>((n + count - 1) / count, 1);
    const uint64_t m = (n + d - 1) / d;
    for (uint64_t k = 0; k < m; ++k) out.push_back(lo + double(k * d));
  } else if (var.log && lo > 0) {
    for (size_t i = 0; i < count; ++i) out.push_back(lo * std::pow(hi / lo, double(i) / double(count - 1)));
  } else {
    for (size_t i = 0; i < count; ++i) out.push_back(lo + double(i) * (hi - lo) / double(count - 1));
  }
  const double tolerance = std::max(std::fabs(v), 1e-300) * 1e-12;
  const bool present = std::any_of(out.begin(), out.end(), [&](double w) { return std::fabs(w - v) <= tolerance; });
  if (!present) {
    out.push_back(v);
    stable_sort_ascending(out, [](double x) { return x; });
  }
  return out;
}

std::vector<double> pick_evenly_spaced(const std::vector<double>& xs, size_t n) {
  if (xs.size() <= n || n < 2) return xs;
  std::vector<double> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back(xs[i * (xs.size() - 1) / (n - 1)]);
  return out;
}

std::string swept_input_label(const VariableInput& var) {
  std::string label = capitalize_first(var.label);
  if (!var.unit.empty() && var.unit != "1") label += " (" + var.unit + ")";
  return label;
}

std::string swept_input_entry_name(const VariableInput& var) {
  if (var.input_text) return "the number in " + var.name;
  if (var.kind != VariableKind::ListElement) return var.name;
  if (var.matrix) {
    const uint64_t c = std::max<uint64_t>(var.row_length, 1);
    return var.name + "[" + std::to_string(var.entry_index / c + 1) + "," + std::to_string(var.entry_index % c + 1) +
           "]";
  }
  return var.name + "[" + std::to_string(var.entry_index + 1) + "]";
}

std::string output_display_name(const std::vector<OutputRow>& rows, std::string_view name) {
  const OutputRow* row = find_output(rows, name);
  if (row != nullptr && !row->meaning.empty()) return row->meaning;
  return std::string(name);
}

std::optional<std::string> output_value_text(const std::vector<OutputRow>& rows,
                                             const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  const OutputRow* row = find_output(rows, *name);
  if (row == nullptr) return std::nullopt;
  return short_value_text(row->value);
}

// ---------------------------------------------------------------------------------------------
// Vectors drawn together

namespace {


size_t common_prefix(const std::u32string& a, const std::u32string& b) {
  size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

size_t common_suffix(const std::u32string& a, const std::u32string& b) {
  size_t n = 0;
  while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
  return n;
}

}  // namespace

std::vector<const OutputVector*> matching_vector_inputs(const std::vector<OutputVector>& vectors,
                                                        const OutputVector& reference, size_t count) {
  std::vector<const OutputVector*> out;
  const bool ref_whole = std::none_of(reference.values.begin(), reference.values.end(), has_fraction);
  const std::u32string ref_name = utf8_to_u32(reference.row->name);
  for (const OutputVector& v : vectors) {
    if (out.size() >= count) break;
    if (v.values.size() != reference.values.size() || v.row->unit != reference.row->unit) continue;
    if (std::none_of(v.values.begin(), v.values.end(), has_fraction) != ref_whole) continue;
    const std::u32string name = utf8_to_u32(v.row->name);
    const bool similar = common_prefix(name, ref_name) > 2 || common_suffix(name, ref_name) > 2 ||
                         v.row->name == reference.row->name ||
                         (v.row->name.size() < 3 && reference.row->name.size() < 3);
    if (similar) out.push_back(&v);
  }
  return out;
}

bool same_kind_as(const FigureContext& ctx, std::string_view unit, std::string_view name, bool output) {
  std::string_view found;
  if (output) {
    if (const OutputRow* row = find_output(ctx.outputs, name)) found = row->unit;
  } else if (const DeclaredInput* d = find_declared(ctx.declared, name)) {
    found = d->unit;
  }
  return found == unit;
}

}  // namespace zu
