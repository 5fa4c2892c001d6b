// Scenario tests in a real window: the application's frame update driven with simulated mouse and
// keyboard input, drawn by OpenGL, with screenshots written for a person to look at. Without a
// display they skip; the test suite runs them under Xvfb.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <GLFW/glfw3.h>

#include "app_test_support.h"
#include "app_window.h"
#include "entry.h"
#include "gui_text_reading.h"
#include "imgui_impl_opengl3.h"

namespace vorlan {
namespace {

using app_test::Keys;
namespace keys = app_test;

class Gui : public testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
    std::optional<std::string> error = open_gui_window(gui_, WindowConfig{1320, 860, true}, false);
    ASSERT_FALSE(error.has_value()) << *error;
    ImGuiIO& io = ImGui::GetIO();
    app_test::map_keys(io);
    io.ClipboardUserData = &clipboard_;
    io.SetClipboardTextFn = [](void* user, const char* text) { *static_cast<std::string*>(user) = text; };
    io.GetClipboardTextFn = [](void* user) { return static_cast<std::string*>(user)->c_str(); };
    ui_ = window_ui_context();
    ui_.spawn_worker = workers_.spawner();
    ui_.request_repaint = workers_.repaint_request();
  }

  void TearDown() override {
    workers_.wait();
    state_.reset();  // textures go while the OpenGL context is there
    close_gui_context(gui_);
    ui_.fonts.reset();
    if (gui_.window != nullptr) close_gui_window(gui_);
  }

  AppState& start(std::optional<std::string> open = std::nullopt, std::optional<std::string> theme = "light",
                  std::optional<std::string> ask = std::nullopt) {
    state_.emplace(create_app(ui_, std::move(open), std::move(theme), std::move(ask)));
    loop_ = FrameLoop{};  // the frames the window draws as it starts
    while (next_frame_wait(loop_) == FrameWait::None) draw_frame(FrameWait::None);
    return *state_;
  }

  // One frame drawn on the input as it stands; `capture` runs on the rendered frame before it is
  // shown.
  void frame(const std::function<void()>& capture = {}) { draw_frame(next_frame_wait(loop_), capture); }

  void draw_frame(FrameWait waited, const std::function<void()>& capture = {}) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = size_;
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    update_frame(*state_, ui_);
    ImGui::Render();
    render_frame(gui_);
    if (capture) capture();
    swap_frame(gui_);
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

  // The glyphs and the pixels of the frame last drawn, which the window shows until it draws
  // another.
  std::vector<gui_text::DrawnGlyph> shown_glyphs() const { return gui_text::drawn_glyphs(ui_.fonts->baked_fonts()); }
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
    const std::string path = std::string(VORLAN_SCREENSHOT_DIR) + "/" + name + ".png";
    EXPECT_NE(stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4), 0) << path;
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
    glfwSetWindowSize(gui_.window, width, height);
    // Until the window system has made it so, however long a busy machine takes.
    for (;;) {
      int w = 0;
      int h = 0;
      glfwGetFramebufferSize(gui_.window, &w, &h);
      if (w == width && h == height) break;
      glfwWaitEventsTimeout(0.05);
    }
    size_ = ImVec2(float(width), float(height));
    for (int i = 0; i < 3; ++i) frame();
  }

  // The glyphs of the frame as rendered.
  std::vector<gui_text::DrawnGlyph> glyphs() {
    std::vector<gui_text::DrawnGlyph> out;
    frame([&] { out = gui_text::drawn_glyphs(ui_.fonts->baked_fonts()); });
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
};

TEST_F(Gui, HomePageAndTheAboutWindow) {
  AppState& state = start();
  EXPECT_TRUE(std::holds_alternative<HomePage>(state.page));
  screenshot("home-light");

  click(about_button());
  ASSERT_TRUE(state.about_open);
  frame();
  ImGuiWindow* about = ImGui::FindWindowByName("About VORLAN Astronomy");
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->WasActive);
  screenshot("about");

  // Its close button, at the right end of the title bar, is what clears the flag.
  const ImRect bar = about->TitleBarRect();
  const float button = ImGui::GetFontSize();
  click(ImVec2(bar.Max.x - ImGui::GetStyle().FramePadding.x - button * 0.5f, bar.GetCenter().y));
  EXPECT_FALSE(state.about_open);
  click(about_button());
  EXPECT_TRUE(state.about_open);
}

// The About window's fill follows the theme that is switched to while it is open.
TEST_F(Gui, TheAboutWindowFollowsATheThemeSwitch) {
  for (const char* start_theme : {"light", "dark"}) {
    SCOPED_TRACE(start_theme);
    AppState& state = start(std::nullopt, start_theme);
    click(about_button());
    ASSERT_TRUE(state.about_open);
    click(theme_button());
    ASSERT_NE(state.dark, std::string(start_theme) == "dark");
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    frame();
    const ImGuiWindow* about = ImGui::FindWindowByName("About VORLAN Astronomy");
    ASSERT_NE(about, nullptr);
    // A point of the window's body below its last line of text.
    const ImVec2 at(about->Pos.x + about->Size.x - 8.0f, about->Pos.y + about->Size.y - 5.0f);
    const ImU32 fill = window_pixel(at);
    const ImU32 card = palette_for(state.dark).card;
    EXPECT_EQ(fill, card) << std::hex << fill << " against the card " << card;
    screenshot(std::string("about-") + start_theme + "-switched");
    state_.reset();
  }
}

// Characters that the carried faces have, in the question's italic line and in the field: none
// is drawn as the fallback "?".
TEST_F(Gui, APageShowsTheCharactersTheFontsHave) {
  AppState& state = start();
  click(ImVec2(400.0f, 9.0f + 14.0f));  // the question field
  type("2 M\xE2\x98\x89 \xE2\x98\x85 \xD0\x96");
  press(keys::kEnter);
  EXPECT_EQ(state.question_text, "2 M\xE2\x98\x89 \xE2\x98\x85 \xD0\x96");
  ImGui::GetIO().MousePos = ImVec2(-100, -100);
  const std::vector<gui_text::DrawnGlyph> shown = glyphs();
  // Blanks are not drawn: the line reads "Yourquestion:2M☉★Ж".
  const std::string page = gui_text::text_within(shown, "page");
  EXPECT_NE(page.find("Yourquestion:2M\xE2\x98\x89\xE2\x98\x85\xD0\x96"), std::string::npos) << page;
  const std::string top = gui_text::text_within(shown, "top");
  EXPECT_NE(top.find("2M\xE2\x98\x89\xE2\x98\x85\xD0\x96"), std::string::npos) << top;
  // The italic line, and nothing else, is drawn from the italic font: every one of its glyphs.
  std::string italic;
  for (const gui_text::DrawnGlyph& g : shown)
    if (g.font == ui_.fonts->italic()) italic += gui_text::utf8(g.c);
  EXPECT_EQ(italic, "Yourquestion:2M\xE2\x98\x89\xE2\x98\x85\xD0\x96");
  screenshot("symbols-light");
}

// The Julian date of 2000-01-01 12:00 is shown with every digit of the day, and at 01:00 the
// modified Julian date too.
TEST_F(Gui, TheJulianDateShowsItsWholeDay) {
  AppState& state = start(std::string("astronomy/julian_date"));
  ASSERT_TRUE(std::holds_alternative<CapPage>(state.page));
  ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
  const CapPage& page = std::get<CapPage>(state.page);
  ASSERT_TRUE(page.outcome && page.outcome->solved) << page.outcome->message;
  ASSERT_FALSE(page.outcome->rows.empty());
  EXPECT_EQ(page.outcome->rows[0].symbol, "JD");
  EXPECT_EQ(page.outcome->rows[0].value_text, "2451545");
  ImGui::GetIO().MousePos = ImVec2(-100, -100);
  const std::string text = gui_text::text_within(glyphs(), "page");
  EXPECT_NE(text.find("JD=2451545"), std::string::npos) << text;
  screenshot("julian-date-light");

  // At 01:00 the card and the explanation give the modified Julian date with its hour:
  // 51544 + 1/24 = 51544.0416667 at the answer's 12 digits, not 51544.
  state.question_text = "Julian date: year = 2000, month = 1, day = 1, hour = 1";
  ask_question(state, ui_);
  ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
  ImGui::GetIO().MousePos = ImVec2(-100, -100);
  std::string shown = gui_text::text_within(glyphs(), "page");
  EXPECT_NE(shown.find("JD=2451544.54167"), std::string::npos) << shown;
  screenshot("julian-date-one-hour-light");
  // Down the page to the second value and the explanation.
  bool mjd = false;
  bool explained = false;
  for (int i = 0; i < 6 && !(mjd && explained); ++i) {
    ImGuiWindow* scroll = page_scroll_window();
    ASSERT_NE(scroll, nullptr);
    ImGui::SetScrollY(scroll, scroll->Scroll.y + 150.0f);
    frame();
    shown = gui_text::text_within(glyphs(), "page");
    mjd = mjd || shown.find("MJD=51544.0416667") != std::string::npos;
    explained = explained || shown.find("isJuliandate2451544.54167andmodifiedJuliandate51544.0416667") != std::string::npos;
  }
  EXPECT_TRUE(mjd) << shown;
  EXPECT_TRUE(explained) << shown;
  screenshot("julian-date-one-hour-explained-light");
}

