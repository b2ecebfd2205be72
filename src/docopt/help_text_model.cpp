// The one place where diagnose and lint meet the parser's stages: the help text is read
// by the same functions, in the same order, as docopt_parse reads it, and the results are
// copied into the plain structures of help_text_model.h.
#include "docopt/help_text_model.h"

#include "docopt/driver.h"
#include "docopt/help_sections.h"
#include "docopt/option_resolution.h"
#include "docopt/pattern.h"
#include "docopt/scanners.h"
#include "docopt/string_utils.h"
#include "docopt/tokens.h"
#include "docopt/usage_grammar.h"

#include <docopt/docopt.h>

#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace docopt {

namespace {

// Turns a help text, and an argument vector read against it, into plain indexed structures.
// Sections are first located as offsets into the text, then the option descriptions are read, and
// the usage pattern is parsed against those options. The resulting tree is flattened into a node
// list whose entries refer to each other by index. The argument reader starts from the model's
// options, rebuilds the parser's own option table and resolves one option word at a time. Parser
// failures leave the first part as a language error, but become a recorded fault in the second.
ModelOption model_of(Option const& option) {
  ModelOption model;
  model.short_name = option.short_name();
  model.long_name = option.long_name();
  model.argcount = option.argcount();
  return model;
}

// Two parallel lists: the entry at some index of places describes the option at the same index of
// options.
struct ReadDescriptions {
  std::vector<Option> options;
  std::vector<DescriptionPlace> places;
};

// The walk of parse_option_descriptions, keeping where each description stands.
ReadDescriptions read_option_descriptions(std::string_view doc) {
  ReadDescriptions read;
  for (SectionPlace const& section : find_section_places("options:", doc)) {
    std::string_view const text = doc.substr(section.begin, section.end - section.begin);
    std::size_t const colon = text.find(':');
    // The body starts past the section's first colon, even if that colon stands before the heading
    // on its line; offsets found in the body must have this added back.
    std::size_t const body_begin = colon == std::string_view::npos ? 0 : colon + 1;
    std::string_view const body = text.substr(body_begin);
    auto descriptions = scan::matches(scan::DescriptionSplitter(body));
    while (descriptions.next()) {
      scan::Span const& span = descriptions.match()[1];
      std::string_view const description = span.in(body);
      // Text between the heading and the first dash is also a piece of the split, and describes no
      // option.
      if (!starts_with(description, "-")) continue;
      // Three offsets add up to a place in doc: with the section at 40, the body 8 further and the
      // span at 3, the description begins at 51.
      std::size_t const begin = section.begin + body_begin + span.begin;
      // The index stored is the size before the append below, so this push must come first.
      read.places.push_back(DescriptionPlace{read.options.size(), begin, begin + span.size()});
      read.options.push_back(Option::from_description(description));
    }
  }
  return read;
}

// Flattens a pattern tree into nodes in post-order: children are appended before their parent, so
// a node's child indexes are smaller than its own.
class NodeCopier {
 public:
  explicit NodeCopier(std::vector<UsageNode>& nodes) : nodes_(nodes) {}

  // Shared subtrees are copied once and stay shared.
  std::uint32_t copy(Pattern const& node) {
    auto const found = copied_.find(&node);
    if (found != copied_.end()) return found->second;
    // Built as a local and not in place, because the recursive calls append to nodes_ and could
    // move a reference into it.
    UsageNode made;
    made.kind = kind_of(node.kind());
    if (node.is_branch()) {
      for (auto const& child : static_cast<BranchPattern const&>(node).children()) made.children.push_back(copy(*child));
    } else {
      made.name = node.name();
    }
    // Taken only after the children are copied; taken earlier, it would be the index of the first
    // descendant appended.
    auto const index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(std::move(made));
    copied_.emplace(&node, index);
    return index;
  }

 private:
  static UsageNode::Kind kind_of(Pattern::Kind kind) {
    switch (kind) {
      case Pattern::Kind::Argument: return UsageNode::Kind::Argument;
      case Pattern::Kind::Command: return UsageNode::Kind::Command;
      case Pattern::Kind::Option: return UsageNode::Kind::Option;
      case Pattern::Kind::Required: return UsageNode::Kind::Required;
      case Pattern::Kind::Optional: return UsageNode::Kind::Optional;
      case Pattern::Kind::OptionsShortcut: return UsageNode::Kind::OptionsShortcut;
      case Pattern::Kind::OneOrMore: return UsageNode::Kind::OneOrMore;
      case Pattern::Kind::Either: return UsageNode::Kind::Either;
    }
    return UsageNode::Kind::Required;
  }

