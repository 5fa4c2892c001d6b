// The astronomy model that the program carries: its id and its model static, the embedded model
// pack with the model's native solver, built once per process and shared read-only.
#pragma once

namespace zu {
struct ModelPack;
}

namespace astronomy {

// The registry id of the model.
inline constexpr const char* kModelId = "astronomy";

// Builds the model static unless it is built already; threads that arrive while it is being
// built wait for it.
void force_astronomy_model();

// The model's pack, its native solver filled; builds it on first use. The reference stays valid
// for the life of the process.
const zu::ModelPack& astronomy_model();

}  // namespace astronomy
