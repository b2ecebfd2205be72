// The usage lexer: the tokens of the formal usage, the usage section read as
// alternatives of the usage grammar, "( prog a ) | ( prog b )": one parenthesised
// alternative per occurrence of the program name (the first word after the first
// colon), words separated by one space.
#ifndef CORVEL_SRC_DOCOPT_USAGE_USAGE_LEXER_H
#define CORVEL_SRC_DOCOPT_USAGE_USAGE_LEXER_H

#include "docopt/common/arena.h"
#include "docopt/common/char_classes.h"
#include "docopt/common/string_utils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace docopt {

// What a token of the formal usage is to the grammar. program_break stands for the
// three tokens ") | (" that an occurrence of the program name puts into the formal usage.
enum class UsageTokenKind : std::uint8_t {
  end,
  word,
  open_optional,
  open_required,
  close_optional,
  close_required,
  bar,
  dots,
  program_break,
};

// A token: its kind and its text.
struct UsageToken {
  char const* data;
  std::uint32_t size;
  UsageTokenKind kind;

  UsageToken(UsageTokenKind k, char const* d, std::size_t n) noexcept
      : data(d), size(static_cast<std::uint32_t>(n)), kind(k) {}
  UsageToken(UsageTokenKind k, std::string_view text) noexcept : UsageToken(k, text.data(), text.size()) {}
  // ")" for a program_break, empty at the end.
  std::string_view text() const noexcept {
    return kind == UsageTokenKind::program_break ? std::string_view(")") : std::string_view(data, size);
  }
};

namespace lexing {

// The token of a bracket character.
inline UsageTokenKind bracket_kind(char c) noexcept { return static_cast<UsageTokenKind>(chars::usage_bracket(c)); }
static_assert(static_cast<unsigned>(UsageTokenKind::open_optional) == chars::open_optional &&
                  static_cast<unsigned>(UsageTokenKind::open_required) == chars::open_required &&
                  static_cast<unsigned>(UsageTokenKind::close_optional) == chars::close_optional &&
                  static_cast<unsigned>(UsageTokenKind::close_required) == chars::close_required &&
                  static_cast<unsigned>(UsageTokenKind::bar) == chars::bar,
              "the table numbers the brackets as their token kinds");

// What a fragment (a part of a word between brackets) is marked with: one for each
// "<", close_weight for each ">". A fragment marked 0 is plain; one marked one_angled,
// with the ">" last, is one that the word expression takes whole.
inline constexpr unsigned close_weight = 16;
inline constexpr unsigned one_angled = 1 + close_weight;

}  // namespace lexing

// Cuts the formal usage of a usage section into its tokens, one at a time, straight
// from the section's characters, without making the formal usage as text: each
// character is looked at once through a class table. The tokens are those that the
// bracket and word expressions cut from the formal usage's text (the tests cut it so in
// reference::tokens_of_formal_usage and hold the lexer to that): brackets ("[", "]",
// "(", ")", "|" and "...") split words, and between two brackets the words are runs of
// non-white-space characters, unless angle brackets stand there in another shape than
// "<x>" or "--opt=<x>" at the end of a word; then the word expression reads the rest of
// the part up to the next bracket, as the formal usage has it (each run of white space
// one space).
//
// Tokens are views into the section, into static text, or (only words that span white
// space other than single spaces) into spill, which the lexer appends to and reserves
// room in before its first append, so that earlier views stay valid. The section and
// spill must outlive the tokens. The arena, if any, holds the words of such a part
// until they are handed out.
class UsageLexer {
 public:
  UsageLexer(std::string_view section, std::string& spill, Arena* arena = nullptr);
  // The tokens of a formal usage given as text, "( a ) | ( b )": cut as a section's are,
  // with no program name and no brackets added (white space in it counts as one space,
  // as in the formal usage of a section).
  struct FormalText {};
  UsageLexer(FormalText, std::string_view formal_usage, std::string& spill, Arena* arena = nullptr);
  UsageLexer(UsageLexer const&) = delete;
  UsageLexer& operator=(UsageLexer const&) = delete;

