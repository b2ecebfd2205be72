// What a node must consume to match, at the least: how many positional words, how many
// occurrences of each option name it cannot do without, and how many positional words
// that are each command's name. Matching only ever takes leaves away, so a node whose
// needs exceed what is left fails, and an alternative need not be entered to learn it.
//
// A sequence (Required, and the passes of a OneOrMore) needs what its children need
// together; an alternative what every choice needs; an Optional or an options shortcut
// nothing. A node's needs are worked out the first time they are asked for.
#ifndef CORVEL_SRC_DOCOPT_MATCH_NODE_NEEDS_H
#define CORVEL_SRC_DOCOPT_MATCH_NODE_NEEDS_H

#include "docopt/common/arena.h"
#include "docopt/usage/usage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace docopt {

class NodeNeeds {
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

  explicit NodeNeeds(Usage& usage)
      : usage_(usage),
        known_(ArenaAllocator<Known>(&usage.arena)),
        needs_(ArenaAllocator<Need>(&usage.arena)),
        scratch_(ArenaAllocator<Need>(&usage.arena)) {}

  std::uint32_t positional(std::uint32_t node) { return of(node).positional; }
  bool never(std::uint32_t node) { return of(node).never; }
  Span names(std::uint32_t node) {
    Known const& known = of(node);
    return Span{needs_.data() + known.first, needs_.data() + known.first + known.count};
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
    if (known_.empty()) known_.resize(usage_.nodes.size());
    if (!known_[id].made) make(id);
    return known_[id];
  }

  void make(std::uint32_t id) {
    Node const& node = usage_.nodes[id];
    Known made;
    made.made = true;
    switch (node.kind) {
      case Kind::Argument:
        made.positional = 1;
        break;
      case Kind::Command:
        made.positional = 1;
        made.first = static_cast<std::uint32_t>(needs_.size());
        made.count = 1;
        needs_.push_back(Need{usage_.leaf_of(node).name, true, 1});
        break;
      case Kind::Option:
        made.first = static_cast<std::uint32_t>(needs_.size());
        made.count = 1;
        needs_.push_back(Need{usage_.leaf_of(node).name, false, 1});
        break;
      case Kind::Optional:
      case Kind::OptionsShortcut:
        break;
      case Kind::Either:
        made = of_choices(node);
        break;
      default:  // Required, OneOrMore: a sequence
        made = of_sequence(node);
        break;
    }
    settle(node, made);
    known_[id] = made;
  }

  // A repetition whose pass matches, taking a leaf, whenever a positional word is left
  // ends only when none is left (it goes on while a pass takes something), so in a
  // sequence nothing after it that needs a positional word can match: the sequence
  // never matches. Neither does an alternative of such choices only, or none.
  void settle(Node const& node, Known& made) {
    switch (node.kind) {
      case Kind::Argument:
        made.takes_word = true;
        return;
      case Kind::Either: {
        bool all_never = true;
        for (std::uint32_t i = 0; i < node.count; ++i) {
          Known const& choice = of(child(node, i));
          all_never = all_never && choice.never;
          made.takes_word = made.takes_word || choice.takes_word;
        }
        made.never = all_never;
        return;
      }
      case Kind::Optional:
      case Kind::OptionsShortcut:
        made.takes_word = node.count != 0 && of(child(node, 0)).takes_word;
        return;
      case Kind::Required:
      case Kind::OneOrMore: {
        bool drained = false;
        for (std::uint32_t i = 0; i < node.count; ++i) {
          Known const& part = of(child(node, i));
          if (part.never || (drained && part.positional != 0)) made.never = true;
          drained = drained || drains(child(node, i));
        }
        // The first part takes a word, and every later one always matches.
        made.takes_word = node.count != 0 && of(child(node, 0)).takes_word;
        for (std::uint32_t i = 1; i < node.count; ++i) made.takes_word = made.takes_word && always_matches(child(node, i));
        return;
      }
      default:
        return;
    }
  }

  bool drains(std::uint32_t id) {
    Node const& node = usage_.nodes[id];
    if (node.kind != Kind::OneOrMore) return false;
    return node.count == 1 ? of(child(node, 0)).takes_word : of(id).takes_word;
  }

  bool always_matches(std::uint32_t id) const {
    Kind const kind = usage_.nodes[id].kind;
    return kind == Kind::Optional || kind == Kind::OptionsShortcut;
  }

  std::uint32_t child(Node const& node, std::uint32_t i) const { return usage_.children[node.first + i]; }

  // The children's needs are made first: making them uses scratch_ too.
  Known of_sequence(Node const& node) {
    for (std::uint32_t i = 0; i < node.count; ++i) of(child(node, i));
    Known made;
    made.made = true;
    scratch_.clear();
    for (std::uint32_t i = 0; i < node.count; ++i) {
      Known const part = known_[child(node, i)];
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
  Known of_choices(Node const& node) {
    Known made;
    made.made = true;
    if (node.count == 0) return made;
    for (std::uint32_t i = 0; i < node.count; ++i) of(child(node, i));
    Known const first = known_[child(node, 0)];
    made.positional = first.positional;
    scratch_.assign(needs_.begin() + first.first, needs_.begin() + first.first + first.count);
    for (std::uint32_t i = 1; i < node.count && !scratch_.empty(); ++i) {
      Known const choice = known_[child(node, i)];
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
    for (std::uint32_t i = 1; i < node.count; ++i) made.positional = std::min(made.positional, known_[child(node, i)].positional);
    made.first = static_cast<std::uint32_t>(needs_.size());
    needs_.insert(needs_.end(), scratch_.begin(), scratch_.end());
    made.count = static_cast<std::uint32_t>(scratch_.size());
    return made;
  }

  Usage const& usage_;
  ArenaVector<Known> known_;  // by node
  ArenaVector<Need> needs_;
  ArenaVector<Need> scratch_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_MATCH_NODE_NEEDS_H
