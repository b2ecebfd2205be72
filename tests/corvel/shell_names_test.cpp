// Result names as shell variables: the mapping, and the names it must refuse.
#include "shell_names.h"

#include <gtest/gtest.h>

namespace {

using corvel::cli::ShellNameError;
using corvel::cli::shell_identifier;
using corvel::cli::shell_variables;

// Leading dashes and a complete pair of angle brackets are dropped. Each remaining byte that an
// identifier cannot hold becomes one underscore, so the two bytes of the accented letter give
// "caf__". A leading digit gets an underscore put before it, as in "_2nd". In "<a" the bracket has
// no partner, so it is replaced instead of dropped.
TEST(ShellIdentifier, NamesBecomeIdentifiers) {
  struct Case {
    char const* name;
    char const* identifier;
  };
  Case const cases[] = {
      {"--dry-run", "dry_run"}, {"<path>", "path"},     {"-v", "v"},           {"add", "add"},
      {"FILE", "FILE"},         {"<input-file>", "input_file"}, {"rm-all", "rm_all"}, {"--a.b", "a_b"},
      {"-1", "_1"},             {"<2nd>", "_2nd"},     {"caf\xc3\xa9", "caf__"}, {"--x$(y)", "x__y_"},
      {"<>", ""},               {"--", ""},            {"-", ""},             {"<a", "_a"},
  };
  for (Case const& c : cases) EXPECT_EQ(shell_identifier(c.name), c.identifier) << c.name;
}

TEST(ShellVariables, KeepOrderLeaveOutTheSeparatorAndApplyThePrefix) {
  // "--" maps to an empty identifier, yet it is left out silently, while "<>" in the next test is
  // refused.
  auto const variables = shell_variables({"--", "--dry-run", "<path>", "add"}, "opt_");
  // The size is asserted because the indexing below would read past the end of a shorter result.
  ASSERT_EQ(variables.size(), 3u);
  EXPECT_EQ(variables[0].result_name, "--dry-run");
  EXPECT_EQ(variables[0].variable, "opt_dry_run");
  EXPECT_EQ(variables[1].variable, "opt_path");
  EXPECT_EQ(variables[2].variable, "opt_add");
}

TEST(ShellVariables, RefuseClashesReservedNamesAndBadPrefixes) {
  struct Case {
    std::vector<std::string> names;
    std::string prefix;
    std::string message;
  };
  // Clashes are found between names that are not neighbours, as "-v" and "<v>" show, and they are
  // judged after mapping. With two reserved names, PATH and IFS, the error is about the first.
  std::vector<Case> const cases = {
      {{"--dry-run", "--dry_run"}, "", "--dry-run and --dry_run would both become the shell variable dry_run"},
      {{"-v", "--verbose", "<v>"}, "", "-v and <v> would both become the shell variable v"},
      {{"<a>", "A"}, "", ""},  // case differs: no clash
      {{"--x-y", "--x_y"}, "p_", "--x-y and --x_y would both become the shell variable p_x_y"},
      {{"<path>"}, "", "<path> would become the shell variable path, which the shell itself uses"},
      {{"--PATH", "--IFS"}, "", "shell variable PATH"},
      {{"--IFS"}, "", "shell variable IFS"},
      {{"<BASH_ENV>"}, "", "shell variable BASH_ENV"},
      {{"--COMP-WORDS"}, "", "shell variable COMP_WORDS"},
      {{"<LC_ALL>"}, "", "shell variable LC_ALL"},
      {{"<argv>"}, "", "shell variable argv"},
      {{"<status>"}, "", "shell variable status"},
      {{"-_"}, "", "shell variable _"},
      {{"<words>"}, "", "shell variable words"},
      {{"<x>"}, "2", "the prefix 2 cannot start a shell variable name"},
      {{"<x>"}, "a-b", "the prefix a-b cannot start a shell variable name"},
      {{"<>"}, "", "<> cannot become a shell variable"},
      // A prefix can still make a reserved name; it is refused all the same.
      {{"<ENV>"}, "BASH_", "shell variable BASH_ENV"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.names));
    // An empty message marks a row that must be accepted.
    if (c.message.empty()) {
      EXPECT_NO_THROW(shell_variables(c.names, c.prefix));
      continue;
    }
    try {
      shell_variables(c.names, c.prefix);
      ADD_FAILURE() << "no error";
    } catch (ShellNameError const& error) {
      // A substring is enough, so a row may hold just the telling part of the message.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// The reserved check looks at the finished name: "<path>" alone is refused, but opt_path is not
// reserved.
TEST(ShellVariables, ReservedNamesAreFineBehindAPrefix) {
  auto const variables = shell_variables({"<path>", "--status", "<argv>", "<IFS>"}, "opt_");
  ASSERT_EQ(variables.size(), 4u);
  EXPECT_EQ(variables[3].variable, "opt_IFS");
}

}  // namespace
