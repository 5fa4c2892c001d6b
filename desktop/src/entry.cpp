#include "entry.h"

#include <algorithm>
#include <cstdio>

namespace vorlan {

namespace {

bool has_arg(const std::vector<std::string>& args, const char* a, const char* b) {
  return std::any_of(args.begin(), args.end(), [&](const std::string& s) { return s == a || s == b; });
}

std::string app_title() { return "VORLAN Astronomy"; }
std::string app_name() { return std::string("vorlan-") + kRegistryModelId; }

}  // namespace

int desktop_main(const std::vector<std::string>& args) {
  if (has_arg(args, "--version", "-V")) {
    std::printf("%s %s (model %s)\n", app_title().c_str(), kProgramVersion, kRegistryModelId);
    return 0;
  }
  if (has_arg(args, "--help", "-h")) {
    std::printf("usage: %s [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | --selftest | --version\n",
                app_name().c_str());
    return 0;
  }
  std::fprintf(stderr, "VORLAN could not open its window: %s\n", "the window is not available in this build");
  return 1;
}

}  // namespace vorlan
