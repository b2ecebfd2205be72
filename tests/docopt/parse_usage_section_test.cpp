#include "docopt/common/parse_error.h"
#include "docopt/usage/parse_usage_section.h"

#include "docopt/match/match.h"
#include "docopt/usage/mark_repeated_leaves.h"
#include "formal_usage_text.h"
#include "usage_builders.h"
#include "reference/formal_usage.h"

#include <docopt/docopt.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace docopt_test;

// A misuse of an option, found by option resolution in either stream.
bool is_option_error(ParseError const& error) noexcept {
  using Kind = ParseError::Kind;
  Kind const kind = error.kind();
  return kind == Kind::not_a_unique_prefix || kind == Kind::specified_ambiguously ||
         kind == Kind::must_not_have_argument || kind == Kind::requires_argument;
}

std::string parsed(std::string const& formal_usage) {
  Usage usage;
  parse_usage_pattern(usage, formal_usage);
  return dump(usage);
}

std::string nested(int depth, char open, char close, std::string const& inside) {
  return std::string(static_cast<std::size_t>(depth), open) + inside + std::string(static_cast<std::size_t>(depth), close);
}

TEST(ParseUsagePattern, Trees) {
  struct Case {
    char const* usage;
    char const* tree;
  };
  Case const cases[] = {
      {"( )", "Required(Required())"},
      {"( a ) | ( b )", "Required(Either(Required(Command(a, false)), Required(Command(b, false))))"},
      {"( a... )", "Required(Required(OneOrMore(Command(a, false))))"},
      {"( -ab... )", "Required(Required(OneOrMore(Option(-a, , 0, false), Option(-b, , 0, false))))"},
      {"( (a b)... )", "Required(Required(OneOrMore(Required(Command(a, false), Command(b, false)))))"},
      {"( ... )", "Required(Required(Command(..., false)))"},
      {"( a... ... )", "Required(Required(OneOrMore(Command(a, false)), Command(..., false)))"},
      {"( | a )", "Required(Required(Either(Required(), Command(a, false))))"},
      {"( a b | c )", "Required(Required(Either(Required(Command(a, false), Command(b, false)), Command(c, false))))"},
      {"( [a] | )", "Required(Required(Either(Optional(Command(a, false)), Required())))"},
      {"( <file> FILE File FILE2 IN_FILE )",
       "Required(Required(Argument(<file>, null), Argument(FILE, null), Command(File, false), Command(FILE2, false), "
       "Command(IN_FILE, false)))"},
      {"( [<input file>] )", "Required(Required(Optional(Argument(<input file>, null))))"},
      {"( [options] )", "Required(Required(Optional(OptionsShortcut())))"},
      {"( Options options )", "Required(Required(Command(Options, false), OptionsShortcut()))"},
      {"( - -- )", "Required(Required(Command(-, false), Command(--, false)))"},
      {"( [ -v | --all ] <x>... )",
       "Required(Required(Optional(Either(Option(-v, , 0, false), Option(, --all, 0, false))), "
       "OneOrMore(Argument(<x>, null))))"},
      {"( a ) | ( b | c ) | ( )",
       "Required(Either(Required(Command(a, false)), Required(Either(Command(b, false), Command(c, false))), "
       "Required()))"},
      {"", "Required()"},
  };
  for (auto const& c : cases) EXPECT_EQ(parsed(c.usage), c.tree) << c.usage;
}

TEST(ParseUsagePattern, OptionsComeFromTheListAndUnknownOnesAreAppended) {
  Usage usage;
  usage.options.add("-o", "--output", 1, value("a.out"));
  usage.options.add("-q", "", 0, value(false));
  parse_usage_pattern(usage, "( --output=<f> -qo FILE --new=<n> -z <x> )");
  EXPECT_EQ(dump(usage),
            "Required(Required(Option(-o, --output, 1, \"a.out\"), Option(-q, , 0, false), "
            "Option(-o, --output, 1, \"a.out\"), Option(, --new, 1, null), Option(-z, , 0, false), "
            "Argument(<x>, null)))");
  ASSERT_EQ(usage.options.size(), 4u);
  EXPECT_EQ(dump_entries(usage.options, 2), "Option(, --new, 1, null) Option(-z, , 0, false)");
}

