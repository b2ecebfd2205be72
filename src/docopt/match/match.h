// Matching a compiled usage against the leaves of the argument vector.
#ifndef CORVEL_SRC_DOCOPT_MATCH_MATCH_H
#define CORVEL_SRC_DOCOPT_MATCH_MATCH_H

#include "docopt/common/arena.h"
#include "docopt/argv/parse_argument_vector.h"
#include "docopt/usage/option_resolution.h"
#include "docopt/usage/usage.h"

#include <docopt/docopt_value.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace docopt {

// One entry of the collected list: a leaf name and its value, which is kept in terms
// of the argument leaves until the result is made.
struct Collected {
  enum class Type : std::uint8_t {
    Occurrence,  // an option occurrence as it was given: true, or its argument
    Word,        // an argument: the positional word
    True,        // a command
    Count,       // a counter
    Words,       // a list
  };
  std::uint32_t name;
  Type type;
  // Occurrence and Word: the argument leaf. Count: the count. Words: the list's last
  // word in MatchOutcome::words, or none while the list is empty.
  std::uint32_t data;
};

// A word of a list. The words of all lists are one table, each list a chain through
// it from its last word back to its first, so that adding a word and taking it back
// again cost the same whichever list it joins.
struct ListWord {
  std::uint32_t leaf;      // the argument leaf whose text it is
  std::uint32_t previous;  // the word before it in its list, or none
};

// The lists take their memory from the arena given (the heap without one).
struct MatchOutcome {
  explicit MatchOutcome(Arena* arena = nullptr)
      : collected(ArenaAllocator<Collected>(arena)), words(ArenaAllocator<ListWord>(arena)) {}

  std::size_t left = 0;                 // argument leaves that were not consumed
  ArenaVector<Collected> collected;     // in the order matched
  ArenaVector<ListWord> words;

  value value_of(Collected const& entry, ArgumentLeaves argument_leaves) const;
};

// Matches the node (usually usage.root) against the argument leaves. On true, outcome
// holds what was collected and how many leaves were left over. Matching is greedy and
// never backtracks into a node that has succeeded; a node that fails leaves no trace.
// The state of the match takes its memory from usage.arena.
bool match(Usage& usage, std::uint32_t node, ArgumentLeaves left, MatchOutcome& outcome);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_MATCH_MATCH_H