// Where a text does not fit, it ends in an ellipsis and shows its whole text when hovered: the
// tree's long entries, the overview's links in three columns at 1600 units, and every page at the
// smallest window (760 by 520).
TEST_F(Gui, TextsCutAtAnEdgeShowTheirWholeText) {
  AppState& state = start(std::string("astronomy/distance_from_flux"));
  ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
  ImGui::GetIO().MousePos = ImVec2(-100, -100);
  // The entry "Distance from luminosity and flux (inverse-square law)" is wider than the panel.
  EXPECT_GE(expect_cut_texts_have_tooltips("capability page, 1320 wide"), 1u);

  resize(1600, 1000);
  state.page = HomePage{};
  frame();
  expect_cut_texts_have_tooltips("overview, 1600 wide");
  screenshot("overview-1600");

  resize(760, 520);
  expect_cut_texts_have_tooltips("overview, smallest window");
  screenshot("smallest-overview");
  open_capability(state, ui_, "astronomy", "kepler_position_at_time", true);
  ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
  ImGui::GetIO().MousePos = ImVec2(-100, -100);
  expect_cut_texts_have_tooltips("capability page, smallest window");
  screenshot("smallest-capability");
  // Down the page to the inputs, the answer and the figures.
  for (int step = 0; step < 6; ++step) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(560.0f, 300.0f);
    io.MouseWheel = -4.0f;
    frame();
    io.MousePos = ImVec2(-100, -100);
    expect_cut_texts_have_tooltips("capability page, smallest window, scrolled " + std::to_string(step + 1));
    if (step == 1) screenshot("smallest-capability-inputs");
  }
  screenshot("smallest-capability-scrolled");
}

std::string sample_figure_svg() {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"520\" height=\"340\" viewBox=\"0 0 520 340\">"
      "<rect width=\"520\" height=\"340\" fill=\"#ffffff\"/>"
      "<line x1=\"50\" y1=\"300\" x2=\"500\" y2=\"300\" stroke=\"#555\"/>"
      "<line x1=\"50\" y1=\"20\" x2=\"50\" y2=\"300\" stroke=\"#555\"/><polyline fill=\"none\" stroke=\"#e0306f\" "
      "stroke-width=\"2\" points=\"";
  for (int i = 0; i <= 45; ++i) {
    double x = 50 + i * 10;
    double y = 300 - 260 * (1 - 1 / (1 + i * 0.15));
    svg += std::to_string(x) + "," + std::to_string(y) + " ";
  }
  svg += "\"/><text x=\"60\" y=\"40\" font-family=\"sans-serif\" font-size=\"14\" fill=\"#333\">M against d</text>"
         "</svg>";
  return svg;
}

TEST_F(Gui, SearchOpenComputeCopyAndSwitchTheme) {
  AppState& state = start();
  press(keys::kK, Keys{.ctrl = true});
  frame();
  type("absolute magnitude");
  EXPECT_EQ(state.search_text, "absolute magnitude");
  press(keys::kEnter);
  ASSERT_TRUE(std::holds_alternative<CapPage>(state.page));
  EXPECT_EQ(std::get<CapPage>(state.page).key, "absolute_magnitude");
  ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
  const CapPage& page = std::get<CapPage>(state.page);
  ASSERT_TRUE(page.outcome.has_value());
  ASSERT_EQ(page.outcome->outcome, "SOLVED") << page.outcome->message;

  // Figures as a worker brings them, drawn from an SVG document.
  FigureView view{"m-vs-d", "Absolute magnitude against distance", "The curve passes through the worked example.",
                  sample_figure_svg(), nullptr};
  view.image = std::make_shared<const FigureImage>(*rasterize_svg(view.svg, false, 2.0f));
  FigureView broken{"broken", "A figure that did not draw", "", "not svg", nullptr};
  state.results_tx.send(FiguresRedrawn{{view, broken}, state.job_generation, false});
  frame();
  ASSERT_EQ(page.figures.size(), 2u);
  ASSERT_NE(page.figures[0].texture, nullptr);
  EXPECT_EQ(page.figures[0].texture->width(), 1040u);
  screenshot("capability-light");

  // Copy every digit: the button sits at the right end of the first value box.
  bool copied = false;
  const std::string expected = copy_text(page.outcome->rows[0]);
  for (float y = 100.0f; y < 860.0f && !copied; y += 6.0f) {
    for (float x : {1240.0f, 1230.0f, 1250.0f}) {
      clipboard_.clear();
      click(ImVec2(x, y));
      if (!clipboard_.empty()) {
        copied = true;
        EXPECT_EQ(clipboard_, expected);
        break;
      }
    }
  }
  EXPECT_TRUE(copied);

  // Down to the figures.
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(800.0f, 500.0f);
  for (int i = 0; i < 10; ++i) {
    io.MouseWheel = -5.0f;
    frame();
  }
  frame();
  screenshot("figures-light");

  click(theme_button());
  EXPECT_TRUE(state.dark);
  ASSERT_TRUE(frames_until([&] { return std::get<CapPage>(state.page).figures_dark; }));
  io.MousePos = ImVec2(-100, -100);
  screenshot("figures-dark");
}

TEST_F(Gui, EveryPageInTheLightTheme) { screenshot_every_page("light"); }
TEST_F(Gui, EveryPageInTheDarkTheme) { screenshot_every_page("dark"); }

TEST_F(Gui, AskInWordsFromTheQuestionField) {
  AppState& state = start(std::nullopt, "dark");
  click(ImVec2(400.0f, 9.0f + 14.0f));  // the question field
  type("Absolute magnitude: m = 8, d = 100 pc, A = 1");
  press(keys::kEnter);
  ASSERT_TRUE(std::holds_alternative<CapPage>(state.page));
  EXPECT_EQ(std::get<CapPage>(state.page).key, "absolute_magnitude");
  EXPECT_TRUE(state.ask_outcome.has_value());
  ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
  EXPECT_EQ(std::get<CapPage>(state.page).outcome->outcome, "SOLVED");
  ImGui::GetIO().MousePos = ImVec2(-100, -100);
  screenshot("ask-dark");

  // A question nobody reads: the closest capabilities.
  click(ImVec2(400.0f, 9.0f + 14.0f));
  press(keys::kBackspace, Keys{});
  ImGui::GetIO().KeyCtrl = true;
  ImGui::GetIO().KeysDown[ImGui::GetIO().KeyMap[ImGuiKey_A]] = true;
  frame();
  ImGui::GetIO().KeysDown[ImGui::GetIO().KeyMap[ImGuiKey_A]] = false;
  ImGui::GetIO().KeyCtrl = false;
  frame();
  type("qqqq zzzz xxxx");
  press(keys::kEnter);
  EXPECT_TRUE(state.closest.has_value());
  screenshot("closest-dark");
}

// ---------------------------------------------------------------------------------------------
// Figures as the SVG shows them

// A pixel of a rasterised figure whose square of side 2r + 1 around it has its colour alone.
struct Patch {
  int x = 0;
  int y = 0;
  std::array<int, 4> rgba{};
};

// One patch of every colour that fills such a square somewhere in the image.
std::vector<Patch> uniform_patches(const FigureImage& image, int r) {
  const int w = int(image.width);
  const int h = int(image.height);
  auto at = [&](int x, int y) { return &image.pixels[(size_t(y) * size_t(w) + size_t(x)) * 4]; };
  std::vector<Patch> found;
  for (int y = r; y + r < h; y += 2)
    for (int x = r; x + r < w; x += 2) {
      const uint8_t* c = at(x, y);
      const std::array<int, 4> rgba{c[0], c[1], c[2], c[3]};
      if (std::any_of(found.begin(), found.end(), [&](const Patch& p) { return p.rgba == rgba; })) continue;
      bool uniform = true;
      for (int dy = -r; dy <= r && uniform; ++dy)
        for (int dx = -r; dx <= r && uniform; ++dx) uniform = std::memcmp(at(x + dx, y + dy), c, 4) == 0;
      if (uniform) found.push_back({x, y, rgba});
    }
  return found;
}

// What a viewer of the SVG sees of a straight-alpha pixel over the card: round(c a / 255 +
// card (1 - a / 255)) per channel, in 8-bit sRGB values.
std::array<int, 3> composited(const std::array<int, 4>& rgba, ImU32 card) {
  std::array<int, 3> out{};
  const double a = rgba[3] / 255.0;
  for (int k = 0; k < 3; ++k) {
    const double under = (card >> (8 * k)) & 0xFF;
    out[size_t(k)] = int(std::lround(rgba[size_t(k)] * a + under * (1.0 - a)));
  }
  return out;
}

int channel_distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  int d = 0;
  for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] - b[k]));
  return d;
}

