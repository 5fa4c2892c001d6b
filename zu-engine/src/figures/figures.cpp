// The figure planner: from a solved answer, the figures it gets and their order, at most four,
// under the sampler's budgets; and the engine's figure entry, a figure request as JSON text in
// and the figure records as JSON text out.
#include "figures/figures.h"

#include <cmath>
#include <exception>
#include <new>

#include "base/unicode.h"
#include "pack/coerce.h"
#include "runtime/num.h"

namespace zu {

namespace {

// An input's text for the caption: whole up to `most` characters, else its first items that
// fit and how many more it has ("1, 2, 3, 4, 5, 6, 7, 8, 9 and 12 more"). Items are the rows of
// a text with ";", the entries of one with ",", else its words.
std::string input_text_in_caption(std::string_view text, size_t most) {
  if (char_count(text) <= most) return std::string(text);
  const char separator = text.find(';') != std::string_view::npos   ? ';'
                         : text.find(',') != std::string_view::npos ? ','
                                                                     : ' ';
  const std::string joint = separator == ' ' ? " " : std::string{separator, ' '};
  std::vector<std::string_view> items;
  for (size_t i = 0; i <= text.size();) {
    const size_t end = std::min(text.find(separator, i), text.size());
    const std::string_view item = trim_white_space(text.substr(i, end - i));
    if (!item.empty()) items.push_back(item);
    i = end + 1;
  }
  std::string kept;
  size_t used = 0;
  for (; used < items.size(); ++used) {
    const std::string next = kept.empty() ? std::string(items[used]) : kept + joint + std::string(items[used]);
    if (char_count(next) > most) break;
    kept = next;
  }
  if (used == 0) return std::string(text);
  return kept + more_text(items.size() - used);
}

std::string caption_tail_of(const std::vector<NamedGiven>& inputs) {
  if (inputs.empty()) return {};
  std::vector<std::string> parts;
  for (size_t i = 0; i < inputs.size() && i < 8; ++i) {
    auto text = given_value_text(inputs[i].value);
    parts.push_back(inputs[i].name + " = " + (text ? input_text_in_caption(*text, 28) : std::string("(list)")));
  }
  return " Your inputs: " + join_texts(parts, ", ") + ".";
}

// The distinct node names of the edge-list inputs, their first 200 edges each.
std::vector<std::string> node_names_of(const FigureContext& ctx) {
  std::vector<std::string> names;
  for (const NamedGiven& in : ctx.inputs) {
    const DeclaredInput* d = find_declared(ctx.declared, in.name);
    if (d == nullptr || d->spec == nullptr || d->type != "edges") continue;
    CoerceOutcome r = coerce_input(*d->spec, in.value);
    const auto* c = std::get_if<CoercedInput>(&r);
    if (c == nullptr || c->kind() != CoercedKind::Edges) continue;
    const auto& edges = std::get<std::vector<Edge>>(c->v);
    for (size_t i = 0; i < edges.size() && i < 200; ++i)
      for (const std::string* name : {&edges[i].u, &edges[i].v})
        if (std::find(names.begin(), names.end(), *name) == names.end()) names.push_back(*name);
  }
  return names;
}

size_t sweep_points(uint64_t r, double share, uint64_t most) {
  return size_t(std::min<uint64_t>(std::max<uint64_t>(std::min<uint64_t>(r, 9), uint64_t(std::floor(share * double(r)))),
                                   most));
}

}  // namespace

std::vector<FigureRecord> plan_figures(const ModelPack& pack, std::string_view key,
                                       const std::optional<std::string>& target,
                                       const std::vector<NamedGiven>& inputs, std::optional<uint64_t> budget,
                                       std::optional<double> ms, std::optional<CachedFigureAnswer> cached) {
  std::vector<FigureRecord> records;
  FigureSampler sampler = make_sampler(pack, std::string(key), target, budget, ms);

  Answer base;
  if (cached && cached->answer.outcome == "SOLVED") {
    base = std::move(cached->answer);
    sampler.cost = std::max<uint64_t>(cached->work, 2000);
  } else {
    auto solved = sample_solve(sampler, inputs);
    if (!solved) return records;
    base = std::move(*solved);
  }
  cached.reset();

  FigureContext ctx;
  ctx.outputs = answer_output_rows(pack, key, base);
  if (ctx.outputs.empty()) return records;
  show_in_answer_units(pack, key, ctx.outputs);
  if (const Procedure* proc = find_procedure(pack, key)) {
    ctx.primary = proc->primary;
  } else {
    ctx.primary = base.solved_for.value_or("");
  }
  ctx.series = drawn_series_of(ctx.outputs, ctx.primary);
  ctx.category_output = category_output_of(ctx.outputs);
  ctx.note = answer_note(ctx.outputs, ctx.primary, ctx.series);
  ctx.declared = declared_inputs_of(pack, key);
  ctx.inputs = inputs;

  std::string slug_base(key);
  std::replace(slug_base.begin(), slug_base.end(), '_', '-');
  const std::string tail = caption_tail_of(inputs);
  auto finish = [&](std::optional<DrawnFigure> fig) { finish_figure(tail, slug_base, records, std::move(fig)); };

  std::vector<VariableInput> vars = variable_inputs_of(ctx);
  const std::vector<std::string> nodes = node_names_of(ctx);
  if (!nodes.empty())
    std::erase_if(vars, [&](const VariableInput& v) { return !variable_is_quantity(nodes, ctx.declared, v); });
  const size_t most = std::max<uint64_t>(1, samples_left(sampler) / 10);
  if (vars.size() > most) vars.resize(most);
  const std::vector<VariableInput> live = probe_variables(sampler, ctx, std::move(vars));

  // The first sweep.
  bool first_sweep = false;
  if (sampler_admits(sampler) && !live.empty()) {
    auto fig = draw_sweep_plot(sampler, ctx, live[0], sweep_points(samples_left(sampler), 0.4, 41));
    first_sweep = fig.has_value();
    finish(std::move(fig));
  }
  finish(draw_choice_bars(sampler, ctx));
  finish(draw_truth_table(sampler, ctx));
  std::vector<DrawnFigure> genotype;
  draw_genotype_bars(genotype, sampler, ctx);
  for (DrawnFigure& fig : genotype) finish(std::move(fig));

  // Figures chosen by the types of inputs and outputs: every one is drawn, the first two kept.
  std::vector<std::optional<DrawnFigure>> typed;
  typed.push_back(draw_network(ctx));
  typed.push_back(draw_plane_points(ctx));
  typed.push_back(draw_complex_roots(sampler, ctx, live.empty() ? nullptr : &live[0]));
  typed.push_back(draw_entries_plot(ctx));
  typed.push_back(draw_matrix_heat_map(ctx));
  typed.push_back(draw_named_number_bars(ctx, 2));
  typed.push_back(draw_letter_shift_bars(ctx));
  size_t kept = 0;
  for (auto& fig : typed)
    if (fig && kept < 2) {
      finish(std::move(fig));
      ++kept;
    }

  if (live.size() >= 2 && live[0].kind == VariableKind::WholeInput && live[1].kind == VariableKind::WholeInput &&
      live[0].category_output)
    finish(draw_two_input_grid(sampler, ctx, live[0], live[1]));

  // Further sweeps.
  const size_t s = first_sweep ? 1 : 0;
  if (live.size() > s) {
    if (records.size() >= 3) return records;
    size_t n = sweep_points(samples_left(sampler), 0.6, UINT64_MAX);
    bool drew = false;
    if (n >= 5) {
      auto fig = draw_sweep_plot(sampler, ctx, live[s], std::min<size_t>(n, 29));
      drew = fig.has_value();
      finish(std::move(fig));
    }
    if (!drew && live.size() > s + 1) {
      if (records.size() > 2) return records;
      n = sweep_points(samples_left(sampler), 0.6, UINT64_MAX);
      if (n >= 5) finish(draw_sweep_plot(sampler, ctx, live[s + 1], std::min<size_t>(n, 29)));
    }
  }

  // Fallbacks for answers that gave few figures.
  if (records.size() < 2) finish(draw_prefix_figure(sampler, ctx));
  if (records.size() < 2) finish(draw_side_by_side(ctx, 2));
  if (records.empty()) finish(draw_named_number_bars(ctx, 1));
  if (records.empty()) finish(draw_side_by_side(ctx, 1));
  return records;
}

// ---------------------------------------------------------------------------------------------
// The figure entry

namespace {

std::optional<uint64_t> budget_of(const JsonValue* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  const std::string& text = v->number_text();
  if (text.empty()) return std::nullopt;
  uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t d = uint64_t(c - '0');
    if (n > (UINT64_MAX - d) / 10) return std::nullopt;
    n = n * 10 + d;
  }
  return n;
}

std::optional<double> ms_of(const JsonValue* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  auto x = read_float_strict(v->number_text());
  if (!x || !std::isfinite(*x) || !(*x > 0)) return std::nullopt;
  return *x;
}

}  // namespace

std::string figures_request_json(const ModelPack& pack, std::string_view request_text) {
  auto request = json_read(request_text);
  if (!request.ok()) return "[]";
  const JsonValue& req = request.value();
  static const JsonValue kNull;
  const JsonValue* inputs_member = req.find("inputs");
  std::vector<NamedGiven> inputs = given_inputs_from_json(inputs_member != nullptr ? *inputs_member : kNull);
  if (inputs.size() > 64) inputs.erase(inputs.begin() + 64, inputs.end());

  std::optional<CachedFigureAnswer> cached;
  if (auto hit = last_answer_slot().lookup(request_cache_key(req))) cached = CachedFigureAnswer{std::move(hit->first), hit->second};
  const JsonValue* key = req.find("key");
  const JsonValue* target = req.find("target");
  std::optional<std::string> target_text;
  if (target != nullptr && target->is_string()) target_text = target->as_string();
  try {
    return figure_records_json(plan_figures(pack, key != nullptr && key->is_string() ? key->as_string() : std::string(),
                                            target_text, inputs, budget_of(req.find("budget")),
                                            ms_of(req.find("ms")), std::move(cached)));
  } catch (const InternalFault&) {
    return "[]";
  }
}

}  // namespace zu
