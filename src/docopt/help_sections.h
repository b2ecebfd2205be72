// Reading the help text: the sections introduced by a heading, and the options that
// the "options:" sections describe.
#ifndef CORVEL_SRC_DOCOPT_HELP_SECTIONS_H
#define CORVEL_SRC_DOCOPT_HELP_SECTIONS_H

#include "docopt/pattern.h"

#include <string>
#include <string_view>
#include <vector>

namespace docopt {

// Every section that heading introduces, in text order: the whole line holding the
// heading (in any letter case, anywhere in the line) and the lines right after it that
// begin with a space or a tab, trimmed of spaces, tabs and line feeds at both ends.
// The heading is matched literally; it must be non-empty and hold no line feed.
std::vector<std::string> find_sections(std::string_view heading, std::string_view text);

// One Option per option description of every "options:" section, in text order;
// nothing is merged, so a repeated description gives a repeated entry.
std::vector<Option> parse_option_descriptions(std::string_view text);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_HELP_SECTIONS_H
