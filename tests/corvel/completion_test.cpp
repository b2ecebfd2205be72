// The completion scripts loaded into the real shells: bash through its completion
// function with COMP_WORDS and COMP_CWORD, zsh through compinit's completion system on a
// pseudo-terminal, fish through `complete -C`. Each must offer the same candidates for
// a table of partial command lines, and none may run what a help text holds.
#include "run_process.h"
#include "snap_help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using corvel_test::directory_entries;
using corvel_test::kSnapHelp;
using corvel_test::make_temporary_directory;
using corvel_test::run_process;
using corvel_test::write_file;
using Candidates = std::set<std::string>;

// Every name and default here is code in some shell; the scripts must hold them as data.
std::string const kEvilHelp =
    "Usage:\n"
    "  evil `touch${IFS}pwned1` [--x';touch${IFS}pwned2;'] [--opt=<v>]\n"
    "  evil ';touch${IFS}pwned3;' [--opt=<v>]\n"
    "  evil \"\\\";touch${IFS}pwned4;\\\"\" $HOME!\n\n"
    "Options:\n"
    "  --opt=<v>  A value [default: $(touch pwned5)].\n";

// The fixture directory's entries, which file and directory completion offer.
std::vector<std::string> const kFixtureFiles = {"alpha.txt", "beta.log"};
std::vector<std::string> const kFixtureDirectories = {"data", "docs"};

struct Case {
  std::string line;  // what is typed, the cursor at its end
  Candidates expected;
};

// Candidates as the tests compare them: without a description (fish), without the
// slash after a directory, and without the "--name=" part of the word being completed.
std::string normalised(std::string candidate, std::string const& current_word) {
  candidate = candidate.substr(0, candidate.find('\t'));
  if (candidate.size() > 1 && candidate.back() == '/') candidate.pop_back();
  std::size_t const equals = current_word.find('=');
  if (current_word.rfind("--", 0) == 0 && equals != std::string::npos &&
      candidate.compare(0, equals + 1, current_word, 0, equals + 1) == 0)
    candidate.erase(0, equals + 1);
  return candidate;
}

