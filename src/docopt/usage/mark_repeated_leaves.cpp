// mark_repeated_leaves: which leaves can occur twice in one way through the usage,
// without listing the ways (their number grows exponentially) and without a count list
// per node (a large group shared by many usage lines would be copied into every line).
//
// Choices in different parts of a sequence are independent, so a leaf can occur twice
// in a way through a sequence exactly when it can in a way through one child, or can
// occur at all in two different children (or twice the same child); through an
// alternative, when it can through one choice; through a repetition, whenever it can
// occur at all. A leaf can occur at all exactly when it is reachable through nodes that
// have a way through them (an alternative without choices has none, and neither has a
// sequence holding one).
//
// So every node is visited once. A repetition marks everything reachable from it; a
// sequence marks the leaves reachable from two of its children, by listing all but the
// largest child's leaves and looking each up among the largest's. The list of a node
// held in several places is kept.
//
// Most usages need none of that. A way through one usage line meets a leaf twice only
// if two paths from the line lead to it, and where two paths meet, a node gets a second
// holder from the same line. So one sweep over the nodes, holders before the nodes they
// hold, gives each node the set of lines that reach it (a bit per line) and notes the
// lines that reach a node twice: every other line marks only what its repetitions reach.
// Only the noted lines go to RepeatFinder.
//
// The grammar can tell still more cheaply: two paths from a line to a node begin at two
// mentions of its leaves in the line's text, outside "[options]", whose children are
// given later. When no line names a leaf twice, only the repetitions mark.
#include "docopt/usage/mark_repeated_leaves.h"

#include "docopt/common/string_utils.h"

#include <algorithm>
#include <string>
#include <vector>

namespace docopt {

namespace {

class RepeatFinder {
 public:
  explicit RepeatFinder(Usage& usage)
      : usage_(usage),
        marked_(ArenaAllocator<std::uint32_t>(&usage.arena)),
        facts_(usage.nodes.size(), ArenaAllocator<Facts>(&usage.arena)),
        kept_(ArenaAllocator<std::uint32_t>(&usage.arena)),
        scratch_(ArenaAllocator<std::uint32_t>(&usage.arena)),
        touched_(ArenaAllocator<std::uint32_t>(&usage.arena)),
        distinct_(ArenaAllocator<std::uint32_t>(&usage.arena)) {}

  // The numbers of the repeatable leaves below root, its children taken as a
  // sequence; each once.
  ArenaVector<std::uint32_t> run(std::uint32_t root) && {
    Node const& node = usage_.nodes[root];
    for (std::uint32_t i = 0; i < node.count; ++i)
      if (!has_way(child(node, i))) return std::move(marked_);
    visit_sequence(node);
    return std::move(marked_);
  }

  // The same for the given alternatives of root's one Either child.
  ArenaVector<std::uint32_t> run_lines(ArenaVector<std::uint32_t> const& lines) && {
    for (std::uint32_t line : lines)
      if (has_way(line)) visit(line);
    return std::move(marked_);
  }

 private:
  struct Facts {
    std::int8_t way = -1;            // -1: not known yet
    bool visited = false;            // by visit
    bool all_marked = false;         // by mark_reachable
    bool marked = false;             // a leaf that has been marked
    std::uint8_t children_with = 0;  // a leaf: in how many children of the current sequence
    std::uint32_t listed_in = 0;     // the listing that last met the node
    std::uint64_t weight = 0;        // 0: not known yet
    std::uint32_t kept_begin = none;  // a kept leaf list: kept_[kept_begin, kept_end)
    std::uint32_t kept_end = none;
  };

  struct Span {
    std::uint32_t const* begin;
    std::uint32_t const* end;
  };

  std::uint32_t child(Node const& node, std::uint32_t i) const { return usage_.children[node.first + i]; }

  void visit(std::uint32_t id) {
    Facts& facts = facts_[id];
    if (facts.visited) return;
    facts.visited = true;
    Node const& node = usage_.nodes[id];
    switch (node.kind) {
      case Kind::Argument:
      case Kind::Command:
      case Kind::Option:
        return;
      case Kind::OneOrMore:
        return mark_reachable(id);
      case Kind::Either:
        for (std::uint32_t i = 0; i < node.count; ++i)
          if (has_way(child(node, i))) visit(child(node, i));
        return;
      default:
        return visit_sequence(node);
    }
  }

