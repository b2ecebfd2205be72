// Option resolution, the same for both streams but for abbreviations: what an exact
// look-up leaves open, and the messages.
#include "docopt/usage/option_resolution.h"

#include "docopt/common/parse_error.h"

#include <array>
#include <string>

namespace docopt {

namespace resolution {

namespace {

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

std::string_view dash_letter(char letter) noexcept { return dash_letters.of(letter); }

std::uint32_t entry_of_unmatched_long_name(OptionTable& options, std::string_view typed, std::uint32_t exact_count,
                                           bool has_equals, bool parsing_arguments) {
  OptionTable::Found found{none, exact_count};
  // An exact name wins over abbreviations, so the prefix search only runs without one.
  bool const by_prefix = exact_count == 0 && parsing_arguments;
  if (by_prefix) found = options.find_prefixed(typed);
  if (found.count > 1) {
    throw ParseError(ParseError::Kind::not_a_unique_prefix, std::string(typed),
                     options.long_names_matching(typed, by_prefix));
  }
  if (found.count == 1) return found.first;
  return options.add("", typed, has_equals ? 1 : 0, value(false));
}

std::uint32_t entry_of_unmatched_letter(OptionTable& options, char letter, std::uint32_t count) {
  std::string_view const short_name = dash_letter(letter);
  if (count > 1) {
    throw ParseError(ParseError::Kind::specified_ambiguously, std::string(short_name), count);
  }
  return options.add(short_name, "", 0, value(false));
}

void throw_must_not_have_argument(std::string_view name) {
  throw ParseError(ParseError::Kind::must_not_have_argument, std::string(name));
}

void throw_requires_argument(std::string_view name) {
  throw ParseError(ParseError::Kind::requires_argument, std::string(name));
}

}  // namespace resolution

}  // namespace docopt
