#include <string>
#include <vector>

#include "entry.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return vorlan::desktop_main(args);
}
