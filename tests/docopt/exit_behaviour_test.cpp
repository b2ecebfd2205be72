// docopt::docopt in real child processes: what each stream receives, byte for byte, and
// the exit status the parent sees.
#include "child_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ProbeRun = docopt_test::ChildRun;

// The words follow the probe's order of DOC, VERSION, FLAGS, then the arguments. The dash added to
// the flags is neither 'h' nor 'o', so the probe ignores it, and that word is not empty even for
// empty flags: "h" arrives as "h-".
ProbeRun run_probe(std::string const& doc, std::string const& version, std::string const& flags,
              std::vector<std::string> const& arguments) {
  std::vector<std::string> words = {CORVEL_EXIT_PROBE, doc, version, flags + "-"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return docopt_test::run_child(words);
}

std::string const kDoc =
    "Usage: prog [-v] <x>\n"
    "\n"
    "Options:\n"
    "  -v  Verbose.\n";

TEST(ExitBehaviour, HelpPrintsTheHelpTextAndExitsZero) {
  ProbeRun const run = run_probe(kDoc, "", "h", {"-h"});
  // The help text already ends in a line break and one more is printed after it, so two are
  // expected here; the text below has none of its own and ends in one.
  EXPECT_EQ(run.out, kDoc + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);

  // This usage names no help option and has no room for two more words, yet help is still printed.
  ProbeRun const undescribed = run_probe("usage: prog <x>", "", "h", {"--help", "extra", "words"});
  EXPECT_EQ(undescribed.out, "usage: prog <x>\n");
  EXPECT_EQ(undescribed.status, 0);
}

TEST(ExitBehaviour, VersionPrintsTheVersionEvenWhenArgumentsDoNotMatch) {
  // The usage of kDoc has no --version and takes a single argument.
  ProbeRun const run = run_probe(kDoc, "prog 1.2.3", "h", {"--version", "a", "b"});
  EXPECT_EQ(run.out, "prog 1.2.3\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(ExitBehaviour, WithoutAVersionTextVersionIsAnOrdinaryOption) {
  ProbeRun const run = run_probe("usage: prog [--version]", "", "h", {"--version"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  // The probe exits with 7 when docopt returned a result that is not empty, and with 8 for an
  // empty one.
  EXPECT_EQ(run.status, 7);
}

TEST(ExitBehaviour, FaultyHelpTextIsReportedOnStandardError) {
  ProbeRun const run = run_probe("no usage here", "", "h", {});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Docopt usage string could not be parsed\n'usage:' (case-insensitive) not found.\n");
  EXPECT_EQ(run.status, 255);
}

TEST(ExitBehaviour, MisuseReportsTheMessageAndPrintsTheHelpText) {
  ProbeRun const run = run_probe(kDoc, "", "h", {"a", "b"});
  EXPECT_EQ(run.err, "Unexpected argument: a, b");
  // The message has no line break at its end; the one that leads the help text goes to standard
  // output.
  EXPECT_EQ(run.out, "\n" + kDoc + "\n");
  EXPECT_EQ(run.status, 255);

  // With no arguments at all there is no surplus word to name, so the general message is expected.
  ProbeRun const mismatch = run_probe(kDoc, "", "h", {});
  EXPECT_EQ(mismatch.err, "Arguments did not match expected patterns");
  EXPECT_EQ(mismatch.out, "\n" + kDoc + "\n");
  EXPECT_EQ(mismatch.status, 255);
}

TEST(ExitBehaviour, SuccessPrintsNothingAndReturns) {
  ProbeRun const run = run_probe(kDoc, "1.0", "h", {"-v", "a"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 7);
}

}  // namespace
