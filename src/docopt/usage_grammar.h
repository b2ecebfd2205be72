// The usage grammar: a recursive-descent parser from the formal usage, such as
// "( prog [-v] <x>... ) | ( prog go )", to a pattern tree under a Required root.
//
//   usage        = alternatives, with every token used up
//   alternatives = sequence { "|" sequence }
//   sequence     = { atom [ "..." ] }, ending before "]", ")", "|" or the end
//   atom         = "(" alternatives ")" | "[" alternatives "]" | "options"
//                | long option | short option stack | argument | command
#ifndef CORVEL_SRC_DOCOPT_USAGE_GRAMMAR_H
#define CORVEL_SRC_DOCOPT_USAGE_GRAMMAR_H

#include "docopt/option_resolution.h"
#include "docopt/pattern.h"
#include "docopt/tokens.h"

#include <memory>
#include <string>
#include <vector>

namespace docopt {

// The deepest bracket nesting accepted. The parser, and later hashing, flattening,
// normalisation and matching, recurse once per level; the bound keeps every one of them
// far from the end of the stack.
inline constexpr int max_usage_nesting = 256;

// Throws DocoptLanguageError for unbalanced brackets, left-over tokens or brackets
// nested deeper than max_usage_nesting, and lets Tokens::OptionError of option
// resolution pass.
std::shared_ptr<Required> parse_usage_pattern(std::string const& formal_usage, std::vector<Option>& options);
// The same, looking option names up in names, which must index options, and telling
// in has_options_shortcut, if given, whether the usage holds an "[options]".
std::shared_ptr<Required> parse_usage_pattern(std::string const& formal_usage, std::vector<Option>& options,
                                              OptionNames& names, bool* has_options_shortcut = nullptr);

// The rules of the grammar. Each reads from the current token on; brackets are counted
// from the call, so a caller already inside brackets gets a deeper limit than the usage.
PatternList parse_alternatives(Tokens& tokens, std::vector<Option>& options);
PatternList parse_sequence(Tokens& tokens, std::vector<Option>& options);
PatternList parse_atom(Tokens& tokens, std::vector<Option>& options);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_GRAMMAR_H
