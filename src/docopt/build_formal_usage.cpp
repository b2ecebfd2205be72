// build_formal_usage. The words are those of split_words, read in place rather than
// copied out.
#include "docopt/formal_usage.h"

#include "docopt/string_utils.h"

namespace docopt {

std::string build_formal_usage(std::string_view section) {
  std::size_t const colon = section.find(':');
  std::string formal = "(";
  if (colon != std::string_view::npos) {
    // One space per word replaces at least one white-space character, and each
    // alternative adds five, so this is enough for a usage of a few lines.
    formal.reserve(section.size() + section.size() / 4 + 8);
    std::size_t position = colon + 1;
    std::string_view const program = next_word(section, position);
    for (std::string_view word = next_word(section, position); !word.empty(); word = next_word(section, position)) {
      if (word == program) {
        formal += " ) | (";
      } else {
        formal += ' ';
        formal += word;
      }
    }
  }
  formal += " )";
  return formal;
}

}  // namespace docopt
