// The model's nodes as NodeNeeds reads them (node_needs.h), so that diagnose's tracer and
// lint judge what a node needs as matching does. A leaf's name is its number among the
// names of the model's leaves (LeafNames).
#ifndef CORVEL_SRC_DOCOPT_EXPLAIN_MODEL_TREE_H
#define CORVEL_SRC_DOCOPT_EXPLAIN_MODEL_TREE_H

#include "docopt/match/node_needs.h"
#include "docopt/model/help_text_model.h"
#include "docopt/usage/usage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace docopt {

// The names of the model's leaves, numbered in node order.
struct LeafNames {
  explicit LeafNames(model::HelpTextModel const& help) : of_node(help.nodes.size(), 0) {
    for (std::size_t n = 0; n < help.nodes.size(); ++n) {
      if (!help.nodes[n].is_leaf()) continue;
      of_node[n] = number.emplace(help.nodes[n].name, static_cast<std::uint32_t>(number.size())).first->second;
    }
  }
  std::vector<std::uint32_t> of_node;                           // per leaf node: its name's number
  std::unordered_map<std::string_view, std::uint32_t> number;  // by name
};

class ModelTree {
 public:
  ModelTree(model::HelpTextModel const& help, LeafNames const& names) : help_(&help), names_(&names) {}
  std::size_t size() const noexcept { return help_->nodes.size(); }
  Kind kind(std::uint32_t id) const {
    switch (help_->nodes[id].kind) {
      case model::Node::Kind::Required: return Kind::Required;
      case model::Node::Kind::Optional: return Kind::Optional;
      case model::Node::Kind::OptionsShortcut: return Kind::OptionsShortcut;
      case model::Node::Kind::OneOrMore: return Kind::OneOrMore;
      case model::Node::Kind::Either: return Kind::Either;
      case model::Node::Kind::Command: return Kind::Command;
      case model::Node::Kind::Argument: return Kind::Argument;
      case model::Node::Kind::Option: return Kind::Option;
    }
    return Kind::Required;
  }
  std::uint32_t count(std::uint32_t id) const { return static_cast<std::uint32_t>(help_->nodes[id].children.size()); }
  std::uint32_t child(std::uint32_t id, std::uint32_t i) const { return help_->nodes[id].children[i]; }
  std::uint32_t name(std::uint32_t id) const { return names_->of_node[id]; }

 private:
  model::HelpTextModel const* help_;
  LeafNames const* names_;
};

using ModelNeeds = BasicNodeNeeds<ModelTree>;

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_EXPLAIN_MODEL_TREE_H
