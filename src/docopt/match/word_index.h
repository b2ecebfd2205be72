// Two indexes of a row of positional words, made when first asked for, which both the
// matcher's argument runs and the usage tracer keep: how many words from each position on
// are the same word, and where the words are that are a given name's text.
#ifndef CORVEL_SRC_DOCOPT_MATCH_WORD_INDEX_H
#define CORVEL_SRC_DOCOPT_MATCH_WORD_INDEX_H

#include "docopt/usage/name_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace docopt {

// counts[p], for each of the count (at least one) words: how many from word p on are the
// same word as it; same(p, p + 1) tells whether two neighbours are.
template <class Vector, class Same>
void count_same_words(Vector& counts, std::size_t count, Same same) {
  counts.assign(count, 1);
  for (std::size_t p = count - 1; p > 0; --p)
    if (same(p - 1, p)) counts[p - 1] = counts[p] + 1;
}

// The positions of the words that are a name's text, name by name, sorted by a counting
// sort of the words by name number.
template <class Vector>
class WordsByName {
 public:
  WordsByName() = default;
  explicit WordsByName(Vector const& empty) : first_(empty), positions_(empty) {}

  bool made() const noexcept { return !first_.empty(); }

  // Of count words, with name numbers below names; name_of(p) is word p's name number, or
  // none when it is no name's text.
  template <class NameOf>
  void make(std::size_t names, std::uint32_t count, NameOf name_of) {
    first_.assign(names + 2, 0);
    Vector name_at(count, none, first_.get_allocator());
    for (std::uint32_t p = 0; p < count; ++p) {
      name_at[p] = name_of(p);
      if (name_at[p] != none) ++first_[name_at[p] + 2];
    }
    for (std::size_t n = 2; n < first_.size(); ++n) first_[n] += first_[n - 1];
    positions_.assign(first_.back(), 0);
    for (std::uint32_t p = 0; p < count; ++p)
      if (name_at[p] != none) positions_[first_[name_at[p] + 1]++] = p;
  }

  // Of the words that are the name's text, those at position from or later.
  std::uint32_t left_from(std::uint32_t name, std::uint32_t from) const {
    if (name + 1 >= first_.size()) return 0;
    auto const begin = positions_.begin() + first_[name];
    auto const end = positions_.begin() + first_[name + 1];
    return static_cast<std::uint32_t>(end - std::lower_bound(begin, end, from));
  }

 private:
  Vector first_;      // positions_[first_[n], first_[n + 1]) are those of name n
  Vector positions_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_MATCH_WORD_INDEX_H
