// match: the compiled usage against the argument leaves.
//
// Matching is greedy and never backtracks: every node commits to one outcome. One call
// works on one state and records every change in an undo log: a node that fails undoes
// its changes, and an Either undoes each alternative after trying it and replays the
// changes of the one it chooses. Log records own nothing: a list's words are argument
// leaf numbers chained in one table (ListWord), made and taken back in the order of the log,
// so memory follows the state, not the attempts.
//
// Every leaf takes the first argument leaf left of its sort: an argument or command the
// first positional word, an option the first occurrence of its name. Each sort is a
// run of argument leaves read from the first that is not consumed.
//
// A collected entry is found by its name through a table by name number, which holds
// the first entry of each name (entries are appended or replaced, never moved).
#include "docopt/match/match.h"

#include <algorithm>
#include <string>
#include <utility>

namespace docopt {

namespace {

class MatchState {
 public:
  MatchState(Usage& usage, ArgumentLeaves left, MatchOutcome& outcome)
      : usage_(usage),
        left_(left),
        remaining_(left.size()),
        empty_name_(usage.names.find("")),
        space_(ArenaAllocator<std::uint32_t>(&usage.arena)),
        entries_(outcome.collected),
        known_(ArenaAllocator<std::uint64_t>(&usage.arena)),
        words_(outcome.words),
        log_(ArenaAllocator<Change>(&usage.arena)),
        best_(ArenaAllocator<Change>(&usage.arena)) {
    std::size_t const names = usage.names.size();
    std::size_t const count = left.size();
    // One block for every table of the state, all zero at first: the tables by name
    // cost a clearing, the rest grows with the arguments.
    space_.resize(4 * names + 4 * count);
    run_begin_ = space_.data();
    run_end_ = run_begin_ + names;
    cursors_ = run_end_ + names;
    first_entry_ = cursors_ + names;
    leaf_names_ = first_entry_ + names;
    positional_ = leaf_names_ + count;
    named_ = positional_ + count;
    gone_ = named_ + count;
    names_ = names;
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t name = empty_name_;
      if (left[i].is_positional())
        positional_[positional_count_++] = static_cast<std::uint32_t>(i);
      else
        name = usage.options[left[i].option].name;
      leaf_names_[i] = name;
      if (name != none) ++run_end_[name];
    }
    group_by_name();
    // Every entry and every word is made by consuming an argument leaf, and every
    // consumption logs itself and one record of what it collected.
    entries_.clear();
    words_.clear();
    entries_.reserve(count);
    log_.reserve(2 * count);
  }

