// "What is the flux from a star of luminosity 1 Lsun at 10 pc?": a flux from a stated luminosity is the whole flux,
// all the light the luminosity is, so the asked flux need not say "bolometric"; a flux in a band, through a filter,
// at a surface or above the air is another quantity and is still doubted.
#include <algorithm>
#include <string_view>

#include "ask/ask_read_state.h"
#include "base/word_list.h"

namespace zu::reading {

using namespace std::string_view_literals;

bool flux_of_stated_luminosity(const ReadingState& s, std::string_view piece) {
  static constexpr auto kPartWords =
      word_list("visual", "filter", "atmosphere", "optical", "ultraviolet", "infrared", "radio", "surface",
                "monochromatic", "spectral", "blue", "red", "photographic", "specific", "density", "photon",
                "photons", "neutrino", "neutrinos", "wavelength", "frequency");
  const OutputSpec* out = target_output(s);
  if (piece != "bolometric"sv || out == nullptr || texts_of(s, *out).plain_head.value_or("") != "flux") return false;
  // (The luminosity the flux is of, stated: "a star of luminosity 1 Lsun".)
  const bool luminosity_stated = std::any_of(s.proc.inputs.begin(), s.proc.inputs.end(), [&](const InputSpec& in) {
    return in.kind == "power"sv && in.meaning.starts_with("luminosity"sv) &&
           std::any_of(s.reading.inputs.begin(), s.reading.inputs.end(),
                       [&](const NamedGiven& g) { return g.name == in.symbol; });
  });
  if (!luminosity_stated) return false;
  return std::none_of(s.tokens.begin(), s.tokens.end(), [](const Token& t) {
    return kPartWords.contains(t.lower) || t.lower.find("band") != std::string::npos;
  });
}

}  // namespace zu::reading
