// Tokens: a stream of tokens with one token of lookahead, made over the argument vector
// (one token per argument) or over a list of tokens. Tokens are views into the text
// they were cut from, which must outlive the stream.
#ifndef CORVEL_SRC_DOCOPT_USAGE_TOKENS_H
#define CORVEL_SRC_DOCOPT_USAGE_TOKENS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docopt {

class Arena;

class Tokens {
 public:
  Tokens(std::vector<std::string_view> tokens, bool parsing_arguments);
  // Over the count views from first on, which the caller keeps (with an empty view
  // after them) while the stream lives: a stream of a token or two without allocating.
  Tokens(std::string_view const* first, std::size_t count, bool parsing_arguments) noexcept
      : first_(first), next_(first), end_(first + count), parsing_arguments_(parsing_arguments) {}
  // Over the argument vector; the views of its words go into the arena, if one is given,
  // which must outlive the stream.
  explicit Tokens(std::vector<std::string> const& arguments, Arena* arena = nullptr);
  // The stream points into its token list, which a move hands over and a copy would
  // not.
  Tokens(Tokens&&) noexcept = default;
  Tokens& operator=(Tokens&&) noexcept = default;
  Tokens(Tokens const&) = delete;
  Tokens& operator=(Tokens const&) = delete;

  bool at_end() const noexcept { return next_ == end_; }
  // About how many tokens the stream holds.
  std::size_t size_hint() const noexcept { return static_cast<std::size_t>(end_ - next_); }
  // The current token, or the empty view at the end of the stream.
  std::string_view peek() const noexcept { return *next_; }
  // The current token, and advances; std::out_of_range at the end.
  std::string_view take() {
    if (at_end()) throw_past_end();
    return *next_++;
  }
  // Advances past the current token, for the punctuation the caller has already read
  // with peek; std::out_of_range at the end.
  void skip() { (void)take(); }
  bool parsing_arguments() const noexcept { return parsing_arguments_; }
  // How many tokens have been taken.
  std::size_t taken() const noexcept { return static_cast<std::size_t>(next_ - first_); }

 private:
  [[noreturn]] static void throw_past_end();
  // Ends tokens_ with the empty view that peek gives at the end, and points at its
  // first token.
  void seal();

  // The tokens, then one empty view (empty when the caller or an arena keeps them).
  std::vector<std::string_view> tokens_;
  // The first token, the first untaken token, and the closing empty view.
  std::string_view const* first_ = nullptr;
  std::string_view const* next_ = nullptr;
  std::string_view const* end_ = nullptr;
  bool parsing_arguments_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_TOKENS_H
