// diagnose and lint through the public header: a table per kind of diagnosis and per lint
// warning, help texts that must lint clean, and a walk over the whole-parse tables that
// diagnose must agree with.
#include "hostile_cases.h"
#include "whole_parse_cases.h"

#include <docopt/diagnostics.h>
#include <docopt/docopt.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Args = std::vector<std::string>;
using ::testing::ElementsAreArray;

// The small tool of the README's table of mistakes.
std::string const kTool =
    "Usage:\n"
    "  tool [--verbose] add <name> [--force] [-n <count>]\n"
    "  tool rm <name>...\n"
    "\n"
    "Options:\n"
    "  --verbose    Say what is done.\n"
    "  -f --force   Overwrite an existing entry.\n"
    "  -n <count>   How many copies [default: 1].\n";

// One row of misuse: a help text, the words given to it and the whole answer expected from
// diagnose. The rows must be refused by docopt_parse too, since the agreement tests further down
// walk the same table.
struct DiagnosisCase {
  char const* what;
  std::string doc;
  Args argv;
  // Handed to diagnose as its third argument; when true, the words after the first positional one
  // are no longer read as options, so '-v' in {"a", "-v"} is an extra argument and not an unknown
  // option.
  bool options_first;
  std::string message;
  // Zero-based index into argv of the word at fault. When something is missing at the end there is
  // no such word and the index equals argv.size(): {"rm", "--verbose"} without a name gives 2.
  std::size_t word;
  // Bare names that could replace the word, in the order expected. It stays empty when the message
  // only lists what the usage wants, as in "unknown command 'xyz'; expected add or rm".
  std::vector<std::string> suggestions;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's description when a test
// fails; without it the parameter would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, DiagnosisCase const& c) { return out << c.what; }

// Every text between a pair of single quotes in the message must be a word of argv
// (checked when no word holds a quote itself, where the pairs would be ambiguous).
void expect_quotes_name_words(std::string const& message, Args const& argv) {
  // One word with a quote in it switches the check off for the entire message, not just for that
  // word.
  for (std::string const& word : argv)
    if (word.find('\'') != std::string::npos) return;
  // Quotes are taken strictly in pairs: the first opens, the next one closes, and the search goes
  // on behind the closing one.
  std::size_t open = message.find('\'');
  while (open != std::string::npos) {
    std::size_t const close = message.find('\'', open + 1);
    // This stops the helper at an unpaired quote. Going on with npos would be worse than a wrong
    // result: close + 1 wraps to 0, the search finds the first quote again and the loop never
    // ends. An ASSERT leaves only this function, so the calling test carries on.
    ASSERT_NE(close, std::string::npos) << message;
    // For "unknown option -x in '-fx'" the quotes are at 21 and 25, so the text starts at 22 and
    // has 25 - 21 - 1 = 3 characters: -fx.
    std::string const quoted = message.substr(open + 1, close - open - 1);
    EXPECT_NE(std::find(argv.begin(), argv.end(), quoted), argv.end()) << quoted << " in " << message;
    // Starting one past the closing quote keeps it from being taken as the opening quote of the
    // next pair.
    open = message.find('\'', close + 1);
  }
}

class Diagnosis : public ::testing::TestWithParam<DiagnosisCase> {};

// Compares the complete answer, with the suggestions in their exact order. The row's third flag
// selects the short form of diagnose, which leaves help and version requests on.
TEST_P(Diagnosis, NamesTheWordAndSuggestsTheFix) {
  DiagnosisCase const& c = GetParam();
  std::optional<docopt::diagnosis> const found = docopt::diagnose(c.doc, c.argv, c.options_first);
  // Must be an ASSERT: the lines below dereference the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->message, c.message);
  EXPECT_EQ(found->word, c.word);
  EXPECT_THAT(found->suggestions, ElementsAreArray(c.suggestions));
  expect_quotes_name_words(found->message, c.argv);
}

// --ver is the start of all three names and so ambiguous, while --verbo is the start of --verbose
// alone. That is why {"--verbo", "--ver=1"} is blamed on word 1 and not on word 0.
std::string const kPrefixes = "usage: prog [--verbose] [--version] [--verb]\n";
// Each name has two descriptions, so even its exact spelling is ambiguous. The usage names neither
// option itself, which keeps the help text valid until one of them is given.
std::string const kTwice = "usage: prog [options]\n\noptions:\n  -x  One.\n  -x  Two.\n  --y  One.\n  --y  Two.\n";
// A usage without any command word: with nothing given, the message has to fall back to the first
// missing argument, <src>.
std::string const kCopy = "usage: cp [-r] <src> <dst>\n";
// With only <x> given, all positional words fit and the option alone is missing, so the word index
// is 1, the end of argv.
std::string const kRequiredOption = "usage: prog --out=<file> <x>\n";
// Two lines that get equally far through "go": the earlier one is asked first.
std::string const kTie = "usage:\n  prog go <x>\n  prog <y> z\n";
// For {"a", "q"} both lines take the first word and stop at the second, so the expected words of
// both, b and c, belong in one message.
std::string const kBranches = "usage:\n  prog a b\n  prog a c\n";
// A package tool: five commands beside help and version.
std::string const kPackages =
    "Usage:\n"
    "  pkg install [-j <n>] <name>...\n"
    "  pkg remove <name>...\n"
    "  pkg search <text>\n"
    "  pkg list\n"
    "  pkg config <key> [<value>]\n"
    "  pkg (-h | --help)\n"
    "  pkg --version\n"
    "\n"
    "Options:\n"
    "  -j --jobs=<n>  Parallel jobs [default: 4].\n";
// The usage has no [options], so -q is a known name that no line accepts. This must be told apart
// from an unknown option.
std::string const kDescribedOnly = "usage: prog <x>\n\noptions:\n  -q  Quiet.\n";

// The rows copy kTool and the other texts above. Strings at namespace scope are initialised in the
// order of their definition within a source file, so a text used here has to be defined above the
// table. As an example of the index, the second -j in {"install", "x", "-j", "2", "-j", "3"} is
// word 4, because the value "2" counts as a word of its own.
DiagnosisCase const kDiagnoses[] = {
    // An option that is in neither the descriptions nor the usage.
    {"unknown option, nothing close", kTool, {"add", "foo", "--bogus"}, false, "unknown option '--bogus'", 2, {}},
    {"unknown option, one letter off", kTool, {"add", "foo", "--forse"}, false,
     "unknown option '--forse'; did you mean --force?", 2, {"--force"}},
    {"unknown option, two letters swapped", kTool, {"add", "foo", "--verobse"}, false,
     "unknown option '--verobse'; did you mean --verbose?", 2, {"--verbose"}},
    {"unknown letter in a stack of short options", kTool, {"add", "foo", "-fx"}, false,
     "unknown option -x in '-fx'", 2, {}},
    {"a long option written with one dash", kTool, {"add", "foo", "-force"}, false,
     "unknown option -o in '-force'; did you mean --force?", 2, {"--force"}},
    {"unknown option before another mistake", kTool, {"ad", "--bogus"}, false, "unknown command 'ad'; did you mean add?",
     0, {"add"}},

    // A command word where the line that got furthest wants another.
    {"unknown command, one letter short", kTool, {"ad", "foo"}, false, "unknown command 'ad'; did you mean add?", 0,
     {"add"}},
    // Levenshtein would count two edits, too many for a name of two letters.
    {"unknown command, two letters swapped", kTool, {"mr", "foo"}, false, "unknown command 'mr'; did you mean rm?", 0,
     {"rm"}},
    {"unknown command, nothing close", kTool, {"xyz"}, false, "unknown command 'xyz'; expected add or rm", 0, {}},
    {"both lines stop at the same word: both are asked", kBranches, {"a", "q"}, false,
     "unknown command 'q'; expected b or c", 1, {}},

    // Something missing at the end.
    {"a command needs its argument", kTool, {"add"}, false, "'add' needs <name>", 1, {}},
    {"a repeated argument needs one word", kTool, {"rm", "--verbose"}, false, "'rm' needs <name>", 2, {}},
    {"nothing given", kTool, {}, false, "missing a command: add or rm", 0, {}},
    {"nothing given names the commands only, not help and version", kPackages, {}, false,
     "missing a command: install, remove, search, list or config", 0, {}},
    {"nothing given, and no command to name", kCopy, {}, false, "missing <src>", 0, {}},
    {"nothing given, and -- is no command", "usage:\n  prog -- <x>\n  prog go\n", {}, false, "missing a command: go", 0,
     {}},
    {"nothing given, and only -- before the words", "usage: prog -- <x>\n", {}, false, "missing --", 0, {}},
    {"an argument after an argument", kCopy, {"a"}, false, "missing <dst> after 'a'", 1, {}},
    {"the line that got furthest decides", kTool, {"rm"}, false, "'rm' needs <name>", 1, {}},
    {"a tie goes to the earlier line", kTie, {"go"}, false, "'go' needs <x> or z", 1, {}},
    {"a required option", kRequiredOption, {"a"}, false, "missing --out", 1, {}},
    {"a repetition never gives a word back", "usage: prog <x>... <y>\n", {"a", "b"}, false, "missing <y> after 'b'", 2,
     {}},
    {"an optional group wants all of its parts", "usage: prog [<a> <b>] c\n", {"x"}, false, "missing c after 'x'", 1,
     {}},

    // A positional word too many.
    {"extra word", kTool, {"add", "foo", "bar"}, false, "unexpected argument 'bar'", 2, {}},
    {"extra word after --", "usage: prog [--] <x>\n", {"--", "a", "b"}, false, "unexpected argument 'b'", 2, {}},
    {"options_first makes words of options", "usage: prog <x>\n", {"a", "-v"}, true, "unexpected argument '-v'", 1, {}},

    // Values of options.
    {"an option's value is missing at the end", kTool, {"add", "foo", "-n"}, false, "'-n' needs a value", 2, {}},
    {"an option's value is missing in a stack", kTool, {"add", "foo", "-fn"}, false, "-n in '-fn' needs a value", 2,
     {}},
    {"-- is no value", "usage: prog [--out=<f>] [--] [<x>]\n", {"--out", "--", "x"}, false, "'--out' needs a value", 0,
     {}},
    {"an abbreviation needs a value", "usage: prog [--output=<f>]\n", {"--out"}, false,
     "--output in '--out' needs a value", 0, {}},
    {"a flag given a value", kTool, {"add", "foo", "--force=yes"}, false,
     "'--force=yes' gives a value to --force, which takes none", 2, {}},

    // An option that exists, but not where it was given.
    {"an option of another line", kTool, {"rm", "foo", "--force"}, false,
     "option '--force' does not fit the usage: tool rm <name>...", 2, {}},
    {"an option of another line, by its short name", kTool, {"rm", "foo", "-n", "3"}, false,
     "option '-n' does not fit the usage: tool rm <name>...", 2, {}},
    {"an option given more often than the line takes it", "usage: prog [-v]\n", {"-v", "-v"}, false,
     "'-v' is given more than once", 1, {}},
    {"an option given twice by its short name", kPackages, {"install", "x", "-j", "2", "-j", "3"}, false,
     "--jobs in '-j' is given more than once", 4, {}},
    {"an option given twice by its long name", kPackages, {"install", "--jobs=2", "x", "--jobs", "3"}, false,
     "'--jobs' is given more than once", 3, {}},
    {"a described option that no line takes", kDescribedOnly, {"a", "-q"}, false,
     "option '-q' is described, but no usage line takes it", 1, {}},

    // Ambiguous names.
    {"an ambiguous prefix", kPrefixes, {"--ver"}, false, "'--ver' is ambiguous: it could be --verb, --verbose or --version",
     0, {"--verb", "--verbose", "--version"}},
    {"an ambiguous prefix with a value", kPrefixes, {"--verbo", "--ver=1"}, false,
     "'--ver=1' is ambiguous: it could be --verb, --verbose or --version", 1, {"--verb", "--verbose", "--version"}},
    {"a short option described twice", kTwice, {"-x"}, false, "'-x' is ambiguous: the help text describes -x 2 times", 0,
     {"-x"}},
    {"a long option described twice", kTwice, {"--y"}, false, "'--y' is ambiguous: the help text describes --y 2 times",
     0, {"--y"}},
};

// Without a name generator the tests are numbered by row, so a row inserted in the middle
// renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(Table, Diagnosis, ::testing::ValuesIn(kDiagnoses));

// One row where diagnose must stay silent. It has no field for an expected result because the only
// right answer is an empty optional.
struct FitCase {
  char const* what;
  std::string doc;
  Args argv;
  bool options_first;
};

std::ostream& operator<<(std::ostream& out, FitCase const& c) { return out << c.what; }

class NoDiagnosis : public ::testing::TestWithParam<FitCase> {};

// Silence has two causes in this table: the words match the usage, or they hold a help or version
// request, which ends the matter even when the rest is wrong.
TEST_P(NoDiagnosis, WhenTheArgumentsFitOrAskForHelpOrVersion) {
  FitCase const& c = GetParam();
  EXPECT_EQ(docopt::diagnose(c.doc, c.argv, c.options_first), std::nullopt);
}

// In "-fn 3" the stack holds the flag -f and then -n, which takes the next word as its value.
// {"ad", "--help"} would be an unknown command without its second word, as the table of diagnoses
// shows, so that row proves that the request wins.
FitCase const kFits[] = {
    {"fits the first line", kTool, {"--verbose", "add", "foo", "-fn", "3"}, false},
    {"fits the second line", kTool, {"rm", "a", "b"}, false},
    {"an abbreviation", kTool, {"add", "foo", "--fo"}, false},
    {"help, although the rest does not fit", kTool, {"ad", "--help"}, false},
    {"-h, not described", "usage: prog <x>\n", {"-h"}, false},
    {"--version, not described", "usage: prog <x>\n", {"--version", "a", "b"}, false},
    {"options_first keeps options for the command", "usage: prog <cmd> [<args>...]\n", {"run", "--bogus"}, true},
};

INSTANTIATE_TEST_SUITE_P(Table, NoDiagnosis, ::testing::ValuesIn(kFits));

// With help or version requests off, -h, --help and --version are options like any other:
// a misuse with them is explained, where with the requests on there is nothing to explain.
struct RequestsOffCase {
  char const* what;
  std::string doc;
  Args argv;
  // False switches the handling of help requests off, so -h and --help need a place in the usage
  // like other options. The version flag below does the same for --version.
  bool help;
  bool version;
  std::string message;
  std::size_t word;
};

// Shows the row's description in place of a byte dump when a test fails.
std::ostream& operator<<(std::ostream& out, RequestsOffCase const& c) { return out << c.what; }

class RequestsOff : public ::testing::TestWithParam<RequestsOffCase> {};

// Asks three times about the same words: once with the row's requests off, then with them on by
// default, and last with them on explicitly. Only the first may give a diagnosis, which pins the
// cause to the flags and not to the words.
TEST_P(RequestsOff, TheRequestIsExplainedAsAnOption) {
  RequestsOffCase const& c = GetParam();
  // The long form takes help, version and options_first, in that order. All three are bool, so a
  // swapped pair compiles without complaint.
  std::optional<docopt::diagnosis> const found = docopt::diagnose(c.doc, c.argv, c.help, c.version, false);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->message, c.message);
  EXPECT_EQ(found->word, c.word);
  expect_quotes_name_words(found->message, c.argv);
  // The same arguments ask for help or the version when the requests are on.
  EXPECT_EQ(docopt::diagnose(c.doc, c.argv), std::nullopt);
  // The spelled-out flags must give the same result as the short form above, which fixes the
  // defaults of that form as both requests on.
  EXPECT_EQ(docopt::diagnose(c.doc, c.argv, true, true, false), std::nullopt);
}

