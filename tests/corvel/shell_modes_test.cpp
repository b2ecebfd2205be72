// The shell modes on every outcome, run by the real shells: `eval "$(corvel parse MODE
// help.txt "$@")"` (without --, so that every word of the script's could be taken for
// corvel's), `corvel parse --fish ... | source`, and the idioms that stop when corvel
// fails. After each run the working directory must still be empty: nothing ran.
#include "run_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <map>
#include <string>
#include <vector>

namespace {

using corvel_test::directory_entries;
using corvel_test::make_temporary_directory;
using corvel_test::run_process;
using corvel_test::write_file;

std::string const kHelp =
    "Tool that adds names.\n\n"
    "Usage:\n"
    "  tool add [--dry-run] [--message=<text>] <name> [<file>...]\n"
    "  tool (-h | --help)\n\n"
    "Options:\n"
    "  --dry-run         Only show what would be done.\n"
    "  --message=<text>  What to say [default: none].\n"
    "  -h --help         Show this text.\n";

struct Mode {
  char const* label;
  char const* shell;      // the path of the shell that runs the script
  char const* flag;       // corvel's flag
  bool source;            // fish: `| source` instead of eval
};

Mode const kModes[] = {
    {"shell_in_bash", CORVEL_BASH, "--shell", false}, {"shell_in_zsh", CORVEL_ZSH, "--shell", false},
    {"bash", CORVEL_BASH, "--bash", false},           {"zsh", CORVEL_ZSH, "--zsh", false},
    {"fish_source", CORVEL_FISH, "--fish", true},     {"fish_eval", CORVEL_FISH, "--fish", false},
};

std::vector<std::string> shell_argv(Mode const& mode, std::string const& script) {
  std::string const shell = mode.shell;
  if (shell == CORVEL_FISH) return {shell, "--no-config", "-c", script};
  if (shell == CORVEL_ZSH) return {shell, "-f", "-c", script};
  return {shell, "--norc", "--noprofile", "-c", script};
}

class ShellModes : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    directory_ = make_temporary_directory();
    help_ = directory_ + "/help.txt";
    write_file(help_, kHelp);
    work_ = make_temporary_directory();
  }

  // Runs the script's line over corvel, then `after`, with the script's arguments.
  corvel_test::ProcessResult run(std::vector<std::string> const& corvel_words, std::vector<std::string> const& args,
                                 std::string const& after = "echo AFTER") {
    Mode const& mode = GetParam();
    bool const fish = std::string(mode.shell) == CORVEL_FISH;
    std::string words;
    for (std::string const& word : corvel_words) words += " '" + word + "'";
    std::string script;
    if (!fish) {
      script = "tool=$1; shift\neval \"$(\"$tool\" parse " + std::string(mode.flag) + words + " \"$@\")\"\n" + after + "\n";
      std::vector<std::string> argv = shell_argv(mode, script);
      argv.insert(argv.end(), {"corvel-test", CORVEL_TOOL});
      argv.insert(argv.end(), args.begin(), args.end());
      return run_process(argv, "", work_);
    }
    std::string const call = "$argv[1] parse " + std::string(mode.flag) + words + " $argv[2..-1]";
    script = mode.source ? call + " | source\n" : "set -l vars \"$(" + call + ")\"; or exit\neval $vars\n";
    script += after + "\n";
    std::vector<std::string> argv = shell_argv(mode, script);
    argv.push_back(CORVEL_TOOL);
    argv.insert(argv.end(), args.begin(), args.end());
    return run_process(argv, "", work_);
  }

  void expect_nothing_ran() { EXPECT_EQ(directory_entries(work_), std::vector<std::string>{}) << "a command ran"; }

  std::string directory_, help_, work_;
};

TEST_P(ShellModes, HelpVersionAndMisuseAfterTheHelpFileAreTheScripts) {
  std::string const version = "--version-text=tool 1.0 $(touch pwned)";
  struct Case {
    std::vector<std::string> corvel, args;
    int status;
    std::string out;        // standard output, exactly
    std::string in_error;   // a part of standard error
  };
  std::vector<Case> const cases = {
      {{help_}, {"-h"}, 0, kHelp, ""},
      {{help_}, {"--help", "junk"}, 0, kHelp, ""},
      {{version, help_}, {"--version"}, 0, "tool 1.0 $(touch pwned)\n", ""},
      {{help_}, {"--version"}, 64, "", "tool: "},  // without a version text: an unknown option
      {{help_}, {"--bogus", "$(touch pwned)"}, 64, "", "tool: unknown option '--bogus'"},
      {{help_}, {"add", "`touch pwned`", "--message", "$(touch pwned)"}, 0, "AFTER\n", ""},
      {{"--name=my-tool", help_}, {"ad"}, 64, "", "my-tool: "},
      // corvel's own help, version and misuse: to standard error, and the script ends.
      {{"-h"}, {}, 0, "", "Usage:\n  corvel parse"},
      {{"--version"}, {}, 0, "", "corvel "},
      {{"--bogus", help_}, {"add", "x"}, 64, "", "corvel: unknown option '--bogus'"},
      // "--shell" is the prefix here, not the mode: the mode's own code ends the script.
      {{"--prefix", "--shell"}, {}, 64, "", "corvel: "},
      {{directory_ + "/missing.txt"}, {"add", "x"}, 66, "", "missing.txt: No such file or directory"},
      {{"/dev/zero"}, {"add", "x"}, 66, "", "/dev/zero: larger than 16 MB"},
      {{directory_}, {"add", "x"}, 66, "", "Is a directory"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.corvel) + " " + ::testing::PrintToString(c.args));
    auto const result = run(c.corvel, c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_NE(result.err.find(c.in_error), std::string::npos) << result.err;
    if (c.in_error.empty()) {
      EXPECT_EQ(result.err, "");
    }
    expect_nothing_ran();
  }
}

