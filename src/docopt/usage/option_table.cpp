// The option table and its name index.
#include "docopt/usage/option_table.h"

#include "docopt/common/string_utils.h"

#include <algorithm>
#include <string>

namespace docopt {

// Answers prefix searches from two ordered sets: an array of entries sorted at the first search,
// and a tree that takes the entries added after it, so the array is sorted only once. A search
// reads both. The error listing scans the entries themselves and so keeps table order.
void OptionTable::join_sorted(std::uint32_t entry) { later_.emplace(entries_[entry].long_name, entry); }

void OptionTable::grow_by_long(std::uint32_t name) {
  // At once to the room the names have: names come in increasing numbers, and a
  // growth per name costs more than the zeros.
  by_long_.grow(std::max({std::size_t{name} + 1, 2 * by_long_.size(), names_.capacity()}));
}

void OptionTable::sort_long_names() {
  // From here on note_long passes new entries to later_, since sorted_ is not extended again.
  sorted_made_ = true;
  sorted_.reserve(entries_.size());
  for (std::uint32_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].long_name.empty()) sorted_.push_back(i);
  std::sort(sorted_.begin(), sorted_.end(), [this](std::uint32_t a, std::uint32_t b) {
    int const order = entries_[a].long_name.compare(entries_[b].long_name);
    return order < 0 || (order == 0 && a < b);
  });
}

// Two matches already prove a prefix ambiguous, so both scans stop there: "--ver" with "--verbose"
// and "--version" gives count 2.
OptionTable::Found OptionTable::find_prefixed(std::string_view prefix) {
  if (!sorted_made_) sort_long_names();
  Found found;
  auto take = [&found](std::uint32_t entry) {
    if (found.count++ == 0 || entry < found.first) found.first = entry;
  };
  // Names that share a prefix are adjacent in sorted order, starting at the first one not less
  // than the prefix.
  auto const first = std::lower_bound(sorted_.begin(), sorted_.end(), prefix, [this](std::uint32_t entry,
                                                                                    std::string_view text) {
    return entries_[entry].long_name < text;
  });
  for (auto it = first; it != sorted_.end() && found.count < 2 && starts_with(entries_[*it].long_name, prefix); ++it)
    take(*it);
  // Entry 0 is the lowest partner, so the bound also admits a name equal to the prefix.
  for (auto it = later_.lower_bound({prefix, 0}); it != later_.end() && found.count < 2 && starts_with(it->first, prefix);
       ++it)
    take(it->second);
  if (found.count > 2) found.count = 2;
  return found;
}

std::vector<std::string> OptionTable::long_names_matching(std::string_view typed, bool by_prefix) const {
  std::vector<std::string> names;
  for (OptionEntry const& entry : entries_) {
    bool const named = by_prefix ? !entry.long_name.empty() && starts_with(entry.long_name, typed)
                                 : entry.long_name == typed;
    if (named) names.emplace_back(entry.long_name);
  }
  return names;
}

}  // namespace docopt