// The window shows a figure's translucent fills (bands, bars, cells) as the SVG composited on
// the card, within 2/255 a channel, in both themes and at three window sizes; and a band as its
// legend swatch, which the SVG draws opaque on a plate of the card's colour.
TEST_F(Gui, TranslucentFillsShowAsTheSvgOnTheCard) {
  struct Size {
    int width, height;
  };
  for (const char* theme : {"light", "dark"}) {
    for (const char* cap : {"culmination_altitude", "thermal_speed"}) {
      SCOPED_TRACE(std::string(cap) + ", " + theme);
      AppState& state = start(std::string("astronomy/") + cap, theme);
      ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
      const CapPage& page = std::get<CapPage>(state.page);
      ASSERT_TRUE(page.outcome && page.outcome->solved);
      ASSERT_FALSE(page.figures.empty());
      const ImU32 card = palette_for(state.dark).card;
      ImGui::GetIO().MousePos = ImVec2(-100, -100);
      size_t translucent = 0;
      size_t swatches = 0;
      for (Size size : {Size{1320, 860}, Size{1200, 860}, Size{760, 520}}) {
        resize(size.width, size.height);
        const std::string at_size = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (size_t f = 0; f < page.figures.size(); ++f) {
          const ShownFigure& figure = page.figures[f];
          if (!figure.texture || !figure.view.image) continue;
          SCOPED_TRACE(figure.view.title + " at " + at_size);
          const std::optional<ImRect> rect = scroll_into_view(figure.texture->id());
          ASSERT_TRUE(rect.has_value());
          const FigureImage& image = *figure.view.image;
          // Image pixels a window pixel spans; the mipmap levels it reads reach two of their own
          // texels (each 2^level image pixels) around it.
          const double per_pixel = image.width / rect->GetWidth();
          const int r = int(std::ceil(2.0 * std::exp2(std::ceil(std::log2(per_pixel))) + per_pixel)) + 1;
          const std::vector<Patch> patches = uniform_patches(image, r);
          const std::vector<uint8_t> pixels = window_pixels();
          auto window_at = [&](const Patch& p) {
            const float s = rect->GetWidth() / float(image.width);
            return pixel_at(pixels, ImVec2(rect->Min.x + (float(p.x) + 0.5f) * s, rect->Min.y + (float(p.y) + 0.5f) * s));
          };
          for (const Patch& band : patches) {
            if (band.rgba[3] == 0 || band.rgba[3] == 255) continue;
            ++translucent;
            const std::array<int, 3> expected = composited(band.rgba, card);
            const std::array<int, 3> shown = window_at(band);
            EXPECT_LE(channel_distance(shown, expected), 2)
                << "fill (" << band.rgba[0] << "," << band.rgba[1] << "," << band.rgba[2] << "," << band.rgba[3]
                << ") shown as (" << shown[0] << "," << shown[1] << "," << shown[2] << "), its SVG on the card is ("
                << expected[0] << "," << expected[1] << "," << expected[2] << ")";
            // Its swatch: an opaque patch of the band's colour on the plate.
            for (const Patch& swatch : patches) {
              if (swatch.rgba[3] != 255 ||
                  channel_distance({swatch.rgba[0], swatch.rgba[1], swatch.rgba[2]}, expected) > 3)
                continue;
              ++swatches;
              EXPECT_LE(channel_distance(window_at(swatch), shown), 2) << "a band and its swatch";
            }
          }
          screenshot(std::string(cap) + "-" + theme + "-" + at_size + "-figure-" + std::to_string(f + 1));
        }
      }
      EXPECT_GT(translucent, 0u) << "no translucent fill to compare";
      if (std::string(cap) == "culmination_altitude") {
        EXPECT_GT(swatches, 0u) << "no band with its swatch";
      }
      resize(1320, 860);
      state_.reset();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Formulas at the smallest window

// The glyphs of a capability page's main formula: those drawn between its title and its purpose.
std::string formula_text(const std::vector<gui_text::DrawnGlyph>& glyphs, const CapPage& page) {
  auto without_blanks = [](std::string text) {
    std::erase(text, ' ');
    return text;
  };
  const std::string all = gui_text::text_within(glyphs, "page");
  const std::string title = without_blanks(page.title);
  const std::string purpose = without_blanks(page.cap_data->purpose).substr(0, 12);
  const size_t start = all.find(title);
  if (start == std::string::npos) return "(no title)";
  const size_t end = all.find(purpose, start + title.size());
  if (end == std::string::npos) return "(no purpose)";
  return all.substr(start + title.size(), end - start - title.size());
}

// At 760 by 520 a formula is shown whole: shrunk, then wrapped after a "," or an "=", its notes
// at their blanks, and a part that still does not fit at its operators and inside its brackets.
// Whole means the glyphs drawn at the default size, none of them cut at an edge and no "…".
TEST_F(Gui, FormulasAtTheSmallestWindowAreWhole) {
  const char* ellipsis = "\xE2\x80\xA6";
  for (const char* theme : {"light", "dark"}) {
    for (const char* cap : {"julian_date", "sidereal_time", "hohmann_transfer", "culmination_altitude",
                            "thermal_speed", "saha_hydrogen_ionization", "apparent_bolometric_magnitude",
                            "critical_density", "upper_hybrid_frequency"}) {
      SCOPED_TRACE(std::string(cap) + ", " + theme);
      AppState& state = start(std::string("astronomy/") + cap, theme);
      ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
      const CapPage& page = std::get<CapPage>(state.page);
      ASSERT_NE(page.cap_data, nullptr);
      ImGui::GetIO().MousePos = ImVec2(-100, -100);
      frame();
      const std::string whole = formula_text(glyphs(), page);
      EXPECT_EQ(whole.find(ellipsis), std::string::npos) << whole;
      screenshot(std::string(cap) + "-" + theme + "-1320x860");
      if (!page.figures.empty() && page.figures[0].texture) {
        ASSERT_TRUE(scroll_into_view(page.figures[0].texture->id()).has_value());
        screenshot(std::string(cap) + "-" + theme + "-1320x860-figures");
        scroll_to_top();
      }

      resize(760, 520);
      const std::vector<gui_text::DrawnGlyph> small = glyphs();
      EXPECT_EQ(formula_text(small, page), whole);
      std::vector<ImFont*> math;
      for (Family f : {Family::Math, Family::MathItalic, Family::MathBold}) {
        const std::vector<ImFont*> fonts = ui_.fonts->all(f);
        math.insert(math.end(), fonts.begin(), fonts.end());
      }
      for (const gui_text::DrawnGlyph& g : small) {
        if (std::find(math.begin(), math.end(), g.font) == math.end()) continue;
        EXPECT_FALSE(g.cut_across) << "cut: " << gui_text::text_before(small, g, 200) << gui_text::utf8(g.c);
      }
      screenshot(std::string(cap) + "-" + theme + "-760x520");
      // Down the page: the inputs, the answer and the figures at the smallest size.
      for (int step = 1; step <= 3; ++step) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(560.0f, 300.0f);
        io.MouseWheel = -6.0f;
        frame();
        io.MousePos = ImVec2(-100, -100);
        frame();
        screenshot(std::string(cap) + "-" + theme + "-760x520-down-" + std::to_string(step));
      }
      resize(1320, 860);
      state_.reset();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Values read from a question, and the form

// After the Julian date is asked in words, the reading line and the form show the integer
// inputs without a fraction: 2000 and 1, not 2000.0 and 1.0.
TEST_F(Gui, TheJulianDateAskedInWordsShowsWholeNumbers) {
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    AppState& state = start(std::nullopt, theme);
    click(ImVec2(400.0f, 9.0f + 14.0f));  // the question field
    type("Julian date: year = 2000, month = 1, day = 1, hour = 12");
    press(keys::kEnter);
    ASSERT_TRUE(std::holds_alternative<CapPage>(state.page));
    ASSERT_EQ(std::get<CapPage>(state.page).key, "julian_date");
    ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
    const CapPage& page = std::get<CapPage>(state.page);
    ASSERT_TRUE(page.outcome && page.outcome->solved) << page.outcome->message;
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    const std::string text = gui_text::text_within(glyphs(), "page");
    // The reading line ("Read from the question: ... .") and the fields; blanks are not drawn.
    for (auto [name, value] : {std::pair{"year", "2000"}, std::pair{"month", "1"}, std::pair{"day", "1"}}) {
      const std::string read = std::string(name) + "=" + value;
      EXPECT_TRUE(text.find(read + ",") != std::string::npos || text.find(read + ".") != std::string::npos)
          << read << " in " << text;
    }
    EXPECT_EQ(text.find("2000.0"), std::string::npos) << text;
    EXPECT_EQ(text.find("=1.0"), std::string::npos) << text;
    for (const FormInput& in : page.request.inputs) {
      if (in.symbol == "year") {
        EXPECT_EQ(in.value, "2000");
      } else if (in.symbol == "month" || in.symbol == "day") {
        EXPECT_EQ(in.value, "1");
      }
    }
    screenshot_both_sizes(std::string("julian-date-asked-") + theme);
    state_.reset();
  }
}

// The reading panel names the capability it read in whole words: at the smallest window the
// longest title wraps after "Read as:" instead of ending in an ellipsis.
TEST_F(Gui, TheReadingPanelWrapsTheCapabilityNameInWholeWords) {
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    AppState& state = start(std::nullopt, theme);
    resize(760, 520);
    click(ImVec2(300.0f, 9.0f + 14.0f));  // the question field
    type("Kepler's equation: M = 1.4982e10 kg, a = 1 m, e = 0.5, t = 3.14159265358979 s");
    press(keys::kEnter);
    ASSERT_TRUE(std::holds_alternative<CapPage>(state.page));
    ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
    const CapPage& page = std::get<CapPage>(state.page);
    ASSERT_EQ(page.key, "kepler_position_at_time");
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    // Blanks are not drawn.
    std::string title = page.title;
    std::erase(title, ' ');
    const std::string text = gui_text::text_within(glyphs(), "page");
    const size_t read_as = text.find("Readas:");
    ASSERT_NE(read_as, std::string::npos) << text;
    EXPECT_EQ(text.substr(read_as, text.find("Yourquestion:") - read_as), "Readas:" + title) << text;
    screenshot(std::string("reading-panel-") + theme + "-760x520");
    resize(1320, 860);
    screenshot(std::string("reading-panel-") + theme + "-1320x860");
    state_.reset();
  }
}

// An angle without a value offers degrees: 90 typed for the inclination of the radial-velocity
// page (its meaning: "default 90 degrees, edge-on") is 90 degrees, and the page computes.
TEST_F(Gui, NinetyTypedForTheInclinationIsNinetyDegrees) {
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    AppState& state = start(std::string("astronomy/radial_velocity_semi_amplitude"), theme);
    ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
    CapPage& page = std::get<CapPage>(state.page);
    auto inclination = std::find_if(page.request.inputs.begin(), page.request.inputs.end(),
                                    [](const FormInput& in) { return in.symbol == "i"; });
    ASSERT_NE(inclination, page.request.inputs.end());
    EXPECT_EQ(inclination->unit, "deg");
    EXPECT_EQ(inclination->value, "");
    state.missing_input = "i";  // the page puts the keyboard focus on its field
    frame();
    frame();
    type("90");
    EXPECT_EQ(inclination->value, "90");
    press(keys::kEnter);  // leaving the field with Enter computes
    ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
    ASSERT_TRUE(page.outcome.has_value());
    EXPECT_EQ(page.outcome->outcome, "SOLVED") << page.outcome->message;
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    screenshot_both_sizes(std::string("radial-velocity-i-90-") + theme);
    state_.reset();
  }
}

// The question field's hint is a question the program answers: typed in, it is SOLVED.
TEST_F(Gui, TheHintsQuestionIsAnswered) {
  AppState& state = start();
  ImGui::GetIO().MousePos = ImVec2(-100, -100);
  const std::string top = gui_text::text_within(glyphs(), "top");
  std::string hint(kQuestionHint);
  std::erase(hint, ' ');
  EXPECT_NE(top.find(hint), std::string::npos) << top;
  const std::string_view question = kQuestionHint.substr(kQuestionHint.find("e.g. ") + 5);
  click(ImVec2(400.0f, 9.0f + 14.0f));
  type(std::string(question).c_str());
  press(keys::kEnter);
  ASSERT_TRUE(std::holds_alternative<CapPage>(state.page));
  EXPECT_EQ(std::get<CapPage>(state.page).key, "absolute_magnitude");
  ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
  ASSERT_TRUE(std::get<CapPage>(state.page).outcome.has_value());
  EXPECT_EQ(std::get<CapPage>(state.page).outcome->outcome, "SOLVED");
}

// ---------------------------------------------------------------------------------------------
// The smallest window

// The width of a figure's SVG document, in its user units.
float svg_width(const std::string& svg) {
  const size_t tag = svg.find("<svg");
  const size_t at = svg.find(" width=\"", tag);
  return at == std::string::npos ? 0.0f : std::stof(svg.substr(at + 8));
}

// The smallest font-size that the figure's style sheet sets, in user units.
float smallest_style_font_size(const std::string& svg) {
  const size_t from = svg.find("<style>");
  const size_t to = svg.find("</style>", from);
  const std::string sheet = svg.substr(from, to - from);
  float smallest = 1e9f;
  for (size_t at = sheet.find("font-size:"); at != std::string::npos; at = sheet.find("font-size:", at + 1))
    smallest = std::min(smallest, std::stof(sheet.substr(at + 10)));
  return smallest;
}

// DejaVu Sans, from its head and hhea tables: 2048 units to the em, an ascent of 1901 and a
// descent of 483. Dear ImGui sizes a font by its ascent and descent, an SVG font-size is the em.
constexpr float kEmPerImGuiSize = 2048.0f / (1901.0f + 483.0f);

// At 760 by 520 a figure is never drawn so small that its text is smaller than the page's small
// text: the smallest font-size of its style sheet times the figure's scale on the screen is at
// least the em of the small text as drawn (its caption's). The side panel folds, so the figure
// at that size lies wholly inside the visible column, with nothing to scroll sideways to. At
// 1600 by 1000 two figures stand in a row, as large, beside the side panel.
TEST_F(Gui, FigureTextIsNeverSmallerThanTheSmallText) {
  struct Size {
    int width, height;
  };
  for (const char* theme : {"light", "dark"}) {
    for (const char* cap : {"absolute_magnitude", "hohmann_transfer", "cosmological_distances"}) {
      SCOPED_TRACE(std::string(cap) + ", " + theme);
      AppState& state = start(std::string("astronomy/") + cap, theme);
      ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
      const CapPage& page = std::get<CapPage>(state.page);
      ASSERT_TRUE(page.outcome && page.outcome->solved);
      ASSERT_GE(page.figures.size(), 2u);
      ImGui::GetIO().MousePos = ImVec2(-100, -100);
      for (Size size : {Size{760, 520}, Size{1600, 1000}}) {
        resize(size.width, size.height);
        const std::string at_size = std::to_string(size.width) + "x" + std::to_string(size.height);
        std::vector<ImRect> drawn;
        for (size_t f = 0; f < page.figures.size(); ++f) {
          const ShownFigure& figure = page.figures[f];
          ASSERT_NE(figure.texture, nullptr);
          SCOPED_TRACE(figure.view.title + " at " + at_size);
          const std::optional<ImRect> rect = scroll_into_view(figure.texture->id());
          ASSERT_TRUE(rect.has_value());
          drawn.push_back(*rect);
          ImGuiWindow* scroll = page_scroll_window();
          ASSERT_NE(scroll, nullptr);
          EXPECT_GE(rect->Min.x, scroll->InnerRect.Min.x - 0.5f) << "its left edge is not in view";
          // The caption, in the small text, below the image: scrolled to, and back.
          const float image_in_view = scroll->Scroll.y;
          ImGui::SetScrollY(scroll, image_in_view + rect->GetHeight());
          frame();
          float small_size = 0.0f;
          for (const gui_text::DrawnGlyph& g : glyphs())
            if (g.font == ui_.fonts->small() && std::string_view(g.window->Name).starts_with("page"))
              small_size = g.font_size;
          ASSERT_EQ(small_size, 12.0f) << "the caption in the small text";
          ImGui::SetScrollY(scroll, image_in_view);
          frame();
          frame();
          const float scale = rect->GetWidth() / svg_width(figure.view.svg);
          const float smallest = smallest_style_font_size(figure.view.svg);
          EXPECT_EQ(smallest, 13.0f);
          EXPECT_GE(smallest * scale, small_size * kEmPerImGuiSize - 1e-3f)
              << "figure text of " << smallest * scale << " pixels to the em";
          screenshot("figure-text-" + std::string(cap) + "-" + theme + "-" + at_size + "-" + std::to_string(f + 1));
          if (size.width == 760) {
            EXPECT_LE(rect->Max.x, scroll->InnerRect.Max.x + 0.5f) << "its right edge is past the column";
            EXPECT_EQ(scroll->ScrollMax.x, 0.0f) << "the page scrolls sideways";
            expect_cut_texts_have_tooltips("figure " + std::to_string(f + 1) + " at " + at_size);
          }
        }
        if (size.width == 1600) {
          EXPECT_EQ(drawn[0].Min.y, drawn[1].Min.y) << "two in a row";
        }
        scroll_to_top();
      }
      resize(1320, 860);
      state_.reset();
    }
  }
}

// The side panel folds at 760 by 520, where beside it the page would be too narrow for a figure:
// the top bar's "☰" shows it over the page, and choosing a capability, Ask, a click on the page or
// the button again hides it; Ctrl+K shows it with the search field focused. At 1320 it stands beside
// the page again, without the button.
TEST_F(Gui, TheSidePanelFoldsInTheSmallestWindow) {
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    AppState& state = start(std::nullopt, theme);
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    const ImGuiWindow* nav = ImGui::FindWindowByName("nav");
    const ImGuiWindow* page = ImGui::FindWindowByName("page");
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(page, nullptr);
    const std::string fold_button = "\xE2\x98\xB0";
    EXPECT_TRUE(nav->Active);
    EXPECT_EQ(gui_text::text_within(glyphs(), "top").find(fold_button), std::string::npos);

    resize(760, 520);
    EXPECT_FALSE(nav->Active);
    EXPECT_EQ(page->Pos.x, 0.0f);
    EXPECT_NE(gui_text::text_within(glyphs(), "top").find(fold_button), std::string::npos);
    const float pad = ImGui::GetStyle().FramePadding.x;
    const ImVec2 button(14.0f + (text_width(ui_.fonts->button(), fold_button) + 2 * pad) / 2, 9.0f + 14.0f);
    click(button);
    ASSERT_TRUE(state.side_panel_open);
    EXPECT_TRUE(nav->Active);
    EXPECT_GT(ImGui::FindWindowDisplayIndex(const_cast<ImGuiWindow*>(nav)),
              ImGui::FindWindowDisplayIndex(const_cast<ImGuiWindow*>(page)))
        << "the panel is behind the page";
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    expect_cut_texts_have_tooltips(std::string("the panel over the page, ") + theme);
    screenshot(std::string("side-panel-over-the-page-") + theme + "-760x520");
    click(ImVec2(700.0f, 300.0f));  // the page beside it
    EXPECT_FALSE(state.side_panel_open);
    click(button);
    ASSERT_TRUE(state.side_panel_open);
    click(button);
    EXPECT_FALSE(state.side_panel_open);

    // The page chosen in the panel, or asked for in the question field, has the window.
    auto opened_with_the_panel_closed = [&](std::string_view key) {
      ASSERT_TRUE(std::holds_alternative<CapPage>(state.page));
      EXPECT_EQ(std::get<CapPage>(state.page).key, key);
      EXPECT_FALSE(state.side_panel_open) << "the page has not the window";
      EXPECT_FALSE(nav->Active);
    };
    press(keys::kK, Keys{.ctrl = true});
    frame();
    ASSERT_TRUE(state.side_panel_open);
    type("hohmann");
    press(keys::kEnter);
    opened_with_the_panel_closed("hohmann_transfer");
    click(button);
    ASSERT_TRUE(state.side_panel_open);
    click(ImVec2(300.0f, 9.0f + 14.0f));  // the question field
    type("Absolute magnitude: m = 8, d = 100 pc");
    press(keys::kEnter);
    opened_with_the_panel_closed("absolute_magnitude");
    ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    screenshot(std::string("asked-with-the-panel-open-") + theme + "-760x520");

    resize(1320, 860);
    EXPECT_TRUE(nav->Active);
    EXPECT_EQ(page->Pos.x, nav->Size.x);
    EXPECT_EQ(gui_text::text_within(glyphs(), "top").find(fold_button), std::string::npos);
    state_.reset();
  }
}

// Dragging the docked side panel's edge never folds it behind "☰": at 1000 by 700, dragged from
// 330 towards 500, the panel stays beside the page all through the drag, and its width stops at
// the widest that leaves the page its room. Dragged back, it follows the mouse again.
TEST_F(Gui, DraggingTheSidePanelsEdgeStopsWhereThePageKeepsItsRoom) {
  AppState& state = start();
  resize(1000, 700);
  const ImGuiWindow* nav = ImGui::FindWindowByName("nav");
  const ImGuiWindow* page = ImGui::FindWindowByName("page");
  ASSERT_NE(nav, nullptr);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(nav->Active);
  ASSERT_EQ(nav->Size.x, 330.0f);
  const float widest = std::floor(1000.0f - least_page_width());
  ASSERT_GT(widest, 330.0f);
  ASSERT_LT(widest, 500.0f);
  ImGuiIO& io = ImGui::GetIO();
  // Edges resize where the platform shows the resize cursor, as the window's GLFW backend does
  // (without it, the first frame turned edge resizing off).
  io.BackendFlags |= ImGuiBackendFlags_HasMouseCursors;
  io.ConfigWindowsResizeFromEdges = true;
  const float y = nav->Pos.y + nav->Size.y / 2;
  auto expect_docked = [&](const std::string& when) {
    EXPECT_TRUE(nav->Active) << when;
    EXPECT_FALSE(state.side_panel_open) << when;
    EXPECT_EQ(page->Pos.x, nav->Pos.x + nav->Size.x) << when << ": the page does not stand beside the panel";
    EXPECT_GE(page->Size.x, least_page_width()) << when;
  };
  io.MousePos = ImVec2(nav->Pos.x + nav->Size.x - 1.0f, y);
  frame();
  io.MouseDown[0] = true;
  frame();
  for (float x = 331.0f; x <= 500.0f; x += 10.0f) {
    io.MousePos = ImVec2(x, y);
    frame();
    expect_docked("dragged to " + std::to_string(x));
  }
  EXPECT_EQ(nav->Size.x, widest);
  screenshot("side-panel-dragged-wide-light-1000x700");
  io.MousePos = ImVec2(400.0f, y);
  frame();
  frame();
  expect_docked("dragged back to 400");
  EXPECT_NEAR(nav->Size.x, 400.0f, 2.0f) << "the panel follows the mouse back";
  io.MouseDown[0] = false;
  frame();
  frame();
  expect_docked("let go");
  io.MousePos = ImVec2(-100, -100);
  io.BackendFlags &= ~ImGuiBackendFlags_HasMouseCursors;
  resize(1320, 860);
}

bool inside_the_window(const ImGuiWindow* w, ImVec2 size) {
  return w->Pos.x >= 0.0f && w->Pos.y >= 0.0f && w->Pos.x + w->Size.x <= size.x && w->Pos.y + w->Size.y <= size.y;
}

// The About window is always wholly in view: opened and closed at 1600 by 1000, it reopens at
// 760 by 520 inside the window with its text whole; moved to a corner at 1600 by 1000 and the
// window made smaller while it is open, it moves in; its close button can be reached. The About
// button opens and closes it.
TEST_F(Gui, TheAboutWindowStaysInsideTheWindowAfterAResize) {
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    AppState& state = start(std::nullopt, theme);
    const std::string title = "About " + app_title();
    resize(1600, 1000);
    click(about_button());
    ASSERT_TRUE(state.about_open);
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    frame();
    screenshot(std::string("about-") + theme + "-1600x1000");
    click(about_button());
    EXPECT_FALSE(state.about_open) << "the About button closes it";

    resize(760, 520);
    click(about_button());
    ASSERT_TRUE(state.about_open);
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    frame();
    const ImGuiWindow* about = ImGui::FindWindowByName(title.c_str());
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(inside_the_window(about, size_)) << about->Pos.x << "," << about->Pos.y << " " << about->Size.x << "x"
                                                 << about->Size.y;
    const std::string text = gui_text::text_of(glyphs(), about);
    EXPECT_NE(text.find("Esc"), std::string::npos) << text;
    expect_cut_texts_have_tooltips(std::string("About at 760x520, ") + theme);
    screenshot(std::string("about-") + theme + "-760x520");

    resize(1600, 1000);
    ImGui::SetWindowPos(title.c_str(), ImVec2(1600.0f - about->Size.x, 1000.0f - about->Size.y));
    frame();
    resize(760, 520);
    EXPECT_TRUE(inside_the_window(about, size_)) << about->Pos.x << "," << about->Pos.y;
    screenshot(std::string("about-") + theme + "-moved-760x520");

    const ImRect bar = about->TitleBarRect();
    click(ImVec2(bar.Max.x - ImGui::GetStyle().FramePadding.x - ImGui::GetFontSize() * 0.5f, bar.GetCenter().y));
    EXPECT_FALSE(state.about_open) << "its close button";
    resize(1320, 860);
    state_.reset();
  }
}

