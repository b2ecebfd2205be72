/*
 * Handles the parent's side of a child process: one poll loop feeds the input and collects both
 * outputs, and a separate wait turns the raw wait status into a single number. Both fill the same
 * ChildRun, and a failed poll or waitpid surfaces as an exception through check. The exchange
 * belongs before the wait, since a child blocked on a full pipe does not end.
 */
#include "child_run.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace test_support {

void check(bool ok, char const* what) {
  if (!ok) throw std::runtime_error(what);
}

void exchange(int to_child, int from_out, int from_err, std::string const& input, ChildRun& run) {
  std::size_t written = 0;
  if (to_child >= 0 && input.empty()) {
    close(to_child);
    to_child = -1;
  }
  int* const readers[2] = {&from_out, &from_err};
  std::string* const sinks[2] = {&run.out, &run.err};
  while (from_out >= 0 || from_err >= 0) {
    // poll ignores negative descriptors, so a finished pipe can keep its slot as -1.
    pollfd fds[3] = {{to_child, POLLOUT, 0}, {from_out, POLLIN, 0}, {from_err, POLLIN, 0}};
    check(poll(fds, 3, -1) >= 0, "poll");
    if (to_child >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t const n = write(to_child, input.data() + written, input.size() - written);
      written += n > 0 ? static_cast<std::size_t>(n) : 0;
      if (n <= 0 || written == input.size()) {
        close(to_child);
        to_child = -1;
      }
    }
    for (int i = 0; i < 2; ++i) {
      if (*readers[i] < 0 || !(fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[8192];
      ssize_t const n = read(*readers[i], buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(*readers[i]);
        *readers[i] = -1;
      }
    }
  }
  if (to_child >= 0) close(to_child);
}

void wait_for(pid_t pid, ChildRun& run) {
  int wait_status = 0;
  check(waitpid(pid, &wait_status, 0) == pid, "waitpid");
  // Signal 9 gives -1009, which no exit status can equal.
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1000 - WTERMSIG(wait_status);
}

}  // namespace test_support
