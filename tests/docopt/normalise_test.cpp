/*
 * Checks which leaves of a usage pattern become counters or lists once they can match more than
 * once. A test builds a pattern, from usage text or by hand through a builder, marks it in place
 * and then compares the leaves' values in walk order. Options with defaults have to be in the
 * table before the pattern is parsed, and values of the unmarked state have to be read before
 * marking. One test goes on to match words against marked patterns, and the last one covers the
 * word splitting.
 */
#include "docopt/usage/mark_repeated_leaves.h"

#include "docopt/match/match.h"
#include "docopt/common/string_utils.h"
#include "docopt/entry/driver.h"
#include "docopt/usage/parse_usage_section.h"
#include "usage_builders.h"
#include "reference/formal_usage.h"

#include <gtest/gtest.h>

namespace {

using namespace docopt_test;

using StringList = std::vector<std::string>;

TEST(MarkRepeatedLeaves, MarksRepeatedLeavesOfAUsage) {
  struct Case {
    char const* usage;
    char const* values;  // name=value of every leaf, in walk order
  };
  // A leaf is repeated if one way through the pattern meets it twice. In "(-a | -b -b) | -a" the
  // second alternative holds -b twice, so -b counts from 0, while the two -a lie in different
  // alternatives and stay false. Under "..." a single leaf is enough: "(a | b)... c" makes
  // counters of a and b but not of c.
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
    Usage usage;
    // The defaults show how a repeated option with an argument gets its list: "a b" is split into
    // two words, while blanks alone and null both give an empty list. --once is met once and so
    // keeps the plain string "d".
    usage.options.add("", "--opt", 1, value("a b"));
    usage.options.add("", "--blank", 1, value("   "));
    usage.options.add("", "--none", 1, value());
    usage.options.add("", "--once", 1, value("d"));
    parse_usage_pattern(usage, std::string("( ") + c.usage + " )");
    mark_repeated_leaves(usage);
    EXPECT_EQ(leaf_values(usage, usage.root), c.values) << c.usage;
  }
}

// Which marking path a help text takes, and that the path marks what the exact search
// (the plain form) marks on the same usage.
TEST(MarkRepeatedLeaves, EachHelpTextTakesItsPathAndMarksAsTheExactSearch) {
  std::string forty_lines = "usage:";
  // The remainder is 3 for i = 3, 10, 17, 24, 31 and 38, so six lines repeat <x> by naming it
  // twice and the other 34 by "...".
  for (int i = 0; i < 40; ++i) forty_lines += "\n  prog c" + std::to_string(i) + " <x>" + (i % 7 == 3 ? " <x>" : "...");
  struct Case {
    std::string doc;
    MarkingPath path;
    bool marks = true;  // some leaf becomes a counter or a list
  };
  // The same name on two usage lines is no repetition, since the lines are alternatives: "prog a"
  // twice has marks set to false. The path also depends on the neighbouring lines: "-v -v" alone
  // takes the exact search, but "go go" beside a line with "<x>..." takes the sweep.
  Case const cases[] = {
      {"usage: prog [-v] <x>...", MarkingPath::repetitions_only},
      {"usage: prog add <name>...\n  prog list [-v...]", MarkingPath::repetitions_only},
      {"usage: prog a\n  prog a", MarkingPath::repetitions_only, false},
      {"usage: prog (a | b) c", MarkingPath::repetitions_only, false},
      {"usage: prog [(<x> prog )] <x>", MarkingPath::exact},
      {"usage: prog [options] <x>...\n\noptions:\n  -v  V.\n  -q  Q.", MarkingPath::line_sweep},
      {"usage: prog [options] -v\n  prog go\n\noptions:\n  -v  V.\n  -q  Q.", MarkingPath::line_sweep, false},
      {"usage: prog go go\n  prog <x>...", MarkingPath::line_sweep},
      {"usage: prog (a | b)... a\n  prog a", MarkingPath::line_sweep},
      {forty_lines, MarkingPath::line_sweep},
      {"usage: prog -v -v", MarkingPath::exact},
      {"usage: prog (a | b) a", MarkingPath::exact},
      {"usage: prog [options] [-q] -q\n\noptions:\n  -v  V.", MarkingPath::exact},
  };
  for (Case const& c : cases) {
    // Marking writes into the usage, so the text is compiled twice, once for each path.
    Usage fast;
    Usage plain;
    compile_usage(c.doc, fast);
    compile_usage(c.doc, plain);
    // Read before the first marking call; afterwards the unmarked values would be gone.
    std::string const unmarked = leaf_values(fast, fast.root);
    EXPECT_EQ(mark_repeated_leaves(fast), c.path) << c.doc;
    EXPECT_EQ(mark_repeated_leaves(plain, MarkingPath::exact), MarkingPath::exact);
    EXPECT_EQ(leaf_values(fast, fast.root), leaf_values(plain, plain.root)) << c.doc;
    // Keeps the comparison above from passing on two results in which nothing was marked.
    EXPECT_EQ(leaf_values(plain, plain.root) != unmarked, c.marks) << c.doc;
  }
}

