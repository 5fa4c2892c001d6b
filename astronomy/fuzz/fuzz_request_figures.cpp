// Answers arbitrary bytes as a capability request on the model pack the program carries, then
// plans the figures of the same text on the same thread, as the desktop's compute runner does, so
// that every procedure and its figures are reached. The answer must be a JSON object that opens
// with a known outcome and a short message, never an internal error and never solved without a
// number; the figures a JSON array of at most four well-formed documents of 520 by 340 with
// finite coordinates, and none unless the request was solved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../../zu-engine/fuzz/fuzz_support.h"
#include "astronomy/model.h"
#include "runtime/json.h"
#include "zu/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zu::ModelPack& pack = astronomy::astronomy_model();
  auto answer = zu::json_read(zu::solve_request_json(pack, text));
  zu::fuzz::require(answer.ok());
  zu::fuzz::check_answer(answer.value());
  const size_t figures = zu::fuzz::check_figures(zu::figures_request_json(pack, text));
  zu::fuzz::require(figures == 0 || answer.value().members()[0].second.as_string() == "SOLVED");
  return 0;
}
