// What matching has left of the argument leaves, by sort: the positional words, and
// for each option name the occurrences of that name. A leaf of the usage takes the
// first leaf left of its sort (an argument or a command the first positional word, an
// option the first occurrence of its name), so each sort is a run of the outcome's
// order, read from a cursor at its first leaf not yet consumed; a repetition of one
// leaf can take a whole stretch of its sort at once.
#ifndef CORVEL_SRC_DOCOPT_MATCH_ARGUMENT_RUNS_H
#define CORVEL_SRC_DOCOPT_MATCH_ARGUMENT_RUNS_H

#include "docopt/argv/parse_argument_vector.h"
#include "docopt/common/arena.h"
#include "docopt/match/match.h"
#include "docopt/match/word_index.h"
#include "docopt/usage/name_table.h"
#include "docopt/usage/usage.h"

#include <algorithm>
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

  // The sorts are laid out in the outcome's order.
  ArgumentRuns(Usage& usage, ArgumentLeaves left, MatchOutcome& outcome)
      : names_(usage.names),
        left_(left),
        remaining_(left.size()),
        leaves_(ArenaAllocator<LeafState>(&usage.arena)),
        order_(outcome.order),
        runs_(ArenaAllocator<Run>(&usage.arena)),
        same_words_(ArenaAllocator<std::uint32_t>(&usage.arena)),
        words_by_name_(ArenaVector<std::uint32_t>(ArenaAllocator<std::uint32_t>(&usage.arena))) {
    // A positional word is found by the empty name too, which only an option without
    // names can have: then it is in two sorts.
    std::uint32_t const empty_name = usage.names.find("");
    leaves_.reserve(left.size());
    // The runs' table reaches the largest name the leaves are found by; a name past it
    // occurs nowhere.
    std::uint32_t runs = 0;
    std::uint32_t named = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
      std::uint32_t name = empty_name;
      if (left[i].is_positional())
        ++positional_end_;
      else
        name = usage.options[left[i].option].name;
      leaves_.push_back(LeafState{name, false});
      if (name == none) continue;
      ++named;
      runs = std::max(runs, name + 1);
    }
    two_sorts_ = empty_name != none && positional_end_ != 0;
    runs_.assign(runs, Run{});
    order_.assign(positional_end_ + named, 0);
    for (std::uint32_t i = 0, p = 0; i < left.size(); ++i) {
      if (left[i].is_positional()) order_[p++] = i;
      std::uint32_t const name = leaves_[i].name;
      if (name == none) continue;
      Run& run = runs_[name];
      ++run.end;
      (left[i].has_text ? run.with_text : run.without_text) = true;
    }
    // The runs, counted above, placed after the positional words in the order their
    // names first occur (a placed name's cursor is past its run's end, so not 0), then
    // filled from the back: each cursor ends at its run's first leaf.
    std::uint32_t placed = positional_end_;
    for (LeafState const& leaf : leaves_) {
      if (leaf.name == none || runs_[leaf.name].cursor != 0) continue;
      Run& run = runs_[leaf.name];
      placed += run.end;
      run.end = run.cursor = placed;
    }
    for (std::size_t i = left.size(); i > 0; --i)
      if (leaves_[i - 1].name != none) order_[--runs_[leaves_[i - 1].name].cursor] = static_cast<std::uint32_t>(i - 1);
  }

  std::size_t remaining() const noexcept { return remaining_; }

  // The first positional word left, or none.
  std::uint32_t first_positional() const {
    return positional_cursor_ < positional_end_ ? order_[positional_cursor_] : none;
  }

  // The first occurrence left of the option name, or none.
  std::uint32_t first_named(std::uint32_t name) const {
    if (name >= runs_.size()) return none;
    Run const& run = runs_[name];
    return run.cursor < run.end ? order_[run.cursor] : none;
  }

  // Whether the argument vector holds the option name at all.
  bool occurs(std::uint32_t name) const { return name < runs_.size() && runs_[name].end != 0; }

  // Consumes the leaf; gives where the cursors of its sorts stood, which is where the
  // leaf stands in the order of the sort it was taken from. A positional word may be
  // in two sorts, so the cursors skip what the other sort consumed.
  Cursors consume(std::uint32_t element) {
    Cursors before;
    leaves_[element].gone = true;
    --remaining_;
    before.positional = positional_cursor_;
    while (positional_cursor_ < positional_end_ && leaves_[order_[positional_cursor_]].gone) ++positional_cursor_;
    std::uint32_t const name = leaves_[element].name;
    if (name != none) {
      Run& run = runs_[name];
      before.named = run.cursor;
      while (run.cursor < run.end && leaves_[order_[run.cursor]].gone) ++run.cursor;
    }
    return before;
  }

  // Undoes the consumption of the leaf, whose cursors stood at saved before it; saved
  // is given where they stood after it, for consume_again.
  void give_back(std::uint32_t element, Cursors& saved) {
    leaves_[element].gone = false;
    ++remaining_;
    swap_cursors(leaves_[element].name, saved);
  }

  // Redoes a consumption that give_back undid.
  void consume_again(std::uint32_t element, Cursors& saved) {
    leaves_[element].gone = true;
    --remaining_;
    swap_cursors(leaves_[element].name, saved);
  }

  // ---- stretches: what a repetition of one leaf takes at once ---------------------

  // Whether stretches can be taken: no positional word is in two sorts.
  bool stretches() const noexcept { return !two_sorts_; }

  // The positional words left, which a repeated argument takes.
  std::uint32_t positional_left() const noexcept { return positional_end_ - positional_cursor_; }

  // The positional words left from the first that are the same word as the first: a
  // repeated command takes those that are its name.
  std::uint32_t same_positional_left() {
    if (positional_cursor_ == positional_end_) return 0;
    if (same_words_.empty()) {
      count_same_words(same_words_, positional_end_,
                       [&](std::size_t a, std::size_t b) { return left_[order_[a]].text == left_[order_[b]].text; });
    }
    return same_words_[positional_cursor_];
  }

  // The occurrences of the name left, which a repeated option takes; all_with_text and
  // none_with_text tell whether every one of them, or none, has a text (an argument).
  std::uint32_t named_left(std::uint32_t name) const {
    if (name >= runs_.size()) return 0;
    return runs_[name].end - runs_[name].cursor;
  }
  // Asked only of a name that occurs.
  bool all_with_text(std::uint32_t name) const { return !runs_[name].without_text; }
  bool none_with_text(std::uint32_t name) const { return !runs_[name].with_text; }

  // Consumes the next count leaves of the positional sort (name none) or of the name's
  // sort; gives where the cursor stood. Only while stretches() holds.
  std::uint32_t consume_stretch(std::uint32_t name, std::uint32_t count) {
    std::uint32_t& cursor = name == none ? positional_cursor_ : runs_[name].cursor;
    std::uint32_t const before = cursor;
    cursor += count;
    remaining_ -= count;
    return before;
  }

  // Undoes or redoes consume_stretch: the cursor swaps with saved, and count leaves
  // come back or go again.
  void give_back_stretch(std::uint32_t name, std::uint32_t count, std::uint32_t& saved) {
    std::swap(name == none ? positional_cursor_ : runs_[name].cursor, saved);
    remaining_ += count;
  }
  void consume_stretch_again(std::uint32_t name, std::uint32_t count, std::uint32_t& saved) {
    std::swap(name == none ? positional_cursor_ : runs_[name].cursor, saved);
    remaining_ -= count;
  }

  // The positional words left that are the name's text (a command's name). Only while
  // stretches() holds.
  std::uint32_t words_left_named(std::uint32_t name) {
    if (!words_by_name_.made()) {
      words_by_name_.make(names_.size(), positional_end_,
                          [&](std::uint32_t p) { return names_.find(left_[order_[p]].text); });
    }
    return words_by_name_.left_from(name, positional_cursor_);
  }

  // The option name's occurrences left (any name, even one no option has).
  std::uint32_t occurrences_left(std::uint32_t name) const { return named_left(name); }

 private:
  void swap_cursors(std::uint32_t name, Cursors& saved) {
    std::swap(positional_cursor_, saved.positional);
    if (name != none) std::swap(runs_[name].cursor, saved.named);
  }

  struct LeafState {
    std::uint32_t name;  // the name it is found by, or none
    bool gone;           // consumed
  };
  // The occurrences of one name, order_[..., end), read from order_[cursor].
  struct Run {
    std::uint32_t end = 0;
    std::uint32_t cursor = 0;
    bool with_text = false;     // some occurrence has a text
    bool without_text = false;  // some occurrence has none
  };

  NameTable const& names_;
  ArgumentLeaves left_;
  std::size_t remaining_;
  ArenaVector<LeafState> leaves_;  // by argument leaf
  ArenaVector<std::uint32_t>& order_;  // the outcome's: order_[0, positional_end_) the positional words
  std::uint32_t positional_end_ = 0;
  std::uint32_t positional_cursor_ = 0;
  ArenaVector<Run> runs_;  // by name number
  bool two_sorts_ = false;
  ArenaVector<std::uint32_t> same_words_;  // by positional word; made at the first repeated command
  WordsByName<ArenaVector<std::uint32_t>> words_by_name_;  // made at the first count of a name's words
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_MATCH_ARGUMENT_RUNS_H
