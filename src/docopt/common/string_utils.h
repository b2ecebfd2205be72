// Small string helpers shared by the parser's stages.
#ifndef CORVEL_SRC_DOCOPT_COMMON_STRING_UTILS_H
#define CORVEL_SRC_DOCOPT_COMMON_STRING_UTILS_H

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
constexpr bool is_space(char c) noexcept {
  // Tab, line feed, vertical tab, form feed and carriage return are 9 to 13.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Space or tab, the blanks that indent the lines of a help text's sections.
inline bool is_blank(char c) noexcept { return c == ' ' || c == '\t'; }

// The ASCII letters in lower case, every other byte as it is: headings and markers are
// compared without the case of ASCII letters only.
inline char fold_case(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether text holds word, which is in lowercase, at position in any letter case.
inline bool equal_folded(std::string_view text, std::size_t position, std::string_view word) noexcept {
  if (position > text.size() || text.size() - position < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (fold_case(text[position + i]) != word[i]) return false;
  return true;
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

// The names as a list for a message: "a", "a or b", "a, b or c"; after five names the
// rest are counted: "a, b, c, d, e or 2 more".
std::string one_of(std::vector<std::string> const& names);

// The words of text from start on, split at runs of white space; no empty words.
// start == std::string::npos gives no words.
std::vector<std::string> split_words(std::string_view text, std::size_t start = 0);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_COMMON_STRING_UTILS_H
