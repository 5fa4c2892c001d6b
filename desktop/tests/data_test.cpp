/*
 * Exercises the JSON readers for the catalog and the index, the builder that turns a catalog
 * example into a filled-in request, the embedded fonts and the ordering of self-test records. The
 * reader tests start from a valid text, which they extend or damage, and check both the parsed
 * records and the refusals. The worked-example tests pass a pack and a catalog in by hand, so they
 * do not depend on the embedded catalog. The last group compares the embedded documents with the
 * compiled-in pack and is skipped where the needed document is empty.
 */
#include "data.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "pack/engine.h"
#include "pack/pack.h"

namespace vorlan {
namespace {

// ---------------------------------------------------------------------------------------------
// Registry

TEST(ModelRegistry, FindsOnlyTheExactId) {
  // The expected row is the index into MODEL_REGISTRY, with nullopt for an id that must not match.
  struct Case {
    std::string_view id;
    std::optional<size_t> row;
  };
  // The near misses differ from the real id only in case or in one outer space, so the lookup may
  // neither fold case nor trim. The empty id must match nothing.
  for (const Case& c : std::vector<Case>{{"astronomy", 0}, {"Astronomy", std::nullopt}, {" astronomy", std::nullopt},
                                         {"astronomy ", std::nullopt}, {"", std::nullopt}}) {
    EXPECT_EQ(find_model_entry(c.id), c.row) << "'" << c.id << "'";
  }
  // Must be an ASSERT, since the next check reads element 0.
  ASSERT_EQ(MODEL_REGISTRY.size(), 1u);
  // Compares addresses, not contents: the registry has to hand out the one shared model object
  // rather than an equal copy.
  EXPECT_EQ(&MODEL_REGISTRY[0].model(), &astronomy::astronomy_model());
}

// ---------------------------------------------------------------------------------------------
// Catalog reader

// A catalog with two capabilities; `cap_extra` is spliced into the first record, `root_extra`
// into the root object.
std::string catalog_doc(std::string_view cap_extra = "", std::string_view root_extra = "") {
  // The splice points set the shape of the arguments. `cap_extra` follows the closing brace of
  // "example", so it must start with a comma; `root_extra` stands before "caps", so it must end
  // with one. With both empty the result is a valid document.
  return std::string(R"({"id": "astronomy", "dist": "astronomy-vorlan", "display": "Astronomy", "field": "x",
    "summary": "s", "version": "1.0.3", "topics": [{"name": "Stars", "caps": ["a"]}],)") +
         std::string(root_extra) + R"(
    "caps": {
      "absolute_magnitude": {"name": "Absolute magnitude", "kind": "procedure", "purpose": "p",
        "eq": [["M = m - 5log", 0], ["10", 2], ["d/(10 pc) - A", 0]],
        "conditions": ["d > 0"], "outputs": [{"symbol": "M", "meaning": "absolute magnitude", "unit": ""}],
        "question": "q", "math": ["g", ["i", "M"], ["n", 0.17]], "cond_math": [null],
        "example": {"m": ["0.141", ""], "d": ["2.369e17", ""]})" +
         std::string(cap_extra) + R"(},
      "julian_date": {"name": "Julian date", "conditions": ["a", "b"], "math": null}
    },
    "explain": {"absolute_magnitude": {"short": "M = {out:M}", "standard": null}}
  })";
}

