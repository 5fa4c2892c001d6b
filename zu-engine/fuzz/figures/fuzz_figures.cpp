// Plans figures for arbitrary bytes taken as a figure request on the figure test pack. Every
// answer must be a JSON array of at most four figure records whose documents are well formed, of
// 520 by 340, with no number attribute that is not finite.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../../tests/figures/figures_test_model.h"
#include "../../tests/figures/figures_test_support.h"
#include "zu/engine.h"

namespace {

const zu::ModelPack& fuzz_pack() {
  static zu::testing::FigureModel model;
  static const zu::ModelPack pack = [] {
    zu::ModelPack p = zu::load_model_pack(zu::testing::kFigurePackJson).value();
    p.native_solver = [](std::string_view key, const zu::InputMap& inputs) { return model.solve(key, inputs); };
    return p;
  }();
  return pack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string figures = zu::figures_request_json(fuzz_pack(), text);
  auto parsed = zu::json_read(figures);
  if (!parsed.ok() || !parsed.value().is_array() || parsed.value().items().size() > 4) std::abort();
  for (const zu::JsonValue& record : parsed.value().items()) {
    const zu::JsonValue* svg = record.find("svg");
    if (svg == nullptr || !svg->is_string()) std::abort();
    if (!zu::testing::figure_document_problem(svg->as_string()).empty()) std::abort();
  }
  return 0;
}