  std::vector<UsageNode>& nodes_;
  // Keyed by node address, so the pattern tree must stay alive and unmoved while the copier is
  // used.
  std::unordered_map<Pattern const*, std::uint32_t> copied_;
};

// "prog add <name>" for every occurrence of the program name, as build_formal_usage
// cuts the section into alternatives.
std::vector<std::string> usage_line_texts(std::string_view section) {
  std::vector<std::string> texts;
  std::size_t position = section.find(':');
  if (position == std::string_view::npos) return texts;
  ++position;
  std::string_view const program = next_word(section, position);
  if (program.empty()) return texts;
  texts.emplace_back(program);
  for (std::string_view word = next_word(section, position); !word.empty(); word = next_word(section, position)) {
    if (word == program) {
      texts.emplace_back(program);
    } else {
      texts.back().append(" ").append(word);
    }
  }
  return texts;
}

// Fills model.lines with one node index per alternative; a single one is represented by the root
// itself, not by its child.
void copy_usage(Required const& root, HelpTextModel& model) {
  NodeCopier copier(model.nodes);
  // Several alternatives at the top are one Either under the root; a single one is the
  // root's only child.
  auto const& top = root.children();
  if (top.size() == 1 && top.front()->kind() == Pattern::Kind::Either) {
    for (auto const& line : static_cast<BranchPattern const&>(*top.front()).children())
      model.lines.push_back(copier.copy(*line));
  } else {
    model.lines.push_back(copier.copy(root));
  }
}

}  // namespace

std::vector<SectionPlace> find_section_places(std::string_view heading, std::string_view doc) {
  std::vector<SectionPlace> places;
  auto found = scan::matches(scan::SectionScanner(doc, heading));
  while (found.next()) {
    scan::Span const& span = found.match()[1];
    // Trimmed as find_sections trims: spaces, tabs and line feeds.
    std::size_t begin = span.begin;
    std::size_t end = span.end;
    // Reads doc unchecked; the loops below compare begin with end first, so a span of nothing but
    // blanks shrinks to an empty place. A carriage return is kept.
    auto const trimmed = [&](std::size_t at) { return doc[at] == ' ' || doc[at] == '\t' || doc[at] == '\n'; };
    while (begin < end && trimmed(begin)) ++begin;
    while (end > begin && trimmed(end - 1)) --end;
    places.push_back(SectionPlace{begin, end});
  }
  return places;
}

ModelOption option_of_description(std::string_view description) {
  return model_of(Option::from_description(description));
}

DescriptionLayout read_descriptions(std::string_view doc) {
  ReadDescriptions read = read_option_descriptions(doc);
  DescriptionLayout layout;
  // Order is kept, because the places refer to options by index.
  for (Option const& option : read.options) layout.options.push_back(model_of(option));
  layout.descriptions = std::move(read.places);
  return layout;
}

// Throws DocoptLanguageError unless exactly one usage section exists, and for option errors met
// while reading.
HelpTextModel compile_help_text(std::string const& doc) {
  HelpTextModel model;
  try {
    std::vector<SectionPlace> const usage = find_section_places("usage:", doc);
    if (usage.empty()) throw DocoptLanguageError("'usage:' (case-insensitive) not found.");
    if (usage.size() > 1) throw DocoptLanguageError("More than one 'usage:' (case-insensitive).");
    std::string const section = doc.substr(usage.front().begin, usage.front().end - usage.front().begin);

    ReadDescriptions read = read_option_descriptions(doc);
    // Counted before the usage is parsed, since that call receives the list and can extend it; the
    // count marks where the described options stop.
    std::size_t const described_count = read.options.size();
    OptionNames names(read.options);
    bool has_shortcut = false;
    auto const root = parse_usage_pattern(build_formal_usage(section), read.options, names, &has_shortcut);
    // Must run after the usage parse, to include options added there, and before the list is moved
    // away below.
    for (Option const& option : read.options) model.options.push_back(model_of(option));
    if (has_shortcut) fill_options_shortcuts(*root, std::move(read.options), described_count);

    model.has_options_shortcut = has_shortcut;
    // Copied after the shortcuts are filled, so the nodes include what was put under them.
    copy_usage(*root, model);
    model.line_texts = usage_line_texts(section);
    // Texts and lines are paired by index. If the counts differ the pairing cannot be relied on,
    // so each line gets an empty text instead.
    if (model.line_texts.size() != model.lines.size()) model.line_texts.assign(model.lines.size(), std::string());
  } catch (Tokens::OptionError const& error) {
    throw DocoptLanguageError(error.what());
  }
  return model;
}

