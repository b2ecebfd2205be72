// Resolution of one option token, of the usage or of the argument vector, into option
// occurrences: the typed name is looked up in the option table, and the option's
// argument is found in the token or in the token after it.
#ifndef CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H
#define CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H

#include "docopt/option_table.h"
#include "docopt/tokens.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace docopt {

// One leaf of the argument vector: an option occurrence or a positional word. Option
// resolution of the usage makes occurrences too, of which only the entry counts.
struct ArgumentLeaf {
  std::uint32_t option;   // the option's entry, or none for a positional word
  std::string_view text;  // the word, or the option's argument
  bool has_text;          // an option given an argument (a word always has its text)

  bool is_positional() const noexcept { return option == none; }
};

// The current token begins with "--" and is not "--": its one occurrence. Long names
// may be abbreviated only in the argument vector. A name not in the table is added to
// it. Throws Tokens::OptionError on a misuse.
ArgumentLeaf resolve_long_option(Tokens& tokens, OptionTable& options);
// The same, appended to out.
void parse_long_option(Tokens& tokens, OptionTable& options, std::vector<ArgumentLeaf>& out);

// The occurrence of the letter at `position` of a stack ("-abc", already taken from
// the stream), and moves position past what it used: an option with an argument ends
// the stack, taking the rest of it or else the next token. A letter not in the table is
// added to it and is visible to the letters after it. Throws Tokens::OptionError on a
// misuse.
ArgumentLeaf resolve_short_option(Tokens& tokens, OptionTable& options, std::string_view stack,
                                  std::size_t& position);
// The current token begins with a single "-" and is not "-". Appends one occurrence per
// letter of the stack, in order (see resolve_short_option).
void parse_short_options(Tokens& tokens, OptionTable& options, std::vector<ArgumentLeaf>& out);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H