TEST(CatalogReader, ReadsRecordsAndDefaults) {
  zu::PyResult<ModelCatalog> read = read_model_catalog(catalog_doc());
  // Ends the test on a failed read, before value() is asked for, and prints the reader's own
  // message.
  ASSERT_TRUE(read.ok()) << read.error().message;
  const ModelCatalog& c = read.value();
  EXPECT_EQ(c.id, "astronomy");
  EXPECT_EQ(c.dist, "astronomy-vorlan");
  EXPECT_EQ(c.display, "Astronomy");
  EXPECT_EQ(c.version, "1.0.3");
  ASSERT_EQ(c.caps.size(), 2u);

  const CapData& am = c.caps.at("absolute_magnitude");
  ASSERT_EQ(am.eq.size(), 3u);
  EXPECT_EQ(am.eq[1].text, "10");
  // The style is the second element of the stored pair, here ["10", 2].
  EXPECT_EQ(am.eq[1].style, 2);
  ASSERT_TRUE(am.math.has_value());
  // Numbers of formula trees keep their source text.
  EXPECT_EQ(am.math->items()[2].items()[1].number_text(), "0.17");
  // The document has one condition and "cond_math": [null]. The null still takes a slot, so the
  // two lists stay equally long and entries can be matched by position.
  ASSERT_EQ(am.cond_math.size(), 1u);
  EXPECT_FALSE(am.cond_math[0].has_value());
  ASSERT_EQ(am.outputs.size(), 1u);
  EXPECT_EQ(am.outputs[0].meaning, "absolute magnitude");
  EXPECT_EQ(am.example.at("d").value, "2.369e17");
  // An absent "target" is nullopt, unlike absent texts such as "kind", which become empty strings.
  EXPECT_FALSE(am.target.has_value());

  // A record without "math" or with "math": null has no tree; no "cond_math" means no condition
  // has a formula; optional texts are empty.
  const CapData& jd = c.caps.at("julian_date");
  EXPECT_FALSE(jd.math.has_value());
  EXPECT_EQ(jd.conditions.size(), 2u);
  EXPECT_TRUE(jd.cond_math.empty());
  EXPECT_EQ(jd.kind, "");
  EXPECT_TRUE(jd.eq.empty());

  // Explanations are held apart from the capabilities under the same keys, and a capability may
  // have none: two records were read, but only one explanation.
  ASSERT_EQ(c.explain.size(), 1u);
  const Explain& e = c.explain.at("absolute_magnitude");
  EXPECT_EQ(e.short_, "M = {out:M}");
  // "standard": null reads as no value and does not make the explanation invalid.
  EXPECT_FALSE(e.standard.has_value());
  EXPECT_EQ(c.explain.count("julian_date"), 0u);
}

TEST(CatalogReader, OptionalRootKeysMayBeMissing) {
  // The root holds just "id", "display" and "caps", the three keys whose absence is an error in
  // AnyBrokenRuleGivesTheEmptyCatalog. The others fall back to empty values.
  ModelCatalog c = load_model_catalog(R"({"id": "a", "display": "A", "caps": {"k": {"name": "K"}}})");
  EXPECT_EQ(c.id, "a");
  EXPECT_EQ(c.dist, "");
  EXPECT_EQ(c.version, "");
  EXPECT_EQ(c.caps.size(), 1u);
  EXPECT_TRUE(c.explain.empty());
}

TEST(CatalogReader, UnknownKeysAreIgnoredAnywhere) {
  // Puts one unknown key in a capability record and one in the root. The nested value makes the
  // reader skip a whole subtree, not just a single token.
  ModelCatalog c = load_model_catalog(catalog_doc(R"(, "extra": {"deep": [1, {"x": null}]})",
                                                  R"("other": [true, false],)"));
  ASSERT_EQ(c.caps.size(), 2u);
  // A third place for an unknown key: inside an output, with a number where the known members hold
  // text.
  ModelCatalog out = load_model_catalog(
      R"({"id": "a", "display": "A", "caps": {"k": {"name": "K", "outputs": [{"symbol": "x", "note": 1}]}}})");
  ASSERT_EQ(out.caps.at("k").outputs.size(), 1u);
  EXPECT_EQ(out.caps.at("k").outputs[0].symbol, "x");
}

TEST(CatalogReader, LaterDuplicateCapabilityWins) {
  // Applies to keys that name entries of a map, such as capabilities, explanations and example
  // symbols. A repeated fixed member, such as "name" within one record, is an error instead.
  ModelCatalog c = load_model_catalog(
      R"({"id": "a", "display": "A", "caps": {"k": {"name": "first"}, "k": {"name": "second"}},
          "explain": {"k": {"short": "1"}, "k": {"short": "2"}}})");
  EXPECT_EQ(c.caps.at("k").name, "second");
  EXPECT_EQ(c.explain.at("k").short_, "2");
  // The later example replaces value and unit together: ["1", ""] followed by ["2", "pc"] gives 2
  // pc.
  ModelCatalog ex = load_model_catalog(
      R"({"id": "a", "display": "A", "caps": {"k": {"name": "K", "example": {"m": ["1", ""], "m": ["2", "pc"]}}}})");
  EXPECT_EQ(ex.caps.at("k").example.at("m").value, "2");
  EXPECT_EQ(ex.caps.at("k").example.at("m").unit, "pc");
}

