// Normalisation of a usage pattern before matching: equal nodes become one shared
// object, and every leaf that can occur more than once in one way through the usage
// becomes a counter (a Long 0) or a list (a StringList).
#include "docopt/pattern.h"
#include "docopt/string_utils.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace docopt {

BranchPattern& BranchPattern::fix() {
  UnificationSet set;
  unify_identical_leaves(set);
  mark_repeated_leaves();
  return *this;
}

void BranchPattern::unify_identical_leaves(UnificationSet& set) {
  for (auto& child : children_) {
    if (auto* branch = dynamic_cast<BranchPattern*>(child.get())) branch->unify_identical_leaves(set);
    auto const inserted = set.insert(child);
    if (!inserted.second) child = *inserted.first;
  }
}

namespace {

// For each leaf object, the greatest number of times one way through a node holds it,
// capped at 2 (all that matters is whether a leaf can occur twice). A node through
// which there is no way at all (an alternative without alternatives) has no counts.
//
// This gives the same answer as listing every way through the usage and counting
// leaves in each, without the exponential number of ways: choices in different parts
// of a sequence are independent, so the greatest count of a sequence is the sum of its
// parts' greatest counts, and that of an alternative the greatest among its choices.
using Counts = std::unordered_map<LeafPattern*, int>;
using MaybeCounts = std::optional<Counts>;

class RepeatCounter {
 public:
  MaybeCounts of_sequence(PatternList const& children, int times) {
    Counts total;
    for (auto const& child : children) {
      MaybeCounts const& part = of_node(*child);
      if (!part) return std::nullopt;
      for (auto const& [leaf, count] : *part) {
        int& slot = total[leaf];
        slot = std::min(2, slot + count * times);
      }
    }
    return total;
  }

 private:
  MaybeCounts const& of_node(Pattern& node) {
    auto const known = memo_.find(&node);
    if (known != memo_.end()) return known->second;
    MaybeCounts counts = compute(node);
    return memo_.emplace(&node, std::move(counts)).first->second;
  }

  MaybeCounts compute(Pattern& node) {
    auto* branch = dynamic_cast<BranchPattern*>(&node);
    if (!branch) return Counts{{static_cast<LeafPattern*>(&node), 1}};
    if (dynamic_cast<Either*>(branch)) return of_alternatives(branch->children());
    int const times = dynamic_cast<OneOrMore*>(branch) ? 2 : 1;
    return of_sequence(branch->children(), times);
  }

  MaybeCounts of_alternatives(PatternList const& children) {
    MaybeCounts best;
    for (auto const& child : children) {
      MaybeCounts const& part = of_node(*child);
      if (!part) continue;
      if (!best) best.emplace();
      for (auto const& [leaf, count] : *part) {
        int& slot = (*best)[leaf];
        slot = std::max(slot, count);
      }
    }
    return best;
  }

  std::unordered_map<Pattern*, MaybeCounts> memo_;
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
  if (dynamic_cast<Command*>(&leaf)) {
    leaf.set_value(value(0L));
  } else if (dynamic_cast<Argument*>(&leaf)) {
    make_collecting(leaf);
  } else if (auto* option = dynamic_cast<Option*>(&leaf)) {
    if (option->argcount() != 0)
      make_collecting(leaf);
    else
      leaf.set_value(value(0L));
  }
}

}  // namespace

void BranchPattern::mark_repeated_leaves() {
  RepeatCounter counter;
  MaybeCounts const counts = counter.of_sequence(children_, 1);
  if (!counts) return;
  for (auto const& [leaf, count] : *counts)
    if (count >= 2) mark_repeated(*leaf);
}

}  // namespace docopt
