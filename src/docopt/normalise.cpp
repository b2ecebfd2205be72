// Normalisation of a usage pattern before matching: equal nodes become one shared
// object, and every leaf that can occur more than once in one way through the usage
// becomes a counter (a Long 0) or a list (a StringList).
#include "docopt/pattern.h"
#include "docopt/string_utils.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace docopt {

BranchPattern& BranchPattern::fix() {
  {
    // Gone before the counting, which tells shared nodes by their reference counts.
    UnificationSet set;
    unify_identical_leaves(set);
  }
  mark_repeated_leaves();
  return *this;
}

std::shared_ptr<Pattern> const* UnificationSet::find_or_insert(std::uint64_t hash,
                                                               std::shared_ptr<Pattern> const& node) {
  std::shared_ptr<Pattern>& place = place_for(hash);
  if (place) return &place;
  place = node;
  return nullptr;
}

std::shared_ptr<Pattern>& UnificationSet::place_for(std::uint64_t hash) {
  // Open addressing, at most half full. An empty place handed out counts as used even
  // if the caller never fills it: the table only grows a little early then.
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
    std::size_t const grown_mask = slots_.size() - 1;
    for (Slot& slot : old) {
      if (!slot.node) continue;
      std::size_t i = start_of(slot.hash) & grown_mask;
      while (slots_[i].node) i = (i + 1) & grown_mask;
      slots_[i] = std::move(slot);
    }
  }
  std::size_t const mask = slots_.size() - 1;
  for (std::size_t i = start_of(hash) & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (!slot.node) {
      slot.hash = hash;
      ++used_;
      return slot.node;
    }
    if (slot.hash == hash) return slot.node;
  }
}

namespace {

// Unifies the children of branch and returns branch's hash. A node's hash is made of
// its children's, so each is computed once, from below, instead of once per ancestor.
std::uint64_t unify_children(BranchPattern& branch, UnificationSet& set) {
  PatternList& children = branch.children();
  std::uint64_t h = hash_combine(class_code(branch), children.size());
  for (auto& child : children) {
    std::uint64_t const child_hash =
        child->is_branch() ? unify_children(static_cast<BranchPattern&>(*child), set) : child->hash();
    if (std::shared_ptr<Pattern> const* held = set.find_or_insert(child_hash, child)) child = *held;
    h = hash_combine(h, child_hash);
  }
  return h;
}

}  // namespace

void BranchPattern::unify_identical_leaves(UnificationSet& set) { unify_children(*this, set); }

namespace {

// For each leaf object, the greatest number of times one way through a node holds it,
// capped at 2 (all that matters is whether a leaf can occur twice). A node through
// which there is no way at all (an alternative without alternatives) has no counts.
//
// This gives the same answer as listing every way through the usage and counting
// leaves in each, without the exponential number of ways: choices in different parts
// of a sequence are independent, so the greatest count of a sequence is the sum of its
// parts' greatest counts, and that of an alternative the greatest among its choices.
//
// Leaves are numbered as they are met. A node's counts are pushed on one stack, after
// its children's, which are folded into them through a table indexed by leaf number;
// nothing is allocated per node. A branch held in several places (after unification,
// or as built) is counted once and its counts are copied from a memo.
constexpr std::uint8_t enough = 2;

class RepeatCounter {
 public:
  // Room for a small usage from the start: grown one push at a time, the eight lists
  // would each be moved several times before they are that long.
  RepeatCounter() {
    constexpr std::size_t room = 32;
    stack_.reserve(2 * room);
    table_.reserve(room);
    touched_.reserve(room);
    nodes_.reserve(room);
    memo_of_.reserve(room);
  }

  struct Count {
    std::uint32_t leaf;
    std::uint8_t count;
  };

  // Pushes the counts of the children as one sequence; false if there is no way.
  bool of_sequence(PatternList const& children, std::uint8_t times) {
    std::size_t const base = stack_.size();
    for (auto const& child : children) {
      if (!of_node(child)) {
        stack_.resize(base);
        return false;
      }
    }
    fold(base, [times](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a + b * times); });
    return true;
  }

  std::vector<Count> const& counts() const { return stack_; }
  LeafPattern& leaf(std::uint32_t number) const { return static_cast<LeafPattern&>(*nodes_[number]); }

 private:
  struct Memo {
    bool way;
    std::size_t begin;
    std::size_t end;
  };

