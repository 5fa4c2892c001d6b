// The top bar with the question field, the side panel with the live search and the capability
// tree, the panels of a question's reading, the model overview and the About window.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "app.h"
#include "app_ui.h"
#include "base/unicode.h"
#include "entry.h"

namespace vorlan {

namespace {

bool same_cap(const SearchHit& hit, std::string_view model_id, std::string_view key) {
  return hit.model_id == model_id && hit.key == key;
}

size_t capability_count(const IndexModel& model) {
  size_t n = 0;
  for (const IndexTopic& t : model.topics) n += t.caps.size();
  return n;
}

float button_width(ImFont* font, std::string_view text) {
  return text_width(font, text) + 2.0f * ImGui::GetStyle().FramePadding.x;
}

bool button_with_tooltip(ImFont* font, const char* text, const char* tip, ImVec2 min_size = ImVec2(0, 0)) {
  ImGui::PushFont(font);
  bool clicked = ImGui::Button(text, min_size);
  ImGui::PopFont();
  if (tip != nullptr) hover_text(tip);
  return clicked;
}

// A single-line text field with the given inner margin, which takes a focus asked for with
// focus_field; true when its text changed. A hint longer than the field is cut with the ellipsis
// and shown whole on hovering the empty field.
bool text_field(const char* id, const char* hint, std::string& text, float width, ImVec2 margin) {
  const FittedText shown_hint = fit_line(ImGui::GetFont(), hint, width - 2.0f * margin.x);
  const ImGuiID field = ImGui::GetID(id);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, margin);
  ImGui::SetNextItemWidth(width);
  bool changed = ImGui::InputTextWithHint(id, shown_hint.text.c_str(), &text, field_focus_flags(field));
  place_focused_caret(field);
  ImGui::PopStyleVar();
  if (shown_hint.cut && text.empty()) full_text_tooltip(hint);
  return changed;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Top bar

bool draw_top_bar(AppState& state, UiContext& ui, ImU32 accent, bool panel_folded) {
  const Fonts& fonts = *ui.fonts;
  const ImGuiStyle& style = ImGui::GetStyle();

  // The folded side panel's button, "☰".
  if (panel_folded) {
    if (button_with_tooltip(fonts.button(), "\xE2\x98\xB0", "Search and topics (Ctrl+K)")) {
      state.side_panel_open = !state.side_panel_open;
      state.focus_search = state.side_panel_open;  // as Ctrl+K does
    }
    ImGui::SameLine(0.0f, 10.0f);
  }

  // Home: the name in the accent colour, as a button without a frame.
  ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Text, accent);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, 1.0f));
  bool home = button_with_tooltip(fonts.bold(19.0f), "VORLAN", "Home");
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(4);
  if (home) {
    state.page = HomePage{};
    state.ask_outcome.reset();
    state.scroll_to_top = true;
    state.card_to_show.reset();
  }

  ImGui::SameLine(0.0f, 10.0f);
  const float available = ImGui::GetContentRegionAvail().x;
  const float field_width = std::max(available - 190.0f, 160.0f) - 70.0f;
  if (const ImGuiID field = ImGui::GetID("##question"); state.focus_given_back == field)
    focus_field(field, FocusedText::CaretAfter);
  text_field("##question", kQuestionHint.data(), state.question_text, field_width, ImVec2(8.0f, 5.0f));
  const bool field_done_with_enter = ImGui::IsItemDeactivated() && enter_pressed();

  ImGui::SameLine();
  const bool can_ask = !blank(state.question_text);
  ImGui::BeginDisabled(!can_ask);
  bool ask = button_with_tooltip(fonts.button(), "Ask", nullptr);
  ImGui::EndDisabled();
  if (ask || (field_done_with_enter && can_ask)) ask_question(state, ui);

  // Right end: About at the edge, the theme switch left of it.
  const char* theme_text = state.dark ? "\xE2\x98\x80 Light" : "\xE2\x98\xBE Dark";
  const float about_w = button_width(fonts.button(), "About");
  const float theme_w = button_width(fonts.button(), theme_text);
  const float right = ImGui::GetContentRegionMaxAbs().x;
  same_line_at(right - about_w - style.ItemSpacing.x - theme_w);
  const bool switch_clicked = button_with_tooltip(fonts.button(), theme_text, "Switch theme");
  ImGui::SameLine();
  if (button_with_tooltip(fonts.button(), "About", nullptr)) state.about_open = !state.about_open;
  return switch_clicked;
}

