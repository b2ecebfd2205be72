// How far each usage line gets through the argument vector, and what it expected where
// it stopped.
//
// A line is matched as docopt_parse matches it (greedy; a group that fails consumes
// nothing; an Either keeps the alternative that consumes most), but only consumption is
// followed, never values: arguments and commands always take the first positional word
// left, so the positional words consumed are a prefix and one cursor says which; an
// option takes the first occurrence of its name left, so a count per name says which.
// Every leaf that fails is noted with the cursor it failed at; the furthest cursor with
// a failure, and what failed there, is the line's trace.
//
// Two shortcuts keep a line's trace linear in the argument vector, as matching is: a
// repetition of one leaf takes its whole run at once (one change for the run, and the
// one failure that ends it noted as the plain form notes it); and where nothing a
// choice could note can change the trace (every failure noted from there on would be
// optional, and a failure outside optional parts is already noted at the last
// positional word), a choice that needs more than is left (node_needs.h) is passed
// over unentered, as it would fail.
#ifndef CORVEL_SRC_DOCOPT_EXPLAIN_USAGE_TRACE_H
#define CORVEL_SRC_DOCOPT_EXPLAIN_USAGE_TRACE_H

#include "docopt/explain/model_tree.h"
#include "docopt/match/word_index.h"
#include "docopt/model/help_text_model.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace docopt {

struct LineTrace {
  bool matched = false;
  std::size_t cursor = 0;      // positional words consumed, when matched
  std::size_t consumed = 0;    // argument-vector items consumed, when matched
  bool expecting = false;      // some leaf failed
  std::size_t farthest = 0;    // the furthest cursor at which a leaf failed
  // The leaves that failed there: those outside optional parts if there are any, else
  // the optional ones. Each once, in the order they failed.
  std::vector<std::uint32_t> expected;
  bool after_command = false;  // the word before farthest was taken by a command
  // The first argument-vector item in argv order that a match left over; items.size()
  // when none is left or the line did not match. Only filled on request.
  std::size_t first_left = 0;

  // How far through the positional words the line got.
  std::size_t progress() const noexcept {
    std::size_t reached = matched ? cursor : 0;
    return expecting && farthest > reached ? farthest : reached;
  }
  // Matched, and nothing failed beyond what it consumed.
  bool stopped_by_leftovers() const noexcept { return matched && !(expecting && farthest > cursor); }
};

// How a line is traced: with the two shortcuts above, or every leaf and choice entered
// (the plain form, which the shortcuts must equal).
enum class TracePath : std::uint8_t { shortcuts, plain };

class UsageTracer {
 public:
  UsageTracer(model::HelpTextModel const& help, model::ArgvModel const& reading,
              TracePath path = TracePath::shortcuts);

  LineTrace trace(std::uint32_t line, bool find_left_over = false);

  std::size_t positional_count() const noexcept { return positional_.size(); }
  // The argument-vector item of the positional word at cursor.
  model::ArgvItem const& positional(std::size_t cursor) const { return reading_.items[positional_[cursor]]; }

  // Since construction: repetitions of one leaf that took their run at once, and
  // choices passed over unentered.
  std::size_t runs_taken() const noexcept { return runs_taken_; }
  std::size_t passed_over() const noexcept { return passed_over_; }

 private:
  // count items of one sort, taken one after the other by one leaf.
  struct Change {
    std::int32_t sort;   // an option sort, or -1 for positional words
    std::uint32_t node;  // the leaf that consumed them
    std::size_t count;
  };

  // What is left, as NodeNeeds asks for it.
  struct Left {
    UsageTracer& tracer;
    std::uint32_t positional_left() const;
    std::uint32_t words_left_named(std::uint32_t name) const;
    std::uint32_t occurrences_left(std::uint32_t name) const;
  };

  bool match(std::uint32_t node);
  bool match_leaf(std::uint32_t node);
  bool match_all(std::vector<std::uint32_t> const& children);
  bool match_repeated(std::vector<std::uint32_t> const& children);
  bool match_best(std::vector<std::uint32_t> const& children);
  bool match_run(std::uint32_t leaf);
  std::size_t run_left(std::uint32_t leaf);
  bool may_pass_over(std::uint32_t choice);
  void apply(Change change);
  void undo_to(std::size_t mark, std::vector<Change>* keep);
  void expect(std::uint32_t node);
  std::size_t first_left_over() const;

  model::HelpTextModel const& model_;
  model::ArgvModel const& reading_;
  std::vector<std::size_t> positional_;                     // item index of each positional word
  std::vector<std::vector<std::size_t>> occurrences_;       // item indices of each option sort
  std::unordered_map<std::string_view, std::int32_t> sort_of_;
  std::vector<std::int32_t> node_sort_;                     // per node: its option sort, or -1
  LeafNames names_;
  std::vector<std::int32_t> name_sort_;                     // per name number: its option sort, or -1
  // The positions of the positional words that are each name. Made when first asked.
  WordsByName<std::vector<std::uint32_t>> words_by_name_;
  std::vector<std::uint32_t> same_words_;  // per positional word: how many from it on are that word
  bool shortcuts_;  // taken, and no option leaf takes positional words
  std::size_t runs_taken_ = 0;
  std::size_t passed_over_ = 0;
  ModelNeeds needs_;

  // The state of one line's match.
  std::size_t cursor_ = 0;
  std::vector<std::size_t> used_;                 // per sort: occurrences consumed
  std::size_t consumed_ = 0;                      // items consumed
  std::vector<Change> log_;
  std::vector<std::size_t> positional_changes_;  // the changes of log_ that took positional words
  int optional_depth_ = 0;
  LineTrace trace_;
  bool hard_expected_ = false;
  // Per node: the generation_ in which it was last noted as expected (0: never). A
  // generation is one list of expected nodes: trace and expect, where it starts the list
  // again, begin a new one.
  std::vector<std::uint32_t> stamp_;
  std::uint32_t generation_ = 0;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_EXPLAIN_USAGE_TRACE_H
