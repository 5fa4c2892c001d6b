#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "pack/pack.h"
#include "test_pack.h"

namespace zu {
namespace {

std::string load_error(const std::string& text) {
  auto r = load_model_pack(text);
  EXPECT_FALSE(r.ok()) << text;
  return r.ok() ? "" : r.error().message;
}

// A pack of one relation whose parts the cases below replace.
std::string relation_pack(const std::string& relation) {
  return R"({"kinds": {}, "relations": [)" + relation + "]}";
}

TEST(PackLoader, RefusesWithItsShortTexts) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string good_form = R"({"form": {"n": 1}, "terms": [], "bounded_terms": []})";
  const std::string rest = R"("residual_terms": [], "residual_bounded": [])";
  const Case cases[] = {
      {"{}", "no kinds"},
      {R"({"kinds": [], "relations": []})", "no kinds"},
      {R"({"kinds": {}})", "no relations"},
      {R"({"kinds": {}, "relations": {}})", "no relations"},
      {R"({"kinds": {"speed": {"dim": ["1/2", "x"]}}, "relations": []})", "bad dimension of speed"},
      {R"({"kinds": {} "relations": []})", "expected ',' or '}' after a member at line 1 column 14"},
      {relation_pack(R"({"key": "fall"})"), "no symbols"},
      {relation_pack(R"({"key": "fall", "symbols": {"h": {"default": {"value": true}}}, "order": ["h"]})"),
       "fall: bad default"},
      {relation_pack(R"({"key": "fall", "symbols": {"h": {"default": {"unit": "m"}}}, "order": ["h"]})"),
       "fall: bad default"},
      {relation_pack(R"({"key": "fall", "symbols": {"h": {"default": {"value": "  "}}}, "order": ["h"]})"),
       "cannot parse float from empty string"},
      {relation_pack(R"({"key": "fall", "symbols": {"h": {"default": {"value": "2,5"}}}, "order": ["h"]})"),
       "invalid float literal"},
      {relation_pack(R"({"key": "fall", "symbols": {}, "order": ["h"]})"), "fall: the order names no symbol h"},
      {relation_pack(R"({"key": "fall", "symbols": {}})"), "no forms"},
      {relation_pack(R"({"key": "fall", "symbols": {}, "forms": {"h": {}}})"), "bad forms"},
      {relation_pack(R"({"key": "fall", "symbols": {}, "forms": {"h": [{"form": {"n": 1}, "bounded_terms": []}]}})"),
       "expected a list"},
      {relation_pack(R"({"key": "fall", "symbols": {}, "forms": {"h": [{"terms": [], "bounded_terms": []}]}})"),
       "an expression node must be an object"},
      {relation_pack(R"({"key": "fall", "symbols": {}, "forms": {"h": [)" + good_form + R"(]}, "residual_terms": []})"),
       "expected a list"},
      {relation_pack(R"({"key": "fall", "symbols": {}, "forms": {}, "residual_terms": [{"s": 1}], "residual_bounded": []})"),
       "bad symbol"},
      {R"({"kinds": {}, "relations": [], "procedures": [{"outputs": [{"expr": {"s": 5}}]}]})", "bad symbol"},
      {R"({"kinds": {}, "relations": [], "procedures": [{"conditions": [{"text": "x", "op": ">"}]}]})",
       "an expression node must be an object"},
      {R"({"kinds": {}, "relations": [], "procedures": [{"equations": [{"lhs": {"n": 1}}]}]})",
       "an expression node must be an object"},
  };
  for (const Case& c : cases) EXPECT_EQ(load_error(c.text), c.message) << c.text;
  // A well-formed relation with those parts loads.
  auto ok = load_model_pack(relation_pack(R"({"key": "fall", "symbols": {}, "forms": {"h": [)" + good_form +
                                          "]}, " + rest + "}"));
  EXPECT_TRUE(ok.ok()) << (ok.ok() ? "" : ok.error().message);
}

TEST(PackLoader, EmptyPartsLoad) {
  auto r = load_model_pack(R"({"kinds": {}, "relations": []})");
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.value().kinds.empty());
  EXPECT_TRUE(r.value().procedures.empty());
  EXPECT_TRUE(r.value().terms.is_null());
  EXPECT_FALSE(bool(r.value().native_solver));
}