// Esc closes the About window; while the search field holds the keyboard focus, Esc is the
// field's: it empties the search and the About window stays, and the next Esc, with the field
// no longer focused, closes the window.
TEST_F(Gui, EscClosesTheAboutWindowUnlessTheSearchFieldHasTheFocus) {
  AppState& state = start();
  resize(760, 520);
  click(about_button());
  ASSERT_TRUE(state.about_open);
  press(keys::kEscape);
  EXPECT_FALSE(state.about_open);

  click(about_button());
  ASSERT_TRUE(state.about_open);
  press(keys::kK, Keys{.ctrl = true});
  frame();
  type("orbit");
  ASSERT_EQ(state.search_text, "orbit");
  press(keys::kEscape);
  EXPECT_EQ(state.search_text, "");
  EXPECT_TRUE(state.about_open);
  press(keys::kEscape);
  EXPECT_FALSE(state.about_open);
  resize(1320, 860);
}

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
PlacedText placed_text(const std::vector<gui_text::DrawnGlyph>& glyphs, std::string_view window_name) {
  PlacedText out;
  for (const gui_text::DrawnGlyph& g : glyphs) {
    if (!std::string_view(g.window->Name).starts_with(window_name)) continue;
    out.starts.emplace_back(out.text.size(), &g);
    out.text += gui_text::utf8(g.c);
  }
  return out;
}