TEST(CatalogReader, AnyBrokenRuleGivesTheEmptyCatalog) {
  struct Case {
    const char* why;
    std::string doc;
  };
  // One fault anywhere rejects the whole document, even in a member the reader would otherwise
  // ignore: [1,} under "field" is still malformed JSON. Input must also end after the root object,
  // apart from white space.
  const std::vector<Case> cases{
      {"record without name", R"({"id": "a", "display": "A", "caps": {"k": {"kind": "procedure"}}})"},
      {"name twice", R"({"id": "a", "display": "A", "caps": {"k": {"name": "K", "name": "L"}}})"},
      {"style 256", catalog_doc(R"(, "eq": [["x", 256]])")},
      {"style 1.5", catalog_doc(R"(, "eq": [["x", 1.5]])")},
      {"style -1", catalog_doc(R"(, "eq": [["x", -1]])")},
      {"style as text", catalog_doc(R"(, "eq": [["x", "1"]])")},
      {"style with exponent", catalog_doc(R"(, "eq": [["x", 1e0]])")},
      {"run of one element", catalog_doc(R"(, "eq": [["x"]])")},
      {"run of three elements", catalog_doc(R"(, "eq": [["x", 0, 0]])")},
      {"example of three texts", catalog_doc(R"(, "example": {"m": ["1", "", ""]})")},
      {"conditions null", catalog_doc(R"(, "conditions": null)")},
      {"kind null", catalog_doc(R"(, "kind": null)")},
      {"example null", catalog_doc(R"(, "example": null)")},
      {"text after the root", catalog_doc() + " {}"},
      {"malformed unknown member", R"({"id": "a", "display": "A", "caps": {}, "field": [1,})"},
      {"missing id", R"({"display": "A", "caps": {}})"},
      {"missing display", R"({"id": "a", "caps": {}})"},
      {"missing caps", R"({"id": "a", "display": "A"})"},
      {"id twice", R"({"id": "a", "id": "b", "display": "A", "caps": {}})"},
      {"root is an array", R"([{"id": "a", "display": "A", "caps": {}}])"},
      {"output not an object", catalog_doc(R"(, "outputs": ["M"])")},
      {"explain not an object", R"({"id": "a", "display": "A", "caps": {}, "explain": {"k": "text"}})"},
      {"not JSON", "id: a"},
  };
  for (const Case& c : cases) {
    // Each document goes through both entry points: read_model_catalog reports the failure, while
    // load_model_catalog turns it into an empty catalog.
    EXPECT_FALSE(read_model_catalog(c.doc).ok()) << c.why;
    ModelCatalog catalog = load_model_catalog(c.doc);
    // Looks at the root texts as well as the maps, because a reader that stopped halfway could
    // leave an id or display behind.
    EXPECT_TRUE(catalog.caps.empty() && catalog.explain.empty() && catalog.id.empty() && catalog.display.empty())
        << c.why;
  }
  // White space around the root object is allowed.
  EXPECT_TRUE(read_model_catalog(" \t\r\n" + catalog_doc() + "\n ").ok());
}

TEST(CatalogReader, NestingIsLimitedTo128Levels) {
  // Builds a document of exactly `depth` levels; depth must be at least 3, or the unsigned
  // conversion of depth - 3 would give a huge length.
  auto nested = [](int depth) {
    // The root object and the caps map and the record are three levels; math adds the rest.
    std::string math(size_t(depth - 3), '[');
    math += std::string(size_t(depth - 3), ']');
    // The three closing braces end the record, the caps map and the root, in that order.
    return R"({"id": "a", "display": "A", "caps": {"k": {"name": "K", "math": )" + math + "}}}";
  };
  // 125 nested arrays plus the three outer objects make 128 levels, the deepest document accepted.
  // One more array is refused below, which pins the limit from both sides.
  EXPECT_TRUE(read_model_catalog(nested(128)).ok());
  EXPECT_FALSE(read_model_catalog(nested(129)).ok());
}

TEST(CatalogCells, ConcurrentFirstRequestsShareOneCatalog) {
  // Each thread writes only its own slot, so no lock is needed, and the joins make both writes
  // visible before they are compared.
  const ModelCatalog* seen[2] = {nullptr, nullptr};
  std::thread a([&] { seen[0] = &model_catalog(0); });
  std::thread b([&] { seen[1] = &model_catalog(0); });
  a.join();
  b.join();
  EXPECT_EQ(seen[0], seen[1]);
  // A later call from the main thread must return the same address too, so references to the
  // catalog are not tied to the call that first asked for it.
  EXPECT_EQ(seen[0], &model_catalog(0));
}

