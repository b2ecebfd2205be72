// The token stream, and the cutting of a formal usage into bracket tokens and words.
#include "docopt/tokens.h"

#include "docopt/scanners.h"
#include "docopt/string_utils.h"

namespace {

// How many tokens of a usage section are cut at once: the batch is reused, so few
// refills are needed and the list stays small for any section.
constexpr std::size_t usage_batch = 48;
constexpr std::size_t usage_batch_room = 64;

}  // namespace

Tokens::Tokens(std::vector<std::string_view> tokens, bool parsing_arguments)
    : tokens_(std::move(tokens)), parsing_arguments_(parsing_arguments) {
  seal();
}

Tokens::Tokens(std::vector<std::string> const& arguments) : parsing_arguments_(true) {
  tokens_.reserve(arguments.size() + 1);
  for (std::string const& argument : arguments) tokens_.emplace_back(argument);
  seal();
}

Tokens Tokens::from_usage(std::string_view text) {
  namespace scan = docopt::scan;
  std::vector<std::string_view> tokens;
  // The formal usage separates most tokens by one space, so a token takes three
  // characters or more; this is enough, and the list is seldom moved while it grows.
  tokens.reserve(text.size() / 3 + 2);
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

Tokens::Tokens(docopt::FormalUsageCutter const& cutter)
    : tokens_(usage_batch_room), parsing_arguments_(false), cutter_(cutter) {
  refill();
}

Tokens Tokens::from_usage_section(std::string_view section, std::string& spill) {
  return Tokens(docopt::FormalUsageCutter(section, spill));
}

void Tokens::throw_past_end() { throw std::out_of_range("Tokens::take past the end"); }

void Tokens::seal() {
  tokens_.emplace_back();
  next_ = tokens_.data();
  end_ = next_ + tokens_.size() - 1;
}

void Tokens::refill() {
  std::size_t const count = cutter_->cut(tokens_, 0, usage_batch);
  tokens_[count] = std::string_view();
  next_ = tokens_.data();
  end_ = next_ + count;
}

std::string Tokens::remainder() {
  if (cutter_) {
    std::vector<std::string_view> rest(next_, end_);
    std::size_t count = rest.size();
    while (!cutter_->done()) count = cutter_->cut(rest, count, usage_batch);
    rest.resize(count);
    cutter_.reset();
    tokens_ = std::move(rest);
    seal();
  }
  return docopt::join(next_, end_, " ");
}
