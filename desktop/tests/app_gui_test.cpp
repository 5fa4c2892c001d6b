// Scenario tests in a real window: the pages, the About window, figures, formulas and the side
// panel, driven with simulated mouse and keyboard input, with screenshots for a person to look at.
#include <GLFW/glfw3.h>

#include <array>
#include <cmath>
#include <cstring>

#include "gui_fixture.h"

namespace vorlan::gui_test {
namespace {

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
// overview's links in three columns at 1600 units, and every page at the smallest window (760 by
// 520).
TEST_F(Gui, TextsCutAtAnEdgeShowTheirWholeText) {
  AppState& state = start(std::string("astronomy/distance_from_flux"));
  ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
  ImGui::GetIO().MousePos = ImVec2(-100, -100);
  expect_cut_texts_have_tooltips("capability page, 1320 wide");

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

// The capability tree names every capability whole: a name wider than the panel, such as
// "Distance from luminosity and flux (inverse-square law)", goes on over a second line at its
// blanks, never cut with "…". Every topic open, the tree scrolled through from its top to its
// bottom, at 1600 by 1000 and 1100 by 700 beside the page and at 760 by 520 over it, in both themes.
TEST_F(Gui, TheTreeNamesEveryCapabilityWhole) {
  const IndexModel* model = find_index_model(model_index(), "astronomy");
  ASSERT_NE(model, nullptr);
  struct Size {
    int width, height;
  };
  for (const char* theme : {"light", "dark"}) {
    for (Size size : {Size{1600, 1000}, Size{1100, 700}, Size{760, 520}}) {
      const std::string at_size = std::to_string(size.width) + "x" + std::to_string(size.height);
      SCOPED_TRACE(std::string(theme) + ", " + at_size);
      AppState& state = start(std::nullopt, theme);
      resize(size.width, size.height);
      state.side_panel_open = true;  // where it folds, shown over the page
      ImGui::GetIO().MousePos = ImVec2(-100, -100);
      for (const IndexTopic& topic : model->topics) {
        state.reveal_capability = CapRef{"astronomy", topic.caps.front().id};
        frame();
      }
      ImGuiWindow* list = nullptr;
      for (ImGuiWindow* w : GImGui->Windows)
        if (w->Active && std::string_view(w->Name).starts_with("nav/nav-list")) list = w;
      ASSERT_NE(list, nullptr);
      // Half a view at a time, so that every entry is wholly in view at one of the steps.
      std::vector<std::string> views;
      for (float y = 0.0f;; y += list->InnerRect.GetHeight() / 2) {
        ImGui::SetScrollY(list, std::min(y, list->ScrollMax.y));
        frame();
        frame();
        const std::vector<gui_text::DrawnGlyph> shown = shown_glyphs();
        views.push_back(gui_text::text_within(shown, "nav"));
        EXPECT_EQ(views.back().find("\xE2\x80\xA6"), std::string::npos) << views.back();
        if (y == 0.0f) screenshot("tree-" + std::string(theme) + "-" + at_size);
        if (y >= list->ScrollMax.y) break;
      }
      screenshot("tree-" + std::string(theme) + "-" + at_size + "-bottom");
      for (const IndexTopic& topic : model->topics)
        for (const IndexCap& cap : topic.caps)
          EXPECT_TRUE(std::any_of(views.begin(), views.end(), [&](const std::string& v) {
            return v.find(without_blanks(cap.title)) != std::string::npos;
          })) << cap.title << " is not named whole";
      state_.reset();
    }
  }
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

  // Copy every digit: the button sits at the right end of the first value's line.
  const std::optional<ImVec2> copy = centre_of(shown_glyphs(), "page", "Copy", ui_.fonts->button());
  ASSERT_TRUE(copy.has_value());
  EXPECT_GT(copy->x, 1200.0f) << "the Copy button is not at the line's right end";
  clipboard_.clear();
  click(*copy);
  EXPECT_EQ(clipboard_, copy_text(page.outcome->rows[0]));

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

// At 760 by 520 a formula is shown whole: broken after its relations, "+", "−" and commas, its
// notes at their blanks, shrunk only where a piece between those fits no line, and a part that
// still does not fit at the small size broken after its operators and inside its brackets. Whole
// means the glyphs drawn at the default size, none of them cut at an edge and no "…".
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

// The Julian date's formula, too wide for one line at 760 by 520 and at 1100 by 700, breaks after
// its "+", and its second line starts past the first line's "=". Every line keeps the formula's
// 21 pixels: the digits of each line are as tall as a digit of the math font at 21 pixels, none
// shrunk; no glyph is cut and nothing is left out. At 1600 by 1000 the same holds.
TEST_F(Gui, AFormulaTooWideBreaksAndKeepsOneSize) {
  for (const char* theme : {"light", "dark"}) {
    for (auto [width, height] : {std::pair{760, 520}, std::pair{1100, 700}, std::pair{1600, 1000}}) {
      const std::string at_size = std::to_string(width) + "x" + std::to_string(height);
      SCOPED_TRACE(std::string(theme) + ", " + at_size);
      AppState& state = start("astronomy/julian_date", theme);
      ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
      const CapPage& page = std::get<CapPage>(state.page);
      ASSERT_NE(page.cap_data, nullptr);
      ImGui::GetIO().MousePos = ImVec2(-100, -100);
      const std::string whole = formula_text(glyphs(), page);
      resize(width, height);
      const std::vector<gui_text::DrawnGlyph> shown = glyphs();
      EXPECT_EQ(formula_text(shown, page), whole);

      // The formula's glyphs in the math fonts, above its purpose, by line from the top.
      std::vector<const ImFont*> math;
      for (Family f : {Family::Math, Family::MathItalic, Family::MathBold})
        for (const ImFont* font : ui_.fonts->all(f)) math.push_back(font);
      const PlacedText text = placed_text(shown, "page");
      const size_t purpose = text.text.find(without_blanks(page.cap_data->purpose).substr(0, 12));
      ASSERT_NE(purpose, std::string::npos);
      const float purpose_top = text.at(purpose)->quad.Min.y;
      std::vector<std::vector<const gui_text::DrawnGlyph*>> lines;
      float line_top = -1e9f;
      for (const gui_text::DrawnGlyph& g : shown) {
        if (std::find(math.begin(), math.end(), g.font) == math.end() || g.quad.Min.y >= purpose_top) continue;
        EXPECT_FALSE(g.cut_across) << "cut: " << gui_text::text_before(shown, g, 200) << gui_text::utf8(g.c);
        // Glyphs of one line lie within the 21 pixels' extent of its first; the next line below it.
        if (g.quad.Min.y > line_top + 30.0f) {
          lines.emplace_back();
          line_top = g.quad.Min.y;
        }
        lines.back().push_back(&g);
      }
      ASSERT_GE(lines.size(), 2u) << "the formula is not broken";

      // A digit of the math font at 21 pixels: its baked glyph's height scaled to 21.
      const ImFont* upright = ui_.fonts->get(Family::Math, 21.0f);
      const ImFontGlyph* two = upright->FindGlyphNoFallback('2');
      ASSERT_NE(two, nullptr);
      const float digit = (two->Y1 - two->Y0) * 21.0f / upright->FontSize;
      for (size_t i = 0; i < lines.size(); ++i) {
        float tallest = 0.0f;
        for (const gui_text::DrawnGlyph* g : lines[i])
          if (g->c >= '0' && g->c <= '9') tallest = std::max(tallest, g->quad.GetHeight());
        EXPECT_NEAR(tallest, digit, 1.0f) << "line " << i + 1 << " is not drawn at 21 pixels";
      }
      // The first line is the Julian date's own: "JD =", then its terms; the next goes on past "=".
      std::string first;
      for (const gui_text::DrawnGlyph* g : lines[0]) first += gui_text::utf8(g->c);
      ASSERT_TRUE(first.starts_with("JD=")) << first;
      const gui_text::DrawnGlyph* equals = lines[0][2];
      if (width < 1600) {
        EXPECT_TRUE(first.ends_with("+") || first.ends_with("\xE2\x88\x92")) << first;
        EXPECT_GT(lines[1].front()->quad.Min.x, equals->quad.Max.x) << "the second line does not go on past \"=\"";
      }
      screenshot("formula-broken-julian-date-" + std::string(theme) + "-" + at_size);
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
  AppState& state = start();
  click(ImVec2(400.0f, 9.0f + 14.0f));  // the question field
  type("Julian date: year = 2000, month = 1, day = 1, hour = 12");
  press(keys::kEnter);
  ASSERT_TRUE(std::holds_alternative<CapPage>(state.page));
  ASSERT_EQ(std::get<CapPage>(state.page).key, "julian_date");
  ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
  const CapPage& page = std::get<CapPage>(state.page);
  ASSERT_TRUE(page.outcome && page.outcome->solved) << page.outcome->message;
  ImGui::GetIO().MousePos = ImVec2(-100, -100);
  scroll_to_top();  // the answer was brought into view below the reading panel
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
  screenshot_both_sizes("julian-date-asked-light");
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
  AppState& state = start(std::string("astronomy/radial_velocity_semi_amplitude"));
  ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
  CapPage& page = std::get<CapPage>(state.page);
  auto inclination = std::find_if(page.request.inputs.begin(), page.request.inputs.end(),
                                  [](const FormInput& in) { return in.symbol == "i"; });
  ASSERT_NE(inclination, page.request.inputs.end());
  EXPECT_EQ(inclination->unit, "deg");
  EXPECT_EQ(inclination->value, "");
  state.missing_input = FormField{"i"};  // the page puts the keyboard focus on its field
  frame();
  frame();
  type("90");
  EXPECT_EQ(inclination->value, "90");
  press(keys::kEnter);  // leaving the field with Enter computes
  ASSERT_TRUE(frames_until([&] { return !std::get<CapPage>(state.page).running; }));
  ASSERT_TRUE(page.outcome.has_value());
  EXPECT_EQ(page.outcome->outcome, "SOLVED") << page.outcome->message;
  ImGui::GetIO().MousePos = ImVec2(-100, -100);
  screenshot_both_sizes("radial-velocity-i-90-light");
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

// Escape hides the side panel folded over the page at 760 by 520, shown by "☰" or by Ctrl+K, after
// emptying its search, and gives the keyboard focus back to the text field that had it before,
// the caret after its text: the question field, a value box of the form, or none, so that Enter
// then computes the page. A theme each, which changes nothing of it.
TEST_F(Gui, EscapeHidesTheFoldedPanelAndGivesTheFocusBack) {
  enum class By { PanelButton, CtrlK };
  enum class Before { QuestionField, ValueBox, Nothing };
  struct Case {
    const char* name;
    By by;
    Before before;
    const char* theme;
  };
  const Case cases[] = {
      {"button-question", By::PanelButton, Before::QuestionField, "light"},
      {"button-value", By::PanelButton, Before::ValueBox, "dark"},
      {"button-nothing", By::PanelButton, Before::Nothing, "light"},
      {"ctrl-k-question", By::CtrlK, Before::QuestionField, "dark"},
      {"ctrl-k-value", By::CtrlK, Before::ValueBox, "light"},
      {"ctrl-k-nothing", By::CtrlK, Before::Nothing, "dark"},
  };
  auto d_value = [](const AppState& state) -> const std::string& {
    return std::get<CapPage>(state.page).request.inputs[1].value;
  };
  for (const Case& c : cases) {
    const char* theme = c.theme;
    SCOPED_TRACE(std::string(c.name) + ", " + theme);
    AppState& state = start(std::nullopt, theme);
    resize(760, 520);
    open_capability(state, ui_, "astronomy", "absolute_magnitude", false);
    ASSERT_EQ(std::get<CapPage>(state.page).request.inputs[1].symbol, "d");
    frame();
    switch (c.before) {
      case Before::QuestionField:
        click(ImVec2(300.0f, 9.0f + 14.0f));
        type("Absolute");
        break;
      case Before::ValueBox: {
        const std::optional<ImVec2> box = centre_of(shown_glyphs(), "page", d_value(state), ui_.fonts->body());
        ASSERT_TRUE(box.has_value());
        click(*box);
        press(keys::kA, Keys{.ctrl = true});
        type("250");
        break;
      }
      case Before::Nothing: ImGui::SetActiveID(0, nullptr); break;
    }
    const std::string question = state.question_text;
    const std::string value = d_value(state);
    if (c.by == By::CtrlK) {
      press(keys::kK, Keys{.ctrl = true});
    } else {
      const std::optional<ImVec2> button = centre_of(shown_glyphs(), "top", "\xE2\x98\xB0", ui_.fonts->button());
      ASSERT_TRUE(button.has_value());
      click(*button);
    }
    ImGui::GetIO().MousePos = ImVec2(-100, -100);
    frame();
    ASSERT_TRUE(state.side_panel_open);
    type("orbit");
    ASSERT_EQ(state.search_text, "orbit");

    press(keys::kEscape);
    ASSERT_TRUE(frames_until([] { return true; }));
    EXPECT_EQ(state.search_text, "");
    EXPECT_FALSE(state.side_panel_open);
    EXPECT_FALSE(ImGui::FindWindowByName("nav")->Active) << "the panel is still over the page";
    screenshot(std::string("escape-hides-the-panel-") + c.name + "-" + theme + "-760x520");
    const uint64_t computed = state.job_generation;
    type("7");
    switch (c.before) {
      case Before::QuestionField: EXPECT_EQ(state.question_text, question + "7"); break;
      case Before::ValueBox: EXPECT_EQ(d_value(state), value + "7"); break;
      case Before::Nothing:
        EXPECT_EQ(state.question_text, question);
        EXPECT_EQ(d_value(state), value);
        press(keys::kEnter);
        EXPECT_EQ(state.job_generation, computed + 1) << "a field has the focus: Enter did not compute";
        break;
    }
    EXPECT_EQ(state.search_text, "");
    ImGui::SetActiveID(0, nullptr);  // the field given the focus back lets it go before the next case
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
}  // namespace vorlan::gui_test
