// The undo log of a match: every change to the state (a consumption, or a change of the
// collected entries) is made through it and recorded, so that a failed attempt can be
// undone and the best alternative's changes replayed. Records own nothing: a list's
// words are runs of the outcome's order chained in one table (ListRun), made and taken
// back in the order of the log, so memory follows the state, not the attempts.
#ifndef CORVEL_SRC_DOCOPT_MATCH_CHANGE_LOG_H
#define CORVEL_SRC_DOCOPT_MATCH_CHANGE_LOG_H

#include "docopt/common/arena.h"
#include "docopt/match/argument_runs.h"
#include "docopt/match/collection.h"
#include "docopt/match/match.h"
#include "docopt/usage/usage.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace docopt {

// One undoable change. Undoing it stores in it what redoing needs, and back.
struct MatchChange {
  enum class Type : std::uint8_t { Consume, ConsumeStretch, Append, Replace, AddRun };
  MatchChange() = default;
  explicit MatchChange(Type t) : type(t) {}

  Type type = Type::Consume;
  bool made_list = false;  // Append, Replace: the entry put in place has a list it made
  // Consume: the argument leaf; ConsumeStretch: the sort's name (none: the positional
  // words); Replace, AddRun: the entry.
  std::uint32_t index = 0;
  ArgumentRuns::Cursors cursors;  // Consume: the cursors of the leaf's sorts, the other way;
                                  // ConsumeStretch: positional holds the sort's cursor
  // made_list: the list's first run (count 0: the list is empty); AddRun: the run;
  // ConsumeStretch: count is how many leaves.
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  Collected entry{};  // Append: the entry while undone; Replace: the other entry
};

class ChangeLog {
 public:
  ChangeLog(Usage& usage, ArgumentRuns& runs, Collection& collection, std::size_t argument_leaves)
      : runs_(runs),
        collection_(collection),
        log_(ArenaAllocator<MatchChange>(&usage.arena)),
        best_(ArenaAllocator<MatchChange>(&usage.arena)) {
    // Every consumption logs itself and one record of what it collected.
    log_.reserve(2 * argument_leaves);
  }

  std::size_t size() const noexcept { return log_.size(); }
  // Consumptions and their undoing, counted: the state is unchanged while it stays.
  std::uint64_t version() const noexcept { return version_; }

  // Consumes the leaf; gives where the cursors of its sorts stood.
  ArgumentRuns::Cursors consume(std::uint32_t element) {
    MatchChange consumed{MatchChange::Type::Consume};
    consumed.index = element;
    consumed.cursors = runs_.consume(element);
    ++version_;
    log_.push_back(consumed);
    return consumed.cursors;
  }

  // Consumes the next count leaves of a sort at once (see ArgumentRuns::consume_stretch).
  // Gives where the sort's cursor stood.
  std::uint32_t consume_stretch(std::uint32_t name, std::uint32_t count) {
    MatchChange consumed{MatchChange::Type::ConsumeStretch};
    consumed.index = name;
    consumed.count = count;
    consumed.cursors.positional = runs_.consume_stretch(name, count);
    ++version_;
    log_.push_back(consumed);
    return consumed.cursors.positional;
  }

  // Makes the change and logs it.
  void apply(MatchChange change) {
    redo(change);
    log_.push_back(change);
  }

  // Undoes the changes after mark; with keep, puts them on the best changes in their
  // original order.
  void undo_to(std::size_t mark, bool keep) {
    for (std::size_t i = log_.size(); i > mark; --i) undo(log_[i - 1]);
    auto const first = log_.begin() + static_cast<std::ptrdiff_t>(mark);
    if (keep) best_.insert(best_.end(), first, log_.end());
    log_.erase(first, log_.end());
  }

  // The changes of the best alternatives so far, innermost last: those from kept on are
  // dropped, or replayed and logged.
  std::size_t best_size() const noexcept { return best_.size(); }
  void drop_best(std::size_t kept) { best_.resize(kept); }
  void replay_best(std::size_t kept) {
    for (std::size_t i = kept; i < best_.size(); ++i) {
      redo(best_[i]);
      log_.push_back(best_[i]);
    }
    best_.resize(kept);
  }

 private:
  void undo(MatchChange& change) {
    switch (change.type) {
      case MatchChange::Type::Consume:
        runs_.give_back(change.index, change.cursors);
        ++version_;
        break;
      case MatchChange::Type::ConsumeStretch:
        runs_.give_back_stretch(change.index, change.count, change.cursors.positional);
        ++version_;
        break;
      case MatchChange::Type::Append:
        change.entry = collection_.take_back_last();
        if (change.made_list && change.entry.data != none) collection_.take_back_run();
        break;
      case MatchChange::Type::Replace:
        if (change.made_list && collection_[change.index].data != none) collection_.take_back_run();
        std::swap(collection_[change.index], change.entry);
        break;
      case MatchChange::Type::AddRun:
        collection_[change.index].data = collection_.take_back_run();
        break;
    }
  }

  void redo(MatchChange& change) {
    switch (change.type) {
      case MatchChange::Type::Consume:
        runs_.consume_again(change.index, change.cursors);
        ++version_;
        break;
      case MatchChange::Type::ConsumeStretch:
        runs_.consume_stretch_again(change.index, change.count, change.cursors.positional);
        ++version_;
        break;
      case MatchChange::Type::Append:
        if (change.made_list) change.entry.data = collection_.start_list(change.first, change.count);
        collection_.append(change.entry);
        break;
      case MatchChange::Type::Replace:
        if (change.made_list) change.entry.data = collection_.start_list(change.first, change.count);
        std::swap(collection_[change.index], change.entry);
        break;
      case MatchChange::Type::AddRun:
        collection_[change.index].data =
            collection_.add_run(change.first, change.count, collection_[change.index].data);
        break;
    }
  }


  ArgumentRuns& runs_;
  Collection& collection_;
  std::uint64_t version_ = 0;
  ArenaVector<MatchChange> log_;
  ArenaVector<MatchChange> best_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_MATCH_CHANGE_LOG_H