// Groups that the grammar made one node match as the same groups made apart would.
TEST(MarkRepeatedLeaves, SharedGroupsMatchAsSeparateOnes) {
  UsageBuilder b;
  parse_usage_pattern(b.usage, "( (a b) (a b) )");
  mark_repeated_leaves(b.usage);
  std::vector<ArgumentLeaf> const left{b.word("a"), b.word("b"), b.word("a"), b.word("b")};
  MatchOutcome outcome;
  ASSERT_TRUE(match(b.usage, b.usage.root, left, outcome));
  EXPECT_EQ(dump_collected(b.usage, outcome, left), "a=2 b=2");

  // The same pattern without the sharing, with the values that marking gives.
  UsageBuilder c;
  // Marking is not run on this pattern, so the counters start at 0L by hand, and each group gets
  // leaves of its own.
  auto const separate = c.req({c.req({c.req({c.cmd("a", value(0L)), c.cmd("b", value(0L))}),
                                      c.req({c.cmd("a", value(0L)), c.cmd("b", value(0L))})})});
  std::vector<ArgumentLeaf> const left2{c.word("a"), c.word("b"), c.word("a"), c.word("b")};
  MatchOutcome outcome2;
  ASSERT_TRUE(match(c.usage, separate, left2, outcome2));
  EXPECT_EQ(dump_collected(c.usage, outcome2, left2), dump_collected(b.usage, outcome, left));
}

TEST(MarkRepeatedLeaves, PatternsTheGrammarCannotMake) {
  struct Case {
    char const* what;
    std::uint32_t (*build)(UsageBuilder&);
    std::string values;
  };
  // The last two rows hold further rules: the default "p  q" gives two words although two blanks
  // part them, and a counter that occurs once keeps its 3 while a repeated one starts again from
  // 0.
  Case const cases[] = {
      {"a list stays as it is",
       [](UsageBuilder& b) {
         auto const list = b.arg("<l>", value(StringList{"k"}));
         return b.req({list, list});
       },
       "<l>=[\"k\"] <l>=[\"k\"]"},
      {"an empty alternative leaves no way",
       [](UsageBuilder& b) {
         auto const v = b.opt("-v");
         return b.req({b.either({}), v, v});
       },
       "-v=false -v=false"},
      {"an empty alternative drops only its own ways",
       [](UsageBuilder& b) {
         // The first alternative needs an empty choice and so cannot be completed. What remains is
         // the empty sequence followed by v, which meets -v once.
         auto const v = b.opt("-v");
         return b.req({b.either({b.req({v, b.either({})}), b.req({})}), v});
       },
       "-v=false -v=false"},
      {"the root's own kind plays no part", [](UsageBuilder& b) { return b.one_or_more({b.opt("-v")}); },
       "-v=false"},
      {"an alternative at the root is one sequence",
       [](UsageBuilder& b) {
         auto const v = b.opt("-v");
         return b.either({v, v});
       },
       "-v=0 -v=0"},
      {"a shared alternative is chosen afresh at each place",
       [](UsageBuilder& b) {
         // One node stands in two places, yet -v may be picked in both, so each of its leaves can
         // occur twice.
         auto const choice = b.either({b.opt("-v"), b.cmd("go")});
         return b.req({choice, b.optional({choice})});
       },
       "-v=0 go=0 -v=0 go=0"},
      {"a filled options shortcut is a sequence",
       [](UsageBuilder& b) {
         auto const v = b.opt("-v");
         return b.req({b.shortcut({v}), v});
       },
       "-v=0 -v=0"},
      {"nested repetitions",
       [](UsageBuilder& b) { return b.req({b.one_or_more({b.one_or_more({b.arg("<x>", value("p  q"))})})}); },
       "<x>=[\"p\", \"q\"]"},
      {"a counter stays a counter",
       [](UsageBuilder& b) { return b.req({b.cmd("go", value(3L)), b.one_or_more({b.opt("-n", 0, value(5L))})}); },
       "go=3 -n=0"},
  };
  for (auto const& c : cases) {
    UsageBuilder b;
    std::uint32_t const root = c.build(b);
    mark_repeated_leaves(b.usage, root);
    EXPECT_EQ(leaf_values(b.usage, root), c.values) << c.what;
  }
}

TEST(SplitWords, Cases) {
  struct Case {
    std::string text;
    std::size_t start;
    StringList words;
  };
  // The start is a byte offset that may fall inside a word: "ab cd" from 1 gives "b" and "cd". An
  // offset at or past the end gives no words.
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
