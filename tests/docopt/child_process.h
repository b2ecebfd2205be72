// Runs a program of the tests in a child process and returns what it wrote to each
// standard stream, byte for byte, and the exit status its parent sees.
#ifndef CORVEL_TESTS_DOCOPT_CHILD_PROCESS_H
#define CORVEL_TESTS_DOCOPT_CHILD_PROCESS_H

#include "child_run.h"

#include <string>
#include <vector>

namespace docopt_test {

// What the child's standard output or standard error is.
enum class Stream {
  piped,        // a pipe that the parent reads to the end
  closed,       // no open file at all
  reader_gone,  // a pipe whose reading end is closed: writing to it raises SIGPIPE
  nonblocking,  // a pipe in non-blocking mode that the parent starts reading only after a
                // while: a write of more than the pipe holds is cut short or refused
  full,         // /dev/full, where every write fails with ENOSPC
};

// What the child wrote, and its exit status or -1000 - the signal that ended it.
using ChildRun = test_support::ChildRun;

ChildRun run_child(std::vector<std::string> const& argv, Stream out = Stream::piped, Stream err = Stream::piped);

}  // namespace docopt_test

#endif  // CORVEL_TESTS_DOCOPT_CHILD_PROCESS_H
