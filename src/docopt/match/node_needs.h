// What a node must consume to match, at the least: how many positional words, how many
// occurrences of each option name it cannot do without, and how many positional words
// that are each command's name. Matching only ever takes leaves away, so a node whose
// needs exceed what is left fails, and an alternative need not be entered to learn it.
//
// A sequence (Required, and the passes of a OneOrMore) needs what its children need
// together; an alternative what every choice needs; an Optional or an options shortcut
// nothing. A node's needs are worked out the first time they are asked for.
//
// The tree is read through a view (UsageTree for the compiled usage; diagnose's tracer
// has one of the model's nodes), so that matching and tracing judge a node alike.
#ifndef CORVEL_SRC_DOCOPT_MATCH_NODE_NEEDS_H
#define CORVEL_SRC_DOCOPT_MATCH_NODE_NEEDS_H

#include "docopt/common/arena.h"
#include "docopt/usage/usage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

namespace docopt {

// The compiled usage as NodeNeeds reads it: a node's kind, children and leaf name.
class UsageTree {
 public:
  explicit UsageTree(Usage const& usage) : usage_(&usage) {}
  std::size_t size() const noexcept { return usage_->nodes.size(); }
  Kind kind(std::uint32_t id) const { return usage_->nodes[id].kind; }
  std::uint32_t count(std::uint32_t id) const { return usage_->nodes[id].count; }
  std::uint32_t child(std::uint32_t id, std::uint32_t i) const { return usage_->children[usage_->nodes[id].first + i]; }
  // A leaf's name number.
  std::uint32_t name(std::uint32_t id) const { return usage_->leaf_of(usage_->nodes[id]).name; }

 private:
  Usage const* usage_;
};

template <class Tree>
class BasicNodeNeeds {
 public:
  // One name that a node needs count times: an option name (its occurrences) or a
  // command's name (positional words that are that name).
  struct Need {
    std::uint32_t name;
    bool command;
    std::uint32_t count;
  };

  struct Span {
    Need const* begin;
    Need const* end;
  };

  // The needs take their memory from the arena given (the heap without one).
  BasicNodeNeeds(Tree tree, Arena* arena)
      : tree_(std::move(tree)),
        known_(ArenaAllocator<Known>(arena)),
        needs_(ArenaAllocator<Need>(arena)),
        scratch_(ArenaAllocator<Need>(arena)) {}

  std::uint32_t positional(std::uint32_t node) { return of(node).positional; }
  bool never(std::uint32_t node) { return of(node).never; }
  Span names(std::uint32_t node) {
    Known const& known = of(node);
    return Span{needs_.data() + known.first, needs_.data() + known.first + known.count};
  }

  // Whether the node needs more than is left, so that it fails: left tells how many
  // positional words are left (positional_left), how many of them are a command's name
  // (words_left_named) and how many occurrences of an option name (occurrences_left).
  template <class Left>
  bool more_than_left(std::uint32_t node, Left& left) {
    if (never(node) || positional(node) > left.positional_left()) return true;
    Span const wanted = names(node);
    for (Need const* need = wanted.begin; need != wanted.end; ++need) {
      std::uint32_t const have = need->command ? left.words_left_named(need->name) : left.occurrences_left(need->name);
      if (need->count > have) return true;
    }
    return false;
  }

 private:
  struct Known {
    bool made = false;
    bool never = false;       // no argument vector matches it
    bool takes_word = false;  // matches, taking a leaf, whenever a positional word is left
    std::uint32_t positional = 0;
    std::uint32_t first = 0;  // needs_[first, first + count), sorted by name and sort
    std::uint32_t count = 0;
  };

  static bool before(Need const& a, Need const& b) {
    return a.name != b.name ? a.name < b.name : a.command < b.command;
  }
  static bool same(Need const& a, Need const& b) { return a.name == b.name && a.command == b.command; }

  static std::uint32_t add(std::uint32_t a, std::uint32_t b) {
    return b > std::numeric_limits<std::uint32_t>::max() - a ? std::numeric_limits<std::uint32_t>::max() : a + b;
  }

  Known const& of(std::uint32_t id) {
    if (known_.empty()) known_.resize(tree_.size());
    if (!known_[id].made) make(id);
    return known_[id];
  }

  void make(std::uint32_t id) {
    Known made;
    made.made = true;
    switch (tree_.kind(id)) {
      case Kind::Argument:
        made.positional = 1;
        break;
      case Kind::Command:
        made.positional = 1;
        made.first = static_cast<std::uint32_t>(needs_.size());
        made.count = 1;
        needs_.push_back(Need{tree_.name(id), true, 1});
        break;
      case Kind::Option:
        made.first = static_cast<std::uint32_t>(needs_.size());
        made.count = 1;
        needs_.push_back(Need{tree_.name(id), false, 1});
        break;
      case Kind::Optional:
      case Kind::OptionsShortcut:
        break;
      case Kind::Either:
        made = of_choices(id);
        break;
      default:  // Required, OneOrMore: a sequence
        made = of_sequence(id);
        break;
    }
    settle(id, made);
    known_[id] = made;
  }

