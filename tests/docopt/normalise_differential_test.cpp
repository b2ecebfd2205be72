// mark_repeated_leaves against the enumeration of every way through the pattern, on
// generated trees: shared nodes, empty groups (an empty alternative drops every way
// through it), nested repetitions and every kind of leaf value.
#include "expand_alternatives.h"
#include "pattern_builders.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace {

using namespace docopt_test;

using StringList = std::vector<std::string>;

// One leaf of each interesting kind; the collecting rule and the class rules each meet
// values of every kind.
std::shared_ptr<Pattern> make_leaf(int kind) {
  switch (kind) {
    case 0: return arg("<a>");
    case 1: return arg("<s>", value("x  y"));
    case 2: return arg("<l>", value(StringList{"k"}));
    case 3: return cmd("go");
    case 4: return cmd("up", value(true));
    case 5: return opt("-f");
    case 6: return opt("-c", 0, value("p q"));
    case 7: return opt("--opt", 1, value());
    case 8: return opt("--def", 1, value(" a  b "));
    case 9: return opt("--sp", 1, value("   "));
    case 10: return opt2("-l", "--list", 1, value(StringList{"x", "y"}));
    case 11: return arg("<n>", value(7L));
    default: return opt("-n", 0, value(2L));
  }
}
constexpr int leaf_kinds = 13;

class TreeGenerator {
 public:
  explicit TreeGenerator(unsigned seed) : random_(seed) {
    int const pool_size = pick(2, 5);
    for (int i = 0; i < pool_size; ++i) pool_.push_back(make_leaf(pick(0, leaf_kinds - 1)));
  }

  std::shared_ptr<BranchPattern> root() {
    auto node = branch(pick(0, 4), 4, pick(0, 4));
    return std::static_pointer_cast<BranchPattern>(node);
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }

  std::shared_ptr<Pattern> node(int room) {
    // Reuse a finished node that fits in the room left: the same object in two places.
    if (!finished_.empty() && chance(20)) {
      auto const& [shared, height] = finished_[static_cast<std::size_t>(pick(0, int(finished_.size()) - 1))];
      if (height <= room) return shared;
    }
    if (room == 0 || chance(45)) {
      if (chance(80)) return pool_[static_cast<std::size_t>(pick(0, int(pool_.size()) - 1))];
      return make_leaf(pick(0, leaf_kinds - 1));  // equal to a pooled leaf, maybe, but another object
    }
    return branch(pick(0, 4), room, pick(0, 3));
  }

  std::shared_ptr<Pattern> branch(int kind, int room, int size) {
    PatternList children;
    int height = 0;
    for (int i = 0; i < size; ++i) {
      children.push_back(node(room - 1));
      height = std::max(height, height_of(children.back()));
    }
    std::shared_ptr<Pattern> made;
    switch (kind) {
      case 0: made = req(std::move(children)); break;
      case 1: made = optional(std::move(children)); break;
      case 2: made = shortcut(std::move(children)); break;
      case 3: made = one_or_more(std::move(children)); break;
      default: made = either(std::move(children)); break;
    }
    finished_.emplace_back(made, height + 1);
    heights_[made.get()] = height + 1;
    return made;
  }

  int height_of(std::shared_ptr<Pattern> const& p) const {
    auto const found = heights_.find(p.get());
    return found == heights_.end() ? 0 : found->second;
  }

  std::mt19937 random_;
  PatternList pool_;
  std::vector<std::pair<std::shared_ptr<Pattern>, int>> finished_;
  std::unordered_map<Pattern const*, int> heights_;
};

