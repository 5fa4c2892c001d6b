// Answers every case of a case list (equivalence_cases.py) through the entry it names and writes
// each output in full, so that the outputs of two builds can be compared byte for byte. Built by
// tools/bench/equivalence.sh against a build tree's libraries and headers; it uses the engine's
// text entries, and its internal ones only where a fuzz target does.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "astronomy/model.h"
#include "json.h"
#include "py_budget.h"
#include "py_text.h"
#include "pyre.h"
#include "pysym_eval.h"
#include "sym.h"
#include "symparse.h"
#include "unicode.h"
#include "zu/engine.h"

std::string equivalence_fuzz_ask(std::string_view text);
std::string equivalence_fuzz_ask_search(std::string_view text);
std::string equivalence_fuzz_figures(std::string_view text);
std::string equivalence_fuzz_solve_request(std::string_view text);

namespace {

std::string base64_decode(std::string_view s) {
  auto digit = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : s) {
    const int d = digit(c);
    if (d < 0) continue;
    acc = (acc << 6) | uint32_t(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(char((acc >> bits) & 0xff));
    }
  }
  return out;
}

std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

// The request under every work limit from 0 to its whole cost and one more: the steps it took,
// whether the limit cut it short, and its answer whenever that changes.
std::string under_every_limit(const zu::ModelPack& pack, std::string_view request) {
  zu::WorkBudget& budget = zu::work_budget();
  uint64_t s0 = budget.work_steps;
  std::string out = zu::solve_request_json(pack, request);
  const uint64_t cost = budget.work_steps - s0;
  out += "\ncost " + std::to_string(cost);
  std::string previous;
  for (uint64_t limit = 0; limit <= cost + 1; ++limit) {
    s0 = budget.work_steps;
    zu::work_bound_begin(limit);
    std::string answer = zu::solve_request_json(pack, request);
    const bool hit = zu::work_bound_end();
    out += "\n" + std::to_string(limit) + " " + std::to_string(budget.work_steps - s0) + (hit ? " hit" : " -");
    if (answer != previous) out += " " + answer;
    previous = std::move(answer);
  }
  return out;
}

std::string fuzz_explain(std::string_view input) {
  const size_t zero = input.find('\0');
  const std::string_view tmpl = input.substr(0, zero);
  const std::string_view context = zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1);
  const std::optional<std::string> filled = zu::fill_explain_template_json(tmpl, context);
  const std::optional<std::string> rendered = zu::render_value_text_json(context);
  return (filled ? "filled " + *filled : "-") + "\n" + (rendered ? "rendered " + *rendered : "-");
}

std::string fuzz_json(std::string_view text) {
  std::string out;
  for (bool strict : {false, true}) {
    auto read = zu::json_read(text, {.refuse_duplicate_keys = strict});
    out += read.ok() ? zu::json_write(read.value()) : zu::py_error_fmt_debug(read.error());
    out += "\n";
  }
  return out;
}

std::string result_text(const zu::PyResult<zu::PyValue>& r) {
  return r.ok() ? zu::py_repr(r.value()) : zu::py_error_fmt_debug(r.error());
}

std::string fuzz_re_translate(std::string_view data) {
  if (data.empty()) return "";
  static constexpr uint64_t flag_bits[] = {zu::RE_IGNORECASE, zu::RE_MULTILINE, zu::RE_DOTALL, zu::RE_VERBOSE};
  uint64_t flags = 0;
  for (int i = 0; i < 4; ++i)
    if (uint8_t(data[0]) & (1u << i)) flags |= flag_bits[i];
  const std::string_view rest = data.substr(1);
  const size_t zero = rest.find('\0');
  const std::string_view pattern = rest.substr(0, zero);
  const std::string_view subject = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
  if (!zu::utf8_valid(pattern) || !zu::utf8_valid(subject)) return "not text";
  std::string out;
  // A thread of its own, as in the fuzz target: the pattern cache lives as long as the thread.
  std::thread([&] {
    auto translated = zu::re_translate(pattern, flags);
    out += translated.ok() ? translated.value() : zu::py_error_fmt_debug(translated.error());
    auto compiled = zu::re_compile(pattern, flags);
    out += "\n" + result_text(compiled);
    if (!compiled.ok()) return;
    const zu::RePattern& p = zu::pattern_of(compiled.value());
    const zu::PyValue text = zu::make_str_value(std::string(subject));
    for (const char* mode : {"search", "match", "fullmatch"})
      for (int64_t pos : {0, 1, 3}) out += "\n" + result_text(zu::re_match(p, mode, text, pos));
    out += "\n" + result_text(zu::re_split(p, text, 0));
  }).join();
  return out;
}

