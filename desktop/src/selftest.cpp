#include "selftest.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include <sched.h>

#include "app.h"
#include "compute.h"
#include "data.h"
#include "entry.h"
#include "runtime/num.h"
#include "search.h"

namespace vorlan {

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string pad_left(std::string_view s, size_t width) {
  return s.size() >= width ? std::string(s) : std::string(width - s.size(), ' ') + std::string(s);
}

std::string pad_right(std::string_view s, size_t width) {
  return s.size() >= width ? std::string(s) : std::string(s) + std::string(width - s.size(), ' ');
}

std::string percent(size_t count, size_t of, int decimals) {
  double denominator = of == 0 ? 1.0 : static_cast<double>(of);
  return zu::format_fixed(static_cast<double>(count) * 100.0 / denominator, decimals);
}

std::string table_line(std::string_view model, std::string_view caps, std::string_view solved,
                       std::string_view figures, std::string_view explained, std::string_view ms) {
  return pad_right(model, 26) + " " + pad_left(caps, 5) + " " + pad_left(solved, 7) + " " + pad_left(figures, 8) +
         " " + pad_left(explained, 8) + " " + pad_left(ms, 9) + "\n";
}

// One capability of a model, computed with its figures under a guard.
void run_capability(const ModelEntry& entry, const std::string& key, bool verbose, SelftestTally& tally) {
  tally.capabilities += 1;
  const std::string label = std::string(entry.id) + "/" + key;
  const Clock::time_point start = Clock::now();

  std::optional<ComputeRequest> request = worked_example_request(key);
  bool crashed = false;
  std::optional<ComputeOutcome> outcome;
  std::vector<FigureView> figures;
  if (request) {
    try {
      outcome = run_compute(entry, *request);
      if (outcome->solved) figures = draw_figures(entry.model, outcome->request_text, false, 1.0f);
    } catch (const std::exception& e) {
      crashed = true;
      if (verbose) std::fprintf(stderr, "fatal error in %s: %s\n", label.c_str(), e.what());
    } catch (...) {
      crashed = true;
      if (verbose) std::fprintf(stderr, "fatal error in %s\n", label.c_str());
    }
  }

  const double elapsed = ms_since(start);
  if (elapsed > tally.slowest_ms) {
    tally.slowest_ms = elapsed;
    tally.slowest_label = label;
  }
  if (!request) {
    tally.not_answered.push_back(label + ": not in the model's data");
  } else if (crashed) {
    tally.crashed.push_back(label);
  } else if (outcome->solved) {
    tally.solved += 1;
    if (outcome->explanation) tally.explained += 1;
  } else {
    tally.not_answered.push_back(label + ": " + outcome->outcome + " " + outcome->message);
  }
  if (!crashed && !figures.empty()) {
    tally.capabilities_with_figures += 1;
    tally.figures += figures.size();
    for (const FigureView& f : figures)
      if (!f.image) tally.figure_not_drawn.push_back(label + "#" + f.slug);
  }
}

AskCounts read_worked_questions() {
  AskCounts counts;
  const std::string_view model_id = MODEL_REGISTRY[0].id;
  for (const IndexModel& row : model_index()) {
    if (row.id != model_id) continue;
    for (const auto& [key, cap] : model_catalog(0).caps) {
      if (cap.question.empty()) continue;
      counts.example_questions += 1;
      AskOutcome read = read_question(cap.question);
      const Reading* reading = std::get_if<Reading>(&read);
      if (reading == nullptr) continue;
      if (reading->hit.model_id == model_id && reading->hit.key == key) {
        counts.read_as_own += 1;
        counts.own_in_top6 += 1;
      } else if (std::any_of(reading->alternatives.begin(), reading->alternatives.end(),
                             [&](const SearchHit& h) { return h.model_id == model_id && h.key == key; })) {
        counts.own_in_top6 += 1;
      }
    }
  }
  return counts;
}

MathCounts typeset_catalog() {
  MathCounts counts;
  // A GUI context of its own, without a window: fonts baked, one pass with no input.
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(1320.0f, 860.0f);
  UiContext ui;
  install_fonts(ui);
  ImGui::NewFrame();

  const MathFonts& fonts = ui.fonts->math();
  const std::string_view model_id = MODEL_REGISTRY[0].id;
  for (const IndexModel& row : model_index()) {
    if (row.id != model_id) continue;
    for (const auto& [key, cap] : model_catalog(0).caps) {
      const std::string name = std::string(model_id) + "/" + key;
      if (!cap.eq.empty() || cap.math) counts.formulas += 1;
      if (cap.math) {
        auto result = typeset_check(fonts, *cap.math, 21.0f);
        if (std::holds_alternative<MathSize>(result)) counts.typeset += 1;
        else counts.failures.push_back(name + ": " + std::get<std::string>(result));
      }
      counts.conditions += cap.conditions.size();
      for (const std::optional<zu::JsonValue>& tree : cap.cond_math) {
        if (!tree || tree->is_null()) continue;
        auto result = typeset_check(fonts, *tree, 15.5f);
        if (std::holds_alternative<MathSize>(result)) counts.conditions_with_math += 1;
        else counts.failures.push_back(name + " (condition): " + std::get<std::string>(result));
      }
    }
  }

  ImGui::EndFrame();
  ImGui::DestroyContext(context);
  return counts;
}

}  // namespace

