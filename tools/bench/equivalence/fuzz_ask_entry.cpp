// The engine's question fuzz target's own pack, answered with its output kept.
#define LLVMFuzzerTestOneInput equivalence_unused_fuzz_ask
#include "fuzz_ask.cpp"

std::string equivalence_fuzz_ask(std::string_view text) { return zu::answer_question(fuzz_pack(), text); }
