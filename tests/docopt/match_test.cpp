/*
 * Tests the matcher at two levels. The small tests build a pattern by hand with UsageBuilder,
 * match a list of leaves through run, and compare whether it matched, how many leaves stayed and
 * what was collected. The later ones send a whole help text and argument vector through
 * parse_and_match on several matching paths and demand one result, with one-at-a-time repetition
 * and every choice entered as the reference. Counts of stretches and passed-over choices show that
 * the faster paths were really taken, so equal results are not merely the same path run twice.
 */
#include "docopt/argv/parse_argument_vector.h"
#include "docopt/common/parse_error.h"
#include "docopt/entry/driver.h"
#include "docopt/usage/mark_repeated_leaves.h"
#include "docopt/usage/tokens.h"
#include "usage_builders.h"

#include <gtest/gtest.h>

#include <docopt/docopt.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace docopt_test;

struct Outcome {
  bool matched;
  std::size_t left;
  std::string collected;
};

// On failure the result reports the size of the input, not outcome.left, so the number in a
// failing expectation is just how many leaves were handed in. Each call uses a fresh MatchOutcome,
// so several patterns can be run against one builder.
Outcome run(UsageBuilder& b, std::uint32_t pattern, std::vector<ArgumentLeaf> const& left) {
  MatchOutcome outcome;
  bool const matched = match(b.usage, pattern, left, outcome);
  if (!matched) {
    EXPECT_TRUE(outcome.collected.empty()) << "a failed match must leave nothing collected";
    return {false, left.size(), ""};
  }
  return {matched, outcome.left, dump_collected(b.usage, outcome, left)};
}

