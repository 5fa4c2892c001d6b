/*
 * Turns the JSON texts and font bytes linked into the program into typed records, and builds
 * worked-example requests from them. Small record readers pass the first error upward, so one bad
 * value refuses a whole document. The outcomes then differ: an unreadable catalog becomes an empty
 * one, while an unreadable index ends the process. The carried documents are parsed on first use
 * into function-local statics, and the index lookups return pointers into the records they are
 * given. The worked-example builder joins a pack, which supplies symbols and kinds, with a
 * catalog, which supplies values, units and a preferred target.
 */
#include "data.h"

#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "pack/engine.h"
#include "pack/pack.h"

extern "C" {
#if VORLAN_HAVE_MODEL_CATALOG
// Declared under the same condition as the accessor that uses it, so a build without the catalog
// never refers to the symbol and still links.
extern const char vorlan_model_catalog[];
extern const size_t vorlan_model_catalog_size;
#endif
#if VORLAN_HAVE_MODELS_INDEX
extern const char vorlan_models_index[];
extern const size_t vorlan_models_index_size;
#endif
// The arrays are declared without a bound, so sizeof cannot give their length; each one needs its
// companion size symbol.
extern const char vorlan_font_sans[];
extern const size_t vorlan_font_sans_size;
extern const char vorlan_font_sans_bold[];
extern const size_t vorlan_font_sans_bold_size;
extern const char vorlan_font_mono[];
extern const size_t vorlan_font_mono_size;
extern const char vorlan_font_serif[];
extern const size_t vorlan_font_serif_size;
extern const char vorlan_font_serif_italic[];
extern const size_t vorlan_font_serif_italic_size;
extern const char vorlan_font_serif_bold[];
extern const size_t vorlan_font_serif_bold_size;
}