// Equal nodes are one node: an option entry has one leaf, a name one argument or
// command leaf, and groups with the same kind and children are one group.
TEST(ParseUsagePattern, EqualNodesAreOneNode) {
  Usage usage;
  parse_usage_pattern(usage, "( -v -v ) | ( (a b) | (a b) x ) | ( [options] [options] )");
  Node const& root = usage.nodes[usage.root];
  Node const& choice = usage.nodes[usage.children[root.first]];
  ASSERT_EQ(choice.kind, Kind::Either);
  ASSERT_EQ(choice.count, 3u);
  auto const child = [&usage](std::uint32_t node, std::uint32_t i) {
    return usage.children[usage.nodes[node].first + i];
  };
  std::uint32_t const first = child(usage.children[root.first], 0);
  EXPECT_EQ(child(first, 0), child(first, 1)) << "the two -v";
  std::uint32_t const groups = child(usage.children[root.first], 1);
  std::uint32_t const inner = child(groups, 0);
  ASSERT_EQ(usage.nodes[inner].kind, Kind::Either);
  EXPECT_EQ(child(inner, 0), child(child(inner, 1), 0)) << "the two (a b) groups";
  std::uint32_t const shortcuts = child(usage.children[root.first], 2);
  EXPECT_EQ(child(shortcuts, 0), child(shortcuts, 1)) << "the two [options]";
  EXPECT_EQ(usage.shortcut, child(child(shortcuts, 0), 0));
  EXPECT_EQ(usage.leaves.size(), 4u) << "-v, a, b and x";
}

// A mention met before finds the node of the first one: flag letters (described, or
// added by the usage itself), letters of stacks, and groups of one child, which are
// told apart by their kind. The node count shows that nothing was made twice.
TEST(ParseUsagePattern, RepeatedMentionsFindTheirFirstNodes) {
  struct Case {
    char const* usage;
    char const* tree;
    std::size_t nodes;    // the distinct nodes, the line and the root included
    std::size_t entries;  // the option entries afterwards (-a and -b are described)
  };
  Case const cases[] = {
      {"( -a -a -aa )",
       "Required(Required(Option(-a, , 0, false), Option(-a, , 0, false), Option(-a, , 0, false), "
       "Option(-a, , 0, false)))",
       3, 2},
      {"( -z -z -az -za )",
       "Required(Required(Option(-z, , 0, false), Option(-z, , 0, false), Option(-a, , 0, false), "
       "Option(-z, , 0, false), Option(-z, , 0, false), Option(-a, , 0, false)))",
       4, 3},
      {"( -b X -ab Y -abZ -a )",
       "Required(Required(Option(-b, , 1, null), Option(-a, , 0, false), Option(-b, , 1, null), "
       "Option(-a, , 0, false), Option(-b, , 1, null), Option(-a, , 0, false)))",
       4, 2},
      {"( [a] (a) a... [a] (a) a... )",
       "Required(Required(Optional(Command(a, false)), Required(Command(a, false)), OneOrMore(Command(a, false)), "
       "Optional(Command(a, false)), Required(Command(a, false)), OneOrMore(Command(a, false))))",
       6, 2},
      {"( [-a] | [-a]... | [[-a]] | [-a] )",
       "Required(Required(Either(Optional(Option(-a, , 0, false)), OneOrMore(Optional(Option(-a, , 0, false))), "
       "Optional(Optional(Option(-a, , 0, false))), Optional(Option(-a, , 0, false)))))",
       7, 2},
      {"( <x> [<x>] X [X] <x>... )",
       "Required(Required(Argument(<x>, null), Optional(Argument(<x>, null)), Argument(X, null), "
       "Optional(Argument(X, null)), OneOrMore(Argument(<x>, null))))",
       7, 2},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.usage);
    Usage usage;
    usage.options.add("-a", "", 0, value(false));
    usage.options.add("-b", "", 1, value());
    parse_usage_pattern(usage, c.usage);
    EXPECT_EQ(dump(usage), c.tree);
    EXPECT_EQ(usage.nodes.size(), c.nodes);
    EXPECT_EQ(usage.options.size(), c.entries);
  }
}

// These two names have the same 64-bit string hash of the standard library. Names are
// compared, not only hashed, so they stay two leaves, and groups of them two groups.
TEST(ParseUsagePattern, LeavesAreToldApartByTheirNames) {
  Usage usage;
  parse_usage_pattern(usage, "( installXpackages | rm001231V3Xnki\"V | <x> | X )");
  EXPECT_EQ(dump(usage),
            "Required(Required(Either(Command(installXpackages, false), Command(rm001231V3Xnki\"V, false), "
            "Argument(<x>, null), Argument(X, null))))");

  Usage groups;
  parse_usage_pattern(groups, "( installXpackages rm001231V3Xnki\"V (installXpackages) (rm001231V3Xnki\"V) )");
  Node const& sequence = groups.nodes[groups.children[groups.nodes[groups.root].first]];
  ASSERT_EQ(sequence.count, 4u);
  std::uint32_t const* const child = &groups.children[sequence.first];
  EXPECT_NE(child[0], child[1]) << "a leaf is not merged into another because their hashes agree";
  EXPECT_EQ(groups.children[groups.nodes[child[2]].first], child[0]);
  EXPECT_EQ(groups.children[groups.nodes[child[3]].first], child[1]);
  EXPECT_NE(child[2], child[3]) << "nor a group into one with colliding children";
  EXPECT_EQ(groups.leaves.size(), 2u);
}

