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
#ifndef CORVEL_SRC_DOCOPT_EXPLAIN_USAGE_TRACE_H
#define CORVEL_SRC_DOCOPT_EXPLAIN_USAGE_TRACE_H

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

class UsageTracer {
 public:
  UsageTracer(model::HelpTextModel const& help, model::ArgvModel const& reading);

  LineTrace trace(std::uint32_t line, bool find_left_over = false);

  std::size_t positional_count() const noexcept { return positional_.size(); }
  // The argument-vector item of the positional word at cursor.
  model::ArgvItem const& positional(std::size_t cursor) const { return reading_.items[positional_[cursor]]; }

 private:
  struct Change {
    std::int32_t sort;   // an option sort, or -1 for a positional word
    std::uint32_t node;  // the leaf that consumed it
  };

  bool match(std::uint32_t node);
  bool match_leaf(std::uint32_t node);
  bool match_all(std::vector<std::uint32_t> const& children);
  bool match_repeated(std::vector<std::uint32_t> const& children);
  bool match_best(std::vector<std::uint32_t> const& children);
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

  // The state of one line's match.
  std::size_t cursor_ = 0;
  std::vector<std::size_t> used_;                 // per sort: occurrences consumed
  std::vector<model::Node::Kind> consumer_;         // per positional word: what took it last
  std::vector<Change> log_;
  int optional_depth_ = 0;
  LineTrace trace_;
  bool hard_expected_ = false;
  std::vector<std::uint32_t> stamp_;  // per node: generation + 1 when last noted as expected
  std::uint32_t generation_ = 0;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_EXPLAIN_USAGE_TRACE_H
