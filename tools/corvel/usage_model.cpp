// The tool's help model, read through the library's model of the help text: the usage's
// nodes as UsageNodes (a shared node made once, whatever the number of places it stands
// at), and each option of the usage once, with what marking made of it and what its
// description says.
#include "usage_model.h"

#include "help_text_model.h"

#include <docopt/docopt.h>

#include <map>
#include <string_view>
#include <tuple>

namespace corvel::cli {

namespace {

using Node = docopt::model::Node;

class TreeCopy {
 public:
  TreeCopy(docopt::model::HelpTextModel const& help, std::string_view doc, HelpModel& model)
      : help_(help), doc_(doc), model_(model), made_(help.nodes.size(), unmade) {}

  // The node's index in model_.nodes, made on its first visit.
  std::size_t copy(std::uint32_t id) {
    if (made_[id] != unmade) return made_[id];
    Node const& node = help_.nodes[id];
    UsageNode out;
    switch (node.kind) {
      case Node::Kind::Command: out.kind = UsageNode::Kind::command; break;
      case Node::Kind::Argument: out.kind = UsageNode::Kind::argument; break;
      case Node::Kind::Option:
        out.kind = UsageNode::Kind::option;
        out.option = option_entry(node);
        return keep(id, std::move(out));
      case Node::Kind::Required: out.kind = UsageNode::Kind::sequence; break;
      case Node::Kind::Optional:
      case Node::Kind::OptionsShortcut: out.kind = UsageNode::Kind::optional; break;
      case Node::Kind::OneOrMore: out.kind = UsageNode::Kind::one_or_more; break;
      case Node::Kind::Either: out.kind = UsageNode::Kind::either; break;
    }
    if (node.is_leaf()) {
      out.name = node.name;
    } else {
      for (std::uint32_t child : node.children) out.children.push_back(copy(child));
    }
    return keep(id, std::move(out));
  }

 private:
  static constexpr std::size_t unmade = static_cast<std::size_t>(-1);

  std::size_t keep(std::uint32_t id, UsageNode node) {
    model_.nodes.push_back(std::move(node));
    return made_[id] = model_.nodes.size() - 1;
  }

  std::string explanation_of(docopt::model::Option const& option) const {
    return option.described ? one_line(option.explanation.in(doc_)) : std::string();
  }

  std::size_t option_entry(Node const& leaf) {
    docopt::model::Option const& option = help_.options[leaf.option];
    auto const key = std::make_tuple(option.short_name, option.long_name, option.argcount);
    auto const [held, inserted] = entries_.emplace(key, model_.options.size());
    if (!inserted) return held->second;
    OptionModel entry;
    entry.short_name = option.short_name;
    entry.long_name = option.long_name;
    entry.key = option.name();
    entry.takes_argument = option.argcount > 0;
    // Repeat marking made a repeatable option a counter or a list.
    docopt::value const& v = leaf.value;
    entry.repeatable = v.is_long() || v.is_string_list();
    if (v.is_string()) entry.defaults.push_back(v.as_string());
    if (v.is_string_list()) entry.defaults = v.as_string_list();
    entry.argument_name = option.argument;
    entry.description = explanation_of(option);
    model_.options.push_back(std::move(entry));
    return held->second;
  }

  docopt::model::HelpTextModel const& help_;
  std::string_view doc_;
  HelpModel& model_;
  std::vector<std::size_t> made_;  // by node of help_: its index in model_.nodes, or unmade
  std::map<std::tuple<std::string, std::string, int>, std::size_t> entries_;
};

}  // namespace

std::string one_line(std::string_view text) {
  std::string line;
  for (char const c : text) {
    bool const blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (!blank)
      line += c;
    else if (!line.empty() && line.back() != ' ')
      line += ' ';
  }
  if (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

HelpModel read_help_model(std::string const& doc) {
  docopt::model::HelpTextModel const help = docopt::model::build_help_text_model(doc);
  if (!help.compiled()) throw docopt::DocoptLanguageError(help.language_error->message);
  HelpModel model;
  model.program = help.program;
  model.usage_section = std::string(help.usage_section(doc));
  model.root = TreeCopy(help, doc, model).copy(help.root);
  return model;
}

}  // namespace corvel::cli
