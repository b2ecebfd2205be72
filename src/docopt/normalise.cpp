// Normalisation of a usage pattern before matching: equal nodes become one shared
// object, and every leaf that can occur more than once in one way through the usage
// becomes a counter (a Long 0) or a list (a StringList).
#include "docopt/pattern.h"
#include "docopt/string_utils.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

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
//
// Counts are kept as a vector sorted by leaf: a node's counts are its children's
// concatenated, sorted and folded, one allocation per branch. A shared branch is
// counted once and remembered.
using Count = std::pair<LeafPattern*, int>;
using Counts = std::vector<Count>;
using MaybeCounts = std::optional<Counts>;

constexpr int enough = 2;

template <typename Fold>
Counts folded(Counts all, Fold fold) {
  std::sort(all.begin(), all.end(),
            [](Count const& a, Count const& b) { return std::less<LeafPattern*>()(a.first, b.first); });
  Counts result;
  for (auto const& [leaf, count] : all) {
    int const capped = std::min(enough, count);
    if (!result.empty() && result.back().first == leaf)
      result.back().second = std::min(enough, fold(result.back().second, capped));
    else
      result.emplace_back(leaf, capped);
  }
  return result;
}

class RepeatCounter {
 public:
  MaybeCounts of_sequence(PatternList const& children, int times) {
    Counts all;
    for (auto const& child : children) {
      if (auto* branch = dynamic_cast<BranchPattern*>(child.get())) {
        MaybeCounts const& part = of_branch(*branch);
        if (!part) return std::nullopt;
        for (auto const& [leaf, count] : *part) all.emplace_back(leaf, count * times);
      } else {
        all.emplace_back(static_cast<LeafPattern*>(child.get()), times);
      }
    }
    return folded(std::move(all), [](int a, int b) { return a + b; });
  }

 private:
  MaybeCounts const& of_branch(BranchPattern& branch) {
    auto const known = memo_.find(&branch);
    if (known != memo_.end()) return known->second;
    MaybeCounts counts;
    if (dynamic_cast<Either*>(&branch))
      counts = of_alternatives(branch.children());
    else
      counts = of_sequence(branch.children(), dynamic_cast<OneOrMore*>(&branch) ? 2 : 1);
    return memo_.emplace(&branch, std::move(counts)).first->second;
  }

  MaybeCounts of_alternatives(PatternList const& children) {
    Counts all;
    bool any_way = false;
    for (auto const& child : children) {
      if (auto* branch = dynamic_cast<BranchPattern*>(child.get())) {
        MaybeCounts const& part = of_branch(*branch);
        if (!part) continue;
        all.insert(all.end(), part->begin(), part->end());
      } else {
        all.emplace_back(static_cast<LeafPattern*>(child.get()), 1);
      }
      any_way = true;
    }
    if (!any_way) return std::nullopt;
    return folded(std::move(all), [](int a, int b) { return std::max(a, b); });
  }

  std::unordered_map<BranchPattern*, MaybeCounts> memo_;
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
    if (count >= enough) mark_repeated(*leaf);
}

}  // namespace docopt
