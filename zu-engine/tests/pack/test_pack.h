// The test pack, loaded.
#pragma once

#include <gtest/gtest.h>

#include "pack/pack.h"
#include "test_pack_json.h"

namespace zu::testing {

inline ModelPack load_test_pack() {
  auto r = load_model_pack(kTestPackJson);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  return r.ok() ? std::move(r).value() : ModelPack{};
}

}  // namespace zu::testing
