// Quoting of arbitrary bytes as one literal word of a shell, so that what the generated
// scripts hold as data can never be read as code.
#ifndef CORVEL_TOOLS_CORVEL_SHELL_QUOTE_H
#define CORVEL_TOOLS_CORVEL_SHELL_QUOTE_H

#include <string>
#include <string_view>
#include <vector>

namespace corvel::cli {

// 'text' for bash, zsh and other POSIX shells: nothing inside single quotes is special,
// and a single quote is written as '\'' (close, escaped quote, reopen).
std::string posix_quote(std::string_view text);

// 'text' for fish, whose single quotes treat \' and \\ as escapes and nothing else.
std::string fish_quote(std::string_view text);

// A list of words, each quoted, as it follows the variable's name: "=('a' 'b')" for an
// array assignment of bash and zsh ("=()" when empty), " 'a' 'b'" for fish's `set name`
// ("" when empty).
std::string quoted_list(std::vector<std::string> const& words, bool fish_syntax);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_SHELL_QUOTE_H