// Each mode refuses the names its shell gives a meaning to, whatever the outcome: the
// help, a misuse and a fitting command line alike.
TEST_P(ShellModes, NamesAreCheckedForTheShellOnEveryOutcome) {
  struct Case {
    std::string usage;
    std::vector<std::string> refused_by;  // corvel flags that refuse it
    std::string variable;
  };
  std::vector<Case> const cases = {
      {"Usage: t [--x] [<status>]", {"--shell", "--zsh", "--fish"}, "status"},
      {"Usage: t [--x] [<BASH_ENV>]", {"--shell", "--bash"}, "BASH_ENV"},
      {"Usage: t [--x] [<zsh_eval_context>]", {"--shell", "--zsh"}, "zsh_eval_context"},
      {"Usage: t [--x] [<path>]", {"--shell", "--zsh"}, "path"},
      {"Usage: t [--x] [--version]", {"--fish"}, "version"},
      {"Usage: t [--x] [<MANPATH>]", {"--shell", "--zsh", "--fish"}, "MANPATH"},
      {"Usage: t [--x] [<my-PATH>]", {"--fish"}, "my_PATH"},
      {"Usage: t [--x] [--fish-greeting=<g>]", {"--fish"}, "fish_greeting"},
      {"Usage: t [--x] [<COMPREPLY>]", {"--shell", "--bash"}, "COMPREPLY"},
  };
  Mode const& mode = GetParam();
  for (Case const& c : cases) {
    std::string const help = directory_ + "/names.txt";
    write_file(help, c.usage + "\n\nOptions:\n  --x  X.\n  -h --help  Help.\n");
    bool const refused = std::find(c.refused_by.begin(), c.refused_by.end(), mode.flag) != c.refused_by.end();
    for (std::vector<std::string> const& args : std::vector<std::vector<std::string>>{{"--help"}, {"--bogus"}, {"--x"}}) {
      SCOPED_TRACE(c.usage + " " + args[0]);
      auto const result = run({help}, args);
      if (refused) {
        EXPECT_EQ(result.status, 70) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("shell variable " + c.variable + ", which the shell itself uses"), std::string::npos)
            << result.err;
      } else {
        EXPECT_EQ(result.status, args[0] == "--bogus" ? 64 : 0) << result.err;
      }
      expect_nothing_ran();
    }
  }
}

TEST_P(ShellModes, ANulInTheHelpTextIsRefused) {
  std::string const help = directory_ + "/nul.txt";
  char const text[] = "Usage: t [--x=<v>]\n\nOptions:\n  --x=<v>  X [default: a\0b].\n";
  write_file(help, std::string(text, sizeof text - 1));
  auto const result = run({help}, {});
  EXPECT_EQ(result.status, 70);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("NUL"), std::string::npos) << result.err;
}

std::string mode_name(::testing::TestParamInfo<Mode> const& mode) { return mode.param.label; }

INSTANTIATE_TEST_SUITE_P(Modes, ShellModes, ::testing::ValuesIn(kModes), mode_name);