  // Every child has a way through it.
  void visit_sequence(Node const& node) {
    mark_overlaps(node);
    for (std::uint32_t i = 0; i < node.count; ++i) visit(child(node, i));
  }

  void mark_reachable(std::uint32_t id) {
    Facts& facts = facts_[id];
    if (facts.all_marked) return;
    facts.all_marked = true;
    Node const& node = usage_.nodes[id];
    if (!is_branch(node.kind)) return mark(id);
    for (std::uint32_t i = 0; i < node.count; ++i)
      if (node.kind != Kind::Either || has_way(child(node, i))) mark_reachable(child(node, i));
  }

  void mark(std::uint32_t leaf_node) {
    Facts& facts = facts_[leaf_node];
    if (facts.marked) return;
    facts.marked = true;
    marked_.push_back(usage_.nodes[leaf_node].first);
  }

  // Marks the leaves reachable from two different children. A node that is two of the
  // children ("[options] ... [options]") reaches its leaves from both: they are all
  // marked, and the node is listed once among the others.
  void mark_overlaps(Node const& node) {
    if (node.count < 2) return;
    distinct_.assign(usage_.children.begin() + node.first, usage_.children.begin() + node.first + node.count);
    std::sort(distinct_.begin(), distinct_.end());
    for (std::size_t i = 1; i < distinct_.size(); ++i)
      if (distinct_[i] == distinct_[i - 1]) mark_reachable(distinct_[i]);
    distinct_.erase(std::unique(distinct_.begin(), distinct_.end()), distinct_.end());
    if (distinct_.size() < 2) return;
    std::size_t largest = 0;
    for (std::size_t i = 1; i < distinct_.size(); ++i)
      if (weight(distinct_[i]) > weight(distinct_[largest])) largest = i;
    Span const in_largest = leaves_of(distinct_[largest]);
    for (std::size_t i = 0; i < distinct_.size(); ++i) {
      if (i == largest) continue;
      list_leaves(distinct_[i], [&](std::uint32_t leaf) {
        Facts& facts = facts_[leaf];
        if (facts.children_with++ == 0) touched_.push_back(leaf);
        if (facts.children_with == 2 || std::binary_search(in_largest.begin, in_largest.end, leaf)) mark(leaf);
      });
    }
    for (std::uint32_t leaf : touched_) facts_[leaf].children_with = 0;
    touched_.clear();
  }

  // The leaf nodes reachable from id, in increasing order: kept for a node held in
  // several places (all kept lists in one table), made afresh in scratch_ for any other.
  Span leaves_of(std::uint32_t id) {
    bool const held_often = usage_.parents[id] > 1;
    Facts& facts = facts_[id];
    if (held_often && facts.kept_begin != none) return Span{kept_.data() + facts.kept_begin, kept_.data() + facts.kept_end};
    ArenaVector<std::uint32_t>& list = held_often ? kept_ : scratch_;
    if (!held_often) scratch_.clear();
    std::size_t const begin = list.size();
    list_leaves(id, [&list](std::uint32_t leaf) { list.push_back(leaf); });
    std::sort(list.begin() + static_cast<std::ptrdiff_t>(begin), list.end());
    if (held_often) {
      facts.kept_begin = static_cast<std::uint32_t>(begin);
      facts.kept_end = static_cast<std::uint32_t>(list.size());
    }
    return Span{list.data() + begin, list.data() + list.size()};
  }

  // Calls found with each leaf node reachable from id, once each.
  template <typename Found>
  void list_leaves(std::uint32_t id, Found const& found) {
    ++listing_;
    list_from(id, found);
  }

  template <typename Found>
  void list_from(std::uint32_t id, Found const& found) {
    if (facts_[id].listed_in == listing_) return;
    facts_[id].listed_in = listing_;
    Node const& node = usage_.nodes[id];
    if (!is_branch(node.kind)) return found(id);
    for (std::uint32_t i = 0; i < node.count; ++i)
      if (node.kind != Kind::Either || has_way(child(node, i))) list_from(child(node, i), found);
  }