// ---------------------------------------------------------------------------------------------
// Side panel

namespace {

void draw_search_list(AppState& state, const UiContext& ui, const Palette& palette,
                      const std::vector<SearchHit>& hits, std::optional<CapRef>& chosen) {
  const Fonts& fonts = *ui.fonts;
  if (hits.empty()) {
    label(fonts.body(), palette.muted, "Nothing matches. Try fewer or shorter words.");
    return;
  }
  const ImU32 highlight = highlight_fill(palette, state.dark);
  for (size_t i = 0; i < hits.size(); ++i) {
    const SearchHit& hit = hits[i];
    ImGui::PushID(static_cast<int>(i));
    BoxStyle box{i == state.selected_hit ? highlight : 0u, 0u, ImVec2(8.0f, 5.0f), 6.0f};
    ImRect rect = framed_box(box, [&] {
      label(fonts.body(), palette.text, hit.title);
      label(fonts.small(), palette.muted, hit.model_display + " \xC2\xB7 " + hit.topic);
    });
    if (i == state.selected_hit && hits.size() > 1)
      ImGui::ScrollToBringRectIntoView(ImGui::GetCurrentWindow(), rect);
    if (rect_hovered(rect)) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (rect_clicked(rect)) chosen = CapRef{std::string(hit.model_id), hit.key};
    ImGui::PopID();
  }
}

void draw_capability_tree(AppState& state, const UiContext& ui, const Palette& palette,
                          std::optional<CapRef>& chosen, bool& chosen_in_tree) {
  const Fonts& fonts = *ui.fonts;
  std::optional<CapRef> reveal = std::move(state.reveal_capability);
  state.reveal_capability.reset();
  std::optional<CapRef> current;
  if (const CapPage* page = open_cap_page(state)) current = CapRef{std::string(page->model->id), page->key};

  const IndexModel* model = find_index_model(model_index(), registry_model_id());
  if (model == nullptr) return;
  const std::string overview = "Overview \xC2\xB7 " + std::to_string(capability_count(*model)) + " capabilities";
  if (link(fonts.small(), palette.accent, overview, "##overview")) {
    open_model_overview(state);
    state.side_panel_open = false;
  }
  for (const IndexTopic& topic : model->topics) {
    const bool reveal_here =
        reveal && reveal->model_id == model->id &&
        std::any_of(topic.caps.begin(), topic.caps.end(), [&](const IndexCap& c) { return c.id == reveal->key; });
    if (reveal_here) ImGui::SetNextItemOpen(true);
    ImFont* font = fonts.get(Family::Proportional, 13.5f);
    ImGui::PushFont(font);
    ImGui::PushStyleColor(ImGuiCol_Text, palette.muted);
    // Names longer than the panel is wide are cut with the ellipsis and shown whole on hovering.
    const float arrow = ImGui::GetFontSize() + 2.0f * ImGui::GetStyle().FramePadding.x;
    const FittedText name = fit_line(font, topic.name, ImGui::GetContentRegionAvail().x - arrow);
    const std::string id = name.text + "##" + model->id + "/" + topic.name;
    const bool open = ImGui::TreeNodeEx(id.c_str(), ImGuiTreeNodeFlags_SpanAvailWidth);
    if (name.cut) full_text_tooltip(topic.name);
    ImGui::PopStyleColor();
    if (open) {
      for (const IndexCap& cap : topic.caps) {
        const bool selected = current && current->model_id == model->id && current->key == cap.id;
        ImGui::PushID(cap.id.c_str());
        // The whole name, on two lines where one is too narrow, as the search list's rows show it;
        // its identity is the entry's, whatever the lines.
        const FittedText title = wrap_at_blanks(font, cap.title, ImGui::GetContentRegionAvail().x);
        if (ImGui::Selectable((title.text + "###entry").c_str(), selected)) {
          chosen = CapRef{std::string(registry_model_id()), cap.id};
          chosen_in_tree = true;
        }
        if (title.cut) full_text_tooltip(cap.title);
        if (selected && reveal) ImGui::SetScrollHereY(0.5f);
        ImGui::PopID();
      }
      ImGui::TreePop();
    }
    ImGui::PopFont();
  }
}

}  // namespace

