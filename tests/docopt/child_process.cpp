#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace docopt_test {

namespace {

void check(bool ok, char const* what) {
  if (!ok) throw std::runtime_error(what);
}

// Sets up fd of the child as stream says; gives the parent's reading end, or -1.
int prepare(Stream stream, int fd, posix_spawn_file_actions_t& actions, std::vector<int>& to_close) {
  if (stream == Stream::closed) {
    posix_spawn_file_actions_addclose(&actions, fd);
    return -1;
  }
  if (stream == Stream::full) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/full", O_WRONLY, 0);
    return -1;
  }
  int ends[2];
  check(pipe(ends) == 0, "pipe");
  if (stream == Stream::nonblocking) check(fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK) == 0, "fcntl");
  posix_spawn_file_actions_adddup2(&actions, ends[1], fd);
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  to_close.push_back(ends[1]);
  if (stream == Stream::reader_gone) {
    // Closed before the child starts, so that it never has a reader; its number may
    // come back with the next pipe, so the child is not told to close it.
    close(ends[0]);
    return -1;
  }
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  return ends[0];
}

// Drains both pipes together, so that neither fills up and blocks the child.
void drain(int from_out, int from_err, ChildRun& run) {
  int* const readers[2] = {&from_out, &from_err};
  std::string* const sinks[2] = {&run.out, &run.err};
  while (from_out >= 0 || from_err >= 0) {
    pollfd fds[2] = {{from_out, POLLIN, 0}, {from_err, POLLIN, 0}};
    check(poll(fds, 2, -1) >= 0, "poll");
    for (int i = 0; i < 2; ++i) {
      if (*readers[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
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
}

}  // namespace

ChildRun run_child(std::vector<std::string> const& argv, Stream out, Stream err) {
  std::vector<std::string> words = argv;
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::vector<int> to_close;
  int const from_out = prepare(out, 1, actions, to_close);
  int const from_err = prepare(err, 2, actions, to_close);
  pid_t pid;
  int const spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  for (int fd : to_close) close(fd);
  check(spawned == 0, "posix_spawn");
  // A non-blocking pipe is read late, so that the child finds it full.
  if (out == Stream::nonblocking || err == Stream::nonblocking) usleep(100 * 1000);
  ChildRun run;
  drain(from_out, from_err, run);
  int wait_status = 0;
  check(waitpid(pid, &wait_status, 0) == pid, "waitpid");
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1000 - WTERMSIG(wait_status);
  return run;
}

}  // namespace docopt_test