std::vector<std::string> split(std::string const& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

std::string current_word_of(std::string const& line) {
  std::size_t const space = line.rfind(' ');
  return space == std::string::npos ? line : line.substr(space + 1);
}

class Completion : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    fixture_ = make_temporary_directory();
    for (auto const& file : kFixtureFiles) write_file(fixture_ + "/" + file, "");
    for (auto const& directory : kFixtureDirectories)
      ASSERT_EQ(run_process({"/bin/mkdir", fixture_ + "/" + directory}).status, 0);
    scripts_ = make_temporary_directory();
  }

  // The completion script for help, written where the shell can load it.
  std::string script_for(std::string const& help, std::string const& program) {
    write_file(scripts_ + "/help.txt", help);
    auto const made = run_process({CORVEL_TOOL, "completion", GetParam(), scripts_ + "/help.txt"});
    EXPECT_EQ(made.status, 0) << made.err;
    // zsh loads a completion function from a file named after it.
    std::string const path = scripts_ + "/" + (GetParam() == "zsh" ? "_" + program : program + "." + GetParam());
    write_file(path, made.out);
    return path;
  }

  Candidates complete(std::string const& script, std::string const& line) {
    std::string const shell = GetParam();
    std::vector<std::string> raw;
    if (shell == "bash") raw = complete_in_bash(script, line);
    if (shell == "zsh") raw = complete_in_zsh(script, line);
    if (shell == "fish") raw = complete_in_fish(script, line);
    Candidates candidates;
    for (std::string const& candidate : raw) candidates.insert(normalised(candidate, current_word_of(line)));
    return candidates;
  }

  // COMP_WORDS as bash makes them: words split at spaces, and "--name=value" cut at
  // the "=" (which is in COMP_WORDBREAKS).
  std::vector<std::string> complete_in_bash(std::string const& script, std::string const& line) {
    std::vector<std::string> words;
    for (std::string const& word : split(line + "\x01", ' ')) {
      std::string const w = word.back() == '\x01' ? word.substr(0, word.size() - 1) : word;
      std::size_t const equals = w.find('=');
      if (w.rfind("--", 0) == 0 && equals != std::string::npos) {
        words.push_back(w.substr(0, equals));
        words.push_back("=");
        if (equals + 1 < w.size()) words.push_back(w.substr(equals + 1));
      } else {
        words.push_back(w);
      }
    }
    std::string const code =
        "source \"$1\"; shift\n"
        "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}\n"
        "registration=$(complete -p \"$1\"); function=${registration#*-F }; function=${function%% *}\n"
        "COMPREPLY=(); \"$function\" \"$1\" \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
    std::vector<std::string> argv = {CORVEL_BASH, "--norc", "--noprofile", "-c", code, "bash", script};
    argv.insert(argv.end(), words.begin(), words.end());
    return lines_of(run_process(argv, "", fixture_));
  }

  std::vector<std::string> complete_in_zsh(std::string const& script, std::string const& line,
                                           std::string const& shown = "/dev/null") {
    std::string const output = scripts_ + "/zsh-matches";
    auto const run = run_process({CORVEL_ZSH, "-f", CORVEL_ZSH_HARNESS, script, output, line, shown}, "", fixture_);
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    return split(text.str(), '\n');
  }

  std::vector<std::string> complete_in_fish(std::string const& script, std::string const& line) {
    return lines_of(run_process(
        {CORVEL_FISH, "--no-config", "-c", "source $argv[1]; complete -C$argv[2]", script, line}, "", fixture_));
  }

  std::vector<std::string> lines_of(corvel_test::ProcessResult const& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = split(run.out, '\n');
    lines.erase(std::remove(lines.begin(), lines.end(), ""), lines.end());
    return lines;
  }

  // Each option offered with a description, and the description as the shell shows it.
  std::map<std::string, std::string> descriptions(std::string const& script, std::string const& line) {
    std::map<std::string, std::string> found;
    std::string const shell = GetParam();
    if (shell == "bash") {
      for (std::string const& candidate : complete_in_bash(script, line))
        if (candidate.find(' ') != std::string::npos || candidate.find('\t') != std::string::npos) found[candidate] = "";
    }
    if (shell == "fish") {
      for (std::string const& candidate : complete_in_fish(script, line)) {
        std::size_t const tab = candidate.find('\t');
        if (tab != std::string::npos) found[candidate.substr(0, tab)] = candidate.substr(tab + 1);
      }
    }
    if (shell == "zsh") {
      std::string const shown_path = make_temporary_directory() + "/shown";
      complete_in_zsh(script, line, shown_path);
      std::ifstream in(shown_path);
      // _describe shows "name  -- description", the names padded to one width.
      for (std::string shown; std::getline(in, shown);) {
        std::size_t const dashes = shown.find(" -- ");
        if (dashes == std::string::npos) continue;
        std::string name = shown.substr(0, dashes);
        name.erase(name.find_last_not_of(' ') + 1);
        found[name] = shown.substr(dashes + 4);
      }
    }
    return found;
  }

  // fish shows a candidate that starts with "." only for a word that does too, as it
  // does with hidden files.
  Candidates as_offered(Candidates expected, std::string const& line) const {
    std::string const word = current_word_of(line);
    if (GetParam() != "fish" || word.rfind(".", 0) == 0) return expected;
    for (auto it = expected.begin(); it != expected.end();) it = it->rfind(".", 0) == 0 ? expected.erase(it) : ++it;
    return expected;
  }

  void expect_fixture_untouched() {
    std::vector<std::string> expected = kFixtureFiles;
    expected.insert(expected.end(), kFixtureDirectories.begin(), kFixtureDirectories.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(directory_entries(fixture_), expected) << "completion ran a command";
  }

  std::string fixture_, scripts_;
};

Candidates const kFiles = {"alpha.txt", "beta.log", "data", "docs"};