std::string without_blanks(std::string_view text) {
  std::string out(text);
  std::erase(out, ' ');
  return out;
}

// Whether every glyph of the text from byte `from` to `to` lies in the page's view.
bool in_view(const PlacedText& text, size_t from, size_t to, const ImGuiWindow& scroll) {
  const ImRect& view = scroll.InnerRect;
  for (const auto& [start, g] : text.starts)
    if (start >= from && start < to && (g->quad.Min.y < view.Min.y || g->quad.Max.y > view.Max.y)) return false;
  return true;
}

// Whether an input's symbol is drawn in view as its form row's label (the monospace font).
bool input_label_in_view(const PlacedText& text, const std::string& symbol, const ImGuiWindow& scroll,
                         const ImFont* monospace) {
  for (size_t at = text.text.find(symbol); at != std::string::npos; at = text.text.find(symbol, at + 1)) {
    const gui_text::DrawnGlyph* g = text.at(at);
    if (g != nullptr && g->font == monospace && in_view(text, at, at + symbol.size(), scroll)) return true;
  }
  return false;
}

// A question of many slips at 760 by 520: its message, by the form, shows the first doubts and the
// count of the rest, the whole message while hovered, and it is in view with the form's missing
// input, which has the keyboard focus. At 1600 by 1000 the message is shown whole.
TEST_F(Gui, ALongReadingMessageLeavesTheFormInView) {
  const char* question =
      "Positiolna nge: ra1speed h, dec1 = 20 Ceg, ra2 = 10.1(h, nge: ra1speed h, dec1 = 20 Ceg, ra2 = 10.1(h, "
      "dec2 = 2 dec2 = 22 deRg";
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    AppState& state = start(std::nullopt, theme);
    resize(760, 520);
    click(ImVec2(300.0f, 9.0f + 14.0f));  // the question field
    type(question);
    press(keys::kEnter);
    ASSERT_TRUE(std::holds_alternative<CapPage>(state.page));
    ASSERT_TRUE(state.ask_outcome.has_value());
    const std::string message = state.ask_outcome->message;
    const MessageParts parts = doubt_before_needs(message_parts(message));
    ASSERT_GE(parts.parts.size(), 6u) << message;
    const std::string last_doubt = without_blanks(parts.parts.back());
    frame();
    frame();
    ImGui::GetIO().MousePos = ImVec2(-100, -100);

    // The missing input, its label in view and its field taking what is typed, and the message
    // folded to its first doubts, in view with it.
    CapPage& page = std::get<CapPage>(state.page);
    auto missing = std::find_if(page.request.inputs.begin(), page.request.inputs.end(),
                                [&](const FormInput& in) { return in.symbol == state.ask_outcome->needs.front(); });
    ASSERT_NE(missing, page.request.inputs.end());
    const std::vector<gui_text::DrawnGlyph> shown = glyphs();
    const PlacedText page_text = placed_text(shown, "page");
    const ImGuiWindow* scroll = page_scroll_window();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(input_label_in_view(page_text, missing->symbol, *scroll, ui_.fonts->monospace()))
        << "the input " << missing->symbol << " is not in view";
    const size_t more = page_text.text.find("morenotshown");
    ASSERT_NE(more, std::string::npos) << page_text.text;
    EXPECT_TRUE(in_view(page_text, more, more + 12, *scroll));
    EXPECT_EQ(page_text.text.find(last_doubt), std::string::npos) << "the last doubt is shown: " << page_text.text;
    screenshot(std::string("reading-message-") + theme + "-760x520");
    type("5");
    EXPECT_EQ(missing->value, "5");

    ImGui::SetActiveID(0, nullptr);
    const gui_text::DrawnGlyph* m = page_text.at(more);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(without_blanks(tooltip_text(m->quad.GetCenter())), without_blanks(shown_reading_message(message)));
    ImGui::GetIO().MousePos = ImVec2(-100, -100);

    resize(1600, 1000);
    const std::string whole = gui_text::text_within(glyphs(), "page");
    EXPECT_NE(whole.find(without_blanks(shown_reading_message(message))), std::string::npos) << whole;
    screenshot(std::string("reading-message-") + theme + "-1600x1000");
    resize(1320, 860);
    state_.reset();
  }
}

