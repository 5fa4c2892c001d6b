// The model static: the embedded model pack, loaded once per process, whose native solver slot
// holds solve_procedure.
#pragma once

#include <mutex>
#include <optional>

#include "pack/pack.h"

namespace astronomy {

// A value built once per process by its first reader; readers that arrive while it is being
// built wait until it is complete, then all share it read-only.
template <class T>
class OnceCell {
 public:
  template <class Build>
  const T& get(Build&& build) {
    std::call_once(flag_, [&] { value_.emplace(build()); });
    return *value_;
  }

 private:
  std::once_flag flag_;
  std::optional<T> value_;
};

// Loads the embedded model pack and puts solve_procedure into its native solver slot. A pack that
// does not load is a defect of the build: the process stops with "the bundled model data is
// valid: " and the loader's message.
zu::ModelPack init_astronomy_model();

}  // namespace astronomy
