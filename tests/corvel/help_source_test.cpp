// Help texts kept in a script's leading comment block.
#include "help_source.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using corvel::cli::help_from_script;

TEST(HelpFromScript, TakesTheLeadingCommentBlock) {
  struct Case {
    char const* script;
    char const* help;
  };
  Case const cases[] = {
      // The shebang line is not part of the help text, nor are blank lines after it.
      {"#!/bin/bash\n# Usage: tool <x>\n#\n# Options:\n#   -v  More.\n\necho hi\n",
       "Usage: tool <x>\n\nOptions:\n  -v  More.\n"},
      {"#!/usr/bin/env zsh\n\n\n# Usage: tool\nset -e\n# later comment\n", "Usage: tool\n"},
      // No shebang: the block starts on the first line. Only one space after # goes.
      {"# Usage:\n#   tool go\n#\tTab kept\n#no space\n", "Usage:\n  tool go\n\tTab kept\nno space\n"},
      // The block ends at the first line that does not start with #, blank or not.
      {"# Usage: a\n\n# Options: ignored\n", "Usage: a\n"},
      {"# Usage: a\n  # indented: not part of the block\n", "Usage: a\n"},
      // A last line without a line feed counts.
      {"#!/bin/sh\n# Usage: a", "Usage: a\n"},
      {"echo no comment\n# Usage: a\n", ""},
      {"#!/bin/sh\n", ""},
      {"", ""},
      // A second #! line is an ordinary comment.
      {"#!/bin/sh\n#!x\n", "!x\n"},
  };
  for (Case const& c : cases) EXPECT_EQ(help_from_script(c.script), c.help) << c.script;
}

TEST(ReadHelpFile, DashReadsTheInputByteForByte) {
  char const bytes[] = "Usage: a\r\n\0\xff";
  std::string const text(bytes, sizeof bytes - 1);
  std::istringstream in(text);
  EXPECT_EQ(corvel::cli::read_help_file("-", in), text);
}

TEST(ReadHelpFile, AMissingFileNamesItself) {
  std::istringstream in;
  try {
    corvel::cli::read_help_file("/nonexistent/help.txt", in);
    ADD_FAILURE() << "no error";
  } catch (corvel::cli::HelpSourceError const& error) {
    EXPECT_EQ(std::string(error.what()), "/nonexistent/help.txt: No such file or directory");
  }
}

}  // namespace