  // The next token; after the closing ")" every call gives the end.
  UsageToken next() {
    if (p_ == limit_) return next_slowly();
    // The trailing white space is cut off, so a run of it ends before end_.
    if (chars::usage_class(*p_) == chars::space) {
      do ++p_;
      while (chars::usage_class(*p_) == chars::space);
      if (*p_ == program_first_ && at_program(p_)) {
        p_ += program_.size();
        return UsageToken(UsageTokenKind::program_break, p_ - program_.size(), program_.size());
      }
    }
    char const c = *p_;
    chars::UsageClass const kind = chars::usage_class(c);
    if (kind == chars::bracket_class) return UsageToken(lexing::bracket_kind(c), p_++, 1);
    if (kind == chars::dot && at_dots(p_)) {
      p_ += 3;
      return UsageToken(UsageTokenKind::dots, p_ - 3, 3);
    }
    return fragment();
  }

  // About how many tokens the section gives, for reserving room.
  std::size_t size_hint() const noexcept { return section_.size() / 4 + 2; }

  // Where a token that this lexer handed out stands in the section: a word, bracket or
  // "..." where it begins (a word that the spill holds, where its first character
  // stands), a program_break where the program name begins, the opening "(" where the
  // first program name does, and the closing ")" and the end where the section's last
  // word ends.
  std::size_t offset_of(UsageToken const& token) const noexcept;

  static std::string_view closing() noexcept;

 private:
  // A word from p_, which is not at white space, a bracket or "...".
  UsageToken fragment() {
    char const* const begin = p_;
    char const* p = begin;
    unsigned marks = 0;
    while (true) {
      // Before the last word a white space comes, which ends the search.
      if (p < last_word_) {
        while (chars::usage_class(*p) == chars::other) ++p;
      } else {
        while (p != end_ && chars::usage_class(*p) == chars::other) ++p;
        if (p == end_) break;
      }
      chars::UsageClass const kind = chars::usage_class(*p);
      if (kind <= chars::space || (kind == chars::dot && at_dots(p))) break;
      if (kind != chars::dot) marks += kind == chars::open_angle ? 1 : lexing::close_weight;
      ++p;
    }
    if (marks != 0 && (marks != lexing::one_angled || p[-1] != '>')) return angled_part(begin);
    p_ = p;
    return UsageToken(UsageTokenKind::word, begin, static_cast<std::size_t>(p - begin));
  }

  bool at_dots(char const* p) const noexcept { return end_ - p >= 3 && p[1] == '.' && p[2] == '.'; }
  // Whether the word from word on (whose first character is the program name's) is
  // the program name.
  bool at_program(char const* word) const noexcept;
  // The queued tokens, then the closing ")" and the end.
  UsageToken next_slowly();
  UsageToken angled_part(char const* begin);
  std::string_view joined(char const* begin, char const* end);

  // A part of the section that the spill holds with its white space made shorter.
  struct Spilled {
    std::size_t begin;   // in the spill
    std::size_t end;
    char const* source;  // in the section
  };

  std::string_view section_;
  std::string* spill_;
  std::vector<Spilled> spilled_;
  bool spill_reserved_ = false;
  bool closed_ = false;
  // The section without its trailing white space, and where its last word starts:
  // every word before that one has white space after it.
  char const* end_ = nullptr;
  char const* last_word_ = nullptr;
  char const* p_ = nullptr;
  std::string_view program_;
  // The program name's first character, or one that no word begins with.
  char program_first_ = ' ';
  // Where next must look further: end_, or p_ while tokens wait in the queue.
  char const* limit_ = nullptr;
  // Tokens cut ahead and not handed out yet: the opening "(" or the words of a part.
  UsageToken const* queued_ = nullptr;
  UsageToken const* queue_end_ = nullptr;
  ArenaVector<UsageToken> queue_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_USAGE_LEXER_H
