// Splitting of text into white-space separated words.
#include "docopt/common/string_utils.h"

namespace docopt {

std::vector<std::string> split_words(std::string_view text, std::size_t start) {
  std::vector<std::string> words;
  if (start == std::string::npos) return words;
  std::size_t position = start;
  for (std::string_view word = next_word(text, position); !word.empty(); word = next_word(text, position))
    words.emplace_back(word);
  return words;
}

}  // namespace docopt
