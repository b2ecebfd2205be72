// What a child process of a test wrote to its standard output and standard error, and
// how it ended: the part that the tests' ways of starting a child share.
#ifndef CORVEL_TESTS_SUPPORT_CHILD_RUN_H
#define CORVEL_TESTS_SUPPORT_CHILD_RUN_H

#include <sys/types.h>

#include <string>

namespace test_support {

struct ChildRun {
  std::string out, err;
  int status = -1;  // the exit status, or -1000 - the signal that ended the child
};

// Throws std::runtime_error(what) unless ok.
void check(bool ok, char const* what);

// Feeds input to to_child and drains from_out into run.out and from_err into run.err,
// all together, so that no pipe fills up and blocks the child. Any of the three may be
// -1, for none; to_child is closed once input is written (at once when it is empty), and
// each reading end once it ends.
void exchange(int to_child, int from_out, int from_err, std::string const& input, ChildRun& run);

// Waits for the child pid to end, and sets run.status.
void wait_for(pid_t pid, ChildRun& run);

}  // namespace test_support

#endif  // CORVEL_TESTS_SUPPORT_CHILD_RUN_H
