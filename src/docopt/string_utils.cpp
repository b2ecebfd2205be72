// Splitting of text into white-space separated words.
#include "docopt/string_utils.h"

namespace docopt {

// One index alternately skips white space and crosses a word; a start inside a word yields its
// tail.
std::vector<std::string> split_words(std::string_view text, std::size_t start) {
  std::vector<std::string> words;
  if (start == std::string::npos) return words;
  std::size_t position = start;
  while (position < text.size()) {
    while (position < text.size() && is_space(text[position])) ++position;
    // Without this exit, trailing white space would add an empty word.
    if (position == text.size()) break;
    std::size_t const word_start = position;
    while (position < text.size() && !is_space(text[position])) ++position;
    // Copies the characters, so the result may outlive text.
    words.emplace_back(text.substr(word_start, position - word_start));
  }
  return words;
}

}  // namespace docopt
