// What diagnose and lint know of a help text and an argument vector, in their own plain
// terms: the option list, every usage line as a small node array, where the sections and
// option descriptions stand in the text, and the argument vector read into options and
// positional words with the index of the word each came from.
//
// help_text_model.cpp is the only file of diagnose and lint that runs the parser's own
// stages (compile_usage, find_sections, read_option_description, the option resolvers
// over an option table) and reads the compiled Usage; the rest reads these structures.
#ifndef CORVEL_SRC_DOCOPT_EXPLAIN_HELP_TEXT_MODEL_H
#define CORVEL_SRC_DOCOPT_EXPLAIN_HELP_TEXT_MODEL_H

#include "docopt/help_text/find_help_sections.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docopt {

struct ModelOption {
  std::string short_name;  // "-o", or empty
  std::string long_name;   // "--output", or empty
  int argcount = 0;

  // What the parser names the option by: the long name, else the short name.
  std::string const& name() const { return long_name.empty() ? short_name : long_name; }
};

// Where one option description stands: [begin, end) of the help text.
struct DescriptionPlace {
  std::size_t option = 0;  // index into HelpTextModel::options
  std::size_t begin = 0;
  std::size_t end = 0;
};

struct UsageNode {
  enum class Kind : std::uint8_t { Required, Optional, OptionsShortcut, OneOrMore, Either, Command, Argument, Option };
  Kind kind = Kind::Required;
  std::string name;                     // a leaf's name (an option's is name())
  std::vector<std::uint32_t> children;  // indices into HelpTextModel::nodes

  bool is_leaf() const noexcept { return kind >= Kind::Command; }
};

struct HelpTextModel {
  std::vector<ModelOption> options;  // described options first, then those only the usage names
  std::vector<UsageNode> nodes;       // shared subtrees of the usage appear once
  std::vector<std::uint32_t> lines;   // the root node of every usage line, in order
  std::vector<std::string> line_texts;  // "prog add <name>" per line; empty when not known
  bool has_options_shortcut = false;
};

// Reads doc as docopt_parse does; throws DocoptLanguageError exactly when it would.
HelpTextModel compile_help_text(std::string const& doc);

// Where the "options:" sections stand, as docopt_parse reads them, and the option each
// description there gives. Never throws for a faulty usage.
struct DescriptionLayout {
  std::vector<ModelOption> options;
  std::vector<DescriptionPlace> descriptions;
};
DescriptionLayout read_descriptions(std::string_view doc);

// The option one description gives, read as the parser reads it.
ModelOption option_of_description(std::string_view description);

// [begin, end) of every section that heading introduces.
std::vector<SectionPlace> find_section_places(std::string_view heading, std::string_view doc);

// One option occurrence or positional word of the argument vector.
struct ArgvItem {
  bool positional = false;
  std::size_t word = 0;  // index in argv of the word it came from
  std::string name;      // an option's name (after abbreviation); a positional word's text
  bool known = true;     // false: the option is in neither the descriptions nor the usage
};

// Why reading the argument vector stopped, as the option resolvers report it.
struct ReadingFault {
  enum class Kind : std::uint8_t { Ambiguous, NeedsValue, TakesNoValue, Other };
  Kind kind = Kind::Other;
  std::size_t word = 0;
  std::string name;     // the typed name when ambiguous; else the option's name
  std::string message;  // the resolver's own message
};

struct ArgvReading {
  std::vector<ArgvItem> items;
  std::optional<ReadingFault> fault;  // set: reading stopped at fault->word
};

// Reads argv as docopt_parse does (the same resolvers, the same "--" and options_first
// rules), noting for every leaf the word it came from.
ArgvReading read_argument_vector(HelpTextModel const& model, std::vector<std::string> const& argv,
                                 bool options_first);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_EXPLAIN_HELP_TEXT_MODEL_H
