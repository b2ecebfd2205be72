#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace docopt_test {

using test_support::check;

namespace {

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
  test_support::exchange(-1, from_out, from_err, "", run);
  test_support::wait_for(pid, run);
  return run;
}

}  // namespace docopt_test
