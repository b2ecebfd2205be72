// The model: what diagnose, lint and the corvel tool know of a help text and of an
// argument vector, as plain structures. It is made by the parser's own readers and its
// compiled usage (build_help_text_model, build_argv_model), and it is the one door
// through which code outside the parse reads them: this header includes only the
// public headers and the standard library, and the corvel tool's include path holds
// the public headers and this folder only.
//
// Places are [begin, end) offsets into the help text (or into an argv word).
#ifndef CORVEL_SRC_DOCOPT_MODEL_HELP_TEXT_MODEL_H
#define CORVEL_SRC_DOCOPT_MODEL_HELP_TEXT_MODEL_H

#include <docopt/docopt_value.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docopt::model {

inline constexpr std::size_t none = static_cast<std::size_t>(-1);

struct Place {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t size() const noexcept { return end - begin; }
  std::string_view in(std::string_view text) const { return text.substr(begin, end - begin); }
};

// An option of the option table: the described ones first, in text order, then those
// that the usage names and no description does.
struct Option {
  std::string short_name;  // "-o", or empty
  std::string long_name;   // "--output", or empty
  int argcount = 0;
  std::string argument;    // the argument's name as written ("<file>", "FILE"), or empty
  std::string after_argument;  // the name token right after the argument's name, or empty
  bool has_default = false;
  std::string default_text;  // after "[default: ", when has_default
  // Where its description stands, and the explanation in it (from the first two
  // consecutive spaces on; empty when there are none). Only for described options.
  // The names are the description up to its explanation; short_place, long_place and
  // argument_place are where the short name, the long name and the argument's name that
  // the option takes stand in them (each empty when there is none).
  bool described = false;
  Place description;
  Place explanation;
  Place short_place;
  Place long_place;
  Place argument_place;

  // What the parser names the option by: the long name, else the short name.
  std::string const& name() const noexcept { return long_name.empty() ? short_name : long_name; }
};

// A node of the compiled usage. Equal nodes are one node, so a node may be the child of
// several branches.
struct Node {
  enum class Kind : std::uint8_t { Required, Optional, OptionsShortcut, OneOrMore, Either, Command, Argument, Option };
  Kind kind = Kind::Required;
  std::string name;                     // a leaf's name (an option's is Option::name())
  std::size_t option = none;            // an option leaf's index in HelpTextModel::options
  docopt::value value;                  // a leaf's value after repeat marking: default, counter or list
  std::vector<std::uint32_t> children;  // indices into HelpTextModel::nodes

  bool is_leaf() const noexcept { return kind >= Kind::Command; }
};

// A token of the usage as the grammar reads it, every line wrapped in "(" and ")".
struct UsageToken {
  enum class Kind : std::uint8_t { word, open_optional, open_required, close_optional, close_required, bar, dots };
  Kind kind = Kind::word;
  std::string text;
  std::size_t offset = 0;  // where it stands in the help text (a bracket the lines add: next to its line's words)
  bool line_end = false;   // the ")" that closes a usage line
  // An option word that takes the token after it as its argument, as the option
  // resolvers read it over the described options.
  bool takes_next = false;
};

struct UsageLine {
  std::uint32_t node = 0;  // its node
  std::string text;        // "prog add <name>", the line's words as the formal usage has them
  std::size_t offset = 0;  // where its program name stands in the help text
};

// Why a help text does not compile: the kind of the parse's error, the name it is about
// (an option, a bracket, the tokens left over), and the message a parse throws.
struct LanguageFault {
  enum class Kind : std::uint8_t {
    usage_not_found,
    more_than_one_usage,
    not_a_unique_prefix,
    specified_ambiguously,
    must_not_have_argument,
    requires_argument,
    mismatched_bracket,
    nested_too_deeply,
    unexpected_ending,
  };
  Kind kind = Kind::usage_not_found;
  std::string name;
  std::string message;  // DocoptLanguageError's
};

struct HelpTextModel {
  // What the readers give, for any help text.
  std::vector<Place> usage_sections;    // every "usage:" section, trimmed, in text order
  std::vector<Place> options_sections;  // every "options:" section, trimmed
  std::string program;                  // the usage's first word
  std::vector<UsageToken> usage_tokens;  // of the first usage section
  std::vector<Option> options;

  // The compiled usage, when the help text compiles; otherwise language_error says why,
  // and the usage is empty.
  std::optional<LanguageFault> language_error;
  std::vector<Node> nodes;
  std::uint32_t root = 0;
  std::vector<UsageLine> lines;  // the alternatives under the root, in order
  bool has_options_shortcut = false;

  bool compiled() const noexcept { return !language_error.has_value(); }
  // The text of the usage section, as the help text has it.
  std::string_view usage_section(std::string_view doc) const {
    return usage_sections.empty() ? std::string_view() : usage_sections.front().in(doc);
  }
};

// Reads doc as docopt_parse reads it. Never throws for a faulty help text: the readers'
// parts are filled as far as they go, and language_error is set.
HelpTextModel build_help_text_model(std::string const& doc);

// The option that one description, given alone, gives (names, argument count, default).
Option option_of_description(std::string_view description);

// The description that an options section would start on the line after [line_begin,
// line_end) of doc if that line were its heading (with nothing after the heading on it):
// whether the section finder continues the section there and the description reader
// starts a description, and what that next line alone gives (a description that goes
// on over later lines may be read with fewer names as a whole). None when that line
// would not continue the section or starts no description. Its places are offsets into
// doc.
std::optional<Option> description_below(std::string_view doc, std::size_t line_begin, std::size_t line_end);

// One option occurrence or positional word of the argument vector.
struct ArgvItem {
  bool positional = false;
  std::size_t word = 0;        // index in argv of the word it came from
  std::string name;            // an option's name (after abbreviation); a positional word's text
  std::size_t option = none;   // an option's index in HelpTextModel::options
  bool known = true;           // false: the option is in neither the descriptions nor the usage
};

// Why reading the argument vector stopped.
struct ArgvFault {
  enum class Kind : std::uint8_t { ambiguous_prefix, described_twice, needs_value, takes_no_value };
  Kind kind = Kind::needs_value;
  std::size_t word = 0;
  std::string name;  // the typed name when ambiguous; else the option's name
};

struct ArgvModel {
  std::vector<ArgvItem> items;
  std::optional<ArgvFault> fault;  // set: reading stopped at fault->word
};

// Reads argv as docopt_parse does (the same resolvers, the same "--" and options_first
// rules), noting for every leaf the word it came from. The model must be compiled.
ArgvModel build_argv_model(HelpTextModel const& model, std::vector<std::string> const& argv, bool options_first);

}  // namespace docopt::model

#endif  // CORVEL_SRC_DOCOPT_MODEL_HELP_TEXT_MODEL_H
