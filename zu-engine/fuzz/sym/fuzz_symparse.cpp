// Fuzzes the expression reader from typed text to a canonical expression, and what is done with
// the result: printing, the derivative, substitution and evaluation.
// Input: the text of a formula.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "base/unicode.h"
#include "sym/pysym_eval.h"
#include "sym/sym.h"
#include "sym/symparse.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void run(std::string_view text) {
  std::variant<zu::Expr, std::string> r = zu::symparse_read(text);
  if (const std::string* message = std::get_if<std::string>(&r)) {
    check(!message->empty());
    return;
  }
  const zu::Expr& e = std::get<zu::Expr>(r);
  check(!zu::expr_is_undefined(e));
  check(zu::sym_cmp(e, e) == 0);
  std::string printed = zu::sym_to_text(e);
  check(!printed.empty() && zu::utf8_valid(printed));
  (void)zu::sym_to_text(zu::sym_diff(e, "x"));
  std::vector<zu::SubsPair> pairs = {{"x", zu::expr_int(2)}, {"y", zu::expr_ratio(1, 3)}, {"t", zu::expr_pi()}};
  (void)zu::sym_to_text(zu::sym_subs(e, pairs));
  (void)zu::expr_to_f64(e, [](std::string_view) { return std::optional<double>(0.5); });
  (void)zu::sym_eval_real(e, [](std::string_view) { return std::optional<double>(-0.5); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Engine texts are always valid UTF-8.
  if (!zu::utf8_valid(text)) return 0;
  // A thread of its own, so that its pattern cache (kept for a thread's life) ends with the input.
  std::thread([&] { run(text); }).join();
  return 0;
}
