// The test pack, loaded.
#pragma once

#include <gtest/gtest.h>

#include "pack/lib.h"
#include "pack/pack.h"
#include "test_pack_json.h"

namespace zu::testing {

inline ModelPack load_test_pack() {
  auto r = load_model_pack(kTestPackJson);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  return r.ok() ? std::move(r).value() : ModelPack{};
}

// A value given as text, as a request writes it.
inline GivenValue text_value(std::string s) { return GivenValue::text(std::move(s)); }

}  // namespace zu::testing
