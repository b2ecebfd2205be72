// Resolution of one option token, of the usage or of the argument vector, into option
// occurrences: the typed name is looked up in the option table, and the option's
// argument is found in the token or in the token after it.
//
// The resolvers read any stream with peek(), take() and parsing_arguments() (Tokens
// is one); what an exact look-up settles is inline, and what it leaves open (an
// abbreviation, a name to add, a misuse) is out of line.
#ifndef CORVEL_SRC_DOCOPT_USAGE_OPTION_RESOLUTION_H
#define CORVEL_SRC_DOCOPT_USAGE_OPTION_RESOLUTION_H

#include "docopt/usage/option_table.h"
#include "docopt/usage/tokens.h"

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
  std::uint32_t word = 0;  // the index of the argument the leaf came from (its option's, for an argument)

  bool is_positional() const noexcept { return option == none; }
};

// The name a long option token types: the token up to its first "=", with its
// text_hash. A reader that cuts the token may compute both while it cuts.
struct LongName {
  std::string_view typed;
  std::uint64_t hash;
};

inline LongName long_name_of(std::string_view token) noexcept {
  std::string_view const typed = token.substr(0, token.find('='));
  return LongName{typed, text_hash(typed)};
}

namespace resolution {

// A next token that cannot be an option's argument: none left (peek gives the empty
// view then), an empty one, or the "--" that ends the options.
inline bool unusable_as_argument(std::string_view next) noexcept { return next.empty() || next == "--"; }

// The entry of a typed long name that has not exactly one entry of that name
// (exact_count of them): the one it abbreviates (in the argument vector only), or a new
// entry; throws ParseError when it is not unique.
std::uint32_t entry_of_unmatched_long_name(OptionTable& options, std::string_view typed, std::uint32_t exact_count,
                                           bool has_equals, bool parsing_arguments);
// The entry of a letter that has not exactly one entry (count of them): a new one, or
// ParseError when there are several.
std::uint32_t entry_of_unmatched_letter(OptionTable& options, char letter, std::uint32_t count);
// "-" and the letter, a view into a table that lives as long as the process.
std::string_view dash_letter(char letter) noexcept;

[[noreturn]] void throw_must_not_have_argument(std::string_view name);
[[noreturn]] void throw_requires_argument(std::string_view name);

}  // namespace resolution

// The current token begins with "--" and is not "--", and `name` is long_name_of it:
// its one occurrence. Long names may be abbreviated only in the argument vector. A
// name not in the table is added to it. Throws ParseError on a misuse.
template <class Stream>
ArgumentLeaf resolve_long_option(Stream& tokens, OptionTable& options, LongName name) {
  std::string_view const token = tokens.take();
  std::size_t const typed_size = name.typed.size();
  bool const has_equals = token.size() > typed_size;
  OptionTable::Found const found = options.find_long(name.typed, name.hash);
  std::uint32_t const number =
      found.count == 1 ? found.first
                       : resolution::entry_of_unmatched_long_name(options, name.typed, found.count, has_equals,
                                                                  tokens.parsing_arguments());
  OptionEntry const& entry = options[number];
  if (entry.argcount == 0) {
    if (has_equals) resolution::throw_must_not_have_argument(entry.long_name);
    return ArgumentLeaf{number, std::string_view(), false};
  }
  if (has_equals) return ArgumentLeaf{number, std::string_view(token.data() + typed_size + 1, token.size() - typed_size - 1), true};
  if (resolution::unusable_as_argument(tokens.peek())) resolution::throw_requires_argument(entry.long_name);
  return ArgumentLeaf{number, tokens.take(), true};
}

// The same, for a caller that has not read the token.
template <class Stream>
ArgumentLeaf resolve_long_option(Stream& tokens, OptionTable& options) {
  return resolve_long_option(tokens, options, long_name_of(tokens.peek()));
}

// The occurrence of the letter at `position` of a stack ("-abc", already taken from
// the stream), and moves position past what it used: an option with an argument ends
// the stack, taking the rest of it or else the next token. A letter not in the table is
// added to it and is visible to the letters after it. Throws ParseError on a
// misuse.
template <class Stream>
ArgumentLeaf resolve_short_option(Stream& tokens, OptionTable& options, std::string_view stack,
                                  std::size_t& position) {
  char const letter = stack[position++];
  OptionTable::Found const found = options.find_letter(letter);
  std::uint32_t const number =
      found.count == 1 ? found.first : resolution::entry_of_unmatched_letter(options, letter, found.count);
  if (options[number].argcount == 0) return ArgumentLeaf{number, std::string_view(), false};
  std::string_view argument;
  if (position == stack.size()) {
    if (resolution::unusable_as_argument(tokens.peek()))
      resolution::throw_requires_argument(resolution::dash_letter(letter));
    argument = tokens.take();
  } else {
    argument = stack.substr(position);
    position = stack.size();
  }
  return ArgumentLeaf{number, argument, true};
}

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_OPTION_RESOLUTION_H
