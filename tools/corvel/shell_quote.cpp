/*
 * Writes words byte by byte between single quotes; quoted_list quotes each word separately and
 * adds the list syntax around them.
 */
#include "shell_quote.h"

namespace corvel::cli {

std::string posix_quote(std::string_view text) {
  std::string quoted = "'";
  quoted.reserve(text.size() + 2);
  for (char const c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += '\'';
  return quoted;
}

std::string fish_quote(std::string_view text) {
  std::string quoted = "'";
  quoted.reserve(text.size() + 2);
  for (char const c : text) {
    // A backslash at the end of text, left single, would escape the closing quote.
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '\'';
  return quoted;
}

std::string quoted_list(std::vector<std::string> const& words, bool fish_syntax) {
  std::string list = fish_syntax ? "" : "=(";
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The fish form also starts with a blank, which parts the first word from the variable's name.
    if (fish_syntax || i > 0) list += ' ';
    list += fish_syntax ? fish_quote(words[i]) : posix_quote(words[i]);
  }
  return fish_syntax ? list : list + ")";
}

}  // namespace corvel::cli
