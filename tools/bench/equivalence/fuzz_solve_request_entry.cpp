// The engine's request fuzz target's own pack and echoing solver, answered with its output kept.
#define LLVMFuzzerTestOneInput equivalence_unused_fuzz_solve_request
#include "fuzz_solve_request.cpp"

std::string equivalence_fuzz_solve_request(std::string_view text) {
  return zu::solve_request_json(fuzz_pack(), text);
}