void draw_side_panel(AppState& state, const UiContext& ui, const Palette& palette) {
  const ImGuiID field_id = ImGui::GetID("##search");
  const bool had_focus = ImGui::GetActiveID() == field_id;
  // Its whole text selected, so that what is typed next replaces it.
  if (state.focus_search) focus_field(field_id, FocusedText::Selected);
  state.focus_search = false;
  if (text_field("##search", "Search this model  (Ctrl+K)", state.search_text, ImGui::GetContentRegionAvail().x,
                 ImVec2(8.0f, 5.0f)))
    state.selected_hit = 0;
  const bool left_with_enter = ImGui::IsItemDeactivated() && enter_pressed();

  const std::vector<SearchHit> hits = search_capabilities(state.search_text, 60);
  std::optional<CapRef> chosen;
  bool chosen_in_tree = false;
  if (had_focus) {
    const ImGuiIO& io = ImGui::GetIO();
    if (ImGui::IsKeyPressed(io.KeyMap[ImGuiKey_DownArrow], true) && state.selected_hit + 1 < hits.size())
      state.selected_hit += 1;
    if (ImGui::IsKeyPressed(io.KeyMap[ImGuiKey_UpArrow], true) && state.selected_hit > 0) state.selected_hit -= 1;
    // The field gives up the focus on Escape and restores its earlier text; the search is
    // emptied all the same.
    if (ImGui::IsKeyPressed(io.KeyMap[ImGuiKey_Escape], false)) state.search_text.clear();
  }
  if (left_with_enter && state.selected_hit < hits.size())
    chosen = CapRef{std::string(hits[state.selected_hit].model_id), hits[state.selected_hit].key};

  vertical_gap(6.0f);
  ImGui::BeginChild("nav-list", ImVec2(0.0f, 0.0f), false);
  if (!blank(state.search_text)) draw_search_list(state, ui, palette, hits, chosen);
  else draw_capability_tree(state, ui, palette, chosen, chosen_in_tree);
  ImGui::EndChild();

  if (chosen) {
    open_capability(state, ui, chosen->model_id, chosen->key, true);
    if (chosen_in_tree) state.reveal_capability.reset();  // the entry is in view already
    state.side_panel_open = false;  // a folded panel gives the page its room back
  }
}

// ---------------------------------------------------------------------------------------------
// Question panels

void draw_closest_panel(AppState& state, const UiContext& ui, const Palette& palette) {
  const Fonts& fonts = *ui.fonts;
  std::optional<CapRef> chosen;
  const ImRect card = framed_box(BoxStyle{palette.card, palette.border}, [&] {
    label(fonts.bold(kBodySize), palette.text, "Not read");
    label(fonts.italic(), palette.muted,
                 "Your question: " + std::string(zu::trim_white_space(state.question_text)));
    label(fonts.body(), palette.bad, state.closest->message);
    if (!state.closest->hits.empty()) {
      FlowRow row;
      const char* lead = "Closest capabilities:";
      row.next(text_width(fonts.small(), lead));
      label(fonts.small(), palette.muted, lead, false);
      for (size_t i = 0; i < state.closest->hits.size(); ++i) {
        const SearchHit& hit = state.closest->hits[i];
        std::string text = hit.title + " (" + hit.model_display + ")";
        row.next(text_width(fonts.small(), text));
        ImGui::PushID(static_cast<int>(i));
        if (link(fonts.small(), palette.accent, text, "##closest")) chosen = CapRef{std::string(hit.model_id), hit.key};
        ImGui::PopID();
      }
    }
  });
  show_asked_card(state, AskedCard::NotRead, card.Min.y, card.Max.y, std::nullopt, false);
  // The page opened takes the card away.
  if (chosen) open_capability(state, ui, chosen->model_id, chosen->key, true);
}

