// The edit distance behind suggestions: transpositions count as one edit, and the
// banded computation gives the full distance whenever it is within the limit.
#include "docopt/common/edit_distance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using docopt::edit_distance;

struct DistanceCase {
  char const* a;
  char const* b;
  std::size_t distance;
};

TEST(EditDistance, CountsEachKindOfEditOnce) {
  DistanceCase const cases[] = {
      {"", "", 0},          {"", "abc", 3},         {"force", "force", 0}, {"force", "forse", 1},
      {"force", "forc", 1}, {"force", "fforce", 1}, {"rm", "mr", 1},       {"verbose", "verobse", 1},
      {"ca", "abc", 3},  // one character may not be edited twice: no transposition after an insertion
      {"kitten", "sitting", 3}, {"--bogus", "--force", 4},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(edit_distance(c.a, c.b, 10), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(edit_distance(c.b, c.a, 10), c.distance) << c.b << " / " << c.a;
  }
}

TEST(EditDistance, StopsAtTheLimit) {
  EXPECT_EQ(edit_distance("kitten", "sitting", 3), 3u);
  EXPECT_EQ(edit_distance("kitten", "sitting", 2), 3u);
  EXPECT_EQ(edit_distance("a", "abcdef", 2), 3u);
  EXPECT_EQ(edit_distance("--bogus", "--force", 1), 2u);
  // Long texts cost the band, not the square: a megabyte against itself with one slip.
  std::string const big(1 << 20, 'x');
  std::string slipped = big;
  slipped[1000] = 'y';
  std::swap(slipped[5000], slipped[5001]);
  slipped[5000] = 'z';
  EXPECT_EQ(edit_distance(big, slipped, 3), 2u);
  EXPECT_EQ(edit_distance(big, slipped, 1), 2u);
}

TEST(EditDistance, SuggestsOnlyLikelySlips) {
  using docopt::closest_names;
  std::vector<std::string_view> const options = {"--force", "-f", "--verbose", "-v", "--forge"};
  EXPECT_THAT(closest_names("--forse", options), ::testing::ElementsAre("--force", "--forge"));
  EXPECT_THAT(closest_names("--frce", options), ::testing::ElementsAre("--force"));
  EXPECT_THAT(closest_names("-x", options), ::testing::IsEmpty());  // every letter is one edit from every other
  EXPECT_THAT(closest_names("--force", options), ::testing::ElementsAre("--forge"));  // never itself
  EXPECT_THAT(closest_names("--bogus", options), ::testing::IsEmpty());
}

}  // namespace
