// The table of whole parses: help text, arguments, flags, and the outcome, written as
// "map: name=value ..." or "<ExceptionType>: message". docopt_parse_test checks every
// outcome; diagnostics_test checks that diagnose explains exactly the argument errors.
#ifndef CORVEL_TESTS_DOCOPT_WHOLE_PARSE_CASES_H
#define CORVEL_TESTS_DOCOPT_WHOLE_PARSE_CASES_H

#include <string>
#include <vector>

namespace whole_parse {

using Args = std::vector<std::string>;

// Rows of kCases fill this struct by position, so moving a field breaks them all; swapping two of
// the bools would still compile and quietly change what is tested. The std::string members mean
// that the table is built at program start.
struct Case {
  char const* what;
  // In `Tool: usage: prog <x>` the usage begins after the first colon, so `usage:` is taken for
  // the program name and prog becomes a command. That row therefore passes prog and expects
  // prog=true.
  std::string doc;
  // Leaves out the program name: `tool list x` is {"list", "x"}. The rows that expect a
  // DocoptLanguageError pass an empty list, since that error does not depend on the arguments.
  Args argv;
  // With help on, -h or --help ends the parse even when the arguments would not match, and ahead
  // of version: `--version -h` gives DocoptExitHelp. -h is left alone if the help text makes it
  // short for another name, such as --human. options_first turns whatever follows the first word
  // into words too: `-v run -x -- y` sets -v and keeps -x, -- and y as <args>.
  bool help, version, options_first;
  // A map lists matched and unmatched names in byte order: --force, -v, <name>, add. A flag or
  // command that can occur once is true or false, a repeatable one is a count, a repeatable
  // argument is a list, and a single argument left out is null unless it has a default. With no
  // names the text is still `map: `, trailing space included. `Unexpected argument` repeats the
  // whole command line: `list x` fails on x alone but reads `list, x`.
  std::string expected;
};

// The repeat marks decide the value types: <name>... is a list, so a `list` command line reports
// [] and not null, and -v... is a counter, so it is 0 and not false when absent. -f and --force
// share one options line and are reported under the long name.
inline constexpr char kTool[] =
    "Usage:\n"
    "  tool add <name>... [--force]\n"
    "  tool list [-v...]\n"
    "\n"
    "Options:\n"
    "  -f --force    Overwrite.\n"
    "  -v            More output.\n";

// Shows three kinds of absence at once: given no arguments, --out takes its default a.txt from the
// options section, -v is false, and <x>, having no default, is null.
inline std::string const kOptional = "usage: prog [-v] [--out=<f>] [<x>]\n\noptions:\n  --out=<f>  Target [default: a.txt]\n";
// Declaring --version lets one text serve both settings of the flag. With version on, `--version`
// alone ends the parse although <x> is missing; with it off, <x> must be given as well.
inline std::string const kVersioned = "usage: prog [--version] <x>\n";
// --verb is a full name and also a prefix of --verbose. `--verbo` fits one name; `--verb` fits two
// but equals one, which wins; `--ver` fits three and equals none, so it fails. That error lists
// the names in usage order, so reordering them here changes the expected message.
inline std::string const kAbbrev = "usage: prog [--verbose] [--version] [--verb]\n";

// Must stay below the strings it copies, because these inline variables are initialized in order
// of definition. Some rows follow from how the usage is rewritten before parsing: it is wrapped in
// parentheses, and each further program name becomes `) | (`. So `p [(<x> p )] <x>` reads `( [(<x>
// ) | ( )] <x> )`, an optional <x> before a required one, and takes both a and b. `prog --out`
// reads `( --out )`, where --out takes the closing parenthesis as its argument and leaves the
// opening one unmatched.
inline Case const kCases[] = {
    // The tool of the usage example.
    {"the tool: add with names and --force", kTool, {"add", "a", "b", "--force"}, true, false, false,
     "map: --force=true -v=0 <name>=[\"a\", \"b\"] add=true list=false"},
    {"the tool: list counts -v", kTool, {"list", "-v", "-v"}, true, false, false,
     "map: --force=false -v=2 <name>=[] add=false list=true"},
    {"the tool: list takes no word", kTool, {"list", "x"}, true, false, false,
     "DocoptArgumentError: Unexpected argument: list, x"},
    {"the tool: no such command", kTool, {"remove"}, true, false, false,
     "DocoptArgumentError: Arguments did not match expected patterns"},
    {"the tool: the short name of --force", kTool, {"add", "n", "-f"}, true, false, false,
     "map: --force=true -v=0 <name>=[\"n\"] add=true list=false"},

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
    {"help by the short name of -h, --help", "usage: prog [options]\n\noptions:\n  -h, --help  Show this.\n", {"-h"},
     true, false, false, "DocoptExitHelp: Docopt --help argument encountered"},
    {"-h short for another long option is no help request",
     "usage: prog [options]\n\noptions:\n  -h, --human  Sizes for humans.\n", {"-h"}, true, false, false,
     "map: --human=true"},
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
    // A program name inside brackets splits only its group: what follows the group
    // belongs to both sides, so a leaf before and after it is repeated.
    {"program name in a group, argument after it", "usage: p [(<x> p )] <x>", {"a", "b"}, true, false, false,
     "map: <x>=[\"a\", \"b\"]"},
    {"program name in a group, command after it", "usage: p [(go p )] go", {"go", "go"}, true, false, false,
     "map: go=2"},
    {"program name in a group, command before it", "usage: p go [( p go )]", {"go", "go"}, true, false, false,
     "map: go=2"},
    {"program name in a group, command on the far side", "usage: p [( p go )] go", {"go", "go"}, true, false,
     false, "map: go=2"},
    {"program name in a group, option after it", "usage: p [(-v p )] -v", {"-v", "-v"}, true, false, false,
     "map: -v=2"},
    {"program name in a nested group", "usage: p p <x>(( p <x>))", {}, true, false, false, "map: <x>=[]"},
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


}  // namespace whole_parse

#endif  // CORVEL_TESTS_DOCOPT_WHOLE_PARSE_CASES_H