bool reading_panel_shown(const AppState& state, const CapPage& page) {
  if (!state.ask_outcome || !state.asked_capability) return false;
  const std::string_view model_id = page.model->id;
  if (state.asked_capability->model_id != model_id || state.asked_capability->key != page.key) return false;
  const Reading& r = *state.ask_outcome;
  return same_cap(r.hit, model_id, page.key) ||
         std::any_of(r.alternatives.begin(), r.alternatives.end(),
                     [&](const SearchHit& h) { return same_cap(h, model_id, page.key); });
}

std::optional<std::string_view> asked_result(const AppState& state, const CapPage& page) {
  if (!reading_panel_shown(state, page)) return std::nullopt;
  const Reading& r = *state.ask_outcome;
  if (!same_cap(r.hit, page.model->id, page.key) || !r.asked_result || r.asked_result->empty()) return std::nullopt;
  return *r.asked_result;
}

std::vector<std::string> asked_results(const AppState& state, const CapPage& page) {
  const std::optional<std::string_view> first = asked_result(state, page);
  if (!first) return {};
  const std::vector<std::string>& alike = state.ask_outcome->asked_alike;
  return !alike.empty() && alike.front() == *first ? alike : std::vector<std::string>{std::string(*first)};
}

std::optional<std::string_view> failed_reading_message(const AppState& state, const CapPage& page) {
  // Once the form is answered, the answer says what holds and the question's refusal no longer does.
  if (!reading_panel_shown(state, page) || page.outcome) return std::nullopt;
  const Reading& r = *state.ask_outcome;
  if (!same_cap(r.hit, page.model->id, page.key) || r.answered || r.message.empty()) return std::nullopt;
  return r.message;
}

