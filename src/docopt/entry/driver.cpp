// docopt_parse: the whole parse, from help text and argument vector to the result map.
//
// Three phases, each with its own error mapping: reading the help text (its parse
// errors become DocoptLanguageError), reading the arguments (their parse errors become
// DocoptArgumentError), and judging the match (nothing is caught). The messages are
// made here, from the errors' kinds (message_of).
#include "docopt/entry/driver.h"

#include "docopt/argv/parse_argument_vector.h"
#include "docopt/help_text/find_help_sections.h"
#include "docopt/match/match.h"
#include "docopt/usage/mark_repeated_leaves.h"
#include "docopt/usage/fill_options_shortcuts.h"
#include "docopt/match/assemble_result.h"
#include "docopt/common/parse_error.h"
#include "docopt/common/string_utils.h"
#include "docopt/usage/tokens.h"
#include "docopt/usage/parse_usage_section.h"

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
  DescribedOptions described(usage.options);
  HelpSections const sections = find_help_sections(doc, described, &usage.arena);
  usage.options.described = usage.options.size();
  HelpSections::Section const* usage_section = nullptr;
  for (HelpSections::Section const& section : sections.list) {
    if (section.heading != Heading::usage) continue;
    if (usage_section != nullptr) throw ParseError(ParseError::Kind::more_than_one_usage);
    usage_section = &section;
  }
  if (usage_section == nullptr) throw ParseError(ParseError::Kind::usage_not_found);
  parse_usage_section(usage, usage_section->place.in(doc));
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

}  // namespace

// The names are looked up once in the name table, and the options given are compared by
// name number: a name that neither the help text nor the arguments brought is no
// option's.
void handle_help_and_version(bool help, bool version, OptionTable const& options, ArgumentLeaves argument_leaves) {
  NameTable const& names = options.names();
  std::uint32_t const help_long = help ? names.find("--help") : none;
  std::uint32_t const help_short = help ? names.find("-h") : none;
  std::uint32_t const version_long = version ? names.find("--version") : none;
  if (help_long == none && help_short == none && version_long == none) return;
  bool version_asked = false;
  for (ArgumentLeaf const& leaf : argument_leaves) {
    if (leaf.is_positional()) continue;
    std::uint32_t const number = options[leaf.option].name;
    if (number == help_long || number == help_short) throw DocoptExitHelp("Docopt --help argument encountered");
    version_asked = version_asked || number == version_long;
  }
  if (version_asked) throw DocoptExitVersion("Docopt --version argument encountered");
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
