// The collected entries of a match and the words of their lists, as matching changes
// them: entries are appended at the end or replaced in place, never moved, so the first
// entry of each name is kept by name number. Every change here is one that matching
// can undo in the reverse order: the last entry goes, the last run of words goes.
#ifndef CORVEL_SRC_DOCOPT_MATCH_COLLECTION_H
#define CORVEL_SRC_DOCOPT_MATCH_COLLECTION_H

#include "docopt/common/arena.h"
#include "docopt/match/match.h"
#include "docopt/usage/usage.h"

#include <cstddef>
#include <cstdint>

namespace docopt {

class Collection {
 public:
  // The entries and runs of words are the outcome's; every entry and every run is made
  // by consuming argument leaves, so there are at most argument_leaves of each.
  Collection(Usage& usage, MatchOutcome& outcome, std::size_t argument_leaves)
      : entries_(outcome.collected),
        words_(outcome.words),
        first_entry_(usage.names.size(), none, ArenaAllocator<std::uint32_t>(&usage.arena)),
        argument_leaves_(argument_leaves) {
    entries_.clear();
    words_.clear();
    entries_.reserve(argument_leaves);
  }

  // The first entry of the name, or none.
  std::uint32_t first_entry(std::uint32_t name) const { return first_entry_[name]; }
  Collected& operator[](std::uint32_t entry) { return entries_[entry]; }

  void append(Collected entry) {
    if (first_entry_[entry.name] == none) first_entry_[entry.name] = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(entry);
  }

  // Takes the last entry back and gives it.
  Collected take_back_last() {
    Collected const entry = entries_.back();
    entries_.pop_back();
    if (first_entry_[entry.name] == entries_.size()) first_entry_[entry.name] = none;
    return entry;
  }

  // A list's words are runs, chained from its last run back to its first: a list is its
  // last run, none while it is empty. Gives the new last run.
  std::uint32_t add_run(std::uint32_t first, std::uint32_t count, std::uint32_t previous) {
    if (words_.capacity() == 0) words_.reserve(argument_leaves_);
    words_.push_back(ListRun{first, count, previous});
    return static_cast<std::uint32_t>(words_.size() - 1);
  }
  // A list of the one run, or an empty list for a run of none.
  std::uint32_t start_list(std::uint32_t first, std::uint32_t count) {
    return count == 0 ? none : add_run(first, count, none);
  }
  // Takes the last run made back; gives the run before it in its list.
  std::uint32_t take_back_run() {
    std::uint32_t const previous = words_.back().previous;
    words_.pop_back();
    return previous;
  }

 private:
  ArenaVector<Collected>& entries_;
  ArenaVector<ListRun>& words_;
  ArenaVector<std::uint32_t> first_entry_;  // by name number
  std::size_t argument_leaves_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_MATCH_COLLECTION_H