namespace {

bool ends_with(std::string_view text, std::string_view suffix) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The resolvers' messages are fixed texts around the name they are about.
ReadingFault classify(std::string_view message, std::size_t word) {
  ReadingFault fault;
  fault.word = word;
  fault.message = std::string(message);
  std::size_t at = 0;
  if (starts_with(message, "'") && (at = message.find("' is not a unique prefix: ")) != std::string_view::npos) {
    fault.kind = ReadingFault::Kind::Ambiguous;
    fault.name = std::string(message.substr(1, at - 1));
  } else if ((at = message.find(" is specified ambiguously ")) != std::string_view::npos) {
    fault.kind = ReadingFault::Kind::Ambiguous;
    fault.name = std::string(message.substr(0, at));
  } else if (ends_with(message, " must not have an argument")) {
    fault.kind = ReadingFault::Kind::TakesNoValue;
    fault.name = std::string(message.substr(0, message.size() - std::string_view(" must not have an argument").size()));
  } else if (ends_with(message, " requires an argument")) {
    fault.kind = ReadingFault::Kind::NeedsValue;
    fault.name = std::string(message.substr(0, message.size() - std::string_view(" requires an argument").size()));
  }
  return fault;
}

class ArgvReader {
 public:
  // The name index is built over a still empty list, so it has to be updated once the options are
  // in.
  ArgvReader(HelpTextModel const& model, std::vector<std::string> const& argv) : argv_(argv), names_(options_) {
    for (ModelOption const& option : model.options)
      options_.emplace_back(option.short_name, option.long_name, option.argcount);
    names_.update(options_);
  }

  // Stops at the first fault, keeping the items read before it. The result is moved out, so a
  // reader serves one call.
  ArgvReading read(bool options_first) {
    std::size_t i = 0;
    while (i < argv_.size() && !reading_.fault) {
      std::string const& token = argv_[i];
      if (token == "--" || (options_first && !is_option(token))) {
        // The "--" itself is added as a positional too, and the loop runs i to the end, which also
        // finishes the outer loop.
        for (; i < argv_.size(); ++i) add_positional(i);
      } else if (is_option(token)) {
        i += resolve(i, starts_with(token, "--"));
      } else {
        add_positional(i++);
      }
    }
    return std::move(reading_);
  }

 private:
  // A lone "-" counts as a positional.
  static bool is_option(std::string const& token) { return starts_with(token, "-") && token != "-"; }

  void add_positional(std::size_t i) { reading_.items.push_back(ArgvItem{true, i, argv_[i], true}); }

  // Resolves the option word at i, with the word after it for an argument; returns how
  // many words were used.
  std::size_t resolve(std::size_t i, bool is_long) {
    std::vector<std::string> slice{argv_[i]};
    if (i + 1 < argv_.size()) slice.push_back(argv_[i + 1]);
    std::size_t const offered = slice.size();
    // The resolver sees at most two words, so what it consumes can be counted from whether any are
    // left.
    Tokens tokens(std::move(slice), true);
    std::size_t const before = options_.size();
    PatternList leaves;
    try {
      if (is_long) {
        parse_long_option(tokens, options_, names_, leaves);
      } else {
        parse_short_options(tokens, options_, names_, leaves);
      }
    } catch (Tokens::OptionError const& error) {
      reading_.fault = classify(error.what(), i);
      return 1;
    }
    // Entries past the old size were added by this call, so the model does not have them. Names
    // are remembered because a repeated unknown option can match the entry its first use added,
    // without the list growing again.
    for (std::size_t e = before; e < options_.size(); ++e) unknown_.insert(options_[e].name());
    // One word can give several items, as bundled short options do; they share the word index i.
    for (auto const& leaf : leaves) {
      std::string const& name = leaf->name();
      reading_.items.push_back(ArgvItem{false, i, name, unknown_.count(name) == 0});
    }
    // With two words offered, an empty token list means the second was taken as the argument. With
    // only one offered, an empty list says nothing more, and the answer is 1.
    return offered == 2 && tokens.at_end() ? 2 : 1;
  }

  std::vector<std::string> const& argv_;
  // Declared before names_, which is constructed from it; members are initialised in declaration
  // order.
  std::vector<Option> options_;
  OptionNames names_;
  std::unordered_set<std::string> unknown_;
  ArgvReading reading_;
};

}  // namespace

// Each call builds its own reader, so unknown options met in one vector affect neither the model
// nor a later call.
ArgvReading read_argument_vector(HelpTextModel const& model, std::vector<std::string> const& argv,
                                 bool options_first) {
  return ArgvReader(model, argv).read(options_first);
}

}  // namespace docopt
