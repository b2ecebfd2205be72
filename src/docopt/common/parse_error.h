// ParseError: a fault found while reading the help text or the argument vector, told
// by its kind and the names it is about, and passed between the stages. Its message is
// made only where the parse hands it to the caller (message_of), and the driver turns
// it into DocoptLanguageError or DocoptArgumentError there.
#ifndef CORVEL_SRC_DOCOPT_COMMON_PARSE_ERROR_H
#define CORVEL_SRC_DOCOPT_COMMON_PARSE_ERROR_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docopt {

class ParseError {
 public:
  enum class Kind : std::uint8_t {
    usage_not_found,         // no "usage:" section
    more_than_one_usage,     // several "usage:" sections
    not_a_unique_prefix,     // name: the long name typed; candidates: the long names it may mean
    specified_ambiguously,   // name: the short option; count: how many entries have it
    must_not_have_argument,  // name: the option given an argument it does not take
    requires_argument,       // name: the option given no argument
    mismatched_bracket,      // name: the opening bracket, "[" or "(", that is not closed
    nested_too_deeply,       // brackets nested deeper than the grammar accepts
    unexpected_ending,       // name: the tokens left after the grammar, joined by spaces
  };

  static constexpr std::size_t nowhere = static_cast<std::size_t>(-1);

  ParseError(Kind kind, std::string name = {}) : kind_(kind), name_(std::move(name)) {}
  ParseError(Kind kind, std::string name, std::vector<std::string> candidates)
      : kind_(kind), name_(std::move(name)), candidates_(std::move(candidates)) {}
  ParseError(Kind kind, std::string name, std::size_t count) : kind_(kind), name_(std::move(name)), count_(count) {}

  Kind kind() const noexcept { return kind_; }
  std::string const& name() const noexcept { return name_; }
  std::vector<std::string> const& candidates() const noexcept { return candidates_; }
  std::size_t count() const noexcept { return count_; }
  // The index of the argument word at fault, for a fault of the argument vector;
  // nowhere otherwise.
  std::size_t word() const noexcept { return word_; }
  void set_word(std::size_t word) noexcept { word_ = word; }

 private:
  Kind kind_;
  std::string name_;
  std::vector<std::string> candidates_;
  std::size_t count_ = 0;
  std::size_t word_ = nowhere;
};

// The message the caller is given for the error: the one place where the texts of
// these faults are made.
std::string message_of(ParseError const& error);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_COMMON_PARSE_ERROR_H
