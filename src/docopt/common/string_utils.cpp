// Splitting of text into white-space separated words, and lists of names for messages.
#include "docopt/common/string_utils.h"

#include <algorithm>

namespace docopt {

std::vector<std::string> split_words(std::string_view text, std::size_t start) {
  std::vector<std::string> words;
  // npos must stop here: next_word would hand it on to substr, which refuses a position past the
  // end.
  if (start == std::string::npos) return words;
  std::size_t position = start;
  for (std::string_view word = next_word(text, position); !word.empty(); word = next_word(text, position))
    words.emplace_back(word);
  return words;
}

std::string one_of(std::vector<std::string> const& names) {
  constexpr std::size_t shown = 5;
  std::string text;
  std::size_t const count = std::min(names.size(), shown);
  for (std::size_t i = 0; i < count; ++i) {
    // " or " goes before the last name only when all fit. With seven names, i = 4 still gets ", ",
    // and " or 2 more" closes the list.
    if (i > 0) text += i + 1 == count && names.size() <= shown ? " or " : ", ";
    text += names[i];
  }
  if (names.size() > shown) text += " or " + std::to_string(names.size() - shown) + " more";
  return text;
}

}  // namespace docopt
