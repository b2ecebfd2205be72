// corvel man, rendered by man -l (groff underneath): the sections a reader sees, for the
// example's help text and for corvel's own page, which the build makes.
#include "run_process.h"
#include "snap_help_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using corvel_test::make_temporary_directory;
using corvel_test::run_process;
using corvel_test::write_file;

// The example's help text with a section after the options, one line of which is roff
// markup unless escaped.
std::string const kSnapPageHelp = corvel_test::kSnapHelp +
                                  "\n"
                                  "Exit status: 0 done, 64 misuse.\n"
                                  ".. and a line that starts with a dot, \\fB and a backslash.\n";

// The page as man shows it, wide enough that no line wraps, without the indentation.
std::vector<std::string> rendered(std::string const& page_path) {
  auto const run = run_process({CORVEL_BASH, "--norc", "-c", "MANWIDTH=250 MANPAGER=cat man -l \"$0\"", page_path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    std::size_t const start = line.find_first_not_of(' ');
    if (start != std::string::npos) lines.push_back(line.substr(start));
  }
  return lines;
}

// Whether expected appear in lines in this order, each a whole line.
void expect_in_order(std::vector<std::string> const& lines, std::vector<std::string> const& expected) {
  std::size_t at = 0;
  for (std::string const& line : expected) {
    while (at < lines.size() && lines[at] != line) ++at;
    EXPECT_LT(at, lines.size()) << "missing, or out of order: " << line << "\nin:\n" << ::testing::PrintToString(lines);
  }
}

TEST(CorvelMan, TheExamplesPageHasItsSections) {
  std::string const directory = make_temporary_directory();
  write_file(directory + "/snap.txt", kSnapPageHelp);
  auto const made = run_process({CORVEL_TOOL, "man", directory + "/snap.txt", "--section=8"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out.rfind(".TH SNAP 8\n", 0), 0u);
  write_file(directory + "/snap.8", made.out);
  std::vector<std::string> const lines = rendered(directory + "/snap.8");
  expect_in_order(lines, {"NAME", "snap - Archive directories into named snapshots", "SYNOPSIS",
                          "snap create <name> <path>... [--compress=<level>] [--exclude=<pattern>]... [-v...]",
                          "snap list [--long] [-v...]", "snap restore <name> [--target=<dir>] [--dry-run]",
                          "snap (-h | --help)", "snap --version", "OPTIONS", "-h --help", "Show this screen.",
                          "--compress=<level>", "Compression level, 0 to 9 [default: 6].", "--target=<dir>",
                          "Where to restore to [default: .].", "EXIT STATUS", "0 done, 64 misuse.",
                          ".. and a line that starts with a dot, \\fB and a backslash."});
  auto const named = run_process({CORVEL_TOOL, "man", directory + "/snap.txt", "--name=snapper"});
  EXPECT_EQ(named.out.rfind(".TH SNAPPER 1\n", 0), 0u);
}

// The sections are where the parser finds them, and the entries are the descriptions it
// reads: a usage heading that does not start its line is still the synopsis, the text
// after the usage is kept, and a line after the options section's end is no entry.
TEST(CorvelMan, SectionsAndEntriesAreThoseTheParserReads) {
  std::string const directory = make_temporary_directory();
  write_file(directory + "/tool.txt",
             "Program usage: tool go <where> [options]\n"
             "               tool stop\n"
             "\n"
             "This tool goes and stops.\n"
             "\n"
             "Global options:\n"
             "  -s KN, --speed=KN  Knots\n"
             "                     [default: 10].\n"
             "  -q --quiet         Quiet.\n"
             "\n"
             "  -x  Not read: the blank line above ends the options.\n");
  auto const made = run_process({CORVEL_TOOL, "man", directory + "/tool.txt"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find(".TP\n\\fB\\-s\\fR \\fIKN\\fR, \\fB\\-\\-speed\\fR=KN\nKnots [default: 10].\n"),
            std::string::npos)
      << made.out;
  write_file(directory + "/tool.1", made.out);
  std::vector<std::string> const lines = rendered(directory + "/tool.1");
  expect_in_order(lines, {"NAME", "tool", "SYNOPSIS", "tool go <where> [options]", "tool stop", "DESCRIPTION",
                          "This tool goes and stops.", "GLOBAL OPTIONS", "-s KN, --speed=KN", "Knots [default: 10].",
                          "-q --quiet", "Quiet.", "-x  Not read: the blank line above ends the options."});
  for (std::string const& line : lines) {
    EXPECT_EQ(line.find("Program usage"), std::string::npos) << line;
    EXPECT_NE(line, "-x");
  }
}

TEST(CorvelMan, CorvelsOwnPageIsBuiltFromItsHelpText) {
  std::vector<std::string> const lines = rendered(CORVEL_OWN_DOCUMENTS "/corvel.1");
  auto const help = run_process({CORVEL_TOOL, "--help"});
  std::vector<std::string> expected = {"NAME", "SYNOPSIS"};
  std::istringstream in(help.out.substr(help.out.find("Usage:\n") + 7));
  for (std::string line; std::getline(in, line) && !line.empty();) expected.push_back(line.substr(2));
  expected.insert(expected.end(), {"OPTIONS", "--prefix=<p>", "--section=<n>", "The man page's section [default: 1].",
                                   "EXIT STATUS"});
  expect_in_order(lines, expected);
}

TEST(CorvelMan, FaultyAndMissingHelpTexts) {
  std::string const directory = make_temporary_directory();
  write_file(directory + "/faulty.txt", "Usage: t (x\n");
  auto const faulty = run_process({CORVEL_TOOL, "man", directory + "/faulty.txt"});
  EXPECT_EQ(faulty.status, 70);
  EXPECT_EQ(faulty.out, "");
  EXPECT_EQ(run_process({CORVEL_TOOL, "man", directory + "/none.txt"}).status, 66);
}

}  // namespace
