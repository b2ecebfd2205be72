/*
 * Runs a program for the tests by fork and execv with a pipe on each standard stream, then offers
 * small helpers for temporary directories and files. The parent must close its copies of the
 * child's pipe ends before exchanging data, since an output only reaches its end once every write
 * end is closed. It waits for the child only after both outputs are drained. Failed system calls
 * that go through check become a std::runtime_error.
 */
#include "run_process.h"

#include <dirent.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace corvel_test {

namespace {

void check(bool ok, char const* what) {
  if (!ok) throw std::runtime_error(what);
}

// Feeds input and drains both outputs together, so that no pipe fills up and blocks
// the child.
void exchange(int to_child, int from_out, int from_err, std::string const& input, ProcessResult& result) {
  std::size_t written = 0;
  if (input.empty()) {
    close(to_child);
    to_child = -1;
  }
  while (from_out >= 0 || from_err >= 0) {
    // poll skips negative descriptors and reports no events for them, so a stream that is closed
    // can keep its place in the table.
    pollfd fds[3] = {{to_child, POLLOUT, 0}, {from_out, POLLIN, 0}, {from_err, POLLIN, 0}};
    check(poll(fds, 3, -1) >= 0, "poll");
    if (to_child >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t const n = write(to_child, input.data() + written, input.size() - written);
      written += n > 0 ? static_cast<std::size_t>(n) : 0;
      // Closing the pipe after the last byte is what lets the child see the end of its input.
      if (n <= 0 || written == input.size()) {
        close(to_child);
        to_child = -1;
      }
    }
    int* const readers[2] = {&from_out, &from_err};
    std::string* const sinks[2] = {&result.out, &result.err};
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

}  // namespace

ProcessResult run_process(std::vector<std::string> const& argv, std::string const& input, std::string const& cwd) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  check(pipe(in_pipe) == 0 && pipe(out_pipe) == 0 && pipe(err_pipe) == 0, "pipe");
  // The pointers refer to argv's own strings, so nothing is copied. execv finds the end of the
  // list by the null pointer.
  std::vector<char*> words;
  for (std::string const& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);

  pid_t const pid = fork();
  check(pid >= 0, "fork");
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // A child that kept in_pipe[1] open would hold a writer to its own standard input and could
    // never read its end.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    execv(words[0], words.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  ProcessResult result;
  exchange(in_pipe[1], out_pipe[0], err_pipe[0], input, result);
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  // An exit with 64 gives 64, and a death by signal 9 gives -1009, so the two ranges cannot meet.
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1000 - WTERMSIG(wait_status);
  return result;
}

std::string make_temporary_directory() {
  char const* const base = std::getenv("TMPDIR");
  // mkdtemp replaces the six X in place, so pattern holds the real path afterwards. An empty
  // TMPDIR counts as unset.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/corvel-tool-test-XXXXXX";
  check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
  return pattern;
}

void write_file(std::string const& path, std::string const& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  check(static_cast<bool>(file), "write_file");
}

std::vector<std::string> directory_entries(std::string const& directory) {
  std::vector<std::string> names;
  DIR* const dir = opendir(directory.c_str());
  check(dir != nullptr, "opendir");
  while (dirent const* entry = readdir(dir)) {
    std::string const name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace corvel_test