  bool has_way(std::uint32_t id) {
    Node const& node = usage_.nodes[id];
    if (!is_branch(node.kind)) return true;
    if (facts_[id].way >= 0) return facts_[id].way != 0;
    bool way = node.kind != Kind::Either;
    for (std::uint32_t i = 0; i < node.count; ++i) {
      bool const child_way = has_way(child(node, i));
      if (node.kind == Kind::Either ? child_way : !child_way) {
        way = child_way;
        break;
      }
    }
    facts_[id].way = way ? 1 : 0;
    return way;
  }

  // The number of leaf occurrences below a node, counted per path and capped: only
  // used to pick a sequence's largest child, so any growing measure would do.
  std::uint64_t weight(std::uint32_t id) {
    Node const& node = usage_.nodes[id];
    if (!is_branch(node.kind)) return 1;
    if (facts_[id].weight != 0) return facts_[id].weight;
    constexpr std::uint64_t cap = std::uint64_t(1) << 62;
    std::uint64_t total = 1;
    for (std::uint32_t i = 0; i < node.count; ++i) total = std::min(cap, total + weight(child(node, i)));
    facts_[id].weight = total;
    return total;
  }

  Usage const& usage_;
  ArenaVector<std::uint32_t> marked_;  // leaf numbers, each once
  ArenaVector<Facts> facts_;  // by node
  ArenaVector<std::uint32_t> kept_;
  ArenaVector<std::uint32_t> scratch_;
  ArenaVector<std::uint32_t> touched_;
  ArenaVector<std::uint32_t> distinct_;  // the children of the sequence being marked, each once
  std::uint32_t listing_ = 0;
};

// The cheap first pass over the lines of one usage (the first line_limit of them), in one
// sweep from the highest node number down: a branch is made after the nodes it holds
// (only an options shortcut gets its children later, and those are leaves), so its
// sets are complete when it hands them on. Leaves hand nothing on.
//
// A line is settled when no node gets two holders from it (two choices of one
// alternative that are the same leaf aside: no way takes both) and it reaches no
// alternative without choices; then every node it reaches has a way, and what it marks
// is what its repetitions reach, which the sweep notes as it meets them.
class LineSweep {
 public:
  using Lines = std::uint32_t;
  static constexpr std::size_t line_limit = 31;  // the top bit marks the choices in hand

  explicit LineSweep(Usage& usage)
      : nodes_(usage.nodes.data()),
        children_(usage.children.data()),
        size_(usage.nodes.size()),
        reached_(usage.nodes.size(), ArenaAllocator<Lines>(&usage.arena)),
        repetitions_(ArenaAllocator<std::uint32_t>(&usage.arena)) {
    // A repetition holds a node, so at most half the nodes are repetitions.
    repetitions_.reserve(size_ / 2 + 1);
  }

  // Every line is a node numbered below top, the branch that holds them; the line given
  // bit i is lines[i]. Returns false when the order of the nodes does not allow the sweep.
  bool sweep(std::uint32_t top, std::uint32_t const* lines, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (lines[i] >= top) return false;
      reached_[lines[i]] |= Lines(1) << i;
    }
    return sweep_below(top);
  }

  // The same with the children of root as the one line, root's own kind set aside.
  bool sweep_sequence(std::uint32_t root) {
    Node const& node = nodes_[root];
    for (std::uint32_t i = 0; i < node.count; ++i) {
      std::uint32_t const child = children_[node.first + i];
      if (child >= root && is_branch(nodes_[child].kind)) return false;
      unsettled_ |= reached_[child];
      reached_[child] = 1;
    }
    return sweep_below(root);
  }

  Lines unsettled() const noexcept { return unsettled_; }

  // Calls found with each leaf number that a repetition in a settled line reaches, once
  // each (a leaf may be found again through another repetition).
  template <typename Found>
  void repeated_leaves(Found const& found) {
    std::size_t settled = 0;
    for (std::uint32_t id : repetitions_)
      if ((reached_[id] & ~unsettled_) != 0) repetitions_[settled++] = id;
    repetitions_.resize(settled);
    // The lines' sets are spent: the top bit now tells the nodes already walked.
    for (std::uint32_t id : repetitions_) walk(id, found);
  }

