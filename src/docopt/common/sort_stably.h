// sort_stably: the order std::stable_sort gives (equal items keep their order), made by
// std::sort over the items' positions. std::stable_sort takes its buffer from the nothrow
// operator new, and that one reference costs every program that loads the library a
// symbol binding at start, parse or no parse.
#ifndef CORVEL_SRC_DOCOPT_COMMON_SORT_STABLY_H
#define CORVEL_SRC_DOCOPT_COMMON_SORT_STABLY_H

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

namespace docopt {

template <class T, class Less>
void sort_stably(std::vector<T>& items, Less less) {
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (less(items[a], items[b])) return true;
    if (less(items[b], items[a])) return false;
    return a < b;
  });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (std::size_t const i : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_COMMON_SORT_STABLY_H
