// The astronomy model that the program carries.
#pragma once

namespace astronomy {

// The registry id of the model.
inline constexpr const char* kModelId = "astronomy";

}  // namespace astronomy