  bool of_node(std::shared_ptr<Pattern> const& node) {
    if (!node->is_branch()) {
      stack_.push_back(Count{number_of(node.get()), 1});
      return true;
    }
    auto& branch = static_cast<BranchPattern&>(*node);
    // Held only here: reached along this one path, so there is nothing to remember.
    if (node.use_count() == 1) return of_branch(branch);
    std::uint32_t const number = number_of(&branch);
    if (memo_of_[number] != none) {
      Memo const m = memos_[memo_of_[number]];
      auto const from = memo_counts_.begin() + static_cast<std::ptrdiff_t>(m.begin);
      if (m.way) stack_.insert(stack_.end(), from, from + static_cast<std::ptrdiff_t>(m.end - m.begin));
      return m.way;
    }
    std::size_t const base = stack_.size();
    bool const way = of_branch(branch);
    std::size_t const begin = memo_counts_.size();
    if (way) memo_counts_.insert(memo_counts_.end(), stack_.begin() + static_cast<std::ptrdiff_t>(base), stack_.end());
    memo_of_[number] = static_cast<std::uint32_t>(memos_.size());
    memos_.push_back(Memo{way, begin, memo_counts_.size()});
    return way;
  }

  bool of_branch(BranchPattern& branch) {
    switch (branch.kind()) {
      case Pattern::Kind::Either:
        return of_alternatives(branch.children());
      case Pattern::Kind::OneOrMore:
        return of_sequence(branch.children(), 2);
      default:
        return of_sequence(branch.children(), 1);
    }
  }

  bool of_alternatives(PatternList const& children) {
    std::size_t const base = stack_.size();
    bool any_way = false;
    for (auto const& child : children) any_way = of_node(child) || any_way;
    if (!any_way) return false;
    fold(base, [](std::uint8_t a, std::uint8_t b) { return std::max(a, b); });
    return true;
  }

  // Replaces the counts from base on by one count per leaf, combined with combine and
  // capped at enough.
  template <typename Combine>
  void fold(std::size_t base, Combine combine) {
    for (std::size_t i = base; i < stack_.size(); ++i) {
      Count const c = stack_[i];
      std::uint8_t& slot = table_[c.leaf];
      if (slot == 0) touched_.push_back(c.leaf);
      slot = std::min<std::uint8_t>(enough, combine(slot, std::min(enough, c.count)));
    }
    stack_.resize(base);
    for (std::uint32_t leaf : touched_) {
      stack_.push_back(Count{leaf, table_[leaf]});
      table_[leaf] = 0;
    }
    touched_.clear();
  }

  // Leaves, and branches held in several places, are numbered as they are met.
  std::uint32_t number_of(Pattern* node) {
    if (2 * (nodes_.size() + 1) > numbers_.size()) {
      numbers_.assign(numbers_.empty() ? 16 : 2 * numbers_.size(), none);
      for (std::uint32_t n = 0; n < nodes_.size(); ++n) numbers_[slot_of(nodes_[n])] = n;
    }
    std::size_t const slot = slot_of(node);
    if (numbers_[slot] == none) {
      numbers_[slot] = static_cast<std::uint32_t>(nodes_.size());
      nodes_.push_back(node);
      table_.push_back(0);
      memo_of_.push_back(none);
    }
    return numbers_[slot];
  }

  // The slot of numbers_ that holds node's number, or the empty one where it belongs.
  std::size_t slot_of(Pattern const* node) const {
    std::size_t const mask = numbers_.size() - 1;
    auto const address = reinterpret_cast<std::uintptr_t>(node);
    std::size_t i = static_cast<std::size_t>((address >> 4) * 0x9e3779b97f4a7c15ULL >> 32) & mask;
    while (numbers_[i] != none && nodes_[numbers_[i]] != node) i = (i + 1) & mask;
    return i;
  }

  static constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);

  std::vector<Count> stack_;
  std::vector<std::uint8_t> table_;  // by leaf number; zero between folds
  std::vector<std::uint32_t> touched_;
  std::vector<Pattern*> nodes_;          // by number
  std::vector<std::uint32_t> numbers_;  // open addressing: node numbers by address
  std::vector<std::uint32_t> memo_of_;  // by number: the branch's entry in memos_, or none
  std::vector<Memo> memos_;
  std::vector<Count> memo_counts_;
};

void make_collecting(LeafPattern& leaf) {
  value const& current = leaf.get_value();
  if (current.is_string_list()) return;
  if (current.is_string())
    leaf.set_value(value(split_words(current.as_string(), 0)));
  else
    leaf.set_value(value(std::vector<std::string>{}));
}

void mark_repeated(LeafPattern& leaf) {
  switch (leaf.kind()) {
    case Pattern::Kind::Command:
      leaf.set_value(value(0L));
      break;
    case Pattern::Kind::Argument:
      make_collecting(leaf);
      break;
    case Pattern::Kind::Option:
      if (static_cast<Option&>(leaf).argcount() != 0)
        make_collecting(leaf);
      else
        leaf.set_value(value(0L));
      break;
    default:
      break;
  }
}

}  // namespace

void BranchPattern::mark_repeated_leaves() {
  RepeatCounter counter;
  if (!counter.of_sequence(children_, 1)) return;
  for (auto const& c : counter.counts())
    if (c.count >= enough) mark_repeated(counter.leaf(c.leaf));
}

}  // namespace docopt
