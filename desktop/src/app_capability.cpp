// The central page column and the capability page: header with formula and conditions, the
// input form with Compute and Reset (and a failed reading's message), then the answer, its
// explanation and the figures.
#include <algorithm>
#include <cmath>

#include "app.h"
#include "app_ui.h"
#include "base/unicode.h"
#include "math_typeset.h"

namespace vorlan {

namespace {


constexpr float kUnitBoxWidth = 84.0f;

std::string symbol_and_label(const FormInput& in) { return in.symbol + " \xE2\x80\x94 " + in.label; }

// What the page asks for while it is drawn; carried out once the whole page is drawn.
struct PageActions {
  bool compute = false;
  bool reset = false;
  std::optional<CapRef> other_reading;
  std::optional<FormField> focus_later;  // the box to focus once it is in view
  // Where a failed reading's message and the input left to fill are drawn (screen space).
  std::optional<ImRect> message;
  std::optional<ImRect> missing_field;
};

// The most lines a reading's message takes: about a seventh of the page's height in view, so that
// the message and the input to fill are in view together.
int message_line_budget(ImFont* font) {
  const float view = ImGui::GetCurrentWindow()->InnerRect.GetHeight();
  return std::max(3, static_cast<int>(view / 7.0f / font->FontSize));
}

// Scrolls the current window, from the next frame on, so that the span of screen y from `top` to
// `bottom` is in view (show_asked_card).
void bring_into_view(float top, float bottom, const std::optional<PinnedLine>& pin, bool least) {
  constexpr float kGap = 8.0f;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImRect view = window->InnerRect;
  // Where the view shows the page from once the page is scrolled by `shift`.
  auto shown_from = [&](float shift) {
    return pin && pin->own_top - shift < view.Min.y ? view.Min.y + pin->height : view.Min.y;
  };
  if (top >= shown_from(0.0f) && bottom <= view.Max.y) return;
  const float to_bottom = bottom + kGap - view.Max.y;
  float shift = least && bottom > view.Max.y ? to_bottom : top - kGap - view.Min.y;
  if (top - kGap - shift < shown_from(shift)) shift = top - kGap - shown_from(shift);
  if (bottom + kGap - shift > view.Max.y) shift = to_bottom;
  ImGui::SetScrollY(window, window->Scroll.y + shift);
}

void draw_header_card(const CapPage& page, const UiContext& ui, const Palette& palette) {
  const Fonts& fonts = *ui.fonts;
  framed_box(BoxStyle{palette.card, palette.border}, [&] {
    const IndexModel* row = find_index_model(model_index(), page.model->id);
    std::string eyebrow = (row != nullptr ? row->display : std::string(page.model->id)) + " \xC2\xB7 " + page.topic;
    label(fonts.bold(11.5f), palette.muted, zu::to_upper_full(eyebrow));
    label(fonts.bold(24.0f), palette.text, page.title);
    const CapData* cap = page.cap_data;
    if (cap == nullptr) return;
    if (!cap->eq.empty() || cap->math) {
      vertical_gap(4.0f);
      std::vector<FormulaRun> runs;
      for (const EqRun& r : cap->eq) runs.push_back({r.text, r.style});
      framed_box(BoxStyle{palette.inset, palette.border, ImVec2(14.0f, 10.0f), 8.0f}, [&] {
        paint_formula_widget(fonts.math(), cap->math ? &*cap->math : nullptr, runs, palette.text);
      });
    }
    if (!cap->purpose.empty()) {
      vertical_gap(4.0f);
      label(fonts.body(), palette.text, cap->purpose);
    }
    if (!cap->conditions.empty()) {
      vertical_gap(4.0f);
      section_label(fonts, palette.muted, "Holds when");
      for (size_t i = 0; i < cap->conditions.size(); ++i) {
        const MathNode* tree = nullptr;
        if (i < cap->cond_math.size() && cap->cond_math[i] && !cap->cond_math[i]->is_null() &&
            !check_math_tree(*cap->cond_math[i]))
          tree = &*cap->cond_math[i];
        ImGui::PushID(static_cast<int>(i));
        paint_condition_row(fonts.math(), palette.text, palette.accent, tree, cap->conditions[i]);
        ImGui::PopID();
      }
    }
  });
}

// The field just drawn, while it has the keyboard focus, outlined: where what is typed goes shows
// beyond its caret (an input that a refusal focuses, among others).
void outline_if_focused(ImU32 colour) {
  if (!ImGui::IsItemActive()) return;
  ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), colour,
                                      ImGui::GetStyle().FrameRounding, 0, 1.5f);
}

