// The result parts of a capability page: the answer card with every value and its Copy button,
// the explanation card, and the figures. They change nothing but the clipboard.
#include <algorithm>
#include <cmath>

#include "app.h"
#include "app_ui.h"
#include "num.h"
#include "unicode.h"

namespace vorlan {

namespace {

constexpr size_t kShownValueChars = 1500;

void value_line(const UiContext& ui, const AnswerRow& row, const Palette& palette) {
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
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Copy every digit");
  if (!row.label.empty()) label(fonts.small(), palette.muted, row.label);
}

void figure_card(const UiContext& ui, const ShownFigure& figure, const Palette& palette) {
  const Fonts& fonts = *ui.fonts;
  framed_box(BoxStyle{palette.card, palette.border}, [&] {
    label(fonts.bold(15.0f), palette.text, figure.view.title);
    if (!figure.texture) {
      label(fonts.body(), palette.bad, "This figure could not be drawn.");
    } else {
      const float available = ImGui::GetContentRegionAvail().x;
      const float pw = static_cast<float>(figure.texture->width());
      const float ph = static_cast<float>(figure.texture->height());
      const float d = std::min(available, 0.5f * 1.6f * pw);
      const float h = pw > 0.0f ? d * ph / pw : 0.0f;
      const ImVec2 top = ImGui::GetCursorScreenPos();
      const ImVec2 min(top.x + std::max((available - d) / 2.0f, 0.0f), top.y);
      ImGui::Dummy(ImVec2(available, h));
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
    if (!figure.view.caption.empty()) label(fonts.small(), palette.muted, figure.view.caption);
  });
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

int figure_columns(float available_width) { return available_width >= 900.0f ? 2 : 1; }

void draw_answer_card(const UiContext& ui, const ComputeOutcome& outcome, const Palette& palette) {
  const Fonts& fonts = *ui.fonts;
  label(fonts.bold(17.0f), outcome.solved ? palette.good : palette.bad, outcome_title(outcome.outcome));
  if (!outcome.solved) {
    label(fonts.body(), palette.text, outcome.message);
    return;
  }
  for (size_t i = 0; i < outcome.rows.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    framed_box(BoxStyle{palette.inset, 0u, ImVec2(12.0f, 8.0f), 8.0f},
               [&] { value_line(ui, outcome.rows[i], palette); });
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
  const int n = figure_columns(ImGui::GetContentRegionAvail().x);
  for (size_t first = 0; first < page.figures.size(); first += static_cast<size_t>(n)) {
    ImGui::PushID(static_cast<int>(first));
    if (ImGui::BeginTable("figures", n, ImGuiTableFlags_SizingStretchSame | ImGuiTableFlags_NoPadOuterX)) {
      ImGui::TableNextRow();
      for (size_t i = first; i < std::min(first + static_cast<size_t>(n), page.figures.size()); ++i) {
        start_cell();
        ImGui::PushID(static_cast<int>(i));
        figure_card(ui, page.figures[i], palette);
        ImGui::PopID();
      }
      ImGui::EndTable();
    }
    ImGui::PopID();
    vertical_gap(8.0f);
  }
}

}  // namespace vorlan
