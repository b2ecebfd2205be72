// The token stream, and the cutting of a formal usage into bracket tokens and words.
#include "docopt/usage/tokens.h"

#include "docopt/common/arena.h"
#include "docopt/usage/formal_usage.h"
#include "docopt/common/scanners.h"
#include "docopt/common/string_utils.h"

#include <new>

Tokens::Tokens(std::vector<std::string_view> tokens, bool parsing_arguments)
    : tokens_(std::move(tokens)), parsing_arguments_(parsing_arguments) {
  seal();
}

Tokens::Tokens(std::vector<std::string> const& arguments, docopt::Arena* arena) : parsing_arguments_(true) {
  std::size_t const count = arguments.size();
  std::string_view* views = nullptr;
  if (arena != nullptr) {
    views = static_cast<std::string_view*>(
        arena->allocate((count + 1) * sizeof(std::string_view), alignof(std::string_view)));
  } else {
    tokens_.resize(count + 1);
    views = tokens_.data();
  }
  for (std::size_t i = 0; i < count; ++i) new (views + i) std::string_view(arguments[i]);
  new (views + count) std::string_view();
  first_ = next_ = views;
  end_ = views + count;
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

Tokens Tokens::from_usage_section(std::string_view section, std::string& spill) {
  using docopt::UsageTokenKind;
  docopt::UsageLexer lexer(section, spill);
  std::vector<std::string_view> tokens;
  tokens.reserve(lexer.size_hint());
  for (docopt::UsageToken token = lexer.next(); token.kind != UsageTokenKind::end; token = lexer.next()) {
    if (token.kind == UsageTokenKind::program_break) {
      std::string_view const bar = "|", opening = "(";
      tokens.insert(tokens.end(), {token.text(), bar, opening});
    } else {
      tokens.push_back(token.text());
    }
  }
  return Tokens(std::move(tokens), false);
}

void Tokens::throw_past_end() { throw std::out_of_range("Tokens::take past the end"); }

void Tokens::seal() {
  tokens_.emplace_back();
  first_ = next_ = tokens_.data();
  end_ = next_ + tokens_.size() - 1;
}

std::string Tokens::remainder() const { return docopt::join(next_, end_, " "); }