std::string shortest_float_text(float x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  // The shortest digits that read back, written out without an exponent.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  const int exponent = std::stoi(std::string(sci.substr(e + 1)));
  const int point = exponent + 1;  // digits before the decimal point
  std::string out = negative ? "-" : "";
  if (point <= 0) {
    out += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    out += digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
  }
  return out;
}

std::variant<MathSize, std::string> typeset_check(const MathFonts& fonts, const MathNode& tree, float size) {
  if (std::optional<std::string> reason = check_math_tree(tree)) return *reason;
  constexpr uint32_t kWhite = 0xFFFFFFFFu;
  MathContext ctx{fonts, kWhite, kWhite};
  MathBox box = layout_math_node(ctx, tree, MathStyle{size, size, true});
  if (!std::isfinite(box.width) || !std::isfinite(box.ascent) || !(box.width > 0.0f) || !std::isfinite(box.descent))
    return "empty or not finite: " + shortest_float_text(box.width) + " x " + shortest_float_text(box.ascent) + "+" +
           shortest_float_text(box.descent);
  return MathSize{box.width, box.ascent, box.descent};
}

void selftest_worker(SelftestShared& shared) {
  for (;;) {
    const size_t index = shared.next_model.fetch_add(1);
    if (index >= MODEL_REGISTRY.size()) return;
    const ModelEntry& entry = MODEL_REGISTRY[index];
    if (shared.verbose) std::fprintf(stderr, "start %.*s\n", static_cast<int>(entry.id.size()), entry.id.data());

    SelftestTally tally;
    tally.model_index = index;
    const Clock::time_point start = Clock::now();
    if (const IndexModel* row = find_index_model(model_index(), entry.id))
      for (const IndexTopic& topic : row->topics)
        for (const IndexCap& cap : topic.caps) run_capability(entry, cap.id, shared.verbose, tally);
    tally.total_ms = ms_since(start);

    std::lock_guard<std::mutex> held(shared.lock);
    shared.tallies.push_back(std::move(tally));
  }
}

unsigned usable_processor_count() {
  // The cores this process may run on (taskset, a container's cpuset), not all the host has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
  return std::thread::hardware_concurrency();
}

size_t selftest_thread_count(unsigned reported_processors) {
  if (reported_processors == 0) return 2;
  return std::min<size_t>(reported_processors, 8);
}

std::string selftest_header() {
  return app_title() + " " + std::string(kProgramVersion) + " self-test: " + std::to_string(MODEL_REGISTRY.size()) +
         " models\n";
}

