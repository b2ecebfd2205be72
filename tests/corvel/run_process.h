// Runs a program in a child process with exact argument bytes, and returns what it wrote
// and how it ended. The tool's tests start corvel and the real shells through it.
#ifndef CORVEL_TESTS_CORVEL_RUN_PROCESS_H
#define CORVEL_TESTS_CORVEL_RUN_PROCESS_H

#include "child_run.h"

#include <string>
#include <vector>

namespace corvel_test {

// What the program wrote, and its exit status or -1000 - the signal that ended it.
using ProcessResult = test_support::ChildRun;

// Runs argv[0] (a path) with the arguments, in directory cwd when it is not empty,
// feeding input to its standard input.
ProcessResult run_process(std::vector<std::string> const& argv, std::string const& input = "",
                          std::string const& cwd = "");

// A new empty directory under the system's temporary directory.
std::string make_temporary_directory();

// Writes text to path, byte for byte.
void write_file(std::string const& path, std::string const& text);

// The names in directory (without . and ..), sorted.
std::vector<std::string> directory_entries(std::string const& directory);

}  // namespace corvel_test

#endif  // CORVEL_TESTS_CORVEL_RUN_PROCESS_H