// Describes -h --help, but the usage accepts only -v. With help off, the h in '-vh' is therefore a
// known option without a place, and the message calls it by its long name.
std::string const kHelpDescribed = "usage: prog [-v]\n\noptions:\n  -h --help  Help.\n  -v  More.\n";
std::string const kVersionDescribed = "usage: prog <x>\n\noptions:\n  --version  Show it.\n";

// Where one request is under test the other stays on, so the row cannot pass by both being
// ignored. In the row with a choice, --version fills the group and 'a' is left over, hence word 1.
// With both off, two unknown options are given and the first, word 0, is the one reported.
RequestsOffCase const kRequestsOff[] = {
    {"--help, not described, help off", "usage: prog [-v]\n", {"--help"}, false, true, "unknown option '--help'", 0},
    {"-h, not described, help off", "usage: prog [-v]\n", {"-v", "-h"}, false, true, "unknown option '-h'", 1},
    {"-h in a stack, described, help off", kHelpDescribed, {"-vh"}, false, true,
     "option --help in '-vh' is described, but no usage line takes it", 0},
    {"--version, not described, version off", "usage: prog <x>\n", {"a", "--version"}, true, false,
     "unknown option '--version'", 1},
    {"--version, described, version off", kVersionDescribed, {"a", "--version"}, true, false,
     "option '--version' is described, but no usage line takes it", 1},
    {"--version as one side of a choice, version off", "usage: prog (--version | <x>)\n", {"--version", "a"}, true,
     false, "unexpected argument 'a'", 1},
    {"both off", "usage: prog <x>\n", {"--version", "--help"}, false, false, "unknown option '--version'", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, RequestsOff, ::testing::ValuesIn(kRequestsOff));

// A request that is on still ends the explanation, whatever the other flag.
TEST(Diagnose, ARequestThatIsOnIsNoMisuse) {
  // The switched-off flag is the one the words do not ask about, so each line shows that turning
  // off one request leaves the other working.
  EXPECT_EQ(docopt::diagnose("usage: prog <x>\n", {"--help"}, true, false, false), std::nullopt);
  EXPECT_EQ(docopt::diagnose("usage: prog <x>\n", {"--version"}, false, true, false), std::nullopt);
  // options_first is the last flag, as in docopt_parse.
  EXPECT_EQ(docopt::diagnose("usage: prog <cmd> [<args>...]\n", {"run", "--bogus"}, true, true, true), std::nullopt);
  // The counterpart with options_first off: the same words now hold an unknown option, so the
  // silence of the call above is due to the last flag alone.
  EXPECT_TRUE(docopt::diagnose("usage: prog <cmd> [<args>...]\n", {"run", "--bogus"}, true, true, false).has_value());
}

// The fault in the help text has to surface whatever argv holds; the second call even gives the
// word that the open bracket would accept. In the third, -o is described with an argument and so
// takes the closing bracket as its value, which leaves the group open.
TEST(Diagnose, ThrowsForAFaultyHelpText) {
  EXPECT_THROW(docopt::diagnose("no usage here", {}), docopt::DocoptLanguageError);
  EXPECT_THROW(docopt::diagnose("usage: prog [a", {"a"}), docopt::DocoptLanguageError);
  EXPECT_THROW(docopt::diagnose("usage: prog [-o]\n\noptions:\n  -o FILE  Out.\n", {}), docopt::DocoptLanguageError);
}

// ---- lint ---------------------------------------------------------------------------

struct LintCase {
  char const* what;
  std::string doc;
  std::vector<std::string> warnings;  // "line code", in line order
};

std::ostream& operator<<(std::ostream& out, LintCase const& c) { return out << c.what; }

// Reduces each warning to its line and code, such as "4 tab-in-option", so the tables do not
// depend on the wording. The wording is only required to be present and to fit on one line.
std::vector<std::string> lint_lines(std::string const& doc) {
  std::vector<std::string> found;
  for (docopt::lint_warning const& w : docopt::lint(doc)) {
    // These are EXPECTs because an ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_FALSE(w.message.empty()) << w.code;
    EXPECT_EQ(w.message.find('\n'), std::string::npos) << w.message;
    found.push_back(std::to_string(w.line) + " " + w.code);
  }
  return found;
}

class Lint : public ::testing::TestWithParam<LintCase> {};

// ElementsAreArray compares number and order as well as content, so an additional warning fails a
// row just as a missing one does.
TEST_P(Lint, ReportsEachMisleadingPlaceWithItsLine) { EXPECT_THAT(lint_lines(GetParam().doc), ElementsAreArray(GetParam().warnings)); }

LintCase const kLints[] = {
    {"explanation on the next line loses the argument",
     "usage: prog [options]\n\noptions:\n  -o FILE\n          Output [default: x].\n  -q  Quiet.\n",
     {"4 explanation-on-next-line"}},
    {"explanation on the next line loses a flag's name", "usage: prog [options]\n\noptions:\n  -v\n      Verbose.\n",
     {"4 explanation-on-next-line"}},
    {"explanation on the next line that changes nothing",
     "usage: prog [options]\n\noptions:\n  -b <name>, --branch=<name>\n      Branch.\n",
     {}},
    {"a tab between option and argument", "usage: prog [options]\n\noptions:\n  -q  Quiet.\n  -x\tFILE  Size.\n",
     {"5 tab-in-option"}},
    {"a tab before the explanation", "usage: prog [options]\n\noptions:\n  --all\tEverything.\n", {"4 tab-in-option"}},
    {"an option with argument before ]", "usage: prog [-o]\n\noptions:\n  -o FILE  Out.\n",
     {"1 option-swallows-bracket", "1 language-error"}},
    {"an option with argument before )", "usage:\n  prog (-o | -q)\n\noptions:\n  -o FILE  Out.\n  -q  Quiet.\n",
     {"2 option-swallows-bracket"}},
    {"an option with argument at the end of a line", "usage:\n  prog a\n  prog b --out\n\noptions:\n  --out=<f>  Out.\n",
     {"3 option-swallows-bracket", "3 language-error"}},
    {"a described option that no usage line reaches", "usage: prog <x>\n\noptions:\n  -h --help  Help.\n  -q  Quiet.\n",
     {"5 unreachable-option"}},
    {"a default on a flag", "usage: prog [options]\n\noptions:\n  -q  Quiet.\n  --color  Colour [default: yes].\n",
     {"5 default-on-flag"}},
    {"two descriptions of one name",
     "usage: prog [options]\n\noptions:\n  -v --verbose  More.\n  -q  Quiet.\n  --verbose  Again.\n",
     {"6 duplicate-option"}},
    {"CRLF line ends", "Usage: p [-a] <x>\r\n\r\nOptions:\r\n  -a  All.\r\n", {"1 crlf-line-ends"}},
    {"a counter under [options] only", "usage: prog [options] <x>\n\noptions:\n  -v  More output; repeat for more.\n",
     {"4 flag-described-as-counter"}},
    {"a counter shown as -vv", "usage: prog [options]\n\noptions:\n  -v  Verbose (-vv: very).\n",
     {"4 flag-described-as-counter"}},
    {"no usage section", "Options:\n  -q  Quiet.\n", {"1 language-error"}},
    {"two usage sections", "usage: a\n\nusage: b\n", {"3 language-error"}},
    {"an unclosed bracket", "usage:\n  prog a\n  prog [b\n", {"3 language-error"}},
    {"a bracket that closes nothing", "usage:\n  prog a\n  prog b]\n  prog c\n", {"3 language-error"}},
    {"brackets closed in the wrong order", "usage:\n  prog [a\n    b )\n  prog c\n", {"2 language-error"}},
    {"an ambiguous option in the usage", "usage:\n  prog\n  prog -x\n\noptions:\n  -x  One.\n  -x  Two.\n",
     {"3 language-error", "7 duplicate-option"}},

    // One space before the explanation: its words become the option's argument.
    {"an explanation read as the argument", "usage: prog [options]\n\noptions:\n  -f --force Reinstall even if present.\n",
     {"4 argument-looks-like-prose"}},
    {"an explanation read after a proper argument",
     "usage: prog [options]\n\noptions:\n  -q  Quiet.\n  -j --jobs=<n> Parallel jobs [default: 4].\n",
     {"5 argument-looks-like-prose"}},
    {"two spaces before the explanation", "usage: prog [options]\n\noptions:\n  -f --force  Reinstall even if present.\n",
     {}},
    {"a lower-case argument alone", "usage: prog [options]\n\noptions:\n  -o file\n", {}},
    {"upper-case arguments of both names", "usage: prog [options]\n\noptions:\n  -o FILE, --output=FILE  Out.\n", {}},

    // A default the reader does not take.
    {"a default in parentheses", "usage: prog [options]\n\noptions:\n  -n <k>  Count (default: 3).\n",
     {"4 default-not-bracketed"}},
    {"a default without brackets", "usage: prog [options]\n\noptions:\n  -n <k>  Count, default: 3.\n",
     {"4 default-not-bracketed"}},
    {"a default without its colon", "usage: prog [options]\n\noptions:\n  -q  Quiet.\n  -n <k>  Count [Default 3].\n",
     {"5 default-not-bracketed"}},
    {"a default as the reader takes it, in any case",
     "usage: prog [options]\n\noptions:\n  -n <k>  Count [DEFAULT: 3].\n  -m <k>  The default is three.\n", {}},

    // A heading that no options section reads.
    {"a heading without options:", "usage: prog [options]\n\nOption:\n  -q  Quiet.\n", {"3 heading-not-read"}},
    {"a heading that holds options:", "usage: prog [options]\n\nGlobal options:\n  -q  Quiet.\n", {}},
    {"a heading over other lines", "usage: prog [options]\n\nExamples:\n  prog -q\n\noptions:\n  -q  Quiet.\n", {}},
    // What follows the heading is what an options section would read there.
    {"a heading over names and a comma", "usage: prog [options]\n\nFlags:\n  -q, --quiet  Quiet.\n",
     {"3 heading-not-read"}},
    {"a heading over a list of points", "usage: prog [options]\n\nNotes:\n  - one point\n  - another\n", {}},
    {"a heading over a dash of prose", "usage: prog [options]\n\nBut:\n  -- not always\n", {}},
    {"a heading over a line that is not indented", "usage: prog [options]\n\nOption:\n-q  Quiet.\n", {}},
    {"a heading over a line no section takes", "usage: prog [options]\n\nOption:\n  -q  Quiet.\r\n",
     {"4 crlf-line-ends"}},

    // A blank line ends the usage section.
    {"a blank line inside the usage", "usage:\n  prog a\n\n  prog b\n", {"4 usage-cut-by-blank-line"}},
    {"no blank line inside the usage", "usage:\n  prog a\n  prog b\n", {}},
    {"prose after the usage that names the program", "usage: prog a\n\nprog does things.\n", {}},

    // A "--" given on the command line becomes a word of a repeated argument.
    {"a repeated argument without [--]", "usage:\n  prog go\n  prog [-v] <path>...\n",
     {"3 double-dash-becomes-argument"}},
    {"a repeated argument with [--]", "usage: prog [-v] [--] <path>...\n", {}},
    {"a single argument without [--]", "usage: prog [-v] <path>\n", {}},
    {"the tool's lines with repeated arguments", kTool, {"3 double-dash-becomes-argument"}},
    {"the whole-parse tool's line with a repeated argument", whole_parse::kTool, {"2 double-dash-becomes-argument"}},

    // A repeated argument takes every word left, so a word needed after it never comes.
    {"a repeated argument before the word a line needs", "usage: prog [--] <src>... <dst>\n", {"1 never-matches"}},
    {"a repeated argument after the word a line needs", "usage: prog [--] <dst> <src>...\n", {}},
    {"a repeated argument before an option", "usage: prog [--] <src>... --into=<dst>\n", {}},
    {"a repeated argument before a command, in one alternative of a repetition",
     "usage:\n  prog go\n  prog [--] ((<a>... x) | <b>)...\n", {"3 never-matches"}},
};

INSTANTIATE_TEST_SUITE_P(Table, Lint, ::testing::ValuesIn(kLints));

// Each text comes close to a warning without earning it. In the first, the described counter
// really repeats in the usage as [-v...]; in the second, the default belongs to an option with an
// argument; in the third, the usage writes the argument of -o out, so the option does not take the
// next symbol of the group.
std::string const kClean[] = {
    // kTool and whole_parse::kTool warn of a "--" only (double-dash-becomes-argument, in the table above).
    "usage: prog [-v...] [options] <x>\n\noptions:\n  -v  More output; repeat for more.\n  -q  Quiet.\n",
    "usage: prog [--speed=<kn>] [options]\n\noptions:\n  --speed=<kn>  Knots [default: 10].\n  -h --help  Help.\n",
    "Usage: prog (-o <file> | -q)\n\nOptions:\n  -o <file>  Out.\n  -q  Quiet.\n",
};

// The messages of the checks of slips name what was written and what to write.
TEST(Lint, SlipsAreExplainedInOneLine) {
  std::string const doc =
      "usage: prog [options]\n"
      "\n"
      "Option:\n"
      "  -q  Quiet.\n"
      "\n"
      "options:\n"
      "  -f --force Reinstall even if present.\n"
      "  -n <k>  Count (default: 3).\n";
  // The code is put in front of the message so that a failure shows which check spoke. The order
  // is that of the lines in the text.
  std::vector<std::string> messages;
  for (docopt::lint_warning const& w : docopt::lint(doc)) messages.push_back(w.code + ": " + w.message);
  EXPECT_THAT(messages,
              ElementsAreArray(std::vector<std::string>{
                  "heading-not-read: 'Option:' heads option descriptions, but only a heading with 'options:' is read, "
                  "so the options below it are not described",
                  "argument-looks-like-prose: --force takes 'Reinstall' as its argument, so its explanation is read as "
                  "names: put two spaces between the option and its explanation",
                  "default-not-bracketed: -n: '(default: 3)' is not read as a default: write [default: 3]",
              }));
  // A text of its own, because this warning needs a usage section cut in two by a blank line.
  std::vector<docopt::lint_warning> const cut = docopt::lint("usage:\n  prog a\n\n  prog b\n");
  // Guards the access to the first element below.
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].message, "the blank line above ends the usage section, so 'prog b' is no usage line: remove the blank line");
}