  // The argument leaves of each name, in order, as one run of named_: counted (run_end_
  // holds the counts), the runs placed in the order their names first occur, then filled.
  void group_by_name() {
    std::size_t const count = left_.size();
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t const name = leaf_names_[i];
      if (name == none || cursors_[name] != 0) continue;
      cursors_[name] = 1;  // placed
      run_begin_[name] = total;
      total += run_end_[name];
      run_end_[name] = total;
    }
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t const name = leaf_names_[i];
      if (name != none) named_[run_begin_[name] + cursors_[name]++ - 1] = static_cast<std::uint32_t>(i);
    }
    for (std::size_t i = 0; i < count; ++i)
      if (leaf_names_[i] != none) cursors_[leaf_names_[i]] = run_begin_[leaf_names_[i]];
  }

  // Leaves, most of the nodes met, are matched here without a call of their own: this
  // is inline where a branch matches its children, and only a branch is a call.
  bool match(std::uint32_t id) {
    Node const& node = usage_.nodes[id];
    if (!is_branch(node.kind)) return match_leaf(usage_.leaf_of(node));
    return match_branch(id, node);
  }

  std::size_t remaining() const noexcept { return remaining_; }

 private:
  // One undoable change. Undoing it stores in it what redoing needs, and back.
  struct Change {
    enum class Type : std::uint8_t { Consume, Append, Replace, AddWord };
    Change() = default;
    explicit Change(Type t) : type(t) {}

    Type type = Type::Consume;
    bool made_list = false;      // Append, Replace: the entry put in place has a list it made
    bool first_of_name = false;  // Append: the entry is the first of its name
    std::uint32_t index = 0;     // Consume: the argument leaf; Replace, AddWord: the entry
    // Consume: the other positional and named cursors.
    std::uint32_t positional_cursor = 0;
    std::uint32_t named_cursor = 0;
    // made_list: the argument leaf of the list's first word, or none; AddWord: of the word.
    std::uint32_t word = none;
    Collected entry{};           // Append: the entry while undone; Replace: the other entry
  };

  bool match_branch(std::uint32_t id, Node const& node) {
    switch (node.kind) {
      case Kind::Required:
        return match_all(node);
      case Kind::Optional:
      case Kind::OptionsShortcut:
        for (std::uint32_t i = 0; i < node.count; ++i) match(child(node, i));
        return true;
      case Kind::OneOrMore:
        return match_repeated(id, node);
      case Kind::Either:
        return match_best(node);
      default:
        return false;
    }
  }

  std::uint32_t child(Node const& node, std::uint32_t i) const { return usage_.children[node.first + i]; }
  // The name an argument leaf is found by. A positional word has the empty name, which
  // only an option without names can have too.
  std::uint32_t name_of(std::uint32_t element) const { return leaf_names_[element]; }

  bool match_all(Node const& node) {
    std::size_t const mark = log_.size();
    for (std::uint32_t i = 0; i < node.count; ++i) {
      if (!match(child(node, i))) {
        if (log_.size() != mark) undo_to(mark, false);
        return false;
      }
    }
    return true;
  }

  // A pass matches the children in order. Repetition ends when a pass fails (it has
  // undone itself) or consumes nothing: a pass that consumes nothing matched no leaf and
  // changed nothing, so another would do the same.
  bool match_repeated(std::uint32_t id, Node const& node) {
    bool matched_once = false;
    // A leaf ("<x>...", "-v...") consumes whenever it matches and leaves no trace when
    // it fails, so it is matched until it fails, without the passes' bookkeeping.
    if (node.count == 1 && !is_branch(usage_.nodes[child(node, 0)].kind)) {
      Leaf const& leaf = usage_.leaf_of(usage_.nodes[child(node, 0)]);
      while (match_leaf(leaf)) matched_once = true;
      return matched_once;
    }
    while (true) {
      std::size_t const before = remaining_;
      if (!match_pass(id, node)) break;
      matched_once = true;
      if (remaining_ == before) break;
    }
    return matched_once;
  }

  // What a pass does depends only on the state, which changes only by consuming (every
  // other change follows a consumption) and by undoing: version_ counts both. So a pass
  // that consumed nothing ends the same way while the version stays, and is not tried
  // again: a repetition around a repetition tries the inner one's last pass once more
  // after each of its own passes, which nested d deep would cost d * d.
  bool match_pass(std::uint32_t id, Node const& node) {
    if (known_.empty()) known_.resize(usage_.nodes.size());
    std::uint64_t const known = known_[id];
    if ((known & ~matched_bit) == version_ + 1) return (known & matched_bit) != 0;
    std::uint64_t const version = version_;
    std::size_t const before = remaining_;
    bool const matched = node.count == 1 ? match(child(node, 0)) : match_all(node);
    if (matched && remaining_ != before) return true;
    // Something consumed and given back: the state is as before, the version is not.
    if (version_ != version) return matched;
    known_[id] = (version + 1) | (matched ? matched_bit : 0);
    return matched;
  }

  // The alternative that leaves the fewest argument leaves wins; the first on a tie.
  // The changes of the best so far wait on best_, above those of the alternatives that
  // enclose this one. One that leaves none cannot be beaten, and its state stays as it is.
  bool match_best(Node const& node) {
    std::size_t const mark = log_.size();
    std::size_t const kept = best_.size();
    bool found = false;
    std::size_t best_remaining = 0;
    std::uint32_t const word = first_positional();
    for (std::uint32_t i = 0; i < node.count; ++i) {
      std::uint32_t const choice = child(node, i);
      if (opens_with_other_command(choice, word) || !match(choice)) continue;
      bool const better = !found || remaining_ < best_remaining;
      if (better && remaining_ == 0) {
        best_.resize(kept);
        return true;
      }
      if (better) {
        found = true;
        best_remaining = remaining_;
        best_.resize(kept);
      }
      undo_to(mark, better);
    }
    if (!found) return false;
    for (std::size_t i = kept; i < best_.size(); ++i) {
      redo(best_[i]);
      log_.push_back(best_[i]);
    }
    best_.resize(kept);
    return true;
  }

  // A choice that opens with a command other than the first positional word fails at
  // its first leaf, having changed nothing: it need not be entered. Usage lines that
  // begin with their command are passed over so.
  bool opens_with_other_command(std::uint32_t id, std::uint32_t word) const {
    Node const* node = &usage_.nodes[id];
    if (node->kind == Kind::Required && node->count != 0) node = &usage_.nodes[child(*node, 0)];
    if (node->kind != Kind::Command) return false;
    return word == none || !same_text(left_[word].text, usage_.name(usage_.leaf_of(*node).name));
  }

  // Undoes the changes after mark; with keep, puts them on best_ in their original order.
  void undo_to(std::size_t mark, bool keep) {
    for (std::size_t i = log_.size(); i > mark; --i) undo(log_[i - 1]);
    auto const first = log_.begin() + static_cast<std::ptrdiff_t>(mark);
    if (keep) best_.insert(best_.end(), first, log_.end());
    log_.erase(first, log_.end());
  }

  // Swaps the cursors of the sorts of element with those saved in change.
  void swap_cursors(Change& change) {
    std::swap(positional_cursor_, change.positional_cursor);
    std::uint32_t const name = name_of(change.index);
    if (name != none) std::swap(cursors_[name], change.named_cursor);
  }

  void undo(Change& change) {
    switch (change.type) {
      case Change::Type::Consume:
        gone_[change.index] = 0;
        swap_cursors(change);
        ++remaining_;
        ++version_;
        break;
      case Change::Type::Append:
        change.entry = entries_.back();
        entries_.pop_back();
        if (change.first_of_name) set_first_entry(change.entry.name, none);
        if (change.made_list && change.entry.data != none) words_.pop_back();
        break;
      case Change::Type::Replace:
        if (change.made_list && entries_[change.index].data != none) words_.pop_back();
        std::swap(entries_[change.index], change.entry);
        break;
      case Change::Type::AddWord:
        entries_[change.index].data = words_.back().previous;
        words_.pop_back();
        break;
    }
  }

  void redo(Change& change) {
    switch (change.type) {
      case Change::Type::Consume:
        gone_[change.index] = 1;
        swap_cursors(change);
        --remaining_;
        ++version_;
        break;
      case Change::Type::Append:
        if (change.made_list) change.entry.data = start_list(change.word);
        if (change.first_of_name) set_first_entry(change.entry.name, static_cast<std::uint32_t>(entries_.size()));
        entries_.push_back(change.entry);
        break;
      case Change::Type::Replace:
        if (change.made_list) change.entry.data = start_list(change.word);
        std::swap(entries_[change.index], change.entry);
        break;
      case Change::Type::AddWord:
        entries_[change.index].data = add_word(change.word, entries_[change.index].data);
        break;
    }
  }

  // Words are added and taken back in the order of the log, so the word an undone
  // change added is the last one. A list is its last word, kept in its entry.
  std::uint32_t start_list(std::uint32_t first_word) { return first_word == none ? none : add_word(first_word, none); }

  std::uint32_t add_word(std::uint32_t leaf, std::uint32_t previous) {
    if (words_.capacity() == 0) words_.reserve(left_.size());  // every word is an argument leaf
    words_.push_back(ListWord{leaf, previous});
    return static_cast<std::uint32_t>(words_.size() - 1);
  }

  // ---- consuming -------------------------------------------------------------------

  std::uint32_t first_positional() const {
    return positional_cursor_ < positional_count_ ? positional_[positional_cursor_] : none;
  }

  std::uint32_t first_named(std::uint32_t name) const {
    if (name >= names_) return none;
    std::uint32_t const c = cursors_[name];
    return c < run_end_[name] ? named_[c] : none;
  }

  // A positional word is in two sorts, so the cursors skip what the other sort consumed.
  void consume(std::uint32_t element) {
    Change change{Change::Type::Consume};
    change.index = element;
    gone_[element] = 1;
    --remaining_;
    ++version_;
    change.positional_cursor = positional_cursor_;
    while (positional_cursor_ < positional_count_ && gone_[positional_[positional_cursor_]]) ++positional_cursor_;
    std::uint32_t const name = name_of(element);
    if (name != none) {
      std::uint32_t& cursor = cursors_[name];
      change.named_cursor = cursor;
      while (cursor < run_end_[name] && gone_[named_[cursor]]) ++cursor;
    }
    log_.push_back(change);
  }

  // ---- collecting ------------------------------------------------------------------

  // With made_list, the entry's list is made too, holding first_word if that is not none.
  void append(Collected entry, bool made_list, std::uint32_t first_word = none) {
    Change change{Change::Type::Append};
    change.entry = entry;
    change.made_list = made_list;
    change.first_of_name = first_entry(entry.name) == none;
    change.word = first_word;
    redo(change);
    log_.push_back(change);
  }

  void replace(std::uint32_t index, Collected entry, bool made_list, std::uint32_t first_word = none) {
    Change change{Change::Type::Replace};
    change.index = index;
    change.entry = entry;
    change.made_list = made_list;
    change.word = first_word;
    redo(change);
    log_.push_back(change);
  }

  void record_count(std::uint32_t name) {
    std::uint32_t const earlier = first_entry(name);
    if (earlier == none) return append(Collected{name, Collected::Type::Count, 1}, false);
    Collected const& entry = entries_[earlier];
    std::uint32_t const count = entry.type == Collected::Type::Count ? entry.data + 1 : 1;
    replace(earlier, Collected{name, Collected::Type::Count, count}, false);
  }

  // The matched leaf's words: an option's argument or a positional word; none for a
  // flag or a command.
  void record_words(std::uint32_t name, Kind kind, std::uint32_t element) {
    ArgumentLeaf const& matched = left_[element];
    bool const has_word = kind == Kind::Argument || (kind == Kind::Option && matched.has_text);
    std::uint32_t const earlier = first_entry(name);
    if (earlier != none && entries_[earlier].type == Collected::Type::Words) {
      if (!has_word) return;
      Change change{Change::Type::AddWord};
      change.index = earlier;
      change.word = element;
      redo(change);
      log_.push_back(change);
      return;
    }
    std::uint32_t const word = has_word ? element : none;
    Collected const entry{name, Collected::Type::Words, none};  // its list is started when redone
    if (earlier == none)
      append(entry, true, word);
    else
      replace(earlier, entry, true, word);
  }

  // Most leaves met find nothing to take ("[-q]" without a -q), which is settled inline
  // where they are met; taking is a call.
  bool match_leaf(Leaf const& leaf) {
    std::uint32_t element = none;
    switch (leaf.kind) {
      case Kind::Argument:
        element = first_positional();
        break;
      case Kind::Command:
        element = first_positional();
        if (element != none && !same_text(left_[element].text, usage_.name(leaf.name))) return false;
        break;
      default:
        element = first_named(leaf.name);
        break;
    }
    if (element == none) return false;
    take(leaf, element);
    return true;
  }

  void take(Leaf const& leaf, std::uint32_t element) {
    consume(element);
    if (leaf.value.is_long()) {
      record_count(leaf.name);
    } else if (leaf.value.is_string_list()) {
      record_words(leaf.name, leaf.kind, element);
    } else if (leaf.kind == Kind::Command) {
      append(Collected{leaf.name, Collected::Type::True, 0}, false);
    } else {
      Collected::Type const type = leaf.kind == Kind::Option ? Collected::Type::Occurrence : Collected::Type::Word;
      append(Collected{leaf.name, type, element}, false);
    }
  }

  Usage const& usage_;
  ArgumentLeaves left_;
  std::size_t remaining_;
  std::uint32_t empty_name_;  // the number of the empty name, or none
  ArenaVector<std::uint32_t> space_;
  std::size_t names_ = 0;
  std::uint32_t* gone_ = nullptr;  // by argument leaf: consumed
  std::uint32_t* positional_ = nullptr;  // the positional words
  std::size_t positional_count_ = 0;
  std::uint32_t positional_cursor_ = 0;
  std::uint32_t* leaf_names_ = nullptr;  // by argument leaf: the name it is found by
  // The argument leaves grouped by name: those of name n are
  // named_[run_begin_[n], run_end_[n]), read from cursors_[n].
  std::uint32_t* named_ = nullptr;
  std::uint32_t* run_begin_ = nullptr;
  std::uint32_t* run_end_ = nullptr;
  std::uint32_t* cursors_ = nullptr;

  ArenaVector<Collected>& entries_;  // the outcome's
  // By name number: 1 + the first entry, 0 for none.
  std::uint32_t* first_entry_ = nullptr;
  std::uint32_t first_entry(std::uint32_t name) const { return first_entry_[name] - 1; }
  void set_first_entry(std::uint32_t name, std::uint32_t entry) { first_entry_[name] = entry + 1; }

  // The state's version, and by repetition node its last pass that consumed nothing:
  // the version it ran at plus one (0: none), and matched_bit if it matched.
  static constexpr std::uint64_t matched_bit = std::uint64_t(1) << 63;
  std::uint64_t version_ = 0;
  ArenaVector<std::uint64_t> known_;
  ArenaVector<ListWord>& words_;  // the outcome's
  ArenaVector<Change> log_;
  ArenaVector<Change> best_;  // the changes of the best alternatives so far, innermost last
};

}  // namespace

value MatchOutcome::value_of(Collected const& entry, ArgumentLeaves argument_leaves) const {
  switch (entry.type) {
    case Collected::Type::Occurrence: {
      ArgumentLeaf const& leaf = argument_leaves[entry.data];
      return leaf.has_text ? value(std::string(leaf.text)) : value(true);
    }
    case Collected::Type::Word:
      return value(std::string(argument_leaves[entry.data].text));
    case Collected::Type::True:
      return value(true);
    case Collected::Type::Count:
      return value(static_cast<long>(entry.data));
    case Collected::Type::Words: {
      std::size_t count = 0;
      for (std::uint32_t w = entry.data; w != none; w = words[w].previous) ++count;
      std::vector<std::string> list(count);
      for (std::uint32_t w = entry.data; w != none; w = words[w].previous)
        list[--count].assign(argument_leaves[words[w].leaf].text);
      return value(std::move(list));
    }
  }
  return value();
}

bool match(Usage& usage, std::uint32_t node, ArgumentLeaves left, MatchOutcome& outcome) {
  MatchState state(usage, left, outcome);
  if (!state.match(node)) return false;
  outcome.left = state.remaining();
  return true;
}

}  // namespace docopt