// A choice box over `entries`; `optional` puts "— default —" first, which empties the value.
void choice_box(const char* id, FormInput& in, const std::vector<std::string>& entries, float width) {
  const char* closed = !in.value.empty() ? in.value.c_str()
                       : in.required     ? "\xE2\x80\x94 choose \xE2\x80\x94"
                                         : "\xE2\x80\x94 default \xE2\x80\x94";
  if (!begin_fitted_combo(id, closed, width)) return;
  if (!in.required && ImGui::Selectable("\xE2\x80\x94 default \xE2\x80\x94", in.value.empty())) in.value.clear();
  for (size_t i = 0; i < entries.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Selectable(entries[i].c_str(), in.value == entries[i])) in.value = entries[i];
    ImGui::PopID();
  }
  ImGui::EndCombo();
}

// Which of an input's boxes takes the keyboard focus in this frame: the one a refusal left to fill,
// or the one that had it before the folded side panel was shown (`given_back`, an identity).
struct BoxFocus {
  std::optional<InputBox> to_fill;
  ImGuiID given_back = 0;
};

const char* box_id(InputBox box) { return box == InputBox::Value ? "##value" : "##unit"; }

// Before the text box `box` of `in` is drawn, `width` wide at the cursor: asks the keyboard focus
// for it where it takes it. The box given the focus back takes it with the caret after its text.
// The box a refusal left to fill is brought into view with its text selected, so that what is
// typed replaces it; one outside the view cannot take the focus, and takes it once scrolled to.
void focus_box(const FormInput& in, InputBox box, const BoxFocus& focus, float width, PageActions& actions) {
  const ImGuiID id = ImGui::GetID(box_id(box));
  if (focus.given_back == id) focus_field(id, FocusedText::CaretAfter);
  if (focus.to_fill != box) return;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImRect field(at, ImVec2(at.x + width, at.y + ImGui::GetFrameHeight()));
  if (field.Overlaps(ImGui::GetCurrentWindow()->ClipRect)) focus_field(id, FocusedText::Selected);
  else actions.focus_later = FormField{in.symbol, box};
  actions.missing_field = field;
}

// One input's column: symbol and meaning, then the value widget and the unit field.
void draw_input(FormInput& in, size_t row_index, const BoxFocus& focus, const UiContext& ui, const Palette& palette,
                PageActions& actions) {
  const Fonts& fonts = *ui.fonts;
  ImGui::PushID(static_cast<int>(row_index));
  ImGui::PushID(in.symbol.c_str());
  FlowRow row;
  row.next(text_width(fonts.monospace(), in.symbol));
  label(fonts.monospace(), palette.accent, in.symbol, false);
  const std::string meaning = form_label_text(in);
  row.next(std::min(text_width(fonts.small(), meaning), ImGui::GetContentRegionAvail().x));
  label(fonts.small(), palette.muted, meaning);

  const bool has_unit = takes_a_unit(in);
  const float unit_room = has_unit ? 96.0f : 0.0f;
  const float width = std::max(ImGui::GetContentRegionAvail().x - unit_room - 8.0f, 60.0f);
  bool committed = false;
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6.0f, 4.0f));
  if (in.input_type == "choice") {
    choice_box("##value", in, in.choices, width);
  } else if (in.input_type == "boolean") {
    choice_box("##value", in, {"true", "false"}, width);
  } else {
    const char* hint = in.input_type == "vector"   ? "e.g. 1, 2, 3"
                       : in.input_type == "matrix" ? "e.g. [[1, 2], [3, 4]]"
                       : in.required               ? ""
                                                   : "leave empty for the default";
    focus_box(in, InputBox::Value, focus, width, actions);
    ImGui::SetNextItemWidth(width);
    const ImGuiID id = ImGui::GetID(box_id(InputBox::Value));
    ImGui::InputTextWithHint(box_id(InputBox::Value), hint, &in.value, field_focus_flags(id));
    place_focused_caret(id);
    outline_if_focused(palette.accent);
    committed = ImGui::IsItemDeactivated() && enter_pressed();
  }
  if (has_unit) {
    ImGui::SameLine();
    focus_box(in, InputBox::Unit, focus, kUnitBoxWidth, actions);
    ImGui::SetNextItemWidth(kUnitBoxWidth);
    const ImGuiID id = ImGui::GetID(box_id(InputBox::Unit));
    ImGui::InputText(box_id(InputBox::Unit), &in.unit, field_focus_flags(id));
    place_focused_caret(id);
    outline_if_focused(palette.accent);
    hover_text(("Unit (any unit of the same kind, e.g. " + in.quantity_unit + ")").c_str());
    committed = committed || (ImGui::IsItemDeactivated() && enter_pressed());
  }
  ImGui::PopStyleVar();
  if (committed) actions.compute = true;
  ImGui::PopID();
  ImGui::PopID();
}