 private:
  static constexpr Lines in_hand = Lines(1) << line_limit;

  bool sweep_below(std::uint32_t top) {
    Node const* const nodes = nodes_;
    Lines* const reached = reached_.data();
    Lines twice = 0;
    auto id = static_cast<std::uint32_t>(std::min<std::size_t>(top, size_));
    for (Node const* node = nodes + id; id != 0;) {
      --node;
      --id;
      Kind const kind = node->kind;
      if (!is_branch(kind)) continue;
      Lines const lines = reached[id];
      if (kind >= Kind::OptionsShortcut) {
        if (!hand_on_specially(id, *node, lines)) return false;
        if (kind == Kind::Either) continue;
      }
      std::uint32_t const* child = children_ + node->first;
      // Most groups hold one child ("[-q]", "<x>...").
      if (node->count == 1) {
        Lines const before = reached[*child];
        twice |= before & lines;
        reached[*child] = before | lines;
        continue;
      }
      for (std::uint32_t const* const last = child + node->count; child != last; ++child) {
        Lines const before = reached[*child];
        twice |= before & lines;
        reached[*child] = before | lines;
      }
    }
    unsettled_ |= twice;
    return true;
  }

  // The rarer branches: a shortcut, whose children were given after it was made, a
  // repetition, noted for the marking, and an alternative, which hands on its choices.
  bool hand_on_specially(std::uint32_t id, Node const& node, Lines lines) {
    switch (node.kind) {
      case Kind::OptionsShortcut:
        for (std::uint32_t i = 0; i < node.count; ++i) {
          std::uint32_t const c = children_[node.first + i];
          if (c >= id && is_branch(nodes_[c].kind)) return false;
        }
        return true;
      case Kind::OneOrMore:
        if (lines != 0) repetitions_.push_back(id);
        return true;
      default:
        return hand_on_choices(id, node, lines);
    }
  }

  // A leaf held twice by one alternative is one choice: no way takes both. The choices
  // in hand carry the top bit until the alternative is done.
  bool hand_on_choices(std::uint32_t id, Node const& node, Lines const lines) {
    if (node.count == 0) unsettled_ |= lines;
    std::uint32_t const* const first = children_ + node.first;
    std::uint32_t const* const last = first + node.count;
    for (std::uint32_t const* child = first; child != last; ++child) {
      std::uint32_t const c = *child;
      bool const branch = is_branch(nodes_[c].kind);
      if (branch && c >= id) return false;
      Lines const before = reached_[c];
      if ((before & in_hand) != 0) continue;
      unsettled_ |= before & lines;
      reached_[c] = before | lines | (branch ? 0 : in_hand);
    }
    for (std::uint32_t const* child = first; child != last; ++child) reached_[*child] &= ~in_hand;
    return true;
  }

  // Every node below a repetition of a settled line has a way (the line reaches no
  // alternative without choices), so all its leaves are repeated.
  // Each node is walked once; leaves, most of what a repetition holds, without a call.
  template <typename Found>
  void walk(std::uint32_t id, Found const& found) {
    if (!first_walk(id)) return;
    Node const& node = nodes_[id];
    if (!is_branch(node.kind)) return found(node.first);
    for (std::uint32_t i = 0; i < node.count; ++i) {
      std::uint32_t const c = children_[node.first + i];
      if (is_branch(nodes_[c].kind))
        walk(c, found);
      else if (first_walk(c))
        found(nodes_[c].first);
    }
  }

  bool first_walk(std::uint32_t id) {
    if ((reached_[id] & in_hand) != 0) return false;
    reached_[id] |= in_hand;
    return true;
  }

