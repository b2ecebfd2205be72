// The token stream, and the cutting of a formal usage into bracket tokens and words.
#include "docopt/tokens.h"

#include "docopt/scanners.h"
#include "docopt/string_utils.h"

Tokens::Tokens(std::vector<std::string> const& arguments) : parsing_arguments_(true) {
  tokens_.reserve(arguments.size());
  for (std::string const& argument : arguments) tokens_.emplace_back(argument);
}

Tokens Tokens::from_usage(std::string_view text) {
  namespace scan = docopt::scan;
  std::vector<std::string_view> tokens;
  // The formal usage separates most tokens by one space, so a token takes three
  // characters or more; this is enough, and the list is seldom moved while it grows.
  tokens.reserve(text.size() / 3 + 1);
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
          tokens.push_back(word);
      } else {
        auto words = scan::matches(scan::WordScanner(between));
        while (words.next()) tokens.push_back(words.match()[1].in(between));
      }
    }
    tokens.push_back(bracket[1].in(text));
    previous_end = bracket[0].end;
  }
  return Tokens(std::move(tokens), false);
}

Tokens Tokens::from_usage_section(std::string_view section, std::string& spill) {
  Tokens tokens({}, false);
  tokens.cutter_.emplace(section, spill);
  tokens.tokens_.reserve(16);
  tokens.refill();
  return tokens;
}

std::string_view Tokens::take() {
  if (at_end()) throw std::out_of_range("Tokens::take past the end");
  std::string_view const token = tokens_[position_++];
  if (cutter_ && at_end()) refill();
  return token;
}

void Tokens::refill() {
  tokens_.clear();
  position_ = 0;
  while (tokens_.empty() && cutter_->cut_next(tokens_)) {
  }
}

std::string Tokens::remainder() {
  if (cutter_) {
    std::vector<std::string_view> rest(tokens_.begin() + static_cast<std::ptrdiff_t>(position_), tokens_.end());
    while (cutter_->cut_next(rest)) {
    }
    tokens_ = std::move(rest);
    position_ = 0;
  }
  if (at_end()) return std::string();
  return docopt::join(tokens_.begin() + static_cast<std::ptrdiff_t>(position_), tokens_.end(), " ");
}
