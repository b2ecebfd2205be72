// parse_option_descriptions: the option descriptions of the "options:" sections, each
// read by read_option_description into an entry of the option table.
#include "docopt/help_sections.h"

#include "docopt/scanners.h"

#include <string>

namespace docopt {

DescribedOption read_option_description(std::string_view description) {
  // The names end at the first two consecutive spaces; the explanation, which alone
  // may hold the default, starts there. The tokens are searched in the whole
  // description: a token stops at its first space, and a stretch skipped for a line
  // break holds none, so every space before the names' end separates a token, and the
  // first separating space followed by another is where a search in the names alone
  // would meet their end.
  std::size_t const size = description.size();
  std::size_t split = size;
  DescribedOption option;
  // The searches of the token iteration, without its care for empty matches: the only
  // empty token is the last, at the end, and the loop stops at it.
  scan::OptionTokenScanner const scanner(description);
  scan::OptionTokenScanner::match_type token;
  for (unsigned flags = 0; scanner.search(token[0].end, flags, token); flags = scan::prev_avail) {
    scan::Span const& dashes = token[1];
    scan::Span const& name = token[2];
    // The dashes and the name stand side by side, so the option's name is one view.
    std::string_view const whole = description.substr(dashes.begin, name.end - dashes.begin);
    if (dashes.matched && dashes.size() == 1) {
      option.short_name = whole;
    } else if (dashes.matched && dashes.size() == 2) {
      option.long_name = whole;
    } else if (!name.empty()) {
      // An argument name: only its presence matters.
      option.argcount = 1;
    }
    std::size_t const separator = token[3].begin;
    if (token[3].empty()) break;
    if (description[separator] == ' ' && separator + 1 < size && description[separator + 1] == ' ') {
      split = separator;
      break;
    }
  }

  if (option.argcount == 1) {
    std::string_view const explanation = description.substr(split);
    scan::DefaultScanner const defaults(explanation);
    scan::DefaultScanner::match_type found;
    if (defaults.search(0, 0, found)) option.value = docopt::value(std::string(found[1].in(explanation)));
  }
  return option;
}

void parse_option_descriptions(ArenaVector<std::string_view> const& descriptions, OptionTable& options) {
  for (std::string_view const description : descriptions) {
    DescribedOption option = read_option_description(description);
    options.add(option.short_name, option.long_name, option.argcount, std::move(option.value));
  }
  options.described = options.size();
}

void parse_option_descriptions(std::string_view text, OptionTable& options) {
  parse_option_descriptions(find_help_sections(text).descriptions, options);
}

}  // namespace docopt