MessageParts message_parts(std::string_view message) {
  constexpr std::string_view kSeparator = "; ";
  MessageParts out;
  for (size_t at = 0;;) {
    const size_t next = message.find(kSeparator, at);
    out.parts.push_back(message.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) break;
    at = next + kSeparator.size();
  }
  // A doubt goes on after "; " with how to change what it doubts ("a bound is no value; if 100 pc is the
  // value itself, leave out 'or more'"): that is one part with it.
  constexpr std::array<std::string_view, 3> kGoesOn{"write ", "if ", "to "};
  auto goes_on = [&](std::string_view part) {
    return std::any_of(kGoesOn.begin(), kGoesOn.end(), [&](std::string_view w) { return part.starts_with(w); });
  };
  auto is_doubt = [](std::string_view part) {
    return part.find("(it needs: ") == std::string_view::npos &&
           part.find(" stated value(s) could not be placed") == std::string_view::npos;
  };
  for (size_t i = 1; i < out.parts.size();) {
    std::string_view& before = out.parts[i - 1];
    if (!is_doubt(before) || !goes_on(out.parts[i])) {
      ++i;
      continue;
    }
    const std::string_view& part = out.parts[i];
    before = std::string_view(before.data(), static_cast<size_t>(part.data() + part.size() - before.data()));
    out.parts.erase(out.parts.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (out.parts.size() < 2) return out;
  // The reader lists what is missing first; the opening words end before that list.
  constexpr std::string_view kNeeds = "(it needs: ";
  std::string_view& first = out.parts.front();
  if (const size_t needs = first.find(kNeeds); needs != std::string_view::npos) {
    out.opening = first.substr(0, needs + 1);
    first.remove_prefix(needs + 1);
  }
  std::string_view& last = out.parts.back();
  size_t close = last.rfind(')');
  if (close == std::string_view::npos) close = last.rfind(". ");
  if (close != std::string_view::npos) {
    out.closing = last.substr(close);
    last = last.substr(0, close);
  }
  constexpr std::string_view kMore = " more not shown";
  if (last.ends_with(kMore)) {
    const std::string_view count = last.substr(0, last.size() - kMore.size());
    const char* end = count.data() + count.size();
    size_t n = 0;
    if (!count.empty() && std::from_chars(count.data(), end, n).ptr == end) {
      out.counted = n;
      out.parts.pop_back();
    }
  }
  return out;
}

MessageParts doubt_before_needs(MessageParts message) {
  if (!message.opening.empty() && message.parts.size() >= 2) std::swap(message.parts[0], message.parts[1]);
  return message;
}

std::string message_with_first_parts(const MessageParts& message, size_t keep) {
  keep = std::min(keep, message.parts.size());
  std::string out(message.opening);
  for (size_t i = 0; i < keep; ++i) {
    if (i > 0) out += "; ";
    out += message.parts[i];
  }
  const size_t rest = message.parts.size() - keep + message.counted;
  if (rest > 0) out += (keep > 0 ? "; " : "") + std::to_string(rest) + " more not shown";
  out += message.closing;
  return out;
}

std::string shown_reading_message(std::string_view message) {
  const MessageParts parts = doubt_before_needs(message_parts(message));
  if (parts.parts.size() < 2) return std::string(message);
  return message_with_first_parts(parts, parts.parts.size());
}

std::string fitted_reading_message(ImFont* font, std::string_view message, float width, int max_lines) {
  auto lines = [&](std::string_view text) {
    const std::string wrapped = wrap_at_blanks(font, text, width).text;
    return 1 + static_cast<int>(std::count(wrapped.begin(), wrapped.end(), '\n'));
  };
  const MessageParts parts = doubt_before_needs(message_parts(message));
  if (parts.parts.size() < 2) return std::string(message);
  std::string whole = message_with_first_parts(parts, parts.parts.size());
  if (lines(whole) <= max_lines) return whole;
  size_t keep = 1;
  while (keep + 1 < parts.parts.size() && lines(message_with_first_parts(parts, keep + 1)) <= max_lines) ++keep;
  return message_with_first_parts(parts, keep);
}

namespace {

// The words the reading passed over, after what it read, muted: " · skipped the words “Hello”,
// “my” and “teacher”", each quoted as the question wrote it; nothing where it passed over none.
void add_passed_over(std::vector<TextSpan>& spans, const std::vector<std::string>& words, const Fonts& fonts,
                     const Palette& palette) {
  if (words.empty()) return;
  auto muted = [&](std::string_view text) { spans.push_back({fonts.body(), palette.muted, text}); };
  muted(words.size() == 1 ? " \xC2\xB7 skipped the word " : " \xC2\xB7 skipped the words ");
  for (size_t i = 0; i < words.size(); ++i) {
    muted("\xE2\x80\x9C");
    muted(words[i]);
    const size_t left = words.size() - i - 1;
    muted(left == 0 ? "\xE2\x80\x9D" : left == 1 ? "\xE2\x80\x9D and " : "\xE2\x80\x9D, ");
  }
}

// The reading panel's first line, one paragraph, so that a long title wraps between its words
// rather than being cut.
std::vector<TextSpan> read_as_spans(const AppState& state, const CapPage& page, const Fonts& fonts,
                                    const Palette& palette) {
  std::vector<TextSpan> spans{{fonts.bold(kBodySize), palette.text, "Read as: "},
                              {fonts.bold(kBodySize), palette.accent, page.title}};
  if (!same_cap(state.ask_outcome->hit, page.model->id, page.key))
    spans.push_back({fonts.small(), palette.muted, " (your choice)"});
  if (const std::optional<std::string_view> asked = asked_result(state, page)) {
    spans.push_back({fonts.body(), palette.text, ", asking for "});
    spans.push_back({fonts.monospace(), palette.accent, *asked});
    if (page.cap_data != nullptr)
      for (const Output& out : page.cap_data->outputs)
        if (out.symbol == *asked && !out.meaning.empty()) {
          spans.push_back({fonts.body(), palette.muted, " \xE2\x80\x94 "});
          spans.push_back({fonts.body(), palette.muted, out.meaning});
          break;
        }
  }
  return spans;
}

// The values read from the question in the form's order; those the form lacks after them.
std::vector<const AskInput*> inputs_in_form_order(const std::vector<AskInput>& inputs, const ComputeRequest& form) {
  auto place = [&](const AskInput& in) {
    const auto row = std::find_if(form.inputs.begin(), form.inputs.end(),
                                  [&](const FormInput& r) { return r.symbol == in.name; });
    return row - form.inputs.begin();
  };
  std::vector<const AskInput*> ordered;
  for (const AskInput& in : inputs) ordered.push_back(&in);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const AskInput* a, const AskInput* b) { return place(*a) < place(*b); });
  return ordered;
}

// The pinned line's card: the panel's, with less margin above and below.
const ImVec2 kPinnedMargin(16.0f, 8.0f);

}  // namespace

