// The result parts of a capability page: the answer card with every value and its Copy button,
// the explanation card, and the figures. They change nothing but the clipboard.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "app.h"
#include "app_ui.h"
#include "base/unicode.h"
#include "figures/figures.h"
#include "runtime/num.h"

namespace vorlan {

namespace {

constexpr size_t kShownValueChars = 1500;

// `asked`: the value of the result the question asks for, among others; its meaning says so.
void value_line(const UiContext& ui, const AnswerRow& row, bool asked, const Palette& palette) {
  const Fonts& fonts = *ui.fonts;
  const float available = ImGui::GetContentRegionAvail().x;
  const std::string value = shown_value_text(row.value_text);
  const std::string unit = row.unit.empty() ? std::string() : " " + row.unit;
  ImFont* mono = fonts.get(Family::Monospace, 17.0f);
  std::vector<TextSpan> spans{{mono, palette.accent, row.symbol},
                              {mono, palette.muted, " = "},
                              {fonts.bold(19.0f), palette.text, value}};
  if (!unit.empty()) spans.push_back({fonts.get(Family::Proportional, 16.0f), palette.text, unit});
  rich_text(spans, available - 60.0f);
  full_text_tooltip(row.full_text);
  // The Copy button at the right end of the row.
  ImGui::PushFont(fonts.button());
  const float copy_width = ImGui::CalcTextSize("Copy").x + 2.0f * ImGui::GetStyle().FramePadding.x;
  same_line_at(ImGui::GetContentRegionMaxAbs().x - copy_width);
  if (ImGui::Button("Copy")) ImGui::SetClipboardText(copy_text(row).c_str());
  ImGui::PopFont();
  hover_text("Copy every digit");
  if (asked) {
    std::vector<TextSpan> meaning;
    if (!row.label.empty())
      meaning = {{fonts.small(), palette.muted, row.label}, {fonts.small(), palette.muted, " \xC2\xB7 "}};
    meaning.push_back({fonts.small(), palette.accent, "asked for"});
    rich_text(meaning, ImGui::GetContentRegionAvail().x);
  } else if (!row.label.empty()) {
    label(fonts.small(), palette.muted, row.label);
  }
}

// A figure's width on the page: at most 1.6 times its SVG's, and never less than the width at
// which its smallest text is as large as the page's small text.
float figure_width(const GuiTexture& texture, float available) {
  const float svg_width = static_cast<float>(texture.width()) / kFigureRasterScale;
  return std::max(std::min(available, kLargestFigureScale * svg_width), least_figure_scale() * svg_width);
}

// A figure card; its texts keep within `text_room`, the width of the column that the card may
// reach past.
void figure_card(const UiContext& ui, const ShownFigure& figure, const Palette& palette, float text_room) {
  const Fonts& fonts = *ui.fonts;
  auto text_line = [&](ImFont* font, ImU32 colour, std::string_view text) {
    const float left = ImGui::GetCursorScreenPos().x;
    ContentColumn within(left, std::min(ImGui::GetContentRegionAvail().x, text_room));
    label(font, colour, text);
  };
  framed_box(BoxStyle{palette.card, palette.border}, [&] {
    text_line(fonts.bold(15.0f), palette.text, figure.view.title);
    if (!figure.texture) {
      text_line(fonts.body(), palette.bad, "This figure could not be drawn.");
    } else {
      const float available = ImGui::GetContentRegionAvail().x;
      const float pw = static_cast<float>(figure.texture->width());
      const float ph = static_cast<float>(figure.texture->height());
      const float d = figure_width(*figure.texture, available);
      const float h = pw > 0.0f ? d * ph / pw : 0.0f;
      const ImVec2 top = ImGui::GetCursorScreenPos();
      const ImVec2 min(top.x + std::max((available - d) / 2.0f, 0.0f), top.y);
      ImGui::Dummy(ImVec2(std::max(available, d), h));
      ImDrawList* dl = ImGui::GetWindowDrawList();
      // The texture holds premultiplied colour; the renderer blends it as such.
      if (ui.premultiplied_blend) dl->AddCallback(ui.premultiplied_blend, nullptr);
      dl->AddImage(figure.texture->id(), min, ImVec2(min.x + d, min.y + h));
      if (ui.premultiplied_blend) {
        dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
        // Geometry right after the reset (an empty rectangle): merging draw channels drops
        // trailing commands without geometry, and the reset must not be one of them.
        dl->AddRectFilled(min, min, IM_COL32(0, 0, 0, 1));
      }
    }
    if (!figure.view.caption.empty()) text_line(fonts.small(), palette.muted, figure.view.caption);
  });
}

// The narrowest card that shows every figure of the list at its least width.
float least_figure_card_width(const std::vector<ShownFigure>& figures) {
  float widest = 0.0f;
  for (const ShownFigure& f : figures)
    if (f.texture) widest = std::max(widest, figure_width(*f.texture, 0.0f));
  return widest + 2.0f * BoxStyle{}.margin.x;
}

}  // namespace

std::string_view outcome_title(std::string_view outcome) {
  if (outcome == "SOLVED") return "Answer";
  if (outcome == "NO_SOLUTION") return "No admissible answer";
  if (outcome == "UNRECOGNIZED_FORMAT") return "Not understood";
  if (outcome == "AMBIGUOUS") return "More than one reading";
  if (outcome == "OUT_OF_SCOPE") return "Outside this model";
  if (outcome == "MISSING_INPUT") return "A value is missing";
  if (outcome == "INVALID_INPUT") return "An input cannot be used";
  return "Not computed";
}

std::string elapsed_text(double ms) {
  int decimals = ms < 1.0 ? 2 : ms < 100.0 ? 1 : 0;
  return zu::format_fixed(ms, decimals) + " ms";
}

std::string shown_value_text(std::string_view shown) {
  if (zu::char_count(shown) <= kShownValueChars) return std::string(shown);
  return std::string(shown.substr(0, zu::byte_offset_of_char(shown, kShownValueChars))) + " \xE2\x80\xA6";
}

std::string copy_text(const AnswerRow& row) { return row.unit.empty() ? row.full_text : row.full_text + " " + row.unit; }

float least_figure_scale() {
  // The smallest font-size of the figures' style sheet, in its user units.
  static const float smallest = [] {
    constexpr std::string_view kKey = "font-size:";
    const std::string_view sheet = zu::kFigureStyleSheet;
    float least = 0.0f;
    for (size_t at = sheet.find(kKey); at != std::string_view::npos; at = sheet.find(kKey, at + 1)) {
      float size = 0.0f;
      const char* from = sheet.data() + at + kKey.size();
      if (std::from_chars(from, sheet.data() + sheet.size(), size).ec != std::errc() || !(size > 0.0f)) continue;
      least = least > 0.0f ? std::min(least, size) : size;
    }
    return least;
  }();
  return smallest > 0.0f ? em_pixels(kSmallSize) / smallest : 1.0f;
}

float least_page_width() {
  const float card = least_figure_scale() * static_cast<float>(zu::kDocumentWidth) + 2.0f * BoxStyle{}.margin.x;
  return card + kColumnSlack + ImGui::GetStyle().ScrollbarSize + 2.0f * kPageMarginX;
}

bool side_panel_folds(float window_width, float panel_width) { return window_width - panel_width < least_page_width(); }

int figure_columns(float available_width, float least_column_width) {
  // A column's width is rounded down to a whole pixel.
  return available_width >= 900.0f && available_width / 2.0f - 1.0f >= least_column_width ? 2 : 1;
}

std::vector<size_t> answer_row_order(const std::vector<AnswerRow>& rows, std::optional<std::string_view> asked) {
  std::vector<size_t> order;
  const auto first_asked = asked ? std::find_if(rows.begin(), rows.end(),
                                                [&](const AnswerRow& row) { return row.symbol == *asked; })
                                 : rows.end();
  if (first_asked != rows.end()) order.push_back(static_cast<size_t>(first_asked - rows.begin()));
  for (size_t i = 0; i < rows.size(); ++i)
    if (order.empty() || i != order.front()) order.push_back(i);
  return order;
}

float draw_answer_card(const UiContext& ui, const ComputeOutcome& outcome, const std::vector<std::string>& asked,
                       const Palette& palette) {
  const Fonts& fonts = *ui.fonts;
  label(fonts.bold(17.0f), outcome.solved ? palette.good : palette.bad, outcome_title(outcome.outcome));
  float said_first = ImGui::GetItemRectMax().y;
  if (!outcome.solved) {
    label(fonts.body(), palette.text, outcome.message);
    return ImGui::GetItemRectMax().y;
  }
  const std::vector<size_t> order =
      answer_row_order(outcome.rows, asked.empty() ? std::nullopt : std::optional<std::string_view>(asked.front()));
  for (size_t k = 0; k < order.size(); ++k) {
    const AnswerRow& row = outcome.rows[order[k]];
    // Among other values each the question asks for says so, in words and by its outline.
    const bool marked =
        outcome.rows.size() > 1 && std::find(asked.begin(), asked.end(), row.symbol) != asked.end();
    ImGui::PushID(static_cast<int>(order[k]));
    const ImRect box = framed_box(BoxStyle{palette.inset, marked ? palette.accent : 0u, ImVec2(12.0f, 8.0f), 8.0f},
                                  [&] { value_line(ui, row, marked, palette); });
    if (k == 0) said_first = box.Max.y;
    vertical_gap(2.0f);
    ImGui::PopID();
  }
  if (!outcome.headline.empty()) label(fonts.small(), palette.muted, outcome.headline);
  if (!outcome.assumptions.empty()) {
    std::string joined;
    for (size_t i = 0; i < outcome.assumptions.size(); ++i) joined += (i > 0 ? "; " : "") + outcome.assumptions[i];
    label(fonts.small(), palette.muted, "Assumes: " + joined);
  }
  label(fonts.small(), palette.muted, "Computed in " + elapsed_text(outcome.elapsed_ms) + " on this computer.");
  return said_first;
}

void draw_explanation_card(const UiContext& ui, const std::string& explanation) {
  const Fonts& fonts = *ui.fonts;
  const ImU32 text = ImGui::GetColorU32(ImGuiCol_Text);
  label(fonts.bold(17.0f), text, "What this means");
  label(fonts.body(), text, explanation);
}

void draw_figure_section(const UiContext& ui, const CapPage& page, const Palette& palette) {
  const Fonts& fonts = *ui.fonts;
  if (page.figures.empty()) {
    if (page.outcome && page.outcome->solved && !page.running)
      label(fonts.small(), palette.muted, "No figure is drawn for these inputs.");
    return;
  }
  section_label(fonts, palette.muted, "Figures for these inputs");
  // A figure keeps the size at which its text can be read. The column is never narrower than its
  // card (the side panel folds first); should it be, the card reaches past the column's right
  // edge and the page scrolls sideways.
  const float available = ImGui::GetContentRegionAvail().x;
  const float least_card = least_figure_card_width(page.figures);
  // Two columns of a table keep twice its cell padding between them.
  const int n = figure_columns(available, least_card + ImGui::GetStyle().CellPadding.x);
  const float text_room = available - 2.0f * BoxStyle{}.margin.x;
  ContentColumn row_width(ImGui::GetCursorScreenPos().x, std::max(available, least_card));
  for (size_t first = 0; first < page.figures.size(); first += static_cast<size_t>(n)) {
    ImGui::PushID(static_cast<int>(first));
    if (ImGui::BeginTable("figures", n, ImGuiTableFlags_SizingStretchSame | ImGuiTableFlags_NoPadOuterX)) {
      ImGui::TableNextRow();
      for (size_t i = first; i < std::min(first + static_cast<size_t>(n), page.figures.size()); ++i) {
        start_cell();
        ImGui::PushID(static_cast<int>(i));
        figure_card(ui, page.figures[i], palette, text_room);
        ImGui::PopID();
      }
      ImGui::EndTable();
    }
    ImGui::PopID();
    vertical_gap(8.0f);
  }
}

}  // namespace vorlan
