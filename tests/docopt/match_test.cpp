/*
 * Runs match on small hand-built patterns and compares the verdict, the number of arguments left
 * over and the collected entries with literal expectations. A test builds nodes in a UsageBuilder,
 * which hands them back as 32-bit ids, and gives one id and a list of arguments to run, which
 * calls match and flattens the result into an Outcome. EXPECT_OUTCOME then checks the three fields
 * separately. An id has meaning only in the usage it was added to, so a pattern must be run with
 * the builder that made it.
 */
#include "usage_builders.h"

#include <gtest/gtest.h>

namespace {

using namespace docopt_test;

struct Outcome {
  bool matched;
  std::size_t left;
  std::string collected;
};

// A failed match reports the size of the whole input as left, without reading outcome.left, so a
// failing case expects the number of arguments it passed in: 2 for stop and go.
Outcome run(UsageBuilder& b, std::uint32_t pattern, std::vector<ArgumentLeaf> const& left) {
  MatchOutcome outcome;
  bool const matched = match(b.usage, pattern, left, outcome);
  if (!matched) {
    EXPECT_TRUE(outcome.collected.empty()) << "a failed match must leave nothing collected";
    return {false, left.size(), ""};
  }
  return {matched, outcome.left, dump_collected(b.usage, outcome, left)};
}

// Evaluates the outcome once, into o_. The suffix u is pasted onto l, so the expected count has to
// be a literal; a variable's name would become another name. Commas between braces do not split
// the macro's arguments only because the parentheses of run enclose them.
#define EXPECT_OUTCOME(outcome, m, l, c)  \
  do {                                    \
    Outcome const o_ = (outcome);         \
    EXPECT_EQ(o_.matched, m);             \
    EXPECT_EQ(o_.left, l##u);             \
    EXPECT_EQ(o_.collected, c);           \
  } while (0)

TEST(Match, CommandsLookOnlyAtTheFirstPositionalWord) {
  UsageBuilder b;
  EXPECT_OUTCOME(run(b, b.req({b.cmd("go")}), {b.word("stop"), b.word("go")}), false, 2, "");
  // The option is passed over in the search for the first positional word and remains as the one
  // argument left.
  EXPECT_OUTCOME(run(b, b.req({b.cmd("go")}), {b.given("-v"), b.word("go")}), true, 1, "go=true");
}

TEST(Match, ArgumentsTakeAnyPositionalWord) {
  UsageBuilder b;
  EXPECT_OUTCOME(run(b, b.req({b.arg("<x>"), b.cmd("go")}), {b.word("go"), b.word("go")}), true, 0,
                 "<x>=\"go\" go=true");
}

TEST(Match, OptionsMatchWhereverTheyStand) {
  UsageBuilder b;
  // The collected entries follow the order of the pattern, not of the input: -a comes first
  // although it was given second.
  EXPECT_OUTCOME(run(b, b.req({b.opt("-a"), b.arg("<x>")}), {b.word("b"), b.given("-a")}), true, 0,
                 "-a=true <x>=\"b\"");
  // An option collects the occurrence itself, with the value it was given.
  UsageBuilder c;
  auto const o = c.opt("-o", 1, value("default"));
  EXPECT_OUTCOME(run(c, o, {c.given("-o", "given")}), true, 0, "-o=\"given\"");
}

TEST(Match, CountersAndLists) {
  UsageBuilder b;
  auto const v = b.opt("-v", 0, value(0L));
  // The number 0 as value makes the leaf a counter, so three occurrences add up in one entry
  // instead of making three.
  EXPECT_OUTCOME(run(b, b.req({b.one_or_more({v})}), {b.given("-v"), b.given("-v"), b.given("-v")}), true, 0,
                 "-v=3");

  auto const file = b.arg("<file>", value(std::vector<std::string>{}));
  EXPECT_OUTCOME(run(b, b.req({b.one_or_more({file})}), {b.word("a"), b.word("b")}), true, 0,
                 "<file>=[\"a\", \"b\"]");

  auto const o = b.opt("-o", 1, value(std::vector<std::string>{}));
  EXPECT_OUTCOME(run(b, b.req({o, o}), {b.given("-o", "x"), b.given("-o", "y")}), true, 0, "-o=[\"x\", \"y\"]");
}

TEST(Match, ListLeafReplacesAnEarlierNonListEntry) {
  UsageBuilder b;
  auto const plain = b.arg("<x>");
  auto const list = b.arg("<x>", value(std::vector<std::string>{}));
  // The plain leaf collects "a" first. The list leaf then finds an entry of its name that holds no
  // list and puts a new list with only its own word in its place.
  EXPECT_OUTCOME(run(b, b.req({plain, list}), {b.word("a"), b.word("b")}), true, 0, "<x>=[\"b\"]");
  auto const counter = b.cmd("go", value(0L));
  // The entry go holds the text "x" from the argument, so the counter starts at 1 instead of
  // adding to it.
  EXPECT_OUTCOME(run(b, b.req({b.arg("go"), counter}), {b.word("x"), b.word("go")}), true, 0, "go=1");
}

TEST(Match, PlainLeafMatchedTwiceIsCollectedTwice) {
  UsageBuilder b;
  auto const x = b.arg("<x>");
  EXPECT_OUTCOME(run(b, b.req({x, x}), {b.word("a"), b.word("b")}), true, 0, "<x>=\"a\" <x>=\"b\"");
}

TEST(Match, EitherPrefersTheLongestConsumptionThenTheFirst) {
  UsageBuilder b;
  auto const a = b.opt("-a");
  auto const bee = b.opt("-b");
  auto const choice = b.req({b.either({b.req({a}), b.req({a, bee})})});
  // The first alternative would leave -b over, the second leaves nothing, so the second wins
  // although it is listed later.
  EXPECT_OUTCOME(run(b, choice, {b.given("-a"), b.given("-b")}), true, 0, "-a=true -b=true");
  EXPECT_OUTCOME(run(b, choice, {b.given("-a")}), true, 0, "-a=true");
  auto const tie = b.req({b.either({b.arg("<first>"), b.arg("<second>")})});
  EXPECT_OUTCOME(run(b, tie, {b.word("w")}), true, 0, "<first>=\"w\"");
  EXPECT_OUTCOME(run(b, b.req({b.either({b.cmd("x"), b.cmd("y")})}), {b.word("z")}), false, 1, "");
}

TEST(Match, RepetitionRules) {
  UsageBuilder b;
  // The optional child succeeds without taking anything, so the repetition has to stop after a
  // round that consumes nothing, or it would never end.
  EXPECT_OUTCOME(run(b, b.req({b.one_or_more({b.optional({b.opt("-q")})})}), {}), true, 0, "");
  EXPECT_OUTCOME(run(b, b.req({b.one_or_more({b.cmd("go")})}), {b.word("stop")}), false, 1, "");
  auto const x = b.arg("<x>", value(std::vector<std::string>{}));
  // The repetition takes both words and gives none back, so <y> finds nothing and the whole
  // pattern fails.
  EXPECT_OUTCOME(run(b, b.req({b.one_or_more({x}), b.arg("<y>")}), {b.word("a"), b.word("b")}), false, 2, "");
}

TEST(Match, RepetitionOfSeveralChildrenRepeatsTheWholeGroup) {
  UsageBuilder b;
  auto const a = b.opt("-a", 0, value(0L));
  auto const bee = b.opt("-b", 0, value(0L));
  auto const stack = b.req({b.one_or_more({a, bee})});
  EXPECT_OUTCOME(run(b, stack, {b.given("-a"), b.given("-b"), b.given("-a"), b.given("-b")}), true, 0, "-a=2 -b=2");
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
  auto const pattern = b.req({v, b.either({b.req({v, b.arg("<a>")}), v})});
  // The outer -v counts 1 and the first alternative raises that to 2 before <a> fails. The second
  // alternative has to start from 1 again; a count left behind would end at 3.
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
  // The word "a" is counted, not stored, under the empty name, hence the entry that begins with
  // the equals sign.
  EXPECT_OUTCOME(run(b, b.req({nameless, b.arg("<x>")}), {b.word("a"), b.word("b")}), true, 0, "=1 <x>=\"b\"");
}

TEST(Match, MatchingNeverChangesTheUsage) {
  UsageBuilder b;
  auto const v = b.opt("-v", 0, value(0L));
  auto const root = b.req({v});
  EXPECT_OUTCOME(run(b, root, {b.given("-v")}), true, 0, "-v=1");
  // The count of 1 lives in the outcome; the leaf in the usage still holds 0.
  EXPECT_EQ(dump(b.usage, root), "Required(Option(-v, , 0, 0))");
}

}  // namespace
