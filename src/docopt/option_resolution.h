// Resolution of one option token, of the usage or of the argument vector, into option
// occurrences: the typed name is looked up in the option table, and the option's
// argument is found in the token or in the token after it.
#ifndef CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H
#define CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H

#include "docopt/option_table.h"
#include "docopt/tokens.h"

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

// The current token begins with "--" and is not "--". Appends one occurrence. Long
// names may be abbreviated only in the argument vector. A name not in the table is
// added to it. Throws Tokens::OptionError on a misuse.
void parse_long_option(Tokens& tokens, OptionTable& options, std::vector<ArgumentLeaf>& out);

// The current token begins with a single "-" and is not "-". Appends one occurrence per
// letter of the stack, in order; an option with an argument ends the stack, taking the
// rest of the token or else the next token. Letters not in the table are added to it
// and are visible to the letters after them. Throws Tokens::OptionError on a misuse.
void parse_short_options(Tokens& tokens, OptionTable& options, std::vector<ArgumentLeaf>& out);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H