// A failed reading's message, by the inputs it is about: a long one shows its first doubts and
// the count of the rest, and the whole while hovered.
void draw_reading_message(std::string_view message, const UiContext& ui, const Palette& palette,
                          PageActions& actions) {
  ImFont* font = ui.fonts->body();
  const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  const std::string shown = fitted_reading_message(font, message, width, message_line_budget(font));
  label(font, palette.bad, shown);
  actions.message = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  const std::string whole = shown_reading_message(message);
  if (shown != whole) full_text_tooltip(whole);
}

void draw_inputs_card(CapPage& page, const std::optional<FormField>& missing, ImGuiID focus_given_back,
                      std::optional<std::string_view> reading_message, const UiContext& ui, const Palette& palette,
                      PageActions& actions) {
  const Fonts& fonts = *ui.fonts;
  ComputeRequest& request = page.request;
  framed_box(BoxStyle{palette.card, palette.border}, [&] {
    label(fonts.bold(17.0f), palette.text, "Compute");
    label(fonts.small(), palette.muted,
          request.is_formula
              ? "Choose the quantity to find, fill in the others (any unit of the right kind), then press Compute."
              : "Fill in the inputs (prefilled with a worked example), then press Compute.");
    if (reading_message) {
      vertical_gap(4.0f);
      draw_reading_message(*reading_message, ui, palette, actions);
    }
    vertical_gap(6.0f);

    if (request.is_formula) {
      FlowRow row;
      row.next(text_width(fonts.bold(kBodySize), "Find"));
      ImGui::AlignTextToFramePadding();
      label(fonts.bold(kBodySize), palette.text, "Find", false);
      std::string closed;
      if (request.target && !request.target->empty()) {
        auto it = std::find_if(request.inputs.begin(), request.inputs.end(),
                               [&](const FormInput& in) { return in.symbol == *request.target; });
        closed = it != request.inputs.end() ? symbol_and_label(*it) : *request.target;
      }
      const float width = std::min(ImGui::GetContentRegionAvail().x - 8.0f, 460.0f);
      row.next(width);
      const std::string id = "##target-" + page.key;
      if (begin_fitted_combo(id.c_str(), closed, width)) {
        for (size_t i = 0; i < request.inputs.size(); ++i) {
          const FormInput& in = request.inputs[i];
          ImGui::PushID(static_cast<int>(i));
          if (ImGui::Selectable(symbol_and_label(in).c_str(), request.target && *request.target == in.symbol))
            request.target = in.symbol;
          ImGui::PopID();
        }
        ImGui::EndCombo();
      }
      vertical_gap(4.0f);
    }

    std::vector<size_t> shown;
    for (size_t i = 0; i < request.inputs.size(); ++i)
      if (!(request.target && request.inputs[i].symbol == *request.target)) shown.push_back(i);
    const int n = input_columns(ImGui::GetContentRegionAvail().x);
    for (size_t first = 0; first < shown.size(); first += static_cast<size_t>(n)) {
      ImGui::PushID(static_cast<int>(first));
      if (ImGui::BeginTable("inputs", n, ImGuiTableFlags_SizingStretchSame | ImGuiTableFlags_NoPadOuterX)) {
        ImGui::TableNextRow();
        for (size_t k = first; k < std::min(first + static_cast<size_t>(n), shown.size()); ++k) {
          start_cell();
          FormInput& in = request.inputs[shown[k]];
          BoxFocus focus{std::nullopt, focus_given_back};
          if (missing && missing->symbol == in.symbol) focus.to_fill = missing->box;
          draw_input(in, shown[k], focus, ui, palette, actions);
        }
        ImGui::EndTable();
      }
      ImGui::PopID();
      vertical_gap(4.0f);
    }

    vertical_gap(6.0f);
    ImGui::PushStyleColor(ImGuiCol_Button, kComputeFill);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, kComputeFill);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, kComputeFill);
    ImGui::PushStyleColor(ImGuiCol_Text, kComputeText);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
    ImGui::BeginDisabled(page.running);
    ImGui::PushFont(fonts.bold(kButtonSize));
    if (ImGui::Button("Compute", ImVec2(110.0f, 30.0f))) actions.compute = true;
    ImGui::PopFont();
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(4);
    hover_text("Enter", ImGuiHoveredFlags_AllowWhenDisabled);
    ImGui::SameLine();
    ImGui::PushFont(fonts.button());
    if (ImGui::Button("Reset", ImVec2(80.0f, 30.0f))) actions.reset = actions.compute = true;
    ImGui::PopFont();
    hover_text("Back to the worked example");
    if (page.running) {
      ImGui::SameLine();
      ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 7.0f);
      spinner(palette.accent, ui.wants_animation);
    }
    // Beside the buttons where it fits, else on a line of its own.
    const char* offline = "Runs on this computer, offline.";
    const float after = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x;
    if (after + text_width(fonts.small(), offline) <= ImGui::GetContentRegionMaxAbs().x) {
      ImGui::SameLine();
      ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 8.0f);
    }
    label(fonts.small(), palette.muted, offline, false);
  });
}

}  // namespace

