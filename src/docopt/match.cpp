// Matching a pattern tree against the leaves of the argument vector.
//
// Matching is greedy and never backtracks: every node commits to one outcome. A node
// that fails leaves the caller's lists exactly as they were. Leaf objects are never
// changed while matching: a counter or list entry is updated by putting a new leaf with
// the new value into the collected list in place of the old one, so copies of the lists
// that an attempt throws away cannot be affected by it.
#include "docopt/pattern.h"

#include <algorithm>

namespace docopt {

namespace {

using MatchResult = std::pair<std::size_t, std::shared_ptr<LeafPattern>>;

LeafList::iterator find_by_name(LeafList& collected, std::string const& name) {
  return std::find_if(collected.begin(), collected.end(),
                      [&](std::shared_ptr<LeafPattern> const& entry) { return entry->name() == name; });
}

// The words a matched leaf contributes to a list leaf.
std::vector<std::string> words_of(value const& v) {
  if (v.is_string_list()) return v.as_string_list();
  if (v.is_string()) return {v.as_string()};
  return {};
}

void record_count(std::shared_ptr<LeafPattern> const& matched, std::string const& name, LeafList& collected) {
  auto const earlier = find_by_name(collected, name);
  if (earlier == collected.end()) {
    collected.push_back(matched->with_value(value(1L)));
    return;
  }
  value const& previous = (*earlier)->get_value();
  long const count = previous.is_long() ? previous.as_long() + 1 : 1;
  *earlier = (*earlier)->with_value(value(count));
}

void record_words(std::shared_ptr<LeafPattern> const& matched, std::string const& name, LeafList& collected) {
  std::vector<std::string> words = words_of(matched->get_value());
  auto const earlier = find_by_name(collected, name);
  if (earlier == collected.end()) {
    collected.push_back(matched->with_value(value(std::move(words))));
    return;
  }
  value const& previous = (*earlier)->get_value();
  if (previous.is_string_list()) {
    std::vector<std::string> joined = previous.as_string_list();
    joined.insert(joined.end(), std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
    words = std::move(joined);
  }
  *earlier = (*earlier)->with_value(value(std::move(words)));
}

// All children in order, as one unit: on failure the lists are untouched.
bool match_sequence(PatternList const& children, PatternList& left, LeafList& collected) {
  if (children.size() == 1) return children.front()->match(left, collected);
  PatternList trial_left = left;
  LeafList trial_collected = collected;
  for (auto const& child : children)
    if (!child->match(trial_left, trial_collected)) return false;
  left = std::move(trial_left);
  collected = std::move(trial_collected);
  return true;
}

}  // namespace

bool LeafPattern::match(PatternList& left, LeafList& collected) const {
  MatchResult found = match_one(left);
  if (!found.second) return false;
  left.erase(left.begin() + static_cast<std::ptrdiff_t>(found.first));
  if (value_.is_long())
    record_count(found.second, name_, collected);
  else if (value_.is_string_list())
    record_words(found.second, name_, collected);
  else
    collected.push_back(std::move(found.second));
  return true;
}

MatchResult Argument::match_one(PatternList const& left) const {
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (auto const* word = dynamic_cast<Argument const*>(left[i].get()))
      return {i, std::make_shared<Argument>(name(), word->get_value())};
  }
  return {0, nullptr};
}

MatchResult Command::match_one(PatternList const& left) const {
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (auto const* word = dynamic_cast<Argument const*>(left[i].get())) {
      if (word->get_value() == value(name())) return {i, std::make_shared<Command>(name(), value(true))};
      break;  // a command only ever looks at the first positional word
    }
  }
  return {0, nullptr};
}

MatchResult Option::match_one(PatternList const& left) const {
  for (std::size_t i = 0; i < left.size(); ++i) {
    auto leaf = std::dynamic_pointer_cast<LeafPattern>(left[i]);
    if (leaf && leaf->name() == name()) return {i, std::move(leaf)};
  }
  return {0, nullptr};
}

bool Required::match(PatternList& left, LeafList& collected) const {
  PatternList trial_left = left;
  LeafList trial_collected = collected;
  for (auto const& child : children())
    if (!child->match(trial_left, trial_collected)) return false;
  left = std::move(trial_left);
  collected = std::move(trial_collected);
  return true;
}

bool Optional::match(PatternList& left, LeafList& collected) const {
  for (auto const& child : children()) child->match(left, collected);
  return true;
}

// Each pass matches all children in order. Repetition ends when a pass fails or
// consumes nothing; since matching only removes from left, a pass consumed nothing
// exactly when the length of left is unchanged.
bool OneOrMore::match(PatternList& left, LeafList& collected) const {
  PatternList trial_left = left;
  LeafList trial_collected = collected;
  std::size_t passes = 0;
  std::size_t previous_size = 0;
  bool first_pass = true;
  bool matched = true;
  while (matched) {
    matched = match_sequence(children(), trial_left, trial_collected);
    if (matched) ++passes;
    if (!first_pass && trial_left.size() == previous_size) break;
    previous_size = trial_left.size();
    first_pass = false;
  }
  if (passes == 0) return false;
  left = std::move(trial_left);
  collected = std::move(trial_collected);
  return true;
}

// The alternative that leaves the fewest leaves wins; the first one on a tie.
bool Either::match(PatternList& left, LeafList& collected) const {
  bool found = false;
  PatternList best_left;
  LeafList best_collected;
  for (auto const& child : children()) {
    PatternList trial_left = left;
    LeafList trial_collected = collected;
    if (!child->match(trial_left, trial_collected)) continue;
    if (!found || trial_left.size() < best_left.size()) {
      found = true;
      best_left = std::move(trial_left);
      best_collected = std::move(trial_collected);
    }
  }
  if (!found) return false;
  left = std::move(best_left);
  collected = std::move(best_collected);
  return true;
}

}  // namespace docopt
