// The search index cache knows a pack by its serial, never by where the pack lives: a pack
// loaded where a freed pack lived, whose fingerprint is the same, gets its own index.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ask/ask_search.h"
#include "pack/pack.h"
#include "zu/engine.h"

namespace zu {
namespace {

// One procedure whose documented question holds the given word. Packs made for two words of one
// length differ in nothing that the fingerprint hashes.
std::string pack_text(std::string_view word) {
  return R"json({"model": "tiny", "version": "1", "kinds": {}, "relations": [],
  "procedures": [{"key": "glow", "name": "Glow", "native": true, "inputs": [], "outputs": [],
                  "templates": ["Glow of a )json" +
         std::string(word) + R"json( lamp"]}]})json";
}

constexpr std::string_view kHit = R"([{"key":"glow",)";

std::unique_ptr<ModelPack> load(std::string_view word) {
  auto r = load_model_pack(pack_text(word));
  EXPECT_TRUE(r.ok());
  return std::make_unique<ModelPack>(std::move(r).value());
}

TEST(IndexCacheIdentity, PacksLoadedOneAfterAnotherEachAnswerFromTheirOwnIndex) {
  const std::string words[] = {"zorblax", "quintor"};
  std::vector<uint64_t> serials;
  for (int round = 0; round < 20; ++round) {
    const std::string& word = words[round % 2];
    const std::string& other = words[(round + 1) % 2];
    std::unique_ptr<ModelPack> pack = load(word);
    for (uint64_t seen : serials) EXPECT_NE(pack->serial.value(), seen);
    serials.push_back(pack->serial.value());
    EXPECT_TRUE(ranked_search(*pack, word, 5).starts_with(kHit)) << round;
    EXPECT_EQ(ranked_search(*pack, other, 5), "[]") << round;
  }
}

TEST(IndexCacheIdentity, CopiesAndAssignmentsTakeANewSerial) {
  const std::unique_ptr<ModelPack> a = load("zorblax");
  ModelPack copy = *a;
  EXPECT_NE(copy.serial.value(), a->serial.value());
  // A pack assigned new contents in place is a new pack to the cache.
  ModelPack assigned = *load("zorblax");
  EXPECT_TRUE(ranked_search(assigned, "zorblax", 5).starts_with(kHit));
  const uint64_t before = assigned.serial.value();
  assigned = *load("quintor");
  EXPECT_NE(assigned.serial.value(), before);
  EXPECT_TRUE(ranked_search(assigned, "quintor", 5).starts_with(kHit));
  EXPECT_EQ(ranked_search(assigned, "zorblax", 5), "[]");
}

}  // namespace
}  // namespace zu
