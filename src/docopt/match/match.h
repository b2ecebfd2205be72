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
  // run of words in MatchOutcome::words, or none while the list is empty.
  std::uint32_t data;
};

// A run of words of a list: argument leaves that follow one another in their sort
// (MatchOutcome::order), as a repetition of one leaf takes them. The runs of all lists
// are one table, each list a chain through it from its last run back to its first, so
// that adding a run and taking it back again cost the same whichever list it joins.
struct ListRun {
  std::uint32_t first;     // in MatchOutcome::order
  std::uint32_t count;
  std::uint32_t previous;  // the run before it in its list, or none
};

// The lists take their memory from the arena given (the heap without one).
struct MatchOutcome {
  explicit MatchOutcome(Arena* arena = nullptr)
      : collected(ArenaAllocator<Collected>(arena)),
        words(ArenaAllocator<ListRun>(arena)),
        order(ArenaAllocator<std::uint32_t>(arena)) {}

  std::size_t left = 0;                 // argument leaves that were not consumed
  std::size_t stretches = 0;            // repetitions that took their leaves as one stretch
  std::size_t passed_over = 0;          // choices not entered: what they need is not left
  ArenaVector<Collected> collected;     // in the order matched
  ArenaVector<ListRun> words;
  // The argument leaves by sort: the positional words in order, then the occurrences
  // of each option name in order, name by name.
  ArenaVector<std::uint32_t> order;

  value value_of(Collected const& entry, ArgumentLeaves argument_leaves) const;
  // The number of words of a Words entry's list.
  std::size_t words_in(Collected const& entry) const;
};

// How a repetition of one counter or list leaf ("<x>...", "-v...") takes its leaves.
enum class RepetitionPath : std::uint8_t {
  // Every leaf left of its sort that it can take, as one stretch: one step, one record
  // of the log and one run of words, whatever their number, so that a repetition tried
  // again and again in an alternative costs no more each time than the others.
  stretch,
  // One leaf after the other (the plain form; taken where a stretch cannot be).
  one_at_a_time,
};

// Whether a choice that cannot match is told before it is entered.
enum class ChoiceCheck : std::uint8_t {
  // In a repetition's pass, a choice of an alternative that needs more than is left
  // (node_needs.h) fails, as entering it would find: it is passed over, so that a
  // repetition tried again and again costs no more each time for it. And an options
  // shortcut met again tries only the options that the argument vector holds.
  needs,
  // Every choice and every option of a shortcut is entered (the plain form).
  enter_every_choice,
};

// Matches the node (usually usage.root) against the argument leaves. On true, outcome
// holds what was collected and how many leaves were left over. Matching is greedy and
// never backtracks into a node that has succeeded; a node that fails leaves no trace.
// The state of the match takes its memory from usage.arena.
bool match(Usage& usage, std::uint32_t node, ArgumentLeaves left, MatchOutcome& outcome,
           RepetitionPath repetitions = RepetitionPath::stretch, ChoiceCheck choices = ChoiceCheck::needs);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_MATCH_MATCH_H
