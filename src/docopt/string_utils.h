// Small string helpers shared by the parser's stages.
#ifndef CORVEL_SRC_DOCOPT_STRING_UTILS_H
#define CORVEL_SRC_DOCOPT_STRING_UTILS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace docopt {

// True when text begins with prefix, byte for byte; an empty prefix always matches.
inline bool starts_with(std::string_view text, std::string_view prefix) noexcept {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The six white-space characters: space, tab, line feed, vertical tab, form feed,
// carriage return.
inline bool is_space(char c) noexcept {
  // Tab, line feed, vertical tab, form feed and carriage return are 9 to 13.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The next white-space separated word of text at or after position, which moves past
// it; an empty view when no word is left.
inline std::string_view next_word(std::string_view text, std::size_t& position) noexcept {
  while (position < text.size() && is_space(text[position])) ++position;
  std::size_t const start = position;
  while (position < text.size() && !is_space(text[position])) ++position;
  return text.substr(start, position - start);
}

// The strings of [first, last) with separator between them.
template <typename Iterator>
std::string join(Iterator first, Iterator last, std::string_view separator) {
  std::string result;
  if (first == last) return result;
  result += *first;
  for (++first; first != last; ++first) {
    result += separator;
    result += *first;
  }
  return result;
}

// The words of text from start on, split at runs of white space; no empty words.
// start == std::string::npos gives no words.
std::vector<std::string> split_words(std::string_view text, std::size_t start = 0);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_STRING_UTILS_H