std::string selftest_report(const std::vector<SelftestTally>& tallies, const AskCounts& ask, const MathCounts& math,
                            double total_seconds, size_t threads, bool& pass) {
  std::string out = table_line("model", "caps", "solved", "figures", "explain", "ms");
  size_t capabilities = 0, solved = 0, figures = 0, with_figures = 0, explained = 0;
  std::vector<std::string> not_answered, crashed, not_drawn;
  double slowest_ms = 0.0;
  std::string slowest_label;
  for (const SelftestTally& t : tallies) {
    std::string_view id = t.model_index < MODEL_REGISTRY.size() ? MODEL_REGISTRY[t.model_index].id : "";
    out += table_line(id, std::to_string(t.capabilities), std::to_string(t.solved), std::to_string(t.figures),
                      std::to_string(t.explained), zu::format_fixed(t.total_ms, 0));
    capabilities += t.capabilities;
    solved += t.solved;
    figures += t.figures;
    with_figures += t.capabilities_with_figures;
    explained += t.explained;
    not_answered.insert(not_answered.end(), t.not_answered.begin(), t.not_answered.end());
    crashed.insert(crashed.end(), t.crashed.begin(), t.crashed.end());
    not_drawn.insert(not_drawn.end(), t.figure_not_drawn.begin(), t.figure_not_drawn.end());
    if (t.slowest_ms > slowest_ms) {
      slowest_ms = t.slowest_ms;
      slowest_label = t.slowest_label;
    }
  }
  for (size_t i = 0; i < std::min<size_t>(not_answered.size(), 40); ++i)
    out += "  not answered: " + not_answered[i] + "\n";
  for (const std::string& c : crashed) out += "  crashed: " + c + "\n";
  for (size_t i = 0; i < std::min<size_t>(not_drawn.size(), 40); ++i)
    out += "  figure not drawn: " + not_drawn[i] + "\n";

  out += "ASK example_questions=" + std::to_string(ask.example_questions) +
         " read_as_own_capability=" + std::to_string(ask.read_as_own) + " (" +
         percent(ask.read_as_own, ask.example_questions, 1) + "%) own_in_top6=" + std::to_string(ask.own_in_top6) +
         " (" + percent(ask.own_in_top6, ask.example_questions, 1) + "%)\n";

  for (size_t i = 0; i < std::min<size_t>(math.failures.size(), 20); ++i)
    out += "  formula not typeset: " + math.failures[i] + "\n";
  out += "MATH formulas=" + std::to_string(math.formulas) + " typeset=" + std::to_string(math.typeset) + " (" +
         percent(math.typeset, math.formulas, 2) + "%) shown_as_text=" + std::to_string(math.formulas - math.typeset) +
         " conditions=" + std::to_string(math.conditions) +
         " conditions_with_typeset_math=" + std::to_string(math.conditions_with_math) +
         " failed=" + std::to_string(math.failures.size()) + "\n";

  pass = solved == capabilities && crashed.empty() && not_drawn.empty() && math.failures.empty();
  out += "SUMMARY models=" + std::to_string(MODEL_REGISTRY.size()) + " capabilities=" + std::to_string(capabilities) +
         " solved=" + std::to_string(solved) + " not_answered=" + std::to_string(not_answered.size()) +
         " crashed=" + std::to_string(crashed.size()) + " figures=" + std::to_string(figures) +
         " (capabilities with figures " + std::to_string(with_figures) +
         ") figures_not_drawn=" + std::to_string(not_drawn.size()) + " explained=" + std::to_string(explained) +
         " slowest=" + zu::format_fixed(slowest_ms, 0) + "ms (" + slowest_label +
         ") total=" + zu::format_fixed(total_seconds, 1) + "s threads=" + std::to_string(threads) + " => " +
         (pass ? "PASS" : "FAIL") + "\n";
  return out;
}

int run_selftest() {
  const Clock::time_point start = Clock::now();
  std::fputs(selftest_header().c_str(), stdout);
  std::fflush(stdout);

  SelftestShared shared;
  // A failure caught inside a computation is reported on standard error only when asked for.
  shared.verbose = std::getenv("VORLAN_SELFTEST_VERBOSE") != nullptr;
  const size_t threads = selftest_thread_count(usable_processor_count());
  bool all_started = true;
  {
    std::vector<ScopedWorker> workers;
    for (size_t i = 0; i < threads && all_started; ++i) {
      workers.emplace_back([&shared] { selftest_worker(shared); });
      all_started = workers.back().started();
    }
  }  // every worker has ended here
  if (!all_started) {
    std::fputs("fatal error: a self-test thread starts\n", stderr);
    return 1;
  }

  std::vector<SelftestTally> tallies = std::move(shared.tallies);
  sort_selftest_records(tallies);
  const AskCounts ask = read_worked_questions();
  const MathCounts math = typeset_catalog();
  bool pass = false;
  std::string report =
      selftest_report(tallies, ask, math, std::chrono::duration<double>(Clock::now() - start).count(), threads, pass);
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
  return pass ? 0 : 1;
}

}  // namespace vorlan
