// Answers arbitrary bytes as a capability request on the test pack. The solver turns every input
// into a runtime value and back into JSON, so the procedure boundary is walked as well. Every
// answer must be a JSON object whose first member is an outcome.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../../tests/pack/test_pack_json.h"
#include "pack/engine.h"
#include "pack/lib.h"
#include "pack/pack.h"
#include "runtime/py_boundary.h"

namespace {

zu::NativeOutcome echo_solver(std::string_view key, const zu::InputMap& inputs) {
  zu::NativeSolved solved;
  double residual = 0.0;
  for (const auto& [name, input] : inputs) {
    solved.outputs.push_back({name, zu::value_to_json(zu::input_to_value(input))});
    if (input.kind() == zu::CoercedKind::Number) {
      const double x = std::get<double>(input.v);
      if (x < 0) return zu::NativeInvalid{name + " must not be negative"};
      if (x > 1e300) return zu::NativeNone{};
      residual = x - std::trunc(x);
    }
  }
  solved.outputs.push_back({"M", zu::json_number("2.5")});
  solved.outputs.push_back({"key", zu::json_string(std::string(key))});
  solved.residual = residual * 1e-8;
  return solved;
}

const zu::ModelPack& fuzz_pack() {
  static const zu::ModelPack pack = [] {
    zu::ModelPack p = zu::load_model_pack(zu::testing::kTestPackJson).value();
    p.native_solver = echo_solver;
    return p;
  }();
  return pack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string answer = zu::solve_request_json(fuzz_pack(), text);
  auto parsed = zu::json_read(answer);
  if (!parsed.ok() || !parsed.value().is_object() || parsed.value().members().empty() ||
      parsed.value().members()[0].first != "outcome")
    std::abort();
  return 0;
}
