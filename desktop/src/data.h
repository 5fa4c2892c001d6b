// The data the desktop carries: the registry of models, each model's catalog (display texts,
// formulas, worked examples, explanation templates), the index of models with its topics, the
// embedded fonts, and the worked example of every capability as a ready request.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "astronomy/model.h"
#include "compute_request.h"
#include "runtime/json.h"
#include "runtime/py.h"

namespace vorlan {

// ---------------------------------------------------------------------------------------------
// Registry

// One model the build carries: its id, the accessor of its model static (built on the first
// call, shared afterwards) and the text of its catalog document.
struct ModelEntry {
  std::string_view id;
  const zu::ModelPack& (*model)();
  std::string_view (*catalog_json)();
};

// The astronomy catalog document as the program carries it (empty when the build has none).
std::string_view astronomy_catalog_json();

// The models of this build, in row order; a row's position is its model index.
inline constexpr std::array<ModelEntry, 1> MODEL_REGISTRY{{
    {astronomy::kModelId, &astronomy::astronomy_model, &astronomy_catalog_json},
}};
// The id of the registry's first model: the one the pages and the search show.
inline std::string_view registry_model_id() { return MODEL_REGISTRY[0].id; }

// The row whose id equals `id` byte for byte.
std::optional<size_t> find_model_entry(std::string_view id);

// ---------------------------------------------------------------------------------------------
// Catalog

// One run of a formula in plain text: 1 superscript, 2 subscript, anything else normal.
struct EqRun {
  std::string text;
  uint8_t style = 0;
};

struct Output {
  std::string symbol;
  std::string meaning;
  std::string unit;  // SI unit text of the output's kind; empty for pure numbers
};

// A worked example's entry for one input: value text and unit text.
struct ExampleValue {
  std::string value;
  std::string unit;
};

struct CapData {
  std::string name;
  std::string kind;
  std::string purpose;
  std::vector<EqRun> eq;
  std::optional<zu::JsonValue> math;  // the formula tree, kept as read
  std::vector<zu::JsonValue> conditions;
  std::vector<std::optional<zu::JsonValue>> cond_math;  // one tree or none per condition
  std::vector<Output> outputs;
  std::string question;
  std::optional<std::string> target;
  std::unordered_map<std::string, ExampleValue> example;
};

// The explanation templates of one capability.
struct Explain {
  std::optional<std::string> short_;
  std::optional<std::string> standard;
};

struct ModelCatalog {
  std::string id;
  std::string dist;
  std::string display;
  std::string version;
  std::unordered_map<std::string, CapData> caps;
  std::unordered_map<std::string, Explain> explain;
};

// Reads a catalog document; a document that breaks any rule gives the empty catalog.
ModelCatalog load_model_catalog(std::string_view text);
// The reader with its reason for refusing a document.
zu::PyResult<ModelCatalog> read_model_catalog(std::string_view text);

// The catalog of a registry row, read on the first request for that row and shared read-only
// for the life of the process. `row` < MODEL_REGISTRY.size().
const ModelCatalog& model_catalog(size_t row);

// ---------------------------------------------------------------------------------------------
// Index of models

struct IndexCap {
  std::string id;
  std::string title;
  std::string kind;
};

struct IndexTopic {
  std::string name;
  std::vector<IndexCap> caps;  // in display order
};

struct IndexModel {
  std::string id;
  std::string display;
  std::string field;
  std::string summary;
  std::string version;
  std::vector<IndexTopic> topics;  // in display order
};

// Reads an index document: every row, whatever its id.
zu::PyResult<std::vector<IndexModel>> read_model_index(std::string_view text);
// The rows of an index text whose id is a registry id, in text order. A text that does not read
// stops the process with "the bundled index is valid".
std::vector<IndexModel> registry_index_rows(std::string_view text);

// MODEL_INDEX: the rows of the carried index that belong to registry models, read once per
// process on first use and read-only afterwards.
const std::vector<IndexModel>& model_index();

// The first row with that id.
const IndexModel* find_index_model(const std::vector<IndexModel>& index, std::string_view id);

struct IndexCapRef {
  const IndexCap* cap = nullptr;
  const IndexTopic* topic = nullptr;
};
// The first capability row with that key, topics and rows in stored order.
std::optional<IndexCapRef> find_index_cap(const IndexModel& model, std::string_view key);

// ---------------------------------------------------------------------------------------------
// Embedded fonts

enum class FontFace : uint8_t { Sans, SansBold, Mono, Serif, SerifItalic, SerifBold };
inline constexpr std::array<FontFace, 6> kFontFaces{FontFace::Sans,  FontFace::SansBold,    FontFace::Mono,
                                                    FontFace::Serif, FontFace::SerifItalic, FontFace::SerifBold};

// The bytes of a carried DejaVu font file (TrueType), valid for the life of the process.
std::string_view embedded_font(FontFace face);
// Its file name: "DejaVuSans.ttf", ...
std::string_view embedded_font_file_name(FontFace face);

// ---------------------------------------------------------------------------------------------
// Members of the engine's JSON answers

// The member's text when the value is an object whose member is a JSON string.
const std::string* json_text_member(const zu::JsonValue& object, std::string_view key);
std::string json_text_member_or_empty(const zu::JsonValue& object, std::string_view key);

// ---------------------------------------------------------------------------------------------
// Worked examples and self-test order

// The request of a capability's worked example: one row per declared input in the pack's order,
// the example's values filled in. None when the pack declares no capability with that key.
std::optional<ComputeRequest> worked_example_request(std::string_view key);
// The same over a given pack and catalog; `model_id` fills the request's model.
std::optional<ComputeRequest> worked_example_request_in(const zu::ModelPack& pack, const ModelCatalog& catalog,
                                                        std::string_view model_id, std::string_view key);

// Orders the self-test's per-model records by model index (the record's `model_index`, an
// unsigned 64-bit row of the registry), keeping the order of equal indices.
template <class Record>
void sort_selftest_records(std::vector<Record>& records) {
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    return static_cast<uint64_t>(a.model_index) < static_cast<uint64_t>(b.model_index);
  });
}

}  // namespace vorlan
