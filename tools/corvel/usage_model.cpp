// The adapter from the library's internal stages to the tool's plain help model: the
// help text is compiled as a parse compiles it (sections, option descriptions, the
// usage with its "[options]" filled and its repeated leaves marked), and the usage's
// nodes are copied out into UsageNode trees. This is the only file of the tool that uses
// internal headers.
#include "usage_model.h"

#include "docopt/entry/driver.h"
#include "docopt/help_text/find_help_sections.h"
#include "docopt/usage/mark_repeated_leaves.h"
#include "docopt/common/string_utils.h"
#include "docopt/usage/usage.h"

#include <map>
#include <string_view>
#include <tuple>

namespace corvel::cli {

namespace {

using docopt::Kind;

// The usage compiled as a parse compiles it, with its repeated leaves marked.
void read_usage(std::string const& doc, docopt::Usage& usage) {
  docopt::compile_usage(doc, usage);
  docopt::mark_repeated_leaves(usage);
}

// An option's argument name is in its description ("-o FILE, --output=FILE") or in a
// usage word ("--output=<file>"): the first word of the names that is not an option.
using ArgumentNames = std::map<std::string, std::string>;  // option name -> argument name

void note_argument_name(std::string_view names, ArgumentNames& found) {
  std::vector<std::string> options;
  std::string argument;
  std::size_t position = 0;
  while (position < names.size()) {
    std::size_t const end = std::min(names.find_first_of(" \t,=", position), names.size());
    std::string_view const word = names.substr(position, end - position);
    position = end + 1;
    if (word.empty()) continue;
    if (word.front() == '-')
      options.emplace_back(word);
    else if (argument.empty())
      argument = std::string(word);
  }
  if (argument.empty()) return;
  for (std::string const& option : options) found.emplace(option, argument);
}

ArgumentNames argument_names(std::string const& doc, std::string const& usage_section) {
  ArgumentNames found;
  for (std::string_view const section : docopt::find_sections("options:", doc)) {
    std::size_t const colon = section.find(':');
    std::string_view const body = section.substr(colon == std::string_view::npos ? 0 : colon + 1);
    std::size_t position = 0;
    while (position < body.size()) {
      std::size_t const end = std::min(body.find('\n', position), body.size());
      std::string_view line = body.substr(position, end - position);
      position = end + 1;
      line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
      if (line.empty() || line.front() != '-') continue;
      note_argument_name(line.substr(0, line.find("  ")), found);
    }
  }
  std::size_t position = 0;
  std::string_view const usage = usage_section;
  for (std::string_view word = docopt::next_word(usage, position); !word.empty();
       word = docopt::next_word(usage, position)) {
    word.remove_prefix(std::min(word.find_first_not_of("[(|"), word.size()));
    std::size_t const equals = word.find('=');
    if (word.substr(0, 2) != "--" || equals == std::string_view::npos) continue;
    std::string_view argument = word.substr(equals + 1);
    argument = argument.substr(0, std::min(argument.find_first_of("[]()|"), argument.find("...")));
    if (!argument.empty()) found.emplace(std::string(word.substr(0, equals)), std::string(argument));
  }
  return found;
}

class TreeCopy {
 public:
  TreeCopy(docopt::Usage const& usage, HelpModel& model, ArgumentNames const& argument_names)
      : usage_(usage), model_(model), argument_names_(argument_names) {}

  UsageNode copy(std::uint32_t id) {
    docopt::Node const& node = usage_.node(id);
    UsageNode out;
    switch (node.kind) {
      case Kind::Command: out.kind = UsageNode::Kind::command; break;
      case Kind::Argument: out.kind = UsageNode::Kind::argument; break;
      case Kind::Option:
        out.kind = UsageNode::Kind::option;
        out.option = option_entry(usage_.leaf_of(node));
        return out;
      case Kind::Required: out.kind = UsageNode::Kind::sequence; break;
      case Kind::Optional:
      case Kind::OptionsShortcut: out.kind = UsageNode::Kind::optional; break;
      case Kind::OneOrMore: out.kind = UsageNode::Kind::one_or_more; break;
      case Kind::Either: out.kind = UsageNode::Kind::either; break;
    }
    if (docopt::is_branch(node.kind)) {
      for (std::uint32_t c = node.first; c < node.first + node.count; ++c)
        out.children.push_back(copy(usage_.children[c]));
    } else {
      out.name = std::string(usage_.name(usage_.leaf_of(node).name));
    }
    return out;
  }

 private:
  std::size_t option_entry(docopt::Leaf const& leaf) {
    docopt::OptionEntry const& option = usage_.options[leaf.option];
    auto const key = std::make_tuple(std::string(option.short_name), std::string(option.long_name), option.argcount);
    auto const [held, inserted] = entries_.emplace(key, model_.options.size());
    if (!inserted) return held->second;
    OptionModel entry;
    entry.short_name = std::get<0>(key);
    entry.long_name = std::get<1>(key);
    entry.takes_argument = option.argcount > 0;
    // Repeat marking made a repeatable option a counter or a list.
    docopt::value const& v = leaf.value;
    entry.repeatable = v.is_long() || v.is_string_list();
    if (v.is_string()) entry.defaults.push_back(v.as_string());
    if (v.is_string_list()) entry.defaults = v.as_string_list();
    for (std::string const* name : {&entry.long_name, &entry.short_name}) {
      auto const argument = argument_names_.find(*name);
      if (entry.argument_name.empty() && argument != argument_names_.end()) entry.argument_name = argument->second;
    }
    model_.options.push_back(std::move(entry));
    return held->second;
  }

  docopt::Usage const& usage_;
  HelpModel& model_;
  ArgumentNames const& argument_names_;
  std::map<std::tuple<std::string, std::string, int>, std::size_t> entries_;
};

}  // namespace

HelpModel read_help_model(std::string const& doc) {
  docopt::Usage usage;
  read_usage(doc, usage);
  HelpModel model;
  std::string_view const section = docopt::find_sections("usage:", doc).front();
  model.usage_section = std::string(section);
  std::size_t position = section.find(':');
  if (position != std::string_view::npos) {
    ++position;
    model.program = std::string(docopt::next_word(section, position));
  }
  ArgumentNames const names = argument_names(doc, model.usage_section);
  model.usage = TreeCopy(usage, model, names).copy(usage.root);
  return model;
}

}  // namespace corvel::cli