TEST(ParseUsagePattern, Errors) {
  struct Case {
    std::string usage;
    char const* message;
  };
  Case const cases[] = {
      {"( [ )", "Mismatched '['"},
      {"( ( a )", "Mismatched '('"},
      {"( [ a ) ]", "Mismatched '['"},
      {"( a ] )", "Mismatched '('"},
      {"[", "Mismatched '['"},
      {"( a ) )", "Unexpected ending: ')'"},
      {"( a ) ] b ( c )", "Unexpected ending: '] b ( c )'"},
      {nested(256, '(', ')', "a") + ")", "Unexpected ending: ')'"},
      {nested(257, '(', ')', "a"), "Usage pattern nested too deeply"},
      {nested(200, '[', ']', nested(57, '(', ')', "")), "Usage pattern nested too deeply"},
      {nested(100000, '(', ')', "a"), "Usage pattern nested too deeply"},
      {nested(50000, '[', ']', nested(50000, '(', ')', "")), "Usage pattern nested too deeply"},
      // Unclosed brackets are reported as too deep before they are found unclosed.
      {std::string(100000, '('), "Usage pattern nested too deeply"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.usage.substr(0, 40));
    Usage usage;
    try {
      parse_usage_pattern(usage, c.usage);
      ADD_FAILURE() << "no error; expected: " << c.message;
    } catch (ParseError const& error) {
      EXPECT_FALSE(is_option_error(error));
      EXPECT_EQ(message_of(error), c.message);
    }
  }
}

TEST(ParseUsagePattern, OptionErrorsPassThrough) {
  for (char const* usage_text : {"( --flag=<v> )", "( [-x] )"}) {
    Usage usage;
    usage.options.add("", "--flag", 0, value(false));
    usage.options.add("-x", "", 0, value(false));
    usage.options.add("-x", "", 1, value());
    try {
      parse_usage_pattern(usage, usage_text);
      ADD_FAILURE() << "no error: " << usage_text;
    } catch (ParseError const& error) {
      EXPECT_TRUE(is_option_error(error)) << usage_text;
    }
  }
}

std::size_t count_leaves(Usage const& usage) {
  std::vector<std::uint32_t> leaves;
  gather_leaves(usage, usage.root, leaves);
  return leaves.size();
}

// 256 levels are accepted, and everything that later walks the pattern copes with them.
TEST(ParseUsagePattern, TheDeepestAcceptedNestingIsUsable) {
  UsageBuilder b;
  Usage& usage = b.usage;
  parse_usage_pattern(usage, nested(128, '(', ')', nested(128, '[', ']', "-v go -v")));
  std::uint32_t node = usage.root;
  int depth = 0;
  while (is_branch(usage.nodes[node].kind) && usage.nodes[node].count != 0) {
    node = usage.children[usage.nodes[node].first];
    ++depth;
  }
  EXPECT_EQ(depth, 257);  // the root, then 256 brackets down to the first leaf
  mark_repeated_leaves(usage);
  EXPECT_EQ(count_leaves(usage), 3u);
  std::vector<ArgumentLeaf> const left{b.word("go"), b.given("-v"), b.given("-v")};
  MatchOutcome outcome;
  EXPECT_TRUE(match(usage, usage.root, left, outcome));
  EXPECT_EQ(dump_collected(usage, outcome, left), "-v=2 go=true");
}

// Only brackets make the parser (and the walks of the pattern) go deeper: long lines,
// long lists of alternatives and runs of "..." are read in loops.
TEST(ParseUsagePattern, WideUsagesDoNotNest) {
  std::string words = "(";
  std::string choices = "( a";
  std::string dots = "( a";
  for (int i = 0; i < 50000; ++i) {
    words += " w" + std::to_string(i);
    choices += " | c" + std::to_string(i);
    dots += " ...";
  }
  // In a run of dots, every other one marks a repetition and the rest are commands.
  struct Case {
    std::string usage;
    std::size_t leaves;
  };
  for (Case const& c : {Case{words + " )", 50000}, Case{choices + " )", 50001}, Case{dots + " )", 25001}}) {
    Usage usage;
    parse_usage_pattern(usage, c.usage);
    mark_repeated_leaves(usage);
    EXPECT_EQ(count_leaves(usage), c.leaves);
  }
}

