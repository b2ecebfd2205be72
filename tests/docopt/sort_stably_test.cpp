// sort_stably against std::stable_sort: the same order, equal keys included, on runs
// with few distinct keys, with none, and on items that can only be moved.
#include "docopt/common/sort_stably.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using Item = std::pair<int, std::size_t>;  // key, original place

TEST(SortStably, GivesStdStableSortsOrder) {
  std::mt19937 random(7);
  for (std::size_t const size : {0u, 1u, 2u, 17u, 1000u}) {
    for (int const keys : {1, 3, 1000}) {
      std::vector<Item> items;
      for (std::size_t i = 0; i < size; ++i) items.emplace_back(static_cast<int>(random() % static_cast<unsigned>(keys)), i);
      auto by_key = [](Item const& a, Item const& b) { return a.first < b.first; };
      std::vector<Item> expected = items;
      std::stable_sort(expected.begin(), expected.end(), by_key);
      docopt::sort_stably(items, by_key);
      EXPECT_EQ(items, expected) << size << " items, " << keys << " keys";
    }
  }
}

TEST(SortStably, MovesItemsThatCannotBeCopied) {
  std::vector<std::unique_ptr<int>> items;
  for (int const v : {3, 1, 2, 1}) items.push_back(std::make_unique<int>(v));
  int* const first_one = items[1].get();
  docopt::sort_stably(items, [](auto const& a, auto const& b) { return *a < *b; });
  std::vector<int> values;
  for (auto const& p : items) values.push_back(*p);
  EXPECT_EQ(values, (std::vector<int>{1, 1, 2, 3}));
  EXPECT_EQ(items[0].get(), first_one) << "the first 1 stays first";
}

}  // namespace
