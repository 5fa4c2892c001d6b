/*
 * Turns the JSON text of a model pack into a ModelPack and finds procedures in it by key. Control
 * runs from load_model_pack down through one reader per record type to a few small field readers
 * at the bottom. The field readers are lenient: a missing or mistyped member becomes an empty or
 * default value. The structural readers are strict: they return an error, which passes up
 * unchanged and ends the load, so a caller gets a whole pack or none. The only state kept between
 * loads is the serial counter.
 */
#include "pack/pack.h"

#include <atomic>
#include <charconv>
#include <cmath>

#include "base/unicode.h"
#include "runtime/num.h"

namespace zu {

namespace {

// Lives at namespace scope so that member can return a reference to it.
const JsonValue kNull;

// The result refers into obj or to kNull, so it must not outlive obj. Mapping a missing member to
// null lets callers test the type alone.
const JsonValue& member(const JsonValue& obj, std::string_view key) {
  const JsonValue* v = obj.find(key);
  return v != nullptr ? *v : kNull;
}

// The string, or the empty text for anything else.
std::string text_of(const JsonValue& v) { return v.is_string() ? v.as_string() : std::string(); }

// A missing member, a null and a value of another type all give the empty text, so a misspelt
// field name loads without an error.
std::string text_field(const JsonValue& obj, std::string_view key) { return text_of(member(obj, key)); }

// The member's string, or `fallback` where that would be empty.
std::string text_field_or(const JsonValue& obj, std::string_view key, std::string_view fallback) {
  std::string text = text_field(obj, key);
  return text.empty() ? std::string(fallback) : text;
}

// The member's string elements in order (others skipped), or nothing when it is no array.
std::vector<std::string> text_list(const JsonValue& obj, std::string_view key) {
  std::vector<std::string> out;
  const JsonValue& v = member(obj, key);
  if (!v.is_array()) return out;
  for (const JsonValue& item : v.items())
    if (item.is_string()) out.push_back(item.as_string());
  return out;
}

// Only a JSON boolean counts; 1 or "true" gives the fallback.
bool flag(const JsonValue& obj, std::string_view key, bool fallback) {
  const JsonValue& v = member(obj, key);
  return v.is_bool() ? v.as_bool() : fallback;
}

// Returns a reference, not a copy, so v must outlive its use; the static empty array serves every
// other type.
const JsonArray& array_or_empty(const JsonValue& v) {
  static const JsonArray kEmpty;
  return v.is_array() ? v.items() : kEmpty;
}

// Every element read in order; the first that does not read is the error.
template <class T>
PyResult<std::vector<T>> read_each(const JsonArray& items, PyResult<T> (*read)(const JsonValue&)) {
  std::vector<T> out;
  for (const JsonValue& item : items) {
    ZU_TRY(T one, read(item));
    out.push_back(std::move(one));
  }
  return out;
}

// Integers are tried first so that the shown text is their plain digits, "1" for 1. A value that
// is no number, or lies beyond the range of doubles, leaves the input without that bound rather
// than failing the load.
std::optional<Bound> read_bound(const JsonValue& v) {
  if (!v.is_number()) return std::nullopt;
  if (auto n = json_text_as_i64(v.number_text())) return Bound{double(*n), std::to_string(*n)};
  auto x = read_float_strict(v.number_text());
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return Bound{*x, float_repr(*x)};
}

// Accepts digits with an optional leading plus, so "12" gives 12 while -1, 1.0 and 1e3 give no
// length. The plus is removed first because the digit test and from_chars would both refuse it. A
// number above 18446744073709551615 makes from_chars report an error and also gives none.
std::optional<uint64_t> read_length(const JsonValue& v) {
  if (!v.is_number()) return std::nullopt;
  std::string_view t = v.number_text();
  if (t.starts_with('+')) t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  for (char c : t)
    if (c < '0' || c > '9') return std::nullopt;
  uint64_t n = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return n;
}

PyResult<QuantityKind> read_kind(const std::string& name, const JsonValue& rec) {
  QuantityKind kind;
  kind.name = name;
  const std::vector<std::string> dim = text_list(rec, "dim");
  // Exponents are matched to dimensions by position. Entries past kDimCount are ignored, and a
  // shorter list leaves the remaining exponents at their defaults. Each entry must be a string,
  // since text_list drops others and the later ones would move down a place.
  for (size_t i = 0; i < dim.size() && i < size_t(kDimCount); ++i) {
    auto e = rational_from_text(dim[i]);
    if (!e) return value_error("bad dimension of " + name);
    kind.dim.exp[i] = *e;
  }
  kind.unit = text_field(rec, "unit");
  kind.difference = flag(rec, "difference", false);
  return kind;
}

// A member that holds a list of expression nodes and must be there.
PyResult<std::vector<PackExpr>> required_expr_list(const JsonValue& obj, std::string_view key) {
  const JsonValue& v = member(obj, key);
  if (!v.is_array()) return value_error("expected a list");
  return expr_list(v);
}

// The value may be a JSON number or a string holding one; the string is trimmed before the strict
// read, and blank text has its own message. The relation is passed only so that the last refusal
// can name its key.
PyResult<SymbolDefault> read_default(const JsonValue& rec, const JsonValue& relation) {
  SymbolDefault d;
  const JsonValue& value = member(rec, "value");
  if (value.is_number()) {
    auto x = read_float_strict(value.number_text());
    d.value = (x && std::isfinite(*x)) ? *x : 0.0;
  } else if (value.is_string()) {
    const std::string_view text = trim_white_space(value.as_string());
    if (text.empty()) return value_error("cannot parse float from empty string");
    auto x = read_float_strict(text);
    if (!x) return value_error("invalid float literal");
    d.value = *x;
  } else {
    return value_error(text_field(relation, "key") + ": bad default");
  }
  d.unit = text_field(rec, "unit");
  if (const JsonValue& a = member(rec, "assumption"); a.is_string()) d.assumption = a.as_string();
  d.unless = text_list(rec, "unless");
  return d;
}

// alt and variants are optional, and one of the wrong type counts as absent, but one of the right
// type that fails to read is an error. The lists terms and bounded_terms must be present, though
// they may be empty arrays.
PyResult<RelationForm> read_relation_form(const JsonValue& rec) {
  RelationForm f;
  if (const JsonValue& alt = member(rec, "alt"); alt.is_object()) {
    ZU_TRY(f.alt, expr_from_json(alt));
  }
  if (const JsonValue& variants = member(rec, "variants"); variants.is_array()) {
    ZU_TRY(f.variants, expr_list(variants));
  }
  ZU_TRY(f.form, expr_from_json(member(rec, "form")));
  ZU_TRY(f.terms, required_expr_list(rec, "terms"));
  ZU_TRY(f.bounded_terms, required_expr_list(rec, "bounded_terms"));
  return f;
}

PyResult<Relation> read_relation(const JsonValue& rec) {
  Relation r;
  const JsonValue& symbols = member(rec, "symbols");
  if (!symbols.is_object()) return value_error("no symbols");
  // The "order" list decides which symbols load and in what sequence; "symbols" is only looked up
  // by name. With symbols a, b, c and order ["c", "a"], the relation holds c then a, and b is left
  // out. A listed name without an entry refuses the pack.
  for (const std::string& name : text_list(rec, "order")) {
    const JsonValue* s = symbols.find(name);
    if (s == nullptr) return value_error(text_field(rec, "key") + ": the order names no symbol " + name);
    RelationSymbol sym;
    sym.name = name;
    if (const JsonValue& d = member(*s, "default"); d.is_object()) {
      ZU_TRY(sym.default_, read_default(d, rec));
    }
    sym.role = text_field_or(*s, "role", "plain");
    sym.sign = text_field_or(*s, "sign", "any");
    sym.kind = text_field(*s, "kind");
    sym.desc = text_field(*s, "desc");
    r.symbols.push_back(std::move(sym));
  }
  const JsonValue& forms = member(rec, "forms");
  if (!forms.is_object()) return value_error("no forms");
  for (const JsonMember& m : forms.members()) {
    // Each member of "forms" must be a list, even when it holds a single form; one bad form fails
    // the whole relation.
    if (!m.second.is_array()) return value_error("bad forms");
    ZU_TRY(std::vector<RelationForm> list, read_each(m.second.items(), read_relation_form));
    r.forms.set(m.first, std::move(list));
  }
  r.key = text_field(rec, "key");
  r.name = text_field(rec, "name");
  r.equation = text_field(rec, "equation");
  r.lhs = text_field(rec, "lhs");
  r.assumptions = text_list(rec, "assumptions");
  r.requires_ = text_list(rec, "requires");
  r.excludes = text_list(rec, "excludes");
  r.dimensions_consistent = flag(rec, "dimensions_consistent", false);
  ZU_TRY(r.residual_terms, required_expr_list(rec, "residual_terms"));
  ZU_TRY(r.residual_bounded, required_expr_list(rec, "residual_bounded"));
  r.family = text_field(rec, "family");
  r.examples = text_list(rec, "examples");
  return r;
}

// Cannot fail, so it returns a plain value: unusable members fall back to defaults or stay empty.
// An input is required unless the pack states false.
InputSpec read_input(const JsonValue& rec) {
  InputSpec in;
  in.symbol = text_field(rec, "symbol");
  in.kind = text_field(rec, "kind");
  in.meaning = text_field(rec, "meaning");
  in.required = flag(rec, "required", true);
  in.type = text_field(rec, "type");
  in.choices = text_list(rec, "choices");
  in.min = read_bound(member(rec, "min"));
  in.max = read_bound(member(rec, "max"));
  in.min_length = read_length(member(rec, "min_length"));
  in.max_length = read_length(member(rec, "max_length"));
  in.takes_hours = flag(rec, "takes_hours", false);
  in.compass = text_field(rec, "compass");
  return in;
}

PyResult<OutputSpec> read_output(const JsonValue& rec) {
  OutputSpec o;
  // Only a missing or null expr leaves the output without one; anything else must read as an
  // expression, unlike a form's alt, which is skipped when it is no object.
  if (const JsonValue& e = member(rec, "expr"); !e.is_null()) {
    ZU_TRY(o.expr, expr_from_json(e));
  }
  o.symbol = text_field(rec, "symbol");
  o.kind = text_field(rec, "kind");
  o.meaning = text_field(rec, "meaning");
  o.unit = text_field(rec, "unit");
  return o;
}

PyResult<ConditionSpec> read_condition(const JsonValue& rec) {
  ConditionSpec cond;
  cond.text = text_field(rec, "text");
  ZU_TRY(cond.diff, expr_from_json(member(rec, "diff")));
  // The operator is stored as written and not checked here, so a misspelt one does not stop the
  // load.
  cond.op = text_field(rec, "op");
  return cond;
}

PyResult<EquationSpec> read_equation(const JsonValue& rec) {
  EquationSpec eq;
  ZU_TRY(eq.lhs, expr_from_json(member(rec, "lhs")));
  ZU_TRY(eq.rhs, expr_from_json(member(rec, "rhs")));
  return eq;
}

PyResult<Procedure> read_procedure(const JsonValue& rec) {
  Procedure p;
  // Missing lists count as empty here, so a procedure may have no outputs, conditions or
  // equations. Inputs use a plain loop because read_input returns no error, which read_each needs.
  for (const JsonValue& in : array_or_empty(member(rec, "inputs"))) p.inputs.push_back(read_input(in));
  ZU_TRY(p.outputs, read_each(array_or_empty(member(rec, "outputs")), read_output));
  ZU_TRY(p.conditions, read_each(array_or_empty(member(rec, "conditions")), read_condition));
  ZU_TRY(p.equations, read_each(array_or_empty(member(rec, "equations")), read_equation));
  p.key = text_field(rec, "key");
  p.name = text_field(rec, "name");
  p.method = text_field(rec, "method");
  p.primary = text_field(rec, "primary");
  p.assumptions = text_list(rec, "assumptions");
  p.structured_example = text_field(rec, "structured_example");
  p.native = flag(rec, "native", false);
  p.topic = text_field(rec, "topic");
  p.keywords = text_list(rec, "keywords");
  p.templates = text_list(rec, "templates");
  p.questions = text_list(rec, "questions");
  return p;
}

}  // namespace

uint64_t PackSerial::next() {
  static std::atomic<uint64_t> last{0};
  // fetch_add returns the old count, so the first serial is 1. Relaxed order is enough: the atomic
  // step alone makes the numbers distinct, and no other data is published through them.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// "kinds" and "relations" must be present, while procedures, labels and the remaining fields may
// be missing. The parsed document ends with this call, so the pack must hold its own values and no
// references into it.
PyResult<ModelPack> load_model_pack(std::string_view json_text) {
  ZU_TRY(const JsonValue doc, json_read(json_text));
  ModelPack pack;

  const JsonValue& kinds = member(doc, "kinds");
  if (!kinds.is_object()) return value_error("no kinds");
  for (const JsonMember& m : kinds.members()) {
    ZU_TRY(QuantityKind kind, read_kind(m.first, m.second));
    pack.kinds.set(m.first, std::move(kind));
  }

  const JsonValue& relations = member(doc, "relations");
  if (!relations.is_array()) return value_error("no relations");
  ZU_TRY(pack.relations, read_each(relations.items(), read_relation));
  ZU_TRY(pack.procedures, read_each(array_or_empty(member(doc, "procedures")), read_procedure));

  if (const JsonValue& labels = member(doc, "labels"); labels.is_object()) {
    for (const JsonMember& m : labels.members()) {
      // A label that is not a two-element array is skipped rather than refused. ["length",
      // "distance"] gives that kind and role; ["length", 5] is kept with an empty role.
      if (!m.second.is_array() || m.second.items().size() != 2) continue;
      pack.labels.set(m.first, KindRole{text_of(m.second.items()[0]), text_of(m.second.items()[1])});
    }
  }

  pack.model = text_field(doc, "model");
  pack.distribution = text_field(doc, "distribution");
  pack.version = text_field(doc, "version");
  // Kept as raw JSON, null when missing.
  pack.terms = member(doc, "terms");
  pack.forms = array_or_empty(member(doc, "forms"));
  return pack;
}

// A linear scan. The pointer refers into pack.procedures, so it holds only while that pack lives
// and its list is unchanged. A procedure loaded without a key has the empty one, so an empty key
// can match it.
const Procedure* find_procedure(const ModelPack& pack, std::string_view key) {
  for (const Procedure& p : pack.procedures)
    if (p.key == key) return &p;
  return nullptr;
}

}  // namespace zu
