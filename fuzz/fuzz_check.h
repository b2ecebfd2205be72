// The one way a fuzz target reports a broken promise: a message on standard error and
// abort(), which libFuzzer and the replay driver both treat as a failing input.
#ifndef CORVEL_FUZZ_FUZZ_CHECK_H
#define CORVEL_FUZZ_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fuzz_fail(char const* what, char const* detail) {
  std::fprintf(stderr, "fuzz check failed: %s%s%s\n", what, *detail ? ": " : "", detail);
  std::abort();
}

#define FUZZ_CHECK(condition, what) \
  do {                              \
    if (!(condition)) fuzz_fail(what, #condition); \
  } while (false)

#endif  // CORVEL_FUZZ_FUZZ_CHECK_H
