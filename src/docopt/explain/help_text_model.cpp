// The one place where diagnose and lint meet the parser's stages: the help text is read
// by the same functions, in the same order, as docopt_parse reads it, and the results are
// copied into the plain structures of help_text_model.h.
#include "docopt/common/parse_error.h"
#include "docopt/explain/help_text_model.h"

#include "docopt/entry/driver.h"
#include "docopt/help_text/find_help_sections.h"
#include "docopt/usage/option_resolution.h"
#include "docopt/common/scanners.h"
#include "docopt/common/string_utils.h"
#include "docopt/usage/tokens.h"
#include "docopt/usage/usage.h"

#include <docopt/docopt.h>

#include <utility>

namespace docopt {

namespace {

// The views are copied into owned strings, so the model stays valid after the storage they point
// into is gone.
ModelOption model_of(std::string_view short_name, std::string_view long_name, int argcount) {
  ModelOption model;
  model.short_name = std::string(short_name);
  model.long_name = std::string(long_name);
  model.argcount = argcount;
  return model;
}

ModelOption model_of(OptionEntry const& entry) { return model_of(entry.short_name, entry.long_name, entry.argcount); }

// The walk of parse_option_descriptions, keeping where each description stands.
DescriptionLayout read_option_descriptions(std::string_view doc) {
  DescriptionLayout read;
  for (SectionPlace const& section : find_section_places("options:", doc)) {
    std::string_view const text = doc.substr(section.begin, section.end - section.begin);
    std::size_t const colon = text.find(':');
    // A section without a colon is read from its start. In "options: -o" the colon is at 7, so the
    // body begins at 8, just after the heading.
    std::size_t const body_begin = colon == std::string_view::npos ? 0 : colon + 1;
    std::string_view const body = text.substr(body_begin);
    auto descriptions = scan::matches(scan::DescriptionSplitter(body));
    while (descriptions.next()) {
      scan::Span const& span = descriptions.match()[1];
      std::string_view const description = span.in(body);
      // A skipped piece adds to neither list, so each place still points at its own option.
      if (!starts_with(description, "-")) continue;
      // The span counts from the body and the body from the section, so both offsets are added
      // back. A section at 100 with its colon at 7 and a span beginning at 3 gives 100 + 8 + 3 =
      // 111 in doc.
      std::size_t const begin = section.begin + body_begin + span.begin;
      // The size is read before the option is pushed and so equals the index that option is about
      // to get. Swapping the two pushes would make every place point one too far.
      read.descriptions.push_back(DescriptionPlace{read.options.size(), begin, begin + span.size()});
      read.options.push_back(option_of_description(description));
    }
  }
  return read;
}

// Copies depth first: a node is appended only after its children, so a child's index is always
// smaller than its parent's. Lines share subtrees only when one copier serves them all, since
// copied_ lives in it.
class NodeCopier {
 public:
  NodeCopier(Usage const& usage, std::vector<UsageNode>& nodes)
      : usage_(usage), nodes_(nodes), copied_(usage.nodes.size(), none) {}

  // Shared nodes are copied once and stay shared.
  std::uint32_t copy(std::uint32_t id) {
    if (copied_[id] != none) return copied_[id];
    Node const& node = usage_.node(id);
    // Built as a local because the recursive calls append to nodes_, and a reference into that
    // vector could dangle when it grows.
    UsageNode made;
    made.kind = kind_of(node.kind);
    if (is_branch(node.kind)) {
      for (std::uint32_t c = node.first; c < node.first + node.count; ++c)
        made.children.push_back(copy(usage_.children[c]));
    } else {
      made.name = std::string(usage_.name(usage_.leaf_of(node).name));
    }
    auto const index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(std::move(made));
    copied_[id] = index;
    return index;
  }

 private:
  static UsageNode::Kind kind_of(Kind kind) {
    switch (kind) {
      case Kind::Argument: return UsageNode::Kind::Argument;
      case Kind::Command: return UsageNode::Kind::Command;
      case Kind::Option: return UsageNode::Kind::Option;
      case Kind::Required: return UsageNode::Kind::Required;
      case Kind::Optional: return UsageNode::Kind::Optional;
      case Kind::OptionsShortcut: return UsageNode::Kind::OptionsShortcut;
      case Kind::OneOrMore: return UsageNode::Kind::OneOrMore;
      case Kind::Either: return UsageNode::Kind::Either;
    }
    // Reached only by a value that matches no case, as each case above returns.
    return UsageNode::Kind::Required;
  }

