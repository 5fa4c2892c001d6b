// The program entry: splitting the command line, choosing the mode, the console texts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include <string>
#include <vector>

#include "app.h"
#include "entry.h"

namespace vorlan {
namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheCRuntimeRules) {
  struct Case {
    const char* line;
    Args args;
  };
  const Case cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"prog\ta  \t b", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\v.exe\" --open x", {"C:\\Program Files\\v.exe", "--open", "x"}},
      // In the program path quotes only group, and a backslash escapes nothing.
      {"C:\\a\"b c\"\\v.exe x", {"C:\\ab c\\v.exe", "x"}},
      {"\"C:\\dir\\\\\" x", {"C:\\dir\\\\", "x"}},
      {"   x", {"", "x"}},
      // 2n+1 backslashes and a quote: n backslashes and a literal quote.
      {"p a\\\\\\\"b", {"p", "a\\\"b"}},
      {"p a\\\"b", {"p", "a\"b"}},
      // 2n backslashes and a quote: n backslashes, and the quote opens quoting.
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},
      // Backslashes not before a quote are literal, also at the end.
      {"p a\\\\b c\\\\", {"p", "a\\\\b", "c\\\\"}},
      // Inside quotes, "" is one literal quote and quoting goes on.
      {"p \"a\"\"b c\"", {"p", "a\"b c"}},
      {"p \"\"", {"p", ""}},
      {"p \"\" \"\"", {"p", "", ""}},
      {"p \"a b\"c d", {"p", "a bc", "d"}},
      {"p --ask \"Absolute magnitude: m = 8, d = 100 pc\"", {"p", "--ask", "Absolute magnitude: m = 8, d = 100 pc"}},
      {"p x   ", {"p", "x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_command_line(c.line, "/module"), c.args) << c.line;
}

TEST(SplitCommandLine, AnEmptyLineIsTheModulePathAlone) {
  EXPECT_EQ(split_command_line("", "/opt/vorlan/vorlan"), Args{"/opt/vorlan/vorlan"});
}

TEST(SplitCommandLine, JoiningThenSplittingGivesTheArgumentsBack) {
  const Args cases[] = {
      {"/usr/bin/vorlan"},
      {"/usr/bin/vorlan", "--open", "astronomy/absolute_magnitude"},
      {"/path with space/vorlan", "a b", "", "\t", "x"},
      {"p", "say \"hi\"", "back\\slash", "trail\\", "trail\\\\", "\\\"", "\"\"", "a\\\\\"b"},
      {"p", "Température ☀ ≥ 0", "--ask", "m = 8, d = 100 pc"},
  };
  for (const Args& args : cases) EXPECT_EQ(split_command_line(join_command_line(args), "/m"), args);
}

TEST(LaunchOptions, ModesAndValues) {
  struct Case {
    Args args;
    LaunchMode mode;
    std::optional<std::string> open, theme, ask;
  };
  const std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      {{"p", "--help", "--version"}, LaunchMode::Version, none, none, none},
      {{"--version"}, LaunchMode::Version, none, none, none},  // the program path counts too
      {{"p", "-V"}, LaunchMode::Version, none, none, none},
      {{"p", "-h", "--selftest"}, LaunchMode::Usage, none, none, none},
      {{"p", "--selftest", "--open", "x"}, LaunchMode::Selftest, none, none, none},
      {{"p"}, LaunchMode::Window, none, none, none},
      {{"p", "--open"}, LaunchMode::Window, none, none, none},
      {{"p", "--open", "astronomy", "--open", "astronomy/hohmann_transfer"}, LaunchMode::Window, "astronomy", none,
       none},
      {{"p", "--open", "--theme", "dark"}, LaunchMode::Window, "--theme", "dark", none},
      {{"p", "--theme", "Dark"}, LaunchMode::Window, none, "Dark", none},
      {{"p", "-v", "--Version", "--open=astronomy"}, LaunchMode::Window, none, none, none},
      {{"p", "--ask", "q", "--open", "astronomy"}, LaunchMode::Window, "astronomy", none, "q"},
      {{"p", "--ask", ""}, LaunchMode::Window, none, none, ""},
  };
  for (const Case& c : cases) {
    LaunchOptions o = read_launch_options(c.args);
    std::string shown = testing::PrintToString(c.args);
    EXPECT_EQ(o.mode, c.mode) << shown;
    EXPECT_EQ(o.open, c.open) << shown;
    EXPECT_EQ(o.theme, c.theme) << shown;
    EXPECT_EQ(o.ask, c.ask) << shown;
  }
}

TEST(LaunchOptions, ThemeNamesAreExact) {
  struct Case {
    std::optional<std::string> name;
    bool system_dark;
    bool dark;
  };
  const Case cases[] = {
      {"dark", false, true}, {"light", true, false}, {"Dark", true, true},  {"Dark", false, false},
      {"", true, true},      {std::nullopt, false, false}, {std::nullopt, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(startup_theme_is_dark(c.name, c.system_dark), c.dark) << c.name.value_or("(none)") << c.system_dark;
}

TEST(ConsoleTexts, VersionAndUsageLinesWithExitCodeZero) {
  testing::internal::CaptureStdout();
  int rc = desktop_main_args({"p", "--help", "--version"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "VORLAN Astronomy 1.2.0 (model astronomy)\n");
  EXPECT_EQ(rc, 0);

  testing::internal::CaptureStdout();
  rc = desktop_main_args({"p", "-h", "--selftest"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "usage: vorlan-astronomy [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | "
            "--selftest | --version\n");
  EXPECT_EQ(rc, 0);
}

TEST(ConsoleTexts, AWindowThatCannotOpenEndsWithCodeOne) {
  const std::string command =
      std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + VORLAN_EXECUTABLE + "' --theme dark 2>&1 >/dev/null";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string err;
  char buf[512];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) err.append(buf, n);
  int status = pclose(p);
  EXPECT_TRUE(err.starts_with("VORLAN could not open its window: ")) << err;
  EXPECT_TRUE(err.ends_with("\n"));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(AppNames, TitleFromTheIndexRowOfTheModel) {
  EXPECT_EQ(app_title(), "VORLAN Astronomy");
  EXPECT_EQ(app_name(), "vorlan-astronomy");
  std::vector<IndexModel> index(2);
  index[0].id = "Astronomy";
  index[0].display = "Wrong";
  index[1].id = "astronomy";
  index[1].display = "Sky";
  EXPECT_EQ(app_title_in(index, "astronomy"), "VORLAN Sky");
  index.pop_back();
  EXPECT_EQ(app_title_in(index, "astronomy"), "VORLAN");
}

}  // namespace
}  // namespace vorlan