std::string fuzz_symparse(std::string_view text) {
  if (!zu::utf8_valid(text)) return "not text";
  std::string out;
  std::thread([&] {
    std::variant<zu::Expr, std::string> r = zu::symparse_read(text);
    if (const std::string* message = std::get_if<std::string>(&r)) {
      out = "refused " + *message;
      return;
    }
    const zu::Expr& e = std::get<zu::Expr>(r);
    out += zu::sym_to_text(e) + "\n" + zu::sym_to_text(zu::sym_diff(e, "x"));
    std::vector<zu::SubsPair> pairs = {{"x", zu::expr_int(2)}, {"y", zu::expr_ratio(1, 3)}, {"t", zu::expr_pi()}};
    out += "\n" + zu::sym_to_text(zu::sym_subs(e, pairs));
    const std::optional<double> f = zu::expr_to_f64(e, [](std::string_view) { return std::optional<double>(0.5); });
    out += "\n" + (f ? zu::py_repr(zu::PyValue::flt(*f)) : std::string("-"));
    const zu::Evaluated<double> g = zu::sym_eval_real(e, [](std::string_view) { return std::optional<double>(-0.5); });
    out += "\n" + (std::holds_alternative<double>(g) ? zu::py_repr(zu::PyValue::flt(std::get<double>(g))) : "failed");
  }).join();
  return out;
}

std::string run_case(const zu::ModelPack& pack, std::string_view entry, const std::vector<std::string>& t) {
  if (entry == "request") return zu::solve_request_json(pack, t[0]);
  if (entry == "question" || entry == "reader_table") return zu::answer_question(pack, t[0]);
  if (entry == "search") return zu::ranked_search(pack, t[0], 20);
  if (entry == "question_search") return zu::answer_question(pack, t[0]) + "\n" + zu::ranked_search(pack, t[0], 20);
  if (entry == "request_figures") {
    std::string out = zu::solve_request_json(pack, t[0]);
    return out + "\n" + zu::figures_request_json(pack, t[1]);
  }
  if (entry == "budget") return under_every_limit(pack, t[0]);
  if (entry == "fuzz_ask") return equivalence_fuzz_ask(t[0]);
  if (entry == "fuzz_ask_search") return equivalence_fuzz_ask_search(t[0]);
  if (entry == "fuzz_explain") return fuzz_explain(t[0]);
  if (entry == "fuzz_figures") return equivalence_fuzz_figures(t[0]);
  if (entry == "fuzz_json") return fuzz_json(t[0]);
  if (entry == "fuzz_re_translate") return fuzz_re_translate(t[0]);
  if (entry == "fuzz_solve_request") return equivalence_fuzz_solve_request(t[0]);
  if (entry == "fuzz_symparse") return fuzz_symparse(t[0]);
  return "unknown entry";
}

}  // namespace

// Usage: runner CASES [ENTRY]: every case, or only those of one entry.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CASES [ENTRY]\n", argv[0]);
    return 2;
  }
  const std::string_view only = argc > 2 ? argv[2] : "";
  const zu::ModelPack& pack = astronomy::astronomy_model();
  std::ifstream in(argv[1]);
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string_view> parts = split_tabs(line);
    if (parts.size() < 3 || (!only.empty() && parts[1] != only)) continue;
    std::vector<std::string> texts;
    for (size_t i = 2; i < parts.size(); ++i) texts.push_back(base64_decode(parts[i]));
    const std::string out = run_case(pack, parts[1], texts);
    std::printf("== %.*s %.*s\n", int(parts[0].size()), parts[0].data(), int(parts[1].size()), parts[1].data());
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}
