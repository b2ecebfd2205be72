// Compact construction and a canonical text dump of compiled usages for tests.
//
//   UsageBuilder b;
//   auto const root = b.req({b.opt("-v"), b.either({b.cmd("go"), b.arg("<x>")})});
//   dump(b.usage, root) == "Required(Option(-v, , 0, false), Either(Command(go, false), Argument(<x>, null)))"
//
// Nodes are made as asked, without sharing equal ones: a node passed twice is one node
// in two places, as the grammar makes of equal nodes.
#ifndef CORVEL_TESTS_DOCOPT_USAGE_BUILDERS_H
#define CORVEL_TESTS_DOCOPT_USAGE_BUILDERS_H

#include "docopt/match/match.h"
#include "docopt/usage/option_resolution.h"
#include "docopt/usage/usage.h"

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace docopt_test {

using namespace docopt;
using NodeList = std::vector<std::uint32_t>;

inline std::string value_text(value const& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Texts that a test makes on the fly, kept alive for the views of a usage.
class TextStore {
 public:
  std::string_view keep(std::string text) {
    texts_.push_back(std::move(text));
    return texts_.back();
  }

 private:
  std::deque<std::string> texts_;
};

class UsageBuilder {
 public:
  UsageBuilder() : usage_(std::make_unique<Usage>()), usage(*usage_) {}

  std::uint32_t arg(std::string name, value v = value()) { return leaf(Kind::Argument, std::move(name), std::move(v)); }
  std::uint32_t cmd(std::string name, value v = value(false)) {
    return leaf(Kind::Command, std::move(name), std::move(v));
  }
  // "-v" or "--verbose" alone, or both names; a new entry of the option table and its leaf.
  std::uint32_t opt(std::string name, int argcount = 0, value v = value(false)) {
    if (name.rfind("--", 0) == 0) return opt2("", std::move(name), argcount, std::move(v));
    return opt2(std::move(name), "", argcount, std::move(v));
  }
  std::uint32_t opt2(std::string short_name, std::string long_name, int argcount = 0, value v = value(false)) {
    std::uint32_t const entry =
        usage.options.add(texts.keep(std::move(short_name)), texts.keep(std::move(long_name)), argcount, std::move(v));
    OptionEntry& option = usage.options[entry];
    option.node = usage.add_leaf(Kind::Option, option.name, entry, option.value);
    return option.node;
  }

  std::uint32_t req(NodeList children) { return branch(Kind::Required, children); }
  std::uint32_t optional(NodeList children) { return branch(Kind::Optional, children); }
  std::uint32_t one_or_more(NodeList children) { return branch(Kind::OneOrMore, children); }
  std::uint32_t either(NodeList children) { return branch(Kind::Either, children); }
  std::uint32_t shortcut(NodeList children = {}) { return branch(Kind::OptionsShortcut, children); }

  // Argument leaves as the argument-vector parser makes them: a positional word, and
  // an option occurrence (of an entry made for it, or of the entry of a leaf).
  ArgumentLeaf word(std::string text) { return ArgumentLeaf{none, texts.keep(std::move(text)), true}; }
  ArgumentLeaf given(std::string name) { return given_entry(entry_named(std::move(name)), {}, false); }
  ArgumentLeaf given(std::string name, std::string argument) {
    return given_entry(entry_named(std::move(name)), texts.keep(std::move(argument)), true);
  }

  Leaf& leaf_of(std::uint32_t node) { return usage.leaves[usage.nodes[node].first]; }

  TextStore texts;

 private:
  std::unique_ptr<Usage> usage_;

 public:
  Usage& usage;

 private:
  std::uint32_t leaf(Kind kind, std::string name, value v) {
    return usage.add_leaf(kind, usage.names.intern(texts.keep(std::move(name))), none, std::move(v));
  }
  std::uint32_t branch(Kind kind, NodeList const& children) {
    return usage.add_branch(kind, children.data(), children.size());
  }
  // The first entry named so, or a new flag entry.
  std::uint32_t entry_named(std::string name) {
    for (std::uint32_t e = 0; e < usage.options.size(); ++e)
      if (usage.name(usage.options[e].name) == name) return e;
    std::string_view const kept = texts.keep(std::move(name));
    bool const is_long = kept.rfind("--", 0) == 0;
    return usage.options.add(is_long ? std::string_view() : kept, is_long ? kept : std::string_view(), 0, value(false));
  }
  static ArgumentLeaf given_entry(std::uint32_t entry, std::string_view argument, bool has_argument) {
    return ArgumentLeaf{entry, argument, has_argument};
  }
};

inline std::string dump_option(OptionTable const& options, std::uint32_t entry, value const& v) {
  OptionEntry const& o = options[entry];
  return "Option(" + std::string(o.short_name) + ", " + std::string(o.long_name) + ", " +
         std::to_string(o.argcount) + ", " + value_text(v) + ")";
}

// An entry of the option table as it stands.
inline std::string dump_entry(OptionTable const& options, std::uint32_t entry) {
  return dump_option(options, entry, options[entry].value);
}

// The entries of the option table from `from` on, separated by spaces.
inline std::string dump_entries(OptionTable const& options, std::size_t from = 0) {
  std::string text;
  for (std::size_t e = from; e < options.size(); ++e) {
    if (!text.empty()) text += ' ';
    text += dump_entry(options, static_cast<std::uint32_t>(e));
  }
  return text;
}

inline char const* kind_name(Kind kind) {
  switch (kind) {
    case Kind::Argument: return "Argument";
    case Kind::Command: return "Command";
    case Kind::Option: return "Option";
    case Kind::Required: return "Required";
    case Kind::Optional: return "Optional";
    case Kind::OptionsShortcut: return "OptionsShortcut";
    case Kind::OneOrMore: return "OneOrMore";
    case Kind::Either: return "Either";
  }
  return "?";
}

inline std::string dump(Usage const& usage, std::uint32_t id) {
  Node const& node = usage.nodes[id];
  if (!is_branch(node.kind)) {
    Leaf const& leaf = usage.leaf_of(node);
    if (leaf.kind == Kind::Option) return dump_option(usage.options, leaf.option, leaf.value);
    return std::string(kind_name(leaf.kind)) + "(" + std::string(usage.name(leaf.name)) + ", " +
           value_text(leaf.value) + ")";
  }
  std::string text = std::string(kind_name(node.kind)) + "(";
  for (std::uint32_t i = 0; i < node.count; ++i) {
    if (i) text += ", ";
    text += dump(usage, usage.children[node.first + i]);
  }
  return text + ")";
}

inline std::string dump(Usage const& usage) { return dump(usage, usage.root); }

// An argument leaf as the old leaf dump showed it: a word is an Argument without a name.
inline std::string dump_argument(OptionTable const& options, ArgumentLeaf const& leaf) {
  if (leaf.is_positional()) return "Argument(, \"" + std::string(leaf.text) + "\")";
  value const v = leaf.has_text ? value(std::string(leaf.text)) : value(true);
  return dump_option(options, leaf.option, v);
}

inline std::string dump_arguments(OptionTable const& options, ArgumentLeaves leaves) {
  std::string text;
  for (ArgumentLeaf const& leaf : leaves) {
    if (!text.empty()) text += ' ';
    text += dump_argument(options, leaf);
  }
  return text;
}

// "name=value" for each collected entry, separated by spaces.
inline std::string dump_collected(Usage const& usage, MatchOutcome const& outcome, ArgumentLeaves left) {
  std::string text;
  for (Collected const& entry : outcome.collected) {
    if (!text.empty()) text += ' ';
    text += std::string(usage.name(entry.name)) + "=" + value_text(outcome.value_of(entry, left));
  }
  return text;
}

// The leaves in walk order (a leaf held in several places once per place), as
// "name=value" separated by spaces.
inline void gather_leaves(Usage const& usage, std::uint32_t id, std::vector<std::uint32_t>& out) {
  Node const& node = usage.nodes[id];
  if (!is_branch(node.kind)) {
    out.push_back(node.first);
    return;
  }
  for (std::uint32_t i = 0; i < node.count; ++i) gather_leaves(usage, usage.children[node.first + i], out);
}

inline std::string leaf_values(Usage const& usage, std::uint32_t root) {
  std::vector<std::uint32_t> leaves;
  gather_leaves(usage, root, leaves);
  std::string text;
  for (std::uint32_t leaf : leaves) {
    if (!text.empty()) text += ' ';
    text += std::string(usage.name(usage.leaves[leaf].name)) + "=" + value_text(usage.leaves[leaf].value);
  }
  return text;
}

}  // namespace docopt_test

#endif  // CORVEL_TESTS_DOCOPT_USAGE_BUILDERS_H
