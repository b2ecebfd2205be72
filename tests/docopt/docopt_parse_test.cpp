// Whole parses through the public entry point, as a table: help text, arguments, flags,
// and the expected result map or exception.
#include <docopt/docopt.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Args = std::vector<std::string>;

std::string dump(std::map<std::string, docopt::value> const& result) {
  std::ostringstream out;
  bool first = true;
  for (auto const& [name, v] : result) {
    if (!first) out << ' ';
    first = false;
    out << name << '=' << v;
  }
  return out.str();
}

// "map: ..." for a result, or "<ExceptionType>: message".
std::string outcome(std::string const& doc, Args const& argv, bool help = true, bool version = false,
                    bool options_first = false) {
  try {
    return "map: " + dump(docopt::docopt_parse(doc, argv, help, version, options_first));
  } catch (docopt::DocoptLanguageError const& e) {
    return std::string("DocoptLanguageError: ") + e.what();
  } catch (docopt::DocoptArgumentError const& e) {
    return std::string("DocoptArgumentError: ") + e.what();
  } catch (docopt::DocoptExitHelp const& e) {
    return std::string("DocoptExitHelp: ") + e.what();
  } catch (docopt::DocoptExitVersion const& e) {
    return std::string("DocoptExitVersion: ") + e.what();
  }
}

constexpr char kTool[] =
    "Usage:\n"
    "  tool add <name>... [--force]\n"
    "  tool list [-v...]\n"
    "\n"
    "Options:\n"
    "  -f --force    Overwrite.\n"
    "  -v            More output.\n";

TEST(DocoptParse, TheToolExample) {
  EXPECT_EQ(outcome(kTool, {"add", "a", "b", "--force"}),
            "map: --force=true -v=0 <name>=[\"a\", \"b\"] add=true list=false");
  EXPECT_EQ(outcome(kTool, {"list", "-v", "-v"}), "map: --force=false -v=2 <name>=[] add=false list=true");
  EXPECT_EQ(outcome(kTool, {"list", "x"}), "DocoptArgumentError: Unexpected argument: list, x");
  EXPECT_EQ(outcome(kTool, {"remove"}), "DocoptArgumentError: Arguments did not match expected patterns");
  EXPECT_EQ(outcome(kTool, {"add", "n", "-f"}), "map: --force=true -v=0 <name>=[\"n\"] add=true list=false");
}

struct Case {
  char const* what;
  std::string doc;
  Args argv;
  bool help, version, options_first;
  std::string expected;
};

class WholeParse : public ::testing::TestWithParam<Case> {};

TEST_P(WholeParse, GivesTheExpectedOutcome) {
  Case const& c = GetParam();
  EXPECT_EQ(outcome(c.doc, c.argv, c.help, c.version, c.options_first), c.expected) << c.what;
}

std::string const kOptional = "usage: prog [-v] [--out=<f>] [<x>]\n\noptions:\n  --out=<f>  Target [default: a.txt]\n";
std::string const kVersioned = "usage: prog [--version] <x>\n";
std::string const kAbbrev = "usage: prog [--verbose] [--version] [--verb]\n";