TEST(Lint, CleanTextsGiveNoWarning) {
  for (std::string const& doc : kClean) EXPECT_THAT(lint_lines(doc), ElementsAreArray(std::vector<std::string>{})) << doc;
}

// Binary mode keeps line ends as they are in the file, so lint sees a carriage return if there is
// one. A file that cannot be opened yields an empty string, not an error.
std::string read_file(std::filesystem::path const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every ```text block of the README that holds a usage section (at the start of a line), every raw string of the
// example programs, and every benchmark interface.
std::vector<std::string> project_help_texts() {
  // The build has to define this macro as the root of the source tree, since README.md, examples
  // and bench are looked up beneath it.
  std::filesystem::path const root = CORVEL_SOURCE_DIR;
  std::vector<std::string> texts;
  std::string const readme = read_file(root / "README.md");
  // Only blocks that start a line: the indented ones inside lists are fragments.
  for (std::size_t at = readme.find("\n```text\n"); at != std::string::npos; at = readme.find("\n```text\n", at)) {
    // 9 is the length of the searched marker: a line end, three backticks, the four letters of
    // text and another line end.
    std::size_t const begin = at + 9;
    // For a block that is never closed this is npos. The length below then becomes huge and substr
    // cuts it at the end of the file.
    std::size_t const end = readme.find("```", begin);
    std::string block = readme.substr(begin, end - begin);
    // The lower-case copy serves only the search for "usage:"; the block is kept in its own
    // spelling, because lint must see what the reader sees.
    std::string folded = block;
    // The cast to unsigned char is needed: std::tolower is undefined for negative values, which
    // the bytes of non-ASCII text have where char is signed.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (folded.find("usage:") != std::string::npos) texts.push_back(block);
    // Moves behind the closing backticks, so that they are not searched again. With npos the next
    // find also returns npos and the loop ends.
    at = end == std::string::npos ? end : end + 3;
  }
  // The iteration does not go into subdirectories, and it throws if one of the two directories is
  // missing, so a moved directory fails the test. The order of the entries is unspecified, which
  // is harmless since each text is checked on its own.
  for (auto const& dir : {root / "examples", root / "bench" / "interfaces"}) {
    for (auto const& entry : std::filesystem::directory_iterator(dir)) {
      std::string const text = read_file(entry.path());
      // A file in interfaces is one help text from start to end, whereas the example programs have
      // theirs inside raw strings.
      if (dir.filename() == "interfaces") texts.push_back(text);
      if (entry.path().extension() != ".cpp") continue;
      // Finds raw strings without a delimiter name only. 3 is the length of the opening R"( and is
      // taken off the length too: in R"(abc)" the start is 0 and the end is at 6, so 6 - 0 - 3 = 3
      // characters are kept.
      for (std::size_t at = text.find("R\"("); at != std::string::npos; at = text.find("R\"(", at + 3))
        texts.push_back(text.substr(at + 3, text.find(")\"", at) - at - 3));
    }
  }
  return texts;
}

