// build_help_text_model: the one builder of the model. The help text is read by the
// parser's own readers (the section finder, the option-description reader, the usage
// lexer) and compiled as a parse compiles it (compile_usage, then the marking of
// repeated leaves); the results are copied into the plain structures of the model.
#include "docopt/model/help_text_model.h"

#include "docopt/common/parse_error.h"
#include "docopt/common/scanners.h"
#include "docopt/common/string_utils.h"
#include "docopt/entry/driver.h"
#include "docopt/help_text/find_help_sections.h"
#include "docopt/usage/usage_lexer.h"
#include "docopt/usage/mark_repeated_leaves.h"
#include "docopt/usage/option_resolution.h"
#include "docopt/usage/usage.h"

#include <utility>

namespace docopt::model {

namespace {

std::size_t offset_in(std::string_view doc, std::string_view part) {
  return static_cast<std::size_t>(part.data() - doc.data());
}

bool lies_in(std::string_view doc, std::string_view part) {
  return !part.empty() && part.data() >= doc.data() && part.data() + part.size() <= doc.data() + doc.size();
}

std::vector<Place> section_places(std::string_view heading, std::string_view doc) {
  std::vector<Place> places;
  for (std::string_view const section : find_sections(heading, doc)) {
    std::size_t const begin = offset_in(doc, section);
    places.push_back(Place{begin, begin + section.size()});
  }
  return places;
}

Option option_of(OptionDescription const& read) {
  Option option;
  option.short_name = std::string(read.short_name);
  option.long_name = std::string(read.long_name);
  option.argcount = read.argcount;
  option.has_default = read.has_default;
  if (read.has_default) option.default_text = std::string(read.default_text);
  return option;
}

// The words of a description's names, on its first line, that are no option names.
std::vector<std::string> name_words_of(std::string_view description) {
  std::vector<std::string> words;
  std::string_view names = description.substr(0, description.find('\n'));
  names = names.substr(0, names.find("  "));
  std::size_t position = 0;
  while (position < names.size()) {
    std::size_t const end = std::min(names.find_first_of(" \t,=", position), names.size());
    std::string_view const word = names.substr(position, end - position);
    position = end + 1;
    if (!word.empty() && word.front() != '-') words.emplace_back(word);
  }
  return words;
}

// The descriptions of the "options:" sections, in text order, each with its place.
void read_descriptions(std::string_view doc, HelpTextModel& model) {
  for (Place const& section : model.options_sections) {
    std::string_view const text = section.in(doc);
    std::size_t const colon = text.find(':');
    std::size_t const body_begin = colon == std::string_view::npos ? 0 : colon + 1;
    std::string_view const body = text.substr(body_begin);
    auto descriptions = scan::matches(scan::DescriptionSplitter(body));
    while (descriptions.next()) {
      scan::Span const& span = descriptions.match()[1];
      std::string_view const description = span.in(body);
      if (!starts_with(description, "-")) continue;
      Option option = option_of(read_option_description(description));
      option.name_words = name_words_of(description);
      if (option.argcount != 0 && !option.name_words.empty()) option.argument = option.name_words.front();
      option.described = true;
      std::size_t const begin = section.begin + body_begin + span.begin;
      option.description = Place{begin, begin + span.size()};
      std::size_t const split = description.find("  ");
      option.explanation = split == std::string_view::npos ? Place{option.description.end, option.description.end}
                                                           : Place{begin + split, option.description.end};
      model.options.push_back(std::move(option));
    }
  }
}

UsageToken::Kind kind_of(UsageTokenKind kind) {
  switch (kind) {
    case UsageTokenKind::open_optional: return UsageToken::Kind::open_optional;
    case UsageTokenKind::open_required: return UsageToken::Kind::open_required;
    case UsageTokenKind::close_optional: return UsageToken::Kind::close_optional;
    case UsageTokenKind::close_required: return UsageToken::Kind::close_required;
    case UsageTokenKind::bar: return UsageToken::Kind::bar;
    case UsageTokenKind::dots: return UsageToken::Kind::dots;
    default: return UsageToken::Kind::word;
  }
}

// The tokens of the usage section as the usage lexer cuts them, each line wrapped in
// "(" and ")". A bracket that the lines add stands at its line's program name (an
// opening) or at the token before it (a closing); a word that the lexer had to respell
// stands where the token before it ends.
void read_usage_tokens(std::string_view doc, HelpTextModel& model, std::vector<std::size_t>& line_offsets) {
  if (model.usage_sections.empty()) return;
  std::string_view const section = model.usage_sections.front().in(doc);
  std::size_t position = section.find(':');
  if (position == std::string_view::npos) return;
  ++position;
  std::string_view const program = next_word(section, position);
  model.program = std::string(program);
  std::string spill;
  UsageLexer lexer(section, spill);
  std::size_t last = program.empty() ? offset_in(doc, section) + position : offset_in(doc, program);
  std::size_t last_end = last + program.size();
  auto const add = [&](UsageToken::Kind kind, std::string_view text, std::size_t offset, bool line_end = false) {
    model.usage_tokens.push_back(UsageToken{kind, std::string(text), offset, line_end});
  };
  line_offsets.push_back(last);
  for (docopt::UsageToken token = lexer.next(); token.kind != UsageTokenKind::end; token = lexer.next()) {
    std::string_view const text = token.text();
    if (token.kind == UsageTokenKind::program_break) {
      std::size_t const at = doc.find(program, last_end);
      line_offsets.push_back(at);
      add(UsageToken::Kind::close_required, ")", last, true);
      add(UsageToken::Kind::bar, "|", at);
      add(UsageToken::Kind::open_required, "(", at);
      last = at;
      last_end = at + program.size();
      continue;
    }
    bool const in_doc = lies_in(doc, text);
    std::size_t const offset = in_doc ? offset_in(doc, text) : last_end;
    bool const closing_line = !in_doc && token.kind == UsageTokenKind::close_required;
    add(kind_of(token.kind), text, closing_line ? last : offset, closing_line);
    if (in_doc) {
      last = offset;
      last_end = offset + text.size();
    }
  }
}

Node::Kind kind_of(Kind kind) {
  switch (kind) {
    case Kind::Argument: return Node::Kind::Argument;
    case Kind::Command: return Node::Kind::Command;
    case Kind::Option: return Node::Kind::Option;
    case Kind::Required: return Node::Kind::Required;
    case Kind::Optional: return Node::Kind::Optional;
    case Kind::OptionsShortcut: return Node::Kind::OptionsShortcut;
    case Kind::OneOrMore: return Node::Kind::OneOrMore;
    case Kind::Either: return Node::Kind::Either;
  }
  return Node::Kind::Required;
}

LanguageFault::Kind kind_of(ParseError::Kind kind) {
  using From = ParseError::Kind;
  using To = LanguageFault::Kind;
  switch (kind) {
    case From::usage_not_found: return To::usage_not_found;
    case From::more_than_one_usage: return To::more_than_one_usage;
    case From::not_a_unique_prefix: return To::not_a_unique_prefix;
    case From::specified_ambiguously: return To::specified_ambiguously;
    case From::must_not_have_argument: return To::must_not_have_argument;
    case From::requires_argument: return To::requires_argument;
    case From::mismatched_bracket: return To::mismatched_bracket;
    case From::nested_too_deeply: return To::nested_too_deeply;
    case From::unexpected_ending: return To::unexpected_ending;
  }
  return To::usage_not_found;
}

// The nodes of the compiled usage; shared nodes are copied once and stay shared.
class NodeCopy {
 public:
  NodeCopy(Usage const& usage, std::vector<Node>& nodes)
      : usage_(usage), nodes_(nodes), copied_(usage.nodes.size(), none32) {}