TEST(PackLoader, ReadsTheTestPack) {
  ModelPack pack = testing::load_test_pack();
  EXPECT_EQ(pack.model, "testmodel");
  EXPECT_EQ(pack.version, "0.1");
  EXPECT_EQ(pack.distribution, "test-dist");
  ASSERT_EQ(pack.procedures.size(), 3u);
  EXPECT_EQ(pack.kinds.size(), 9u);
  EXPECT_EQ(pack.labels.size(), 2u);
  EXPECT_EQ(pack.forms.size(), 1u);
  EXPECT_TRUE(pack.terms.is_object());
  EXPECT_FALSE(bool(pack.native_solver));

  const Procedure& am = pack.procedures[0];
  EXPECT_EQ(am.key, "absolute_magnitude");
  EXPECT_EQ(am.primary, "M");
  EXPECT_TRUE(am.native);
  ASSERT_EQ(am.inputs.size(), 3u);
  EXPECT_TRUE(am.inputs[0].required);
  EXPECT_FALSE(am.inputs[2].required);
  EXPECT_EQ(am.inputs[1].meaning, "distance (pc, ly, m ...)");
  EXPECT_FALSE(am.inputs[1].min.has_value());
  ASSERT_EQ(am.outputs.size(), 3u);
  EXPECT_FALSE(am.outputs[0].expr.has_value());
  EXPECT_EQ(am.templates.size(), 2u);
  EXPECT_EQ(am.questions.size(), 4u);
  EXPECT_EQ(find_procedure(pack, "absolute_magnitude"), &am);
  EXPECT_EQ(find_procedure(pack, "Absolute_magnitude"), nullptr);

  const Procedure& mixed = pack.procedures[1];
  EXPECT_EQ(mixed.inputs[0].min, (Bound{1.0, "1"}));
  EXPECT_EQ(mixed.inputs[0].max, (Bound{12.0, "12"}));
  EXPECT_EQ(mixed.inputs[1].choices, (std::vector<std::string>{"electron", "proton"}));
  EXPECT_EQ(mixed.inputs[6].min_length, 2u);

  const Procedure& ke = pack.procedures[2];
  EXPECT_FALSE(ke.native);  // no "native" member
  EXPECT_TRUE(ke.inputs[0].required);  // no "required" member
  ASSERT_TRUE(ke.outputs[0].expr.has_value());
  EXPECT_EQ(ke.outputs[0].expr->node, PackNode::Product);
  EXPECT_EQ(ke.conditions.size(), 1u);
  EXPECT_EQ(ke.equations.size(), 1u);

  const QuantityKind* af = pack.kinds.find("angular_frequency");
  ASSERT_NE(af, nullptr);
  EXPECT_EQ(af->unit, "rad/s");
  EXPECT_EQ(af->dim.exp[kTime], (Rational64{-1, 1}));
  EXPECT_EQ(af->dim.exp[kAngle], (Rational64{1, 1}));
  EXPECT_TRUE(pack.kinds.find("temperature_difference")->difference);
  EXPECT_FALSE(pack.kinds.find("temperature")->difference);
  EXPECT_EQ(pack.kinds.find("ratio")->dim, Dimensions{});
  EXPECT_EQ(*pack.labels.find("wire length"), (KindRole{"length", "wire_length"}));
  // Maps keep the document's order.
  std::string order;
  for (const auto& [name, kind] : pack.kinds) order += name + " ";
  EXPECT_EQ(order,
            "length mass time speed energy temperature temperature_difference angular_frequency ratio ");
  EXPECT_EQ(pack.labels.begin()->first, "wire length");
}

