/*
 * Turns the model pack bytes linked into the program into one shared pack. Both public entries go
 * through the same cell with the same builder, so whichever is called first loads the pack and
 * later calls only read it.
 */
#include "lib.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "astronomy/model.h"
#include "procedures.h"

extern "C" {
extern const char vorlan_model_pack[];
extern const size_t vorlan_model_pack_size;
}

namespace astronomy {

namespace {

OnceCell<zu::ModelPack> ASTRONOMY_MODEL;

[[noreturn]] void stop_on_invalid_pack(const std::string& message) {
  std::string line = "the bundled model data is valid: " + debug_quoted(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::abort();
}

}  // namespace

zu::ModelPack init_astronomy_model() {
  zu::PyResult<zu::ModelPack> loaded = zu::load_model_pack(std::string_view(vorlan_model_pack, vorlan_model_pack_size));
  // Must come before the value is moved out; since the stop never returns, the cell never holds a
  // failed load.
  if (!loaded.ok()) stop_on_invalid_pack(loaded.error().message);
  zu::ModelPack pack = std::move(loaded).value();
  pack.native_solver = &solve_procedure;
  return pack;
}

void force_astronomy_model() { ASTRONOMY_MODEL.get(init_astronomy_model); }

const zu::ModelPack& astronomy_model() { return ASTRONOMY_MODEL.get(init_astronomy_model); }

}  // namespace astronomy
