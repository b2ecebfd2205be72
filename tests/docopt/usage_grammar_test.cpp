/*
 * Feeds formal usage strings to the pattern parser and compares the resulting trees, written out
 * as text by dump, with expected ones. The parser also works on the caller's option list, looking
 * options up there and appending those it does not find, so tests that care about the list inspect
 * it after the call. Further tests pin down the error messages, the nesting limit and the handling
 * of very wide usages. The last test calls the single grammar rules on token streams and checks
 * what each leaves unread.
 */
#include "docopt/usage_grammar.h"

#include "pattern_builders.h"

#include <docopt/docopt.h>

#include <gtest/gtest.h>

namespace {

using namespace docopt_test;

// The options are taken by value, so entries the parser appends for one case never reach the next.
std::string parsed(std::string const& formal_usage, std::vector<Option> options = {}) {
  return dump(*parse_usage_pattern(formal_usage, options));
}

// Puts no spaces between the brackets: depth 2 around "a" gives "((a))", so the parser has to
// split them itself.
std::string nested(int depth, char open, char close, std::string const& inside) {
  return std::string(static_cast<std::size_t>(depth), open) + inside + std::string(static_cast<std::size_t>(depth), close);
}

TEST(ParseUsagePattern, Trees) {
  struct Case {
    char const* usage;
    char const* tree;
  };
  // A sequence of several elements is wrapped in Required inside an Either, while a single one
  // stands bare: "a b | c" groups a and b but not c. An empty alternative becomes an empty
  // Required. One "..." repeats the atom before it, and a second one directly after it is read as
  // a command. A digit or underscore keeps a capitalised word from being an argument.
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
  std::vector<Option> options{Option("-o", "--output", 1, value("a.out")), Option("-q", "", 0, value(false))};
  // In "-qo FILE", -q takes no value and -o takes one, so FILE is consumed as that value and
  // yields no Argument. The unknown --new gets an argument count of 1 from its "=<n>", while -z
  // gets 0, which leaves <x> as an argument of its own.
  auto const root = parse_usage_pattern("( --output=<f> -qo FILE --new=<n> -z <x> )", options);
  EXPECT_EQ(dump(*root),
            "Required(Required(Option(-o, --output, 1, \"a.out\"), Option(-q, , 0, false), "
            "Option(-o, --output, 1, \"a.out\"), Option(, --new, 1, null), Option(-z, , 0, false), "
            "Argument(<x>, null)))");
  // Two known options plus two unknown ones, appended in the order the usage names them.
  ASSERT_EQ(options.size(), 4u);
  EXPECT_EQ(dump(options[2]), "Option(, --new, 1, null)");
  EXPECT_EQ(dump(options[3]), "Option(-z, , 0, false)");
}

TEST(ParseUsagePattern, Errors) {
  struct Case {
    std::string usage;
    char const* message;
  };
  // A mismatch names the opening bracket still waiting, not the closer that was found. Text left
  // after a complete usage is reported from the first unread token on. Both kinds of bracket count
  // towards one limit: 200 square and 57 round make 257, one too many, while 256 get past it and
  // fail only on the extra ")".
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
    // Some usages are 100000 characters or longer, so the trace shows just the beginning.
    SCOPED_TRACE(c.usage.substr(0, 40));
    std::vector<Option> options;
    try {
      parse_usage_pattern(c.usage, options);
      // Without this, a usage that parses without an error would pass unnoticed.
      ADD_FAILURE() << "no error; expected: " << c.message;
    } catch (DocoptLanguageError const& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(ParseUsagePattern, OptionErrorsPassThrough) {
  // --flag takes no value, so "=<v>" is an error, and two entries named -x make that name
  // ambiguous.
  std::vector<Option> options{Option("", "--flag", 0, value(false)), Option("-x", "", 0, value(false)),
                              Option("-x", "", 1, value())};
  EXPECT_THROW(parse_usage_pattern("( --flag=<v> )", options), Tokens::OptionError);
  EXPECT_THROW(parse_usage_pattern("( [-x] )", options), Tokens::OptionError);
}

// 256 levels are accepted, and everything that later walks the tree copes with them.
TEST(ParseUsagePattern, TheDeepestAcceptedNestingIsUsable) {
  std::vector<Option> options;
  // 128 round brackets around 128 square ones reach the limit of 256 exactly.
  auto const root = parse_usage_pattern(nested(128, '(', ')', nested(128, '[', ']', "-v go -v")), options);
  Pattern const* node = root.get();
  int depth = 0;
  // Follows the first child down; the cast gives null at a leaf, which ends the loop, and an empty
  // branch must stop it before front() is called.
  while (auto const* branch = dynamic_cast<BranchPattern const*>(node)) {
    if (branch->children().empty()) break;
    node = branch->children().front().get();
    ++depth;
  }
  EXPECT_EQ(depth, 257);  // the root, then 256 brackets down to the first leaf
  // Has to come before match: it turns the repeated -v into a counter, which is why the result
  // below is -v=2 and not true.
  root->fix();
  EXPECT_EQ(root->leaves().size(), 3u);
  EXPECT_EQ(root->flatten(is_option).size(), 2u);
  // The order differs from the pattern's "-v go -v" on purpose, as options match wherever they
  // stand.
  PatternList left{word("go"), given("-v"), given("-v")};
  LeafList collected;
  EXPECT_TRUE(root->match(left, collected));
  EXPECT_EQ(dump_collected(collected), "-v=2 go=true");
}

// Only brackets make the parser (and the walks of the tree) go deeper: long lines, long
// lists of alternatives and runs of "..." are read in loops.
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
  // The choices have one leaf more than the loop count because of the leading "a". Of the 50000
  // dots, 25000 repeat what precedes them and 25000 become commands, which with "a" makes 25001.
  for (Case const& c : {Case{words + " )", 50000}, Case{choices + " )", 50001}, Case{dots + " )", 25001}}) {
    std::vector<Option> options;
    auto const root = parse_usage_pattern(c.usage, options);
    root->fix();
    EXPECT_EQ(root->leaves().size(), c.leaves);
  }
}

TEST(ParseUsagePattern, RulesCanBeCalledOnAStream) {
  std::vector<Option> options;
  // An atom includes its closing bracket, so only "b" is left.
  Tokens atom({"[", "a", "]", "b"}, false);
  EXPECT_EQ(dump(*parse_atom(atom, options).at(0)), "Optional(Command(a, false))");
  EXPECT_EQ(atom.remainder(), "b");

  // The tokens are already cut here, so "b..." stays one command name and only the separate "..."
  // repeats it. The sequence stops at ")" without taking it, leaving it for whoever opened the
  // bracket.
  Tokens sequence({"a", "b...", "...", ")", "c"}, false);
  PatternList const seq = parse_sequence(sequence, options);
  ASSERT_EQ(seq.size(), 2u);
  EXPECT_EQ(dump(*seq[1]), "OneOrMore(Command(b..., false))");
  EXPECT_EQ(sequence.remainder(), ") c");

  // Alternatives come back as a list holding a single Either, and the closing "]" is again left
  // unread.
  Tokens alternatives({"a", "|", "b", "]"}, false);
  PatternList const alt = parse_alternatives(alternatives, options);
  ASSERT_EQ(alt.size(), 1u);
  EXPECT_EQ(dump(*alt[0]), "Either(Command(a, false), Command(b, false))");
  EXPECT_EQ(alternatives.remainder(), "]");
}

}  // namespace