// The expected count l must be a plain literal, because the u suffix is pasted onto it. The
// outcome expression is evaluated once, into o_; commas inside its braced lists are harmless as
// they stand within run's parentheses.
#define EXPECT_OUTCOME(outcome, m, l, c)  \
  do {                                    \
    Outcome const o_ = (outcome);         \
    EXPECT_EQ(o_.matched, m);             \
    EXPECT_EQ(o_.left, l##u);             \
    EXPECT_EQ(o_.collected, c);           \
  } while (0)

TEST(Match, CommandsLookOnlyAtTheFirstPositionalWord) {
  UsageBuilder b;
  // The first positional word is "stop", so the command fails even though "go" follows.
  EXPECT_OUTCOME(run(b, b.req({b.cmd("go")}), {b.word("stop"), b.word("go")}), false, 2, "");
  // The flag is not positional and does not block the command; it is not consumed either, hence 1
  // left.
  EXPECT_OUTCOME(run(b, b.req({b.cmd("go")}), {b.given("-v"), b.word("go")}), true, 1, "go=true");
}

TEST(Match, ArgumentsTakeAnyPositionalWord) {
  UsageBuilder b;
  // The argument comes first in the pattern and takes the first "go", which leaves the second for
  // the command.
  EXPECT_OUTCOME(run(b, b.req({b.arg("<x>"), b.cmd("go")}), {b.word("go"), b.word("go")}), true, 0,
                 "<x>=\"go\" go=true");
}

TEST(Match, OptionsMatchWhereverTheyStand) {
  UsageBuilder b;
  // The collected order follows the pattern, not the arguments: -a is listed first though it was
  // given last.
  EXPECT_OUTCOME(run(b, b.req({b.opt("-a"), b.arg("<x>")}), {b.word("b"), b.given("-a")}), true, 0,
                 "-a=true <x>=\"b\"");
  // An option collects the occurrence itself, with the value it was given.
  UsageBuilder c;
  auto const o = c.opt("-o", 1, value("default"));
  EXPECT_OUTCOME(run(c, o, {c.given("-o", "given")}), true, 0, "-o=\"given\"");
}

TEST(Match, CountersAndLists) {
  UsageBuilder b;
  // The type of a leaf's value picks how it collects: an integer counts its matches, a list
  // appends each word, and other values give an entry per match.
  auto const v = b.opt("-v", 0, value(0L));
  EXPECT_OUTCOME(run(b, b.req({b.one_or_more({v})}), {b.given("-v"), b.given("-v"), b.given("-v")}), true, 0,
                 "-v=3");

  auto const file = b.arg("<file>", value(std::vector<std::string>{}));
  EXPECT_OUTCOME(run(b, b.req({b.one_or_more({file})}), {b.word("a"), b.word("b")}), true, 0,
                 "<file>=[\"a\", \"b\"]");

  auto const o = b.opt("-o", 1, value(std::vector<std::string>{}));
  // The same node stands twice in the pattern, and both matches append to one entry.
  EXPECT_OUTCOME(run(b, b.req({o, o}), {b.given("-o", "x"), b.given("-o", "y")}), true, 0, "-o=[\"x\", \"y\"]");
}

TEST(Match, ListLeafReplacesAnEarlierNonListEntry) {
  UsageBuilder b;
  auto const plain = b.arg("<x>");
  auto const list = b.arg("<x>", value(std::vector<std::string>{}));
  // The list leaf finds an entry of its name that holds no list and puts a new list in its place,
  // so "a" is lost and only "b" remains.
  EXPECT_OUTCOME(run(b, b.req({plain, list}), {b.word("a"), b.word("b")}), true, 0, "<x>=[\"b\"]");
  auto const counter = b.cmd("go", value(0L));
  // A counter does the same: the argument named go has collected "x", which gives way to a count
  // starting at 1.
  EXPECT_OUTCOME(run(b, b.req({b.arg("go"), counter}), {b.word("x"), b.word("go")}), true, 0, "go=1");
}

TEST(Match, PlainLeafMatchedTwiceIsCollectedTwice) {
  UsageBuilder b;
  auto const x = b.arg("<x>");
  // Nothing merges plain leaves by name here. In a parse, mark_repeated_leaves runs before
  // matching and gives such leaves a list value, as the "usage: p <x> <x>" row further down shows.
  EXPECT_OUTCOME(run(b, b.req({x, x}), {b.word("a"), b.word("b")}), true, 0, "<x>=\"a\" <x>=\"b\"");
}

TEST(Match, EitherPrefersTheLongestConsumptionThenTheFirst) {
  UsageBuilder b;
  auto const a = b.opt("-a");
  auto const bee = b.opt("-b");
  auto const choice = b.req({b.either({b.req({a}), b.req({a, bee})})});
  // The first alternative would leave -b over and the second leaves nothing, so the later one
  // wins.
  EXPECT_OUTCOME(run(b, choice, {b.given("-a"), b.given("-b")}), true, 0, "-a=true -b=true");
  // Without -b the longer alternative fails and the shorter one is taken.
  EXPECT_OUTCOME(run(b, choice, {b.given("-a")}), true, 0, "-a=true");
  auto const tie = b.req({b.either({b.arg("<first>"), b.arg("<second>")})});
  // Both alternatives use one word, so order decides.
  EXPECT_OUTCOME(run(b, tie, {b.word("w")}), true, 0, "<first>=\"w\"");
  EXPECT_OUTCOME(run(b, b.req({b.either({b.cmd("x"), b.cmd("y")})}), {b.word("z")}), false, 1, "");
}

TEST(Match, RepetitionRules) {
  UsageBuilder b;
  // An optional matches even when it takes nothing, so the repetition has to stop after a pass
  // that consumes nothing or it would never end.
  EXPECT_OUTCOME(run(b, b.req({b.one_or_more({b.optional({b.opt("-q")})})}), {}), true, 0, "");
  // At least one pass must succeed.
  EXPECT_OUTCOME(run(b, b.req({b.one_or_more({b.cmd("go")})}), {b.word("stop")}), false, 1, "");
  auto const x = b.arg("<x>", value(std::vector<std::string>{}));
  // A repetition is greedy and gives nothing back: <x> takes both words, <y> finds none, and the
  // whole pattern fails.
  EXPECT_OUTCOME(run(b, b.req({b.one_or_more({x}), b.arg("<y>")}), {b.word("a"), b.word("b")}), false, 2, "");
}

TEST(Match, RepetitionOfSeveralChildrenRepeatsTheWholeGroup) {
  UsageBuilder b;
  auto const a = b.opt("-a", 0, value(0L));
  auto const bee = b.opt("-b", 0, value(0L));
  auto const stack = b.req({b.one_or_more({a, bee})});
  EXPECT_OUTCOME(run(b, stack, {b.given("-a"), b.given("-b"), b.given("-a"), b.given("-b")}), true, 0, "-a=2 -b=2");
  // The only pass lacks -b, so no pass is complete and the -a it took is not kept.
  EXPECT_OUTCOME(run(b, stack, {b.given("-a")}), false, 1, "");
}

TEST(Match, RequiredFailsAsAWhole) {
  UsageBuilder b;
  EXPECT_OUTCOME(run(b, b.req({b.arg("<x>"), b.arg("<y>")}), {b.word("a")}), false, 1, "");
}

// -v ( -v <a> | -v ) against -v -v: the first alternative raises the count and then
// fails; that attempt must leave no trace, so -v was given twice and counts 2.
TEST(Match, AFailedAlternativeLeavesNoTrace) {
  UsageBuilder b;
  auto const v = b.opt("-v", 0, value(0L));
  // The leading -v counts 1 and the first alternative raises it to 2 before <a> finds no word. The
  // second alternative must start again from 1 to reach 2; a leftover would make it 3.
  auto const pattern = b.req({v, b.either({b.req({v, b.arg("<a>")}), v})});
  EXPECT_OUTCOME(run(b, pattern, {b.given("-v"), b.given("-v")}), true, 0, "-v=2");
}

TEST(Match, AFailedAlternativeLeavesAListEntryUntouched) {
  UsageBuilder b;
  auto const file = b.arg("<f>", value(std::vector<std::string>{}));
  auto const pattern = b.req({file, b.either({b.req({file, b.cmd("never")}), b.cmd("go")})});
  // The first alternative appends "go" to <f> before failing on the command "never".
  EXPECT_OUTCOME(run(b, pattern, {b.word("a"), b.word("go")}), true, 0, "<f>=[\"a\"] go=true");
  // Twice the list leaf: one entry that grows.
  EXPECT_OUTCOME(run(b, b.req({file, file}), {b.word("x"), b.word("y")}), true, 0, "<f>=[\"x\", \"y\"]");
}

// An option without names is found by the empty name, which positional words have too.
TEST(Match, AnOptionWithoutNamesTakesAPositionalWord) {
  UsageBuilder b;
  auto const nameless = b.opt2("", "", 0, value(0L));
  // The nameless counter takes "a", and its entry is dumped with nothing before the equals sign.
  EXPECT_OUTCOME(run(b, b.req({nameless, b.arg("<x>")}), {b.word("a"), b.word("b")}), true, 0, "=1 <x>=\"b\"");
}

TEST(Match, MatchingNeverChangesTheUsage) {
  UsageBuilder b;
  auto const v = b.opt("-v", 0, value(0L));
  auto const root = b.req({v});
  EXPECT_OUTCOME(run(b, root, {b.given("-v")}), true, 0, "-v=1");
  // The count went into the outcome while the leaf still holds 0. Tests that run several matches
  // on one usage depend on this.
  EXPECT_EQ(dump(b.usage, root), "Required(Option(-v, , 0, 0))");
}

// A whole help text and argument vector, read as a parse reads them and matched with
// the repetition path given. read is false when the help text or the arguments fault.
struct ParsedMatch {
  bool read = false;
  bool matched = false;
  std::size_t left = 0;
  std::string collected;
  // Counted even when the alternative that holds the stretch fails afterwards.
  std::size_t stretches = 0;
  std::size_t passed_over = 0;

  // Leaves out stretches and passed_over, which differ between paths by design.
  bool same_result(ParsedMatch const& other) const {
    return read == other.read && matched == other.matched && left == other.left && collected == other.collected;
  }
};

// The order matters: the argument vector is read against the options that compile_usage finds, and
// repeated leaves must be marked before matching so that they count or build lists. The usage is
// declared first because the tokens, leaves and outcome are given its arena and must not outlive
// it. Exceptions other than the two caught go on to the test.
ParsedMatch parse_and_match(std::string const& doc, std::vector<std::string> const& argv, RepetitionPath path,
                            ChoiceCheck choices = ChoiceCheck::enter_every_choice) {
  ParsedMatch parsed;
  Usage usage;
  try {
    compile_usage(doc, usage);
    Tokens tokens(argv, &usage.arena);
    auto const leaves = parse_argument_vector(tokens, usage.options, false, &usage.arena);
    mark_repeated_leaves(usage);
    MatchOutcome outcome(&usage.arena);
    parsed.read = true;
    parsed.matched = match(usage, usage.root, leaves, outcome, path, choices);
    // Copied for failed matches too, since same_result compares it in either case.
    parsed.left = outcome.left;
    if (parsed.matched) parsed.collected = dump_collected(usage, outcome, leaves);
    parsed.stretches = outcome.stretches;
    parsed.passed_over = outcome.passed_over;
  } catch (docopt::DocoptLanguageError const&) {
  } catch (ParseError const&) {
  }
  return parsed;
}

// Which repetitions take their leaves as one stretch, and that the stretch collects what
// taking them one at a time collects.
TEST(Match, ARepetitionOfOneLeafTakesItsLeavesAsOneStretch) {
  struct Case {
    char const* doc;
    std::vector<std::string> argv;
    char const* collected;
    bool stretched;
  };
  // Only a repetition directly around one leaf is stretched: [<x>]... repeats an optional and (<x>
  // <y>)... a group, so both expect false. With "a b" against ((<f>... --into=<d>) | <n>)...,
  // <f>... stretches over both words, --into is missing, and <n> collects them instead; the row
  // still expects a stretch.
  Case const cases[] = {
      {"usage: p <x>...", {"a", "b", "c"}, "<x>=[\"a\", \"b\", \"c\"]", true},
      {"usage: p [-v...]", {"-v", "-v", "-v"}, "-v=3", true},
      {"usage: p [-v...] [-v]", {"-v", "-v", "-v"}, "-v=3", true},
      {"usage: p go... <x>", {"go", "go", "z"}, "go=2 <x>=\"z\"", true},
      {"usage: p go... [go]", {"go", "go"}, "go=2", true},
      {"usage: p [go...] <x>", {"go", "go", "a"}, "go=2 <x>=\"a\"", true},
      {"usage: p [--opt=<v>...]", {"--opt=a", "--opt", "b"}, "--opt=[\"a\", \"b\"]", true},
      {"usage: p <x> [<x>...]", {"a", "b", "c"}, "<x>=[\"a\", \"b\", \"c\"]", true},
      {"usage: p ((<f>... --into=<d>) | <n>)...", {"a", "b", "--into=d"}, "<f>=[\"a\", \"b\"] --into=[\"d\"]", true},
      {"usage: p ((<f>... --into=<d>) | <n>)...", {"a", "b"}, "<n>=[\"a\", \"b\"]", true},
      {"usage: p ((-v... -x) | -v)...", {"-v", "-v", "-v"}, "-v=3", true},
      {"usage: p [<x>]...", {"a", "b"}, "<x>=[\"a\", \"b\"]", false},
      {"usage: p [--path=<p>]...", {"--path=x", "--path", "y"}, "--path=[\"x\", \"y\"]", false},
      {"usage: p (<x> <y>)...", {"a", "b", "c", "d"}, "<x>=[\"a\", \"c\"] <y>=[\"b\", \"d\"]", false},
      {"usage: p <x> <x>", {"a", "b"}, "<x>=[\"a\", \"b\"]", false},
  };
  for (Case const& c : cases) {
    ParsedMatch const fast = parse_and_match(c.doc, c.argv, RepetitionPath::stretch);
    ParsedMatch const plain = parse_and_match(c.doc, c.argv, RepetitionPath::one_at_a_time);
    EXPECT_TRUE(fast.matched) << c.doc;
    EXPECT_EQ(fast.collected, c.collected) << c.doc;
    EXPECT_EQ(fast.stretches != 0, c.stretched) << c.doc;
    // The reference must never stretch, or the comparison below would prove nothing.
    EXPECT_EQ(plain.stretches, 0u);
    EXPECT_TRUE(fast.same_result(plain)) << c.doc << ": " << plain.collected;
  }
}

// Which choices of an alternative in a repetition are passed over for needing more
// than is left, and that passing them over changes nothing of the result.
TEST(Match, AChoiceThatNeedsMoreThanIsLeftIsPassedOver) {
  struct Case {
    char const* doc;
    std::vector<std::string> argv;
    char const* collected;  // empty: no match; a match may leave leaves over
    bool passed_over;
  };
  // A choice is passed over when the leaves left cannot cover what it needs: for "a b", <f>...
  // --into=<d> lacks its option. A choice that matched can be passed over on a later pass, as with
  // "a --into=d", where the second pass has nothing left. The two rows without an outer repetition
  // expect false, as their alternatives are entered unchecked.
  Case const cases[] = {
      {"usage: p ((<f>... --into=<d>) | <n>)...", {"a", "b"}, "<n>=[\"a\", \"b\"]", true},
      {"usage: p ((<f>... --into=<d>) | <n>)...", {"a", "--into=d"}, "<f>=[\"a\"] --into=[\"d\"]", true},
      {"usage: p ((-v... -x) | -v)...", {"-v", "-v"}, "-v=2", true},
      {"usage: p ((((<a>... x0) | <b>)... x1) | <c>)...", {"w", "w", "w"}, "<c>=[\"w\", \"w\", \"w\"]", true},
      {"usage: p ((((<a>... x0) | <b>)... x1) | <c>)...", {"w", "x1"}, "<c>=[\"w\", \"x1\"]", true},
      {"usage: p ((<x> <y> <z>) | <w>)...", {"a", "b"}, "<w>=[\"a\", \"b\"]", true},
      {"usage: p ((go -v -v) | -v)...", {"-v", "go"}, "-v=1", true},
      {"usage: p (<x> | -v)...", {"a", "-v"}, "<x>=[\"a\"] -v=1", true},
      {"usage: p (((<x> | -v) -q) | go)...", {"-v", "-q", "-v", "-q"}, "-v=2 -q=2", true},
      {"usage: p (((-v | -v -v) <x>) | -q)...", {"-v", "a", "-q"}, "-v=1 <x>=[\"a\"] -q=1", true},
      {"usage: p ((<f>... --into=<d>) | <n>)", {"a", "b"}, "<n>=\"a\"", false},
      {"usage: p ((go -v -v) | -v)", {"-v"}, "-v=1", false},
      // A repetition that takes a word whenever one is left, followed by what needs
      // one: the choice never matches, x1 or not.
      {"usage: p ((((<a>... x0) | <b>)... x1) | <c>)...", {"w", "x1", "w"}, "<c>=[\"w\", \"x1\", \"w\"]", true},
      {"usage: p (((<x> [-q])... go) | <z>)...", {"a", "go"}, "<z>=[\"a\", \"go\"]", true},
      {"usage: p ((<x>... <y>) | -v)...", {"-v", "a", "b"}, "-v=1", true},
      // Repetitions that can stop with words left: what follows them is entered.
      {"usage: p (((go | -v)... <x>) | <y>)...", {"go", "a"}, "go=1 <x>=[\"a\"]", true},
      {"usage: p (((<x> <y>)... go) | -q)...", {"a", "b", "go"}, "<x>=[\"a\"] <y>=[\"b\"] go=1", true},
  };
  for (Case const& c : cases) {
    ParsedMatch const checked = parse_and_match(c.doc, c.argv, RepetitionPath::stretch, ChoiceCheck::needs);
    ParsedMatch const plain = parse_and_match(c.doc, c.argv, RepetitionPath::one_at_a_time);
    EXPECT_EQ(checked.matched, *c.collected != 0) << c.doc;
    EXPECT_EQ(checked.collected, c.collected) << c.doc;
    EXPECT_EQ(checked.passed_over != 0, c.passed_over) << c.doc;
    EXPECT_EQ(plain.passed_over, 0u);
    EXPECT_TRUE(checked.same_result(plain)) << c.doc << ": " << plain.collected;
  }
}

// The same on generated usages and argument vectors: repetitions of leaves of every
// kind, in alternatives and repetitions, against words, flags and option arguments,
// with and without the check of the choices' needs.
TEST(Match, StretchesCollectWhatOneAtATimeCollects) {
  // Pieces are joined at random, so brackets often do not balance and many texts fail to read. The
  // long pieces bring in nested alternatives that single tokens would rarely form.
  static std::vector<std::string> const pieces = {
      " <x>...", " <x>", " go...", " go", " -v...", " [-v...]", " -v", " --out=<f>...", " [--out=<f>...]", " -q",
      " (", " )", " [", " ]", " |", "...", "\n  p", " [options]", " <y>...", " ((<x>... -q) | <y>)...",
      " ((-v... go) | -v)...", " ((go -v -v) | <x>)...", " (go | --out=<f> | <x>)...",
      " (((<x> | -v) -q) | go)...", " (((-v | -v -v) <x>) | -q)...", " [options]", " [options]...",
      " ((((<x>... -q) | <y>)... go) | <x>)...", " (((<x> [-q])... <y>) | go)...", " ((<x>... go) | -v)...",
      " (((go | -v)... <x>) | <y>)...", " (((<x> <y>)... go) | -q)..."};
  // The second "go" doubles its odds. A bare "--out" takes the word after it as its argument, or
  // faults at the end of the vector.
  static std::vector<std::string> const words = {"a", "go", "go", "-v", "-vv", "--out=x", "--out", "y", "-q", "--"};
  // The fixed seed, with the remainder taken directly instead of through a library distribution,
  // gives the same cases on every run. Changing pieces or words changes the cases, and the bounds
  // at the end may then need new values.
  std::mt19937_64 random(0x57e7c4);
  int compared = 0;
  int stretched = 0;
  int passed_over = 0;
  int matched = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string doc = "usage: p";
    for (std::size_t count = 1 + random() % 10; count > 0; --count) doc += pieces[random() % pieces.size()];
    // The blank line ends the usage section; the options tell the parser that --out takes an
    // argument while -v and -q do not.
    doc += "\n\noptions:\n  -v  V.\n  -o, --out=<f>  Out [default: d e].\n  -q  Q.\n";
    std::vector<std::string> argv;
    for (std::size_t count = random() % 8; count > 0; --count) argv.push_back(words[random() % words.size()]);
    ParsedMatch const fast = parse_and_match(doc, argv, RepetitionPath::stretch);
    // Reading does not depend on the matching path, so a text or vector that faults once is
    // dropped for all three runs.
    if (!fast.read) continue;
    ParsedMatch const plain = parse_and_match(doc, argv, RepetitionPath::one_at_a_time);
    ASSERT_TRUE(fast.same_result(plain)) << doc << "\nfast: " << fast.matched << " " << fast.left << " "
                                         << fast.collected << "\nplain: " << plain.matched << " " << plain.left
                                         << " " << plain.collected;
    // Both shortcuts together, against the same reference.
    ParsedMatch const checked = parse_and_match(doc, argv, RepetitionPath::stretch, ChoiceCheck::needs);
    ASSERT_TRUE(checked.same_result(plain)) << doc << "\nchecked: " << checked.matched << " " << checked.left
                                            << " " << checked.collected << "\nplain: " << plain.matched << " "
                                            << plain.left << " " << plain.collected;
    ++compared;
    // Adds one per case, however many stretches it had.
    stretched += fast.stretches != 0;
    passed_over += checked.passed_over != 0;
    matched += fast.matched;
  }
  // These bounds guard against an empty success: if most texts stopped reading, or the shortcuts
  // were no longer taken, the loop above would still find no disagreement.
  EXPECT_GT(compared, 7000);
  EXPECT_GT(stretched, 2000);
  EXPECT_GT(passed_over, 2000);
  EXPECT_GT(matched, 2000);
}

}  // namespace
