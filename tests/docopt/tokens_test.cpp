// The token stream: cutting a formal usage into tokens, and the stream's lookahead.
#include "docopt/usage/tokens.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

std::vector<std::string> all_tokens(Tokens tokens) {
  std::vector<std::string> result;
  while (!tokens.at_end()) result.emplace_back(tokens.take());
  return result;
}

struct UsageCase {
  char const* source;
  std::vector<std::string> tokens;
};

void PrintTo(UsageCase const& c, std::ostream* out) { *out << '"' << c.source << '"'; }

class FromUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(FromUsage, CutsIntoTokens) {
  Tokens tokens = Tokens::from_usage(GetParam().source);
  EXPECT_FALSE(tokens.parsing_arguments());
  EXPECT_EQ(all_tokens(std::move(tokens)), GetParam().tokens);
}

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
  EXPECT_EQ(tokens.peek(), "");
  EXPECT_EQ(tokens.remainder(), "");
  EXPECT_THROW(tokens.take(), std::out_of_range);
}

TEST(Tokens, PeekAtTheEndGivesTheEmptyView) {
  Tokens a({}, true);
  Tokens b = Tokens::from_usage("");
  EXPECT_TRUE(a.peek().empty());
  EXPECT_TRUE(b.peek().empty());
  Tokens c({"x"}, true);
  c.skip();
  EXPECT_TRUE(c.peek().empty());
  EXPECT_THROW(c.skip(), std::out_of_range);
}

TEST(Tokens, TakeWalksThroughTheTokens) {
  Tokens tokens({"a", "b", "c"}, true);
  EXPECT_TRUE(tokens.parsing_arguments());
  EXPECT_EQ(tokens.peek(), "a");
  EXPECT_EQ(tokens.remainder(), "a b c");
  EXPECT_EQ(tokens.take(), "a");
  EXPECT_EQ(tokens.peek(), "b");
  EXPECT_EQ(tokens.remainder(), "b c");
  EXPECT_EQ(tokens.take(), "b");
  EXPECT_EQ(tokens.take(), "c");
  EXPECT_TRUE(tokens.at_end());
  EXPECT_EQ(tokens.peek(), "");
  EXPECT_EQ(tokens.remainder(), "");
  EXPECT_THROW(tokens.take(), std::out_of_range);
  EXPECT_TRUE(tokens.at_end());
}

// Tokens are views: nothing of the argument vector or the usage is copied.
TEST(Tokens, TokensViewTheirText) {
  std::vector<std::string> const arguments{std::string(100, 'x'), "y"};
  Tokens tokens(arguments);
  EXPECT_TRUE(tokens.parsing_arguments());
  EXPECT_EQ(tokens.take().data(), arguments[0].data());
  EXPECT_EQ(tokens.take().data(), arguments[1].data());

  std::string const usage = "( a [b] )";
  Tokens cut = Tokens::from_usage(usage);
  EXPECT_EQ(cut.take().data(), usage.data());
  EXPECT_EQ(cut.take().data(), usage.data() + 2);
}

TEST(Tokens, OptionErrorCarriesItsMessage) {
  static_assert(std::is_base_of_v<std::runtime_error, Tokens::OptionError>);
  try {
    throw Tokens::OptionError("-o is not a unique prefix");
  } catch (std::runtime_error const& error) {
    EXPECT_STREQ(error.what(), "-o is not a unique prefix");
  }
}

}  // namespace
