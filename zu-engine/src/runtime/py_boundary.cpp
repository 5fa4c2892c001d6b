/*
 * Converts values on their way into and out of the runtime: coerced inputs become PyValues, and
 * results become JSON. The outward path is a recursion in which to_json picks a form by kind and
 * hands containers to items_json or dict_json, which call it back one level deeper. The depth
 * passed along is what ends the recursion on a container that holds itself. Values with no JSON
 * form become null instead of raising an error.
 */
#include "runtime/py_boundary.h"

#include <algorithm>
#include <cmath>

#include "runtime/bignum.h"
#include "runtime/layer_hooks.h"
#include "runtime/py_text.h"

namespace zu {

// Each case reads the variant alternative that belongs to its kind; std::get throws if the two
// disagree.
PyValue input_to_value(const CoercedInput& input) {
  switch (input.kind()) {
    case CoercedKind::Number: return PyValue::flt(std::get<double>(input.v));
    case CoercedKind::Integer: return PyValue::integer(std::get<int64_t>(input.v));
    case CoercedKind::Text: return make_str_value(std::get<std::string>(input.v));
    case CoercedKind::Boolean: return PyValue::boolean(std::get<bool>(input.v));
    case CoercedKind::Vector: return make_float_list_value(std::get<std::vector<double>>(input.v));
    // Becomes a List of Lists of Floats, one inner list for each row.
    case CoercedKind::Matrix: {
      const auto& rows = std::get<std::vector<std::vector<double>>>(input.v);
      std::vector<PyValue> items;
      items.reserve(rows.size());
      for (const auto& row : rows) items.push_back(make_float_list_value(row));
      return make_list_value(std::move(items));
    }
    case CoercedKind::Edges: {
      const auto& edges = std::get<std::vector<Edge>>(input.v);
      std::vector<PyValue> items;
      items.reserve(edges.size());
      for (const Edge& e : edges) {
        std::vector<PyValue> parts{make_str_value(e.u), make_str_value(e.v)};
        // The tuple length shows whether a weight was given: (u, v) without one, (u, v, weight)
        // with one.
        if (e.weight) parts.push_back(PyValue::flt(*e.weight));
        items.push_back(make_tuple_value(std::move(parts)));
      }
      return make_list_value(std::move(items));
    }
  }
  return PyValue::none();
}

namespace {

// Containers nest this deep at most; a deeper (or self-holding) one is written as null.
constexpr int kMaxDepth = 512;

// Non-finite gives null; adding 0.0 writes a negative zero as 0.0.
JsonValue float_json(double x) { return json_number_f64(x + 0.0); }

JsonValue to_json(const PyValue& v, int depth);

JsonArray items_json(const std::vector<PyValue>& items, int depth) {
  JsonArray out;
  out.reserve(items.size());
  // Children are one level deeper than their container; dict_json counts the same way.
  for (const PyValue& item : items) out.push_back(to_json(item, depth + 1));
  return out;
}

JsonValue dict_json(const PyValue& v, int depth) {
  // The borrow is held while the values are converted, since the loop walks the dictionary's own
  // items.
  ReadBorrow<SharedDict> guard(v.as_dict());
  JsonObject members;
  members.reserve(guard.items().size());
  for (const auto& [key, value] : guard.items()) {
    // JSON member names are text, so distinct keys can collide: with 1 and "1" both giving the
    // name 1, a single member remains. The search is linear, so time grows with the square of the
    // key count.
    std::string name = py_str(key);
    JsonValue json = to_json(value, depth + 1);
    // Two keys with one text: the later value, in the place the text first took.
    auto same = std::find_if(members.begin(), members.end(), [&](const JsonMember& m) { return m.first == name; });
    if (same != members.end()) {
      same->second = std::move(json);
    } else {
      members.push_back({std::move(name), std::move(json)});
    }
  }
  return json_object(std::move(members));
}

JsonValue to_json(const PyValue& v, int depth) {
  // The outermost value has depth 0, so depth 512 is still written and depth 513 becomes null.
  if (depth > kMaxDepth) return json_null();
  switch (v.kind()) {
    case Kind::None: return json_null();
    case Kind::Bool: return json_bool(v.as_bool());
    case Kind::Int: return json_number_i64(v.as_int());
    case Kind::BigInt: {
      // The digits go out in full as a JSON number, without passing through a double; if they
      // cannot be produced, the value becomes null.
      auto digits = int_to_text(v.as_bigint());
      if (!digits.ok()) return json_null();
      return json_number(std::move(digits).value());
    }
    case Kind::Float: return float_json(v.as_float());
    case Kind::Complex: return json_object({{"re", float_json(v.re())}, {"im", float_json(v.im())}});
    // Exactness is lost here: 1/3 is written as its nearby double.
    case Kind::Fraction: return float_json(rational_to_f64_rounded(v.as_fraction()));
    case Kind::Str: return json_string(v.as_str());
    case Kind::List:
    // Sets share the list storage, so both are written as arrays under a read borrow.
    case Kind::Set: {
      ReadBorrow<SharedList> guard(v.as_list());
      return json_array(items_json(guard.items(), depth));
    }
    case Kind::Tuple: return json_array(items_json(v.as_tuple()->items, depth));
    case Kind::Dict: return dict_json(v, depth);
    case Kind::Expr: {
      // The lookup supplies no value for any name. A number is written only if evaluation succeeds
      // and no free symbol remains; otherwise the expression goes out as text.
      auto x = expr_to_f64(v, [](std::string_view) { return std::optional<double>(); });
      std::vector<std::string> free;
      sym_free_symbols(v, free);
      if (x && free.empty()) return float_json(*x);
      return json_string(sym_to_text(v));
    }
    // Written as text even if the polynomial is constant.
    case Kind::Poly: return json_string(sym_to_text(poly_to_expr(v)));
    // Digits beyond double precision are dropped.
    case Kind::Mpf: return float_json(mpf_to_f64(v));
    case Kind::Function:
    case Kind::Pattern:
    case Kind::Match: return json_null();
  }
  return json_null();
}

}  // namespace

JsonValue value_to_json(const PyValue& v) { return to_json(v, 0); }

}  // namespace zu