TEST(Lint, TheProjectsOwnHelpTextsAreClean) {
  std::vector<std::string> const texts = project_help_texts();
  // Without a lower bound the loop below would pass on an empty list, for instance when the README
  // could not be read.
  ASSERT_GE(texts.size(), 4u);  // the README's, snap's and the two benchmark interfaces
  for (std::string const& doc : texts) EXPECT_THAT(lint_lines(doc), ElementsAreArray(std::vector<std::string>{})) << doc;
}

// ---- agreement with docopt_parse over the whole-parse tables --------------------------

enum class Kind { Map, LanguageError, ArgumentError, Request };

// Sorts a table's expected outcome by how its text begins; rfind with position 0 looks at the
// start only, so it does not scan the rest. Any text without one of the three prefixes counts as a
// request, and so would a misspelt prefix.
Kind kind_of(std::string const& expected) {
  if (expected.rfind("map:", 0) == 0) return Kind::Map;
  if (expected.rfind("DocoptLanguageError", 0) == 0) return Kind::LanguageError;
  if (expected.rfind("DocoptArgumentError", 0) == 0) return Kind::ArgumentError;
  return Kind::Request;
}

// diagnose takes help and version requests as docopt_parse does by default.
Kind parse_with_requests(std::string const& doc, Args const& argv, bool options_first) {
  // The first handler that fits is taken, so the two docopt errors must stand before
  // std::exception. Both mean a failure, while what remains is taken as a help or version request.
  try {
    // The parsed map is dropped, as only the kind of outcome matters here. Both requests are fixed
    // to on, to match the short form of diagnose.
    docopt::docopt_parse(doc, argv, true, true, options_first);
    return Kind::Map;
  } catch (docopt::DocoptLanguageError const&) {
    return Kind::LanguageError;
  } catch (docopt::DocoptArgumentError const&) {
    return Kind::ArgumentError;
  } catch (std::exception const&) {
    return Kind::Request;
  }
}

