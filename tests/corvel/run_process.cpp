/*
 * Runs programs for the tests and prepares the files they work on. run_process joins three pipes
 * to a forked child, feeds it input while collecting both outputs, then waits for its end. The
 * other functions make temporary directories, write files and list names. System call failures in
 * the parent go to check, while the child can report its own only by exit status.
 */
#include "run_process.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace corvel_test {

using test_support::check;

ProcessResult run_process(std::vector<std::string> const& argv, std::string const& input, std::string const& cwd) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  check(pipe(in_pipe) == 0 && pipe(out_pipe) == 0 && pipe(err_pipe) == 0, "pipe");
  // The pointers borrow from argv, and execv needs the closing null.
  std::vector<char*> words;
  for (std::string const& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);

  pid_t const pid = fork();
  check(pid >= 0, "fork");
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // If the child kept in_pipe[1], it would never see the end of its own input.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    // execv does not search PATH, so the first word must be a path, and a relative one is resolved
    // after the chdir.
    execv(words[0], words.data());
    _exit(127);
  }
  // While the parent held these write ends, its reads could not reach end of file.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  ProcessResult result;
  // Comes before the wait, because a child blocked on a full pipe would never exit.
  test_support::exchange(in_pipe[1], out_pipe[0], err_pipe[0], input, result);
  test_support::wait_for(pid, result);
  return result;
}

std::string make_temporary_directory() {
  char const* const base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/corvel-tool-test-XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern then holds the real path.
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
  // readdir gives no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace corvel_test