// The pattern and the added options of a usage read by `read`, or its error.
template <class Read>
std::string outcome_of(Read const& read) {
  Usage usage;
  usage.options.add("-o", "--output", 1, value("a.out"));
  usage.options.add("-v", "--verbose", 0, value(false));
  usage.options.add("-x", "", 0, value(false));
  usage.options.add("-x", "", 1, value());
  usage.options.described = usage.options.size();
  try {
    read(usage);
  } catch (ParseError const& error) {
    return (is_option_error(error) ? "option error: " : "language error: ") + message_of(error);
  }
  return dump(usage) + " " + dump_entries(usage.options, usage.options.described);
}

// The section read in one pass gives what the grammar gives on its formal usage's
// text: the same pattern, the same added options, the same error. Options that take
// an argument take the token after them, be it a bracket, the end of a line (the
// program name) or the closing of the last line.
TEST(ParseUsageSection, AgreesWithTheFormalUsageText) {
  static std::vector<std::string> const pieces = {
      "p", " p ", "\n  p ", " ", "\n ", "(", ")", "[", "]", "|", "...", "..", "<", ">", "<x y>", "<a\n b>",
      "-o", "-vo", "-ov", "-x", "-vx", "--output", "--output=<f>", "--verbose", "--verbose=1", "--out", "--new=<n>",
      "-z", "-", "--", "options", "FILE", "cmd", "a<b>c", "<a|b>", ":"};
  std::mt19937_64 random(0x6e5a);
  int failures = 0;
  for (int i = 0; i < 20000 && failures < 10; ++i) {
    std::string section = "usage: p";
    for (std::size_t count = random() % 12; count > 0; --count) section += pieces[random() % pieces.size()];
    std::string const expected =
        outcome_of([&](Usage& usage) { parse_usage_pattern(usage, formal_usage_text(section)); });
    std::string const actual = outcome_of([&](Usage& usage) { parse_usage_section(usage, section); });
    EXPECT_EQ(actual, expected) << '"' << section << '"';
    if (actual != expected) ++failures;
  }
}

TEST(ParseUsageSection, OptionArgumentsAcrossLinesAndBrackets) {
  struct Case {
    char const* section;
    char const* outcome;
  };
  Case const cases[] = {
      // The ")" that ends the line is the argument: the "(" stays open, and the next
      // line is an alternative inside it.
      {"usage: p -o\n p cmd", "language error: Mismatched '('"},
      {"usage: p -o\n p cmd)",
       "Required(Required(Either(Option(-o, --output, 1, \"a.out\"), Required(Command(cmd, false))))) "},
      {"usage: p [--output]", "language error: Mismatched '['"},
      {"usage: p --output", "language error: Mismatched '('"},
      {"usage: p -x", "option error: -x is specified ambiguously 2 times"},
      {"usage: p ) a\n p b", "language error: Unexpected ending: ') | ( b )'"},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(outcome_of([&](Usage& usage) { parse_usage_section(usage, c.section); }), c.outcome) << c.section;
    EXPECT_EQ(outcome_of([&](Usage& usage) { parse_usage_pattern(usage, formal_usage_text(c.section)); }), c.outcome)
        << c.section;
  }
}

// The grammar's word leaves are made by add_word_leaf, which knows their values without
// looking at one: the same leaves and nodes as add_leaf makes with those values, when
// the tables have room and when they must grow.
TEST(Usage, AWordLeafIsTheLeafOfItsValue) {
  for (bool room : {false, true}) {
    Usage fast;
    Usage plain;
    if (room) {
      for (Usage* u : {&fast, &plain}) {
        u->leaves.reserve(4);
        u->nodes.reserve(4);
        u->parents.reserve(4);
      }
    }
    std::uint32_t const argument = fast.names.intern("<x>");
    std::uint32_t const command = fast.names.intern("go");
    ASSERT_EQ(plain.names.intern("<x>"), argument);
    ASSERT_EQ(plain.names.intern("go"), command);
    EXPECT_EQ(fast.add_word_leaf(Kind::Argument, argument), plain.add_leaf(Kind::Argument, argument, none, value()));
    EXPECT_EQ(fast.add_word_leaf(Kind::Command, command), plain.add_leaf(Kind::Command, command, none, value(false)));
    ASSERT_EQ(fast.leaves.size(), plain.leaves.size());
    for (std::size_t i = 0; i < fast.leaves.size(); ++i) {
      EXPECT_EQ(fast.leaves[i].kind, plain.leaves[i].kind);
      EXPECT_EQ(fast.leaves[i].name, plain.leaves[i].name);
      EXPECT_EQ(fast.leaves[i].option, plain.leaves[i].option);
      EXPECT_EQ(fast.leaves[i].value, plain.leaves[i].value);
      EXPECT_EQ(fast.nodes[i].kind, plain.nodes[i].kind);
      EXPECT_EQ(fast.nodes[i].first, plain.nodes[i].first);
      EXPECT_EQ(fast.parents[i], plain.parents[i]);
    }
  }
}

}  // namespace