// The diagnosis quotes the word at fault, and its quotes hold words of argv.
void expect_names_its_word(char const* what, docopt::diagnosis const& found, Args const& argv) {
  // The index may equal the size, which means that something is missing after the last word. In
  // that case there is no word to quote and the next check is skipped.
  ASSERT_LE(found.word, argv.size()) << what;
  if (found.word < argv.size()) {
    // The word has to appear in full between quotes: for an unknown letter in a stack it is '-fx',
    // not the letter alone.
    EXPECT_NE(found.message.find("'" + argv[found.word] + "'"), std::string::npos) << what << ": " << found.message;
  }
  // The reverse direction: besides the word at fault, no other quoted text may be something the
  // user did not type.
  expect_quotes_name_words(found.message, argv);
}

void expect_agreement(char const* what, std::string const& doc, Args const& argv, bool help, bool version,
                      bool options_first, std::string const& expected) {
  // Parses with both requests on, whatever the row says. The row's flags serve only to decide
  // whether its expected outcome can be compared.
  Kind const kind = parse_with_requests(doc, argv, options_first);
  // Only a request that the row's own flags switched off can change its outcome.
  if (kind != Kind::Request || (help && version)) {
    // An example of what is left out: a row with help off expects --help to be refused, but here
    // it is a request, so the two outcomes differ rightly.
    EXPECT_EQ(kind, kind_of(expected)) << what;
  }
  if (kind == Kind::LanguageError) {
    // A faulty help text has no diagnosis, so the error itself is the agreement and nothing is
    // left to check afterwards.
    EXPECT_THROW(docopt::diagnose(doc, argv, options_first), docopt::DocoptLanguageError) << what;
    return;
  }
  std::optional<docopt::diagnosis> const found = docopt::diagnose(doc, argv, options_first);
  // Works both ways: a refused argv must have a diagnosis, and an accepted one or a request must
  // have none. It also guards the dereference below.
  ASSERT_EQ(found.has_value(), kind == Kind::ArgumentError) << what;
  if (!found) return;
  expect_names_its_word(what, *found, argv);
  // Lint must accept a help text that the parser has accepted. This is reached only for rows with
  // an argument error.
  EXPECT_NO_THROW(docopt::lint(doc)) << what;
}