namespace vorlan {

using zu::JsonArray;
using zu::JsonObject;
using zu::JsonValue;
using zu::PyError;
using zu::PyResult;
using zu::PyStatus;

namespace {

// The fallback has to be a readable document, because registry_index_rows aborts on a text that
// does not read. An empty array gives an index with no rows instead.
std::string_view models_index_json() {
#if VORLAN_HAVE_MODELS_INDEX
  return {vorlan_models_index, vorlan_models_index_size};
#else
  return "[]";
#endif
}

// ---------------------------------------------------------------------------------------------
// Reading records out of JSON objects

PyError missing_field(std::string_view key) { return zu::value_error("missing field `" + std::string(key) + "`"); }
PyError duplicate_field(std::string_view key) { return zu::value_error("duplicate field `" + std::string(key) + "`"); }
PyError invalid_type(std::string_view expected) { return zu::value_error("invalid type: expected " + std::string(expected)); }

// Hands every member whose key is one of `keys` to `take(index, value)`; other members are
// dropped. A known key that occurs twice is an error. Returns which keys were seen.
template <size_t N, class Take>
PyResult<std::bitset<N>> read_fields(const JsonObject& members, const std::array<std::string_view, N>& keys,
                                     Take take) {
  // The bit position is the key's position in `keys`, which is also the index given to `take`;
  // callers test these bits to decide which keys were required. An error from `take` ends the
  // walk, so later members are not looked at.
  std::bitset<N> seen;
  for (const auto& member : members) {
    for (size_t i = 0; i < N; ++i) {
      if (member.first != keys[i]) continue;
      // Checked before `take` runs, so a repeated key cannot overwrite or extend what its first
      // occurrence stored.
      if (seen[i]) return duplicate_field(keys[i]);
      seen[i] = true;
      ZU_CHECK(take(i, member.second));
      break;
    }
  }
  return seen;
}

PyStatus read_text(const JsonValue& v, std::string& out) {
  if (!v.is_string()) return invalid_type("a string");
  out = v.as_string();
  return {};
}

// Null is accepted and clears the value, so a null member and an absent one leave the same empty
// optional. Any other type than string or null is an error.
PyStatus read_optional_text(const JsonValue& v, std::optional<std::string>& out) {
  if (v.is_null()) {
    out.reset();
    return {};
  }
  if (!v.is_string()) return invalid_type("a string or null");
  out = v.as_string();
  return {};
}

// A run is a two-element array of text and style, such as ["x", 2]. `out` is assigned only after
// both parts have passed, so a refused run leaves it unchanged.
PyStatus read_eq_run(const JsonValue& v, EqRun& out) {
  if (!v.is_array() || v.items().size() != 2) return invalid_type("an array of two elements");
  const JsonValue& text = v.items()[0];
  const JsonValue& style = v.items()[1];
  if (!text.is_string()) return invalid_type("a string");
  if (!style.is_number()) return invalid_type("u8");
  // The check works on the number as written, not on its numeric value: 2 is accepted, while 2.0,
  // 2e0 and -2 each contain a character that is not a digit and are refused.
  const std::string& digits = style.number_text();
  // A whole number from 0 to 255, written without sign, fraction or exponent.
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
    return invalid_type("u8");
  // At most three digits get this far, so stoi can neither throw nor overflow. The range check
  // below still matters: 255 passes and 256 is refused.
  int n = std::stoi(digits);
  if (n > 255) return invalid_type("u8");
  out = {text.as_string(), static_cast<uint8_t>(n)};
  return {};
}

// None of the three keys is required; an absent one leaves its string as it was in `out`, which is
// empty for a new Output.
PyStatus read_output(const JsonValue& v, Output& out) {
  if (!v.is_object()) return invalid_type("struct Output");
  // The order of these names fixes the case numbers in the switch below; reordering one without
  // the other would put texts into the wrong fields.
  static constexpr std::array<std::string_view, 3> kKeys{"symbol", "meaning", "unit"};
  auto seen = read_fields(v.members(), kKeys, [&](size_t i, const JsonValue& f) -> PyStatus {
    switch (i) {
      case 0: return read_text(f, out.symbol);
      case 1: return read_text(f, out.meaning);
      default: return read_text(f, out.unit);
    }
  });
  if (!seen.ok()) return std::move(seen).error();
  return {};
}

// The member names here are input symbols, not a fixed set of keys, so read_fields does not apply.
// With insert_or_assign, a symbol met again replaces the earlier pair rather than causing an
// error.
PyStatus read_example(const JsonValue& v, std::unordered_map<std::string, ExampleValue>& out) {
  if (!v.is_object()) return invalid_type("a map");
  for (const auto& [symbol, pair] : v.members()) {
    if (!pair.is_array() || pair.items().size() != 2 || !pair.items()[0].is_string() || !pair.items()[1].is_string())
      return invalid_type("an array of two strings");
    out.insert_or_assign(symbol, ExampleValue{pair.items()[0].as_string(), pair.items()[1].as_string()});
  }
  return {};
}

// Reads one capability of the catalog. Only `name` must be present; the other keys may be missing
// and then keep their empty defaults, but a key that is present must have the right type.
PyResult<CapData> read_cap_data(const JsonValue& v) {
  if (!v.is_object()) return invalid_type("struct CapData");
  // Positions in this list are the case numbers below, and position 0 is also the bit tested for
  // the required name. A new key needs a matching case, since the default branch handles
  // `example`.
  static constexpr std::array<std::string_view, 11> kKeys{"name",    "kind",     "purpose",  "eq",
                                                          "math",    "conditions", "cond_math", "outputs",
                                                          "question", "target",   "example"};
  CapData cap;
  auto seen = read_fields(v.members(), kKeys, [&](size_t i, const JsonValue& f) -> PyStatus {
    switch (i) {
      case 0: return read_text(f, cap.name);
      case 1: return read_text(f, cap.kind);
      case 2: return read_text(f, cap.purpose);
      case 3: {
        if (!f.is_array()) return invalid_type("a sequence");
        cap.eq.clear();
        for (const JsonValue& run : f.items()) {
          EqRun r;
          ZU_CHECK(read_eq_run(run, r));
          cap.eq.push_back(std::move(r));
        }
        return {};
      }
      case 4:
        // Null means no formula tree. It is stored as an empty optional, so users test the
        // optional and do not meet a JSON null inside it.
        if (f.is_null()) cap.math.reset();
        else cap.math = f;
        return {};
      case 5:
        if (!f.is_array()) return invalid_type("a sequence");
        // The conditions are kept as JSON values; their element types are not checked here.
        cap.conditions = f.items();
        return {};
      case 6: {
        if (!f.is_array()) return invalid_type("a sequence");
        cap.cond_math.clear();
        for (const JsonValue& tree : f.items()) {
          // A null still takes a slot. For [null, tree] the tree lands at index 1, which keeps it
          // beside the condition with the same index.
          if (tree.is_null()) cap.cond_math.emplace_back();
          else cap.cond_math.emplace_back(tree);
        }
        return {};
      }
      case 7: {
        if (!f.is_array()) return invalid_type("a sequence");
        cap.outputs.clear();
        for (const JsonValue& o : f.items()) {
          Output out;
          ZU_CHECK(read_output(o, out));
          cap.outputs.push_back(std::move(out));
        }
        return {};
      }
      case 8: return read_text(f, cap.question);
      case 9: return read_optional_text(f, cap.target);
      default: return read_example(f, cap.example);
    }
  });
  if (!seen.ok()) return std::move(seen).error();
  if (!seen.value()[0]) return missing_field("name");
  return cap;
}

// Both templates are optional, so an empty object gives an Explain with neither set.
PyResult<Explain> read_explain(const JsonValue& v) {
  if (!v.is_object()) return invalid_type("struct Explain");
  static constexpr std::array<std::string_view, 2> kKeys{"short", "standard"};
  Explain e;
  auto seen = read_fields(v.members(), kKeys, [&](size_t i, const JsonValue& f) -> PyStatus {
    return read_optional_text(f, i == 0 ? e.short_ : e.standard);
  });
  if (!seen.ok()) return std::move(seen).error();
  return e;
}

// ---------------------------------------------------------------------------------------------
// Index rows: each record either an object of its keys or an array of its values in field order

PyStatus read_index_text(const JsonValue& v, std::string& out) {
  if (!v.is_string()) return invalid_type("a string");
  out = v.as_string();
  return {};
}

// Reads a record in either of two shapes, and both must be complete. This is stricter than the
// catalog readers, where most keys may be missing. `what` serves only the error messages.
template <size_t N, class Take>
PyStatus read_index_record(const JsonValue& v, const std::array<std::string_view, N>& keys, std::string_view what,
                           Take take) {
  // The array form has no names, so position alone picks the field, and the length must be exactly
  // N. For a topic, N is 2: ["Orbits", []] has the name first and the capabilities second.
  if (v.is_array()) {
    if (v.items().size() != N) return zu::value_error("invalid length, expected " + std::string(what));
    for (size_t i = 0; i < N; ++i) ZU_CHECK(take(i, v.items()[i]));
    return {};
  }
  if (!v.is_object()) return invalid_type(what);
  // The object form may list its keys in any order and may carry unknown ones, which are dropped.
  // The loop below then reports the first absent key in the order of `keys`.
  ZU_TRY(std::bitset<N> seen, read_fields(v.members(), keys, take));
  for (size_t i = 0; i < N; ++i)
    if (!seen[i]) return missing_field(keys[i]);
  return {};
}

// A capability row has only the array form, id, title and kind in that order. A value that is not
// an array gets the same length message as an array of the wrong size.
PyStatus read_index_cap(const JsonValue& v, IndexCap& out) {
  if (!v.is_array() || v.items().size() != 3) return zu::value_error("invalid length, expected a tuple of size 3");
  ZU_CHECK(read_index_text(v.items()[0], out.id));
  ZU_CHECK(read_index_text(v.items()[1], out.title));
  return read_index_text(v.items()[2], out.kind);
}

// The field order of the array form is the order of kKeys, so changing that order changes which
// index documents can be read.
PyStatus read_index_topic(const JsonValue& v, IndexTopic& out) {
  static constexpr std::array<std::string_view, 2> kKeys{"name", "caps"};
  return read_index_record(v, kKeys, "struct IndexTopic", [&](size_t i, const JsonValue& f) -> PyStatus {
    if (i == 0) return read_index_text(f, out.name);
    if (!f.is_array()) return invalid_type("a sequence");
    out.caps.clear();
    for (const JsonValue& c : f.items()) {
      IndexCap cap;
      ZU_CHECK(read_index_cap(c, cap));
      out.caps.push_back(std::move(cap));
    }
    return {};
  });
}

PyStatus read_index_model(const JsonValue& v, IndexModel& out) {
  static constexpr std::array<std::string_view, 6> kKeys{"id", "display", "field", "summary", "version", "topics"};
  return read_index_record(v, kKeys, "struct IndexModel", [&](size_t i, const JsonValue& f) -> PyStatus {
    switch (i) {
      case 0: return read_index_text(f, out.id);
      case 1: return read_index_text(f, out.display);
      case 2: return read_index_text(f, out.field);
      case 3: return read_index_text(f, out.summary);
      case 4: return read_index_text(f, out.version);
      default: {
        if (!f.is_array()) return invalid_type("a sequence");
        out.topics.clear();
        for (const JsonValue& t : f.items()) {
          IndexTopic topic;
          ZU_CHECK(read_index_topic(t, topic));
          out.topics.push_back(std::move(topic));
        }
        return {};
      }
    }
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registry

std::string_view astronomy_catalog_json() {
#if VORLAN_HAVE_MODEL_CATALOG
  return {vorlan_model_catalog, vorlan_model_catalog_size};
#else
  return {};
#endif
}

// Returns the position, not the entry, because the row number is what model_catalog takes. An
// unknown id gives nullopt.
std::optional<size_t> find_model_entry(std::string_view id) {
  for (size_t i = 0; i < MODEL_REGISTRY.size(); ++i)
    if (MODEL_REGISTRY[i].id == id) return i;
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Catalog

PyResult<ModelCatalog> read_model_catalog(std::string_view text) {
  ZU_TRY(JsonValue root, zu::json_read(text));
  if (!root.is_object()) return invalid_type("struct ModelCatalog");
  // The positions serve both as case numbers and as the bits tested after the read: 0, 2 and 4 are
  // the required `id`, `display` and `caps`, while `dist`, `version` and `explain` may be absent.
  static constexpr std::array<std::string_view, 6> kKeys{"id", "dist", "display", "version", "caps", "explain"};
  ModelCatalog catalog;
  auto seen = read_fields(root.members(), kKeys, [&](size_t i, const JsonValue& f) -> PyStatus {
    switch (i) {
      case 0: return read_text(f, catalog.id);
      case 1: return read_text(f, catalog.dist);
      case 2: return read_text(f, catalog.display);
      case 3: return read_text(f, catalog.version);
      case 4: {
        if (!f.is_object()) return invalid_type("a map");
        for (const auto& [key, value] : f.members()) {
          ZU_TRY(CapData cap, read_cap_data(value));
          // The map's keys are capability keys of the document's own choosing; if one is met
          // again, the later entry replaces the earlier.
          catalog.caps.insert_or_assign(key, std::move(cap));
        }
        return {};
      }
      default: {
        if (!f.is_object()) return invalid_type("a map");
        for (const auto& [key, value] : f.members()) {
          ZU_TRY(Explain e, read_explain(value));
          catalog.explain.insert_or_assign(key, std::move(e));
        }
        return {};
      }
    }
  });
  if (!seen.ok()) return std::move(seen).error();
  if (!seen.value()[0]) return missing_field("id");
  if (!seen.value()[2]) return missing_field("display");
  if (!seen.value()[4]) return missing_field("caps");
  return catalog;
}

ModelCatalog load_model_catalog(std::string_view text) {
  PyResult<ModelCatalog> read = read_model_catalog(text);
  // The reason is of no use to anyone at run time: the program goes on with an empty catalog.
  if (!read.ok()) return {};
  return std::move(read).value();
}

const ModelCatalog& model_catalog(size_t row) {
  // Each row has its own flag, so asking for one model does not parse the catalogs of the others.
  // A once_flag can be neither copied nor moved, which is why the cells are built in place in a
  // static array.
  struct CatalogCell {
    std::once_flag once;
    std::optional<ModelCatalog> catalog;
  };
  static std::array<CatalogCell, MODEL_REGISTRY.size()> cells;
  // A row outside the registry is a programming error with no catalog to refer to, so the process
  // stops rather than index past the array.
  if (row >= cells.size()) {
    std::fprintf(stderr, "model_catalog: no registry row %zu\n", row);
    std::abort();
  }
  CatalogCell& cell = cells[row];
  // Threads that arrive during the first read wait here until it is done, so the optional is
  // always filled when it is dereferenced below. A refused document is stored as an empty catalog
  // and is not read again.
  std::call_once(cell.once, [&] { cell.catalog = load_model_catalog(MODEL_REGISTRY[row].catalog_json()); });
  return *cell.catalog;
}

// ---------------------------------------------------------------------------------------------
// Index of models

PyResult<std::vector<IndexModel>> read_model_index(std::string_view text) {
  ZU_TRY(JsonValue root, zu::json_read(text));
  if (!root.is_array()) return invalid_type("a sequence");
  std::vector<IndexModel> rows;
  for (const JsonValue& v : root.items()) {
    IndexModel row;
    ZU_CHECK(read_index_model(v, row));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<IndexModel> registry_index_rows(std::string_view text) {
  PyResult<std::vector<IndexModel>> read = read_model_index(text);
  if (!read.ok()) {
    std::fprintf(stderr, "the bundled index is valid: %s\n", read.error().message.c_str());
    std::abort();
  }
  std::vector<IndexModel> kept;
  // The parse result is about to be discarded, so its rows are moved, not copied. Rows for
  // unregistered models are dropped only here, after the whole text has been read; a malformed row
  // aborts above even if its model is not in the registry.
  for (IndexModel& row : read.value())
    if (find_model_entry(row.id)) kept.push_back(std::move(row));
  return kept;
}

const std::vector<IndexModel>& model_index() {
  // The language runs this initialiser once, even when several threads make the first call
  // together. The vector is const afterwards, so pointers into its rows stay valid.
  static const std::vector<IndexModel> index = registry_index_rows(models_index_json());
  return index;
}

// The result points into `index` and holds only while that vector is alive and unchanged; nullptr
// means no row has the id.
const IndexModel* find_index_model(const std::vector<IndexModel>& index, std::string_view id) {
  for (const IndexModel& row : index)
    if (row.id == id) return &row;
  return nullptr;
}

// Returns the topic along with the capability, since the row itself does not record where it
// belongs. A key listed under two topics gives the earlier topic. Both pointers refer into
// `model`, which must outlive them.
std::optional<IndexCapRef> find_index_cap(const IndexModel& model, std::string_view key) {
  for (const IndexTopic& topic : model.topics)
    for (const IndexCap& cap : topic.caps)
      if (cap.id == key) return IndexCapRef{&cap, &topic};
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Embedded fonts

std::string_view embedded_font(FontFace face) {
  switch (face) {
    case FontFace::Sans: return {vorlan_font_sans, vorlan_font_sans_size};
    case FontFace::SansBold: return {vorlan_font_sans_bold, vorlan_font_sans_bold_size};
    case FontFace::Mono: return {vorlan_font_mono, vorlan_font_mono_size};
    case FontFace::Serif: return {vorlan_font_serif, vorlan_font_serif_size};
    case FontFace::SerifItalic: return {vorlan_font_serif_italic, vorlan_font_serif_italic_size};
    case FontFace::SerifBold: return {vorlan_font_serif_bold, vorlan_font_serif_bold_size};
  }
  return {};
}

// Must name the same face as embedded_font does for each enumerator, so a new face needs a case in
// both functions.
std::string_view embedded_font_file_name(FontFace face) {
  switch (face) {
    case FontFace::Sans: return "DejaVuSans.ttf";
    case FontFace::SansBold: return "DejaVuSans-Bold.ttf";
    case FontFace::Mono: return "DejaVuSansMono.ttf";
    case FontFace::Serif: return "DejaVuSerif.ttf";
    case FontFace::SerifItalic: return "DejaVuSerif-Italic.ttf";
    case FontFace::SerifBold: return "DejaVuSerif-Bold.ttf";
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Members of answers

const std::string* json_text_member(const JsonValue& object, std::string_view key) {
  const JsonValue* v = object.find(key);
  return v != nullptr && v->is_string() ? &v->as_string() : nullptr;
}

// Returns its own copy, so the result does not depend on the object's lifetime, but an absent
// member can no longer be told from an empty one.
std::string json_text_member_or_empty(const JsonValue& object, std::string_view key) {
  const std::string* s = json_text_member(object, key);
  return s != nullptr ? *s : std::string();
}

// ---------------------------------------------------------------------------------------------
// Worked examples

std::optional<ComputeRequest> worked_example_request_in(const zu::ModelPack& pack, const ModelCatalog& catalog,
                                                        std::string_view model_id, std::string_view key) {
  auto cap_it = catalog.caps.find(std::string(key));
  // A missing catalog entry is not an error: the rows are still built from the pack, with empty
  // values and the unit of each kind.
  const CapData* cap = cap_it != catalog.caps.end() ? &cap_it->second : nullptr;
  auto example_of = [&](const std::string& symbol) -> const ExampleValue* {
    if (cap == nullptr) return nullptr;
    auto it = cap->example.find(symbol);
    return it != cap->example.end() ? &it->second : nullptr;
  };
  auto make_row = [&](const std::string& symbol, std::string label, const std::string& kind, std::string type,
                      std::vector<std::string> choices, bool required) {
    FormInput row;
    row.symbol = symbol;
    row.label = std::move(label);
    // The unit of the kind has to be set first, because the row's unit falls back to it below.
    row.quantity_unit = zu::kind_unit_text(pack, kind);
    row.input_type = type.empty() ? "number" : std::move(type);
    row.choices = std::move(choices);
    const ExampleValue* ex = example_of(symbol);
    row.value = ex != nullptr ? ex->value : std::string();
    // For a kind measured in m, an example of "5" with unit "km" gives km, and "5" with an empty
    // unit gives m. A symbol without an example also gets m, beside an empty value.
    row.unit = ex != nullptr && !ex->unit.empty() ? ex->unit : row.quantity_unit;
    // Copied after the value and unit are settled, so a fresh row starts out equal to its own
    // example.
    row.example_value = row.value;
    row.example_unit = row.unit;
    row.required = required;
    return row;
  };

  ComputeRequest request;
  request.key = std::string(key);
  request.model = std::string(model_id);
  // Relations are searched before procedures, so a relation wins if both have the key, and the
  // first match returns at once.
  for (const zu::Relation& rel : pack.relations) {
    if (rel.key != key) continue;
    for (const zu::RelationSymbol& s : rel.symbols) {
      std::string label = s.desc;
      // Without a description the kind serves as the label, its underscores turned into spaces:
      // "angular_size" becomes "angular size".
      if (label.empty()) {
        label = s.kind;
        std::replace(label.begin(), label.end(), '_', ' ');
      }
      // A symbol with a default may be left out, so only those without one are marked required.
      request.inputs.push_back(make_row(s.name, std::move(label), s.kind, "number", {}, !s.default_.has_value()));
    }
    // The left-hand side is the target unless the catalog names another symbol that this relation
    // really has; a name not found among the symbols is ignored. The target's own row stays in the
    // inputs.
    std::string target = rel.lhs;
    if (cap != nullptr && cap->target) {
      for (const zu::RelationSymbol& s : rel.symbols)
        if (s.name == *cap->target) target = *cap->target;
    }
    request.target = target;
    request.example_target = target;
    request.is_formula = true;
    return request;
  }
  // Procedures leave `target` and `example_target` unset and `is_formula` false, which is how the
  // request differs from a relation's.
  const zu::Procedure* proc = zu::find_procedure(pack, key);
  if (proc == nullptr) return std::nullopt;
  for (const zu::InputSpec& in : proc->inputs)
    request.inputs.push_back(make_row(in.symbol, in.meaning, in.kind, in.type, in.choices, in.required));
  return request;
}

std::optional<ComputeRequest> worked_example_request(std::string_view key) {
  // The pack, the catalog and the model id must come from the same registry row, so the 0 here and
  // the one passed to model_catalog have to change together.
  const ModelEntry& entry = MODEL_REGISTRY[0];
  return worked_example_request_in(entry.model(), model_catalog(0), entry.id, key);
}

}  // namespace vorlan
