// build_help_text_model: the one builder of the model. The help text is read by the
// parser's own readers (the section finder, the option-description reader, the usage
// lexer) and compiled as a parse compiles it (compile_usage, then the marking of
// repeated leaves); the results are copied into the plain structures of the model.
#include "docopt/model/help_text_model.h"

#include "docopt/common/parse_error.h"
#include "docopt/common/string_utils.h"
#include "docopt/entry/driver.h"
#include "docopt/help_text/find_help_sections.h"
#include "docopt/help_text/section_lines.h"
#include "docopt/usage/usage_lexer.h"
#include "docopt/usage/mark_repeated_leaves.h"
#include "docopt/usage/option_resolution.h"
#include "docopt/usage/tokens.h"
#include "docopt/usage/usage.h"

#include <algorithm>
#include <utility>

namespace docopt::model {

namespace {

std::size_t offset_in(std::string_view doc, std::string_view part) {
  return static_cast<std::size_t>(part.data() - doc.data());
}

Option option_of(OptionDescription const& read) {
  Option option;
  option.short_name = std::string(read.short_name);
  option.long_name = std::string(read.long_name);
  option.argcount = read.argcount;
  option.argument = std::string(read.argument);
  option.after_argument = std::string(read.after_argument);
  option.has_default = read.has_default;
  if (read.has_default) option.default_text = std::string(read.default_text);
  return option;
}

// Where part, a view into doc, stands in it; an empty part has an empty place at empty.
Place place_in(std::string_view doc, std::string_view part, std::size_t empty) {
  if (part.empty()) return Place{empty, empty};
  std::size_t const at = offset_in(doc, part);
  return Place{at, at + part.size()};
}

// A described option with its places in doc, which read's texts are views into; read's
// own offsets count from base.
Option described_option(std::string_view doc, OptionDescription const& read, std::size_t base) {
  Option option = option_of(read);
  option.described = true;
  option.description = Place{base + read.begin, base + read.end};
  option.explanation = place_in(doc, read.explanation, option.description.end);
  option.short_place = place_in(doc, read.short_name, option.description.begin);
  option.long_place = place_in(doc, read.long_name, option.description.begin);
  option.argument_place = place_in(doc, read.argument, option.description.begin);
  return option;
}

// The sections of both headings and the descriptions of the options sections, with
// their places, as the section finder and the description reader give them.
void read_sections(std::string_view doc, HelpTextModel& model) {
  DescriptionList descriptions;
  HelpSections const sections = find_help_sections(doc, descriptions);
  for (HelpSections::Section const& section : sections.list) {
    Place const place{section.place.begin, section.place.end};
    (section.heading == Heading::usage ? model.usage_sections : model.options_sections).push_back(place);
  }
  for (OptionDescription const& read : descriptions.list) model.options.push_back(described_option(doc, read, 0));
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
// "(" and ")", where the lexer places them; the ")" that ends a line stands at the
// token before it.
void read_usage_tokens(std::string_view doc, HelpTextModel& model, std::vector<std::size_t>& line_offsets) {
  if (model.usage_sections.empty()) return;
  std::string_view const section = model.usage_sections.front().in(doc);
  std::size_t const section_begin = model.usage_sections.front().begin;
  std::string spill;
  UsageLexer lexer(section, spill);
  std::size_t position = section.find(':');
  if (position != std::string_view::npos) model.program = std::string(next_word(section, ++position));
  std::size_t last = section_begin;
  auto const add = [&](UsageToken::Kind kind, std::string_view text, std::size_t offset, bool line_end = false) {
    model.usage_tokens.push_back(UsageToken{kind, std::string(text), offset, line_end, false});
  };
  for (docopt::UsageToken token = lexer.next(); token.kind != UsageTokenKind::end;) {
    std::size_t const offset = section_begin + lexer.offset_of(token);
    docopt::UsageToken const next = lexer.next();
    if (model.usage_tokens.empty() || token.kind == UsageTokenKind::program_break) line_offsets.push_back(offset);
    if (token.kind == UsageTokenKind::program_break) {
      add(UsageToken::Kind::close_required, ")", last, true);
      add(UsageToken::Kind::bar, "|", offset);
      add(UsageToken::Kind::open_required, "(", offset);
    } else if (next.kind == UsageTokenKind::end) {
      add(UsageToken::Kind::close_required, ")", last, true);
    } else {
      add(kind_of(token.kind), token.text(), offset);
    }
    last = offset;
    token = next;
  }
}

// Which option words of the usage take the token after them as their argument: each
// word is resolved, as the usage grammar resolves it, over a stream of the word and the
// token after it; options that the descriptions lack join the table as they do there.
void mark_arguments_taken(HelpTextModel& model) {
  NameTable names;
  OptionTable options(names);
  for (Option const& option : model.options)
    if (option.described) options.add(option.short_name, option.long_name, option.argcount, value(false));
  std::vector<UsageToken>& tokens = model.usage_tokens;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    std::string_view const word = tokens[i].text;
    if (tokens[i].kind != UsageToken::Kind::word || word.size() < 2 || word[0] != '-' || word == "--") continue;
    std::string_view const pair[] = {word, tokens[i + 1].text, std::string_view()};
    Tokens stream(pair, 2, false);
    try {
      if (word[1] == '-') {
        resolve_long_option(stream, options);
      } else {
        std::string_view const stack = stream.take();
        std::size_t position = 1;
        while (position < stack.size()) resolve_short_option(stream, options, stack, position);
      }
    } catch (ParseError const&) {
      continue;  // the compiled usage reports it
    }
    tokens[i].takes_next = stream.at_end();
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
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::size_t const offset = placed ? line_offsets[i] : model.usage_sections.front().begin;
    model.lines.push_back(UsageLine{lines[i], std::move(texts[i]), offset});
  }
  model.has_options_shortcut = usage.shortcut != docopt::none;
}

}  // namespace

HelpTextModel build_help_text_model(std::string const& doc) {
  HelpTextModel model;
  read_sections(doc, model);
  std::vector<std::size_t> line_offsets;
  read_usage_tokens(doc, model, line_offsets);
  mark_arguments_taken(model);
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

std::optional<Option> description_below(std::string_view doc, std::size_t line_begin, std::size_t line_end) {
  if (line_end >= doc.size()) return std::nullopt;
  // The heading line and the one after it, read as an options section of their own: its
  // body begins at the heading line's end.
  std::size_t const next_end = std::min(doc.find('\n', line_end + 1), doc.size());
  std::string_view const text = doc.substr(line_begin, next_end - line_begin);
  SectionLines const lines(text);
  DescriptionList descriptions;
  std::size_t end = 0;
  read_options_section<DescriptionSink>(lines, 0, line_end - line_begin, end, descriptions);
  if (descriptions.list.empty()) return std::nullopt;
  return described_option(doc, descriptions.list.front(), line_begin);
}

}  // namespace docopt::model