// Questions read with doubts, at 760 by 520: the message begins with the reader's first doubt,
// which says what to change, whole and before the list of what the question did not give; the
// message and the input left to fill are in view together, and that input takes what is typed.
// At 1600 by 1000 the whole message is shown, in that order.
TEST_F(Gui, AFailedReadingShowsWhatToChangeWithTheInputToFill) {
  struct Case {
    const char* name;
    const char* question;
  };
  const Case cases[] = {
      {"hohmann-words-after-a-value", "Hohmann transfer: r1 = 6678 km, r2 = 42164 km north, M = 1 Mearth"},
      {"absolute-magnitude-no-comma", "Absolute magnitude: m = 8 d = 100"},
      {"ten-furlongs", "d = 10 furlongs"},
      {"age-of-the-universe", "How old is the universe?"},
  };
  for (const char* theme : {"light", "dark"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.question) + ", " + theme);
      AppState& state = start(std::nullopt, theme);
      resize(760, 520);
      state.question_text = c.question;
      ask_question(state, ui_);
      ASSERT_TRUE(std::holds_alternative<CapPage>(state.page));
      ASSERT_TRUE(state.ask_outcome.has_value());
      ASSERT_FALSE(state.ask_outcome->answered);
      ASSERT_FALSE(state.ask_outcome->needs.empty());
      const std::string message = state.ask_outcome->message;
      const MessageParts parts = doubt_before_needs(message_parts(message));
      ASSERT_GE(parts.parts.size(), 2u) << message;
      ASSERT_TRUE(parts.parts[1].starts_with("it needs: ")) << message;
      for (int i = 0; i < 4; ++i) frame();
      ImGui::GetIO().MousePos = ImVec2(-100, -100);

      const std::vector<gui_text::DrawnGlyph> shown = glyphs();
      const PlacedText page_text = placed_text(shown, "page");
      const ImGuiWindow* scroll = page_scroll_window();
      ASSERT_NE(scroll, nullptr);
      const std::string doubt = without_blanks(parts.parts[0]);
      const size_t at = page_text.text.find(doubt);
      ASSERT_NE(at, std::string::npos) << "the first doubt, " << parts.parts[0] << ", in " << page_text.text;
      EXPECT_TRUE(in_view(page_text, at, at + doubt.size(), *scroll)) << "the first doubt is not in view";
      const size_t needs = page_text.text.find("itneeds:");
      if (needs != std::string::npos) {
        EXPECT_GT(needs, at) << "the list of needs comes before the doubt";
      }
      const std::string& symbol = state.ask_outcome->needs.front();
      EXPECT_TRUE(input_label_in_view(page_text, symbol, *scroll, ui_.fonts->monospace()))
          << "the input " << symbol << " is not in view";
      screenshot(std::string("failed-reading-") + c.name + "-" + theme + "-760x520");
      type("5");
      const CapPage& page = std::get<CapPage>(state.page);
      auto row = std::find_if(page.request.inputs.begin(), page.request.inputs.end(),
                              [&](const FormInput& in) { return in.symbol == symbol; });
      ASSERT_NE(row, page.request.inputs.end());
      EXPECT_EQ(row->value, "5") << "the input to fill has not the keyboard focus";
      ImGui::SetActiveID(0, nullptr);

      resize(1600, 1000);
      const std::string whole = gui_text::text_within(glyphs(), "page");
      EXPECT_NE(whole.find(without_blanks(shown_reading_message(message))), std::string::npos) << whole;
      screenshot(std::string("failed-reading-") + c.name + "-" + theme + "-1600x1000");
      resize(1320, 860);
      state_.reset();
    }
  }
}

// Whether the glyphs of the text from byte `from` to `to` are in the page's view and none lies
// under a window drawn over the page (the line the page pins at the top of its view).
bool seen(const PlacedText& text, size_t from, size_t to, const ImGuiWindow& scroll) {
  if (!in_view(text, from, to, scroll)) return false;
  for (const ImGuiWindow* over : GImGui->Windows) {
    if (!over->Active || over->ParentWindow != &scroll) continue;
    for (const auto& [start, g] : text.starts)
      if (start >= from && start < to && g->window != over && over->Rect().Overlaps(g->quad)) return false;
  }
  return true;
}

// Whether the text, without blanks, is drawn somewhere on the page where it can be read.
bool seen_anywhere(const PlacedText& text, const std::string& what, const ImGuiWindow& scroll) {
  for (size_t at = text.text.find(what); at != std::string::npos; at = text.text.find(what, at + 1))
    if (seen(text, at, at + what.size(), scroll)) return true;
  return false;
}