// Under the row's own help and version flags, diagnose explains exactly the arguments
// that docopt_parse refuses with those flags.
void expect_agreement_under_flags(char const* what, std::string const& doc, Args const& argv, bool help, bool version,
                                  bool options_first) {
  // Stays Map if docopt_parse returns normally. No expected text is needed here: the parser's own
  // outcome is the reference, so flags can be combined that no table row lists.
  Kind kind = Kind::Map;
  try {
    docopt::docopt_parse(doc, argv, help, version, options_first);
  } catch (docopt::DocoptLanguageError const&) {
    kind = Kind::LanguageError;
  } catch (docopt::DocoptArgumentError const&) {
    kind = Kind::ArgumentError;
  } catch (std::exception const&) {
    kind = Kind::Request;
  }
  if (kind == Kind::LanguageError) {
    EXPECT_THROW(docopt::diagnose(doc, argv, help, version, options_first), docopt::DocoptLanguageError) << what;
    return;
  }
  std::optional<docopt::diagnosis> const found = docopt::diagnose(doc, argv, help, version, options_first);
  ASSERT_EQ(found.has_value(), kind == Kind::ArgumentError) << what;
  if (!found) return;
  expect_names_its_word(what, *found, argv);
}

// The whole-parse rows run under all four combinations of their two flags, their own and the
// negated ones. The rows of kDiagnoses carry no such flags, so all four are spelled out. The
// hostile and requests-off rows run only under the flags they state.
TEST(Diagnose, AgreesWithEveryParseUnderItsOwnFlags) {
  for (whole_parse::Case const& c : whole_parse::kCases)
    for (bool const help : {c.help, !c.help})
      for (bool const version : {c.version, !c.version})
        expect_agreement_under_flags(c.what, c.doc, c.argv, help, version, c.options_first);
  // These rows have no options_first field, so it is fixed to false, and their text and words come
  // from calls instead of fields.
  for (hostile::HostileCase const& c : hostile::kCases)
    expect_agreement_under_flags(c.name, c.doc(), c.argv(), c.help, c.version, false);
  for (DiagnosisCase const& c : kDiagnoses)
    for (bool const help : {true, false})
      for (bool const version : {true, false})
        expect_agreement_under_flags(c.what, c.doc, c.argv, help, version, c.options_first);
  for (RequestsOffCase const& c : kRequestsOff)
    expect_agreement_under_flags(c.what, c.doc, c.argv, c.help, c.version, false);
}

