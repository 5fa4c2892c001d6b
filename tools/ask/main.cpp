// Reads questions in words with the release build's engine and model, as the Ask button does, and
// prints one line for each: the outcome, the capability, the inputs read, the target and the
// message. For trying the reader by hand and for reviews of it; the answers are the engine's own.
// Questions come from the arguments, or one a line from standard input; with --json each line is
// the whole question answer.
#include <iostream>
#include <string>
#include <string_view>

#include "astronomy/model.h"
#include "runtime/json.h"
#include "zu/engine.h"

namespace {

std::string field(const zu::JsonValue& answer, std::string_view key) {
  const zu::JsonValue* v = answer.find(key);
  if (v == nullptr) return "-";
  if (v->is_string()) return v->as_string();
  return zu::json_write(*v);
}

void ask(std::string_view question, bool whole) {
  const std::string text = zu::answer_question(astronomy::astronomy_model(), question);
  if (whole) {
    std::cout << text << '\n';
    return;
  }
  auto read = zu::json_read(text);
  if (!read.ok()) {
    std::cout << "unreadable answer: " << text << '\n';
    return;
  }
  const zu::JsonValue& a = read.value();
  std::cout << question << "\n  " << field(a, "outcome") << ' ' << field(a, "capability") << ' '
            << field(a, "inputs") << " target=" << field(a, "target") << "\n  " << field(a, "message") << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  bool whole = false;
  int asked = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--json") {
      whole = true;
      continue;
    }
    ask(argv[i], whole);
    ++asked;
  }
  if (asked == 0) {
    for (std::string line; std::getline(std::cin, line);) {
      if (!line.empty()) ask(line, whole);
    }
  }
  return 0;
}
