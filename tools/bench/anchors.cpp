// Times the engine's request entry on the anchor requests, one figure per request, for
// comparison with the same work in another build and in astropy. Built by tools/bench-anchors.sh
// against a build tree's libraries; it uses only the public entries, so any build links it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "astronomy/model.h"
#include "zu/engine.h"

namespace {

struct Work {
  const char* name;
  const char* request;
};

const Work kWorks[] = {
    {"cosmological_distances", R"({"key":"cosmological_distances","inputs":{"z":3,"H0":70,"Om":0.3}})"},
    {"age_at_redshift", R"({"key":"age_at_redshift","inputs":{"z":3,"H0":70,"Om":0.3}})"},
    {"lookback_time", R"({"key":"lookback_time","inputs":{"z":1,"H0":70,"Om":0.3}})"},
    {"absolute_magnitude", R"({"key":"absolute_magnitude","inputs":{"m":0.141,"d":"7.68 pc"}})"},
};

double now_us() {
  using namespace std::chrono;
  return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

// The time of one call in the least disturbed of many short batches (about 2 ms each). Other
// work on the machine only ever adds time, and a short batch often falls wholly in a quiet
// stretch, so the lowest batch is the steadiest figure where a median swings with the load.
double lowest_call_us(const zu::ModelPack& pack, const char* request, int batches) {
  size_t calls = 1;
  for (;;) {
    const double t0 = now_us();
    for (size_t i = 0; i < calls; ++i) zu::solve_request_json(pack, request);
    if (now_us() - t0 > 2000 || calls >= (1u << 20)) break;
    calls *= 2;
  }
  double lowest = 0;
  for (int b = 0; b < batches; ++b) {
    const double t0 = now_us();
    for (size_t i = 0; i < calls; ++i) zu::solve_request_json(pack, request);
    const double per_call = (now_us() - t0) / double(calls);
    if (b == 0 || per_call < lowest) lowest = per_call;
  }
  return lowest;
}

}  // namespace

int main(int argc, char** argv) {
  const int batches = argc > 1 ? std::atoi(argv[1]) : 100;
  const zu::ModelPack& pack = astronomy::astronomy_model();
  for (const Work& w : kWorks) {
    const std::string answer = zu::solve_request_json(pack, w.request);
    if (answer.find("\"SOLVED\"") == std::string::npos) {
      std::fprintf(stderr, "%s is not solved: %s\n", w.name, answer.c_str());
      return 1;
    }
    std::printf("%s %.3f\n", w.name, lowest_call_us(pack, w.request, batches));
  }
  return 0;
}
