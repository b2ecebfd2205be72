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
  std::shared_ptr<Pattern>& place = place_for(hash, [&node](Pattern const& held) { return equal_nodes(held, *node); });
  if (place) return &place;
  place = node;
  return nullptr;
}

void UnificationSet::make_room() {
  // An empty place handed out counts as used even if the caller never fills it: the
  // table only grows a little early then.
  if (2 * (used_ + 1) <= slots_.size()) return;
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

// Which leaf objects can occur twice in one way through the usage, without listing the
// ways (their number grows exponentially) and without a count list per node (a large
// group shared by many usage lines would be copied into every line).
//
// Choices in different parts of a sequence are independent, so a leaf can occur twice
// in a way through a sequence exactly when it can in a way through one child, or can
// occur at all in two different children; through an alternative, when it can through
// one choice; through a repetition, whenever it can occur at all. A leaf can occur at
// all exactly when it is reachable through nodes that have a way through them (an
// alternative without choices has none, and neither has a sequence holding one).
//
// So every node is visited once. A repetition marks everything reachable from it; a
// sequence marks the leaves reachable from two of its children, by listing all but the
// largest child's leaves and looking each up among the largest's. Facts about a node
// held in several places, its list of leaves included, are kept in one table by address.
class RepeatFinder {
 public:
  // Marks the repeatable leaves below root, its children taken as a sequence.
  void run(BranchPattern& root) {
    PatternList const& children = root.children();
    for (auto const& child : children)
      if (!has_way(child)) return;
    visit_sequence(children);
  }

 private:
  static constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);

  struct Facts {
    Pattern* node = nullptr;
    std::int8_t way = -1;            // -1: not known yet
    bool visited = false;            // by visit
    bool all_marked = false;         // by mark_reachable
    bool marked = false;             // a leaf that has been marked
    std::uint8_t children_with = 0;  // a leaf: in how many children of the current sequence
    std::uint32_t listed_in = 0;     // the listing that last met the node
    std::uint64_t weight = 0;        // 0: not known yet
    std::uint32_t leaves = none;     // a held leaf list in lists_, or none
  };

  void visit(std::shared_ptr<Pattern> const& node) {
    Facts& facts = facts_of(node.get());
    if (facts.visited) return;
    facts.visited = true;
    if (!node->is_branch()) return;
    auto& branch = static_cast<BranchPattern&>(*node);
    switch (branch.kind()) {
      case Pattern::Kind::OneOrMore:
        mark_reachable(node);
        break;
      case Pattern::Kind::Either:
        for (auto const& child : branch.children())
          if (has_way(child)) visit(child);
        break;
      default:
        visit_sequence(branch.children());
        break;
    }
  }

  // Every child has a way through it.
  void visit_sequence(PatternList const& children) {
    mark_overlaps(children);
    for (auto const& child : children) visit(child);
  }

  void mark_reachable(std::shared_ptr<Pattern> const& node) {
    Facts& facts = facts_of(node.get());
    if (facts.all_marked) return;
    facts.all_marked = true;
    if (!node->is_branch()) return mark(facts);
    for (auto const& child : static_cast<BranchPattern&>(*node).children())
      if (node->kind() != Pattern::Kind::Either || has_way(child)) mark_reachable(child);
  }

  void mark(Facts& leaf) {
    if (leaf.marked) return;
    leaf.marked = true;
    mark_repeated(static_cast<LeafPattern&>(*leaf.node));
  }

  // Marks the leaves reachable from two different children.
  void mark_overlaps(PatternList const& children) {
    if (children.size() < 2) return;
    std::size_t largest = 0;
    for (std::size_t i = 1; i < children.size(); ++i)
      if (weight(children[i]) > weight(children[largest])) largest = i;
    std::vector<std::uint32_t> const& in_largest = leaves_of(children[largest]);
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (i == largest) continue;
      list_leaves(children[i], [&](std::uint32_t leaf) {
        Facts& facts = facts_[leaf];
        if (facts.children_with++ == 0) touched_.push_back(leaf);
        if (facts.children_with == 2 || std::binary_search(in_largest.begin(), in_largest.end(), leaf))
          mark(facts);
      });
    }
    for (std::uint32_t leaf : touched_) facts_[leaf].children_with = 0;
    touched_.clear();
  }

  // The numbers of the leaves reachable from node, in increasing order: kept for a node
  // held in several places, made afresh in scratch_ for any other.
  std::vector<std::uint32_t> const& leaves_of(std::shared_ptr<Pattern> const& node) {
    bool const held_often = node.use_count() > 1;
    if (held_often) {
      std::uint32_t const kept = facts_of(node.get()).leaves;
      if (kept != none) return lists_[kept];
    }
    std::vector<std::uint32_t> list;
    list_leaves(node, [&list](std::uint32_t leaf) { list.push_back(leaf); });
    std::sort(list.begin(), list.end());
    if (!held_often) {
      scratch_ = std::move(list);
      return scratch_;
    }
    // Looked up again: the facts may have moved while the leaves were listed.
    facts_of(node.get()).leaves = static_cast<std::uint32_t>(lists_.size());
    lists_.push_back(std::move(list));
    return lists_.back();
  }

  // Calls found with the number of each leaf reachable from node, once each.
  template <typename Found>
  void list_leaves(std::shared_ptr<Pattern> const& node, Found const& found) {
    ++listing_;
    list_from(node, found);
  }

  template <typename Found>
  void list_from(std::shared_ptr<Pattern> const& node, Found const& found) {
    std::uint32_t const number = number_of(node.get());
    if (facts_[number].listed_in == listing_) return;
    facts_[number].listed_in = listing_;
    if (!node->is_branch()) return found(number);
    for (auto const& child : static_cast<BranchPattern&>(*node).children())
      if (node->kind() != Pattern::Kind::Either || has_way(child)) list_from(child, found);
  }

  bool has_way(std::shared_ptr<Pattern> const& node) {
    if (!node->is_branch()) return true;
    std::int8_t const known = facts_of(node.get()).way;
    if (known >= 0) return known != 0;
    PatternList const& children = static_cast<BranchPattern&>(*node).children();
    bool way;
    if (node->kind() == Pattern::Kind::Either)
      way = std::any_of(children.begin(), children.end(), [this](auto const& c) { return has_way(c); });
    else
      way = std::all_of(children.begin(), children.end(), [this](auto const& c) { return has_way(c); });
    facts_of(node.get()).way = way ? 1 : 0;
    return way;
  }

  // The number of leaf occurrences below node, counted per path and capped: only used
  // to pick a sequence's largest child, so any growing measure would do.
  std::uint64_t weight(std::shared_ptr<Pattern> const& node) {
    if (!node->is_branch()) return 1;
    std::uint64_t const known = facts_of(node.get()).weight;
    if (known != 0) return known;
    constexpr std::uint64_t cap = std::uint64_t(1) << 62;
    std::uint64_t total = 1;
    for (auto const& child : static_cast<BranchPattern&>(*node).children()) total = std::min(cap, total + weight(child));
    facts_of(node.get()).weight = total;
    return total;
  }

  Facts& facts_of(Pattern* node) { return facts_[number_of(node)]; }

  // Nodes are numbered as they are met.
  std::uint32_t number_of(Pattern* node) {
    if (2 * (facts_.size() + 1) > numbers_.size()) {
      numbers_.assign(numbers_.empty() ? 64 : 2 * numbers_.size(), none);
      for (std::uint32_t n = 0; n < facts_.size(); ++n) numbers_[slot_of(facts_[n].node)] = n;
    }
    std::size_t const slot = slot_of(node);
    if (numbers_[slot] == none) {
      numbers_[slot] = static_cast<std::uint32_t>(facts_.size());
      facts_.push_back(Facts{});
      facts_.back().node = node;
    }
    return numbers_[slot];
  }

  // The slot of numbers_ that holds node's number, or the empty one where it belongs.
  std::size_t slot_of(Pattern const* node) const {
    std::size_t const mask = numbers_.size() - 1;
    auto const address = reinterpret_cast<std::uintptr_t>(node);
    std::size_t i = static_cast<std::size_t>((address >> 4) * 0x9e3779b97f4a7c15ULL >> 32) & mask;
    while (numbers_[i] != none && facts_[numbers_[i]].node != node) i = (i + 1) & mask;
    return i;
  }

  std::vector<Facts> facts_;            // by node number
  std::vector<std::uint32_t> numbers_;  // open addressing: node numbers by address
  std::vector<std::vector<std::uint32_t>> lists_;
  std::vector<std::uint32_t> scratch_;
  std::vector<std::uint32_t> touched_;
  std::uint32_t listing_ = 0;
};

}  // namespace

void BranchPattern::mark_repeated_leaves() { RepeatFinder().run(*this); }

}  // namespace docopt
