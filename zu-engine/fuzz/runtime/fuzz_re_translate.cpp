// Fuzzes the re module from pattern text to results: translation, compilation and matching,
// splitting and substitution on a subject.
// Input: one flag byte, then the pattern, a zero byte, and the subject.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "base/unicode.h"
#include "runtime/py.h"
#include "runtime/pyre.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// The spans of a match lie inside the text, in order, on character boundaries.
void check_match(const zu::PyValue& m, std::string_view text) {
  if (!m.is(zu::Kind::Match)) return;
  for (const auto& span : zu::match_of(m).spans) {
    if (!span) continue;
    check(span->start <= span->end && span->end <= text.size());
    check(zu::utf8_valid(text.substr(span->start, span->end - span->start)));
  }
}

void run(uint64_t flags, std::string_view pattern, std::string_view subject) {
  auto translated = zu::re_translate(pattern, flags);
  check(translated.ok() || (!pattern.empty() && pattern.back() == '\\'));
  auto compiled = zu::re_compile(pattern, flags);
  if (!compiled.ok()) return;
  const zu::RePattern& p = zu::pattern_of(compiled.value());
  zu::PyValue text = zu::make_str_value(subject);
  for (const char* mode : {"search", "match", "fullmatch"}) {
    for (int64_t pos : {0, 1, 3}) {
      auto m = zu::re_match(p, mode, text, pos);
      if (m.ok()) check_match(m.value(), subject);
    }
  }
  auto pieces = zu::re_split(p, text, 0);
  if (pieces.ok() && p.group_count == 0) {
    // Without groups the pieces and the matched texts rebuild the subject.
    auto matches = zu::re_find_captures(p.search_program, subject);
    check(matches.ok());
    std::string rebuilt;
    const auto items = zu::sequence_items(pieces.value());
    check(items.size() == matches.value().size() + 1);
    for (size_t i = 0; i < items.size(); ++i) {
      rebuilt += items[i].as_str();
      if (i < matches.value().size()) {
        const auto& whole = *matches.value()[i][0];
        rebuilt += subject.substr(whole.start, whole.end - whole.start);
      }
    }
    check(rebuilt == subject);
  }
  auto replaced = zu::re_sub(p, zu::make_str_value(p.group_count > 0 ? "<\\0|\\g<1>\\n>" : "<\\0\\n>"), text);
  if (replaced.ok()) check(zu::utf8_valid(replaced.value().as_str()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr uint64_t flag_bits[] = {zu::RE_IGNORECASE, zu::RE_MULTILINE, zu::RE_DOTALL, zu::RE_VERBOSE};
  uint64_t flags = 0;
  for (int i = 0; i < 4; ++i)
    if (data[0] & (1u << i)) flags |= flag_bits[i];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t zero = rest.find('\0');
  std::string_view pattern = rest.substr(0, zero);
  std::string_view subject = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
  // Engine texts are always valid UTF-8.
  if (!zu::utf8_valid(pattern) || !zu::utf8_valid(subject)) return 0;
  // A thread of its own, so that its pattern cache (kept for a thread's life) ends with the input.
  std::thread([&] { run(flags, pattern, subject); }).join();
  return 0;
}