// ---------------------------------------------------------------------------------------------
// Index reader

constexpr std::string_view kIndexRow =
    R"({"id": "astronomy", "display": "Astronomy", "field": "Physical Sciences", "summary": "s", "version": "1.0.3",
        "topics": [{"name": "Compact objects", "caps": [["schwarzschild_radius", "Schwarzschild radius", "procedure"]]},
                   {"name": "Stars", "caps": [["a", "A", "procedure"], ["schwarzschild_radius", "Again", "x"]]}]})";

TEST(IndexReader, ReadsRowsInBothForms) {
  // The second row uses the array form, where position replaces the key: id, display, field,
  // summary, version, topics. A topic is then a pair of name and capability list.
  std::string text = "[" + std::string(kIndexRow) +
                     R"(, ["other", "Other", "f", "s", "1", [["Topic", [["k", "K", "procedure"]]]]]])";
  zu::PyResult<std::vector<IndexModel>> read = read_model_index(text);
  ASSERT_TRUE(read.ok()) << read.error().message;
  ASSERT_EQ(read.value().size(), 2u);
  const IndexModel& astro = read.value()[0];
  EXPECT_EQ(astro.field, "Physical Sciences");
  ASSERT_EQ(astro.topics.size(), 2u);
  EXPECT_EQ(astro.topics[1].caps[0].title, "A");
  // The first row of a key wins, topics and rows in stored order.
  std::optional<IndexCapRef> ref = find_index_cap(astro, "schwarzschild_radius");
  // Must hold before the reference is followed; a missing key gives an empty optional.
  ASSERT_TRUE(ref);
  // The key is in both topics. The entry under "Compact objects" comes first, so the one titled
  // "Again" under "Stars" is not returned.
  EXPECT_EQ(ref->cap->title, "Schwarzschild radius");
  EXPECT_EQ(ref->topic->name, "Compact objects");
  // Keys are compared with case, so a capital S finds nothing.
  EXPECT_FALSE(find_index_cap(astro, "Schwarzschild_radius"));
  EXPECT_EQ(read.value()[1].topics[0].caps[0].id, "k");
}

TEST(IndexReader, RefusesBrokenRows) {
  // Swaps the first occurrence of `from` in the valid row and wraps the result in an array. `from`
  // must match kIndexRow character for character: otherwise find gives npos and replace throws
  // std::out_of_range.
  auto with = [](std::string_view from, std::string_view to) {
    std::string row(kIndexRow);
    row.replace(row.find(from), from.size(), to);
    return "[" + row + "]";
  };
  struct Case {
    const char* why;
    std::string text;
    // Most entries are refusals; the accepted ones mark what the reader tolerates, namely an
    // unknown key and white space after the root.
    bool ok;
  };
  // The named keys of a row must appear exactly once and not be null, and a capability must have
  // exactly three texts. In array form a row of five is refused because its topics are missing.
  const std::vector<Case> cases{
      {"a seventh key", with(R"("version": "1.0.3",)", R"("version": "1.0.3", "extra": {"a": [1]},)"), true},
      {"trailing white space", "[" + std::string(kIndexRow) + "] \n\t", true},
      {"no summary", with(R"("summary": "s",)", ""), false},
      {"summary twice", with(R"("summary": "s",)", R"("summary": "s", "summary": "t",)"), false},
      {"topic without caps",
       with(R"({"name": "Stars", "caps": [["a", "A", "procedure"], ["schwarzschild_radius", "Again", "x"]]})",
            R"({"name": "Stars"})"),
       false},
      {"row of two texts", with(R"(["a", "A", "procedure"])", R"(["a", "A"])"), false},
      {"row of four texts", with(R"(["a", "A", "procedure"])", R"(["a", "A", "procedure", "x"])"), false},
      {"null summary", with(R"("summary": "s")", R"("summary": null)"), false},
      {"a second value", "[" + std::string(kIndexRow) + "] []", false},
      {"row array of five", R"([["a", "A", "f", "s", "1"]])", false},
      {"root not an array", std::string(kIndexRow), false},
  };
  for (const Case& c : cases) EXPECT_EQ(read_model_index(c.text).ok(), c.ok) << c.why;
}