// The centre of the text (without blanks) drawn in `font` in the window or its children, where
// it is drawn first.
std::optional<ImVec2> centre_of(const std::vector<gui_text::DrawnGlyph>& glyphs, std::string_view window_name,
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

// After Ask, and after Compute, the answer's first value, or the error that stopped it, is in view
// with the "Read as" line, at 760 by 520 and larger, though the header and the form stand above
// the answer: the page scrolls to it, and the "Read as" line stays pinned at the top of the view.
// What is checked is the frame the window shows once it has drawn the frames it draws by itself,
// the computation taking longer than those of the input that started it; one more input changes
// nothing. A second question asked from the page of a first one scrolls as well.
TEST_F(GuiAnswerInView, AfterAskAndComputeTheAnswerIsInViewWithHowTheQuestionWasRead) {
  const char* magnitude = "Absolute magnitude: m = 8, d = 100 pc";
  const char* hohmann = "Hohmann transfer: r1 = 6678 km, r2 = 42164 km, M = 1 Mearth";
  const char* lookback = "Lookback time: z = 1, H0 = 70 km/s/Mpc, Om = 0.3";
  const std::string julian = "Julian date: year = 2000, month = 1, day = 1, hour = ";
  // M = m - 5 log10(d / 10 pc) = 8 - 5 = 3. Hohmann: dv1 = sqrt(GM / r1) (sqrt(2 r2 / (r1 + r2)) - 1).
  // The lookback time, integral of dz / ((1 + z) E(z)) / H0 by Simpson's rule. The Julian date of
  // 2000 January 1 is 2451544.5 at midnight, plus the hour / 24.
  const std::vector<std::string> magnitude_shown{"Answer", "M=3"};
  const std::vector<std::string> hohmann_shown{"Answer", "dv1=2425.76890112"};
  struct Case {
    const char* name;
    const char* first;  // asked before, from the home page, or none
    std::string question;
    AskBy by;
    int width, height;
    const char* outcome;
    std::vector<std::string> shown;  // without blanks
  };
  const Case cases[] = {
      {"answer", nullptr, magnitude, AskBy::Enter, 760, 520, "SOLVED", magnitude_shown},
      {"input-error", nullptr, "Absolute magnitude: m = 8, d = -5 pc", AskBy::Enter, 760, 520, "INVALID_INPUT",
       {"Aninputcannotbeused", "thedistancemustbeapositivenumber"}},
      {"hohmann-ask-button", nullptr, hohmann, AskBy::AskButton, 760, 520, "SOLVED", hohmann_shown},
      {"hohmann", nullptr, hohmann, AskBy::Enter, 1100, 700, "SOLVED", hohmann_shown},
      {"hohmann-second", magnitude, hohmann, AskBy::Enter, 760, 520, "SOLVED", hohmann_shown},
      {"hohmann-second", magnitude, hohmann, AskBy::Enter, 1100, 700, "SOLVED", hohmann_shown},
      {"answer-large", nullptr, magnitude, AskBy::Enter, 1600, 1000, "SOLVED", magnitude_shown},
      {"lookback", nullptr, lookback, AskBy::Enter, 1100, 700, "SOLVED", {"Answer", "t_L=2.43477519025e+17"}},
      {"julian-0h", nullptr, julian + "0", AskBy::Enter, 760, 520, "SOLVED", {"Answer", "JD=2451544.5"}},
      {"julian-6h", nullptr, julian + "6", AskBy::Enter, 1100, 700, "SOLVED", {"Answer", "JD=2451544.75"}},
      {"julian-12h", magnitude, julian + "12", AskBy::Enter, 760, 520, "SOLVED", {"Answer", "JD=2451545Copy"}},
      {"julian-18h", magnitude, julian + "18", AskBy::Enter, 1100, 700, "SOLVED", {"Answer", "JD=2451545.25"}},
  };
  for (const char* theme : {"light", "dark"}) {
    for (const Case& c : cases) {
      const std::string at_size = std::to_string(c.width) + "x" + std::to_string(c.height);
      SCOPED_TRACE(std::string(c.name) + ", " + theme + ", " + at_size);
      AppState& state = start(std::nullopt, theme);
      resize(c.width, c.height);
      if (c.first != nullptr) {
        ASSERT_NO_FATAL_FAILURE(ask(c.first, AskBy::Enter));
        ASSERT_TRUE(std::get<CapPage>(state.page).outcome);
      }
      ASSERT_NO_FATAL_FAILURE(ask(c.question, c.by));
      CapPage& page = std::get<CapPage>(state.page);
      ASSERT_TRUE(page.outcome);
      ASSERT_EQ(page.outcome->outcome, c.outcome) << page.outcome->message;
      std::vector<std::string> shown = c.shown;
      shown.push_back("Readas:");
      EXPECT_TRUE(seen_now(shown));
      expect_settled();
      screenshot("answer-in-view-" + std::string(c.name) + "-" + theme + "-" + at_size);

      // Compute after changing an input: d = 10 pc gives M = m = 8. Before, the wheel over the
      // pinned line scrolls the page under it.
      if (std::string(c.name) == "answer") {
        ImGuiWindow* scroll = page_scroll_window();
        const ImGuiWindow* pinned = nullptr;
        for (const ImGuiWindow* w : GImGui->Windows)
          if (w->Active && w->ParentWindow == scroll) pinned = w;
        ASSERT_NE(pinned, nullptr) << "no line pinned at the top of the view";
        const float scrolled = scroll->Scroll.y;
        ImGui::GetIO().MousePos = pinned->Rect().GetCenter();
        ImGui::GetIO().MouseWheel = 1.0f;
        frame();
        frame();
        EXPECT_LT(scroll->Scroll.y, scrolled);
        ImGui::GetIO().MousePos = ImVec2(-100, -100);
        for (FormInput& in : page.request.inputs)
          if (in.symbol == "d") in.value = "10";
        ImGui::SetActiveID(0, nullptr);
        press(keys::kEnter);  // with no field focused, Enter computes
        ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
        EXPECT_TRUE(seen_now({"Readas:", "M=8"}));
        expect_settled();
        screenshot("answer-in-view-computed-" + std::string(theme) + "-" + at_size);
      }
      if (c.width != 1600) {
        resize(1600, 1000);
        screenshot("answer-in-view-" + std::string(c.name) + "-" + theme + "-1600x1000");
      }
      resize(1320, 860);
      state_.reset();
    }
  }
}

// On the page of an asked question scrolled to its top, the Compute button, Ctrl+Enter, Reset and
// Compute on an emptied form each bring their answer, or the error, into view with no further
// input, at 760 by 520 and at 1100 by 700, where the answer stands below the fold.
TEST_F(GuiAnswerInView, ComputeCtrlEnterResetAndAnEmptyFormBringTheirResultIntoView) {
  enum class Action { ComputeButton, CtrlEnter, Reset, EmptyForm };
  for (const char* theme : {"light", "dark"}) {
    for (auto [width, height] : {std::pair{760, 520}, std::pair{1100, 700}}) {
      const std::string at_size = std::to_string(width) + "x" + std::to_string(height);
      SCOPED_TRACE(std::string(theme) + ", " + at_size);
      AppState& state = start(std::nullopt, theme);
      resize(width, height);
      ASSERT_NO_FATAL_FAILURE(ask("Hohmann transfer: r1 = 6678 km, r2 = 42164 km, M = 1 Mearth", AskBy::Enter));
      for (auto [action, name] : {std::pair{Action::ComputeButton, "Compute"},
                                  std::pair{Action::CtrlEnter, "Ctrl+Enter"}, std::pair{Action::Reset, "Reset"},
                                  std::pair{Action::EmptyForm, "empty form"}}) {
        SCOPED_TRACE(name);
        CapPage& page = std::get<CapPage>(state.page);
        switch (action) {
          case Action::ComputeButton:
            ASSERT_NO_FATAL_FAILURE(click_page_button("Compute", ui_.fonts->bold(kButtonSize)));
            break;
          case Action::CtrlEnter:
            ASSERT_NO_FATAL_FAILURE(wheel_to_top());
            ASSERT_FALSE(seen_now({"Answer"})) << "the answer is in view at the page's top";
            press(keys::kEnter, Keys{.ctrl = true});
            ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
            break;
          case Action::Reset: ASSERT_NO_FATAL_FAILURE(click_page_button("Reset", ui_.fonts->button())); break;
          case Action::EmptyForm:
            for (FormInput& in : page.request.inputs) in.value.clear();
            ASSERT_NO_FATAL_FAILURE(click_page_button("Compute", ui_.fonts->bold(kButtonSize)));
            break;
        }
        ASSERT_TRUE(page.outcome);
        if (action == Action::EmptyForm) {
          ASSERT_FALSE(page.outcome->solved);
          EXPECT_TRUE(seen_now(
              {without_blanks(outcome_title(page.outcome->outcome)), without_blanks(page.outcome->message)}));
        } else {
          ASSERT_TRUE(page.outcome->solved) << page.outcome->message;
          // Reset computes the worked example, whose values are the page's own.
          EXPECT_TRUE(seen_now({"Answer", action == Action::Reset ? "dv1=" : "dv1=2425.76890112"}));
        }
        expect_settled();
      }
      screenshot(std::string("empty-form-error-in-view-") + theme + "-" + at_size);
      resize(1320, 860);
      state_.reset();
    }
  }
}

// Every card that Ask or Ctrl+Enter adds or changes comes into view with no further input, the
// mouse still over the page: an answer, a refusal (the reader's message and the input to fill), the
// "Not read" card and an error, asked from the page of an earlier question scrolled to its bottom
// (its figures) and at its top, and the "Not read" card from a home page scrolled down. What is
// checked is the frame the window shows once it has drawn the frames it draws by itself; no hover
// text is open, since the mouse moved onto nothing, and one more input changes no pixel.
TEST_F(GuiAnswerInView, EveryCardAskedComesIntoViewFromThePagesBottomAndTop) {
  const char* hohmann = "Hohmann transfer: r1 = 6678 km, r2 = 42164 km, M = 1 Mearth";
  const char* refused = "Hohmann transfer: r1 = 6678 km, r2 = 42164 km north, M = 1 Mearth";
  const char* not_read = "How far away is the Moon?";
  enum class Card { Answer, Refusal, NotRead, Error };
  enum class From { EarlierQuestion, Home };
  enum class By { Ask, CtrlEnter };
  struct Case {
    const char* name;
    Card card;
    From from;
    By by;
    const char* question;  // asked, or the value of r1 computed with Ctrl+Enter
  };
  const Case cases[] = {
      {"answer", Card::Answer, From::EarlierQuestion, By::Ask, "Absolute magnitude: m = 8, d = 100 pc"},
      {"refusal", Card::Refusal, From::EarlierQuestion, By::Ask, refused},
      {"not-read", Card::NotRead, From::EarlierQuestion, By::Ask, not_read},
      {"error", Card::Error, From::EarlierQuestion, By::Ask, "Absolute magnitude: m = 8, d = -5 pc"},
      {"not-read-home", Card::NotRead, From::Home, By::Ask, not_read},
      {"ctrl-enter-answer", Card::Answer, From::EarlierQuestion, By::CtrlEnter, "7000"},
      {"ctrl-enter-error", Card::Error, From::EarlierQuestion, By::CtrlEnter, "-5"},
  };
  struct Size {
    int width, height;
    const char* theme;
  };
  for (const Size& s : {Size{760, 520, "light"}, Size{1100, 700, "dark"}}) {
    const std::string at_size = std::to_string(s.width) + "x" + std::to_string(s.height);
    AppState& state = start(std::nullopt, s.theme);
    resize(s.width, s.height);
    for (bool bottom : {true, false}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (bottom ? ", from the bottom, " : ", from the top, ") + s.theme + ", " +
                     at_size);
        if (c.from == From::Home) {
          const std::optional<ImVec2> home = centre_of(shown_glyphs(), "top", "VORLAN", ui_.fonts->bold(19.0f));
          ASSERT_TRUE(home.has_value());
          click(*home);
          ASSERT_TRUE(std::holds_alternative<HomePage>(state.page));
          state.closest.reset();
        } else {
          ASSERT_NO_FATAL_FAILURE(ask(hohmann, AskBy::Enter));
          ASSERT_TRUE(std::get<CapPage>(state.page).outcome);
        }
        if (c.by == By::Ask) {
          ASSERT_NO_FATAL_FAILURE(type_question(c.question));
        } else {
          for (FormInput& in : std::get<CapPage>(state.page).request.inputs)
            if (in.symbol == "r1") in.value = c.question;
          ImGui::SetActiveID(0, nullptr);
        }
        for (int i = 0; i < 4 && !scrolled_to(bottom); ++i)
          ASSERT_NO_FATAL_FAILURE(wheel_at(still_mouse(), bottom ? -100.0f : 100.0f));
        ASSERT_TRUE(scrolled_to(bottom));
        if (c.by == By::Ask) press(keys::kEnter);
        else press(keys::kEnter, Keys{.ctrl = true});
        ASSERT_TRUE(frames_until([&] {
          const CapPage* page = open_cap_page(state);
          return page == nullptr || !page->running;
        }));

        switch (c.card) {
          case Card::Answer: {
            const CapPage& page = std::get<CapPage>(state.page);
            ASSERT_TRUE(page.outcome && page.outcome->solved);
            EXPECT_TRUE(seen_now({"Answer", without_blanks(page.outcome->rows[0].symbol + " = " +
                                                          page.outcome->rows[0].value_text)}));
            break;
          }
          case Card::Error: {
            const CapPage& page = std::get<CapPage>(state.page);
            ASSERT_TRUE(page.outcome && !page.outcome->solved);
            EXPECT_TRUE(seen_now({"Aninputcannotbeused", without_blanks(page.outcome->message)}));
            break;
          }
          case Card::Refusal: {
            ASSERT_TRUE(state.ask_outcome && !state.ask_outcome->answered && !state.ask_outcome->needs.empty());
            const MessageParts parts = doubt_before_needs(message_parts(state.ask_outcome->message));
            EXPECT_TRUE(seen_now({"Readas:", without_blanks(parts.parts[0])}));
            const PlacedText page_text = placed_text(shown_glyphs(), "page");
            const std::string& symbol = state.ask_outcome->needs.front();
            EXPECT_TRUE(input_label_in_view(page_text, symbol, *page_scroll_window(), ui_.fonts->monospace()))
                << "the input " << symbol << " is not in view";
            break;
          }
          case Card::NotRead:
            ASSERT_TRUE(state.closest);
            EXPECT_TRUE(seen_now({"Notread", "Yourquestion:Howfarawayisthe", without_blanks(state.closest->message)}));
            break;
        }
        EXPECT_EQ(open_hover_texts(), "") << "a hover text opened under the still mouse";
        expect_settled();
        if (c.card == Card::Refusal) ImGui::SetActiveID(0, nullptr);  // the input to fill has the focus
      }
    }
    resize(1320, 860);
    state_.reset();
  }
}

