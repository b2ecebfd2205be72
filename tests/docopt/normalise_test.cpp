/*
 * Checks how a parsed usage pattern is normalised: equal nodes become one shared object, and
 * leaves that one way through the pattern can meet twice get a counter or a list as value. Most
 * tests parse a usage text, call fix() on the root and then look at leaf values, at object
 * identity or at what the tree matches. Others build trees by hand and call mark_repeated_leaves
 * alone. The nodes are shared pointers changed in place, so a leaf used in several trees carries
 * its new value into all of them. The helpers expand_alternatives and split_words are tested on
 * their own at the end.
 */
#include "docopt/usage_grammar.h"

#include "docopt/string_utils.h"
#include "expand_alternatives.h"
#include "pattern_builders.h"

#include <gtest/gtest.h>

namespace {

using namespace docopt_test;

using StringList = std::vector<std::string>;

// The added parentheses put the whole usage into one group, so the tests find it as the only child
// of the root. The options are taken by value, so whatever parsing does to the list stays within
// this call.
std::shared_ptr<Required> normalised(std::string const& usage, std::vector<Option> options = {}) {
  auto root = parse_usage_pattern("( " + usage + " )", options);
  root->fix();
  return root;
}

// The cast is unchecked: the node has to be a branch, as one_or_more and either make them. A leaf
// passed here would be undefined behaviour.
std::shared_ptr<BranchPattern> as_branch(std::shared_ptr<Pattern> node) {
  return std::static_pointer_cast<BranchPattern>(std::move(node));
}

// Lists a leaf once for each place it stands in, even when the places share one object; that is
// why "-v -v" gives two entries after unification.
std::string leaf_values(BranchPattern& root) {
  std::string text;
  for (LeafPattern* leaf : root.leaves()) {
    if (!text.empty()) text += ' ';
    text += leaf->name() + "=" + value_text(leaf->get_value());
  }
  return text;
}

TEST(Fix, MarksRepeatedLeaves) {
  // The defaults show how a repeated option with an argument gets its list: "a b" is cut at
  // whitespace into two items, while blanks and null give an empty list. --once stands once in its
  // pattern and so keeps its text.
  std::vector<Option> const described{Option("", "--opt", 1, value("a b")), Option("", "--blank", 1, value("   ")),
                                      Option("", "--none", 1, value()), Option("", "--once", 1, value("d"))};
  struct Case {
    char const* usage;
    char const* values;  // name=value of every leaf, in tree order
  };
  // What counts is whether a single way through the pattern meets a leaf twice. (-v | -v) offers
  // two ways with one -v each, so the value stays false, while [-v] [-v] has a way with both. In
  // (-a | -b -b) | -a only -b changes, because no way holds two -a.
  Case const cases[] = {
      {"-v -v", "-v=0 -v=0"},
      {"-v...", "-v=0"},
      {"(-v | -v)", "-v=false -v=false"},
      {"go go", "go=0 go=0"},
      {"<file>...", "<file>=[]"},
      {"FILE FILE", "FILE=[] FILE=[]"},
      {"--opt=<x>...", "--opt=[\"a\", \"b\"]"},
      {"--blank=<x>...", "--blank=[]"},
      {"--none=<x> --none=<y>", "--none=[] --none=[]"},
      {"--once=<x> --none=<y>", "--once=\"d\" --none=null"},
      {"[-v] [-v]", "-v=0 -v=0"},
      {"[-v | go] [-v | stop]", "-v=0 go=false -v=0 stop=false"},
      {"(-a | -b) (-a | -b)", "-a=0 -b=0 -a=0 -b=0"},
      {"(-a | -b -b) | -a", "-a=false -b=0 -b=0 -a=false"},
      {"(a | b)... c", "a=0 b=0 c=false"},
      {"[(-x -y)...] -z", "-x=0 -y=0 -z=false"},
  };
  for (auto const& c : cases) {
    auto const root = normalised(c.usage, described);
    EXPECT_EQ(leaf_values(*root), c.values) << c.usage;
  }
}

TEST(Fix, EqualNodesBecomeOneObject) {
  auto const root = normalised("-v -v");
  auto const& group = static_cast<BranchPattern&>(*root->children().at(0));
  ASSERT_EQ(group.children().size(), 2u);
  EXPECT_EQ(group.children()[0], group.children()[1]);

  auto const groups = normalised("(a b) | (a b) x");
  // The Either lies two levels below the root, inside the added group. Its first alternative is
  // the (a b) group itself, its second a sequence that begins with such a group.
  auto const& choice = static_cast<BranchPattern&>(*static_cast<BranchPattern&>(*groups->children().at(0)).children().at(0));
  ASSERT_EQ(choice.children().size(), 2u);
  auto const& second = static_cast<BranchPattern&>(*choice.children()[1]);
  EXPECT_EQ(choice.children()[0], second.children().at(0)) << "the two (a b) groups are one object";
}

// The first met of several equal nodes is kept: children before their branch, earlier
// before later.
TEST(Fix, TheFirstMetNodeIsShared) {
  auto const first = cmd("a");
  auto const second = cmd("a");
  auto const inner = req({second});
  // The walk enters inner before it reaches first, so second is the node kept, although first was
  // made earlier. The last branch then holds second too, equals inner and is replaced by it.
  auto const root = req({inner, first, req({cmd("a")})});
  root->fix();
  EXPECT_EQ(static_cast<BranchPattern&>(*inner).children()[0], second);
  EXPECT_EQ(root->children()[1], second);
  EXPECT_EQ(root->children()[2], inner) << "an equal branch met later becomes the earlier one";
}

// These two names have the same 64-bit string hash of the standard library, and so the
// same node hashes; only equal nodes may become one.
TEST(Fix, NodesWithEqualHashesStayApartUnlessEqual) {
  std::string const one = "installXpackages";
  std::string const other = "rm001231V3Xnki\"V";
  if (std::hash<std::string>()(one) != std::hash<std::string>()(other))
    GTEST_SKIP() << "the names collide only in the hash of libstdc++";
  auto const a = cmd(one);
  auto const b = cmd(other);
  // Without equal node hashes the checks below would pass without ever meeting a collision.
  ASSERT_EQ(a->hash(), b->hash());
  auto const root = req({a, b, req({cmd(one)}), req({cmd(other)})});
  root->fix();
  EXPECT_EQ(root->children()[0], a);
  EXPECT_EQ(root->children()[1], b) << "a node is not merged into another because their hashes agree";
  auto const& third = static_cast<BranchPattern&>(*root->children()[2]);
  auto const& fourth = static_cast<BranchPattern&>(*root->children()[3]);
  EXPECT_EQ(third.children().at(0), a);
  EXPECT_EQ(fourth.children().at(0), b);
  EXPECT_NE(root->children()[2], root->children()[3]) << "nor a branch into one with colliding children";
  EXPECT_FALSE(equal_nodes(*a, *b));
  EXPECT_TRUE(equal_nodes(*req({cmd(one), opt("-v")}), *req({cmd(one), opt("-v")})));
  EXPECT_FALSE(equal_nodes(*req({cmd(one)}), *req({cmd(other)})));
  EXPECT_FALSE(equal_nodes(*opt("-v", 0), *opt("-v", 1)));
}

TEST(Fix, GroupsSharedByUnificationMatchAsBefore) {
  auto const unified = normalised("(a b) (a b)");
  PatternList left{word("a"), word("b"), word("a"), word("b")};
  LeafList collected;
  ASSERT_TRUE(unified->match(left, collected));
  EXPECT_EQ(dump_collected(collected), "a=2 b=2");

  // The same tree without the sharing, with the values that normalisation gives.
  auto const separate = req({req({req({cmd("a", value(0L)), cmd("b", value(0L))}),
                                  req({cmd("a", value(0L)), cmd("b", value(0L))})})});
  PatternList left2{word("a"), word("b"), word("a"), word("b")};
  LeafList collected2;
  ASSERT_TRUE(separate->match(left2, collected2));
  EXPECT_EQ(dump_collected(collected2), dump_collected(collected));
}

TEST(MarkRepeatedLeaves, TreesTheGrammarCannotMake) {
  auto const v = opt("-v");
  auto const list = arg("<l>", value(StringList{"k"}));
  auto const choice = either({v, cmd("go")});
  struct Case {
    char const* what;
    std::shared_ptr<BranchPattern> root;
    std::string values;
  };
  // An Either without alternatives offers no way through, and neither does a sequence that holds
  // it, so nothing there counts as repeated. In the third case only the empty second alternative
  // survives, and the one way left meets -v once. At the root the class is ignored: one_or_more
  // does not double its child, and either is read as a sequence, so its two -v become counters. A
  // repeated counter restarts at 0, as -n does from 5, while go, which stands once, keeps its 3.
  Case const cases[] = {
      {"a list stays as it is", req({list, list}), "<l>=[\"k\"] <l>=[\"k\"]"},
      {"an empty alternative leaves no way", req({either({}), v, v}), "-v=false -v=false"},
      {"an empty alternative drops only its own ways", req({either({req({v, either({})}), req({})}), v}),
       "-v=false -v=false"},
      {"the root's own class plays no part", as_branch(one_or_more({v})), "-v=false"},
      {"an alternative at the root is one sequence", as_branch(either({v, v})), "-v=0 -v=0"},
      {"a shared alternative is chosen afresh at each place", req({choice, optional({choice})}),
       "-v=0 go=0 -v=0 go=0"},
      {"a filled options shortcut is a sequence", req({shortcut({v}), v}), "-v=0 -v=0"},
      {"nested repetitions", req({one_or_more({one_or_more({arg("<x>", value("p  q"))})})}),
       "<x>=[\"p\", \"q\"]"},
      {"a counter stays a counter", req({cmd("go", value(3L)), one_or_more({opt("-n", 0, value(5L))})}),
       "go=3 -n=0"},
  };
  for (auto const& c : cases) {
    c.root->mark_repeated_leaves();
    EXPECT_EQ(leaf_values(*c.root), c.values) << c.what;
    // Marking changes the shared leaf in place. Starting from a 0 left by an earlier case, a later
    // one could pass without marking anything.
    static_cast<LeafPattern&>(*v).set_value(value(false));  // -v stands in several cases
  }
}

TEST(ExpandAlternatives, ListsEveryWay) {
  auto const a = cmd("a");
  auto const b = cmd("b");
  auto const ways = expand_alternatives({either({a, b}), one_or_more({a}), either({}), optional({b})});
  EXPECT_TRUE(ways.empty()) << "an empty alternative drops every way";
  // The repetition stands for two rounds of a. Choosing b first gives b and the repetition;
  // opening that puts its two a in front, hence a, a, b.
  auto const two = expand_alternatives({either({a, b}), one_or_more({a})});
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], (PatternList{a, a, a}));
  EXPECT_EQ(two[1], (PatternList{a, a, b})) << "an opened branch moves to the front";
}

TEST(SplitWords, Cases) {
  struct Case {
    std::string text;
    std::size_t start;
    StringList words;
  };
  // The start is a character offset and may fall inside a word: 1 in "ab cd" yields "b" first. An
  // offset at the end or beyond it, even npos, gives no words instead of an error.
  Case const cases[] = {
      {"  a\tbc\n", 0, {"a", "bc"}},
      {"", 0, {}},
      {" \t\r\n\v\f", 0, {}},
      {"one", 0, {"one"}},
      {"ab cd", 1, {"b", "cd"}},
      {"ab cd", 5, {}},
      {"ab cd", std::string::npos, {}},
  };
  for (auto const& c : cases) EXPECT_EQ(split_words(c.text, c.start), c.words) << '"' << c.text << "\" " << c.start;
}

}  // namespace