TEST(PackLoader, ReadsBoundsLengthsDimensionsAndLabelsAsDocumented) {
  const char* doc = R"({
    "kinds": {
      "accel": {"dim": ["0", "1", "-2"]},
      "skip": {"dim": [1, "2"]},
      "long": {"dim": ["0", "0", "0", "0", "0", "0", "0", "0", "x"]}
    },
    "relations": [{"key": "fall", "order": ["h", "g"],
                   "symbols": {"g": {"role": "", "sign": "", "kind": "acceleration"},
                               "h": {"default": {"value": " 2.5 ", "unit": "m", "assumption": "at sea level", "unless": ["x"]},
                                     "role": "height", "sign": "positive"}},
                   "forms": {}, "residual_terms": [], "residual_bounded": [], "requires": ["free_fall"]}],
    "procedures": [{"inputs": [
      {"min": 1, "max": 0.5, "min_length": 2, "max_length": 2.0},
      {"min": 1e400, "max": "3", "min_length": -1, "max_length": 1e3},
      {"min": -5, "max": 1.0, "min_length": 18446744073709551616}
    ]}],
    "labels": {"one": ["length"], "three": ["a", "b", "c"], "num": ["length", 5], "ok": ["a", "b"], "obj": {"a": 1}}
  })";
  auto r = load_model_pack(doc);
  ASSERT_TRUE(r.ok()) << r.error().message;
  const ModelPack& pack = r.value();
  EXPECT_EQ(pack.kinds.find("accel")->dim.exp[kLength], (Rational64{1, 1}));
  EXPECT_EQ(pack.kinds.find("accel")->dim.exp[kTime], (Rational64{-2, 1}));
  EXPECT_EQ(pack.kinds.find("skip")->dim.exp[kMass], (Rational64{2, 1}));  // the number is skipped
  EXPECT_EQ(pack.kinds.find("long")->dim, Dimensions{});                     // texts past eight ignored

  const auto& in = pack.procedures[0].inputs;
  EXPECT_EQ(in[0].min, (Bound{1.0, "1"}));
  EXPECT_EQ(in[0].max, (Bound{0.5, "0.5"}));
  EXPECT_EQ(in[0].min_length, 2u);
  EXPECT_EQ(in[0].max_length, std::nullopt);
  EXPECT_EQ(in[1].min, std::nullopt);
  EXPECT_EQ(in[1].max, std::nullopt);
  EXPECT_EQ(in[1].min_length, std::nullopt);
  EXPECT_EQ(in[1].max_length, std::nullopt);
  EXPECT_EQ(in[2].min, (Bound{-5.0, "-5"}));
  EXPECT_EQ(in[2].max, (Bound{1.0, "1.0"}));
  EXPECT_EQ(in[2].min_length, std::nullopt);

  EXPECT_EQ(pack.labels.size(), 2u);
  EXPECT_EQ(*pack.labels.find("num"), (KindRole{"length", ""}));
  EXPECT_EQ(pack.labels.find("one"), nullptr);

  ASSERT_EQ(pack.relations.size(), 1u);
  const Relation& rel = pack.relations[0];
  ASSERT_EQ(rel.symbols.size(), 2u);
  EXPECT_EQ(rel.symbols[0].name, "h");  // in the order's order
  EXPECT_EQ(rel.symbols[0].role, "height");
  ASSERT_TRUE(rel.symbols[0].default_.has_value());
  EXPECT_EQ(rel.symbols[0].default_->value, 2.5);
  EXPECT_EQ(rel.symbols[0].default_->assumption, "at sea level");
  EXPECT_EQ(rel.symbols[1].role, "plain");
  EXPECT_EQ(rel.symbols[1].sign, "any");
  EXPECT_FALSE(rel.symbols[1].default_.has_value());
  EXPECT_EQ(rel.requires_, (std::vector<std::string>{"free_fall"}));
}

// The pack document the program embeds: it loads, and every kind's unit reads with the kind's own
// dimensions.
TEST(PackLoader, LoadsTheEmbeddedDocument) {
  std::ifstream file(std::string(ZU_TEST_DATA_DIR) + "/../../../assets/model-pack.json");
  if (!file) GTEST_SKIP() << "no embedded pack document in this tree";
  std::stringstream text;
  text << file.rdbuf();
  auto r = load_model_pack(text.str());
  ASSERT_TRUE(r.ok()) << r.error().message;
  const ModelPack& pack = r.value();
  EXPECT_EQ(pack.model, "astronomy");
  EXPECT_EQ(pack.version, "1.0.3");
  EXPECT_EQ(pack.procedures.size(), 67u);
  EXPECT_EQ(pack.kinds.size(), 53u);
  EXPECT_EQ(pack.forms.size(), 311u);
  EXPECT_TRUE(pack.relations.empty());
  EXPECT_FALSE(bool(pack.native_solver));
  size_t inputs = 0;
  for (const Procedure& p : pack.procedures) {
    EXPECT_TRUE(p.native) << p.key;
    inputs += p.inputs.size();
  }
  EXPECT_EQ(inputs, 173u);
  for (const auto& [name, kind] : pack.kinds) {
    auto unit = parse_unit(kind.unit);
    ASSERT_TRUE(unit.ok()) << name << ": " << kind.unit << ": " << unit.error().message;
    EXPECT_EQ(unit.value().dims, kind.dim) << name << ": " << kind.unit;
    EXPECT_EQ(unit.value().factor, 1.0) << name << ": " << kind.unit;
  }
}

}  // namespace
}  // namespace zu
