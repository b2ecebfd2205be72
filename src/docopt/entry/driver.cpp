// docopt_parse: the whole parse, from help text and argument vector to the result map.
//
// Three phases, each with its own error mapping: reading the help text (its parse
// errors become DocoptLanguageError), reading the arguments (their parse errors become
// DocoptArgumentError), and judging the match (nothing is caught). The messages are
// made here, from the errors' kinds (message_of).
#include "docopt/entry/driver.h"

#include "docopt/argv/parse_argument_vector.h"
#include "docopt/help_text/help_sections.h"
#include "docopt/match/match.h"
#include "docopt/usage/mark_repeated_leaves.h"
#include "docopt/usage/fill_options_shortcuts.h"
#include "docopt/match/assemble_result.h"
#include "docopt/common/parse_error.h"
#include "docopt/common/string_utils.h"
#include "docopt/usage/tokens.h"
#include "docopt/usage/usage_grammar.h"

#include <docopt/docopt.h>

#include <cstdint>
#include <string_view>

namespace docopt {

void read_help_text(std::string const& doc, Usage& usage) {
  // Room for the names and options of a help text of this size, so that the tables
  // are seldom moved while they grow.
  usage.names.reserve(doc.size() / 64 + 16);
  usage.options.reserve(doc.size() / 128 + 8);
  // The option descriptions are read into the option table as the sections are found.
  HelpSections const sections = find_help_sections(doc, usage.options, &usage.arena);
  if (sections.usage_count == 0) throw ParseError(ParseError::Kind::usage_not_found);
  if (sections.usage_count > 1) throw ParseError(ParseError::Kind::more_than_one_usage);
  parse_usage_section(usage, sections.usage);
  fill_options_shortcuts(usage);
}

void compile_usage(std::string const& doc, Usage& usage) {
  try {
    read_help_text(doc, usage);
  } catch (ParseError const& error) {
    throw DocoptLanguageError(message_of(error));
  }
}

namespace {

ArenaVector<ArgumentLeaf> read_arguments(std::vector<std::string> const& argv, Usage& usage, bool options_first) {
  try {
    Tokens tokens(argv, &usage.arena);
    return parse_argument_vector(tokens, usage.options, options_first, &usage.arena);
  } catch (ParseError const& error) {
    throw DocoptArgumentError(message_of(error));
  }
}

// Whether an option of the argument leaves goes by one of the two names (the second
// may be empty). Told by name number: the names are looked up once, and a name that
// neither the help text nor the arguments brought is no option's.
bool requests(OptionTable const& options, ArgumentLeaves argument_leaves, std::string_view name,
              std::string_view other = {}) {
  std::uint32_t const first = options.names().find(name);
  std::uint32_t const second = other.empty() ? none : options.names().find(other);
  if (first == none && second == none) return false;
  for (ArgumentLeaf const& leaf : argument_leaves) {
    if (leaf.is_positional()) continue;
    std::uint32_t const number = options[leaf.option].name;
    if (number == first || number == second) return true;
  }
  return false;
}

}  // namespace

void handle_help_and_version(bool help, bool version, OptionTable const& options, ArgumentLeaves argument_leaves) {
  if (help && requests(options, argument_leaves, "--help", "-h"))
    throw DocoptExitHelp("Docopt --help argument encountered");
  if (version && requests(options, argument_leaves, "--version"))
    throw DocoptExitVersion("Docopt --version argument encountered");
}

std::map<std::string, value> docopt_parse(std::string const& doc, std::vector<std::string> const& argv,
                                          bool help, bool version, bool options_first) {
  Usage usage;
  compile_usage(doc, usage);
  ArenaVector<ArgumentLeaf> const left = read_arguments(argv, usage, options_first);

  handle_help_and_version(help, version, usage.options, left);

  // The grammar already made equal nodes one, so of normalisation only the marking of
  // repeated leaves is left to do.
  mark_repeated_leaves(usage);
  MatchOutcome outcome(&usage.arena);
  if (!match(usage, usage.root, left, outcome)) throw DocoptArgumentError("Arguments did not match expected patterns");
  if (outcome.left != 0) throw DocoptArgumentError("Unexpected argument: " + join(argv.begin(), argv.end(), ", "));
  return assemble_result(usage, outcome, left);
}

}  // namespace docopt
