// docopt_parse: the whole parse, from help text and argument vector to the result map.
//
// Three phases, each with its own error mapping: reading the help text (option errors
// become DocoptLanguageError), reading the arguments (option errors become
// DocoptArgumentError), and judging the match (nothing is caught).
#include "docopt/driver.h"

#include "docopt/argv_parser.h"
#include "docopt/help_sections.h"
#include "docopt/match.h"
#include "docopt/normalise.h"
#include "docopt/options_shortcut.h"
#include "docopt/result.h"
#include "docopt/string_utils.h"
#include "docopt/tokens.h"
#include "docopt/usage_grammar.h"

#include <docopt/docopt.h>

#include <initializer_list>
#include <string_view>

namespace docopt {

void compile_usage(std::string const& doc, Usage& usage) {
  try {
    // Room for the names and options of a help text of this size, so that the tables
    // are seldom moved while they grow.
    usage.names.reserve(doc.size() / 32 + 16);
    usage.options.reserve(doc.size() / 128 + 8);
    // The option descriptions are read into the option table as the sections are found.
    HelpSections const sections = find_help_sections(doc, usage.options, &usage.arena);
    if (sections.usage_count == 0) throw DocoptLanguageError("'usage:' (case-insensitive) not found.");
    if (sections.usage_count > 1) throw DocoptLanguageError("More than one 'usage:' (case-insensitive).");
    parse_usage_section(usage, sections.usage);
    fill_options_shortcuts(usage);
  } catch (Tokens::OptionError const& error) {
    throw DocoptLanguageError(error.what());
  }
}

namespace {

ArenaVector<ArgumentLeaf> read_arguments(std::vector<std::string> const& argv, Usage& usage, bool options_first) {
  try {
    Tokens tokens(argv, &usage.arena);
    return parse_argument_vector(tokens, usage.options, options_first, &usage.arena);
  } catch (Tokens::OptionError const& error) {
    throw DocoptArgumentError(error.what());
  }
}

bool requests(OptionTable const& options, ArgumentLeaves argument_leaves,
              std::initializer_list<std::string_view> names) {
  for (ArgumentLeaf const& leaf : argument_leaves) {
    if (leaf.is_positional()) continue;
    std::string_view const name = options.names()[options[leaf.option].name];
    for (std::string_view wanted : names)
      if (name == wanted) return true;
  }
  return false;
}

}  // namespace

void handle_help_and_version(bool help, bool version, OptionTable const& options, ArgumentLeaves argument_leaves) {
  if (help && requests(options, argument_leaves, {"-h", "--help"}))
    throw DocoptExitHelp("Docopt --help argument encountered");
  if (version && requests(options, argument_leaves, {"--version"}))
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
