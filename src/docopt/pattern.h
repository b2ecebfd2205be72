// The pattern tree: leaves (options, positional arguments, commands) and the groups
// that combine them. The usage section becomes a tree of these, the argument vector a
// flat list of leaves, and matching collects leaves.
//
// Nodes are always made with std::make_shared. After normalisation, equal nodes in
// different places of a tree are one shared object, so a tree is an acyclic graph.
// Operations that only inspect a tree hand out raw pointers valid while it lives.
#ifndef CORVEL_SRC_DOCOPT_PATTERN_H
#define CORVEL_SRC_DOCOPT_PATTERN_H

#include <docopt/docopt_value.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docopt {

class Pattern;
class LeafPattern;

using PatternList = std::vector<std::shared_ptr<Pattern>>;
using LeafList = std::vector<std::shared_ptr<LeafPattern>>;
using PatternFilter = bool (*)(Pattern const*);

// Whether two nodes are equal: the same class and, for leaves, the same name, value and
// option fields; for branches, the same number of children, equal child by child.
bool equal_nodes(Pattern const& a, Pattern const& b);

// Hash set of nodes: the hash finds the candidates, and only an equal node is the same.
struct PatternHash {
  std::size_t operator()(std::shared_ptr<Pattern> const& node) const;
};
struct PatternHashEqual {
  bool operator()(std::shared_ptr<Pattern> const& a, std::shared_ptr<Pattern> const& b) const;
};
// The distinct nodes met so far, by their hash, each hash computed once by the caller.
// Nodes with the same hash are compared, so that a collision never makes two different
// nodes one.
class UnificationSet {
 public:
  // The node held that equals node; if there is none yet, node becomes it and null is
  // returned.
  std::shared_ptr<Pattern> const* find_or_insert(std::uint64_t hash, std::shared_ptr<Pattern> const& node);
  // The held node with this hash that is_same accepts; if there is none, the empty place
  // for it, which the caller fills with the node it makes. One probe for both, and no
  // node need be made to be looked up.
  template <typename IsSame>
  std::shared_ptr<Pattern>& place_for(std::uint64_t hash, IsSame is_same) {
    make_room();
    std::size_t const mask = slots_.size() - 1;
    for (std::size_t i = start_of(hash) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (!slot.node) {
        slot.hash = hash;
        ++used_;
        return slot.node;
      }
      if (slot.hash == hash && is_same(*slot.node)) return slot.node;
    }
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::shared_ptr<Pattern> node;  // null: an empty slot
  };
  static std::size_t start_of(std::uint64_t hash) noexcept {
    return static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15ULL) >> 20);
  }
  // Keeps the table at most half full, counting the place about to be handed out.
  void make_room();

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

class Pattern {
 public:
  // The most-derived class of a node, so that hot loops can test classes without
  // dynamic_cast. Every class below sets its own; there are no other subclasses.
  enum class Kind : std::uint8_t { Argument, Command, Option, Required, Optional, OptionsShortcut, OneOrMore, Either };

  // The nodes of the subtree that pass the filter, depth first; a branch that passes
  // is returned without its descendants.
  virtual std::vector<Pattern*> flatten(PatternFilter filter) = 0;
  // Appends every leaf of the subtree, once per path that reaches it.
  virtual void gather_leaves(std::vector<LeafPattern*>& out) = 0;
  // Consumes matching leaves from left and records them in collected. On false, both
  // lists are exactly as they were, and no leaf object reachable from them has changed.
  virtual bool match(PatternList& left, LeafList& collected) const = 0;
  virtual std::string const& name() const = 0;
  virtual bool has_value() const = 0;
  // Class, name, value, option fields and children; equal hashes mean the same node.
  virtual std::size_t hash() const = 0;
  virtual ~Pattern() = default;

  std::vector<LeafPattern*> leaves();

  Kind kind() const noexcept { return kind_; }
  bool is_branch() const noexcept { return kind_ >= Kind::Required; }
  // An Argument or a Command: what a class test for Argument accepts.
  bool is_argument() const noexcept { return kind_ == Kind::Argument || kind_ == Kind::Command; }

 protected:
  explicit Pattern(Kind kind) noexcept : kind_(kind) {}
  Pattern(Pattern const&) = default;
  Pattern& operator=(Pattern const&) = default;

 private:
  Kind kind_;
};

class LeafPattern : public Pattern {
 public:
  std::vector<Pattern*> flatten(PatternFilter filter) override;
  void gather_leaves(std::vector<LeafPattern*>& out) override;
  bool match(PatternList& left, LeafList& collected) const override;
  std::string const& name() const override { return name_; }
  bool has_value() const override { return static_cast<bool>(value_); }
  std::size_t hash() const override;
  // The hash of an argument or command with this kind, name and value, without making it.
  static std::uint64_t hash_of(Kind kind, std::string const& name, value const& v);

  // The position in left of the first element this leaf matches and the leaf to
  // collect for it; a null leaf (and position 0) when nothing matches.
  virtual std::pair<std::size_t, std::shared_ptr<LeafPattern>> match_one(PatternList const& left) const = 0;
  // A new shared copy of this leaf with another value.
  virtual std::shared_ptr<LeafPattern> with_value(value v) const = 0;

  value const& get_value() const { return value_; }
  void set_value(value v) { value_ = std::move(v); }

