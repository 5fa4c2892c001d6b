// The compute runner: a capability page's rows written as a capability request, answered by the
// engine on the calling (worker) thread, and read back as the record the page shows; then the
// figures of a solved answer, rasterised to RGBA pixels in the theme's colours.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute_request.h"
#include "data.h"
#include "runtime/json.h"

namespace zu {
struct Procedure;
}

namespace vorlan {

// ---------------------------------------------------------------------------------------------
// Compute runner

// One shown output of an answer.
struct AnswerRow {
  std::string symbol;
  std::string label;       // the output's meaning; empty when none is known
  std::string value_text;  // for reading
  std::string full_text;   // every digit, for copying
  std::string unit;        // empty for a pure number
};

struct ComputeOutcome {
  std::string outcome;  // "SOLVED", "NEEDS_INPUT", ...; "INTERNAL_ERROR" when the answer has none
  std::string message;
  std::vector<AnswerRow> rows;  // empty unless solved
  std::string headline;         // "name" or "name: equation"; empty unless solved
  std::vector<std::string> assumptions;
  std::optional<std::string> explanation;
  double elapsed_ms = 0.0;  // time spent in the engine
  bool solved = false;
  std::string request_text;  // the request as it was sent, for the figures that follow
};

// Runs one request on this thread. Leaves a solved answer in this thread's answer cache for
// draw_figures, which must be the next engine call on the thread.
ComputeOutcome run_compute(const ModelEntry& entry, const ComputeRequest& request);

// The request text of the page's rows, and the inputs as the explanation templates see them
// ({symbol: {"value", "unit"}}, values read as JSON where they look like one).
struct WrittenRequest {
  std::string request_text;
  zu::JsonValue explain_inputs;
};
WrittenRequest write_compute_request(const ComputeRequest& request);

// A text typed in one box of the form, quoted as the engine quotes what it was given: 'pc'.
std::string box_text_quoted(std::string_view text);

// A refusal's message quoting what the form's boxes hold, each on its own. The form sends an
// input's value and unit as one text ("5 kg" and "pc" as "5 kg pc"); where the engine's message
// quotes that text, or the value box holds more than a number beside a typed unit, the message
// says which box holds what ("d: '5 kg' is not a number; write the unit in the unit box, which
// says 'pc'."). Any other message is the engine's own. `proc` names the input's kind, when given.
std::string message_by_box(std::string_view message, const ComputeRequest& request, const zu::Procedure* proc);

// The explanation value of a typed value (already trimmed).
zu::JsonValue explanation_value(std::string_view value, std::string_view input_type);

// The record of an answer text; `cap` and `explain` are the catalog's entries for the key, and
// `proc` the pack's procedure, when they exist.
ComputeOutcome outcome_from_answer(std::string_view answer_text, const ComputeRequest& request,
                                   const WrittenRequest& written, const CapData* cap, const Explain* explain,
                                   const zu::Procedure* proc = nullptr);

// ---------------------------------------------------------------------------------------------
// Figures

// RGBA pixels with straight alpha, rows top to bottom, no padding. Never changes once made.
struct FigureImage {
  std::vector<uint8_t> pixels;
  uint32_t width = 0;
  uint32_t height = 0;
};

struct FigureView {
  std::string slug;
  std::string title;
  std::string caption;
  std::string svg;                           // as planned: light colours, unscaled
  std::shared_ptr<const FigureImage> image;  // none when the SVG did not draw
};

using ModelAccessor = const zu::ModelPack& (*)();

// The figures of the request that run_compute just solved on this thread, at most four, each
// rasterised in the theme's colours at `scale`.
std::vector<FigureView> draw_figures(ModelAccessor model, std::string_view request_text, bool dark, float scale);

// The views of a figure list text (a JSON array of {"slug", "title", "svg", "caption"}).
std::vector<FigureView> figure_views_from_json(std::string_view figures_json, bool dark, float scale);

// The same views drawn again in another theme (their texts unchanged).
std::vector<FigureView> redraw_figure_views(const std::vector<FigureView>& views, bool dark, float scale);

// ---------------------------------------------------------------------------------------------
// One computation job as a worker runs it

inline constexpr std::string_view kComputationStoppedMessage =
    "This computation stopped unexpectedly. Try other inputs.";

struct ComputeJob {
  ComputeOutcome outcome;
  std::vector<FigureView> figures;  // only for a solved answer
};

// run_compute and, when solved, draw_figures. A failure that escapes either becomes an
// INTERNAL_ERROR outcome with kComputationStoppedMessage and no figures.
ComputeJob run_compute_job(const ModelEntry& entry, const ComputeRequest& request, bool dark, float scale);

// ---------------------------------------------------------------------------------------------
// Rasteriser

// The figure's pixels, or none when the text is empty or is not SVG. Only the carried fonts are
// used; the dark theme lightens the figure style sheet's greys.
std::optional<FigureImage> rasterize_svg(std::string_view svg, bool dark, float scale);

// The text with the numbers of its drawing attributes bounded and its polylines clipped.
std::string bound_svg_attributes(std::string_view svg);
// The three greys of the figure style sheet replaced by the dark theme's.
std::string dark_theme_colours(std::string_view svg);
// A path's "d" with its M/L polylines clipped to 4000 units around the figure.
std::string clip_path_data(std::string_view d);
// An attribute value with every number token limited to +-100000.
std::string clamp_attribute_numbers(std::string_view value);
// Two decimals, trailing zeros and point removed: 12.5, 4520, 0.12, -0.
std::string format_coordinate(double x);

// Cairo's premultiplied native-endian ARGB32 rows to straight RGBA without padding.
std::vector<uint8_t> straight_rgba_from_premultiplied(const uint8_t* data, int stride, uint32_t width,
                                                      uint32_t height);
// Pixel size of one side: ceil(side * scale) held within 1..4096.
uint32_t raster_side(double side, float scale);

// The faces of the figures' font set, for checking that it holds only the carried fonts.
struct FigureFontFace {
  std::string family;
  std::string style;
  std::string file;
};
std::vector<FigureFontFace> figure_font_faces();
// The face the figures' font set picks for a CSS family list ("system-ui, sans-serif").
FigureFontFace figure_font_match(std::string_view family_list, bool bold);

}  // namespace vorlan
