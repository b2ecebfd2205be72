// corvel lint, run as a program: FILE:LINE: code: message per warning, and the status.
#include "run_process.h"

#include <gtest/gtest.h>

namespace {

using corvel_test::make_temporary_directory;
using corvel_test::run_process;
using corvel_test::write_file;

// Warnings alone give status 1, and a file that cannot be read gives 66. A clean file prints
// nothing, so any output means a warning.
TEST(CorvelLint, OneLinePerWarningAndStatusOneWhenAny) {
  std::string const directory = make_temporary_directory();
  std::string const clean = directory + "/clean.txt";
  std::string const faulty = directory + "/faulty.txt";
  write_file(clean, "Usage: tool [-v]\n\nOptions:\n  -v  More output.\n");
  write_file(faulty, "Usage: tool [options]\n\nOptions:\n  -o FILE\n      Where to write.\n");

  auto const none = run_process({CORVEL_TOOL, "lint", clean});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");

  // The clean file comes first, so the output must start with the second file's name, and one
  // faulty file is enough to set the status.
  auto const some = run_process({CORVEL_TOOL, "lint", clean, faulty});
  EXPECT_EQ(some.status, 1);
  EXPECT_EQ(some.out.rfind(faulty + ":4: explanation-on-next-line: ", 0), 0u) << some.out;
  EXPECT_EQ(some.out.back(), '\n');

  // Input read through - has no path, so warnings call it standard input. These lines end in CR
  // LF.
  auto const from_stdin = run_process({CORVEL_TOOL, "lint", "-"}, "Usage: tool\r\n  tool go\r\n");
  EXPECT_EQ(from_stdin.status, 1);
  EXPECT_EQ(from_stdin.out.rfind("standard input:1: ", 0), 0u) << from_stdin.out;

  auto const missing = run_process({CORVEL_TOOL, "lint", directory + "/missing.txt", clean});
  // The readable file given after the missing one does not turn the status back to 0.
  EXPECT_EQ(missing.status, 66);
  EXPECT_NE(missing.err.find("missing.txt"), std::string::npos);
}

TEST(CorvelLint, CorvelsOwnHelpTextIsClean) {
  auto const help = run_process({CORVEL_TOOL, "--help"});
  ASSERT_EQ(help.status, 0);
  // Feeds corvel's help output back to its own linter, so a change to that text that brings in a
  // warning fails here.
  auto const lint = run_process({CORVEL_TOOL, "lint", "-"}, help.out);
  EXPECT_EQ(lint.status, 0) << lint.out;
  EXPECT_EQ(lint.out, "");
}

}  // namespace

namespace {

// The usage comment may follow a licence header; warnings name the script's own lines.
TEST(CorvelLint, FromScriptFindsTheUsageBlockAndReportsTheScriptsLines) {
  std::string const script = make_temporary_directory() + "/tool.sh";
  write_file(script,
             "#!/bin/sh\n"
             "# Copyright 2026 Someone.\n"
             "# Licensed under the MIT licence.\n"
             "\n"
             "# USAGE: tool [options]\n"
             "#\n"
             "# Options:\n"
             "#   -o FILE\n"
             "#       Where to write.\n"
             "echo '# Usage: not this'\n");
  auto const lint = run_process({CORVEL_TOOL, "lint", "--from-script=" + script});
  EXPECT_EQ(lint.status, 1);
  EXPECT_EQ(lint.out.rfind(script + ":8: explanation-on-next-line: ", 0), 0u) << lint.out;

  // The description on the next line leaves -o a flag, as the warning says.
  auto const parse = run_process({CORVEL_TOOL, "parse", "--from-script=" + script, "-o"});
  EXPECT_EQ(parse.status, 0) << parse.err;
  // Had FILE been read as an argument, -o without a value could not parse to true.
  EXPECT_EQ(parse.out, "{\"-o\":true}\n");
}

}  // namespace