  Node const* nodes_;
  std::uint32_t const* children_;
  std::size_t size_;
  ArenaVector<Lines> reached_;  // by node, the lines that reach it
  ArenaVector<std::uint32_t> repetitions_;  // the repetitions that lines reach
  Lines unsettled_ = 0;
};

void make_collecting(value& v) {
  if (v.is_string_list()) return;
  if (v.is_string())
    v = value(split_words(v.as_string(), 0));
  else
    v = value(std::vector<std::string>{});
}

// A counter that is already 0 is left alone: a leaf may be marked more than once.
void make_counter(value& v) {
  if (!v.is_long() || v.as_long() != 0) v = value(0L);
}

void mark_repeated(Leaf& leaf, OptionTable const& options) {
  bool const collects = leaf.kind == Kind::Argument || (leaf.kind == Kind::Option && options[leaf.option].argcount != 0);
  if (collects)
    make_collecting(leaf.value);
  else if (leaf.kind == Kind::Command || leaf.kind == Kind::Option)
    make_counter(leaf.value);
}

void mark_all(Usage& usage, ArenaVector<std::uint32_t> const& leaves) {
  for (std::uint32_t leaf : leaves) mark_repeated(usage.leaves[leaf], usage.options);
}

// Every node the grammar made is held by the root through nodes with a way (its
// alternatives have choices), so every repetition it lists marks all that it reaches.
class RepetitionWalk {
 public:
  explicit RepetitionWalk(Usage& usage) : usage_(usage), walked_(usage.nodes.size(), 0, ArenaAllocator<std::uint8_t>(&usage.arena)) {}

  void run() {
    for (std::uint32_t id : usage_.repetitions) walk(id);
  }

 private:
  void walk(std::uint32_t id) {
    if (walked_[id]) return;
    walked_[id] = 1;
    Node const& node = usage_.nodes[id];
    if (!is_branch(node.kind)) return mark_repeated(usage_.leaves[node.first], usage_.options);
    for (std::uint32_t i = 0; i < node.count; ++i) walk(usage_.children[node.first + i]);
  }

  Usage& usage_;
  ArenaVector<std::uint8_t> walked_;
};

void mark_settled(Usage& usage, LineSweep& sweep) {
  sweep.repeated_leaves([&usage](std::uint32_t leaf) { mark_repeated(usage.leaves[leaf], usage.options); });
}

// The line sweep, when the order of the nodes allows it and (for a root that is not one
// alternative of lines) it settles the one line; false, with nothing marked, otherwise.
bool mark_by_line_sweep(Usage& usage, std::uint32_t root) {
  Node const& top = usage.nodes[root];
  LineSweep sweep(usage);
  bool const by_line = top.count == 1 && usage.nodes[usage.children[top.first]].kind == Kind::Either;
  if (!by_line) {
    if (!sweep.sweep_sequence(root) || sweep.unsettled() != 0) return false;
    mark_settled(usage, sweep);
    return true;
  }
  std::uint32_t const either = usage.children[top.first];
  Node const& lines = usage.nodes[either];
  std::uint32_t const* const line = usage.children.data() + lines.first;
  std::size_t const swept = std::min<std::size_t>(lines.count, LineSweep::line_limit);
  if (!sweep.sweep(either, line, swept)) return false;
  mark_settled(usage, sweep);
  if (sweep.unsettled() == 0 && swept == lines.count) return true;
  ArenaVector<std::uint32_t> unsettled(line + swept, line + lines.count, ArenaAllocator<std::uint32_t>(&usage.arena));
  for (std::size_t i = 0; i < swept; ++i)
    if (sweep.unsettled() >> i & 1) unsettled.push_back(line[i]);
  if (!unsettled.empty()) mark_all(usage, RepeatFinder(usage).run_lines(unsettled));
  return true;
}

}  // namespace

// Marking twice changes nothing, so the two passes of the line sweep may both mark a leaf.
MarkingPath mark_repeated_leaves(Usage& usage, std::uint32_t root, MarkingPath cheapest) {
  if (cheapest == MarkingPath::repetitions_only && usage.leaves_once_per_line && root == usage.root) {
    RepetitionWalk(usage).run();
    return MarkingPath::repetitions_only;
  }
  if (cheapest != MarkingPath::exact && mark_by_line_sweep(usage, root)) return MarkingPath::line_sweep;
  mark_all(usage, RepeatFinder(usage).run(root));
  return MarkingPath::exact;
}

}  // namespace docopt