TEST(IndexReader, KeepsOnlyRegistryRows) {
  auto row = [](std::string_view id, std::string_view display) {
    return R"({"id": ")" + std::string(id) + R"(", "display": ")" + std::string(display) +
           R"(", "field": "f", "summary": "s", "version": "1", "topics": []})";
  };
  // Two ids that nearly match, one unknown id, and the real id twice. Only the last two rows
  // survive, which gives the size of 2 below.
  std::string text = "[" + row("Astronomy", "case") + "," + row(" astronomy", "space") + "," + row("chemistry", "c") +
                     "," + row("astronomy", "first") + "," + row("astronomy", "second") + "]";
  std::vector<IndexModel> kept = registry_index_rows(text);
  ASSERT_EQ(kept.size(), 2u);
  // Duplicate ids are both kept, and the lookup returns the earlier one.
  EXPECT_EQ(find_index_model(kept, "astronomy")->display, "first");
  EXPECT_EQ(find_index_model(kept, "chemistry"), nullptr);
  // An empty array is a valid index without rows, as opposed to a broken one, which ends the
  // program.
  EXPECT_TRUE(registry_index_rows("[]").empty());
}

TEST(IndexReaderDeathTest, ABrokenBundledIndexStopsTheProgram) {
  // The row lacks its other required keys. EXPECT_DEATH runs the call in a child process, so the
  // test program survives, and matches the text against what the child writes to stderr.
  EXPECT_DEATH(registry_index_rows(R"([{"id": "astronomy"}])"), "the bundled index is valid");
}

// ---------------------------------------------------------------------------------------------
// Embedded fonts

TEST(EmbeddedFonts, EverySixIsATrueTypeFile) {
  for (FontFace face : kFontFaces) {
    std::string_view bytes = embedded_font(face);
    // Catches an empty or cut-off font and ends the test before its first bytes are examined.
    ASSERT_GT(bytes.size(), 10000u) << embedded_font_file_name(face);
    // The explicit length is needed: the literal begins with a zero byte, so a string_view built
    // from the pointer alone would be empty.
    EXPECT_EQ(bytes.substr(0, 4), std::string_view("\0\1\0\0", 4)) << embedded_font_file_name(face);
  }
}

// ---------------------------------------------------------------------------------------------
// Worked examples

ModelCatalog example_catalog() {
  // Goes through the real reader, so a mistake in this text yields an empty catalog and shows up
  // as missing values in the tests that use it.
  return load_model_catalog(R"({"id": "astronomy", "display": "Astronomy", "caps": {
      "absolute_magnitude": {"name": "Absolute magnitude",
        "example": {"m": ["0.141", ""], "d": ["2.369e17", ""], "zz": ["1", ""]}},
      "gyrofrequency": {"name": "Gyrofrequency", "example": {"particle": ["proton", ""], "B": ["1e-4", "T"]}},
      "rel": {"name": "Relation", "target": "b"}}})");
}

TEST(WorkedExample, ProcedureRowsFollowThePackWithTheExampleFilledIn) {
  const zu::ModelPack& pack = astronomy::astronomy_model();
  ModelCatalog catalog = example_catalog();
  std::optional<ComputeRequest> req = worked_example_request_in(pack, catalog, "astronomy", "absolute_magnitude");
  ASSERT_TRUE(req);
  EXPECT_EQ(req->key, "absolute_magnitude");
  EXPECT_EQ(req->model, "astronomy");
  EXPECT_FALSE(req->target);
  EXPECT_FALSE(req->example_target);
  EXPECT_FALSE(req->is_formula);
  struct Row {
    const char* symbol;
    const char* quantity_unit;
    const char* value;
    bool required;
  };
  // The apparent magnitude and extinction are plain numbers, the distance a length; the
  // extinction is optional and not in the example; "zz" is not an input and is ignored.
  const std::vector<Row> expected{{"m", "", "0.141", true}, {"d", "m", "2.369e17", true}, {"A", "", "", false}};
  // Guards the indexing in the loop below, which pairs rows by position and so also fixes their
  // order.
  ASSERT_EQ(req->inputs.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const FormInput& row = req->inputs[i];
    EXPECT_EQ(row.symbol, expected[i].symbol);
    EXPECT_EQ(row.quantity_unit, expected[i].quantity_unit);
    // The example gives "" as the unit of m and d, so the row falls back to the unit of the
    // quantity, "m" for the distance.
    EXPECT_EQ(row.unit, row.quantity_unit) << row.symbol;
    EXPECT_EQ(row.value, expected[i].value);
    // The value and the example value start out equal, also for A, where both are empty.
    EXPECT_EQ(row.example_value, row.value);
    EXPECT_EQ(row.example_unit, row.unit);
    EXPECT_EQ(row.required, expected[i].required);
    EXPECT_EQ(row.input_type, "number");
  }
  EXPECT_EQ(req->inputs[1].label, "distance (pc, ly, m ...)");
}