Case const kCases[] = {
    // Finding the usage section.
    {"no usage section", "Options:\n  -v  Verbose.\n", {}, true, false, false,
     "DocoptLanguageError: 'usage:' (case-insensitive) not found."},
    {"heading in capitals", "USAGE: prog", {}, true, false, false, "map: "},
    {"two usage sections", "usage: a\n\nusage: b [-x\n", {}, true, false, false,
     "DocoptLanguageError: More than one 'usage:' (case-insensitive)."},
    {"empty help text", "", {}, true, false, false, "DocoptLanguageError: 'usage:' (case-insensitive) not found."},
    {"earlier colon on the usage line", "Tool: usage: prog <x>", {"prog", "a"}, true, false, false,
     "map: <x>=\"a\" prog=true"},

    // Faults of the help text.
    {"stray bracket", "usage: prog a )", {}, true, false, false, "DocoptLanguageError: Unexpected ending: ')'"},
    {"unclosed bracket", "usage: prog [a", {}, true, false, false, "DocoptLanguageError: Mismatched '['"},
    {"unclosed parenthesis", "usage: prog (a", {}, true, false, false, "DocoptLanguageError: Mismatched '('"},
    {"ambiguous short option in the usage", "usage: prog -x\n\noptions:\n  -x  One.\n  -x  Two.\n", {}, true,
     false, false, "DocoptLanguageError: -x is specified ambiguously 2 times"},
    {"duplicate long option in the usage", "usage: prog --x\n\noptions:\n  --x  One.\n  --x  Two.\n", {}, true,
     false, false, "DocoptLanguageError: '--x' is not a unique prefix: --x, --x"},
    {"usage option lacks its argument", "usage: prog --out --\n\noptions:\n  --out=<f>  Target.\n", {}, true,
     false, false, "DocoptLanguageError: --out requires an argument"},
    {"usage option takes the next token as its argument", "usage: prog --out\n\noptions:\n  --out=<f>  Target.\n",
     {}, true, false, false, "DocoptLanguageError: Mismatched '('"},

    // Help and version requests.
    {"help wins over a mismatch", "usage: prog <x>", {"-h", "a", "b"}, true, false, false,
     "DocoptExitHelp: Docopt --help argument encountered"},
    {"--help", "usage: prog <x>", {"--help"}, true, false, false,
     "DocoptExitHelp: Docopt --help argument encountered"},
    {"help off: -h is an ordinary option", "usage: prog [<x>]", {"-h"}, false, false, false,
     "DocoptArgumentError: Unexpected argument: -h"},
    {"help before version", kVersioned, {"--version", "-h"}, true, true, false,
     "DocoptExitHelp: Docopt --help argument encountered"},
    {"version", kVersioned, {"--version"}, true, true, false,
     "DocoptExitVersion: Docopt --version argument encountered"},
    {"version off: --version is matched", kVersioned, {"--version", "a"}, true, false, false,
     "map: --version=true <x>=\"a\""},
    {"-h after -- is a word", "usage: prog [--] <x>", {"--", "-h"}, true, false, false,
     "map: --=true <x>=\"-h\""},

    // Defaults, abbreviations, counters and lists.
    {"all optional, nothing given", kOptional, {}, true, false, false,
     "map: --out=\"a.txt\" -v=false <x>=null"},
    {"option argument given", kOptional, {"-v", "--out", "b.txt", "w"}, true, false, false,
     "map: --out=\"b.txt\" -v=true <x>=\"w\""},
    {"abbreviation", kAbbrev, {"--verbo"}, true, false, false,
     "map: --verb=false --verbose=true --version=false"},
    {"exact name wins over abbreviation", kAbbrev, {"--verb"}, true, false, false,
     "map: --verb=true --verbose=false --version=false"},
    {"ambiguous abbreviation", kAbbrev, {"--ver"}, true, false, false,
     "DocoptArgumentError: '--ver' is not a unique prefix: --verbose, --version, --verb"},
    {"flag given an argument", "usage: prog [--flag]", {"--flag=1"}, true, false, false,
     "DocoptArgumentError: --flag must not have an argument"},
    {"option argument missing", "usage: prog [--out=<f>]", {"--out"}, true, false, false,
     "DocoptArgumentError: --out requires an argument"},
    {"short option argument missing", "usage: prog [-o <f>]\n\noptions:\n  -o <f>  Out.\n", {"-o"}, true, false,
     false, "DocoptArgumentError: -o requires an argument"},
    {"stacked short options", "usage: prog [-abc]", {"-ca"}, true, false, false, "map: -a=true -b=false -c=true"},
    {"repeated option with a default list", "usage: prog [--path=<p>]...\n\noptions:\n  --path=<p>  [default: a b]\n",
     {}, true, false, false, "map: --path=[\"a\", \"b\"]"},
    {"repeated option collects", "usage: prog [--path=<p>]...\n\noptions:\n  --path=<p>  [default: a b]\n",
     {"--path=x", "--path", "y"}, true, false, false, "map: --path=[\"x\", \"y\"]"},
    {"counted command", "usage: prog go go", {"go", "go"}, true, false, false, "map: go=2"},
    {"negative number is a short option", "usage: prog <n>", {"-5"}, true, false, false,
     "DocoptArgumentError: Arguments did not match expected patterns"},

    // The options shortcut.
    {"shortcut takes the options the usage leaves out",
     "usage: prog [options] -a\n\noptions:\n  -a  A.\n  -b  B.\n  --cee  C.\n", {"-b", "-a"}, true, false, false,
     "map: --cee=false -a=true -b=true"},
    {"two shortcuts share their options",
     "usage: prog [options] go [options]\n\noptions:\n  -b  B.\n", {"-b", "go", "-b"}, true, false, false,
     "map: -b=2 go=true"},
    {"described but unused option", "usage: prog\n\noptions:\n  -q  Quiet.\n", {"-q"}, true, false, false,
     "DocoptArgumentError: Unexpected argument: -q"},

    // "--" and options_first.
    {"-- makes words of the rest", "usage: prog [-v] [--] [<x>...]", {"--", "-v", "x"}, true, false, false,
     "map: --=true -v=false <x>=[\"-v\", \"x\"]"},
    {"options_first stops at the first word", "usage: prog [-v] <cmd> [<args>...]",
     {"-v", "run", "-x", "--", "y"}, true, false, true, "map: -v=true <args>=[\"-x\", \"--\", \"y\"] <cmd>=\"run\""},
    {"without options_first a later option is resolved", "usage: prog [-v] <cmd> [<args>...]", {"run", "-v"},
     true, false, false, "map: -v=true <args>=[] <cmd>=\"run\""},

    // What the README's "How the parser reads your help text" says, with its examples.
    {"-- without [--] is kept as a word", "usage: prog [<file>...]", {"--", "-x"}, true, false, false,
     "map: <file>=[\"--\", \"-x\"]"},
    {"-- without [--] counts as an argument", "usage: prog <file>", {"--", "x"}, true, false, false,
     "DocoptArgumentError: Unexpected argument: --, x"},
    {"an option of [options] is a flag", "usage: prog [options]\n\noptions:\n  -v  More output.\n", {"-v", "-v"},
     true, false, false, "DocoptArgumentError: Unexpected argument: -v, -v"},
    {"an option of [options] that takes a value takes one",
     "usage: prog [options]\n\noptions:\n  -o <file>  Output.\n", {"-o", "a", "-o", "b"}, true, false, false,
     "DocoptArgumentError: Unexpected argument: -o, a, -o, b"},
    {"an option of [options] repeated by the usage counts",
     "usage: prog [options] [-v...]\n\noptions:\n  -v  More output.\n", {"-v", "-v"}, true, false, false,
     "map: -v=2"},
    {"a name used with ... is a list where it stands alone", "usage: prog add <name>...\n       prog show <name>",
     {"show", "x"}, true, false, false, "map: <name>=[\"x\"] add=false show=true"},
    {"options_first: an option after the command is a word", "usage: prog [-v] <command> [<args>...]",
     {"run", "-v"}, true, false, true, "map: -v=false <args>=[\"-v\"] <command>=\"run\""},
};

INSTANTIATE_TEST_SUITE_P(Table, WholeParse, ::testing::ValuesIn(kCases));

TEST(DocoptParse, SameResultsOnManyThreads) {
  std::vector<Args> const inputs = {{"add", "a", "b", "--force"}, {"list", "-v", "-v"}, {"list", "x"}, {"remove"}};
  std::vector<std::string> expected;
  for (auto const& argv : inputs) expected.push_back(outcome(kTool, argv));

  std::vector<std::vector<std::string>> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round)
        for (auto const& argv : inputs) seen[t].push_back(outcome(kTool, argv));
    });
  }
  for (auto& thread : threads) thread.join();
  for (auto const& results : seen) {
    ASSERT_EQ(results.size(), 200 * inputs.size());
    for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], expected[i % inputs.size()]);
  }
}

}  // namespace
