#include "pattern_builders.h"

#include <gtest/gtest.h>

namespace {

using namespace docopt_test;

struct Outcome {
  bool matched;
  std::size_t left;
  std::string collected;
};

Outcome run(Pattern const& pattern, PatternList left) {
  LeafList collected;
  PatternList const before = left;
  bool const matched = pattern.match(left, collected);
  if (!matched) {
    EXPECT_EQ(left, before) << "a failed match must leave the left list as it was";
    EXPECT_TRUE(collected.empty());
  }
  return {matched, left.size(), dump_collected(collected)};
}

#define EXPECT_OUTCOME(outcome, m, l, c)  \
  do {                                    \
    Outcome const o_ = (outcome);         \
    EXPECT_EQ(o_.matched, m);             \
    EXPECT_EQ(o_.left, l##u);             \
    EXPECT_EQ(o_.collected, c);           \
  } while (0)

TEST(Match, CommandsLookOnlyAtTheFirstPositionalWord) {
  EXPECT_OUTCOME(run(*req({cmd("go")}), {word("stop"), word("go")}), false, 2, "");
  EXPECT_OUTCOME(run(*req({cmd("go")}), {given("-v"), word("go")}), true, 1, "go=true");
}

TEST(Match, ArgumentsTakeAnyPositionalWord) {
  EXPECT_OUTCOME(run(*req({arg("<x>"), cmd("go")}), {word("go"), word("go")}), true, 0, "<x>=\"go\" go=true");
}

TEST(Match, OptionsMatchWhereverTheyStand) {
  EXPECT_OUTCOME(run(*req({opt("-a"), arg("<x>")}), {word("b"), given("-a")}), true, 0, "-a=true <x>=\"b\"");
  auto const occurrence = given("-a");
  PatternList left{occurrence};
  LeafList collected;
  ASSERT_TRUE(opt("-a")->match(left, collected));
  EXPECT_EQ(collected.at(0).get(), occurrence.get()) << "an option collects the occurrence itself";
}

TEST(Match, CountersAndLists) {
  auto const v = opt("-v", 0, value(0L));
  EXPECT_OUTCOME(run(*req({one_or_more({v})}), {given("-v"), given("-v"), given("-v")}), true, 0, "-v=3");

  auto const file = arg("<file>", value(std::vector<std::string>{}));
  EXPECT_OUTCOME(run(*req({one_or_more({file})}), {word("a"), word("b")}), true, 0, "<file>=[\"a\", \"b\"]");

  auto const o = opt("-o", 1, value(std::vector<std::string>{}));
  EXPECT_OUTCOME(run(*req({o, o}), {given("-o", value("x"), 1), given("-o", value("y"), 1)}), true, 0,
                 "-o=[\"x\", \"y\"]");
}

TEST(Match, ListLeafReplacesAnEarlierNonListEntry) {
  auto const plain = arg("<x>");
  auto const list = arg("<x>", value(std::vector<std::string>{}));
  EXPECT_OUTCOME(run(*req({plain, list}), {word("a"), word("b")}), true, 0, "<x>=[\"b\"]");
  auto const counter = cmd("go", value(0L));
  EXPECT_OUTCOME(run(*req({arg("go"), counter}), {word("x"), word("go")}), true, 0, "go=1");
}

TEST(Match, PlainLeafMatchedTwiceIsCollectedTwice) {
  auto const x = arg("<x>");
  EXPECT_OUTCOME(run(*req({x, x}), {word("a"), word("b")}), true, 0, "<x>=\"a\" <x>=\"b\"");
}

TEST(Match, EitherPrefersTheLongestConsumptionThenTheFirst) {
  auto const a = opt("-a");
  auto const b = opt("-b");
  auto const choice = req({either({req({a}), req({a, b})})});
  EXPECT_OUTCOME(run(*choice, {given("-a"), given("-b")}), true, 0, "-a=true -b=true");
  EXPECT_OUTCOME(run(*choice, {given("-a")}), true, 0, "-a=true");
  auto const tie = req({either({arg("<first>"), arg("<second>")})});
  EXPECT_OUTCOME(run(*tie, {word("w")}), true, 0, "<first>=\"w\"");
  EXPECT_OUTCOME(run(*req({either({cmd("x"), cmd("y")})}), {word("z")}), false, 1, "");
}

TEST(Match, RepetitionRules) {
  EXPECT_OUTCOME(run(*req({one_or_more({optional({opt("-q")})})}), {}), true, 0, "");
  EXPECT_OUTCOME(run(*req({one_or_more({cmd("go")})}), {word("stop")}), false, 1, "");
  auto const x = arg("<x>", value(std::vector<std::string>{}));
  EXPECT_OUTCOME(run(*req({one_or_more({x}), arg("<y>")}), {word("a"), word("b")}), false, 2, "");
}

TEST(Match, RepetitionOfSeveralChildrenRepeatsTheWholeGroup) {
  auto const a = opt("-a", 0, value(0L));
  auto const b = opt("-b", 0, value(0L));
  auto const stack = req({one_or_more({a, b})});
  EXPECT_OUTCOME(run(*stack, {given("-a"), given("-b"), given("-a"), given("-b")}), true, 0, "-a=2 -b=2");
  EXPECT_OUTCOME(run(*stack, {given("-a")}), false, 1, "");
}

TEST(Match, RequiredFailsAsAWhole) {
  EXPECT_OUTCOME(run(*req({arg("<x>"), arg("<y>")}), {word("a")}), false, 1, "");
}

// -v ( -v <a> | -v ) against -v -v: the first alternative raises the count and then
// fails; that attempt must leave no trace, so -v was given twice and counts 2.
TEST(Match, AFailedAlternativeLeavesNoTrace) {
  auto const v = opt("-v", 0, value(0L));
  auto const pattern = req({v, either({req({v, arg("<a>")}), v})});
  EXPECT_OUTCOME(run(*pattern, {given("-v"), given("-v")}), true, 0, "-v=2");
}

TEST(Match, AFailedAlternativeLeavesAListEntryUntouched) {
  auto const file = arg("<f>", value(std::vector<std::string>{}));
  auto const pattern = req({file, either({req({file, cmd("never")}), cmd("go")})});
  // The first alternative appends "go" to <f> before failing on the command "never".
  PatternList left{word("a"), word("go")};
  LeafList collected;
  ASSERT_TRUE(pattern->match(left, collected));
  EXPECT_EQ(dump_collected(collected), "<f>=[\"a\"] go=true");
  EXPECT_TRUE(left.empty());

  // An entry that an earlier list copy holds is not changed by a later attempt.
  PatternList left2{word("x"), word("y")};
  LeafList collected2;
  ASSERT_TRUE(file->match(left2, collected2));
  LeafList const snapshot = collected2;
  ASSERT_TRUE(file->match(left2, collected2));
  EXPECT_EQ(dump_collected(snapshot), "<f>=[\"x\"]");
  EXPECT_EQ(dump_collected(collected2), "<f>=[\"x\", \"y\"]");
}

TEST(Match, MatchingNeverChangesTheArgumentLeaves) {
  auto const occurrence = given("-v");
  auto const v = opt("-v", 0, value(0L));
  PatternList left{occurrence};
  LeafList collected;
  ASSERT_TRUE(req({v})->match(left, collected));
  EXPECT_EQ(dump_collected(collected), "-v=1");
  EXPECT_EQ(static_cast<LeafPattern&>(*occurrence).get_value(), value(true));
}

}  // namespace
