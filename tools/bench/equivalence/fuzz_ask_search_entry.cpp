// The engine's search fuzz target's own index: the ranked hits, the documented examples that read
// the question, the units read after each token and the number list, written out.
#define LLVMFuzzerTestOneInput equivalence_unused_fuzz_ask_search
#include "fuzz_ask_search.cpp"

#include "json.h"

std::string equivalence_fuzz_ask_search(std::string_view text) {
  const zu::AskIndex& index = fuzz_index();
  std::string out = zu::ranked_search_in(index, text, 6);
  const auto tokens = zu::tokenize_question(text);
  out += "\ntokens " + std::to_string(tokens.size());
  const zu::TokenRange range = zu::strip_lead_in(tokens);
  const std::span<const zu::Token> question(tokens.data() + range.start, range.end - range.start);
  for (const auto& example : index.documented_examples) {
    auto read = zu::match_documented_example(example, question);
    out += read ? " read " + std::to_string(read->size()) : " -";
  }
  for (size_t i = 0; i < tokens.size(); ++i)
    if (auto unit = zu::read_unit_after(tokens, i)) out += "\nunit " + std::to_string(i) + " " + unit->text;
  if (auto list = zu::parse_number_list(text)) out += "\nlist " + zu::json_write(*list);
  return out;
}
