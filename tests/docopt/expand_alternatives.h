// The reference marking of repeated leaves, for tests only: list every way through the
// pattern (exponential in the number of alternatives) and count each leaf object's
// occurrences in each way. The library computes the same marks without the listing.
#ifndef CORVEL_TESTS_DOCOPT_EXPAND_ALTERNATIVES_H
#define CORVEL_TESTS_DOCOPT_EXPAND_ALTERNATIVES_H

#include "docopt/pattern.h"
#include "docopt/string_utils.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

namespace docopt_test {

// Every way through children: each a list of leaves, the contents of a repetition twice,
// optional parts opened like required ones. A way that meets an alternative without
// alternatives is dropped.
inline std::vector<docopt::PatternList> expand_alternatives(docopt::PatternList children) {
  using namespace docopt;
  std::deque<PatternList> queue;
  queue.push_back(std::move(children));
  std::vector<PatternList> result;
  while (!queue.empty()) {
    PatternList sequence = std::move(queue.front());
    queue.pop_front();
    auto const first_branch = std::find_if(sequence.begin(), sequence.end(), [](std::shared_ptr<Pattern> const& p) {
      return dynamic_cast<BranchPattern*>(p.get()) != nullptr;
    });
    if (first_branch == sequence.end()) {
      result.push_back(std::move(sequence));
      continue;
    }
    std::shared_ptr<Pattern> const node = *first_branch;
    auto const& branch = static_cast<BranchPattern&>(*node);
    PatternList rest;
    for (auto it = sequence.begin(); it != sequence.end(); ++it)
      if (it != first_branch) rest.push_back(*it);

    auto prepend = [&rest](PatternList front) {
      front.insert(front.end(), rest.begin(), rest.end());
      return front;
    };
    if (dynamic_cast<Either const*>(&branch)) {
      for (auto const& child : branch.children()) queue.push_back(prepend({child}));
    } else if (dynamic_cast<OneOrMore const*>(&branch)) {
      PatternList twice = branch.children();
      twice.insert(twice.end(), branch.children().begin(), branch.children().end());
      queue.push_back(prepend(std::move(twice)));
    } else {
      queue.push_back(prepend(branch.children()));
    }
  }
  return result;
}

// Counts leaf objects, not equal leaves: hashed by the node's hash, compared by identity.
struct IdentityEqual {
  bool operator()(std::shared_ptr<docopt::Pattern> const& a, std::shared_ptr<docopt::Pattern> const& b) const {
    return a.get() == b.get();
  }
};
using OccurrenceCount = std::unordered_multiset<std::shared_ptr<docopt::Pattern>, docopt::PatternHash, IdentityEqual>;

inline void collect_words(docopt::LeafPattern& leaf) {
  using docopt::value;
  value const& current = leaf.get_value();
  std::vector<std::string> words;
  if (current.is_string()) words = docopt::split_words(current.as_string(), 0);
  if (!current.is_string_list()) leaf.set_value(value(std::move(words)));
}

// The marks of repeated leaves by listing every way through root's children.
inline void mark_repeated_leaves_by_enumeration(docopt::BranchPattern& root) {
  using namespace docopt;
  for (PatternList const& sequence : expand_alternatives(root.children())) {
    OccurrenceCount const count(sequence.begin(), sequence.end());
    // Converting a leaf changes its hash, so the repeated ones are picked out before any
    // of them changes.
    std::vector<LeafPattern*> repeated;
    for (auto const& element : count)
      if (count.count(element) > 1) repeated.push_back(static_cast<LeafPattern*>(element.get()));
    for (LeafPattern* leaf : repeated) {
      if (dynamic_cast<Command*>(leaf)) {
        leaf->set_value(value(0L));
      } else if (dynamic_cast<Argument*>(leaf)) {
        collect_words(*leaf);
      } else if (auto* option = dynamic_cast<Option*>(leaf)) {
        if (option->argcount() != 0)
          collect_words(*leaf);
        else
          leaf->set_value(value(0L));
      }
    }
  }
}

}  // namespace docopt_test

#endif  // CORVEL_TESTS_DOCOPT_EXPAND_ALTERNATIVES_H
