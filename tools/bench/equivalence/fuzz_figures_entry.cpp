// The engine's figure fuzz target's own pack and test model, planned with its output kept.
#define LLVMFuzzerTestOneInput equivalence_unused_fuzz_figures
#include "fuzz_figures.cpp"

std::string equivalence_fuzz_figures(std::string_view text) { return zu::figures_request_json(fuzz_pack(), text); }
