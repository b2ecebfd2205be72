// The consumption-only match of one usage line, with an undo log as in matching proper:
// a group that fails undoes its changes, an Either undoes each alternative after trying
// it and replays the changes of the one it keeps.
#include "docopt/explain/usage_trace.h"

#include <algorithm>
#include <utility>

namespace docopt {

UsageTracer::UsageTracer(model::HelpTextModel const& help, model::ArgvModel const& reading, TracePath path)
    : model_(help), reading_(reading), names_(help), shortcuts_(path == TracePath::shortcuts),
      needs_(ModelTree(help, names_), nullptr) {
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
  name_sort_.assign(names_.number.size(), -1);
  for (std::size_t n = 0; n < help.nodes.size(); ++n) {
    model::Node const& node = help.nodes[n];
    if (node.kind != model::Node::Kind::Option) continue;
    shortcuts_ = shortcuts_ && !node.name.empty();
    auto const found = sort_of_.find(node.name);
    if (found != sort_of_.end()) node_sort_[n] = name_sort_[names_.of_node[n]] = found->second;
  }
  used_.assign(occurrences_.size(), 0);
  stamp_.assign(help.nodes.size(), 0);
}

LineTrace UsageTracer::trace(std::uint32_t line, bool find_left_over) {
  trace_ = LineTrace();
  hard_expected_ = false;
  ++generation_;
  trace_.matched = match(line);
  trace_.cursor = cursor_;
  trace_.consumed = consumed_;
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
      apply(Change{sort, node, 1});
      return true;
    }
  } else if (cursor_ < positional_.size() &&
             (takes_words || positional(cursor_).name == leaf.name)) {
    apply(Change{-1, node, 1});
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
  if (shortcuts_ && children.size() == 1 && model_.nodes[children.front()].is_leaf()) return match_run(children.front());
  bool matched_once = false;
  while (true) {
    std::size_t const before = consumed_;
    bool const matched = children.size() == 1 ? match(children.front()) : match_all(children);
    if (!matched) break;
    if (!matched_once) ++optional_depth_;
    matched_once = true;
    if (consumed_ == before) break;
  }
  if (matched_once) --optional_depth_;
  return matched_once;
}

// A repetition of one leaf takes it until it fails: it takes the run of its sort left
// at once, then fails as the plain form's last pass fails, optionally if it took any.
bool UsageTracer::match_run(std::uint32_t leaf) {
  std::size_t const count = run_left(leaf);
  if (count == 0) {
    expect(leaf);
    return false;
  }
  model::Node const& node = model_.nodes[leaf];
  ++runs_taken_;
  apply(Change{node.kind == model::Node::Kind::Option ? node_sort_[leaf] : -1, leaf, count});
  ++optional_depth_;
  expect(leaf);
  --optional_depth_;
  return true;
}

// How many items the leaf would take one after the other (no option leaf takes
// positional words here).
std::size_t UsageTracer::run_left(std::uint32_t leaf) {
  model::Node const& node = model_.nodes[leaf];
  switch (node.kind) {
    case model::Node::Kind::Option: {
      std::int32_t const sort = node_sort_[leaf];
      if (sort < 0) return 0;
      return occurrences_[static_cast<std::size_t>(sort)].size() - used_[static_cast<std::size_t>(sort)];
    }
    case model::Node::Kind::Argument:
      return positional_.size() - cursor_;
    default:
      if (cursor_ == positional_.size() || positional(cursor_).name != node.name) return 0;
      if (same_words_.empty()) {
        count_same_words(same_words_, positional_.size(),
                         [&](std::size_t a, std::size_t b) { return positional(a).name == positional(b).name; });
      }
      return same_words_[cursor_];
  }
}

// A failure noted from here on changes the trace only if it is outside optional parts
// or beyond the furthest noted: with a failure outside optional parts noted at the last
// positional word, inside an optional part nothing can. A choice that then needs more
// than is left fails without changing the trace, as if entered.
bool UsageTracer::may_pass_over(std::uint32_t choice) {
  if (!shortcuts_ || optional_depth_ == 0 || !hard_expected_ || !trace_.expecting ||
      trace_.farthest != positional_.size())
    return false;
  Left left{*this};
  bool const more = needs_.more_than_left(choice, left);
  passed_over_ += more;
  return more;
}

std::uint32_t UsageTracer::Left::positional_left() const {
  return static_cast<std::uint32_t>(tracer.positional_.size() - tracer.cursor_);
}

std::uint32_t UsageTracer::Left::occurrences_left(std::uint32_t name) const {
  std::int32_t const sort = tracer.name_sort_[name];
  if (sort < 0) return 0;
  auto const s = static_cast<std::size_t>(sort);
  return static_cast<std::uint32_t>(tracer.occurrences_[s].size() - tracer.used_[s]);
}

std::uint32_t UsageTracer::Left::words_left_named(std::uint32_t name) const {
  UsageTracer& t = tracer;
  if (!t.words_by_name_.made()) {
    t.words_by_name_.make(t.name_sort_.size(), static_cast<std::uint32_t>(t.positional_.size()), [&](std::uint32_t p) {
      auto const found = t.names_.number.find(t.positional(p).name);
      return found == t.names_.number.end() ? none : found->second;
    });
  }
  return t.words_by_name_.left_from(name, static_cast<std::uint32_t>(t.cursor_));
}

bool UsageTracer::match_best(std::vector<std::uint32_t> const& children) {
  std::size_t const mark = log_.size();
  std::size_t const consumed_before = consumed_;
  bool found = false;
  std::size_t best_consumed = 0;
  std::vector<Change> best;
  for (std::uint32_t child : children) {
    if (may_pass_over(child) || !match(child)) continue;
    std::size_t const consumed = consumed_ - consumed_before;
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
    positional_changes_.push_back(log_.size());
    cursor_ += change.count;
  } else {
    used_[static_cast<std::size_t>(change.sort)] += change.count;
  }
  consumed_ += change.count;
  log_.push_back(change);
}

void UsageTracer::undo_to(std::size_t mark, std::vector<Change>* keep) {
  if (keep) keep->assign(log_.begin() + static_cast<std::ptrdiff_t>(mark), log_.end());
  while (log_.size() > mark) {
    Change const change = log_.back();
    log_.pop_back();
    if (change.sort < 0) {
      positional_changes_.pop_back();
      cursor_ -= change.count;
    } else {
      used_[static_cast<std::size_t>(change.sort)] -= change.count;
    }
    consumed_ -= change.count;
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
    // The word before the cursor was taken by the last change that took positional words.
    trace_.after_command =
        cursor_ > 0 && model_.nodes[log_[positional_changes_.back()].node].kind == model::Node::Kind::Command;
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
