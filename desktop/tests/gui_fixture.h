// The window the scenario tests drive: a real window whose frames the application's own loop
// decides, simulated mouse and keyboard input, the glyphs and pixels of what is drawn, and the
// screenshots written for a person to look at. Without a display the tests skip; the suite runs
// them under Xvfb.
#pragma once

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <future>

#include <GLFW/glfw3.h>

#include "app_test_support.h"
#include "app_window.h"
#include "entry.h"
#include "gui_text_reading.h"
#include "imgui_impl_opengl3.h"

namespace vorlan::gui_test {

using app_test::Keys;
namespace keys = app_test;

// The window of the whole test program and the fonts baked for its OpenGL context: opening a
// window and baking the fonts take half a second, which every test would spend again. Each test
// has a Dear ImGui context of its own on it.
struct SharedWindow {
  GLFWwindow* window = nullptr;
  std::shared_ptr<Fonts> fonts;
  gui_text::GlyphTable glyphs;  // of the fonts baked so far, made again when one more is
};
inline SharedWindow& shared_window() {
  static SharedWindow* shared = new SharedWindow;  // never closed: the program's end closes it
  return *shared;
}

// Sets the window's size and waits until the window system has made it so, however long a busy
// machine takes.
inline void set_window_size(GLFWwindow* window, int width, int height) {
  glfwSetWindowSize(window, width, height);
  for (;;) {
    int w = 0;
    int h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    if (w == width && h == height) return;
    glfwWaitEventsTimeout(0.05);
  }
}

class Gui : public testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
    SharedWindow& shared = shared_window();
    if (shared.window == nullptr) {
      GuiWindow opened;
      std::optional<std::string> error = open_gl_window(opened, WindowConfig{1320, 860, true});
      ASSERT_FALSE(error.has_value()) << *error;
      set_window_icon(opened, decode_icon());
      shared.window = opened.window;
      shared.fonts = std::make_shared<Fonts>();
    }
    // As every test starts, whatever size the last one left.
    set_window_size(shared.window, 1320, 860);
    gui_.window = shared.window;
    std::optional<std::string> error = open_gui_context(gui_, false);
    if (error) shared = SharedWindow{};  // the context's failure closed the window
    ASSERT_FALSE(error.has_value()) << *error;
    ImGuiIO& io = ImGui::GetIO();
    app_test::map_keys(io);
    io.ClipboardUserData = &clipboard_;
    io.SetClipboardTextFn = [](void* user, const char* text) { *static_cast<std::string*>(user) = text; };
    io.GetClipboardTextFn = [](void* user) { return static_cast<std::string*>(user)->c_str(); };
    ui_ = window_ui_context();
    ui_.fonts = shared.fonts;
    ui_.spawn_worker = workers_.spawner();
    ui_.request_repaint = workers_.repaint_request();
  }

  void TearDown() override {
    for (auto& [path, written] : screenshots_) EXPECT_TRUE(written.get()) << "not written: " << path;
    workers_.wait();
    state_.reset();  // textures go while the OpenGL context is there
    close_gui_context(gui_);
    ui_.fonts.reset();
  }

  AppState& start(std::optional<std::string> open = std::nullopt, std::optional<std::string> theme = "light",
                  std::optional<std::string> ask = std::nullopt) {
    state_.emplace(create_app(ui_, std::move(open), std::move(theme), std::move(ask)));
    loop_ = FrameLoop{};  // the frames the window draws as it starts
    while (next_frame_wait(loop_) == FrameWait::None) draw_frame(FrameWait::None);
    return *state_;
  }

  // One frame drawn on the input as it stands; `capture` runs on its pixels, rendered for it.
  void frame(const std::function<void()>& capture = {}) { draw_frame(next_frame_wait(loop_), capture); }

  // A frame's pixels are rendered only where a test reads them (a capture, shown_pixels): the
  // software renderer takes nine tenths of a frame's time, and what the tests check of every other
  // frame is what the application lays out and draws, which Dear ImGui's draw data holds.
  void draw_frame(FrameWait waited, const std::function<void()>& capture = {}) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = size_;
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    update_frame(*state_, ui_);
    ImGui::Render();
    if (capture) {
      render_frame(gui_);
      capture();
    }
    frame_drawn(loop_, waited, ui_);
  }

  void click(ImVec2 at) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = at;
    frame();
    io.MouseDown[0] = true;
    frame();
    io.MouseDown[0] = false;
    frame();
    frame();
  }

  void press(int key, Keys mods = {}) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = mods.ctrl;
    io.KeyShift = mods.shift;
    io.KeyAlt = mods.alt;
    io.KeysDown[key] = true;
    frame();
    io.KeysDown[key] = false;
    io.KeyCtrl = io.KeyShift = io.KeyAlt = false;
    frame();
  }

  void type(const char* text) {
    ImGui::GetIO().AddInputCharactersUTF8(text);
    frame();
  }

  // The frames the window draws until it waits for input, the workers answering while it waits;
  // whether the condition holds then.
  bool frames_until(const std::function<bool()>& done) {
    return app_test::frames_until_idle(loop_, workers_, [&](FrameWait waited) { draw_frame(waited); }, done);
  }

  // The glyphs of the fonts baked so far, which the shared fonts keep from one test to the next.
  const gui_text::GlyphTable& glyph_table() const {
    gui_text::GlyphTable& table = shared_window().glyphs;
    const std::vector<const ImFont*> fonts = ui_.fonts->baked_fonts();
    if (table.made_of != gui_text::fonts_and_textures(fonts)) table = gui_text::glyph_table(fonts);
    return table;
  }

  // The glyphs and the pixels of the frame last drawn, which the window shows until it draws
  // another.
  std::vector<gui_text::DrawnGlyph> shown_glyphs() const { return gui_text::drawn_glyphs(glyph_table()); }
  std::vector<uint8_t> shown_pixels() {
    int w = 0;
    int h = 0;
    render_frame(gui_);
    return read_window_pixels(gui_, w, h);
  }

  void screenshot(const std::string& name) {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> pixels;
    frame([&] { pixels = read_window_pixels(gui_, w, h); });
    std::filesystem::create_directories(VORLAN_SCREENSHOT_DIR);
    std::string path = std::string(VORLAN_SCREENSHOT_DIR) + "/" + name + ".png";
    // Written beside the test, which goes on drawing; rows unfiltered and the fastest deflate, a
    // fourth of the default's time and no larger for the flat colours of a window.
    stbi_write_force_png_filter = 0;
    stbi_write_png_compression_level = 1;
    std::future<bool> written = std::async(std::launch::async, [path, w, h, pixels = std::move(pixels)] {
      return stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
    });
    screenshots_.emplace_back(std::move(path), std::move(written));
  }

  // The colour of one pixel of the frame as drawn.
  ImU32 window_pixel(ImVec2 at) {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> pixels;
    frame([&] { pixels = read_window_pixels(gui_, w, h); });
    const size_t i = (size_t(at.y) * size_t(w) + size_t(at.x)) * 4;
    return IM_COL32(pixels[i], pixels[i + 1], pixels[i + 2], 0xFF);
  }

  // The top bar's buttons, laid out from the right edge: About, then the theme switch.
  ImVec2 about_button() const { return ImVec2(size_.x - 14.0f - 20.0f, 9.0f + 14.0f); }
  ImVec2 theme_button() const {
    const Fonts& fonts = *ui_.fonts;
    const float pad = ImGui::GetStyle().FramePadding.x;
    const float about_w = text_width(fonts.button(), "About") + 2 * pad;
    const char* text = state_->dark ? "\xE2\x98\x80 Light" : "\xE2\x98\xBE Dark";
    const float theme_w = text_width(fonts.button(), text) + 2 * pad;
    return ImVec2(size_.x - 14.0f - about_w - ImGui::GetStyle().ItemSpacing.x - theme_w / 2, 9.0f + 14.0f);
  }

  // Resizes the window (and what the frames are laid out for).
  void resize(int width, int height) {
    set_window_size(gui_.window, width, height);
    size_ = ImVec2(float(width), float(height));
    for (int i = 0; i < 3; ++i) frame();
  }

  // The glyphs of the frame as rendered.
  std::vector<gui_text::DrawnGlyph> glyphs() {
    std::vector<gui_text::DrawnGlyph> out;
    frame([&] { out = gui_text::drawn_glyphs(glyph_table()); });
    return out;
  }

  // The texts of the tooltips shown while the mouse rests at `at`.
  std::string tooltip_text(ImVec2 at) {
    ImGui::GetIO().MousePos = at;
    frame();
    frame();
    const std::vector<gui_text::DrawnGlyph> hovered = glyphs();
    std::string tip;
    for (const ImGuiWindow* w : GImGui->Windows)
      if (gui_text::is_tooltip(w) && w->Active) tip += gui_text::text_of(hovered, w);
    return tip;
  }

  // No text of the frame runs past an edge (a glyph drawn in part), and every text cut with the
  // ellipsis shows, while hovered, a tooltip holding what precedes its ellipsis. Returns how many
  // cut texts there were.
  size_t expect_cut_texts_have_tooltips(const std::string& where) {
    SCOPED_TRACE(where);
    const std::vector<gui_text::DrawnGlyph> shown = glyphs();
    std::vector<gui_text::DrawnGlyph> ends;
    for (const gui_text::DrawnGlyph& g : shown) {
      if (gui_text::is_tooltip(g.window)) continue;
      EXPECT_FALSE(g.cut_across) << "cut: " << gui_text::text_before(shown, g, 200) << gui_text::utf8(g.c) << " in "
                                 << g.window->Name;
      if (g.c == 0x2026) ends.push_back(g);
    }
    for (const gui_text::DrawnGlyph& end : ends) {
      const std::string before = gui_text::text_before(shown, end, 6 * end.font_size);
      const std::string tip = tooltip_text(end.quad.GetCenter());
      EXPECT_NE(tip.find(before), std::string::npos) << "\"" << before << "\u2026\" has no tooltip with its whole text";
      EXPECT_EQ(tip.find("\xE2\x80\xA6"), std::string::npos) << tip;
    }
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    frame();
    return ends.size();
  }

  // The pages in one theme, for a person to compare from one build to the next: the home page,
  // the About window, the model overview and a capability page with its answer and its figures.
  // The computing time is fixed, so that two runs of one build draw the same pixels.
  void screenshot_every_page(const std::string& theme) {
    AppState& state = start(std::nullopt, theme);
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(-100, -100);
    screenshot("home-" + theme);
    state.about_open = true;
    frame();
    screenshot("about-" + theme);
    state.about_open = false;
    state.page = ModelOverviewPage{"astronomy"};
    frame();
    screenshot("overview-" + theme);

    open_capability(state, ui_, "astronomy", "stellar_luminosity", true);
    ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
    CapPage& page = std::get<CapPage>(state.page);
    ASSERT_TRUE(page.outcome && page.outcome->solved) << page.outcome->message;
    EXPECT_FALSE(page.figures.empty());
    page.outcome->elapsed_ms = 1.0;
    frame();
    screenshot("capability-" + theme);
    io.MousePos = ImVec2(800.0f, 500.0f);
    for (int i = 0; i < 10; ++i) {
      io.MouseWheel = -5.0f;
      frame();
    }
    io.MousePos = ImVec2(-100, -100);
    frame();
    screenshot("capability-figures-" + theme);
  }

  // Screenshots "{name}-1320x860" and "{name}-760x520" of the frame at the default and at the
  // smallest size; the window is at its default size again afterwards.
  void screenshot_both_sizes(const std::string& name) {
    screenshot(name + "-1320x860");
    resize(760, 520);
    screenshot(name + "-760x520");
    resize(1320, 860);
  }

  // The frame as drawn, every pixel (RGBA rows from the top).
  std::vector<uint8_t> window_pixels() {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> pixels;
    frame([&] { pixels = read_window_pixels(gui_, w, h); });
    return pixels;
  }

  std::array<int, 3> pixel_at(const std::vector<uint8_t>& pixels, ImVec2 at) const {
    const size_t i = (size_t(at.y) * size_t(size_.x) + size_t(at.x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  // The screen rectangle a texture is drawn in, in the frame last drawn.
  static std::optional<ImRect> drawn_image_rect(ImTextureID id) {
    for (const ImGuiWindow* window : GImGui->Windows) {
      if (!window->Active || window->Hidden) continue;
      const ImDrawList* dl = window->DrawList;
      for (const ImDrawCmd& cmd : dl->CmdBuffer) {
        if (cmd.UserCallback != nullptr || cmd.TextureId != id || cmd.ElemCount == 0) continue;
        ImRect rect(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
        for (unsigned i = cmd.IdxOffset; i < cmd.IdxOffset + cmd.ElemCount; ++i)
          rect.Add(dl->VtxBuffer[cmd.VtxOffset + dl->IdxBuffer[i]].pos);
        return rect;
      }
    }
    return std::nullopt;
  }

  static ImGuiWindow* page_scroll_window() {
    for (ImGuiWindow* window : GImGui->Windows)
      if (std::string_view(window->Name).starts_with("page/page-scroll")) return window;
    return nullptr;
  }

  // Scrolls the page until the texture's image is wholly in view; its rectangle then.
  std::optional<ImRect> scroll_into_view(ImTextureID id) {
    for (int i = 0; i < 10; ++i) {
      frame();
      const std::optional<ImRect> rect = drawn_image_rect(id);
      ImGuiWindow* scroll = page_scroll_window();
      if (!rect || scroll == nullptr) return std::nullopt;
      const ImRect view = scroll->InnerRect;
      if (rect->Min.y >= view.Min.y && rect->Max.y <= view.Max.y) return rect;
      ImGui::SetScrollY(scroll, scroll->Scroll.y + rect->Min.y - view.Min.y - 8.0f);
    }
    return std::nullopt;
  }

  // Scrolls the page back to its top.
  void scroll_to_top() {
    if (ImGuiWindow* scroll = page_scroll_window()) ImGui::SetScrollY(scroll, 0.0f);
    frame();
    frame();
  }

  ImVec2 size_{1320.0f, 860.0f};
  GuiWindow gui_;
  UiContext ui_;
  app_test::WorkerCounter workers_;
  FrameLoop loop_;
  std::optional<AppState> state_;
  std::string clipboard_;
  std::vector<std::pair<std::string, std::future<bool>>> screenshots_;  // being written
};

// The glyphs of a window and its children with where each is, in drawing order, as one text
// without blanks.
struct PlacedText {
  std::string text;
  std::vector<std::pair<size_t, const gui_text::DrawnGlyph*>> starts;  // byte offset of each glyph
  const gui_text::DrawnGlyph* at(size_t offset) const {
    for (const auto& [start, glyph] : starts)
      if (start == offset) return glyph;
    return nullptr;
  }
};
inline PlacedText placed_text(const std::vector<gui_text::DrawnGlyph>& glyphs, std::string_view window_name) {
  PlacedText out;
  for (const gui_text::DrawnGlyph& g : glyphs) {
    if (!std::string_view(g.window->Name).starts_with(window_name)) continue;
    out.starts.emplace_back(out.text.size(), &g);
    out.text += gui_text::utf8(g.c);
  }
  return out;
}

inline std::string without_blanks(std::string_view text) {
  std::string out(text);
  std::erase(out, ' ');
  return out;
}

// Whether every glyph of the text from byte `from` to `to` lies in the page's view.
inline bool in_view(const PlacedText& text, size_t from, size_t to, const ImGuiWindow& scroll) {
  const ImRect& view = scroll.InnerRect;
  for (const auto& [start, g] : text.starts)
    if (start >= from && start < to && (g->quad.Min.y < view.Min.y || g->quad.Max.y > view.Max.y)) return false;
  return true;
}

// Whether an input's symbol is drawn in view as its form row's label (the monospace font).
inline bool input_label_in_view(const PlacedText& text, const std::string& symbol, const ImGuiWindow& scroll,
                         const ImFont* monospace) {
  for (size_t at = text.text.find(symbol); at != std::string::npos; at = text.text.find(symbol, at + 1)) {
    const gui_text::DrawnGlyph* g = text.at(at);
    if (g != nullptr && g->font == monospace && in_view(text, at, at + symbol.size(), scroll)) return true;
  }
  return false;
}

// Whether the glyphs of the text from byte `from` to `to` are in the page's view and none lies
// under a window drawn over the page (the line the page pins at the top of its view).
inline bool seen(const PlacedText& text, size_t from, size_t to, const ImGuiWindow& scroll) {
  if (!in_view(text, from, to, scroll)) return false;
  for (const ImGuiWindow* over : GImGui->Windows) {
    if (!over->Active || over->ParentWindow != &scroll) continue;
    for (const auto& [start, g] : text.starts)
      if (start >= from && start < to && g->window != over && over->Rect().Overlaps(g->quad)) return false;
  }
  return true;
}

// Whether the text, without blanks, is drawn somewhere on the page where it can be read.
inline bool seen_anywhere(const PlacedText& text, const std::string& what, const ImGuiWindow& scroll) {
  for (size_t at = text.text.find(what); at != std::string::npos; at = text.text.find(what, at + 1))
    if (seen(text, at, at + what.size(), scroll)) return true;
  return false;
}

// The centre of the text (without blanks) drawn in `font` in the window or its children, where
// it is drawn first.
inline std::optional<ImVec2> centre_of(const std::vector<gui_text::DrawnGlyph>& glyphs, std::string_view window_name,
                                const std::string& what, const ImFont* font) {
  const PlacedText text = placed_text(glyphs, window_name);
  for (size_t at = text.text.find(what); at != std::string::npos; at = text.text.find(what, at + 1)) {
    ImRect rect(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const auto& [start, g] : text.starts)
      if (start >= at && start < at + what.size() && g->font == font) rect.Add(g->quad);
    if (rect.Min.x < rect.Max.x) return rect.GetCenter();
  }
  return std::nullopt;
}

// How a question is asked from the question field.
enum class AskBy { Enter, AskButton };

// Named after Gui, so that the suite's run under Xvfb (the filter Gui*) runs these too.
class GuiAnswerInView : public Gui {
 protected:
  // Types the question into the question field, emptied first, and asks it; then the frames that
  // the window draws until it waits for input.
  void ask(const std::string& question, AskBy by) {
    click(ImVec2(300.0f, 9.0f + 14.0f));  // the question field
    press(keys::kA, Keys{.ctrl = true});
    press(keys::kBackspace);
    type(question.c_str());
    if (by == AskBy::Enter) {
      press(keys::kEnter);
    } else {
      frame();
      const std::optional<ImVec2> button = centre_of(shown_glyphs(), "top", "Ask", ui_.fonts->button());
      ASSERT_TRUE(button.has_value());
      click(*button);
    }
    // The mouse stays where it was.
    ASSERT_TRUE(std::holds_alternative<CapPage>(state_->page));
    ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state_->page).running; }));
  }

  // Asks the question in a window of each theme at 760 by 520 and at 1100 by 700, and runs
  // check(state, theme, size) on each, the size written "760x520".
  template <typename Check>
  void ask_in_each_window(const std::string& question, Check check) {
    for (const char* theme : {"light", "dark"}) {
      for (auto [width, height] : {std::pair{760, 520}, std::pair{1100, 700}}) {
        const std::string at_size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(std::string(theme) + ", " + at_size);
        AppState& state = start(std::nullopt, theme);
        resize(width, height);
        ASSERT_NO_FATAL_FAILURE(ask(question, AskBy::Enter));
        check(state, std::string(theme), at_size);
        resize(1320, 860);
        state_.reset();
      }
    }
  }

  // Clicks the page's button whose label is drawn in `font`, scrolled with the wheel from the
  // page's top just far enough to show it, and draws what the window draws.
  void click_page_button(const std::string& text, const ImFont* font) {
    ASSERT_NO_FATAL_FAILURE(wheel_to_top());
    std::optional<ImVec2> button = centre_of(shown_glyphs(), "page", text, font);
    for (int i = 0; i < 40 && !button; ++i) {
      ASSERT_NO_FATAL_FAILURE(wheel(-1.0f));
      button = centre_of(shown_glyphs(), "page", text, font);
    }
    ASSERT_TRUE(button.has_value()) << text;
    ASSERT_FALSE(seen_now({"Answer"})) << "the result is in view before " << text;
    click(*button);
    ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state_->page).running; }));
  }

  // Turns the wheel over the page, the mouse still afterwards, and draws what the window draws.
  void wheel(float turn) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(size_.x - 60.0f, size_.y / 2);
    io.MouseWheel = turn;
    frame();
    io.MousePos = ImVec2(-100, -100);
    ASSERT_TRUE(frames_until([] { return true; }));
  }
  void wheel_to_top() { wheel(100.0f); }

  // Whether each text is seen on the page in the frame the window shows now, drawing none.
  ::testing::AssertionResult seen_now(const std::vector<std::string>& texts) {
    const std::vector<gui_text::DrawnGlyph> glyphs = shown_glyphs();
    const PlacedText text = placed_text(glyphs, "page");
    const ImGuiWindow* scroll = page_scroll_window();
    if (scroll == nullptr) return ::testing::AssertionFailure() << "no page";
    for (const std::string& s : texts)
      if (!seen_anywhere(text, s, *scroll)) return ::testing::AssertionFailure() << s << " not seen in " << text.text;
    return ::testing::AssertionSuccess();
  }

  // The window shows what it would after one more input that changes nothing (Shift pressed and
  // released): everything the page asked for was drawn without it.
  void expect_settled() {
    const std::vector<uint8_t> still = shown_pixels();
    press(keys::kLeftShift, Keys{.shift = true});
    ASSERT_TRUE(frames_until([] { return true; }));
    EXPECT_TRUE(still == shown_pixels()) << "the frame shown with the mouse still is not the one after Shift";
  }

  // Empties the question field and types the question into it, which keeps the keyboard focus.
  void type_question(const std::string& question) {
    click(ImVec2(300.0f, 9.0f + 14.0f));  // the question field
    press(keys::kA, Keys{.ctrl = true});
    press(keys::kBackspace);
    type(question.c_str());
  }

  // Where the mouse rests over the page while a question is asked.
  ImVec2 still_mouse() const { return ImVec2(std::round(size_.x * 0.62f), std::round(size_.y * 0.6f)); }

  // Moves the mouse over the page to `at`, turns the wheel there and leaves the mouse there; then
  // the frames the window draws.
  void wheel_at(ImVec2 at, float turn) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = at;
    frame();
    io.MouseWheel = turn;
    frame();
    ASSERT_TRUE(frames_until([] { return true; }));
  }

  // The texts of the hover texts open in the frame the window shows now, drawing none.
  std::string open_hover_texts() const {
    const std::vector<gui_text::DrawnGlyph> glyphs = shown_glyphs();
    std::string tips;
    for (const ImGuiWindow* w : GImGui->Windows)
      if (gui_text::is_tooltip(w) && w->Active) tips += "[" + gui_text::text_of(glyphs, w) + "]";
    return tips;
  }

  // Whether the page is scrolled to its bottom, or to its top, in the frame shown now.
  bool scrolled_to(bool bottom) const {
    const ImGuiWindow* scroll = page_scroll_window();
    return scroll != nullptr && (bottom ? scroll->Scroll.y >= scroll->ScrollMax.y - 0.5f : scroll->Scroll.y == 0.0f);
  }
};

}  // namespace vorlan::gui_test
