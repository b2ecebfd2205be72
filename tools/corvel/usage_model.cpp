// The adapter from the library's internal stages to the tool's plain help model: the
// help text is read as a parse reads it (sections, option descriptions, the usage
// pattern with its "[options]" filled and normalised), and the pattern is copied out
// into UsageNode trees. This is the only file of the tool that uses internal headers.
#include "usage_model.h"

#include "docopt/driver.h"
#include "docopt/help_sections.h"
#include "docopt/string_utils.h"
#include "docopt/tokens.h"
#include "docopt/usage_grammar.h"

#include <docopt/docopt.h>

#include <map>
#include <memory>
#include <string_view>
#include <tuple>

namespace corvel::cli {

namespace {

using docopt::Pattern;

struct ReadPattern {
  std::string section;
  std::vector<docopt::Option> options;
  std::shared_ptr<docopt::Required> pattern;
};

ReadPattern read_pattern(std::string const& doc) {
  try {
    std::vector<std::string> sections = docopt::find_sections("usage:", doc);
    if (sections.empty()) throw docopt::DocoptLanguageError("'usage:' (case-insensitive) not found.");
    if (sections.size() > 1) throw docopt::DocoptLanguageError("More than one 'usage:' (case-insensitive).");
    ReadPattern read;
    read.section = std::move(sections.front());
    read.options = docopt::parse_option_descriptions(doc);
    std::size_t const described = read.options.size();
    read.pattern = docopt::parse_usage_pattern(docopt::build_formal_usage(read.section), read.options);
    docopt::fill_options_shortcuts(*read.pattern, std::move(read.options), described);
    read.pattern->fix();
    return read;
  } catch (::Tokens::OptionError const& error) {
    throw docopt::DocoptLanguageError(error.what());
  }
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
  for (std::string const& section : docopt::find_sections("options:", doc)) {
    std::size_t const colon = section.find(':');
    std::string_view const body = std::string_view(section).substr(colon == std::string::npos ? 0 : colon + 1);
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
  TreeCopy(HelpModel& model, ArgumentNames const& argument_names) : model_(model), argument_names_(argument_names) {}

  UsageNode copy(Pattern const& node) {
    UsageNode out;
    switch (node.kind()) {
      case Pattern::Kind::Command: out.kind = UsageNode::Kind::command; break;
      case Pattern::Kind::Argument: out.kind = UsageNode::Kind::argument; break;
      case Pattern::Kind::Option:
        out.kind = UsageNode::Kind::option;
        out.option = option_entry(static_cast<docopt::Option const&>(node));
        return out;
      case Pattern::Kind::Required: out.kind = UsageNode::Kind::sequence; break;
      case Pattern::Kind::Optional:
      case Pattern::Kind::OptionsShortcut: out.kind = UsageNode::Kind::optional; break;
      case Pattern::Kind::OneOrMore: out.kind = UsageNode::Kind::one_or_more; break;
      case Pattern::Kind::Either: out.kind = UsageNode::Kind::either; break;
    }
    if (node.is_branch()) {
      for (auto const& child : static_cast<docopt::BranchPattern const&>(node).children())
        out.children.push_back(copy(*child));
    } else {
      out.name = node.name();
    }
    return out;
  }

 private:
  std::size_t option_entry(docopt::Option const& option) {
    auto const key = std::make_tuple(option.short_name(), option.long_name(), option.argcount());
    auto const [held, inserted] = entries_.emplace(key, model_.options.size());
    if (!inserted) return held->second;
    OptionModel entry;
    entry.short_name = option.short_name();
    entry.long_name = option.long_name();
    entry.takes_argument = option.argcount() > 0;
    // Normalisation made a repeatable option a counter or a list.
    docopt::value const& v = option.get_value();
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

  HelpModel& model_;
  ArgumentNames const& argument_names_;
  std::map<std::tuple<std::string, std::string, int>, std::size_t> entries_;
};

}  // namespace

HelpModel read_help_model(std::string const& doc) {
  ReadPattern const read = read_pattern(doc);
  HelpModel model;
  model.usage_section = read.section;
  std::size_t position = read.section.find(':');
  if (position != std::string::npos) {
    ++position;
    model.program = std::string(docopt::next_word(read.section, position));
  }
  ArgumentNames const names = argument_names(doc, read.section);
  model.usage = TreeCopy(model, names).copy(*read.pattern);
  return model;
}

}  // namespace corvel::cli
