// The program entry: the command line, the three headless modes (version, usage, self-test) and
// otherwise the window; also the two names the program shows for itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data.h"

namespace vorlan {

inline constexpr std::string_view kProgramVersion = "1.2.0";

// "VORLAN {display}" of the index row of the registry's model, or "VORLAN" when the index lacks it.
std::string app_title();
std::string app_title_in(const std::vector<IndexModel>& index, std::string_view model_id);
// "vorlan-{model id}".
std::string app_name();

// ---------------------------------------------------------------------------------------------
// Command line

// Splits a command line by the Windows C runtime's rules: the program path ends at the first
// blank outside quotes and its quotes only group; in the other arguments 2n backslashes before a
// quote give n backslashes and the quote toggles quoting, 2n+1 give n and a literal quote, other
// backslashes are literal, and "" inside quotes is one literal quote. An empty line gives
// `module_path` alone.
std::vector<std::string> split_command_line(std::string_view line, std::string_view module_path);
// The command line that splits back into `args` (program path first). A program path cannot hold
// a double quote under those rules; any it has are left out.
std::string join_command_line(const std::vector<std::string>& args);

enum class LaunchMode { Version, Usage, Selftest, Window };

// What the command line asks for. The three texts matter only for the window.
struct LaunchOptions {
  LaunchMode mode = LaunchMode::Window;
  std::optional<std::string> open;   // value of --open
  std::optional<std::string> theme;  // value of --theme
  std::optional<std::string> ask;    // value of --ask
};

// --version/-V wins wherever it stands, then --help/-h, then --selftest; otherwise the first
// --open, --theme and --ask each take the argument right after them, whatever it is.
LaunchOptions read_launch_options(const std::vector<std::string>& args);

std::string version_line();  // "VORLAN Astronomy 1.2.0 (model astronomy)\n"
std::string usage_line();

// Runs the program for the process's arguments and returns its exit code.
int desktop_main(int argc, char** argv);
// The same for an argument list, program path first.
int desktop_main_args(const std::vector<std::string>& args);

}  // namespace vorlan
