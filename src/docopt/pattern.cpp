// The pattern tree's construction, traversal (flatten, leaves), naming and hashing.
// Matching lives in match.cpp and normalisation in normalise.cpp.
#include "docopt/pattern.h"

#include <stdexcept>
#include <typeinfo>

namespace docopt {

namespace {

std::uint64_t class_code(Pattern const& node) { return typeid(node).hash_code(); }

std::uint64_t string_hash(std::string const& text) { return std::hash<std::string>()(text); }

}  // namespace

std::size_t PatternHash::operator()(std::shared_ptr<Pattern> const& node) const { return node->hash(); }

bool PatternHashEqual::operator()(std::shared_ptr<Pattern> const& a, std::shared_ptr<Pattern> const& b) const {
  return a->hash() == b->hash();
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

std::size_t LeafPattern::hash() const {
  std::uint64_t h = hash_combine(class_code(*this), string_hash(name_));
  return hash_combine(h, std::hash<value>()(value_));
}

Option::Option(std::string short_name, std::string long_name, int argcount, value v)
    : LeafPattern(long_name.empty() ? short_name : long_name,
                  (argcount != 0 && v.is_bool() && !v.as_bool()) ? value() : std::move(v)),
      short_name_(std::move(short_name)),
      long_name_(std::move(long_name)),
      argcount_(argcount) {}

std::size_t Option::hash() const {
  std::uint64_t h = LeafPattern::hash();
  h = hash_combine(h, string_hash(short_name_));
  h = hash_combine(h, string_hash(long_name_));
  return hash_combine(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(argcount_)));
}

std::shared_ptr<LeafPattern> Argument::with_value(value v) const {
  return std::make_shared<Argument>(name(), std::move(v));
}

std::shared_ptr<LeafPattern> Command::with_value(value v) const {
  return std::make_shared<Command>(name(), std::move(v));
}

std::shared_ptr<LeafPattern> Option::with_value(value v) const {
  auto copy = std::make_shared<Option>(*this);
  copy->set_value(std::move(v));
  return copy;
}

// ---- branches ----------------------------------------------------------------------

std::vector<Pattern*> BranchPattern::flatten(PatternFilter filter) {
  if (filter(this)) return {this};
  std::vector<Pattern*> result;
  for (auto const& child : children_) {
    auto const part = child->flatten(filter);
    result.insert(result.end(), part.begin(), part.end());
  }
  return result;
}

void BranchPattern::gather_leaves(std::vector<LeafPattern*>& out) {
  for (auto const& child : children_) child->gather_leaves(out);
}

std::string const& BranchPattern::name() const {
  throw std::runtime_error("Logic error: name() shouldnt be called on a BranchPattern");
}

std::size_t BranchPattern::hash() const {
  std::uint64_t h = hash_combine(class_code(*this), children_.size());
  for (auto const& child : children_) h = hash_combine(h, child->hash());
  return h;
}

bool is_option(Pattern const* node) { return dynamic_cast<Option const*>(node) != nullptr; }

bool is_options_shortcut(Pattern const* node) {
  return dynamic_cast<OptionsShortcut const*>(node) != nullptr;
}

}  // namespace docopt
