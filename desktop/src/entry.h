// The program entry: command line, headless modes and the window.
#pragma once

#include <string>
#include <vector>

namespace vorlan {

inline constexpr const char* kProgramVersion = "1.2.0";
inline constexpr const char* kRegistryModelId = "astronomy";

// Runs the program for the given arguments (program path first) and returns the exit code.
int desktop_main(const std::vector<std::string>& args);

}  // namespace vorlan
