// The pattern tree's construction, traversal (flatten, leaves), naming and hashing.
// Matching lives in match.cpp and normalisation in normalise.cpp.
#include "docopt/pattern.h"

#include <stdexcept>
#include <unordered_set>
#include <typeinfo>

namespace docopt {

// The library's type information hashes the class name on every call, so the codes
// are read once.
std::uint64_t class_code(Pattern const& node) { return class_code(node.kind()); }

std::uint64_t class_code(Pattern::Kind kind) {
  // Indexed by the numeric value of Kind, so the entries must stand in the order of the
  // enumerators: Kind::Option is 2 and reads the third entry. The lookup has no range check, so a
  // new enumerator needs its entry at the same position.
  static std::uint64_t const codes[] = {
      typeid(Argument).hash_code(),        typeid(Command).hash_code(),   typeid(Option).hash_code(),
      typeid(Required).hash_code(),        typeid(Optional).hash_code(),  typeid(OptionsShortcut).hash_code(),
      typeid(OneOrMore).hash_code(),       typeid(Either).hash_code(),
  };
  return codes[static_cast<std::size_t>(kind)];
}

namespace {

// The filter is asked before the branch test, so the starting node can itself be the whole result.
// A node reached along two paths is appended twice; flatten_distinct avoids that.
void flatten_into(Pattern* node, PatternFilter filter, std::vector<Pattern*>& out) {
  if (filter(node)) {
    out.push_back(node);
    return;
  }
  if (!node->is_branch()) return;
  // The cast relies on is_branch, which compares the kind with Required, so the leaf kinds must
  // stay before Required in the enum.
  for (auto const& child : static_cast<BranchPattern*>(node)->children()) flatten_into(child.get(), filter, out);
}

void gather_into(Pattern* node, std::vector<LeafPattern*>& out) {
  if (!node->is_branch()) {
    out.push_back(static_cast<LeafPattern*>(node));
    return;
  }
  for (auto const& child : static_cast<BranchPattern*>(node)->children()) gather_into(child.get(), out);
}

std::uint64_t string_hash(std::string const& text) { return std::hash<std::string>()(text); }

}  // namespace

std::size_t PatternHash::operator()(std::shared_ptr<Pattern> const& node) const { return node->hash(); }

bool PatternHashEqual::operator()(std::shared_ptr<Pattern> const& a, std::shared_ptr<Pattern> const& b) const {
  return equal_nodes(*a, *b);
}

bool equal_nodes(Pattern const& a, Pattern const& b) {
  // Ends the comparison at once for a shared subtree instead of walking it.
  if (&a == &b) return true;
  if (a.kind() != b.kind()) return false;
  if (a.is_branch()) {
    PatternList const& x = static_cast<BranchPattern const&>(a).children();
    PatternList const& y = static_cast<BranchPattern const&>(b).children();
    if (x.size() != y.size()) return false;
    // Children are compared by position, so the same children in another order make a different
    // branch.
    for (std::size_t i = 0; i < x.size(); ++i)
      if (!equal_nodes(*x[i], *y[i])) return false;
    return true;
  }
  auto const& p = static_cast<LeafPattern const&>(a);
  auto const& q = static_cast<LeafPattern const&>(b);
  if (p.name() != q.name() || p.get_value() != q.get_value()) return false;
  if (a.kind() != Pattern::Kind::Option) return true;
  auto const& o = static_cast<Option const&>(a);
  auto const& r = static_cast<Option const&>(b);
  return o.short_name() == r.short_name() && o.long_name() == r.long_name() && o.argcount() == r.argcount();
}

std::vector<LeafPattern*> Pattern::leaves() {
  std::vector<LeafPattern*> result;
  gather_leaves(result);
  return result;
}

// ---- leaves ------------------------------------------------------------------------

std::vector<Pattern*> LeafPattern::flatten(PatternFilter filter) {
  if (filter(this)) return {this};
  return {};
}

void LeafPattern::gather_leaves(std::vector<LeafPattern*>& out) { out.push_back(this); }

// Goes through hash_of so that a hash computed before a leaf is made equals the one the leaf
// reports. The value takes part, so set_value changes the hash and a node already filed in a hash
// set must not be altered that way.
std::size_t LeafPattern::hash() const { return hash_of(kind(), name_, value_); }

std::uint64_t LeafPattern::hash_of(Kind kind, std::string const& name, value const& v) {
  std::uint64_t h = hash_combine(class_code(kind), string_hash(name));
  return hash_combine(h, std::hash<value>()(v));
}

// The base is initialised before the members, so both names are still intact when the name is
// chosen and are moved from only afterwards. With "-o", "--output" and argcount 1, the name is
// "--output" and the default false becomes the empty value; with argcount 0 it stays false.
Option::Option(std::string short_name, std::string long_name, int argcount, value v)
    : LeafPattern(Kind::Option, long_name.empty() ? short_name : long_name,
                  (argcount != 0 && v.is_bool() && !v.as_bool()) ? value() : std::move(v)),
      short_name_(std::move(short_name)),
      long_name_(std::move(long_name)),
      argcount_(argcount) {}

std::size_t Option::hash() const {
  // The name is the long or the short name, so its hash is one of theirs.
  std::uint64_t const name_hash = string_hash(name());
  // For "-o" and "--output" only "-o" is hashed here, as the long name's hash is already known
  // from the name.
  std::uint64_t const short_hash = short_name_ == name() ? name_hash : string_hash(short_name_);
  std::uint64_t const long_hash = long_name_ == name() ? name_hash : string_hash(long_name_);
  std::uint64_t h = hash_combine(class_code(*this), name_hash);
  h = hash_combine(h, std::hash<value>()(get_value()));
  h = hash_combine(h, short_hash);
  h = hash_combine(h, long_hash);
  return hash_combine(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(argcount_)));
}

