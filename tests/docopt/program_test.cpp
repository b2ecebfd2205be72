// parse_or_exit and exit_misuse in real child processes (both streams byte for byte and
// the exit status the parent sees), and misuse_report and usage_section in process.
#include "child_process.h"

#include <docopt/diagnostics.h>
#include <docopt/docopt.h>
#include <docopt/program.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

using docopt_test::ChildRun;
using docopt_test::Stream;

std::string const kDoc =
    "Keep a list of names.\n"
    "\n"
    "Usage:\n"
    "  prog add <name> [--force]\n"
    "  prog rm <name>... [-n <count>]\n"
    "  prog (-h | --help)\n"
    "  prog --version\n"
    "\n"
    "Options:\n"
    "  -f --force  Overwrite.\n"
    "  -n <count>  How many to keep.\n"
    "  -h --help   Show this.\n";

std::string const kUsage =
    "Usage:\n"
    "  prog add <name> [--force]\n"
    "  prog rm <name>... [-n <count>]\n"
    "  prog (-h | --help)\n"
    "  prog --version\n";

struct Call {
  std::string call = "vector";
  std::string doc = kDoc;
  std::string version;
  std::string flags = "h";
  std::string program;
};

ChildRun run(Call const& call, std::vector<std::string> const& arguments, Stream out = Stream::piped,
             Stream err = Stream::piped) {
  std::vector<std::string> words = {CORVEL_PROGRAM_PROBE, call.call, call.doc, call.version, call.flags + "-",
                                    call.program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return docopt_test::run_child(words, out, err);
}

int const kMisuse = 64;
int const kFaultyHelpText = 70;
int const kReturned = 7;  // the probe's status when parse_or_exit returned a result

TEST(ParseOrExit, HelpPrintsTheHelpTextWithExactlyOneLineEnd) {
  for (std::string const& ending : {std::string(), std::string("\n"), std::string("\n\n\n")}) {
    std::string const doc = "Usage: prog [-v]\n\nOptions:\n  -v  More." + ending;
    Call call;
    call.doc = doc;
    ChildRun const help = run(call, {"--help"});
    EXPECT_EQ(help.out, "Usage: prog [-v]\n\nOptions:\n  -v  More.\n") << "ending " << ending.size();
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);
  }
  // A help request wins over arguments that do not fit.
  ChildRun const short_help = run(Call(), {"add", "-h", "x", "y"});
  EXPECT_EQ(short_help.out, kDoc);
  EXPECT_EQ(short_help.err, "");
  EXPECT_EQ(short_help.status, 0);
}

TEST(ParseOrExit, VersionPrintsTheVersionTextWithExactlyOneLineEnd) {
  Call call;
  call.version = "prog 2.0";
  ChildRun const version = run(call, {"--version", "extra"});
  EXPECT_EQ(version.out, "prog 2.0\n");
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.status, 0);
  call.version = "prog 2.0\n\n";
  EXPECT_EQ(run(call, {"--version"}).out, "prog 2.0\n");

  // Without a version text --version is an option of the usage like any other.
  ChildRun const plain = run(Call(), {"--version"});
  EXPECT_EQ(plain.out, "");
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(plain.status, kReturned);
}

TEST(ParseOrExit, MisuseExplainsTheWordAtFaultAboveTheUsage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  Case const cases[] = {
      {{"ad", "x"}, "unknown command 'ad'; did you mean add?"},
      {{"add", "x", "--forse"}, "unknown option '--forse'; did you mean --force?"},
      {{"add"}, "'add' needs <name>"},
      {{"add", "x", "y"}, "unexpected argument 'y'"},
      {{"rm", "x", "-n"}, "'-n' needs a value"},
      {{"add", "x", "--force=yes"}, "'--force=yes' gives a value to --force, which takes none"},
  };
  for (Case const& c : cases) {
    ChildRun const misuse = run(Call(), c.arguments);
    EXPECT_EQ(misuse.err, "prog: " + c.message + "\n" + kUsage + "See 'prog --help'.\n") << c.message;
    EXPECT_EQ(misuse.out, "");
    EXPECT_EQ(misuse.status, kMisuse);
  }
}

TEST(ParseOrExit, MisuseNamesTheGivenProgramAndLeavesOutTheHelpHintWithoutHelp) {
  Call named;
  named.program = "names";
  EXPECT_EQ(run(named, {"ad"}).err,
            "names: unknown command 'ad'; did you mean add?\n" + kUsage + "See 'names --help'.\n");

  Call no_help;
  no_help.flags = "";
  ChildRun const misuse = run(no_help, {"ad"});
  EXPECT_EQ(misuse.err, "prog: unknown command 'ad'; did you mean add?\n" + kUsage);
  EXPECT_EQ(misuse.status, kMisuse);
}

