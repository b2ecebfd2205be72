// A reference model of the pattern, for the differential tests only: a tree of shared
// nodes, the unification that makes equal nodes one object (by hash, as the grammar of
// the library makes them one by comparison), and the marking of repeated leaves by
// listing every way through the pattern (exponential in the number of alternatives).
// The library computes the same marks on its compiled usage without the listing.
#ifndef CORVEL_TESTS_DOCOPT_PATTERN_ORACLE_H
#define CORVEL_TESTS_DOCOPT_PATTERN_ORACLE_H

#include "docopt/common/string_utils.h"

#include <docopt/docopt_value.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace oracle {

using docopt::value;

enum class Kind { Argument, Command, Option, Required, Optional, OptionsShortcut, OneOrMore, Either };

struct Pattern;
using PatternList = std::vector<std::shared_ptr<Pattern>>;

struct Pattern {
  Kind kind;
  // Leaves.
  std::string name;
  value v;
  std::string short_name;
  std::string long_name;
  int argcount = 0;
  // Branches.
  PatternList children;

  bool is_branch() const { return kind >= Kind::Required; }

  std::uint64_t hash() const {
    std::uint64_t h = docopt::hash_combine(static_cast<std::uint64_t>(kind) + 1, std::hash<std::string>()(name));
    if (!is_branch()) {
      h = docopt::hash_combine(h, std::hash<value>()(v));
      if (kind != Kind::Option) return h;
      h = docopt::hash_combine(h, std::hash<std::string>()(short_name));
      h = docopt::hash_combine(h, std::hash<std::string>()(long_name));
      return docopt::hash_combine(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(argcount)));
    }
    h = docopt::hash_combine(h, children.size());
    for (auto const& child : children) h = docopt::hash_combine(h, child->hash());
    return h;
  }
};

inline std::shared_ptr<Pattern> leaf(Kind kind, std::string name, value v) {
  auto node = std::make_shared<Pattern>();
  node->kind = kind;
  node->name = std::move(name);
  node->v = std::move(v);
  return node;
}
inline std::shared_ptr<Pattern> arg(std::string name, value v = value()) {
  return leaf(Kind::Argument, std::move(name), std::move(v));
}
inline std::shared_ptr<Pattern> cmd(std::string name, value v = value(false)) {
  return leaf(Kind::Command, std::move(name), std::move(v));
}
// Named by the long name, or by the short name; false becomes empty with an argument.
inline std::shared_ptr<Pattern> opt2(std::string short_name, std::string long_name, int argcount = 0,
                                     value v = value(false)) {
  if (argcount != 0 && v.is_bool() && !v.as_bool()) v = value();
  auto node = leaf(Kind::Option, long_name.empty() ? short_name : long_name, std::move(v));
  node->short_name = std::move(short_name);
  node->long_name = std::move(long_name);
  node->argcount = argcount;
  return node;
}
inline std::shared_ptr<Pattern> opt(std::string name, int argcount = 0, value v = value(false)) {
  if (name.rfind("--", 0) == 0) return opt2("", std::move(name), argcount, std::move(v));
  return opt2(std::move(name), "", argcount, std::move(v));
}
inline std::shared_ptr<Pattern> branch(Kind kind, PatternList children) {
  auto node = std::make_shared<Pattern>();
  node->kind = kind;
  node->children = std::move(children);
  return node;
}
inline std::shared_ptr<Pattern> req(PatternList c) { return branch(Kind::Required, std::move(c)); }
inline std::shared_ptr<Pattern> optional(PatternList c) { return branch(Kind::Optional, std::move(c)); }
inline std::shared_ptr<Pattern> shortcut(PatternList c = {}) { return branch(Kind::OptionsShortcut, std::move(c)); }
inline std::shared_ptr<Pattern> one_or_more(PatternList c) { return branch(Kind::OneOrMore, std::move(c)); }
inline std::shared_ptr<Pattern> either(PatternList c) { return branch(Kind::Either, std::move(c)); }

