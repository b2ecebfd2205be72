// The completion model of a usage, compared as a compact dump: one line per state with
// its commands (where they lead @ the usage lines that have them), the state after any
// other word, the lines where a file or directory argument may come, and the allowed
// options (@ the lines that allow them); then the lines that hold each option.
#include "completion_model.h"
#include "usage_model.h"

#include <docopt/docopt.h>

#include <gtest/gtest.h>

namespace {

using namespace corvel::cli;

std::string option_name(OptionModel const& option) {
  return option.long_name.empty() ? option.short_name : option.long_name;
}

std::string dump(CompletionModel const& model) {
  std::string text;
  for (std::size_t s = 0; s < model.states.size(); ++s) {
    CompletionState const& state = model.states[s];
    text += std::to_string(s) + ":";
    for (auto const& command : state.commands)
      text += " " + command.word + ">" + std::to_string(command.next) + "@" + std::to_string(command.lines);
    text += " other>" + (state.other == CompletionState::none ? std::string("x") : std::to_string(state.other));
    if (state.file_lines) text += " file@" + std::to_string(state.file_lines);
    if (state.directory_lines) text += " dir@" + std::to_string(state.directory_lines);
    text += " [";
    auto const options = allowed_options(model, state);
    for (std::size_t i = 0; i < options.size(); ++i)
      text += (i ? " " : "") + option_name(model.options[options[i].first]) + "@" + std::to_string(options[i].second);
    text += "]\n";
  }
  text += "options:";
  for (std::size_t o = 0; o < model.options.size(); ++o)
    text += " " + option_name(model.options[o]) + "@" + std::to_string(model.option_lines[o]);
  return text + "\n";
}

std::string model_of(std::string const& doc) { return dump(build_completion_model(read_help_model(doc))); }

TEST(CompletionModel, StatesOfUsages) {
  struct Case {
    char const* doc;
    char const* states;
  };
  Case const cases[] = {
      // Options belong to the usage line they are on: after "list", --force is gone,
      // and after "add" the -v of the other line is too.
      {"Usage:\n  tool [--verbose] add <name> [--force]\n  tool list [-v...]\n",
       "0: add>1@1 list>2@2 other>x [--verbose@1 --force@1 -v@2]\n"
       "1: other>3 [--verbose@1 --force@1]\n"
       "2: other>x [-v@2]\n"
       "3: other>x [--verbose@1 --force@1]\n"
       "options: --verbose@1 --force@1 -v@2\n"},
      // Lines that hold only options: typing one of them rules out the others.
      {"Usage:\n  t (-h | --help)\n  t --version\n  t go [-v]\n",
       "0: go>1@4 other>x [-h@1 --help@1 --version@2 -v@4]\n"
       "1: other>x [-v@4]\n"
       "options: -h@1 --help@1 --version@2 -v@4\n"},
      // A command word is also an argument where an argument may stand.
      {"Usage: tool [<file>] go\n",
       "0: go>1@1 other>2 file@1 []\n"
       "1: go>3@1 other>x []\n"
       "2: go>3@1 other>x []\n"
       "3: other>x []\n"
       "options:\n"},
      // Repetition loops; [options] brings the described options the usage leaves out.
      {"Usage: tool [options] <dir>...\n\nOptions:\n  -q  Quiet.\n  --out=<path>  Where [default: o].\n",
       "0: other>1 dir@1 [-q@1 --out@1]\n"
       "1: other>1 dir@1 [-q@1 --out@1]\n"
       "options: -q@1 --out@1\n"},
      // An option inside one branch of an inner choice is allowed only on that way.
      {"Usage: tool (a [-x] | b) c\n",
       "0: a>1@1 b>2@1 other>x [-x@1]\n"
       "1: c>3@1 other>x [-x@1]\n"
       "2: c>4@1 other>x []\n"
       "3: other>x [-x@1]\n"
       "4: other>x []\n"
       "options: -x@1\n"},
  };
  for (Case const& c : cases) EXPECT_EQ(model_of(c.doc), c.states) << c.doc;
}

TEST(CompletionModel, OptionsCarryArgumentsRepetitionAndDefaults) {
  HelpModel const help = read_help_model(
      "Usage: tool [-v...] [--exclude=<pattern>...] [-o FILE] [--level=<n>] [--tags=<t>...]\n\n"
      "Options:\n  -o FILE, --output=FILE  Where.\n  --level=<n>  How much [default: 3].\n"
      "  --tags=<t>  Tags [default: a b].\n");
  CompletionModel const model = build_completion_model(help);
  ASSERT_EQ(model.options.size(), 5u);
  auto const find = [&](char const* name) -> std::size_t {
    for (std::size_t i = 0; i < model.options.size(); ++i)
      if (option_name(model.options[i]) == name) return i;
    ADD_FAILURE() << name;
    return 0;
  };
  OptionModel const& v = model.options[find("-v")];
  EXPECT_FALSE(v.takes_argument);
  EXPECT_TRUE(v.repeatable);
  OptionModel const& exclude = model.options[find("--exclude")];
  EXPECT_TRUE(exclude.takes_argument);
  EXPECT_TRUE(exclude.repeatable);
  EXPECT_EQ(exclude.argument_name, "<pattern>");
  std::size_t const output = find("--output");
  EXPECT_EQ(model.options[output].short_name, "-o");
  EXPECT_FALSE(model.options[output].repeatable);
  EXPECT_EQ(model.option_values[output], ValueKind::file);
  EXPECT_EQ(model.options[find("--level")].defaults, std::vector<std::string>{"3"});
  EXPECT_EQ(model.options[find("--tags")].defaults, (std::vector<std::string>{"a", "b"}));
}

TEST(CompletionModel, FaultyHelpTextsThrowTheLanguageError) {
  EXPECT_THROW(read_help_model("no usage"), docopt::DocoptLanguageError);
  EXPECT_THROW(read_help_model("Usage: a (b"), docopt::DocoptLanguageError);
  EXPECT_THROW(read_help_model("Usage: a --x=<y>\n\nOptions:\n  --x  Flag.\n"), docopt::DocoptLanguageError);
}

TEST(CompletionModel, AUsageWithTooManyWaysIsRefused) {
  // Whether a word was an x n words back decides what may follow: 2^n states.
  auto const usage = [](int n) {
    std::string doc = "Usage: t [(x | y)...] x";
    for (int i = 0; i < n; ++i) doc += " (x | y)";
    return doc;
  };
  static_assert(max_completion_states < 512);
  EXPECT_THROW(build_completion_model(read_help_model(usage(9))), CompletionTooLarge);
  EXPECT_GT(build_completion_model(read_help_model(usage(6))).states.size(), 64u);
}

TEST(ValueKind, ArgumentNamesThatSuggestPaths) {
  struct Case {
    char const* name;
    ValueKind kind;
  };
  Case const cases[] = {
      {"<file>", ValueKind::file},       {"FILE", ValueKind::file},         {"<input-file>", ValueKind::file},
      {"<paths>", ValueKind::file},      {"<config_path>", ValueKind::file}, {"<filename>", ValueKind::file},
      {"<dir>", ValueKind::directory},   {"DIRECTORY", ValueKind::directory}, {"<output-dir>", ValueKind::directory},
      {"<folder>", ValueKind::directory}, {"<dir-or-file>", ValueKind::file}, {"<profile>", ValueKind::none},
      {"<name>", ValueKind::none},       {"<direction>", ValueKind::none},  {"N", ValueKind::none},
      {"", ValueKind::none},
  };
  for (Case const& c : cases) EXPECT_EQ(value_kind_of(c.name), c.kind) << c.name;
}

}  // namespace

