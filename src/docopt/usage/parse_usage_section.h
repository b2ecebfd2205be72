// The usage grammar: from the formal usage, such as "( prog [-v] <x>... ) | ( prog go )",
// to the pattern of the compiled usage.
//
//   usage        = alternatives, with every token used up
//   alternatives = sequence { "|" sequence }
//   sequence     = { atom [ "..." ] }, ending before "]", ")", "|" or the end
//   atom         = "(" alternatives ")" | "[" alternatives "]" | "options"
//                | long option | short option stack | argument | command
#ifndef CORVEL_SRC_DOCOPT_USAGE_PARSE_USAGE_SECTION_H
#define CORVEL_SRC_DOCOPT_USAGE_PARSE_USAGE_SECTION_H

#include "docopt/usage/usage_lexer.h"
#include "docopt/usage/usage.h"

#include <string>
#include <string_view>

namespace docopt {

// The deepest bracket nesting accepted. Repeat marking, matching and the result's walk
// recurse once per level; the bound keeps every one of them far from the end of the
// stack.
inline constexpr int max_usage_nesting = 256;

// Reads the tokens of a formal usage into the pattern under a Required root
// (usage.root). Equal nodes are made once (see PatternBuilder). Options that the table
// lacks are added to it. Throws ParseError for unbalanced brackets, left-over tokens,
// brackets nested deeper than max_usage_nesting, and a misuse of an option.
void parse_usage_tokens(Usage& usage, UsageLexer& lexer);
// The formal usage of a usage section, cut as it is read (usage.formal keeps what the
// cutting spills); the section must outlive the usage.
void parse_usage_section(Usage& usage, std::string_view section);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_PARSE_USAGE_SECTION_H