std::string form_label_text(const FormInput& in) {
  if (in.required) return in.label;
  // A meaning that already speaks of being optional or of its default says it once.
  const std::string lower = zu::to_lower_full(in.label);
  if (lower.find("optional") != std::string::npos || lower.find("default") != std::string::npos) return in.label;
  return in.label + " (optional)";
}

int input_columns(float available_width) {
  return std::clamp(static_cast<int>(std::floor(available_width / 330.0f)), 1, 3);
}

bool show_asked_card(AppState& state, AskedCard drawn, float top, float bottom, const std::optional<PinnedLine>& pin,
                     bool least) {
  if (state.card_to_show != drawn) return false;
  state.card_to_show.reset();
  bring_into_view(top, bottom, pin, least);
  return true;
}

namespace {

// The refusal asked for in view (show_asked_card): its message and the input to fill. A message
// below the form (an answer's) comes into view scrolled no further than it takes, as an answer
// does; a span taller than the view keeps the input, which must be in view to take the focus.
void show_refusal(AppState& state, const PageActions& actions, const std::optional<PinnedLine>& pin) {
  std::optional<ImRect> span = actions.message ? actions.message : actions.missing_field;
  if (!span) {
    state.card_to_show.reset();  // nothing of it to show (a choice to make)
    return;
  }
  bool below_form = false;
  if (actions.missing_field) {
    below_form = span->Min.y > actions.missing_field->Max.y;
    span->Add(*actions.missing_field);
    if (span->GetHeight() > ImGui::GetCurrentWindow()->InnerRect.GetHeight() - (pin ? pin->height : 0.0f))
      span = actions.missing_field;
  }
  if (show_asked_card(state, AskedCard::Refusal, span->Min.y, span->Max.y, pin, below_form) && actions.focus_later)
    state.card_to_show = AskedCard::Refusal;
}

}  // namespace

