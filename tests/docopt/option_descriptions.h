// The option descriptions of a whole help text read into an option table, as the parse
// reads them while it finds the sections. Used only by tests.
#ifndef CORVEL_TESTS_DOCOPT_OPTION_DESCRIPTIONS_H
#define CORVEL_TESTS_DOCOPT_OPTION_DESCRIPTIONS_H

#include "docopt/help_text/find_help_sections.h"
#include "docopt/usage/option_table.h"

#include <string_view>

namespace docopt {

// Appends one entry per option description of every "options:" section of text, in
// text order, and counts them as described.
inline void parse_option_descriptions(std::string_view text, OptionTable& options) {
  DescribedOptions described(options);
  find_help_sections(text, described);
  options.described = options.size();
}

}  // namespace docopt

#endif  // CORVEL_TESTS_DOCOPT_OPTION_DESCRIPTIONS_H