std::shared_ptr<LeafPattern> Argument::with_value(value v) const {
  return std::make_shared<Argument>(name(), std::move(v));
}

// Needed although Command derives from Argument: the inherited version would return a node of kind
// Argument.
std::shared_ptr<LeafPattern> Command::with_value(value v) const {
  return std::make_shared<Command>(name(), std::move(v));
}

std::shared_ptr<LeafPattern> Option::with_value(value v) const {
  // Copying keeps both names and argcount, and set_value bypasses the constructor's replacement,
  // so false given to an option with an argument stays false.
  auto copy = std::make_shared<Option>(*this);
  copy->set_value(std::move(v));
  return copy;
}

// ---- branches ----------------------------------------------------------------------

std::vector<Pattern*> BranchPattern::flatten(PatternFilter filter) {
  std::vector<Pattern*> result;
  flatten_into(this, filter, result);
  return result;
}

void BranchPattern::gather_leaves(std::vector<LeafPattern*>& out) {
  for (auto const& child : children_) gather_into(child.get(), out);
}

std::string const& BranchPattern::name() const {
  throw std::runtime_error("Logic error: name() shouldnt be called on a BranchPattern");
}

// Nothing is cached: each call hashes the whole subtree again, and a shared child once per path.
std::size_t BranchPattern::hash() const {
  std::uint64_t h = hash_combine(class_code(*this), children_.size());
  for (auto const& child : children_) h = hash_combine(h, child->hash());
  return h;
}

namespace {

// Depth first over a graph whose nodes may be reached along many paths, entering each
// node once. Only a node held in several places can be reached again: one held once is
// reached as often as its one holder, which is entered once.
class DistinctWalk {
 public:
  // Whether node is met for the first time.
  bool first_visit(std::shared_ptr<Pattern> const& node) {
    // An extra owner outside the tree only costs a set insertion, never a wrong answer. A node
    // held by two branches has a count of at least 2: its first insertion succeeds and its second
    // fails.
    return node.use_count() == 1 || seen_.insert(node.get()).second;
  }

 private:
  std::unordered_set<Pattern const*> seen_;
};

void flatten_distinct_into(std::shared_ptr<Pattern> const& node, PatternFilter filter, DistinctWalk& walk,
                           std::vector<Pattern*>& out) {
  // Must come before the filter, or a shared node that passes would be listed once per path.
  if (!walk.first_visit(node)) return;
  if (filter(node.get())) {
    out.push_back(node.get());
    // The descendants are not marked as seen, so they can still be listed when another path
    // reaches them outside this branch.
    return;
  }
  if (!node->is_branch()) return;
  for (auto const& child : static_cast<BranchPattern&>(*node).children()) flatten_distinct_into(child, filter, walk, out);
}

// Children last to first: the leaves come in the reverse order of leaves(), so the
// first meeting of a leaf is its last occurrence there, and a node met again holds only
// leaves met before.
void last_occurrences_into(std::shared_ptr<Pattern> const& node, DistinctWalk& walk, std::vector<LeafPattern*>& out) {
  if (!walk.first_visit(node)) return;
  if (!node->is_branch()) {
    out.push_back(static_cast<LeafPattern*>(node.get()));
    return;
  }
  PatternList const& children = static_cast<BranchPattern&>(*node).children();
  // With the same leaf object a in children a, b, a, the walk meets a, then b, then skips a,
  // giving a, b.
  for (auto it = children.rbegin(); it != children.rend(); ++it) last_occurrences_into(*it, walk, out);
}

}  // namespace

std::vector<Pattern*> flatten_distinct(Pattern& root, PatternFilter filter) {
  std::vector<Pattern*> result;
  // The root comes as a plain reference without a shared_ptr, so it is tested apart from the walk.
  // The graph is acyclic, so it cannot turn up again below itself.
  if (filter(&root)) return {&root};
  if (!root.is_branch()) return result;
  DistinctWalk walk;
  for (auto const& child : static_cast<BranchPattern&>(root).children()) flatten_distinct_into(child, filter, walk, result);
  return result;
}

std::vector<LeafPattern*> leaves_by_last_occurrence(Pattern& root) {
  std::vector<LeafPattern*> result;
  if (!root.is_branch()) return {static_cast<LeafPattern*>(&root)};
  // One walk serves all the children, so that a leaf shared between siblings is still listed once.
  DistinctWalk walk;
  PatternList const& children = static_cast<BranchPattern&>(root).children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) last_occurrences_into(*it, walk, result);
  return result;
}

bool is_option(Pattern const* node) { return node && node->kind() == Pattern::Kind::Option; }

// Compares the exact kind, so a plain Optional is rejected although OptionsShortcut derives from
// it.
bool is_options_shortcut(Pattern const* node) { return node && node->kind() == Pattern::Kind::OptionsShortcut; }

}  // namespace docopt