  std::uint32_t copy(std::uint32_t id) {
    if (copied_[id] != none32) return copied_[id];
    docopt::Node const& node = usage_.node(id);
    Node made;
    made.kind = kind_of(node.kind);
    if (is_branch(node.kind)) {
      for (std::uint32_t c = node.first; c < node.first + node.count; ++c)
        made.children.push_back(copy(usage_.children[c]));
    } else {
      Leaf const& leaf = usage_.leaf_of(node);
      made.name = std::string(usage_.name(leaf.name));
      made.value = leaf.value;
      if (leaf.option != docopt::none) made.option = leaf.option;
    }
    auto const index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(std::move(made));
    copied_[id] = index;
    return index;
  }

 private:
  static constexpr std::uint32_t none32 = docopt::none;
  Usage const& usage_;
  std::vector<Node>& nodes_;
  std::vector<std::uint32_t> copied_;  // by node number: its index in nodes_, or none
};

// "prog add <name>" for every occurrence of the program name, as the formal usage cuts
// the section into alternatives.
std::vector<std::string> line_texts(std::string_view section) {
  std::vector<std::string> texts;
  std::vector<std::string> const words = split_words(section, section.find(':') + 1);
  if (words.empty()) return texts;
  for (std::string const& word : words) {
    if (word == words.front()) {
      texts.push_back(word);
    } else {
      texts.back().append(" ").append(word);
    }
  }
  return texts;
}

// The options of the table, the described ones keeping what their descriptions gave,
// and the usage's nodes.
void copy_usage(std::string_view doc, Usage const& usage, std::vector<std::size_t> const& line_offsets,
                HelpTextModel& model) {
  // The table's described entries are the descriptions read above, one for one.
  std::vector<Option> described = std::move(model.options);
  bool const same = described.size() == usage.options.described;
  model.options.clear();
  for (std::uint32_t e = 0; e < usage.options.size(); ++e) {
    OptionEntry const& entry = usage.options[e];
    Option option;
    if (same && e < described.size()) option = std::move(described[e]);
    option.short_name = std::string(entry.short_name);
    option.long_name = std::string(entry.long_name);
    option.argcount = entry.argcount;
    model.options.push_back(std::move(option));
  }
  // An option that only the usage names takes its argument's name from there.
  for (UsageToken const& token : model.usage_tokens) {
    if (token.kind != UsageToken::Kind::word || !starts_with(token.text, "--")) continue;
    LongName const name = long_name_of(token.text);
    if (name.typed.size() == token.text.size()) continue;
    std::string_view const argument = std::string_view(token.text).substr(name.typed.size() + 1);
    for (Option& option : model.options)
      if (option.long_name == name.typed && option.argument.empty()) option.argument = std::string(argument);
  }

  NodeCopy copier(usage, model.nodes);
  model.root = copier.copy(usage.root);
  // Several alternatives are one Either under the root; a single one is the root's
  // only child.
  docopt::Node const& root = usage.node(usage.root);
  std::vector<std::uint32_t> lines;
  if (root.count == 1 && usage.node(usage.children[root.first]).kind == Kind::Either) {
    docopt::Node const& top = usage.node(usage.children[root.first]);
    for (std::uint32_t c = top.first; c < top.first + top.count; ++c) lines.push_back(copier.copy(usage.children[c]));
  } else {
    lines.push_back(model.root);
  }
  std::vector<std::string> texts = line_texts(model.usage_section(doc));
  if (texts.size() != lines.size()) texts.assign(lines.size(), std::string());
  bool const placed = line_offsets.size() == lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i)
    model.lines.push_back(UsageLine{lines[i], std::move(texts[i]), placed ? line_offsets[i] : model.usage_sections[0].begin});
  model.has_options_shortcut = usage.shortcut != docopt::none;
}

}  // namespace

HelpTextModel build_help_text_model(std::string const& doc) {
  HelpTextModel model;
  model.usage_sections = section_places("usage:", doc);
  model.options_sections = section_places("options:", doc);
  read_descriptions(doc, model);
  std::vector<std::size_t> line_offsets;
  read_usage_tokens(doc, model, line_offsets);
  Usage usage;
  try {
    read_help_text(doc, usage);
  } catch (ParseError const& error) {
    model.language_error = LanguageFault{kind_of(error.kind()), error.name(), message_of(error)};
    return model;
  }
  mark_repeated_leaves(usage);
  copy_usage(doc, usage, line_offsets, model);
  return model;
}

Option option_of_description(std::string_view description) {
  return option_of(read_option_description(description));
}

}  // namespace docopt::model
