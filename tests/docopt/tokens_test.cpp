// The token stream: cutting a formal usage into tokens, and the stream's lookahead.
#include "docopt/tokens.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

std::vector<std::string> all_tokens(Tokens tokens) {
  std::vector<std::string> result;
  while (!tokens.at_end()) result.push_back(tokens.take());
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

TEST(Tokens, PeekAtTheEndGivesOneSharedEmptyString) {
  Tokens a({}, true);
  Tokens b = Tokens::from_usage("");
  EXPECT_EQ(&a.peek(), &b.peek());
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

TEST(Tokens, TakeHandsTheStorageOver) {
  std::string const long_token(100, 'x');  // beyond any short-string buffer
  Tokens tokens({long_token}, true);
  char const* const storage = tokens.peek().data();
  std::string const taken = tokens.take();
  EXPECT_EQ(taken, long_token);
  EXPECT_EQ(taken.data(), storage);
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
