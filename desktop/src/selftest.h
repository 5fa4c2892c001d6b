// The headless self-test: every capability's worked example computed with its figures on worker
// threads, every worked example's question read back, every formula of the catalog typeset, and
// a report on standard output that ends in PASS or FAIL.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "math_typeset.h"

namespace vorlan {

// What one worker found for one model.
struct SelftestTally {
  size_t model_index = 0;
  std::vector<std::string> not_answered;
  std::vector<std::string> crashed;
  std::vector<std::string> figure_not_drawn;
  double slowest_ms = 0.0;
  std::string slowest_label;
  size_t capabilities = 0;
  size_t solved = 0;
  size_t figures = 0;
  size_t capabilities_with_figures = 0;
  size_t explained = 0;
  double total_ms = 0.0;
};

// What the workers share: the next model to claim, the verbose flag, the finished tallies.
struct SelftestShared {
  std::atomic<size_t> next_model{0};
  bool verbose = false;
  std::mutex lock;
  std::vector<SelftestTally> tallies;
};

// Claims models until none is left and appends one tally per model.
void selftest_worker(SelftestShared& shared);

struct AskCounts {
  size_t example_questions = 0;
  size_t read_as_own = 0;
  size_t own_in_top6 = 0;
};

struct MathCounts {
  size_t formulas = 0;
  size_t typeset = 0;
  size_t conditions = 0;
  size_t conditions_with_math = 0;
  std::vector<std::string> failures;  // in the order found
};

// The laid-out size of a formula, or why it could not be typeset.
struct MathSize {
  float width = 0;
  float ascent = 0;
  float descent = 0;
};
std::variant<MathSize, std::string> typeset_check(const MathFonts& fonts, const MathNode& tree, float size);

// A float in the shortest plain decimal that reads back to it: "0", "12.5", "NaN", "-inf".
std::string shortest_float_text(float x);

// The report after the first line: the table, the lists, the ASK and MATH lines and the SUMMARY
// line, from tallies sorted by model index. `pass` receives the verdict.
std::string selftest_report(const std::vector<SelftestTally>& tallies, const AskCounts& ask, const MathCounts& math,
                            double total_seconds, size_t threads, bool& pass);
// "VORLAN Astronomy 1.2.0 self-test: 1 models\n".
std::string selftest_header();

// The number of processors the calling thread may run on (its affinity mask); the host's count
// when the mask cannot be read (more processors than the mask holds), 0 when none is reported.
unsigned usable_processor_count();

// min(processor count, 8) workers; 2 when the system reports no processor count.
size_t selftest_thread_count(unsigned reported_processors);

// Runs the whole self-test and prints its report; 0 for PASS, 1 for FAIL.
int run_selftest();

}  // namespace vorlan
