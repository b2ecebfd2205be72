/*
 * Builds a quoted word byte by byte, escaping only what would end or alter the quoting; an empty
 * text gives ''.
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
    // Both bytes get a backslash: it's becomes 'it\'s'.
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '\'';
  return quoted;
}

}  // namespace corvel::cli