TEST_P(Completion, OffersWhatTheUsageAllowsWhereItAllowsIt) {
  std::string const script = script_for(kSnapHelp, "snap");
  std::vector<Case> const cases = {
      // Commands where the usage has them; file names where a free argument stands, as
      // the shells offer by default.
      {"snap ", {"create", "list", "restore"}},
      {"snap re", {"restore"}},
      {"snap create ", kFiles},
      {"snap restore ", kFiles},
      // A path argument offers file names.
      {"snap create n ", kFiles},
      {"snap create n d", {"data", "docs"}},
      {"snap create n a b ", kFiles},
      // Options of the usage line that the words so far have chosen.
      {"snap create n -", {"--compress", "--exclude", "--verbose", "-v"}},
      {"snap restore n -", {"--target", "--dry-run"}},
      {"snap list --", {"--long", "--verbose"}},
      {"snap -", {"-h", "--help", "--version", "-v", "--verbose", "--compress", "--exclude", "--long", "--target",
                  "--dry-run"}},
      // An option that cannot repeat is not offered again; one that can is.
      {"snap list --long -", {"-v", "--verbose"}},
      {"snap list -v --verbose -", {"-v", "--verbose", "--long"}},
      {"snap create n --compress 6 --", {"--exclude", "--verbose"}},
      {"snap create n --exclude x --ex", {"--exclude"}},
      // An option's argument: its default, and directories for a <dir>.
      {"snap create n --compress ", {"6"}},
      {"snap create n --compress=", {"6"}},
      {"snap restore n --target ", {".", "data", "docs"}},
      {"snap restore n --target=d", {"data", "docs"}},
      // The word after an option's argument is positional again.
      {"snap create n --compress 6 ", kFiles},
      // An option typed so far keeps only the usage lines that hold it.
      {"snap --version ", {}},
      {"snap --long ", {"list"}},
      {"snap -v ", {"create", "list"}},
      {"snap --long -", {"-v", "--verbose"}},
      {"snap restore n --target x -", {"--dry-run"}},
      // Stacked short options, and words that fit no usage line.
      {"snap list -vv -", {"-v", "--verbose", "--long"}},
      {"snap list extra ", {}},
      {"snap bogus -", {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(complete(script, c.line), as_offered(c.expected, c.line));
  }
  expect_fixture_untouched();
}

TEST_P(Completion, NamesAndDefaultsFromTheHelpTextAreOnlyData) {
  std::string const script = script_for(kEvilHelp, "evil");
  std::vector<Case> const cases = {
      {"evil ", {"`touch${IFS}pwned1`", "';touch${IFS}pwned3;'", "\"\\\";touch${IFS}pwned4;\\\"\""}},
      {"evil -", {"--x';touch${IFS}pwned2;'", "--opt"}},
      {"evil --opt ", {"$(touch pwned5)"}},
      {"evil --opt=", {"$(touch pwned5)"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(complete(script, c.line), c.expected);
  }
  expect_fixture_untouched();
  EXPECT_EQ(directory_entries(scripts_).size(), GetParam() == "zsh" ? 3u : 2u);
}

// Choices between options, and descriptions that are code in some shell.
std::string const kChoiceHelp =
    "Manage packages.\n\n"
    "Usage:\n"
    "  pkg list [--long] [--installed | --available] [-v...]\n"
    "  pkg info <name> [--installed | --available]\n"
    "  pkg remove <name>... [--purge | --keep-config] [--dry-run] [--log=<where>]\n\n"
    "Options:\n"
    "  --long         Show $(touch pwned1) `touch pwned2`.\n"
    "  --installed    Only ';touch pwned3;' ones.\n"
    "  --available    Only \"$(touch pwned4)\" \\ %s ones.\n"
    "  -v             More.\n"
    "  --purge        Remove the configuration too.\n"
    "  --keep-config  Keep the configuration:\n"
    "                 it stays in /etc.\n"
    "  --dry-run      Only show what would go.\n";

TEST_P(Completion, AChoiceTypedRulesOutItsOtherBranches) {
  std::string const script = script_for(kChoiceHelp, "pkg");
  std::vector<Case> const cases = {
      {"pkg list -", {"--long", "--installed", "--available", "-v"}},
      {"pkg list --installed -", {"--long", "-v"}},
      {"pkg list --available --long -", {"-v"}},
      {"pkg info n --available -", {}},
      {"pkg remove n --purge -", {"--dry-run", "--log"}},
      {"pkg remove n --keep-config --dry-run --", {"--log"}},
      // A typed option still narrows by line.
      {"pkg --installed ", {"info", "list"}},
      {"pkg --installed -", {"--long", "-v"}},
      // Default file completion: an argument of no known kind, and an option's argument
      // of no known kind without a default.
      {"pkg info ", kFiles},
      {"pkg remove n --log ", kFiles},
      {"pkg remove n --log=a", {"alpha.txt"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(complete(script, c.line), as_offered(c.expected, c.line));
  }
  expect_fixture_untouched();
}

TEST_P(Completion, OptionsComeWithTheirDescriptionsWhereTheShellShowsThem) {
  std::string const script = script_for(kChoiceHelp, "pkg");
  std::map<std::string, std::string> const expected = {
      {"--long", "Show $(touch pwned1) `touch pwned2`."},
      {"--installed", "Only ';touch pwned3;' ones."},
      {"--available", "Only \"$(touch pwned4)\" \\ %s ones."},
      {"-v", "More."},
  };
  std::map<std::string, std::string> const shown = descriptions(script, "pkg list -");
  if (GetParam() == "bash") {
    // bash lists the names alone.
    EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
  } else {
    EXPECT_EQ(shown, expected);
  }
  // The hostile help text's description, which is code in every shell, is shown as it is.
  std::string const evil = script_for(kEvilHelp, "evil");
  if (GetParam() != "bash") {
    EXPECT_EQ(descriptions(evil, "evil -").at("--opt"), "A value [default: $(touch pwned5)].");
  }
  // A description over two lines is shown on one.
  if (GetParam() != "bash") {
    EXPECT_EQ(descriptions(script, "pkg remove n --k").at("--keep-config"), "Keep the configuration: it stays in /etc.");
  }
  expect_fixture_untouched();
}

// corvel's own completion scripts, which the build makes from its help text.
TEST_P(Completion, CorvelCompletesItself) {
  std::string const shell = GetParam();
  std::string const script = scripts_ + "/" + (shell == "zsh" ? "_corvel" : "corvel." + shell);
  std::ifstream in(std::string(CORVEL_OWN_DOCUMENTS) + "/" +
                   (shell == "zsh" ? "_corvel" : shell == "bash" ? "corvel.bash" : "corvel.fish"));
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_FALSE(text.str().empty());
  write_file(script, text.str());
  EXPECT_EQ(complete(script, "corvel "), (Candidates{"completion", "lint", "man", "parse"}));
  EXPECT_EQ(complete(script, "corvel completion "), (Candidates{"bash", "fish", "zsh"}));
  EXPECT_EQ(complete(script, "corvel parse --js"), (Candidates{"--json"}));
  EXPECT_EQ(complete(script, "corvel parse --fish --pre"), (Candidates{"--prefix"}));
}

// With bash-completion loaded, its _init_completion reads the words and file names come
// from its _filedir, which reads a quoted word as the shell would ('d finds data and
// docs; compgen alone finds nothing).
TEST(BashCompletionLoaded, WordsAndFileNamesComeFromItsHelpers) {
  if (std::string(CORVEL_BASH_COMPLETION).empty()) GTEST_SKIP() << "bash-completion is not installed";
  std::string const fixture = make_temporary_directory();
  for (auto const& file : kFixtureFiles) write_file(fixture + "/" + file, "");
  for (auto const& directory : kFixtureDirectories)
    ASSERT_EQ(run_process({"/bin/mkdir", fixture + "/" + directory}).status, 0);
  std::string const scripts = make_temporary_directory();
  write_file(scripts + "/help.txt", kSnapHelp);
  auto const made = run_process({CORVEL_TOOL, "completion", "bash", scripts + "/help.txt"});
  ASSERT_EQ(made.status, 0) << made.err;
  write_file(scripts + "/snap.bash", made.out);
  struct WordsCase {
    std::vector<std::string> words;
    Candidates expected;
  };
  std::vector<WordsCase> const cases = {
      {{"snap", "create", "n", "'d"}, {"data", "docs"}},
      {{"snap", "create", "n", ""}, {"alpha.txt", "beta.log", "data", "docs"}},
      {{"snap", "restore", "n", "--target", ""}, {".", "data", "docs"}},
      {{"snap", "create", "n", "-"}, {"--compress", "--exclude", "--verbose", "-v"}},
      // _init_completion keeps "--target=d" one word; the reply is the part after the "=",
      // which bash replaces. It also completes after a redirection.
      {{"snap", "restore", "n", "--target=d"}, {"data", "docs"}},
      {{"snap", "create", "n", "--compress", "6", "-"}, {"--exclude", "--verbose", "-v"}},
      {{"snap", ">", "a"}, {"alpha.txt"}},
  };
  std::string const code =
      "source \"$1\"; source \"$2\"; shift 2\n"
      "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}\n"
      "declare -F _filedir >/dev/null || exit 3\n"
      "_corvel_complete_snap snap \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
      "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  for (WordsCase const& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    std::vector<std::string> argv = {CORVEL_BASH, "--norc", "--noprofile", "-c", code, "bash", CORVEL_BASH_COMPLETION,
                                     scripts + "/snap.bash"};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    auto const run = run_process(argv, "", fixture);
    EXPECT_EQ(run.status, 0) << run.err;
    Candidates got;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) got.insert(line);
    EXPECT_EQ(got, c.expected);
  }
}

std::string shell_name(::testing::TestParamInfo<std::string> const& shell) { return shell.param; }

INSTANTIATE_TEST_SUITE_P(Shells, Completion, ::testing::Values("bash", "zsh", "fish"), shell_name);

}  // namespace