 protected:
  LeafPattern(Kind kind, std::string name, value v) : Pattern(kind), name_(std::move(name)), value_(std::move(v)) {}

 private:
  std::string name_;
  value value_;
};

class Argument : public LeafPattern {
 public:
  explicit Argument(std::string name) : LeafPattern(Kind::Argument, std::move(name), value()) {}
  Argument(std::string name, value v) : LeafPattern(Kind::Argument, std::move(name), std::move(v)) {}

  std::pair<std::size_t, std::shared_ptr<LeafPattern>> match_one(PatternList const& left) const override;
  std::shared_ptr<LeafPattern> with_value(value v) const override;

 protected:
  Argument(Kind kind, std::string name, value v) : LeafPattern(kind, std::move(name), std::move(v)) {}
};

class Command : public Argument {
 public:
  explicit Command(std::string name) : Argument(Kind::Command, std::move(name), value(false)) {}
  Command(std::string name, value v) : Argument(Kind::Command, std::move(name), std::move(v)) {}

  std::pair<std::size_t, std::shared_ptr<LeafPattern>> match_one(PatternList const& left) const override;
  std::shared_ptr<LeafPattern> with_value(value v) const override;
};

class Option : public LeafPattern {
 public:
  // Named by the long name, or by the short name when there is no long name. An option
  // with an argument and the value false holds the empty value instead.
  Option(std::string short_name, std::string long_name, int argcount = 0, value v = value(false));
  Option(Option const&) = default;
  Option(Option&&) noexcept = default;
  Option& operator=(Option const&) = default;
  Option& operator=(Option&&) noexcept = default;

  // Reads one option description of the help text, such as "-o FILE  Output [default: x]".
  static Option from_description(std::string_view description);

  std::string const& short_name() const { return short_name_; }
  std::string const& long_name() const { return long_name_; }
  int argcount() const { return argcount_; }

  std::size_t hash() const override;
  std::pair<std::size_t, std::shared_ptr<LeafPattern>> match_one(PatternList const& left) const override;
  std::shared_ptr<LeafPattern> with_value(value v) const override;

 private:
  std::string short_name_;
  std::string long_name_;
  int argcount_;
};

class BranchPattern : public Pattern {
 public:
  std::vector<Pattern*> flatten(PatternFilter filter) override;
  void gather_leaves(std::vector<LeafPattern*>& out) override;
  // A branch has no name; asking for one is a logic error.
  std::string const& name() const override;
  bool has_value() const override { return false; }
  std::size_t hash() const override;

  // Makes equal nodes of the subtree one object: the first met (children before their
  // branch, earlier before later) is kept in the set and shared by the later ones.
  virtual void unify_identical_leaves(UnificationSet& set);
  // Normalisation before matching: unification, then counters and lists for leaves
  // that can occur more than once in one way through the pattern.
  BranchPattern& fix();
  void mark_repeated_leaves();

  PatternList const& children() const { return children_; }
  PatternList& children() { return children_; }
  void set_children(PatternList children) { children_ = std::move(children); }

 protected:
  BranchPattern(Kind kind, PatternList children) : Pattern(kind), children_(std::move(children)) {}

 private:
  PatternList children_;
};

class Required : public BranchPattern {
 public:
  static constexpr Kind class_kind = Kind::Required;
  explicit Required(PatternList children) : BranchPattern(Kind::Required, std::move(children)) {}
  bool match(PatternList& left, LeafList& collected) const override;
};

class Optional : public BranchPattern {
 public:
  static constexpr Kind class_kind = Kind::Optional;
  explicit Optional(PatternList children) : BranchPattern(Kind::Optional, std::move(children)) {}
  bool match(PatternList& left, LeafList& collected) const override;

 protected:
  Optional(Kind kind, PatternList children) : BranchPattern(kind, std::move(children)) {}
};

// Stands for "[options]": receives the described options that the usage leaves out.
class OptionsShortcut : public Optional {
 public:
  static constexpr Kind class_kind = Kind::OptionsShortcut;
  OptionsShortcut() : Optional(Kind::OptionsShortcut, PatternList()) {}
};

class OneOrMore : public BranchPattern {
 public:
  static constexpr Kind class_kind = Kind::OneOrMore;
  explicit OneOrMore(PatternList children) : BranchPattern(Kind::OneOrMore, std::move(children)) {}
  bool match(PatternList& left, LeafList& collected) const override;
};

class Either : public BranchPattern {
 public:
  static constexpr Kind class_kind = Kind::Either;
  explicit Either(PatternList children) : BranchPattern(Kind::Either, std::move(children)) {}
  bool match(PatternList& left, LeafList& collected) const override;
};

// The hash code of the node's most-derived class, with which its hash starts.
std::uint64_t class_code(Pattern const& node);
std::uint64_t class_code(Pattern::Kind kind);

// The distinct nodes of the subtree that pass the filter, each once however many paths
// reach it, in the order of their first occurrence in flatten; a branch that passes is
// returned without its descendants.
std::vector<Pattern*> flatten_distinct(Pattern& root, PatternFilter filter);
// Each leaf object of the subtree once, latest first by the position of its last
// occurrence in leaves(). Costs one visit per node, not one per path.
std::vector<LeafPattern*> leaves_by_last_occurrence(Pattern& root);

// Class tests used as flatten filters; both reject null.
bool is_option(Pattern const* node);
bool is_options_shortcut(Pattern const* node);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_PATTERN_H
