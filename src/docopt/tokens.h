// Tokens: a stream of string tokens with one token of lookahead, made either over the
// argument vector (one token per argument) or by cutting the formal usage text into
// bracket tokens and words.
#ifndef CORVEL_SRC_DOCOPT_TOKENS_H
#define CORVEL_SRC_DOCOPT_TOKENS_H

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class Tokens {
 public:
  // A misuse found while resolving an option; the driver reports it as a faulty help
  // text or a faulty argument vector, depending on which stream it was reading.
  class OptionError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  explicit Tokens(std::vector<std::string> tokens, bool parsing_arguments = true)
      : tokens_(std::move(tokens)), parsing_arguments_(parsing_arguments) {}

  // Cuts a formal usage ("( prog [-v] <x>... ) | ( prog go )") into tokens.
  static Tokens from_usage(std::string const& source);

  bool at_end() const noexcept { return position_ >= tokens_.size(); }
  // The current token, or a shared empty string at the end of the stream. Inline: the
  // grammar looks at most tokens several times.
  std::string const& peek() const noexcept { return at_end() ? end_token() : tokens_[position_]; }
  // Hands the current token over and advances; std::out_of_range at the end.
  std::string take();
  // Advances past the current token without handing it over, for the punctuation the
  // caller has already read with peek; std::out_of_range at the end.
  void skip();
  // The untaken tokens joined by single spaces.
  std::string remainder() const;
  bool parsing_arguments() const noexcept { return parsing_arguments_; }

 private:
  static std::string const& end_token() noexcept;

  std::vector<std::string> tokens_;
  std::size_t position_ = 0;
  bool parsing_arguments_;
};

#endif  // CORVEL_SRC_DOCOPT_TOKENS_H
