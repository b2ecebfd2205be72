// The formal usage of a usage section as text, the way the grammar reads it, for tests
// that check the section's tokens and pattern against those of the text.
#ifndef CORVEL_TESTS_DOCOPT_FORMAL_USAGE_TEXT_H
#define CORVEL_TESTS_DOCOPT_FORMAL_USAGE_TEXT_H

#include "docopt/common/string_utils.h"

#include <string>
#include <string_view>
#include <vector>

namespace docopt_test {

// One parenthesised alternative per occurrence of the program name (the first word
// after the first colon), the words joined by single spaces.
inline std::string formal_usage_text(std::string_view section) {
  std::size_t const colon = section.find(':');
  std::string formal = "(";
  if (colon != std::string_view::npos) {
    std::vector<std::string> const words = docopt::split_words(section, colon + 1);
    for (std::size_t i = 1; i < words.size(); ++i) formal += words[i] == words[0] ? " ) | (" : " " + words[i];
  }
  return formal + " )";
}

}  // namespace docopt_test

#endif  // CORVEL_TESTS_DOCOPT_FORMAL_USAGE_TEXT_H
