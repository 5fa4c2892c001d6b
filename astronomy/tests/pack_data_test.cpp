// The embedded model pack as the engine's loader reads it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "astronomy/model.h"
#include "pack/pack.h"

namespace astronomy {
namespace {

using namespace zu;

TEST(EmbeddedPack, LoadsWithEveryProcedureAndItsDeclarations) {
  const ModelPack& pack = astronomy_model();
  EXPECT_EQ(pack.model, kModelId);
  ASSERT_EQ(pack.procedures.size(), 67u);

  size_t inputs = 0, outputs = 0;
  std::map<std::string, int> input_types;
  std::set<std::string> topics, top_levels;
  for (const Procedure& proc : pack.procedures) {
    EXPECT_TRUE(proc.native) << proc.key;
    inputs += proc.inputs.size();
    outputs += proc.outputs.size();
    for (const InputSpec& in : proc.inputs) ++input_types[in.type];
    topics.insert(proc.topic);
    top_levels.insert(proc.topic.substr(0, proc.topic.find(" / ")));
  }
  EXPECT_EQ(inputs, 173u);
  EXPECT_EQ(input_types, (std::map<std::string, int>{{"number", 161}, {"integer", 6}, {"choice", 6}}));
  EXPECT_EQ(outputs, 195u);
  EXPECT_EQ(topics.size(), 47u);
  EXPECT_EQ(top_levels.size(), 13u);
}

// "number" is the dimensionless kind and "boolean" the kind of a flag: neither has units, and
// the engine reads both without a table entry. Every other kind is declared.
TEST(EmbeddedPack, EveryKindThatAnInputOrOutputNamesIsDeclared) {
  const ModelPack& pack = astronomy_model();
  std::set<std::string> named;
  for (const Procedure& proc : pack.procedures) {
    for (const InputSpec& in : proc.inputs) named.insert(in.kind);
    for (const OutputSpec& out : proc.outputs) named.insert(out.kind);
  }
  for (const std::string& kind : named) {
    if (kind == "number" || kind == "boolean") continue;
    EXPECT_TRUE(pack.kinds.contains(kind)) << kind;
  }
  EXPECT_TRUE(named.count("number"));
}

}  // namespace
}  // namespace astronomy
