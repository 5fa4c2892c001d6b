// The frame update: worker results in, the theme's colours, the window-wide shortcuts, then the
// four regions in order: top bar, side panel, central page, About window.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app.h"
#include "app_ui.h"
#include "entry.h"

namespace vorlan {

namespace {

constexpr int kKeyK = 'K';  // the GLFW code of the K key, which the key array is indexed by
constexpr float kSidePanelWidth = 330.0f;  // at first

ImU32 hex(uint32_t rgb) { return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF); }

bool key_pressed(int index) { return index >= 0 && ImGui::IsKeyPressed(index, true); }

// Takes a key out of this frame's input, so that no widget drawn later sees it.
void consume_key(int index) {
  ImGuiIO& io = ImGui::GetIO();
  if (index < 0) return;
  io.KeysDown[index] = false;
  io.KeysDownDuration[index] = -1.0f;
}

int enter_key() { return ImGui::GetIO().KeyMap[ImGuiKey_Enter]; }
int keypad_enter_key() { return ImGui::GetIO().KeyMap[ImGuiKey_KeyPadEnter]; }

// Whether a text field holds the keyboard focus.
bool text_field_focused() {
  ImGuiContext& g = *GImGui;
  return g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID;
}

void apply_message(CapPage& page, WorkerMessage&& message, const UiContext& ui) {
  if (Computed* c = std::get_if<Computed>(&message)) {
    page.running = false;
    page.figure_request = std::move(c->figure_request);
    page.outcome = std::move(c->outcome);
    page.figures = load_figure_textures(std::move(c->figures), ui);
    page.figures_dark = c->dark;
    return;
  }
  FiguresRedrawn& r = std::get<FiguresRedrawn>(message);
  page.figures = load_figure_textures(std::move(r.figures), ui);
  page.figures_dark = r.dark;
}

// A refusal of the computation the user asked for is shown as a question's refusal is: the input
// its message names takes the focus, in view with the message.
void show_refused_input(AppState& state, const CapPage& page) {
  if (!page.outcome || page.outcome->solved || state.card_to_show != AskedCard::Result) return;
  std::optional<FormField> to_fill = input_to_fill({}, page.outcome->message, page.request);
  if (!to_fill) return;
  state.missing_input = std::move(to_fill);
  state.card_to_show = AskedCard::Refusal;
}

uint64_t generation_of(const WorkerMessage& m) {
  return std::visit([](const auto& v) { return v.generation; }, m);
}

// A borderless window at a fixed place, painted with `fill` and outlined in `outline`.
void push_panel_style(ImU32 fill, ImU32 outline, ImVec2 padding, float border) {
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, padding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, border);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, fill);
  ImGui::PushStyleColor(ImGuiCol_Border, outline);
}

void pop_panel_style() {
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
}

// Keeps the floating window `name` wholly inside the area: made smaller where it is larger than
// the area, and moved in where it reaches past an edge (the window remembers where it was, also
// after the area has shrunk).
void keep_window_inside(const std::string& name, ImVec2 origin, ImVec2 size) {
  const ImGuiWindow* window = ImGui::FindWindowByName(name.c_str());
  if (window == nullptr) return;
  const ImVec2 extent(std::min(window->Size.x, size.x), std::min(window->Size.y, size.y));
  if (extent.x != window->Size.x || extent.y != window->Size.y) ImGui::SetNextWindowSize(extent);
  const ImVec2 at(std::clamp(window->Pos.x, origin.x, origin.x + size.x - extent.x),
                  std::clamp(window->Pos.y, origin.y, origin.y + size.y - extent.y));
  if (at.x != window->Pos.x || at.y != window->Pos.y) ImGui::SetNextWindowPos(at);
}

// Whether the window's contents drawn in this frame measure otherwise than the size the frame was
// laid out with: the next frame lays the window out anew.
bool contents_resized(const ImGuiWindow& window) {
  // The sizes as the window's next Begin measures them, truncated as Dear ImGui truncates them.
  auto measured = [](float max, float start, float explicit_size) {
    return explicit_size != 0.0f ? explicit_size : static_cast<float>(static_cast<int>(max - start));
  };
  const ImGuiWindowTempData& dc = window.DC;
  const ImVec2 ideal(std::max(dc.CursorMaxPos.x, dc.IdealMaxPos.x), std::max(dc.CursorMaxPos.y, dc.IdealMaxPos.y));
  const ImVec2 fixed = window.ContentSizeExplicit;
  return measured(dc.CursorMaxPos.x, dc.CursorStartPos.x, fixed.x) != window.ContentSize.x ||
         measured(dc.CursorMaxPos.y, dc.CursorStartPos.y, fixed.y) != window.ContentSize.y ||
         measured(ideal.x, dc.CursorStartPos.x, fixed.x) != window.ContentSizeIdeal.x ||
         measured(ideal.y, dc.CursorStartPos.y, fixed.y) != window.ContentSizeIdeal.y;
}

constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollbar |
                                         ImGuiWindowFlags_NoScrollWithMouse;

}  // namespace

Palette palette_for(bool dark) {
  // Every text reaches 4.5:1 against what it stands on: the light theme's muted, accent and good
  // are their hues darkened just enough (from #6b6878, #e0306f and #128a5e), the muted one so
  // far that it holds on a hovered or highlighted row as well.
  if (dark)
    return {hex(0x121117), hex(0x17161d), hex(0x1d1c25), hex(0x302e3b), hex(0xe8e6ef),
            hex(0xa09dac), hex(0xff5c93), hex(0x3dd69b), hex(0xff8a7a), hex(0x14131a)};
  return {hex(0xf5f4f8), hex(0xeeecf3), hex(0xffffff), hex(0xe0dee8), hex(0x1d1b26),
          hex(0x605d6d), hex(0xc62a62), hex(0x11865b), hex(0xb43a2a), hex(0xfaf9fc)};
}

void drain_results(AppState& state, const UiContext& ui) {
  const uint64_t current = state.job_generation;
  for (;;) {
    TryRecv<WorkerMessage> got = state.results_rx.try_recv();
    if (got.status != RecvStatus::Received) break;
    CapPage* page = open_cap_page(state);
    // A message of an older job, or one that finds no capability page, is dropped with all it owns.
    if (page == nullptr || generation_of(*got.value) != current) continue;
    const bool computed = std::holds_alternative<Computed>(*got.value);
    apply_message(*page, std::move(*got.value), ui);
    if (computed) show_refused_input(state, *page);
  }
}

