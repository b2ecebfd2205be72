// match: the compiled usage against the argument leaves.
//
// Matching is greedy and never backtracks: every node commits to one outcome. One call
// works on one state (ArgumentRuns: what is left; Collection: what was collected) and
// records every change in a ChangeLog: a node that fails undoes its changes, and an
// Either undoes each alternative after trying it and replays the changes of the one it
// chooses.
#include "docopt/match/match.h"

#include "docopt/match/argument_runs.h"
#include "docopt/match/change_log.h"
#include "docopt/match/collection.h"
#include "docopt/match/node_needs.h"

#include <algorithm>
#include <string>
#include <utility>

namespace docopt {

namespace {

class Matcher {
 public:
  Matcher(Usage& usage, ArgumentLeaves left, MatchOutcome& outcome, RepetitionPath repetitions, ChoiceCheck choices)
      : usage_(usage),
        outcome_(outcome),
        repetitions_(repetitions),
        choices_(choices),
        needs_(UsageTree(usage), &usage.arena),
        left_(left),
        runs_(usage, left, outcome),
        collection_(usage, outcome, left.size()),
        log_(usage, runs_, collection_, left.size()),
        quiet_passes_(ArenaAllocator<QuietPass>(&usage.arena)),
        tried_of_(ArenaAllocator<Tried>(&usage.arena)),
        tried_children_(ArenaAllocator<std::uint32_t>(&usage.arena)) {}

  bool match(std::uint32_t id) {
    Node const& node = usage_.nodes[id];
    if (!is_branch(node.kind)) return match_leaf(usage_.leaf_of(node));
    switch (node.kind) {
      case Kind::Required:
        return match_all(node);
      case Kind::Optional:
        for (std::uint32_t i = 0; i < node.count; ++i) match(child(node, i));
        return true;
      case Kind::OptionsShortcut:
        return match_shortcut(id, node);
      case Kind::OneOrMore:
        return match_repeated(id, node);
      default:
        return match_best(node);
    }
  }

  std::size_t remaining() const noexcept { return runs_.remaining(); }

 private:
  std::uint32_t child(Node const& node, std::uint32_t i) const { return usage_.children[node.first + i]; }