TEST(WorkedExample, ChoiceInputsKeepTheirTypeAndExampleUnitsWin) {
  std::optional<ComputeRequest> req =
      worked_example_request_in(astronomy::astronomy_model(), example_catalog(), "astronomy", "gyrofrequency");
  ASSERT_TRUE(req);
  const FormInput* particle = nullptr;
  const FormInput* field = nullptr;
  // Finds the rows by symbol, so the test does not depend on the order of the pack's inputs. The
  // pointers refer into `req` and are valid while it lives.
  for (const FormInput& row : req->inputs) {
    if (row.symbol == "particle") particle = &row;
    if (row.symbol == "B") field = &row;
  }
  ASSERT_NE(particle, nullptr);
  EXPECT_EQ(particle->input_type, "choice");
  EXPECT_EQ(particle->choices, (std::vector<std::string>{"electron", "proton"}));
  EXPECT_EQ(particle->value, "proton");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->unit, "T");
}

TEST(WorkedExample, UnknownKeysGiveNothing) {
  ModelCatalog catalog = example_catalog();
  // The last two keys differ from a real one only in case or a trailing space; neither is
  // normalized.
  for (std::string_view key : {"no_such_capability", "", "Absolute_Magnitude", "absolute_magnitude "})
    EXPECT_FALSE(worked_example_request_in(astronomy::astronomy_model(), catalog, "astronomy", key)) << key;
  // A key the pack holds and the catalog lacks: empty values with the kinds' units.
  std::optional<ComputeRequest> req =
      worked_example_request_in(astronomy::astronomy_model(), ModelCatalog{}, "astronomy", "absolute_magnitude");
  // The pack decides which rows exist and the catalog only supplies values, so an empty catalog
  // still yields a request.
  ASSERT_TRUE(req);
  EXPECT_EQ(req->inputs[1].value, "");
  EXPECT_EQ(req->inputs[1].unit, "m");
}

TEST(WorkedExample, EmptyTypesAndRelations) {
  // Works on a copy because the test edits the pack, and the shared model is read by other tests.
  zu::ModelPack pack = astronomy::astronomy_model();
  // `pack` itself is not const, so the cast is allowed; find_procedure merely returns a pointer to
  // const. The emptied type must come out as "number" below.
  const_cast<zu::Procedure*>(zu::find_procedure(pack, "absolute_magnitude"))->inputs[0].type = "";
  zu::Relation rel;
  rel.key = "rel";
  rel.lhs = "a";
  // Has neither a description nor a default: its label falls back to the kind, "length", and the
  // input is required.
  rel.symbols.push_back({"a", "length", "plain", "any", "", std::nullopt});
  // Has a description, which becomes the label, and a default, which makes the input optional. The
  // default is itself empty, so its presence is what counts.
  rel.symbols.push_back({"b", "angular_frequency", "plain", "any", "the rate", zu::SymbolDefault{}});
  pack.relations.push_back(rel);
  ModelCatalog catalog = example_catalog();

  std::optional<ComputeRequest> proc = worked_example_request_in(pack, catalog, "astronomy", "absolute_magnitude");
  ASSERT_TRUE(proc);
  EXPECT_EQ(proc->inputs[0].input_type, "number");

  std::optional<ComputeRequest> formula = worked_example_request_in(pack, catalog, "astronomy", "rel");
  ASSERT_TRUE(formula);
  EXPECT_TRUE(formula->is_formula);
  // The target comes from the catalog record, not from the relation's left-hand side, which is
  // "a".
  EXPECT_EQ(formula->target, "b");
  EXPECT_EQ(formula->example_target, "b");
  // The target gets a row as well, so there is one row for each symbol of the relation.
  ASSERT_EQ(formula->inputs.size(), 2u);
  EXPECT_EQ(formula->inputs[0].label, "length");
  EXPECT_TRUE(formula->inputs[0].required);
  EXPECT_EQ(formula->inputs[1].label, "the rate");
  EXPECT_FALSE(formula->inputs[1].required);
  // A target that names no symbol of the relation gives way to its left-hand side.
  catalog.caps.at("rel").target = "zz";
  EXPECT_EQ(worked_example_request_in(pack, catalog, "astronomy", "rel")->target, "a");
}

