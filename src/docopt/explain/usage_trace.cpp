// The consumption-only match of one usage line, with an undo log as in matching proper:
// a group that fails undoes its changes, an Either undoes each alternative after trying
// it and replays the changes of the one it keeps.
#include "docopt/explain/usage_trace.h"

#include <utility>

namespace docopt {

UsageTracer::UsageTracer(model::HelpTextModel const& help, model::ArgvModel const& reading)
    : model_(help), reading_(reading) {
  for (std::size_t i = 0; i < reading.items.size(); ++i) {
    model::ArgvItem const& item = reading.items[i];
    if (item.positional) {
      positional_.push_back(i);
      continue;
    }
    auto const [found, added] = sort_of_.emplace(item.name, static_cast<std::int32_t>(occurrences_.size()));
    if (added) occurrences_.emplace_back();
    occurrences_[static_cast<std::size_t>(found->second)].push_back(i);
  }
  node_sort_.assign(help.nodes.size(), -1);
  for (std::size_t n = 0; n < help.nodes.size(); ++n) {
    if (help.nodes[n].kind != model::Node::Kind::Option) continue;
    auto const found = sort_of_.find(help.nodes[n].name);
    if (found != sort_of_.end()) node_sort_[n] = found->second;
  }
  used_.assign(occurrences_.size(), 0);
  consumer_.assign(positional_.size(), model::Node::Kind::Argument);
  stamp_.assign(help.nodes.size(), 0);
}

LineTrace UsageTracer::trace(std::uint32_t line, bool find_left_over) {
  trace_ = LineTrace();
  hard_expected_ = false;
  ++generation_;
  trace_.matched = match(line);
  trace_.cursor = cursor_;
  trace_.consumed = log_.size();
  trace_.first_left = reading_.items.size();
  if (trace_.matched && find_left_over) trace_.first_left = first_left_over();
  undo_to(0, nullptr);
  return std::move(trace_);
}

bool UsageTracer::match(std::uint32_t node) {
  model::Node const& n = model_.nodes[node];
  switch (n.kind) {
    case model::Node::Kind::Command:
    case model::Node::Kind::Argument:
    case model::Node::Kind::Option:
      return match_leaf(node);
    case model::Node::Kind::Required:
      return match_all(n.children);
    case model::Node::Kind::Optional:
    case model::Node::Kind::OptionsShortcut:
      ++optional_depth_;
      for (std::uint32_t child : n.children) match(child);
      --optional_depth_;
      return true;
    case model::Node::Kind::OneOrMore:
      return match_repeated(n.children);
    case model::Node::Kind::Either:
      return match_best(n.children);
  }
  return false;
}

bool UsageTracer::match_leaf(std::uint32_t node) {
  model::Node const& leaf = model_.nodes[node];
  // Positional words carry an empty name, and no option of the argument vector does, so
  // an option whose description gave it no name takes positional words, like an argument.
  bool const takes_words = leaf.kind == model::Node::Kind::Argument || leaf.name.empty();
  if (leaf.kind == model::Node::Kind::Option && !takes_words) {
    std::int32_t const sort = node_sort_[node];
    if (sort >= 0 && used_[static_cast<std::size_t>(sort)] < occurrences_[static_cast<std::size_t>(sort)].size()) {
      apply(Change{sort, node});
      return true;
    }
  } else if (cursor_ < positional_.size() &&
             (takes_words || positional(cursor_).name == leaf.name)) {
    apply(Change{-1, node});
    return true;
  }
  expect(node);
  return false;
}

bool UsageTracer::match_all(std::vector<std::uint32_t> const& children) {
  std::size_t const mark = log_.size();
  for (std::uint32_t child : children) {
    if (!match(child)) {
      undo_to(mark, nullptr);
      return false;
    }
  }
  return true;
}

// As matching proper repeats: until a pass fails or consumes nothing (a pass that
// consumed nothing would only do the same again). What the passes after the first
// expect is optional.
bool UsageTracer::match_repeated(std::vector<std::uint32_t> const& children) {
  bool matched_once = false;
  while (true) {
    std::size_t const before = log_.size();
    bool const matched = children.size() == 1 ? match(children.front()) : match_all(children);
    if (!matched) break;
    if (!matched_once) ++optional_depth_;
    matched_once = true;
    if (log_.size() == before) break;
  }
  if (matched_once) --optional_depth_;
  return matched_once;
}

// The log holds one change per consumed item, so its length says how much is consumed.
bool UsageTracer::match_best(std::vector<std::uint32_t> const& children) {
  std::size_t const mark = log_.size();
  bool found = false;
  std::size_t best_consumed = 0;
  std::vector<Change> best;
  for (std::uint32_t child : children) {
    if (!match(child)) continue;
    std::size_t const consumed = log_.size() - mark;
    if (!found || consumed > best_consumed) {
      found = true;
      best_consumed = consumed;
      best.clear();
      undo_to(mark, &best);
    } else {
      undo_to(mark, nullptr);
    }
  }
  if (!found) return false;
  for (Change change : best) apply(change);
  return true;
}

void UsageTracer::apply(Change change) {
  if (change.sort < 0) {
    consumer_[cursor_] = model_.nodes[change.node].kind;
    ++cursor_;
  } else {
    ++used_[static_cast<std::size_t>(change.sort)];
  }
  log_.push_back(change);
}

void UsageTracer::undo_to(std::size_t mark, std::vector<Change>* keep) {
  if (keep) keep->assign(log_.begin() + static_cast<std::ptrdiff_t>(mark), log_.end());
  while (log_.size() > mark) {
    Change const change = log_.back();
    log_.pop_back();
    if (change.sort < 0) {
      --cursor_;
    } else {
      --used_[static_cast<std::size_t>(change.sort)];
    }
  }
}

void UsageTracer::expect(std::uint32_t node) {
  bool const hard = optional_depth_ == 0;
  bool const further = !trace_.expecting || cursor_ > trace_.farthest;
  if (!further && cursor_ < trace_.farthest) return;
  if (!further && !hard && hard_expected_) return;
  if (further || (hard && !hard_expected_)) {
    trace_.expecting = true;
    trace_.farthest = cursor_;
    trace_.expected.clear();
    trace_.after_command = cursor_ > 0 && consumer_[cursor_ - 1] == model::Node::Kind::Command;
    hard_expected_ = hard;
    ++generation_;
  }
  if (stamp_[node] == generation_) return;
  stamp_[node] = generation_;
  trace_.expected.push_back(node);
}

std::size_t UsageTracer::first_left_over() const {
  std::size_t first = reading_.items.size();
  if (cursor_ < positional_.size()) first = positional_[cursor_];
  for (std::size_t sort = 0; sort < occurrences_.size(); ++sort)
    if (used_[sort] < occurrences_[sort].size() && occurrences_[sort][used_[sort]] < first)
      first = occurrences_[sort][used_[sort]];
  return first;
}

}  // namespace docopt