TEST(Diagnose, AgreesWithEveryWholeParse) {
  // Unlike the test above, this one also holds the parser to the outcome written in the table.
  for (whole_parse::Case const& c : whole_parse::kCases)
    expect_agreement(c.what, c.doc, c.argv, c.help, c.version, c.options_first, c.expected);
}

TEST(Diagnose, AgreesWithEveryHostileParse) {
  for (hostile::HostileCase const& c : hostile::kCases)
    expect_agreement(c.name, c.doc(), c.argv(), c.help, c.version, false, c.expected);
  // This is the only test here that walks the long argument vectors.
  for (hostile::HostileCase const& c : hostile::kLongArgumentVectors)
    expect_agreement(c.name, c.doc(), c.argv(), c.help, c.version, false, c.expected);
}

TEST(Diagnose, AgreesWithEveryDiagnosisAndFitCase) {
  // The same expected text for the whole table states that docopt_parse refuses each row. Passing
  // true for both flags makes sure that this comparison is never skipped.
  for (DiagnosisCase const& c : kDiagnoses) expect_agreement(c.what, c.doc, c.argv, true, true, c.options_first, "DocoptArgumentError");
  for (FitCase const& c : kFits) {
    std::optional<docopt::diagnosis> const found = docopt::diagnose(c.doc, c.argv, c.options_first);
    // Not compared with Map, because the table mixes words that fit with words that ask for help
    // or the version.
    EXPECT_NE(parse_with_requests(c.doc, c.argv, c.options_first), Kind::ArgumentError) << c.what;
    EXPECT_FALSE(found.has_value()) << c.what;
  }
}