// ---------------------------------------------------------------------------------------------
// Self-test order

struct Tally {
  // The sort key, unsigned and 64 bits wide; one case below uses the top bit.
  uint64_t model_index;
  // The position of the record in the input, which identifies it after sorting and reveals whether
  // equal keys kept their order.
  int finished;
};

TEST(SelftestOrder, RecordsFollowTheRegistryStably) {
  struct Case {
    std::vector<Tally> in;
    std::vector<int> finished_order;
  };
  // In the fourth case the keys are 1, 0, 1, 0. Records 1 and 3 share key 0 and come first in
  // their old order, then 0 and 2, giving 1, 3, 0, 2. In the last case a signed comparison would
  // make 2^63 negative and put it before 1.
  const std::vector<Case> cases{
      {{{2, 0}, {0, 1}, {1, 2}}, {1, 2, 0}},
      {{{5, 0}}, {0}},
      {{}, {}},
      {{{1, 0}, {0, 1}, {1, 2}, {0, 3}}, {1, 3, 0, 2}},
      {{{uint64_t(1) << 63, 0}, {1, 1}}, {1, 0}},
  };
  for (const Case& c : cases) {
    // The sort works in place, so it gets a copy of the const case data.
    std::vector<Tally> records = c.in;
    sort_selftest_records(records);
    std::vector<int> order;
    for (const Tally& t : records) order.push_back(t.finished);
    EXPECT_EQ(order, c.finished_order);
  }
}

// ---------------------------------------------------------------------------------------------
// The documents this build carries

