// mark_repeated_leaves.
//
// For each leaf, the greatest number of times one way through a node holds it, capped
// at 2 (all that matters is whether a leaf can occur twice). A node through which there
// is no way at all (an alternative without alternatives) has no counts.
//
// This gives the same answer as listing every way through the usage and counting
// leaves in each, without the exponential number of ways: choices in different parts
// of a sequence are independent, so the greatest count of a sequence is the sum of its
// parts' greatest counts, and that of an alternative the greatest among its choices.
//
// A node's counts are pushed on one stack, after its children's, which are folded into
// them through a table indexed by leaf number; nothing is allocated per node. A branch
// held in several places is counted once and its counts are copied from a memo.
#include "docopt/normalise.h"

#include "docopt/string_utils.h"

#include <algorithm>
#include <string>
#include <vector>

namespace docopt {

namespace {

constexpr std::uint8_t enough = 2;

class RepeatCounter {
 public:
  explicit RepeatCounter(Usage const& usage)
      : usage_(usage),
        stack_(2 * usage.leaves.size() + 8),
        table_(usage.leaves.size(), 0),
        memo_of_(usage.nodes.size(), none) {
    touched_.reserve(usage.leaves.size());
  }

  struct Count {
    std::uint32_t leaf;
    std::uint8_t count;
  };

  // Pushes the counts of the children of branch as one sequence; false if there is no
  // way through them.
  bool of_sequence(Node const& branch, std::uint8_t times) {
    std::size_t const base = top_;
    for (std::uint32_t i = 0; i < branch.count; ++i) {
      if (!of_node(usage_.children[branch.first + i])) {
        top_ = base;
        return false;
      }
    }
    fold(base, [times](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a + b * times); });
    return true;
  }

  // The counts pushed so far: after of_sequence on the root, one per leaf it holds.
  Count const* begin() const { return stack_.data(); }
  Count const* end() const { return stack_.data() + top_; }

 private:
  struct Memo {
    bool way;
    std::size_t begin;
    std::size_t end;
  };

  bool of_node(std::uint32_t id) {
    Node const& node = usage_.nodes[id];
    if (!is_branch(node.kind)) {
      push(Count{node.first, 1});
      return true;
    }
    // Held only here: reached along this one path, so there is nothing to remember.
    if (usage_.parents[id] <= 1) return of_branch(node);
    if (memo_of_[id] != none) {
      Memo const m = memos_[memo_of_[id]];
      if (m.way)
        for (std::size_t i = m.begin; i < m.end; ++i) push(memo_counts_[i]);
      return m.way;
    }
    std::size_t const base = top_;
    bool const way = of_branch(node);
    std::size_t const begin = memo_counts_.size();
    if (way) memo_counts_.insert(memo_counts_.end(), stack_.data() + base, stack_.data() + top_);
    memo_of_[id] = static_cast<std::uint32_t>(memos_.size());
    memos_.push_back(Memo{way, begin, memo_counts_.size()});
    return way;
  }

  bool of_branch(Node const& branch) {
    switch (branch.kind) {
      case Kind::Either:
        return of_alternatives(branch);
      case Kind::OneOrMore:
        return of_sequence(branch, 2);
      default:
        return of_sequence(branch, 1);
    }
  }

  bool of_alternatives(Node const& branch) {
    std::size_t const base = top_;
    bool any_way = false;
    for (std::uint32_t i = 0; i < branch.count; ++i) any_way = of_node(usage_.children[branch.first + i]) || any_way;
    if (!any_way) return false;
    fold(base, [](std::uint8_t a, std::uint8_t b) { return std::max(a, b); });
    return true;
  }

  // Replaces the counts from base on by one count per leaf, combined with combine and
  // capped at enough.
  template <typename Combine>
  void fold(std::size_t base, Combine combine) {
    for (std::size_t i = base; i < top_; ++i) {
      Count const c = stack_[i];
      std::uint8_t& slot = table_[c.leaf];
      if (slot == 0) touched_.push_back(c.leaf);
      slot = std::min<std::uint8_t>(enough, combine(slot, std::min(enough, c.count)));
    }
    // Folding never makes more counts than it read, so the stack has room for them.
    top_ = base;
    for (std::uint32_t leaf : touched_) {
      stack_[top_++] = Count{leaf, table_[leaf]};
      table_[leaf] = 0;
    }
    touched_.clear();
  }

  void push(Count c) {
    if (top_ == stack_.size()) stack_.resize(2 * stack_.size());
    stack_[top_++] = c;
  }

  Usage const& usage_;
  std::vector<Count> stack_;  // [0, top_) in use
  std::size_t top_ = 0;
  std::vector<std::uint8_t> table_;     // by leaf number; zero between folds
  std::vector<std::uint32_t> touched_;
  std::vector<std::uint32_t> memo_of_;  // by node: its entry in memos_, or none
  std::vector<Memo> memos_;
  std::vector<Count> memo_counts_;
};

void make_collecting(value& v) {
  if (v.is_string_list()) return;
  if (v.is_string())
    v = value(split_words(v.as_string(), 0));
  else
    v = value(std::vector<std::string>{});
}

void mark_repeated(Leaf& leaf, OptionTable const& options) {
  switch (leaf.kind) {
    case Kind::Command:
      leaf.value = value(0L);
      break;
    case Kind::Argument:
      make_collecting(leaf.value);
      break;
    case Kind::Option:
      if (options[leaf.option].argcount != 0)
        make_collecting(leaf.value);
      else
        leaf.value = value(0L);
      break;
    default:
      break;
  }
}

}  // namespace

void mark_repeated_leaves(Usage& usage, std::uint32_t root) {
  RepeatCounter counter(usage);
  if (!counter.of_sequence(usage.nodes[root], 1)) return;
  for (RepeatCounter::Count const& c : counter)
    if (c.count >= enough) mark_repeated(usage.leaves[c.leaf], usage.options);
}

}  // namespace docopt