// Runs diagnose and lint at once on several threads and wants the answers of a single thread, so
// state shared between calls would show up as a difference.
TEST(Diagnose, SameAnswersOnManyThreads) {
  auto const answers = [] {
    std::vector<std::string> out;
    for (DiagnosisCase const& c : kDiagnoses) {
      std::optional<docopt::diagnosis> const found = docopt::diagnose(c.doc, c.argv, c.options_first);
      // The placeholder keeps one entry per row, so that a lost diagnosis does not shift the
      // answers after it.
      out.push_back(found ? found->message : "none");
    }
    for (LintCase const& c : kLints)
      for (docopt::lint_warning const& w : docopt::lint(c.doc)) out.push_back(w.code + w.message);
    return out;
  };
  // Computed before the first thread starts, so the reference comes from calls that do not
  // overlap.
  std::vector<std::string> const expected = answers();
  // Sized in advance so that nothing moves while the threads run. Each thread writes to its own
  // element only, which is why no lock is needed.
  std::vector<std::vector<std::string>> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&, t] {
      // The rounds make it more likely that calls overlap. Each round replaces the result of the
      // one before, so only the last is compared. The index t is captured by value, because the
      // loop changes it while the threads run.
      for (int round = 0; round < 20; ++round) seen[t] = answers();
    });
  // The join has to come before the comparison, which reads what the threads wrote, and before the
  // vector is destroyed, since a std::thread that is still joinable ends the program in its
  // destructor.
  for (auto& thread : threads) thread.join();
  for (auto const& answers_of_thread : seen) EXPECT_EQ(answers_of_thread, expected);
}

}  // namespace