float pinned_read_as_height(const AppState& state, const CapPage& page, const UiContext& ui, const Palette& palette) {
  const float width = ImGui::GetContentRegionAvail().x - 2.0f * kPinnedMargin.x;
  return rich_text_height(read_as_spans(state, page, *ui.fonts, palette), width) + 2.0f * kPinnedMargin.y +
         ImGui::GetStyle().ItemSpacing.y;
}

void draw_pinned_read_as(const AppState& state, const CapPage& page, const UiContext& ui, const Palette& palette) {
  const float width = ImGui::GetContentRegionAvail().x;
  const float height = pinned_read_as_height(state, page, ui, palette);
  // A window of its own over the band the page leaves free, so that the wheel over it scrolls the
  // page and no click reaches what the page hides there; the page goes on where it was.
  const ImVec2 page_goes_on = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(ImVec2(page_goes_on.x, ImGui::GetCurrentWindow()->InnerRect.Min.y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
  ImGui::BeginChild("read-as", ImVec2(width, height), false,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground);
  framed_box(BoxStyle{palette.card, palette.border, kPinnedMargin}, [&] {
    rich_text(read_as_spans(state, page, *ui.fonts, palette), ImGui::GetContentRegionAvail().x);
  });
  ImGui::EndChild();
  ImGui::PopStyleVar();
  ImGui::SetCursorScreenPos(page_goes_on);
}

std::optional<CapRef> draw_reading_panel(const AppState& state, const CapPage& page, const UiContext& ui,
                                         const Palette& palette) {
  const Fonts& fonts = *ui.fonts;
  const Reading& r = *state.ask_outcome;
  const std::string_view model_id = page.model->id;
  const bool own = same_cap(r.hit, model_id, page.key);
  std::optional<CapRef> chosen;
  framed_box(BoxStyle{palette.card, palette.border}, [&] {
    // The words passed over belong to the reading of the capability the question named; the line
    // pinned over the answer leaves them out, to keep to few lines in a small window.
    std::vector<TextSpan> read_as = read_as_spans(state, page, fonts, palette);
    if (own) add_passed_over(read_as, r.passed_over, fonts, palette);
    rich_text(read_as, ImGui::GetContentRegionAvail().x);
    label(fonts.italic(), palette.muted,
                 "Your question: " + std::string(zu::trim_white_space(state.question_text)));
    if (own && !r.inputs.empty()) {
      std::string read;
      for (const AskInput* at : inputs_in_form_order(r.inputs, page.request)) {
        const AskInput& in = *at;
        if (!read.empty()) read += ", ";
        // (A sum the reader worked out is shown as the question said it: "r = 1 Rearth + 500 km".)
        const auto said = std::find_if(r.worked_out.begin(), r.worked_out.end(),
                                       [&](const auto& w) { return w.first == in.name; });
        if (said != r.worked_out.end()) {
          read += in.name + " = " + said->second;
          continue;
        }
        read += in.name + " = " + form_value_text(in.value, input_type_of(page.request, in.name));
        if (!in.unit.empty()) read += " " + in.unit;
      }
      label(fonts.small(), palette.muted, "Read from the question: " + read + ".");
    }
    std::vector<const SearchHit*> others;
    if (!same_cap(r.hit, model_id, page.key)) others.push_back(&r.hit);
    for (const SearchHit& h : r.alternatives)
      if (!same_cap(h, model_id, page.key)) others.push_back(&h);
    if (!others.empty()) {
      FlowRow more;
      more.next(text_width(fonts.small(), "Or read as:"));
      label(fonts.small(), palette.muted, "Or read as:", false);
      for (size_t i = 0; i < others.size(); ++i) {
        const SearchHit& h = *others[i];
        std::string text = h.model_id == model_id ? h.title : h.title + " (" + h.model_display + ")";
        more.next(text_width(fonts.small(), text));
        ImGui::PushID(static_cast<int>(i));
        if (link(fonts.small(), palette.accent, text, "##reading")) chosen = CapRef{std::string(h.model_id), h.key};
        ImGui::PopID();
      }
    }
  });
  return chosen;
}

// ---------------------------------------------------------------------------------------------
// Model overview and About

ImU32 highlight_fill(const Palette& palette, bool dark) {
  return straight_from_premultiplied(scale_channels(palette.accent, dark ? 0.22f : 0.10f));
}

int topic_columns(float available_width) {
  return std::clamp(static_cast<int>(std::floor(available_width / 360.0f)), 1, 3);
}

void draw_model_overview(AppState& state, const UiContext& ui, const Palette& palette, std::string_view model_id) {
  const Fonts& fonts = *ui.fonts;
  const IndexModel* model = find_index_model(model_index(), model_id);
  if (model == nullptr) return;

  framed_box(BoxStyle{palette.card, palette.border}, [&] {
    label(fonts.bold(11.5f), palette.muted, zu::to_upper_full(model->field));
    label(fonts.bold(26.0f), palette.text, model->display);
    label(fonts.body(), palette.muted, model->summary);
    label(fonts.small(), palette.accent,
          std::to_string(capability_count(*model)) + " capabilities in " + std::to_string(model->topics.size()) +
              " topics \xC2\xB7 version " + model->version);
  });
  vertical_gap(10.0f);

  std::optional<std::string> chosen;
  const int n = topic_columns(ImGui::GetContentRegionAvail().x);
  for (size_t first = 0; first < model->topics.size(); first += static_cast<size_t>(n)) {
    ImGui::PushID(static_cast<int>(first));
    if (ImGui::BeginTable("topics", n, ImGuiTableFlags_SizingStretchSame | ImGuiTableFlags_NoPadOuterX)) {
      ImGui::TableNextRow();
      for (size_t i = first; i < std::min(first + static_cast<size_t>(n), model->topics.size()); ++i) {
        start_cell();
        const IndexTopic& topic = model->topics[i];
        ImGui::PushID(static_cast<int>(i));
        framed_box(BoxStyle{palette.card, palette.border}, [&] {
          label(fonts.bold(15.0f), palette.text, topic.name);
          vertical_gap(2.0f);
          for (const IndexCap& cap : topic.caps)
            if (link(fonts.body(), palette.accent, cap.title, cap.id.c_str())) chosen = cap.id;
        });
        ImGui::PopID();
      }
      ImGui::EndTable();
    }
    ImGui::PopID();
    vertical_gap(6.0f);
  }
  if (chosen) open_capability(state, ui, model_id, *chosen, true);
}

std::string group_thousands(uint64_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void draw_about(const UiContext& ui, ImU32 muted, ImU32 accent) {
  const Fonts& fonts = *ui.fonts;
  const ImU32 text = ImGui::GetColorU32(ImGuiCol_Text);
  label(fonts.bold(24.0f), accent, app_title());
  label(fonts.body(), text, "Version " + std::string(kProgramVersion));
  if (const IndexModel* model = find_index_model(model_index(), registry_model_id())) {
    label(fonts.body(), text,
          group_thousands(capability_count(*model)) + " capabilities in " + std::to_string(model->topics.size()) +
              " topics (model version " + model->version +
              "). More models and updates are listed at vorlan.example.");
  }
  vertical_gap(6.0f);
  label(fonts.body(), text, "Everything is computed on this computer. The app makes no network connection.");
  vertical_gap(6.0f);
  label(fonts.small(), text,
        "Keyboard: Ctrl+K search \xC2\xB7 Enter compute \xC2\xB7 \xE2\x86\x91 \xE2\x86\x93 choose a search result "
        "\xC2\xB7 Esc clear the search");
  vertical_gap(6.0f);
  label(fonts.small(), text, "Web: https://vorlan.example \xC2\xB7 Questions and reports: hello@vorlan.example");
  vertical_gap(6.0f);
  label(fonts.small(), muted,
        "\xC2\xA9 VORLAN. All rights reserved. Text is set in the DejaVu fonts: \xC2\xA9 Bitstream, Inc. "
        "(Bitstream Vera) and the DejaVu changes, which are in the public domain; used under the Bitstream "
        "Vera Fonts license.");
}

}  // namespace vorlan
