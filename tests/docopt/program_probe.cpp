// A client program for the parse_or_exit test.
//   program_probe CALL DOC VERSION FLAGS PROGRAM [ARGUMENTS...]
// CALL is "vector" (parse_or_exit with the arguments as a vector), "argv" (with main's
// argc and argv, whose first word, the program name, is ARGUMENTS' first here),
// "misuse=MESSAGE" (exit_misuse with MESSAGE) or "buffered" (writes "before" through
// std::cout first, then as "vector"). FLAGS holds 'h' to handle help and 'o' for
// options_first. When parse_or_exit returns, the probe prints nothing and exits with
// status 7, or 8 for an empty result.
#include <docopt/program.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  std::string const call = argv[1];
  std::string const doc = argv[2];
  docopt::program_options options;
  options.version = argv[3];
  options.help = std::strchr(argv[4], 'h') != nullptr;
  options.options_first = std::strchr(argv[4], 'o') != nullptr;
  options.program = argv[5];
  std::map<std::string, docopt::value> result;
  if (call == "argv") {
    result = docopt::parse_or_exit(doc, argc - 6, argv + 6, options);
  } else if (call.rfind("misuse=", 0) == 0) {
    docopt::exit_misuse(doc, call.substr(7), options);
  } else {
    if (call == "buffered") std::cout << "before\n";
    result = docopt::parse_or_exit(doc, std::vector<std::string>(argv + 6, argv + argc), options);
  }
  return result.empty() ? 8 : 7;
}
