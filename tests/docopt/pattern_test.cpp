/*
 * Pins down the behaviour of pattern tree nodes: how options choose their name and value, what
 * branches refuse, how trees are walked and what goes into a hash. Trees come from the builders in
 * the included header, while leaves are often constructed directly so that a single constructor
 * argument can vary. The hash tests go from inequalities between near-identical nodes to an exact
 * recomputation of a leaf's hash, which fixes the order in which fields are combined.
 */
#include "pattern_builders.h"

#include <gtest/gtest.h>

namespace {

using namespace docopt_test;

TEST(Option, NameAndValueRules) {
  struct Case {
    std::string short_name, long_name;
    int argcount;
    value given, name_expected;
    value held;
  };
  Option const verbose("-v", "--verbose", 0, value(false));
  EXPECT_EQ(verbose.name(), "--verbose");
  EXPECT_EQ(verbose.get_value(), value(false));
  EXPECT_EQ(Option("-v", "", 0, value(false)).name(), "-v");
  EXPECT_EQ(Option("", "", 0, value(false)).name(), "");

  // With an argument count, false is replaced by the empty value. Only false is affected: "x" and
  // true are kept, and without an argument false stays.
  EXPECT_EQ(Option("-o", "", 1, value(false)).get_value(), value());
  EXPECT_EQ(Option("-o", "", 1, value("x")).get_value(), value("x"));
  EXPECT_EQ(Option("-o", "", 1, value(true)).get_value(), value(true));
  EXPECT_EQ(Option("-o", "", 0, value(false)).get_value(), value(false));

  Option const copy(Option("-o", "--out", 1, value("x")));
  EXPECT_EQ(copy.short_name(), "-o");
  EXPECT_EQ(copy.long_name(), "--out");
  EXPECT_EQ(copy.argcount(), 1);
  EXPECT_EQ(copy.get_value(), value("x"));
}

TEST(Pattern, LeafValuesAndClassTests) {
  Command const command("go");
  EXPECT_EQ(command.get_value(), value(false));
  EXPECT_TRUE(command.has_value());
  Argument const argument("<x>");
  EXPECT_EQ(argument.get_value(), value());
  EXPECT_FALSE(argument.has_value());
  // A branch reports no value instead of throwing, unlike name().
  EXPECT_FALSE(req({})->has_value());

  // The cast to Pattern comes first so that the class is found at run time. A Command passes as an
  // Argument but not the reverse, so code that tells them apart has to test for Command first.
  EXPECT_NE(dynamic_cast<Argument const*>(static_cast<Pattern const*>(&command)), nullptr);
  EXPECT_EQ(dynamic_cast<Command const*>(static_cast<Pattern const*>(&argument)), nullptr);
  // The predicates accept a null pointer and answer false.
  EXPECT_FALSE(is_option(nullptr));
  EXPECT_FALSE(is_options_shortcut(nullptr));
  EXPECT_TRUE(is_options_shortcut(shortcut().get()));
  EXPECT_FALSE(is_options_shortcut(optional({}).get()));
}

TEST(Pattern, BranchesHaveNoName) {
  std::shared_ptr<Pattern> const branches[] = {req({}), optional({}), shortcut(), one_or_more({cmd("a")}),
                                                either({})};
  for (auto const& branch : branches) {
    // Caught by hand so that the message can be compared too; ADD_FAILURE is not fatal, so the
    // remaining branches are still checked.
    try {
      (void)branch->name();
      ADD_FAILURE() << "name() on a branch must throw";
    } catch (std::runtime_error const& e) {
      EXPECT_STREQ(e.what(), "Logic error: name() shouldnt be called on a BranchPattern");
    }
  }
}

TEST(Pattern, FlattenAndLeaves) {
  auto const a = opt("-a");
  auto const b = opt("-b");
  auto const tree = req({cmd("go"), optional({shortcut({a, b})}), arg("<x>")});
  // A node that matches is returned without descending into it, so a predicate that accepts
  // everything yields just the root.
  EXPECT_EQ(tree->flatten([](Pattern const*) { return true; }), std::vector<Pattern*>{tree.get()});
  // Nodes that do not match are searched through: both options are found below Optional and
  // OptionsShortcut, in left-to-right order.
  EXPECT_EQ(tree->flatten(is_option), (std::vector<Pattern*>{a.get(), b.get()}));
  auto const shortcuts = tree->flatten(is_options_shortcut);
  ASSERT_EQ(shortcuts.size(), 1u);
  EXPECT_TRUE(is_options_shortcut(shortcuts[0]));

  auto const shared = arg("<x>");
  auto const twice = req({optional({shared}), either({shared, cmd("c")})});
  auto const leaves = twice->leaves();
  // Leaves are listed by occurrence, not by object: the shared argument counts twice and the
  // command once, giving 3. ASSERT stops the test before the indexing below could go out of range.
  ASSERT_EQ(leaves.size(), 3u);
  EXPECT_EQ(leaves[0], shared.get());
  EXPECT_EQ(leaves[1], shared.get());
  EXPECT_EQ(leaves[2]->name(), "c");
}

TEST(Pattern, HashDistinguishesClassContentsAndOrder) {
  // Argument is given false explicitly so that name and value agree and only the class differs.
  EXPECT_NE(Argument("x", value(false)).hash(), Command("x", value(false)).hash());
  EXPECT_NE(req({})->hash(), optional({})->hash());
  EXPECT_NE(optional({})->hash(), shortcut()->hash());
  // The value "d" isolates the argument count. With false, the second option's value would become
  // empty and the hashes could differ for that reason alone.
  EXPECT_NE(Option("-o", "", 0, value("d")).hash(), Option("-o", "", 1, value("d")).hash());
  // Both options have the name "-o", so only hashing the short and long names separately keeps
  // them apart.
  EXPECT_NE(Option("-o", "", 0).hash(), Option("", "-o", 0).hash());
  EXPECT_NE(Argument("x").hash(), Argument("x", value("v")).hash());
  EXPECT_EQ(Option("-o", "--out", 1).hash(), Option("-o", "--out", 1).hash());

  auto const first = req({cmd("a"), opt("-b"), either({arg("<c>")})});
  auto const second = req({cmd("a"), opt("-b"), either({arg("<c>")})});
  // Separately built trees hash alike, so the hash depends on contents and not on node addresses.
  EXPECT_EQ(first->hash(), second->hash());
  auto const swapped = req({opt("-b"), cmd("a"), either({arg("<c>")})});
  EXPECT_NE(first->hash(), swapped->hash());
  EXPECT_NE(req({cmd("a")})->hash(), req({cmd("a"), cmd("a")})->hash());
}

TEST(Pattern, HashOfALeafCombinesClassNameAndValue) {
  Argument const leaf("<x>", value("v"));
  // The type's hash code may change between runs of a program, so the expected value is rebuilt
  // step by step instead of being written as a constant.
  std::uint64_t expected = typeid(Argument).hash_code();
  expected = hash_combine(expected, std::hash<std::string>()("<x>"));
  expected = hash_combine(expected, std::hash<value>()(value("v")));
  EXPECT_EQ(leaf.hash(), expected);

  Option const option("-o", "--out", -1, value("d"));
  std::uint64_t o = typeid(Option).hash_code();
  // The long name goes in twice: first as the option's name, then again after the short name.
  o = hash_combine(o, std::hash<std::string>()("--out"));
  o = hash_combine(o, std::hash<value>()(value("d")));
  o = hash_combine(o, std::hash<std::string>()("-o"));
  o = hash_combine(o, std::hash<std::string>()("--out"));
  // Widening through int64_t extends the sign, so -1 enters as 0xFFFFFFFFFFFFFFFF and not as
  // 0x00000000FFFFFFFF.
  o = hash_combine(o, static_cast<std::uint64_t>(std::int64_t{-1}));
  EXPECT_EQ(option.hash(), o);
}

}  // namespace