// Every variable that the shell itself sets or marks special, as the running shell lists
// it (from an empty environment, so that only the shell's own are there), is refused by
// that shell's mode, and by --shell for bash and zsh.
TEST(ShellNames, TheShellsOwnVariablesAreRefused) {
  struct Source {
    char const* flag;
    std::vector<std::string> lister;
  };
  std::vector<Source> const sources = {
      {"--bash", {"/usr/bin/env", "-i", CORVEL_BASH, "--norc", "--noprofile", "-c", "compgen -v; readonly -p | sed 's/^declare -[a-zA-Z]* //; s/=.*//'"}},
      {"--zsh", {"/usr/bin/env", "-i", CORVEL_ZSH, "-f", "-c",
                 "for k v in ${(kv)parameters}; do [[ $v == *special* || $v == *readonly* ]] && print -r -- $k; done"}},
      {"--fish", {"/usr/bin/env", "-i", CORVEL_FISH, "--no-config", "-c", "set -n"}},
  };
  std::string const directory = make_temporary_directory();
  std::string const help = directory + "/help.txt";
  for (Source const& source : sources) {
    auto const listed = run_process(source.lister);
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::istringstream in(listed.out);
    std::size_t checked = 0;
    for (std::string name; std::getline(in, name);) {
      bool const identifier = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
                              std::all_of(name.begin(), name.end(), [](char c) {
                                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                              });
      if (!identifier) continue;
      write_file(help, "Usage: t [<" + name + ">]\n");
      std::vector<std::string> flags = {source.flag};
      if (std::string(source.flag) != "--fish") flags.push_back("--shell");
      for (std::string const& flag : flags) {
        auto const run = run_process({CORVEL_TOOL, "parse", flag, help});
        EXPECT_EQ(run.status, 70) << flag << " " << name << ": " << run.out;
        ++checked;
      }
    }
    EXPECT_GT(checked, 20u) << source.flag;
  }
}

// fish gets the values byte for byte, as fish lists; flags are true or false.
TEST(FishAssignments, ValuesArriveAsFishListsByteForByte) {
  std::string const directory = make_temporary_directory();
  std::string const help = directory + "/help.txt";
  write_file(help, "Usage: tool add [--dry-run] [--message=<text>] [-v...] [--] <name> [<file>...]\n");
  std::string const work = make_temporary_directory();
  std::vector<std::string> const hostile = {
      "$(touch pwned)", "(touch pwned)", "'; touch pwned; '", "\\'", "it's \"quoted\"", "line one\nline two",
      "trailing\n", "back\\slash\\", "$HOME {a,b} *", "", " ", "\x01\x1b[31m\x7f", "\x80\xff caf\xc3\xa9", "#c", "-x", "--"};
  // Each variable as NAME \0 COUNT \0 ELEMENTS..., NUL-separated.
  std::string const dump =
      "for n in add dry_run message v name file\n"
      "  printf '%s\\0' $n (count $$n) $$n\n"
      "end\n";
  for (std::string const& value : hostile) {
    SCOPED_TRACE(::testing::PrintToString(value));
    auto const result = run_process({CORVEL_FISH, "--no-config", "-c",
                                     "$argv[1] parse --fish $argv[2] -- $argv[3..-1] | source\n" + dump, CORVEL_TOOL,
                                     help, "add", "--message=" + value, "-vv", "--", value, value, "x"},
                                    "", work);
    EXPECT_EQ(result.status, 0) << result.err;
    std::string expected_bytes;
    for (char const* part : {"add", "1", "true", "dry_run", "1", "false", "message", "1"}) expected_bytes += std::string(part) + '\0';
    expected_bytes += value + '\0';
    for (char const* part : {"v", "1", "2", "name", "1"}) expected_bytes += std::string(part) + '\0';
    expected_bytes += value + '\0' + "file" + '\0' + "2" + '\0' + value + '\0' + "x" + '\0';
    EXPECT_EQ(result.out, expected_bytes);
    EXPECT_EQ(directory_entries(work), std::vector<std::string>{});
  }
}

// The idiom of the README in each shell: a missing or failing corvel stops the script.
TEST(ShellIdioms, StopWhenCorvelIsMissingOrFails) {
  std::string const directory = make_temporary_directory();
  std::string const help = directory + "/help.txt";
  write_file(help, "Usage: tool <name>\n");
  struct Case {
    std::vector<std::string> argv;  // the shell and its script; $1 / $argv[1] is corvel, then the help file
  };
  std::string const posix = "vars=$(\"$1\" parse --shell \"$2\" x y) || exit; eval \"$vars\"; echo GOING ON";
  std::string const fish = "set -l vars \"$($argv[1] parse --fish $argv[2] x y)\"; or exit; eval $vars; echo GOING ON";
  std::vector<std::vector<std::string>> const shells = {
      {CORVEL_BASH, "--norc", "-c", "set -euo pipefail; " + posix, "t"},
      {CORVEL_ZSH, "-f", "-c", posix, "t"},
      {CORVEL_FISH, "--no-config", "-c", fish},
  };
  for (auto const& shell : shells) {
    for (std::string const& tool : {directory + "/no-such-corvel", std::string(CORVEL_TOOL)}) {
      SCOPED_TRACE(shell[0] + " " + tool);
      std::vector<std::string> argv = shell;
      argv.insert(argv.end(), {tool, help});
      auto const result = run_process(argv);
      EXPECT_NE(result.status, 0);
      EXPECT_EQ(result.out.find("GOING ON"), std::string::npos) << result.out;
    }
  }
}

}  // namespace
