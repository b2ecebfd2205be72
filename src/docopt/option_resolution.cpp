// Option resolution, the same for both streams but for abbreviations.
#include "docopt/option_resolution.h"

#include <array>
#include <string>

namespace docopt {

namespace {

// A next token that cannot be an option's argument: none left (peek gives the empty
// view then), an empty one, or the "--" that ends the options.
bool unusable_as_argument(std::string_view next) noexcept { return next.empty() || next == "--"; }

// "-" and a letter of a stack, for every byte: the short names of a stack are views
// into this table, since the letters of "-abc" after the first have no dash before them.
struct DashLetters {
  std::array<char, 512> text{};
  constexpr DashLetters() noexcept {
    for (std::size_t c = 0; c < 256; ++c) {
      text[2 * c] = '-';
      text[2 * c + 1] = static_cast<char>(static_cast<unsigned char>(c));
    }
  }
  std::string_view of(char letter) const noexcept {
    return std::string_view(text.data() + 2 * static_cast<unsigned char>(letter), 2);
  }
};

constexpr DashLetters dash_letters;

}  // namespace

ArgumentLeaf resolve_long_option(Tokens& tokens, OptionTable& options) {
  std::string_view const token = tokens.take();
  std::size_t const equals = token.find('=');
  bool const has_equals = equals != std::string_view::npos;
  std::string_view const typed = token.substr(0, equals);
  std::string_view argument = has_equals ? token.substr(equals + 1) : std::string_view();

  OptionTable::Found found = options.find_long(typed);
  // An exact name wins over abbreviations, so the prefix search only runs without one.
  bool const by_prefix = found.count == 0 && tokens.parsing_arguments();
  if (by_prefix) found = options.find_prefixed(typed);

  if (found.count > 1) {
    throw Tokens::OptionError("'" + std::string(typed) + "' is not a unique prefix: " +
                              options.long_names_matching(typed, by_prefix));
  }
  if (found.count == 0) return ArgumentLeaf{options.add("", typed, has_equals ? 1 : 0, value(false)), argument, has_equals};
  OptionEntry const& entry = options[found.first];
  if (entry.argcount == 0) {
    if (has_equals) throw Tokens::OptionError(std::string(entry.long_name) + " must not have an argument");
  } else if (!has_equals) {
    if (unusable_as_argument(tokens.peek()))
      throw Tokens::OptionError(std::string(entry.long_name) + " requires an argument");
    argument = tokens.take();
  }
  return ArgumentLeaf{found.first, argument, entry.argcount != 0};
}

void parse_long_option(Tokens& tokens, OptionTable& options, std::vector<ArgumentLeaf>& out) {
  out.push_back(resolve_long_option(tokens, options));
}

ArgumentLeaf resolve_short_option(Tokens& tokens, OptionTable& options, std::string_view stack,
                                  std::size_t& position) {
  std::string_view const short_name = dash_letters.of(stack[position]);
  ++position;

  OptionTable::Found const found = options.find_short(short_name);
  if (found.count > 1) {
    throw Tokens::OptionError(std::string(short_name) + " is specified ambiguously " + std::to_string(found.count) +
                              " times");
  }
  if (found.count == 0) return ArgumentLeaf{options.add(short_name, "", 0, value(false)), std::string_view(), false};
  if (options[found.first].argcount == 0) return ArgumentLeaf{found.first, std::string_view(), false};
  std::string_view argument;
  if (position == stack.size()) {
    if (unusable_as_argument(tokens.peek())) throw Tokens::OptionError(std::string(short_name) + " requires an argument");
    argument = tokens.take();
  } else {
    argument = stack.substr(position);
    position = stack.size();
  }
  return ArgumentLeaf{found.first, argument, true};
}

void parse_short_options(Tokens& tokens, OptionTable& options, std::vector<ArgumentLeaf>& out) {
  std::string_view const stack = tokens.take();
  std::size_t position = 1;  // past the "-"
  while (position < stack.size()) out.push_back(resolve_short_option(tokens, options, stack, position));
}

}  // namespace docopt