  // A repetition whose pass matches, taking a leaf, whenever a positional word is left
  // ends only when none is left (it goes on while a pass takes something), so in a
  // sequence nothing after it that needs a positional word can match: the sequence
  // never matches. Neither does an alternative of such choices only, or none.
  void settle(std::uint32_t id, Known& made) {
    std::uint32_t const count = tree_.count(id);
    switch (tree_.kind(id)) {
      case Kind::Argument:
        made.takes_word = true;
        return;
      case Kind::Either: {
        bool all_never = true;
        for (std::uint32_t i = 0; i < count; ++i) {
          Known const& choice = of(tree_.child(id, i));
          all_never = all_never && choice.never;
          made.takes_word = made.takes_word || choice.takes_word;
        }
        made.never = all_never;
        return;
      }
      case Kind::Optional:
      case Kind::OptionsShortcut:
        made.takes_word = count != 0 && of(tree_.child(id, 0)).takes_word;
        return;
      case Kind::Required:
      case Kind::OneOrMore: {
        bool drained = false;
        for (std::uint32_t i = 0; i < count; ++i) {
          Known const& part = of(tree_.child(id, i));
          if (part.never || (drained && part.positional != 0)) made.never = true;
          drained = drained || drains(tree_.child(id, i));
        }
        // The first part takes a word, and every later one always matches.
        made.takes_word = count != 0 && of(tree_.child(id, 0)).takes_word;
        for (std::uint32_t i = 1; i < count; ++i) made.takes_word = made.takes_word && always_matches(tree_.child(id, i));
        return;
      }
      default:
        return;
    }
  }

  bool drains(std::uint32_t id) {
    if (tree_.kind(id) != Kind::OneOrMore) return false;
    return tree_.count(id) == 1 ? of(tree_.child(id, 0)).takes_word : of(id).takes_word;
  }

  bool always_matches(std::uint32_t id) const {
    Kind const kind = tree_.kind(id);
    return kind == Kind::Optional || kind == Kind::OptionsShortcut;
  }

  // The children's needs are made first: making them uses scratch_ too.
  Known of_sequence(std::uint32_t id) {
    std::uint32_t const count = tree_.count(id);
    for (std::uint32_t i = 0; i < count; ++i) of(tree_.child(id, i));
    Known made;
    made.made = true;
    scratch_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
      Known const part = known_[tree_.child(id, i)];
      made.positional = add(made.positional, part.positional);
      scratch_.insert(scratch_.end(), needs_.begin() + part.first, needs_.begin() + part.first + part.count);
    }
    std::sort(scratch_.begin(), scratch_.end(), before);
    made.first = static_cast<std::uint32_t>(needs_.size());
    for (Need const& need : scratch_) {
      if (needs_.size() > made.first && same(needs_.back(), need))
        needs_.back().count = add(needs_.back().count, need.count);
      else
        needs_.push_back(need);
    }
    made.count = static_cast<std::uint32_t>(needs_.size()) - made.first;
    return made;
  }

  // Only what every choice needs; an alternative without choices is taken to need nothing.
  Known of_choices(std::uint32_t id) {
    std::uint32_t const count = tree_.count(id);
    Known made;
    made.made = true;
    if (count == 0) return made;
    for (std::uint32_t i = 0; i < count; ++i) of(tree_.child(id, i));
    Known const first = known_[tree_.child(id, 0)];
    made.positional = first.positional;
    scratch_.assign(needs_.begin() + first.first, needs_.begin() + first.first + first.count);
    for (std::uint32_t i = 1; i < count && !scratch_.empty(); ++i) {
      Known const choice = known_[tree_.child(id, i)];
      Need const* const begin = needs_.data() + choice.first;
      Need const* const end = begin + choice.count;
      std::size_t kept = 0;
      for (Need const& need : scratch_) {
        Need const* const found = std::lower_bound(begin, end, need, before);
        if (found == end || !same(*found, need)) continue;
        scratch_[kept++] = Need{need.name, need.command, std::min(need.count, found->count)};
      }
      scratch_.resize(kept);
    }
    for (std::uint32_t i = 1; i < count; ++i) made.positional = std::min(made.positional, known_[tree_.child(id, i)].positional);
    made.first = static_cast<std::uint32_t>(needs_.size());
    needs_.insert(needs_.end(), scratch_.begin(), scratch_.end());
    made.count = static_cast<std::uint32_t>(scratch_.size());
    return made;
  }

  Tree tree_;
  ArenaVector<Known> known_;  // by node
  ArenaVector<Need> needs_;
  ArenaVector<Need> scratch_;
};

using NodeNeeds = BasicNodeNeeds<UsageTree>;

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_MATCH_NODE_NEEDS_H
