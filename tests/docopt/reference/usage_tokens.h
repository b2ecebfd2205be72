// Token streams that only tests use: a formal usage given as text cut by the scanners
// (the reference the usage lexer is held to), the lexer's tokens as a list, and the
// untaken tokens of a stream.
#ifndef CORVEL_TESTS_DOCOPT_REFERENCE_USAGE_TOKENS_H
#define CORVEL_TESTS_DOCOPT_REFERENCE_USAGE_TOKENS_H

#include "scanners.h"
#include "docopt/common/string_utils.h"
#include "docopt/usage/usage_lexer.h"
#include "docopt/usage/tokens.h"

#include <string>
#include <string_view>
#include <vector>

namespace reference {

// Cuts a formal usage ("( prog [-v] <x>... ) | ( prog go )") into tokens: bracket
// tokens and "..." by the bracket expression, the words between them by the word
// expression.
inline docopt::Tokens tokens_of_formal_usage(std::string_view text) {
  namespace scan = docopt::scan;
  std::vector<std::string_view> tokens;
  auto brackets = scan::matches(scan::BracketScanner(text));
  std::size_t previous_end = 0;
  while (brackets.next()) {
    auto const& bracket = brackets.match();
    if (bracket[0].begin > previous_end) {
      std::string_view const between = text.substr(previous_end, bracket[0].begin - previous_end);
      auto words = scan::matches(scan::WordScanner(between));
      while (words.next()) tokens.push_back(words.match()[1].in(between));
    }
    tokens.push_back(bracket[1].in(text));
    previous_end = bracket[0].end;
  }
  return docopt::Tokens(std::move(tokens), false);
}

// The tokens that the usage lexer cuts from a usage section, a program name's break
// as the three tokens ") | (".
inline docopt::Tokens tokens_of_section(std::string_view section, std::string& spill) {
  docopt::UsageLexer lexer(section, spill);
  std::vector<std::string_view> tokens;
  for (docopt::UsageToken token = lexer.next(); token.kind != docopt::UsageTokenKind::end; token = lexer.next()) {
    if (token.kind == docopt::UsageTokenKind::program_break) {
      tokens.insert(tokens.end(), {std::string_view(")"), std::string_view("|"), std::string_view("(")});
    } else {
      tokens.push_back(token.text());
    }
  }
  return docopt::Tokens(std::move(tokens), false);
}

// The untaken tokens joined by single spaces; the stream still holds them after.
inline std::string remainder(docopt::Tokens& tokens) {
  std::vector<std::string_view> rest;
  while (!tokens.at_end()) rest.push_back(tokens.take());
  bool const parsing_arguments = tokens.parsing_arguments();
  std::string const joined = docopt::join(rest.begin(), rest.end(), " ");
  tokens = docopt::Tokens(std::move(rest), parsing_arguments);
  return joined;
}

}  // namespace reference

#endif  // CORVEL_TESTS_DOCOPT_REFERENCE_USAGE_TOKENS_H
