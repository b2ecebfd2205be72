// A client program for the exit-behaviour test.
//   exit_probe DOC VERSION FLAGS [ARGUMENTS...]
// FLAGS holds 'h' to handle help and 'o' for options_first. When docopt returns, the
// probe prints nothing and exits with status 7, so the test can tell that it returned.
#include <docopt/docopt.h>

#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  std::vector<std::string> const arguments(argv + 4, argv + argc);
  bool const help = std::strchr(argv[3], 'h') != nullptr;
  bool const options_first = std::strchr(argv[3], 'o') != nullptr;
  auto const result = docopt::docopt(argv[1], arguments, help, argv[2], options_first);
  return result.empty() ? 8 : 7;
}