namespace {

std::string many_lines(int lines, char const* line_tail, int options) {
  std::string doc = "Usage:\n";
  for (int i = 0; i < lines; ++i) doc += "  t c" + std::to_string(i) + line_tail + "\n";
  doc += "\nOptions:\n";
  for (int j = 0; j < options; ++j) doc += "  --o" + std::to_string(j) + "  Option " + std::to_string(j) + ".\n";
  return doc;
}

// Large help texts that are plain get their model; the work grows with the help text.
TEST(CompletionModel, LargePlainUsagesAreNotRefused) {
  CompletionModel const plain = build_completion_model(read_help_model(many_lines(1000, " <name> [--force] <path>", 0)));
  EXPECT_GT(plain.states.size(), 1000u);

  // One "[options]" on every line is one node of the help model, and one group.
  HelpModel const help = read_help_model(many_lines(1000, " [options] <x>", 2000));
  EXPECT_LT(help.nodes.size(), 10000u);
  CompletionModel const shared = build_completion_model(help);
  EXPECT_EQ(shared.groups.size(), 1u);
  EXPECT_EQ(shared.groups[0].size(), 2000u);
  EXPECT_EQ(allowed_options(shared, shared.states[0]).size(), 2000u);
}

TEST(CompletionModel, HostileUsagesAreRefusedWithinTheirBudget) {
  std::string arguments = "Usage: t";
  for (int i = 0; i < 10000; ++i) arguments += " [<a" + std::to_string(i) + ">]";
  EXPECT_THROW(build_completion_model(read_help_model(arguments + "\n")), CompletionTooLarge);
}

// Each option that stands once in a branch of an unrepeated choice, with its line.
TEST(CompletionModel, ExclusiveOptionsOfChoices) {
  auto const exclusive = [](char const* doc) {
    CompletionModel const model = build_completion_model(read_help_model(doc));
    std::string text;
    for (ExclusiveOption const& x : model.exclusive) {
      OptionModel const& option = model.options[x.option];
      text += (option.long_name.empty() ? option.short_name : option.long_name) + ":" + std::to_string(x.choice) + "." +
              std::to_string(x.branch) + "@" + std::to_string(x.line) + " ";
    }
    return text;
  };
  EXPECT_EQ(exclusive("Usage:\n  t a [--x | --y]\n  t b [--x | --z]\n"), "--x:0.0@1 --y:0.1@1 --x:1.0@2 --z:1.1@2 ");
  // Repeated, or standing twice on the line: no longer exclusive.
  EXPECT_EQ(exclusive("Usage: t [--x | --y]...\n"), "");
  EXPECT_EQ(exclusive("Usage: t [--x | --y] [--x]\n"), "--y:0.1@1 ");
  // [options] brings only the options the usage leaves out, so --x and --y stay apart.
  EXPECT_EQ(exclusive("Usage: t [options] (--x | --y)\n\nOptions:\n  --x  X.\n  --y  Y.\n  --z  Z.\n"),
            "--x:0.0@1 --y:0.1@1 ");
  // Nested choices: each level counts.
  EXPECT_EQ(exclusive("Usage: t [(--a | --b) | --c]\n"), "--a:0.0@1 --a:1.0@1 --b:0.0@1 --b:1.1@1 --c:0.1@1 ");
}

}  // namespace
