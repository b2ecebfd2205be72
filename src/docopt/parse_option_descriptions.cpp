// parse_option_descriptions: the option descriptions of the "options:" sections, each
// read by read_option_description into an entry of the option table.
//
// A description is read in one pass from the left: the names character by character up
// to the first two consecutive spaces, then, for an option with an argument only, the
// explanation searched for its "[default: " marker.
#include "docopt/help_sections.h"

#include "docopt/string_utils.h"

#include <string>

namespace docopt {

namespace {

// What a character is to a token of the names, "(-{1,2})?(.*?)([,= ]|$)": part of it,
// a separator that ends it, or a line break, which "." refuses.
enum class TokenEnd : unsigned char { none, separator, line_break };

struct TokenEnds {
  TokenEnd of[256] = {};
  constexpr TokenEnds() noexcept {
    for (char c : {',', '=', ' '}) of[static_cast<unsigned char>(c)] = TokenEnd::separator;
    for (char c : {'\n', '\r'}) of[static_cast<unsigned char>(c)] = TokenEnd::line_break;
  }
};

constexpr TokenEnds token_ends;

bool ends_token(char c) noexcept { return token_ends.of[static_cast<unsigned char>(c)] != TokenEnd::none; }

// The end of the token that begins at begin: the first separator or line break at or
// after it, or end. Four characters a round, since most tokens are longer than that.
char const* token_end(char const* begin, char const* end) noexcept {
  char const* at = begin;
  for (; end - at >= 4; at += 4) {
    if (ends_token(at[0])) return at;
    if (ends_token(at[1])) return at + 1;
    if (ends_token(at[2])) return at + 2;
    if (ends_token(at[3])) return at + 3;
  }
  while (at != end && !ends_token(*at)) ++at;
  return at;
}

// The token [begin, end): one dash makes it the short name, two the long name (the
// later replaces the earlier), and any other non-empty token names the argument.
void take_token(char const* begin, char const* end, DescribedOption& option) noexcept {
  auto const size = static_cast<std::size_t>(end - begin);
  if (size == 0) return;
  if (begin[0] != '-') {
    option.argcount = 1;
  } else if (size > 1 && begin[1] == '-') {
    option.long_name = std::string_view(begin, size);
  } else {
    option.short_name = std::string_view(begin, size);
  }
}

// Reads the tokens of the names into option and returns where the names end: at the
// first two consecutive spaces, or at the end. Each search for a token resumes after
// the separator of the last. A search that meets a line break before any separator
// fails at every start up to it, so it resumes past it. The first separating space
// followed by another is where the names end: a token stops at its first space, so no
// earlier pair of spaces can be skipped.
std::size_t read_names(std::string_view description, DescribedOption& option) noexcept {
  char const* const first = description.data();
  char const* const last = first + description.size();
  char const* token = first;
  while (token != last) {
    char const* const end = token_end(token, last);
    if (end == last) {
      take_token(token, end, option);
      break;
    }
    if (token_ends.of[static_cast<unsigned char>(*end)] == TokenEnd::line_break) {
      token = end + 1;
      continue;
    }
    take_token(token, end, option);
    if (end[0] == ' ' && end + 1 != last && end[1] == ' ') return static_cast<std::size_t>(end - first);
    token = end + 1;
  }
  return description.size();
}

// The first "[default: " (in any letter case) of the explanation that has a "]" after
// it on its line; the default runs to that line's last "]". When a marker has none, no
// later marker on its line has one, so the search goes on at the line's end.
void find_default(std::string_view description, std::size_t from, DescribedOption& option) noexcept {
  static constexpr std::string_view marker = "[default: ";
  std::size_t const size = description.size();
  for (std::size_t open = description.find('[', from); open != std::string_view::npos;
       open = description.find('[', open + 1)) {
    if (!equal_folded(description, open, marker)) continue;
    std::size_t const begin = open + marker.size();
    std::size_t close = std::string_view::npos;
    std::size_t end = begin;
    for (; end < size && description[end] != '\n' && description[end] != '\r'; ++end)
      if (description[end] == ']') close = end;
    if (close != std::string_view::npos) {
      option.default_text = description.substr(begin, close - begin);
      return;
    }
    open = end;
  }
}

// Inline in the loop of parse_option_descriptions.
inline DescribedOption read_description(std::string_view description) noexcept {
  DescribedOption option;
  // The names end at the first two consecutive spaces; the explanation, which alone
  // may hold the default, starts there.
  std::size_t const explanation = read_names(description, option);
  // Only an option with an argument has a default.
  if (option.argcount == 1) find_default(description, explanation, option);
  return option;
}

}  // namespace

DescribedOption read_option_description(std::string_view description) noexcept {
  return read_description(description);
}

docopt::value DescribedOption::value() const {
  if (default_text) return docopt::value(std::string(*default_text));
  if (argcount != 0) return docopt::value();
  return docopt::value(false);
}

void parse_option_descriptions(ArenaVector<std::string_view> const& descriptions, OptionTable& options) {
  for (std::string_view const description : descriptions) {
    DescribedOption const option = read_description(description);
    options.add(option.short_name, option.long_name, option.argcount, option.value());
  }
  options.described = options.size();
}

void parse_option_descriptions(std::string_view text, OptionTable& options) {
  parse_option_descriptions(find_help_sections(text).descriptions, options);
}

}  // namespace docopt
