// The token stream, and the cutting of a formal usage into bracket tokens and words.
#include "docopt/tokens.h"

#include "docopt/scanners.h"
#include "docopt/string_utils.h"

#include <string_view>

// The end-of-stream token. Never destroyed, so a reference to it stays valid for the
// rest of the process, static destruction included; an empty string owns no memory,
// so nothing leaks.
std::string const& Tokens::end_token() noexcept {
  union Holder {
    Holder() noexcept : text() {}
    ~Holder() {}
    std::string text;
  };
  static Holder const holder;
  return holder.text;
}

Tokens Tokens::from_usage(std::string const& source) {
  namespace scan = docopt::scan;
  std::string_view const text = source;
  std::vector<std::string> tokens;
  // Tokens are mostly separated by white space, so this is usually enough and the list
  // is rarely moved while it grows.
  tokens.reserve(text.size() / 2 + 1);
  // Words are looked for only between bracket tokens (each bracket match takes the
  // white space before it along); the formal usage always ends with ")", so no word
  // stands after the last one.
  auto brackets = scan::matches(scan::BracketScanner(text));
  std::size_t previous_end = 0;
  while (brackets.next()) {
    auto const& bracket = brackets.match();
    if (bracket[0].begin > previous_end) {
      std::string_view const between = text.substr(previous_end, bracket[0].begin - previous_end);
      if (between.find('<') == std::string_view::npos && between.find('>') == std::string_view::npos) {
        // Without angle brackets the word expression takes just the runs of
        // non-white-space characters.
        std::size_t position = 0;
        for (auto word = docopt::next_word(between, position); !word.empty();
             word = docopt::next_word(between, position))
          tokens.emplace_back(word);
      } else {
        auto words = scan::matches(scan::WordScanner(between));
        while (words.next()) tokens.emplace_back(words.match()[1].in(between));
      }
    }
    tokens.emplace_back(bracket[1].in(text));
    previous_end = bracket[0].end;
  }
  return Tokens(std::move(tokens), false);
}

std::string Tokens::take() {
  std::string token = std::move(tokens_.at(position_));
  ++position_;
  return token;
}

void Tokens::skip() {
  if (at_end()) throw std::out_of_range("Tokens::skip past the end");
  ++position_;
}

std::string Tokens::remainder() const {
  if (at_end()) return std::string();
  return docopt::join(tokens_.begin() + static_cast<std::ptrdiff_t>(position_), tokens_.end(), " ");
}
