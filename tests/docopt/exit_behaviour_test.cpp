// docopt::docopt in real child processes: what each stream receives, byte for byte, and
// the exit status the parent sees.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// Runs the probe program in a child process with its standard output and standard error each tied
// to a pipe, then compares the collected text and exit status with what docopt should produce.
// Each test passes a help text, a version text, flags and arguments to run_probe, which spawns the
// child, drains both pipes and reaps it. Status 7 means docopt returned to the probe with a result
// that was not empty; other statuses show that it ended the process itself or that something
// failed.
extern char** environ;

namespace {

struct ProbeRun {
  std::string out, err;
  int status;
};

// Takes over fd and closes it. Reading stops at end of file or on an error, keeping whatever
// arrived before.
std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

ProbeRun run_probe(std::string const& doc, std::string const& version, std::string const& flags,
              std::vector<std::string> const& arguments) {
  // The added "-" keeps the flags word from being empty; the probe looks only for 'h' and 'o'.
  std::vector<std::string> words = {CORVEL_EXIT_PROBE, doc, version, flags + "-"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers refer to the strings in words, which must not change until the spawn is done.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int out_pipe[2], err_pipe[2];
  EXPECT_EQ(pipe(out_pipe), 0);
  EXPECT_EQ(pipe(err_pipe), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order added, so the pipes are duplicated onto 1 and 2
  // before the originals are closed.
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  pid_t pid;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a write end, read_all would never see end of file.
  close(out_pipe[1]);
  close(err_pipe[1]);
  ProbeRun run;
  run.out = read_all(out_pipe[0]);
  run.err = read_all(err_pipe[0]);
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  // A child killed by a signal gives a value no exit status can have: signal 6 becomes -1006.
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1000 - WTERMSIG(wait_status);
  return run;
}

std::string const kDoc =
    "Usage: prog [-v] <x>\n"
    "\n"
    "Options:\n"
    "  -v  Verbose.\n";

TEST(ExitBehaviour, HelpPrintsTheHelpTextAndExitsZero) {
  ProbeRun const run = run_probe(kDoc, "", "h", {"-h"});
  // kDoc already ends in a newline and printing adds another; the text below has none and gets
  // just one.
  EXPECT_EQ(run.out, kDoc + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);

  ProbeRun const undescribed = run_probe("usage: prog <x>", "", "h", {"--help", "extra", "words"});
  EXPECT_EQ(undescribed.out, "usage: prog <x>\n");
  EXPECT_EQ(undescribed.status, 0);
}

TEST(ExitBehaviour, VersionPrintsTheVersionEvenWhenArgumentsDoNotMatch) {
  ProbeRun const run = run_probe(kDoc, "prog 1.2.3", "h", {"--version", "a", "b"});
  EXPECT_EQ(run.out, "prog 1.2.3\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(ExitBehaviour, WithoutAVersionTextVersionIsAnOrdinaryOption) {
  ProbeRun const run = run_probe("usage: prog [--version]", "", "h", {"--version"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 7);
}

TEST(ExitBehaviour, FaultyHelpTextIsReportedOnStandardError) {
  ProbeRun const run = run_probe("no usage here", "", "h", {});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Docopt usage string could not be parsed\n'usage:' (case-insensitive) not found.\n");
  EXPECT_EQ(run.status, 255);
}

TEST(ExitBehaviour, MisuseReportsTheMessageAndPrintsTheHelpText) {
  // The pattern takes one argument, yet the message names both words. It has no newline of its
  // own; the one that follows it goes to standard output, ahead of the help text.
  ProbeRun const run = run_probe(kDoc, "", "h", {"a", "b"});
  EXPECT_EQ(run.err, "Unexpected argument: a, b");
  EXPECT_EQ(run.out, "\n" + kDoc + "\n");
  EXPECT_EQ(run.status, 255);

  ProbeRun const mismatch = run_probe(kDoc, "", "h", {});
  EXPECT_EQ(mismatch.err, "Arguments did not match expected patterns");
  EXPECT_EQ(mismatch.out, "\n" + kDoc + "\n");
  EXPECT_EQ(mismatch.status, 255);
}

TEST(ExitBehaviour, SuccessPrintsNothingAndReturns) {
  ProbeRun const run = run_probe(kDoc, "1.0", "h", {"-v", "a"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 7);
}

}  // namespace
