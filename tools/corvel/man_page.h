// A man page in roff (the man macros) made from a help text: NAME from its first line,
// SYNOPSIS with each usage line apart, OPTIONS from the option descriptions (names,
// arguments, and the description with its default), and every other section as it
// stands in the help text, under its heading.
#ifndef CORVEL_TOOLS_CORVEL_MAN_PAGE_H
#define CORVEL_TOOLS_CORVEL_MAN_PAGE_H

#include "help_text_model.h"

#include <string>

namespace corvel::cli {

// The page of doc, whose sections and option descriptions help gives (the library's
// model of doc, compiled); name is the page's name (the program), section its section
// ("1").
std::string man_page(std::string const& doc, docopt::model::HelpTextModel const& help, std::string const& name,
                     std::string const& section);

// text with roff's specials made literal: backslashes, and a "." or "'" that starts a line.
std::string roff_escape(std::string const& text);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_MAN_PAGE_H