void draw_capability_page(AppState& state, const UiContext& ui, const Palette& palette) {
  CapPage& page = std::get<CapPage>(state.page);
  std::optional<FormField> missing = std::move(state.missing_input);
  state.missing_input.reset();
  PageActions actions;

  // The reading panel's "Read as" line, the first of the page's, inside its card's margin. While it
  // is above the view, the line is pinned at the view's top and the page is drawn only below it.
  std::optional<PinnedLine> pin;
  if (reading_panel_shown(state, page))
    pin = PinnedLine{ImGui::GetCursorScreenPos().y + BoxStyle{}.margin.y,
                     pinned_read_as_height(state, page, ui, palette)};
  const ImRect view = ImGui::GetCurrentWindow()->InnerRect;
  const bool pinned = pin && pin->own_top < view.Min.y;
  if (pinned) ImGui::PushClipRect(ImVec2(view.Min.x, view.Min.y + pin->height), view.Max, true);
  if (pin) actions.other_reading = draw_reading_panel(state, page, ui, palette);
  draw_header_card(page, ui, palette);
  draw_inputs_card(page, missing, state.focus_given_back, failed_reading_message(state, page), ui, palette, actions);
  if (page.outcome) {
    float said_first = 0.0f;
    const std::vector<std::string> asked = asked_results(state, page);
    const ImRect card = framed_box(BoxStyle{palette.card, palette.border},
                                   [&] { said_first = draw_answer_card(ui, *page.outcome, asked, palette); });
    // A refused answer's title and message are the refusal's message.
    if (!page.outcome->solved && !actions.message) actions.message = ImRect(card.Min, ImVec2(card.Max.x, said_first));
    // The result asked for, once applied: the answer's first value, or the error that stopped it,
    // below the form and the header.
    if (!page.running) show_asked_card(state, AskedCard::Result, card.Min.y, said_first, pin, true);
    if (page.outcome->solved && page.outcome->explanation)
      framed_box(BoxStyle{palette.card, palette.border},
                 [&] { draw_explanation_card(ui, *page.outcome->explanation); });
  }
  // A refusal: its message (the reading's by the form, or the answer's below it) and the input it
  // leaves to fill, together; again while that input waits for the focus, which it takes once in
  // view.
  if (state.card_to_show == AskedCard::Refusal) show_refusal(state, actions, pin);
  draw_figure_section(ui, page, palette);
  if (pinned) {
    ImGui::PopClipRect();
    draw_pinned_read_as(state, page, ui, palette);
  }

  if (actions.reset) {
    for (FormInput& in : page.request.inputs) {
      in.value = in.example_value;
      in.unit = in.example_unit;
    }
    page.request.target = page.request.example_target;
  }
  if (actions.focus_later && !actions.other_reading) state.missing_input = std::move(actions.focus_later);
  if (actions.compute) start_compute_shown(state, ui);
  if (actions.other_reading) apply_ask_outcome(state, ui, actions.other_reading->model_id, actions.other_reading->key);
}

void draw_page_column(AppState& state, const UiContext& ui, const Palette& palette) {
  // At its top from this frame on, so that what the page scrolls to in this frame (an input to
  // fill) is placed where it is drawn.
  if (state.scroll_to_top) {
    ImGui::SetNextWindowScroll(ImVec2(0.0f, 0.0f));
    state.scroll_to_top = false;
  }
  // Sideways too, where a figure is wider than the column.
  ImGui::BeginChild("page-scroll", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_HorizontalScrollbar);
  const float available = ImGui::GetContentRegionAvail().x;
  const float width = std::min(available - kColumnSlack, 1180.0f);
  const float offset = std::round(std::max((available - width) / 2.0f, 0.0f) * 32.0f) / 32.0f;
  {
    ContentColumn column(ImGui::GetCursorScreenPos().x + offset, width);
    if (state.closest) draw_closest_panel(state, ui, palette);
    if (std::holds_alternative<CapPage>(state.page)) {
      draw_capability_page(state, ui, palette);
    } else {
      std::string_view model_id = MODEL_REGISTRY[0].id;
      if (const ModelOverviewPage* o = std::get_if<ModelOverviewPage>(&state.page)) model_id = o->model_id;
      draw_model_overview(state, ui, palette, model_id);
    }
    ImGui::Dummy(ImVec2(0.0f, 24.0f));
  }
  ImGui::EndChild();
}

}  // namespace vorlan