void update_frame(AppState& state, UiContext& ui) {
  ui.wants_animation = false;
  drain_results(state, ui);
  const Palette palette = palette_for(state.dark);
  ImGuiIO& io = ImGui::GetIO();

  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const ImVec2 origin = viewport->WorkPos;
  const ImVec2 size = viewport->WorkSize;
  // The side panel at the width it was given (330 at first) folds where it would leave the page
  // too narrow for a figure.
  const ImGuiWindow* nav = ImGui::FindWindowByName("nav");
  const bool folded = side_panel_folds(size.x, nav != nullptr ? nav->Size.x : kSidePanelWidth);
  if (!folded) state.side_panel_open = false;

  // The text field that has the keyboard focus while the folded panel is hidden, to be given back
  // when Escape hides the panel; a widget held down (the button that shows the panel) keeps it.
  if (!state.side_panel_open) {
    if (text_field_focused()) state.focus_before_panel = GImGui->ActiveId;
    else if (GImGui->ActiveId == 0) state.focus_before_panel = 0;
  }
  // Ctrl+K, whatever else is held and wherever the focus is: the side panel focuses its field.
  if (io.KeyCtrl && key_pressed(kKeyK)) {
    consume_key(kKeyK);
    state.focus_search = true;
    if (folded) state.side_panel_open = true;
  }
  const bool nothing_focused = !text_field_focused();
  // Escape hides the folded panel shown over the page, its search emptied, while the focus is in
  // the panel or in no text field (the About window, over the panel, goes first then), and gives
  // the focus back to the text field that had it before the panel was shown.
  const bool escape = ImGui::IsKeyPressed(io.KeyMap[ImGuiKey_Escape], false);
  const ImGuiWindow* focus_window = GImGui->ActiveIdWindow;
  const bool focus_in_panel = GImGui->ActiveId != 0 && focus_window != nullptr && nav != nullptr &&
                              focus_window->RootWindow == nav;
  if (folded && state.side_panel_open && escape && (focus_in_panel || (nothing_focused && !state.about_open))) {
    state.search_text.clear();
    state.side_panel_open = false;
    state.focus_given_back = state.focus_before_panel;
  }
  if (io.KeyCtrl && enter_pressed()) {
    consume_key(enter_key());
    consume_key(keypad_enter_key());
    start_compute_shown(state, ui);
  } else if (std::holds_alternative<CapPage>(state.page) && nothing_focused && enter_pressed()) {
    // Enter with any modifiers, left for the widgets to see as well.
    start_compute_shown(state, ui);
  }

  // Top bar: the window's width, as high as its contents.
  push_panel_style(palette.panel, palette.border, ImVec2(14.0f, 9.0f), 1.0f);
  ImGui::SetNextWindowPos(origin);
  ImGui::SetNextWindowSizeConstraints(ImVec2(size.x, 0.0f), ImVec2(size.x, FLT_MAX));
  ImGui::Begin("top", nullptr, kPanelFlags | ImGuiWindowFlags_AlwaysAutoResize);
  const bool switch_clicked = draw_top_bar(state, ui, palette.accent, folded);
  const float top_height = ImGui::GetWindowHeight();
  ImGui::End();
  pop_panel_style();
  // Popping restores the colours pushed over the old theme's style; the new one comes after.
  if (switch_clicked) switch_theme(state, ui);

  // Side panel: below the top bar, 330 points wide at first, resizable within 250 to 560. Folded,
  // it is drawn only while open, the same panel over the page's left part. Beside the page, it
  // is no wider than leaves the page its room: dragging its edge never folds it.
  const float below = std::max(size.y - top_height, 1.0f);
  const float widest = folded ? std::min(560.0f, size.x) : std::min(560.0f, std::floor(size.x - least_page_width()));
  const float max_width = std::max(widest, 250.0f);
  const bool over_page = folded && state.side_panel_open;
  float side_width = 0.0f;
  if (!folded || over_page) {
    push_panel_style(palette.panel, palette.border, ImVec2(12.0f, 12.0f), 1.0f);
    ImGui::SetNextWindowPos(ImVec2(origin.x, origin.y + top_height));
    ImGui::SetNextWindowSize(ImVec2(kSidePanelWidth, below), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSizeConstraints(ImVec2(250.0f, below), ImVec2(max_width, below));
    ImGui::Begin("nav", nullptr, kPanelFlags);
    draw_side_panel(state, ui, palette);
    if (!folded) side_width = ImGui::GetWindowWidth();
    ImGui::End();
    pop_panel_style();
  }

  // Central page: what remains, behind the side panel shown over it. A click on the page closes
  // that panel.
  push_panel_style(palette.bg, palette.border, ImVec2(kPageMarginX, 14.0f), 0.0f);
  ImGui::SetNextWindowPos(ImVec2(origin.x + side_width, origin.y + top_height));
  ImGui::SetNextWindowSize(ImVec2(std::max(size.x - side_width, 1.0f), below));
  ImGui::Begin("page", nullptr, kPanelFlags | ImGuiWindowFlags_NoResize);
  if (over_page) ImGui::BringWindowToDisplayBack(ImGui::GetCurrentWindow());
  const bool page_clicked =
      ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
  draw_page_column(state, ui, palette);
  ImGui::End();
  pop_panel_style();
  if (over_page && page_clicked) state.side_panel_open = false;

  // About: shown while about_open. Its close button, the About button and Esc close it; Esc
  // belongs to a text field that holds the keyboard focus (the search field empties on it), so
  // it closes the window only when none does.
  bool open = state.about_open;
  if (open && nothing_focused && escape) open = false;
  if (open) {
    const std::string title = "About " + app_title();
    ImGui::SetNextWindowSize(ImVec2(420.0f, 0.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowPos(ImVec2(origin.x + size.x * 0.5f, origin.y + size.y * 0.4f), ImGuiCond_FirstUseEver,
                            ImVec2(0.5f, 0.5f));
    keep_window_inside(title, origin, size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(14.0f, 12.0f));
    if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings))
      draw_about(ui, palette.muted, palette.accent);
    ImGui::End();
    ImGui::PopStyleVar();
  }
  state.about_open = open;
  state.focus_given_back = 0;  // taken by the field in this frame
}

bool frame_left_changes() {
  const ImGuiContext& g = *GImGui;
  if (g.NavAnyRequest) return true;  // a keyboard focus asked for, given in the next frame
  for (const ImGuiWindow* w : g.Windows) {
    if (!w->Active || w->SkipItems) continue;
    if (w->ScrollTarget.x < FLT_MAX || w->ScrollTarget.y < FLT_MAX) return true;
    if (w->Hidden || w->AutoFitFramesX > 0 || w->AutoFitFramesY > 0 || contents_resized(*w)) return true;
  }
  return false;
}

FrameWait next_frame_wait(const FrameLoop& loop) {
  if (loop.frames_left > 0 || (loop.changes_left && loop.change_frames < kChangeFrames)) return FrameWait::None;
  return loop.animating ? FrameWait::Animation : FrameWait::WakeUp;
}

void frame_drawn(FrameLoop& loop, FrameWait waited, const UiContext& ui) {
  if (waited == FrameWait::WakeUp) {
    loop.frames_left = kWakeFrames - 1;
    loop.change_frames = 0;
  } else if (waited == FrameWait::Animation) {
    loop.change_frames = 0;
  } else if (loop.frames_left > 0) {
    --loop.frames_left;
  } else {
    ++loop.change_frames;
  }
  loop.animating = ui.wants_animation;
  loop.changes_left = frame_left_changes();
}

}  // namespace vorlan