  bool match_all(Node const& node) {
    std::size_t const mark = log_.size();
    for (std::uint32_t i = 0; i < node.count; ++i) {
      if (!match(child(node, i))) {
        if (log_.size() != mark) log_.undo_to(mark, false);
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
    // it fails, so it is matched until it fails, without the passes' bookkeeping: as
    // one stretch where it can.
    if (node.count == 1 && !is_branch(usage_.nodes[child(node, 0)].kind)) {
      Leaf const& leaf = usage_.leaf_of(usage_.nodes[child(node, 0)]);
      std::uint32_t const stretch = stretch_of(leaf);
      if (stretch != none) {
        if (stretch != 0) take_stretch(leaf, stretch);
        return stretch != 0;
      }
      while (match_leaf(leaf)) matched_once = true;
      return matched_once;
    }
    ++passes_open_;
    while (true) {
      std::size_t const before = remaining();
      if (!match_pass(id, node)) break;
      matched_once = true;
      if (remaining() == before) break;
    }
    --passes_open_;
    return matched_once;
  }

  // What a pass does depends only on the state, which changes only by consuming (every
  // other change follows a consumption) and by undoing: the log's version counts both. So a pass
  // that consumed nothing ends the same way while the version stays, and is not tried
  // again: a repetition around a repetition tries the inner one's last pass once more
  // after each of its own passes, which nested d deep would cost d * d.
  bool match_pass(std::uint32_t id, Node const& node) {
    if (quiet_passes_.empty()) quiet_passes_.resize(usage_.nodes.size());
    QuietPass const& quiet = quiet_passes_[id];
    if (quiet.known && quiet.version == log_.version()) return quiet.matched;
    std::uint64_t const version = log_.version();
    std::size_t const before = remaining();
    bool const matched = node.count == 1 ? match(child(node, 0)) : match_all(node);
    if (matched && remaining() != before) return true;
    // Something consumed and given back: the state is as before, the version is not.
    if (log_.version() != version) return matched;
    quiet_passes_[id] = QuietPass{true, matched, version};
    return matched;
  }

  // The alternative that leaves the fewest argument leaves wins; the first on a tie.
  // The changes of the best so far wait in the log's best changes, above those of the
  // alternatives that enclose this one. One that leaves none cannot be beaten, and its
  // state stays as it is.
  bool match_best(Node const& node) {
    std::size_t const mark = log_.size();
    std::size_t const kept = log_.best_size();
    bool found = false;
    std::size_t best_remaining = 0;
    std::uint32_t const word = runs_.first_positional();
    for (std::uint32_t i = 0; i < node.count; ++i) {
      std::uint32_t const choice = child(node, i);
      if (opens_with_other_command(choice, word) || needs_more_than_left(choice) || !match(choice)) continue;
      bool const better = !found || remaining() < best_remaining;
      if (better && remaining() == 0) {
        log_.drop_best(kept);
        return true;
      }
      if (better) {
        found = true;
        best_remaining = remaining();
        log_.drop_best(kept);
      }
      log_.undo_to(mark, better);
    }
    if (!found) return false;
    log_.replay_best(kept);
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

  // The children of an options shortcut worth trying: an option that the argument
  // vector does not hold matches nowhere and changes nothing, so when the shortcut met
  // last is met again only the others are tried, kept once per shortcut, however often
  // the usage mentions it.
  bool match_shortcut(std::uint32_t id, Node const& node) {
    if (choices_ != ChoiceCheck::needs || !met_again(id)) {
      for (std::uint32_t i = 0; i < node.count; ++i) match(child(node, i));
      return true;
    }
    for (std::uint32_t c : shortcut_children(id, node)) match(c);
    return true;
  }

  bool met_again(std::uint32_t id) {
    bool const again = id == shortcut_met_;
    shortcut_met_ = id;
    return again;
  }

  struct Children {
    std::uint32_t const* first;
    std::uint32_t const* last;
    std::uint32_t const* begin() const { return first; }
    std::uint32_t const* end() const { return last; }
  };
  Children shortcut_children(std::uint32_t id, Node const& node) {
    if (tried_of_.empty()) tried_of_.assign(usage_.nodes.size(), Tried{});
    Tried& tried = tried_of_[id];
    if (!tried.made) {
      tried.made = true;
      tried.first = static_cast<std::uint32_t>(tried_children_.size());
      for (std::uint32_t i = 0; i < node.count; ++i) {
        Node const& c = usage_.nodes[child(node, i)];
        if (c.kind != Kind::Option || runs_.occurs(usage_.leaf_of(c).name)) tried_children_.push_back(child(node, i));
      }
      tried.count = static_cast<std::uint32_t>(tried_children_.size()) - tried.first;
    }
    return Children{tried_children_.data() + tried.first, tried_children_.data() + tried.first + tried.count};
  }

  // Inside a repetition's pass, where the same alternative may be tried once per pass.
  bool needs_more_than_left(std::uint32_t choice) {
    if (passes_open_ == 0 || choices_ != ChoiceCheck::needs || !runs_.stretches()) return false;
    bool const more = needs_.more_than_left(choice, runs_);
    outcome_.passed_over += more;
    return more;
  }


  // ---- taking a leaf -----------------------------------------------------------------

  bool match_leaf(Leaf const& leaf) {
    std::uint32_t element = none;
    switch (leaf.kind) {
      case Kind::Argument:
        element = runs_.first_positional();
        break;
      case Kind::Command:
        element = runs_.first_positional();
        if (element != none && !same_text(left_[element].text, usage_.name(leaf.name))) return false;
        break;
      default:
        element = runs_.first_named(leaf.name);
        break;
    }
    if (element == none) return false;
    take(leaf, element);
    return true;
  }

  void take(Leaf const& leaf, std::uint32_t element) {
    ArgumentRuns::Cursors const before = log_.consume(element);
    if (leaf.value.is_long()) {
      record_count(leaf.name, 1);
    } else if (leaf.value.is_string_list()) {
      // The matched leaf's word: an option's argument or a positional word; none for a
      // flag or a command. It stands where its sort's cursor stood.
      bool const has_word = leaf.kind == Kind::Argument || (leaf.kind == Kind::Option && left_[element].has_text);
      record_words(leaf.name, leaf.kind == Kind::Option ? before.named : before.positional, has_word ? 1 : 0);
    } else if (leaf.kind == Kind::Command) {
      put(none, Collected{leaf.name, Collected::Type::True, 0});
    } else {
      Collected::Type const type = leaf.kind == Kind::Option ? Collected::Type::Occurrence : Collected::Type::Word;
      put(none, Collected{leaf.name, type, element});
    }
  }

  // A repetition of one counter or list leaf ("<x>...", "-v...", "go...") takes, one
  // leaf after the other, every leaf left of its sort that it can take; it takes them
  // as one stretch, which records as those steps would: the count raised by their
  // number, their words added as one run. Gives how many, or none when the leaf is
  // taken one at a time (other values; an option whose occurrences have a text and
  // not; a positional word in two sorts).
  std::uint32_t stretch_of(Leaf const& leaf) {
    bool const counter = leaf.value.is_long();
    if (repetitions_ != RepetitionPath::stretch || !runs_.stretches() || (!counter && !leaf.value.is_string_list()))
      return none;
    switch (leaf.kind) {
      case Kind::Argument:
        return runs_.positional_left();
      case Kind::Command: {
        std::uint32_t const word = runs_.first_positional();
        if (word == none || !same_text(left_[word].text, usage_.name(leaf.name))) return 0;
        return runs_.same_positional_left();
      }
      default:
        if (!counter && runs_.named_left(leaf.name) != 0 &&
            !runs_.all_with_text(leaf.name) && !runs_.none_with_text(leaf.name))
          return none;
        return runs_.named_left(leaf.name);
    }
  }

  void take_stretch(Leaf const& leaf, std::uint32_t count) {
    std::uint32_t const first = log_.consume_stretch(leaf.kind == Kind::Option ? leaf.name : none, count);
    ++outcome_.stretches;
    if (leaf.value.is_long()) return record_count(leaf.name, count);
    bool const has_words =
        leaf.kind == Kind::Argument || (leaf.kind == Kind::Option && runs_.all_with_text(leaf.name));
    record_words(leaf.name, first, has_words ? count : 0);
  }

  // Puts the entry in place of the entry at index, or after the last entry when index is
  // none. With made_list, the entry's list is made too, of the run of count words from first.
  void put(std::uint32_t index, Collected entry, bool made_list = false, std::uint32_t first = 0,
           std::uint32_t count = 0) {
    MatchChange change{index == none ? MatchChange::Type::Append : MatchChange::Type::Replace};
    change.index = index;
    change.entry = entry;
    change.made_list = made_list;
    change.first = first;
    change.count = count;
    log_.apply(change);
  }

  void record_count(std::uint32_t name, std::uint32_t added) {
    std::uint32_t const earlier = collection_.first_entry(name);
    if (earlier == none) return put(none, Collected{name, Collected::Type::Count, added});
    Collected const& entry = collection_[earlier];
    std::uint32_t const count = entry.type == Collected::Type::Count ? entry.data + added : added;
    put(earlier, Collected{name, Collected::Type::Count, count});
  }

  // The words are the run of count from first in the outcome's order (count 0: none).
  void record_words(std::uint32_t name, std::uint32_t first, std::uint32_t count) {
    std::uint32_t const earlier = collection_.first_entry(name);
    if (earlier != none && collection_[earlier].type == Collected::Type::Words) {
      if (count == 0) return;
      MatchChange change{MatchChange::Type::AddRun};
      change.index = earlier;
      change.first = first;
      change.count = count;
      return log_.apply(change);
    }
    Collected const entry{name, Collected::Type::Words, none};  // its list is started when redone
    put(earlier, entry, true, first, count);
  }

  // A repetition's last pass that consumed nothing: the state's version it ran at, and
  // whether it matched.
  struct QuietPass {
    bool known = false;
    bool matched = false;
    std::uint64_t version = 0;
  };

  Usage const& usage_;
  MatchOutcome& outcome_;
  RepetitionPath repetitions_;
  ChoiceCheck choices_;
  NodeNeeds needs_;
  int passes_open_ = 0;  // repetitions whose passes are being matched
  ArgumentLeaves left_;
  ArgumentRuns runs_;
  Collection collection_;
  ChangeLog log_;
  ArenaVector<QuietPass> quiet_passes_;  // by repetition node
  std::uint32_t shortcut_met_ = none;  // the options shortcut met last
  struct Tried {
    bool made = false;
    std::uint32_t first = 0;  // tried_children_[first, first + count)
    std::uint32_t count = 0;
  };
  ArenaVector<Tried> tried_of_;  // by options shortcut node
  ArenaVector<std::uint32_t> tried_children_;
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
      std::size_t count = words_in(entry);
      std::vector<std::string> list(count);
      for (std::uint32_t w = entry.data; w != none; w = words[w].previous)
        for (std::uint32_t i = words[w].count; i > 0; --i)
          list[--count].assign(argument_leaves[order[words[w].first + i - 1]].text);
      return value(std::move(list));
    }
  }
  return value();
}

std::size_t MatchOutcome::words_in(Collected const& entry) const {
  std::size_t count = 0;
  for (std::uint32_t w = entry.data; w != none; w = words[w].previous) count += words[w].count;
  return count;
}

bool match(Usage& usage, std::uint32_t node, ArgumentLeaves left, MatchOutcome& outcome, RepetitionPath repetitions,
           ChoiceCheck choices) {
  outcome.stretches = 0;
  outcome.passed_over = 0;
  Matcher matcher(usage, left, outcome, repetitions, choices);
  if (!matcher.match(node)) return false;
  outcome.left = matcher.remaining();
  return true;
}

}  // namespace docopt