inline std::string value_text(value const& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

inline char const* kind_name(Kind kind) {
  constexpr char const* names[] = {"Argument", "Command", "Option", "Required",
                                   "Optional", "OptionsShortcut", "OneOrMore", "Either"};
  return names[static_cast<int>(kind)];
}

inline std::string dump(Pattern const& node) {
  if (node.kind == Kind::Option)
    return "Option(" + node.short_name + ", " + node.long_name + ", " + std::to_string(node.argcount) + ", " +
           value_text(node.v) + ")";
  if (!node.is_branch()) return std::string(kind_name(node.kind)) + "(" + node.name + ", " + value_text(node.v) + ")";
  std::string text = std::string(kind_name(node.kind)) + "(";
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    if (i) text += ", ";
    text += dump(*node.children[i]);
  }
  return text + ")";
}

// Makes equal nodes one object: the first met (children before their branch, earlier
// before later) is kept and shared by the later ones.
inline void unify(Pattern& root) {
  std::unordered_map<std::uint64_t, std::shared_ptr<Pattern>> held;
  std::function<void(Pattern&)> walk = [&](Pattern& branch) {
    for (auto& child : branch.children) {
      if (child->is_branch()) walk(*child);
      auto const [place, inserted] = held.emplace(child->hash(), child);
      if (!inserted) child = place->second;
    }
  };
  walk(root);
}

// Every way through children: each a list of leaves, the contents of a repetition twice,
// optional parts opened like required ones. A way that meets an alternative without
// alternatives is dropped.
inline std::vector<PatternList> expand_alternatives(PatternList children) {
  std::deque<PatternList> queue;
  queue.push_back(std::move(children));
  std::vector<PatternList> result;
  while (!queue.empty()) {
    PatternList sequence = std::move(queue.front());
    queue.pop_front();
    auto const first_branch = std::find_if(sequence.begin(), sequence.end(),
                                           [](std::shared_ptr<Pattern> const& p) { return p->is_branch(); });
    if (first_branch == sequence.end()) {
      result.push_back(std::move(sequence));
      continue;
    }
    std::shared_ptr<Pattern> const node = *first_branch;
    PatternList rest;
    for (auto it = sequence.begin(); it != sequence.end(); ++it)
      if (it != first_branch) rest.push_back(*it);
    auto prepend = [&rest](PatternList front) {
      front.insert(front.end(), rest.begin(), rest.end());
      return front;
    };
    if (node->kind == Kind::Either) {
      for (auto const& child : node->children) queue.push_back(prepend({child}));
    } else if (node->kind == Kind::OneOrMore) {
      PatternList twice = node->children;
      twice.insert(twice.end(), node->children.begin(), node->children.end());
      queue.push_back(prepend(std::move(twice)));
    } else {
      queue.push_back(prepend(node->children));
    }
  }
  return result;
}

inline void collect_words(Pattern& leaf) {
  std::vector<std::string> words;
  if (leaf.v.is_string()) words = docopt::split_words(leaf.v.as_string(), 0);
  if (!leaf.v.is_string_list()) leaf.v = value(std::move(words));
}

// The marks of repeated leaves by listing every way through root's children; leaf
// objects are counted, not equal leaves.
inline void mark_repeated_leaves_by_enumeration(Pattern& root) {
  for (PatternList const& sequence : expand_alternatives(root.children)) {
    std::unordered_map<Pattern*, int> count;
    for (auto const& element : sequence) ++count[element.get()];
    for (auto const& [leaf, times] : count) {
      if (times < 2) continue;
      if (leaf->kind == Kind::Command || (leaf->kind == Kind::Option && leaf->argcount == 0))
        leaf->v = value(0L);
      else
        collect_words(*leaf);
    }
  }
}

}  // namespace oracle

#endif  // CORVEL_TESTS_DOCOPT_PATTERN_ORACLE_H