// A copy of a tree with the same sharing: a node reached along several paths is copied
// once.
std::shared_ptr<Pattern> clone(std::shared_ptr<Pattern> const& node,
                               std::unordered_map<Pattern const*, std::shared_ptr<Pattern>>& copies) {
  auto const known = copies.find(node.get());
  if (known != copies.end()) return known->second;
  std::shared_ptr<Pattern> copy;
  if (auto const* leaf = dynamic_cast<LeafPattern const*>(node.get())) {
    copy = leaf->with_value(leaf->get_value());
  } else {
    auto const& branch = static_cast<BranchPattern const&>(*node);
    PatternList children;
    for (auto const& child : branch.children()) children.push_back(clone(child, copies));
    if (dynamic_cast<Either const*>(&branch))
      copy = either(std::move(children));
    else if (dynamic_cast<OneOrMore const*>(&branch))
      copy = one_or_more(std::move(children));
    else if (dynamic_cast<OptionsShortcut const*>(&branch))
      copy = shortcut(std::move(children));
    else if (dynamic_cast<Optional const*>(&branch))
      copy = optional(std::move(children));
    else
      copy = req(std::move(children));
  }
  copies.emplace(node.get(), copy);
  return copy;
}

std::shared_ptr<BranchPattern> clone(std::shared_ptr<BranchPattern> const& root) {
  std::unordered_map<Pattern const*, std::shared_ptr<Pattern>> copies;
  return std::static_pointer_cast<BranchPattern>(clone(std::static_pointer_cast<Pattern>(root), copies));
}

// Number of ways through a node and the length of the longest, to keep the enumeration
// small.
struct Size {
  double ways;
  double length;
};

Size size_of(Pattern const& node) {
  auto const* branch = dynamic_cast<BranchPattern const*>(&node);
  if (!branch) return {1, 1};
  bool const choice = dynamic_cast<Either const*>(branch) != nullptr;
  Size total{choice ? 0.0 : 1.0, 0};
  for (auto const& child : branch->children()) {
    Size const part = size_of(*child);
    if (choice) {
      total.ways += part.ways;
      total.length = std::max(total.length, part.length);
    } else {
      total.ways *= part.ways;
      total.length += part.length;
    }
  }
  if (dynamic_cast<OneOrMore const*>(branch)) total = {total.ways * total.ways, total.length * 2};
  return total;
}

std::string leaf_values(BranchPattern& root) {
  std::string text;
  for (LeafPattern* leaf : root.leaves()) text += value_text(leaf->get_value()) + ' ';
  return text;
}

TEST(MarkRepeatedLeaves, AgreesWithTheEnumerationOfEveryWay) {
  int compared = 0;
  int with_marks = 0;
  int with_choices_only = 0;  // trees where a leaf stands twice, but never twice in one way
  for (unsigned seed = 1; compared < 6000 && seed < 100000; ++seed) {
    TreeGenerator generator(seed);
    std::shared_ptr<BranchPattern> const tree = generator.root();
    Size const size = size_of(*tree);
    if (size.ways * size.length > 4000) continue;

    // Half the trees are unified first, as fix does; the other half keep distinct equal
    // leaves, which count separately.
    bool const unify = seed % 2 == 0;
    auto const by_enumeration = clone(tree);
    auto const by_library = clone(tree);
    std::string const before = dump(*by_library);
    if (unify) {
      UnificationSet first, second;
      by_enumeration->unify_identical_leaves(first);
      by_library->unify_identical_leaves(second);
    }
    std::string const unmarked = leaf_values(*by_library);
    mark_repeated_leaves_by_enumeration(*by_enumeration);
    by_library->mark_repeated_leaves();

    ASSERT_EQ(dump(*by_library), dump(*by_enumeration)) << "seed " << seed << ", unified " << unify << ": " << before;
    ++compared;
    if (leaf_values(*by_library) != unmarked) {
      ++with_marks;
    } else {
      auto const leaves = by_library->leaves();
      std::unordered_set<LeafPattern*> const distinct(leaves.begin(), leaves.end());
      if (distinct.size() < leaves.size()) ++with_choices_only;
    }
  }
  EXPECT_GE(compared, 6000);
  // The generated trees exercise both outcomes.
  EXPECT_GT(with_marks, 1000);
  EXPECT_GT(with_choices_only, 100);
}

}  // namespace