// With help or the version off, -h, --help and --version are options like any other,
// and a misuse with them is explained as any other.
TEST(ParseOrExit, AMisuseOfARequestThatIsOffIsExplained) {
  Call no_help;
  no_help.doc = "Usage: prog [-v]\n";
  no_help.flags = "";
  ChildRun const help = run(no_help, {"-v", "--help"});
  EXPECT_EQ(help.err, "prog: unknown option '--help'\nUsage: prog [-v]\n");
  EXPECT_EQ(help.out, "");
  EXPECT_EQ(help.status, kMisuse);

  // No version text: kDoc's "prog --version" line is one to fit, and x is no command.
  ChildRun const version = run(Call(), {"--version", "x"});
  EXPECT_EQ(version.err, "prog: unknown command 'x'; expected add or rm\n" + kUsage + "See 'prog --help'.\n");
  EXPECT_EQ(version.status, kMisuse);
}

TEST(ParseOrExit, TheUsageSectionIsFoundUnderAHeadingOfAnyCase) {
  Call call;
  call.doc = "USAGE: tool go <where>\n       tool stop\n\nThe rest of the text.\n";
  ChildRun const misuse = run(call, {"go"});
  EXPECT_EQ(misuse.err, "tool: 'go' needs <where>\nUSAGE: tool go <where>\n       tool stop\nSee 'tool --help'.\n");
  EXPECT_EQ(misuse.status, kMisuse);
}

TEST(ParseOrExit, FaultyHelpTextReportsTheLanguageError) {
  std::string const unbalanced = "Usage: prog (add <name>\n";
  std::string message;
  try {
    docopt::docopt_parse(unbalanced, {});
  } catch (docopt::DocoptLanguageError const& error) {
    message = error.what();
  }
  ASSERT_FALSE(message.empty());
  Call call;
  call.doc = unbalanced;
  ChildRun const faulty = run(call, {"add", "x"});
  EXPECT_EQ(faulty.err, "prog: " + message + "\n");
  EXPECT_EQ(faulty.out, "");
  EXPECT_EQ(faulty.status, kFaultyHelpText);

  // Without a usage there is no program name in the help text: the process's own stands.
  call.doc = "no usage here";
  ChildRun const missing = run(call, {});
  EXPECT_EQ(missing.err, "docopt_program_probe: 'usage:' (case-insensitive) not found.\n");
  EXPECT_EQ(missing.status, kFaultyHelpText);
  call.program = "prog";
  EXPECT_EQ(run(call, {}).err, "prog: 'usage:' (case-insensitive) not found.\n");
}

TEST(ParseOrExit, SuccessPrintsNothingAndReturnsTheResult) {
  Call call;
  call.version = "prog 2.0";
  ChildRun const success = run(call, {"rm", "a", "b", "-n", "3"});
  EXPECT_EQ(success.out, "");
  EXPECT_EQ(success.err, "");
  EXPECT_EQ(success.status, kReturned);
}

TEST(ParseOrExit, ArgcAndArgvSkipTheProgramName) {
  Call call;
  call.call = "argv";
  // The first word is the program's name: "add x" fits, "rm add x" would too.
  EXPECT_EQ(run(call, {"add", "add", "x"}).status, kReturned);
  ChildRun const misuse = run(call, {"rm", "add"});
  EXPECT_EQ(misuse.err, "prog: 'add' needs <name>\n" + kUsage + "See 'prog --help'.\n");
  EXPECT_EQ(misuse.status, kMisuse);
  // Only the program name, or not even that (argc 0): no arguments.
  for (std::vector<std::string> const& arguments : {std::vector<std::string>{"prog"}, std::vector<std::string>{}})
    EXPECT_EQ(run(call, arguments).status, kMisuse);
}

TEST(ParseOrExit, WhatTheProgramWroteBeforeComesFirst) {
  Call call;
  call.call = "buffered";
  EXPECT_EQ(run(call, {"--help"}).out, "before\n" + kDoc);
}

TEST(ParseOrExit, AClosedOrGoneStreamLosesTheTextButNotTheStatus) {
  EXPECT_EQ(run(Call(), {"ad"}, Stream::piped, Stream::closed).status, kMisuse);
  EXPECT_EQ(run(Call(), {"ad"}, Stream::piped, Stream::reader_gone).status, kMisuse);
  EXPECT_EQ(run(Call(), {"--help"}, Stream::closed).status, 0);
  EXPECT_EQ(run(Call(), {"--help"}, Stream::reader_gone).status, 0);
  Call faulty;
  faulty.doc = "Usage: prog (";
  EXPECT_EQ(run(faulty, {}, Stream::piped, Stream::reader_gone).status, kFaultyHelpText);
}

TEST(ParseOrExit, AFullStreamLosesTheTextButNotTheStatus) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  EXPECT_EQ(run(Call(), {"ad"}, Stream::piped, Stream::full).status, kMisuse);
  EXPECT_EQ(run(Call(), {"--help"}, Stream::full).status, 0);
}

