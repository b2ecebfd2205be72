// The token stream: cutting a formal usage into tokens, and the stream's lookahead.
#include "docopt/usage/tokens.h"

#include "docopt/common/parse_error.h"
#include "reference/usage_tokens.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using docopt::Tokens;

namespace {

// Takes the stream by value, so the loop drains its own copy, and copies each view into a
// std::string so the result does not depend on the text behind the tokens.
std::vector<std::string> all_tokens(Tokens tokens) {
  std::vector<std::string> result;
  while (!tokens.at_end()) result.emplace_back(tokens.take());
  return result;
}

struct UsageCase {
  char const* source;
  std::vector<std::string> tokens;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so a failing case
// shows its quoted source; it has to stay in the namespace of UsageCase.
void PrintTo(UsageCase const& c, std::ostream* out) { *out << '"' << c.source << '"'; }

class FromUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(FromUsage, CutsIntoTokens) {
  Tokens tokens = reference::tokens_of_formal_usage(GetParam().source);
  // A stream cut from a usage reports false here; the ones built below with true, or from an
  // argument vector, report true.
  EXPECT_FALSE(tokens.parsing_arguments());
  EXPECT_EQ(all_tokens(std::move(tokens)), GetParam().tokens);
}

// Angle brackets keep a space inside one token, but a bar or a newline still cuts there, and the
// brackets then vanish: "<a|b>" gives a, | and b. A closing bracket ends its token, so "a<b>c"
// gives "a<b>" and "c", while a lone "<" or ">" leaves nothing. Of four dots the first three make
// "...", the fourth stands alone. Words after the last closing parenthesis give no tokens.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromUsage,
    testing::Values(
        UsageCase{"", {}},
        UsageCase{"( ship new <name>... ) | ( ship [--speed=<kn>] <x> )",
                  {"(", "ship", "new", "<name>", "...", ")", "|", "(", "ship", "[", "--speed=<kn>", "]", "<x>", ")"}},
        UsageCase{"( [<input file>] )", {"(", "[", "<input file>", "]", ")"}},
        UsageCase{"( <a>.... )", {"(", "<a>", "...", ".", ")"}},
        UsageCase{"( a|b )", {"(", "a", "|", "b", ")"}},
        UsageCase{"( <a|b> )", {"(", "a", "|", "b", ")"}},
        UsageCase{"( a<b>c )", {"(", "a<b>", "c", ")"}},
        UsageCase{"( a <b c )", {"(", "a", "b", "c", ")"}},
        UsageCase{"( x > y )", {"(", "x", "y", ")"}},
        UsageCase{"(\ta\v\fb\r\n)", {"(", "a", "b", ")"}},
        UsageCase{"( <a\nb> )", {"(", "a", "b", ")"}},
        UsageCase{"( a ) trailing words", {"(", "a", ")"}}));

TEST(Tokens, EmptyStreamIsAtItsEnd) {
  Tokens tokens({}, true);
  EXPECT_TRUE(tokens.at_end());
  // Looking past the end is allowed and gives an empty view; only consuming there throws.
  EXPECT_EQ(tokens.peek(), "");
  EXPECT_EQ(reference::remainder(tokens), "");
  EXPECT_THROW(tokens.take(), std::out_of_range);
}

TEST(Tokens, PeekAtTheEndGivesTheEmptyView) {
  Tokens a({}, true);
  Tokens b = reference::tokens_of_formal_usage("");
  EXPECT_TRUE(a.peek().empty());
  EXPECT_TRUE(b.peek().empty());
  Tokens c({"x"}, true);
  // Moves past "x" without returning it, which leaves c at its end; the next skip throws just as
  // take does.
  c.skip();
  EXPECT_TRUE(c.peek().empty());
  EXPECT_THROW(c.skip(), std::out_of_range);
}

TEST(Tokens, TakeWalksThroughTheTokens) {
  Tokens tokens({"a", "b", "c"}, true);
  EXPECT_TRUE(tokens.parsing_arguments());
  EXPECT_EQ(tokens.peek(), "a");
  // The remainder starts at the token peek shows, and asking for it consumes nothing: the take
  // that follows still gives "a".
  EXPECT_EQ(reference::remainder(tokens), "a b c");
  EXPECT_EQ(tokens.take(), "a");
  EXPECT_EQ(tokens.peek(), "b");
  EXPECT_EQ(reference::remainder(tokens), "b c");
  EXPECT_EQ(tokens.take(), "b");
  EXPECT_EQ(tokens.take(), "c");
  EXPECT_TRUE(tokens.at_end());
  EXPECT_EQ(tokens.peek(), "");
  EXPECT_EQ(reference::remainder(tokens), "");
  EXPECT_THROW(tokens.take(), std::out_of_range);
  // The failed take has not moved the stream off its end.
  EXPECT_TRUE(tokens.at_end());
}

// Tokens are views: nothing of the argument vector or the usage is copied.
TEST(Tokens, TokensViewTheirText) {
  std::vector<std::string> const arguments{std::string(100, 'x'), "y"};
  Tokens tokens(arguments);
  EXPECT_TRUE(tokens.parsing_arguments());
  // EXPECT_EQ on two char pointers compares addresses, not characters, so an equal copy of the
  // text would fail. The vector has to outlive the stream.
  EXPECT_EQ(tokens.take().data(), arguments[0].data());
  EXPECT_EQ(tokens.take().data(), arguments[1].data());

  std::string const usage = "( a [b] )";
  Tokens cut = reference::tokens_of_formal_usage(usage);
  EXPECT_EQ(cut.take().data(), usage.data());
  // In "( a [b] )" the a stands at offset 2, after the parenthesis and the space.
  EXPECT_EQ(cut.take().data(), usage.data() + 2);
}

// Every kind of parse error has its message, made from the names it carries.
TEST(ParseError, MessagesOfEveryKind) {
  using docopt::ParseError;
  using Kind = ParseError::Kind;
  struct Case {
    ParseError error;
    char const* message;
  };
  // The constructor arguments follow the kind: none, a word, a word with its candidates in the
  // order to be listed, or a word with a count.
  Case const cases[] = {
      {ParseError(Kind::usage_not_found), "'usage:' (case-insensitive) not found."},
      {ParseError(Kind::more_than_one_usage), "More than one 'usage:' (case-insensitive)."},
      {ParseError(Kind::not_a_unique_prefix, "--ver", std::vector<std::string>{"--verbose", "--version"}),
       "'--ver' is not a unique prefix: --verbose, --version"},
      {ParseError(Kind::specified_ambiguously, "-x", std::size_t{2}), "-x is specified ambiguously 2 times"},
      {ParseError(Kind::must_not_have_argument, "--flag"), "--flag must not have an argument"},
      {ParseError(Kind::requires_argument, "-o"), "-o requires an argument"},
      {ParseError(Kind::mismatched_bracket, "["), "Mismatched '['"},
      {ParseError(Kind::nested_too_deeply), "Usage pattern nested too deeply"},
      {ParseError(Kind::unexpected_ending, ") ]"), "Unexpected ending: ') ]'"},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(docopt::message_of(c.error), c.message);
    // No case is given a position, so word() has to report the nowhere marker.
    EXPECT_EQ(c.error.word(), ParseError::nowhere);
  }
}

}  // namespace
