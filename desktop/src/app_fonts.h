// Fonts and theme: the six carried DejaVu faces baked into the GUI's font atlas at every size the
// pages use, the font families with their fallback order, the light and dark looks, and the
// system's light or dark preference.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imgui.h"

namespace vorlan {

class MathFonts;

// Italic is the "math-it" list baked for running text (the pages' italic lines) at the body
// size, apart from the formulas' own math-it fonts.
enum class Family : uint8_t { Proportional, Monospace, Bold, Math, MathItalic, MathBold, Italic };
inline constexpr size_t kFamilyCount = 7;

// Font data names of the carried faces: "sans", "bold", "mono", "serif", "serif-it", "serif-bf".
// Each family is an ordered fallback list of them: a glyph comes from the first face that has it.
std::vector<std::string_view> family_fallbacks(Family family);

// The sizes, in points, at which a family is baked.
const std::vector<float>& baked_sizes(Family family);

// The text styles of the pages.
inline constexpr float kHeadingSize = 22.0f;  // bold
inline constexpr float kBodySize = 14.5f;
inline constexpr float kButtonSize = 14.0f;
inline constexpr float kSmallSize = 12.0f;
inline constexpr float kMonospaceSize = 14.0f;

// The baked fonts of one GUI context.
class Fonts {
 public:
  // The font of the family baked at `size`; a size that is not baked gets the nearest baked one.
  ImFont* get(Family family, float size) const;
  // Every font of the family, smallest first.
  const std::vector<ImFont*>& all(Family family) const { return fonts_[static_cast<size_t>(family)]; }

  ImFont* body() const { return get(Family::Proportional, kBodySize); }
  ImFont* small() const { return get(Family::Proportional, kSmallSize); }
  ImFont* button() const { return get(Family::Proportional, kButtonSize); }
  ImFont* monospace() const { return get(Family::Monospace, kMonospaceSize); }
  ImFont* bold(float size) const { return get(Family::Bold, size); }
  ImFont* italic() const { return get(Family::Italic, kBodySize); }
  // The math families ("math", "math-it", "math-bf") and the proportional one, for formulas.
  const MathFonts& math() const { return *math_; }

 private:
  friend Fonts bake_fonts(ImGuiIO& io);
  std::vector<ImFont*> fonts_[kFamilyCount];
  std::vector<float> sizes_[kFamilyCount];
  std::vector<ImWchar> text_ranges_;  // the atlas reads these while it builds
  std::shared_ptr<const MathFonts> math_;
};

// Adds every family at every baked size to the context's atlas and builds it; the body font
// becomes the default. The ImGui context must be current.
Fonts bake_fonts(ImGuiIO& io);

// ---------------------------------------------------------------------------------------------
// Theme

// Sets the light or dark look on the current context's style: the stock look of that theme with
// the application's colours, radii and spacing. Calling it twice with one flag changes nothing.
void apply_theme(bool dark);
// The style as apply_theme leaves it.
ImGuiStyle themed_style(bool dark);
// Spacing and padding shared by both themes.
void set_text_styles(ImGuiStyle& style);

// Whether the desktop prefers dark: GTK_THEME's ":dark" variant or a "-dark" theme name when
// it is set, else the GNOME color-scheme setting ('prefer-dark'), else the toolkit's own
// fallback, which is dark.
bool system_theme_is_dark();
bool system_theme_from(const std::optional<std::string>& gtk_theme, const std::optional<std::string>& color_scheme);

// A caption: the text upper-cased, bold at 11.5 points, in `colour`.
void section_label(const class Fonts& fonts, ImU32 colour, std::string_view text);

}  // namespace vorlan