// A hover text opens only when the mouse moves onto what it tells about. After Compute at 760 by
// 520, the page scrolls the answer under the still mouse: over its first value, no hover text
// opens; a move of the mouse onto the value opens the value's. The same after Ctrl+Enter with the
// mouse resting where the answer's value lands.
TEST_F(GuiAnswerInView, AValueBroughtUnderTheStillMouseOpensNoHoverText) {
  const std::string value = "2425.76890112";
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    AppState& state = start(std::nullopt, theme);
    resize(760, 520);
    ASSERT_NO_FATAL_FAILURE(ask("Hohmann transfer: r1 = 6678 km, r2 = 42164 km, M = 1 Mearth", AskBy::Enter));
    const std::optional<ImVec2> lands = centre_of(shown_glyphs(), "page", value, ui_.fonts->bold(19.0f));
    ASSERT_TRUE(lands.has_value());
    ImGuiIO& io = ImGui::GetIO();

    // The Compute button, clicked with the mouse that then stays where it is.
    ASSERT_NO_FATAL_FAILURE(click_page_button("Compute", ui_.fonts->bold(kButtonSize)));
    const std::string after_compute = open_hover_texts();
    EXPECT_TRUE(after_compute.empty() || after_compute == "[Enter]") << after_compute;
    EXPECT_EQ(after_compute.find(value), std::string::npos) << after_compute;
    expect_settled();

    // Ctrl+Enter with the mouse resting where the value lands.
    ASSERT_NO_FATAL_FAILURE(wheel_at(*lands, 100.0f));
    ASSERT_FALSE(seen_now({value}));
    ImGui::SetActiveID(0, nullptr);
    press(keys::kEnter, Keys{.ctrl = true});
    ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
    const std::optional<ImVec2> shown = centre_of(shown_glyphs(), "page", value, ui_.fonts->bold(19.0f));
    ASSERT_TRUE(shown.has_value());
    ASSERT_LT(std::fabs(shown->y - lands->y), 4.0f) << "the value is not under the mouse";
    EXPECT_EQ(open_hover_texts(), "") << "a hover text opened over the answer under the still mouse";
    expect_settled();

    // The mouse moves onto the value: its hover text, every digit, opens.
    io.MousePos = ImVec2(lands->x + 3.0f, lands->y);
    frame();
    ASSERT_TRUE(frames_until([] { return true; }));
    EXPECT_NE(open_hover_texts().find(value), std::string::npos) << open_hover_texts();
    io.MousePos = ImVec2(-100, -100);
    resize(1320, 860);
    state_.reset();
  }
}

// The Julian date asked in words, at the smallest window and at 1600 by 1000: the answer, and the
// formula whole at both.
TEST_F(Gui, TheJulianDateAnswerAtTheSmallestAndALargeWindow) {
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    AppState& state = start(std::nullopt, theme);
    state.question_text = "Julian date: year = 2000, month = 1, day = 1";
    ask_question(state, ui_);
    ASSERT_TRUE(std::holds_alternative<CapPage>(state.page));
    ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
    const CapPage& page = std::get<CapPage>(state.page);
    ASSERT_TRUE(page.outcome && page.outcome->solved) << page.outcome->message;
    EXPECT_EQ(page.outcome->rows[0].value_text, "2451544.5");
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    scroll_to_top();  // from the answer the page brought into view to the formula
    std::string formula;
    for (auto [width, height] : {std::pair{1600, 1000}, std::pair{760, 520}}) {
      const std::string at_size = std::to_string(width) + "x" + std::to_string(height);
      SCOPED_TRACE(at_size);
      resize(width, height);
      const std::string shown = formula_text(glyphs(), page);
      if (formula.empty()) formula = shown;
      EXPECT_EQ(shown, formula);
      EXPECT_EQ(shown.find("\xE2\x80\xA6"), std::string::npos) << shown;
      screenshot(std::string("julian-date-answer-") + theme + "-" + at_size);
      ImGuiIO& io = ImGui::GetIO();
      io.MousePos = ImVec2(float(width) / 2, float(height) / 2);
      io.MouseWheel = -6.0f;
      frame();
      io.MousePos = ImVec2(-100, -100);
      frame();
      screenshot(std::string("julian-date-answer-") + theme + "-" + at_size + "-down");
      scroll_to_top();
    }
    resize(1320, 860);
    state_.reset();
  }
}

}  // namespace
}  // namespace vorlan
