// What matching has left of the argument leaves, by sort: the positional words, and
// for each option name the occurrences of that name. A leaf of the usage takes the
// first leaf left of its sort (an argument or a command the first positional word, an
// option the first occurrence of its name), so each sort is a run read from a cursor
// at its first leaf not yet consumed.
#ifndef CORVEL_SRC_DOCOPT_MATCH_ARGUMENT_RUNS_H
#define CORVEL_SRC_DOCOPT_MATCH_ARGUMENT_RUNS_H

#include "docopt/argv/parse_argument_vector.h"
#include "docopt/common/arena.h"
#include "docopt/usage/usage.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace docopt {

class ArgumentRuns {
 public:
  // Where the two cursors of a leaf's sorts stood: the positional one, and that of the
  // leaf's name.
  struct Cursors {
    std::uint32_t positional = 0;
    std::uint32_t named = 0;
  };

  ArgumentRuns(Usage& usage, ArgumentLeaves left)
      : remaining_(left.size()),
        leaves_(ArenaAllocator<LeafState>(&usage.arena)),
        positional_(ArenaAllocator<std::uint32_t>(&usage.arena)),
        named_(left.size(), 0, ArenaAllocator<std::uint32_t>(&usage.arena)),
        runs_(usage.names.size(), Run{}, ArenaAllocator<Run>(&usage.arena)) {
    // A positional word is found by the empty name, which only an option without names
    // can have too.
    std::uint32_t const empty_name = usage.names.find("");
    leaves_.reserve(left.size());
    positional_.reserve(left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
      std::uint32_t name = empty_name;
      if (left[i].is_positional())
        positional_.push_back(static_cast<std::uint32_t>(i));
      else
        name = usage.options[left[i].option].name;
      leaves_.push_back(LeafState{name, false});
      if (name != none) ++runs_[name].end;
    }
    // The runs, counted above, placed in the order their names first occur (a placed
    // name's cursor is past its run's end, so not 0), then filled from the back: each
    // cursor ends at its run's first leaf.
    std::uint32_t placed = 0;
    for (LeafState const& leaf : leaves_) {
      if (leaf.name == none || runs_[leaf.name].cursor != 0) continue;
      Run& run = runs_[leaf.name];
      placed += run.end;
      run.end = run.cursor = placed;
    }
    for (std::size_t i = left.size(); i > 0; --i)
      if (leaves_[i - 1].name != none) named_[--runs_[leaves_[i - 1].name].cursor] = static_cast<std::uint32_t>(i - 1);
  }

  std::size_t remaining() const noexcept { return remaining_; }

  // The first positional word left, or none.
  std::uint32_t first_positional() const {
    return positional_cursor_ < positional_.size() ? positional_[positional_cursor_] : none;
  }

  // The first occurrence left of the option name, or none.
  std::uint32_t first_named(std::uint32_t name) const {
    if (name >= runs_.size()) return none;
    Run const& run = runs_[name];
    return run.cursor < run.end ? named_[run.cursor] : none;
  }

  // Consumes the leaf; gives where the cursors of its sorts stood. A positional word is
  // in two sorts, so the cursors skip what the other sort consumed.
  Cursors consume(std::uint32_t element) {
    Cursors before;
    leaves_[element].gone = true;
    --remaining_;
    before.positional = positional_cursor_;
    while (positional_cursor_ < positional_.size() && leaves_[positional_[positional_cursor_]].gone) ++positional_cursor_;
    std::uint32_t const name = leaves_[element].name;
    if (name != none) {
      Run& run = runs_[name];
      before.named = run.cursor;
      while (run.cursor < run.end && leaves_[named_[run.cursor]].gone) ++run.cursor;
    }
    return before;
  }

  // Undoes the consumption of the leaf, whose cursors stood at saved before it; saved
  // is given where they stood after it, for consume_again.
  void give_back(std::uint32_t element, Cursors& saved) {
    leaves_[element].gone = false;
    ++remaining_;
    swap_cursors(element, saved);
  }

  // Redoes a consumption that give_back undid.
  void consume_again(std::uint32_t element, Cursors& saved) {
    leaves_[element].gone = true;
    --remaining_;
    swap_cursors(element, saved);
  }

 private:
  void swap_cursors(std::uint32_t element, Cursors& saved) {
    std::swap(positional_cursor_, saved.positional);
    std::uint32_t const name = leaves_[element].name;
    if (name != none) std::swap(runs_[name].cursor, saved.named);
  }

  struct LeafState {
    std::uint32_t name;  // the name it is found by, or none
    bool gone;           // consumed
  };
  // The leaves of one name, named_[..., end), read from named_[cursor].
  struct Run {
    std::uint32_t end = 0;
    std::uint32_t cursor = 0;
  };

  std::size_t remaining_;
  ArenaVector<LeafState> leaves_;          // by argument leaf
  ArenaVector<std::uint32_t> positional_;  // the positional words, in order
  std::uint32_t positional_cursor_ = 0;
  ArenaVector<std::uint32_t> named_;       // the argument leaves grouped by name, each run in argument order
  ArenaVector<Run> runs_;                  // by name number
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_MATCH_ARGUMENT_RUNS_H