// A help text larger than a pipe holds goes out whole through a non-blocking pipe,
// whose writes are cut short or refused until the reader catches up.
TEST(ParseOrExit, EveryTextGoesOutWholeThroughAFullPipe) {
  Call call;
  call.doc = "Usage: prog [-v]\n\n" + std::string(100000, 'x') + "\n";
  for (int i = 0; i < 3; ++i) {
    ChildRun const help = run(call, {"--help"}, Stream::nonblocking);
    EXPECT_EQ(help.out.size(), call.doc.size());
    EXPECT_TRUE(help.out == call.doc);
    EXPECT_EQ(help.status, 0);
  }
}

TEST(ExitMisuse, ReportsTheProgramsOwnMessageAboveTheUsage) {
  Call call;
  call.call = "misuse=-n: 'x' is not a whole number";
  ChildRun const misuse = run(call, {});
  EXPECT_EQ(misuse.err, "prog: -n: 'x' is not a whole number\n" + kUsage + "See 'prog --help'.\n");
  EXPECT_EQ(misuse.out, "");
  EXPECT_EQ(misuse.status, kMisuse);

  call.doc = "no usage here";
  call.program = "prog";
  ChildRun const faulty = run(call, {});
  EXPECT_EQ(faulty.err, "prog: 'usage:' (case-insensitive) not found.\n");
  EXPECT_EQ(faulty.status, kFaultyHelpText);
}

TEST(MisuseReport, IsWhatParseOrExitWrites) {
  docopt::program_options options;
  options.version = "prog 2.0";
  for (std::vector<std::string> const& arguments :
       {std::vector<std::string>{"ad", "x"}, {"add"}, {"rm", "x", "-n"}, {}}) {
    Call call;
    call.version = options.version;
    EXPECT_EQ(docopt::misuse_report(kDoc, arguments, options), run(call, arguments).err);
  }
  // The report of an empty command line.
  EXPECT_EQ(docopt::misuse_report(kDoc, {}),
            "prog: " + docopt::diagnose(kDoc, {})->message + "\n" + kUsage + "See 'prog --help'.\n");
}

TEST(MisuseReport, ExplainsARequestThatIsOffAsParseOrExitDoes) {
  docopt::program_options options;
  options.help = false;
  EXPECT_EQ(docopt::misuse_report("Usage: prog [-v]\n", {"-vh"}, options),
            "prog: unknown option -h in '-vh'\nUsage: prog [-v]\n");
  Call no_help;
  no_help.doc = "Usage: prog [-v]\n";
  no_help.flags = "";
  EXPECT_EQ(docopt::misuse_report(no_help.doc, {"-vh"}, options), run(no_help, {"-vh"}).err);
  // No version text: --version is an option, and giving it with a word is a misuse.
  EXPECT_EQ(docopt::misuse_report(kDoc, {"--version", "x"}), run(Call(), {"--version", "x"}).err);
  EXPECT_EQ(docopt::misuse_report(kDoc, {"--version", "x"}),
            "prog: " + docopt::diagnose(kDoc, {"--version", "x"}, true, false, false)->message + "\n" + kUsage +
                "See 'prog --help'.\n");
}

TEST(MisuseReport, IsEmptyWhenTheArgumentsFitOrAskForHelpOrTheVersion) {
  docopt::program_options options;
  options.version = "prog 2.0";
  EXPECT_EQ(docopt::misuse_report(kDoc, {"add", "x"}, options), "");
  EXPECT_EQ(docopt::misuse_report(kDoc, {"--help", "y"}, options), "");
  EXPECT_EQ(docopt::misuse_report(kDoc, {"--version", "y"}, options), "");
  // With help off, -h is an option like any other: here it fits.
  options.help = false;
  EXPECT_EQ(docopt::misuse_report(kDoc, {"-h"}, options), "");
  EXPECT_THROW(docopt::misuse_report("no usage", {}), docopt::DocoptLanguageError);
}

TEST(UsageSection, IsTheSectionAsTheParserReadsIt) {
  EXPECT_EQ(docopt::usage_section(kDoc), kUsage.substr(0, kUsage.size() - 1));
  // Any case of the heading; the heading's own line in full; the section ends at the
  // first line that is not indented, and at a blank line.
  EXPECT_EQ(docopt::usage_section("Intro.\nuSaGe: p a\n\tp b\nNot indented.\n  p c\n"), "uSaGe: p a\n\tp b");
  EXPECT_EQ(docopt::usage_section("My usage: p a\n  p b\n\n  p c\n"), "My usage: p a\n  p b");
}

TEST(UsageSection, ThrowsAsTheParseWould) {
  for (std::string const doc : {"no heading", "Usage: p a\n\nusage: p b\n", "Usage: p (a\n", "Usage: p a]\n"}) {
    std::string parse_message = "(parsed)";
    try {
      docopt::docopt_parse(doc, {});
    } catch (docopt::DocoptLanguageError const& error) {
      parse_message = error.what();
    } catch (docopt::DocoptArgumentError const&) {
    }
    std::string section_message = "(no throw)";
    try {
      docopt::usage_section(doc);
    } catch (docopt::DocoptLanguageError const& error) {
      section_message = error.what();
    }
    EXPECT_EQ(section_message, parse_message) << doc;
  }
}

}  // namespace
