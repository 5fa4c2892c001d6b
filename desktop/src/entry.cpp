#include "entry.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>

#include "app_window.h"
#include "selftest.h"

namespace vorlan {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The path of this executable, as the command line's stand-in when it is empty.
std::string module_path() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// The headless modes print on the console of whoever started the program. A Linux process
// already writes to the standard handles it inherited, so there is nothing to attach to.
void attach_parent_console() {}

void print_out(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

std::string app_title_in(const std::vector<IndexModel>& index, std::string_view model_id) {
  const IndexModel* row = find_index_model(index, model_id);
  return row != nullptr ? "VORLAN " + row->display : "VORLAN";
}

std::string app_title() { return app_title_in(model_index(), registry_model_id()); }

std::string app_name() { return "vorlan-" + std::string(registry_model_id()); }

// ---------------------------------------------------------------------------------------------
// Command line

std::vector<std::string> split_command_line(std::string_view line, std::string_view module_path) {
  std::vector<std::string> args;
  if (line.empty()) {
    args.emplace_back(module_path);
    return args;
  }
  size_t i = 0;
  // The program path: quotes group and are dropped, nothing escapes.
  std::string first;
  bool in_quotes = false;
  for (; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') in_quotes = !in_quotes;
    else if (is_blank(c) && !in_quotes) break;
    else first += c;
  }
  args.push_back(std::move(first));
  while (i < line.size() && is_blank(line[i])) ++i;

  std::string cur;
  bool quoted_arg = false;  // "" alone is an empty argument
  size_t backslashes = 0;
  in_quotes = false;
  for (; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      cur.append(backslashes / 2, '\\');
      if (backslashes % 2 == 1) {
        cur += '"';
      } else if (in_quotes && i + 1 < line.size() && line[i + 1] == '"') {
        cur += '"';
        ++i;
      } else {
        in_quotes = !in_quotes;
        quoted_arg = true;
      }
      backslashes = 0;
      continue;
    }
    cur.append(backslashes, '\\');
    backslashes = 0;
    if (is_blank(c) && !in_quotes) {
      if (!cur.empty() || quoted_arg) args.push_back(std::move(cur));
      cur.clear();
      quoted_arg = false;
      continue;
    }
    cur += c;
  }
  cur.append(backslashes, '\\');
  if (!cur.empty() || quoted_arg) args.push_back(std::move(cur));
  return args;
}

std::string join_command_line(const std::vector<std::string>& args) {
  std::string line;
  if (args.empty()) return line;
  line += '"';
  for (char c : args[0])
    if (c != '"') line += c;
  line += '"';
  for (size_t k = 1; k < args.size(); ++k) {
    const std::string& a = args[k];
    line += ' ';
    line += '"';
    size_t backslashes = 0;
    for (char c : a) {
      if (c == '\\') {
        ++backslashes;
        continue;
      }
      if (c == '"') {
        line.append(2 * backslashes + 1, '\\');
      } else {
        line.append(backslashes, '\\');
      }
      backslashes = 0;
      line += c;
    }
    // Backslashes before the closing quote are doubled so that they stay literal.
    line.append(2 * backslashes, '\\');
    line += '"';
  }
  return line;
}

LaunchOptions read_launch_options(const std::vector<std::string>& args) {
  auto has = [&](std::string_view a, std::string_view b = {}) {
    return std::any_of(args.begin(), args.end(), [&](const std::string& s) { return s == a || (!b.empty() && s == b); });
  };
  LaunchOptions options;
  if (has("--version", "-V")) {
    options.mode = LaunchMode::Version;
    return options;
  }
  if (has("--help", "-h")) {
    options.mode = LaunchMode::Usage;
    return options;
  }
  if (has("--selftest")) {
    options.mode = LaunchMode::Selftest;
    return options;
  }
  auto value_of = [&](std::string_view option) -> std::optional<std::string> {
    auto it = std::find(args.begin(), args.end(), option);
    if (it == args.end() || it + 1 == args.end()) return std::nullopt;
    return *(it + 1);
  };
  options.open = value_of("--open");
  options.theme = value_of("--theme");
  options.ask = value_of("--ask");
  return options;
}

std::string version_line() {
  return app_title() + " " + std::string(kProgramVersion) + " (model " + std::string(registry_model_id()) + ")\n";
}

std::string usage_line() {
  return "usage: " + app_name() +
         " [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | --selftest | --version\n";
}

int desktop_main_args(const std::vector<std::string>& args) {
  LaunchOptions options = read_launch_options(args);
  switch (options.mode) {
    case LaunchMode::Version:
      attach_parent_console();
      print_out(version_line());
      return 0;
    case LaunchMode::Usage:
      attach_parent_console();
      print_out(usage_line());
      return 0;
    case LaunchMode::Selftest:
      attach_parent_console();
      return run_selftest();
    case LaunchMode::Window: break;
  }
  WindowRun run = run_window(std::move(options.open), std::move(options.theme), std::move(options.ask));
  if (run.error) {
    attach_parent_console();
    std::fprintf(stderr, "VORLAN could not open its window: %s\n", run.error->c_str());
    return 1;
  }
  // Workers that are still computing end with the process; nothing of theirs is waited for, and
  // the data they read stays in place until the very end.
  std::fflush(nullptr);
  std::_Exit(0);
}

int desktop_main(int argc, char** argv) {
  // The arguments travel as one command line and are split by the same rules on every platform.
  std::vector<std::string> argv_list(argv, argv + argc);
  return desktop_main_args(split_command_line(join_command_line(argv_list), module_path()));
}

}  // namespace vorlan