  Usage const& usage_;
  std::vector<UsageNode>& nodes_;
  std::vector<std::uint32_t> copied_;  // by node number: its index in nodes_, or none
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
  // This first text must exist before the loop, which appends to texts.back().
  texts.emplace_back(program);
  for (std::string_view word = next_word(section, position); !word.empty(); word = next_word(section, position)) {
    // Any later word equal to the program name starts a new text, even one meant as an argument:
    // "usage: prog add prog rm" gives "prog add" and "prog rm".
    if (word == program) {
      texts.emplace_back(program);
    } else {
      texts.back().append(" ").append(word);
    }
  }
  return texts;
}

void copy_usage(Usage const& usage, HelpTextModel& model) {
  NodeCopier copier(usage, model.nodes);
  // Several alternatives at the top are one Either under the root; a single one is the
  // root's only child.
  Node const& root = usage.node(usage.root);
  // With alternatives at the top, neither the root nor the Either gets a node of its own in the
  // model; each alternative becomes the root node of one line.
  if (root.count == 1 && usage.node(usage.children[root.first]).kind == Kind::Either) {
    Node const& top = usage.node(usage.children[root.first]);
    for (std::uint32_t c = top.first; c < top.first + top.count; ++c)
      model.lines.push_back(copier.copy(usage.children[c]));
  } else {
    model.lines.push_back(copier.copy(usage.root));
  }
}

}  // namespace

std::vector<SectionPlace> find_section_places(std::string_view heading, std::string_view doc) {
  std::vector<SectionPlace> places;
  for (std::string_view const section : find_sections(heading, doc)) {
    // The subtraction gives an offset only because the sections are views into doc's own
    // characters; with copies it would be undefined.
    auto const begin = static_cast<std::size_t>(section.data() - doc.data());
    places.push_back(SectionPlace{begin, begin + section.size()});
  }
  return places;
}

ModelOption option_of_description(std::string_view description) {
  OptionDescription const option = read_option_description(description);
  return model_of(option.short_name, option.long_name, option.argcount);
}

DescriptionLayout read_descriptions(std::string_view doc) { return read_option_descriptions(doc); }

HelpTextModel compile_help_text(std::string const& doc) {
  Usage usage;
  // Runs first, so a faulty help text throws before anything is copied, and the front() below is
  // reached only for a doc that compiled.
  compile_usage(doc, usage);
  HelpTextModel model;
  // Table order is kept, so an option's index in the model is its entry number in the compiled
  // usage.
  for (std::uint32_t e = 0; e < usage.options.size(); ++e) model.options.push_back(model_of(usage.options[e]));
  model.has_options_shortcut = usage.shortcut != none;
  copy_usage(usage, model);
  model.line_texts = usage_line_texts(find_sections("usage:", doc).front());
  // When the counts differ, no text can be matched to its line with certainty, so all are blanked.
  // Three texts for two lines become two empty strings, and line_texts can still be indexed by
  // line.
  if (model.line_texts.size() != model.lines.size()) model.line_texts.assign(model.lines.size(), std::string());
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
  // The phrases below must match the resolvers' wording exactly. A message that fits none keeps
  // the default kind Other and an empty name, with only the word and the message set.
  ReadingFault fault;
  fault.word = word;
  fault.message = std::string(message);
  std::size_t at = 0;
  if (starts_with(message, "'") && (at = message.find("' is not a unique prefix: ")) != std::string_view::npos) {
    fault.kind = ReadingFault::Kind::Ambiguous;
    // For "'--ver' is not a unique prefix: ..." the closing quote is at 6, so 5 characters from
    // position 1 give --ver.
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
  ArgvReader(HelpTextModel const& model, std::vector<std::string> const& argv)
      : argv_(argv), options_(names_), known_(model.options.size()) {
    for (ModelOption const& option : model.options)
      options_.add(option.short_name, option.long_name, option.argcount, value(false));
  }

  ArgvReading read(bool options_first) {
    std::size_t i = 0;
    while (i < argv_.size() && !reading_.fault) {
      std::string const& token = argv_[i];
      // "--" is tested before is_option, which would accept it too. The word that triggers this
      // branch is itself added as positional, and so are all after it: -v -- -x gives the option
      // -v, then the positionals "--" and "-x".
      if (token == "--" || (options_first && !is_option(token))) {
        for (; i < argv_.size(); ++i) add_positional(i);
      } else if (is_option(token)) {
        i += resolve(i, starts_with(token, "--"));
      } else {
        add_positional(i++);
      }
    }
    // Moves the result out of the member, so a reader serves for one read only.
    return std::move(reading_);
  }

 private:
  static bool is_option(std::string const& token) { return starts_with(token, "-") && token != "-"; }

  void add_positional(std::size_t i) { reading_.items.push_back(ArgvItem{true, i, argv_[i], true}); }

  // Resolves the option word at i, with the word after it for an argument; returns how
  // many words were used. Options the model lacks join the table, as in a parse.
  std::size_t resolve(std::size_t i, bool is_long) {
    // At most two words are offered, so what is left in tokens afterwards shows whether the second
    // was used as an argument.
    std::vector<std::string_view> slice{argv_[i]};
    if (i + 1 < argv_.size()) slice.emplace_back(argv_[i + 1]);
    // Taken before slice is moved into tokens, after which its size can't be relied on.
    std::size_t const offered = slice.size();
    Tokens tokens(std::move(slice), true);
    std::vector<ArgumentLeaf> leaves;
    try {
      if (is_long) {
        parse_long_option(tokens, options_, leaves);
      } else {
        parse_short_options(tokens, options_, leaves);
      }
    } catch (ParseError const& error) {
      // Leaves already resolved from this same word are dropped with the fault, while items from
      // earlier words stay. The fault ends the loop in read.
      reading_.fault = classify(message_of(error), i);
      return 1;
    }
    for (ArgumentLeaf const& leaf : leaves) {
      std::string name(names_[options_[leaf.option].name]);
      // One word can give several items, all with the same index i. With 3 options in the model,
      // entries 0 to 2 are known and entry 3 or later was added while reading.
      reading_.items.push_back(ArgvItem{false, i, std::move(name), leaf.option < known_});
    }
    // at_end() alone isn't enough: when the last word of argv is offered by itself, the tokens are
    // also used up, yet only one word was taken.
    return offered == 2 && tokens.at_end() ? 2 : 1;
  }

  std::vector<std::string> const& argv_;
  NameTable names_;
  // Must stay declared after names_, which its constructor receives, since members are initialized
  // in declaration order.
  OptionTable options_;
  std::size_t known_;  // the entries of the model; those after them were added here
  ArgvReading reading_;
};

}  // namespace

ArgvReading read_argument_vector(HelpTextModel const& model, std::vector<std::string> const& argv,
                                 bool options_first) {
  // A fresh reader for each call keeps options added while reading one argv out of the model and
  // out of the next reading.
  return ArgvReader(model, argv).read(options_first);
}

}  // namespace docopt
