// docopt_parse: the whole parse, from help text and argument vector to the result map.
//
// Three phases, each with its own error mapping: reading the help text (option errors
// become DocoptLanguageError), reading the arguments (option errors become
// DocoptArgumentError), and judging the match (nothing is caught).
#include "docopt/driver.h"

#include "docopt/argv_parser.h"
#include "docopt/help_sections.h"
#include "docopt/string_utils.h"
#include "docopt/tokens.h"
#include "docopt/usage_grammar.h"

#include <docopt/docopt.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace docopt {

// The words are those of split_words, read in place rather than copied out.
std::string build_formal_usage(std::string const& section) {
  std::size_t const colon = section.find(':');
  std::string formal = "(";
  if (colon != std::string::npos) {
    std::string_view const text = section;
    formal.reserve(text.size() + text.size() / 2 + 8);
    std::size_t position = colon + 1;
    std::string_view const program = next_word(text, position);
    for (std::string_view word = next_word(text, position); !word.empty(); word = next_word(text, position)) {
      if (word == program) {
        formal += " ) | (";
      } else {
        formal += ' ';
        formal += word;
      }
    }
  }
  formal += " )";
  return formal;
}

namespace {

// Options told apart by their hashes, and by comparison where two hashes agree.
class OptionSet {
 public:
  // False if an equal option is in the set already.
  bool insert(Option const& option) {
    std::uint64_t const h = option.hash();
    if (contains(option, h)) return false;
    by_hash_.emplace(h, &option);
    return true;
  }
  bool contains(Option const& option) const { return contains(option, option.hash()); }

 private:
  bool contains(Option const& option, std::uint64_t h) const {
    auto const [first, last] = by_hash_.equal_range(h);
    for (auto it = first; it != last; ++it)
      if (equal_nodes(*it->second, option)) return true;
    return false;
  }

  std::unordered_multimap<std::uint64_t, Option const*> by_hash_;
};

}  // namespace

void fill_options_shortcuts(BranchPattern& pattern, std::vector<Option>&& options, std::size_t described_count) {
  // A node held in several places is filled, and its options are looked at, once.
  auto const shortcuts = flatten_distinct(pattern, is_options_shortcut);
  if (shortcuts.empty()) return;

  OptionSet in_pattern;
  for (Pattern* option : flatten_distinct(pattern, is_option)) in_pattern.insert(static_cast<Option const&>(*option));

  std::vector<Option*> missing;
  OptionSet seen;
  for (std::size_t i = 0; i < described_count; ++i)
    if (!in_pattern.contains(options[i]) && seen.insert(options[i])) missing.push_back(&options[i]);

  // The last shortcut takes the entries themselves, the others copies.
  for (std::size_t i = 0; i < shortcuts.size(); ++i) {
    bool const last = i + 1 == shortcuts.size();
    PatternList children;
    children.reserve(missing.size());
    for (Option* option : missing)
      children.push_back(last ? std::make_shared<Option>(std::move(*option)) : std::make_shared<Option>(*option));
    static_cast<BranchPattern*>(shortcuts[i])->set_children(std::move(children));
  }
}

namespace {

bool requests(PatternList const& argument_leaves, std::initializer_list<char const*> names) {
  for (auto const& node : argument_leaves) {
    auto const* leaf = static_cast<LeafPattern const*>(node.get());
    for (char const* name : names)
      if (leaf->name() == name && leaf->has_value()) return true;
  }
  return false;
}

struct ReadHelpText {
  std::vector<Option> options;
  // One look-up table of the option names serves the usage and the arguments.
  std::optional<OptionNames> names;
  std::shared_ptr<Required> pattern;
  // Usage parsing only appends to the option list, so the described options stay its
  // first entries.
  std::size_t described_count = 0;
  bool has_options_shortcut = false;
};

ReadHelpText read_help_text(std::string const& doc) {
  try {
    std::vector<std::string> const sections = find_sections("usage:", doc);
    if (sections.empty()) throw DocoptLanguageError("'usage:' (case-insensitive) not found.");
    if (sections.size() > 1) throw DocoptLanguageError("More than one 'usage:' (case-insensitive).");

    ReadHelpText read;
    read.options = parse_option_descriptions(doc);
    read.described_count = read.options.size();
    read.names.emplace(read.options);
    read.pattern = parse_usage_pattern(build_formal_usage(sections.front()), read.options, *read.names,
                                       &read.has_options_shortcut);
    return read;
  } catch (Tokens::OptionError const& error) {
    throw DocoptLanguageError(error.what());
  }
}

PatternList read_arguments(std::vector<std::string> const& argv, ReadHelpText& read, bool options_first) {
  try {
    Tokens tokens(argv, true);
    return parse_argument_vector(tokens, read.options, options_first, *read.names);
  } catch (Tokens::OptionError const& error) {
    throw DocoptArgumentError(error.what());
  }
}

}  // namespace

void handle_help_and_version(bool help, bool version, PatternList const& argument_leaves) {
  if (help && requests(argument_leaves, {"-h", "--help"}))
    throw DocoptExitHelp("Docopt --help argument encountered");
  if (version && requests(argument_leaves, {"--version"}))
    throw DocoptExitVersion("Docopt --version argument encountered");
}

std::map<std::string, value> docopt_parse(std::string const& doc, std::vector<std::string> const& argv,
                                          bool help, bool version, bool options_first) {
  ReadHelpText read = read_help_text(doc);
  PatternList left = read_arguments(argv, read, options_first);
  // The shortcuts are filled only now, when the option list is needed no more and can
  // give its entries away: the argument leaves are copies, and filling changes nothing
  // that reading the arguments sees. Looking for "[options]" walks the whole pattern,
  // so it is left out when the grammar made none.
  read.names.reset();
  if (read.has_options_shortcut) fill_options_shortcuts(*read.pattern, std::move(read.options), read.described_count);
  std::vector<Option>().swap(read.options);

  handle_help_and_version(help, version, left);

  // The grammar already shares equal nodes, and the options filled into the one
  // "[options]" node are unequal to each other and to every other node, so of
  // normalisation only the counting is left to do.
  BranchPattern& pattern = *read.pattern;
  pattern.mark_repeated_leaves();
  LeafList collected;
  if (!pattern.match(left, collected)) throw DocoptArgumentError("Arguments did not match expected patterns");
  if (!left.empty()) throw DocoptArgumentError("Unexpected argument: " + join(argv.begin(), argv.end(), ", "));

  // Of the pattern's leaves that share a name, the one whose last occurrence comes last
  // gives the entry; the leaves come latest first, so the first of a name stays.
  std::map<std::string, value> result;
  for (LeafPattern const* leaf : leaves_by_last_occurrence(pattern)) result.emplace(leaf->name(), leaf->get_value());
  for (auto const& leaf : collected) result.insert_or_assign(leaf->name(), leaf->get_value());
  return result;
}

}  // namespace docopt