TEST(CarriedDocuments, CatalogMatchesThePack) {
  const ModelCatalog& catalog = model_catalog(0);
  // An empty embedded document is a valid build configuration, so the test is skipped rather than
  // failed.
  if (astronomy_catalog_json().empty()) GTEST_SKIP() << "this build carries no catalog";
  const zu::ModelPack& pack = astronomy::astronomy_model();
  EXPECT_EQ(catalog.id, "astronomy");
  EXPECT_EQ(catalog.display, "Astronomy");
  EXPECT_EQ(catalog.version, pack.version);
  EXPECT_EQ(catalog.dist, pack.distribution);
  ASSERT_EQ(catalog.caps.size(), 67u);
  // One fewer than the capabilities; the next two checks name the one that has a record but no
  // explanation.
  EXPECT_EQ(catalog.explain.size(), 66u);
  EXPECT_EQ(catalog.explain.count("apparent_bolometric_magnitude"), 0u);
  EXPECT_EQ(catalog.caps.count("apparent_bolometric_magnitude"), 1u);
  // These three records have conditions but no "cond_math" at all, and they account for the
  // without_trees total of 3 below.
  for (std::string_view key : {"julian_date", "redshift_from_wavelengths", "telescope_magnification"}) {
    const CapData& cap = catalog.caps.at(std::string(key));
    EXPECT_TRUE(cap.cond_math.empty()) << key;
    EXPECT_FALSE(cap.conditions.empty()) << key;
  }
  EXPECT_EQ(catalog.caps.at("julian_date").conditions.size(), 2u);
  size_t conditions = 0, trees = 0, outputs = 0, without_trees = 0;
  for (const auto& [key, cap] : catalog.caps) {
    conditions += cap.conditions.size();
    trees += cap.cond_math.size();
    outputs += cap.outputs.size();
    // The bool adds 1 for each record without condition formulas.
    without_trees += cap.cond_math.empty();
  }
  EXPECT_EQ(conditions, 153u);
  // 153 - 146 leaves 7 conditions without an entry. They belong to the three records with no list,
  // since a list that is present must be as long as its conditions.
  EXPECT_EQ(trees, 146u);
  EXPECT_EQ(without_trees, 3u);
  EXPECT_EQ(outputs, 195u);
  for (const zu::Procedure& proc : pack.procedures) {
    auto it = catalog.caps.find(proc.key);
    // Goes from the pack to the catalog, so a procedure without a record is reported by key, and
    // the iterator is not followed past the end.
    ASSERT_NE(it, catalog.caps.end()) << proc.key;
    const CapData& cap = it->second;
    EXPECT_EQ(cap.name, proc.name);
    // Must hold before questions[0] is read; the catalog carries the first of the procedure's
    // questions.
    ASSERT_FALSE(proc.questions.empty());
    EXPECT_EQ(cap.question, proc.questions[0]) << proc.key;
    ASSERT_EQ(cap.outputs.size(), proc.outputs.size()) << proc.key;
    for (size_t i = 0; i < cap.outputs.size(); ++i) {
      EXPECT_EQ(cap.outputs[i].symbol, proc.outputs[i].symbol) << proc.key;
      EXPECT_EQ(cap.outputs[i].meaning, proc.outputs[i].meaning) << proc.key;
      // Dimensionless kinds have no unit text.
      std::string unit = zu::kind_unit_text(pack, proc.outputs[i].kind);
      EXPECT_EQ(cap.outputs[i].unit, unit == "1" ? "" : unit) << proc.key;
    }
    // The catalog keeps the pack's assumptions and conditions in a single list, so their counts
    // are added.
    EXPECT_EQ(cap.conditions.size(), proc.assumptions.size() + proc.conditions.size()) << proc.key;
    EXPECT_TRUE(cap.cond_math.empty() || cap.cond_math.size() == cap.conditions.size()) << proc.key;
    // Every required input has a worked example value.
    for (const zu::InputSpec& in : proc.inputs)
      if (in.required) {
        // Only required inputs are checked; an optional one may be left out of the example.
        EXPECT_EQ(cap.example.count(in.symbol), 1u) << proc.key << " " << in.symbol;
      }
    // A target names the symbol to solve a relation for, so procedures have none.
    EXPECT_FALSE(cap.target.has_value()) << proc.key;
  }
}

TEST(CarriedDocuments, IndexListsTheThirteenTopics) {
  const std::vector<IndexModel>& index = model_index();
  if (index.empty()) GTEST_SKIP() << "this build carries no index";
  ASSERT_EQ(index.size(), 1u);
  const IndexModel& row = index[0];
  EXPECT_EQ(row.id, "astronomy");
  EXPECT_EQ(row.display, "Astronomy");
  EXPECT_EQ(row.field, "Physical Sciences");
  EXPECT_EQ(row.version, "1.0.3");
  ASSERT_EQ(row.topics.size(), 13u);
  EXPECT_EQ(row.topics.front().name, "Compact objects");
  EXPECT_EQ(row.topics.back().name, "Time");
  size_t caps = 0;
  const ModelCatalog& catalog = model_catalog(0);
  for (const IndexTopic& topic : row.topics) {
    for (const IndexCap& cap : topic.caps) {
      ++caps;
      // The index can be present while the catalog is empty; without this guard at() would throw
      // on the first key.
      if (!catalog.caps.empty()) {
        EXPECT_EQ(cap.title, catalog.caps.at(cap.id).name) << cap.id;
      }
    }
  }
  // Equals the number of capability records expected in the catalog.
  EXPECT_EQ(caps, 67u);
  std::optional<IndexCapRef> ref = find_index_cap(row, "schwarzschild_radius");
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->cap->title, "Schwarzschild radius");
  EXPECT_EQ(ref->cap->kind, "procedure");
}

TEST(CarriedDocuments, EveryProcedureHasAWorkedExampleRequest) {
  if (astronomy_catalog_json().empty()) GTEST_SKIP() << "this build carries no catalog";
  for (const zu::Procedure& proc : astronomy::astronomy_model().procedures) {
    // Takes only the key, so unlike the tests above this goes through the embedded catalog and the
    // registered model.
    std::optional<ComputeRequest> req = worked_example_request(proc.key);
    ASSERT_TRUE(req) << proc.key;
    // One row for each input, including optional inputs for which the example has no value.
    EXPECT_EQ(req->inputs.size(), proc.inputs.size());
  }
}

}  // namespace
}  // namespace vorlan
