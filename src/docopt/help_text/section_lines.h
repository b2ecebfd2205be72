// The lines of a help text as its section readers walk them: a section's lines after
// its heading line each begin with a space or a tab and hold no carriage return.
#ifndef CORVEL_SRC_DOCOPT_HELP_TEXT_SECTION_LINES_H
#define CORVEL_SRC_DOCOPT_HELP_TEXT_SECTION_LINES_H

#include "docopt/common/string_utils.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace docopt {

// A word of at most eight characters, compared without letter case in one step: a
// letter with its 0x20 bit set is that letter in lower case, and only then.
class FoldedWord {
 public:
  constexpr explicit FoldedWord(std::string_view word) noexcept : word_(word) {
    std::size_t const skipped = 8 - word.size();
    for (std::size_t i = 0; i < word.size(); ++i) {
      unsigned const shift = 8 * static_cast<unsigned>(skipped + i);
      auto const c = static_cast<unsigned char>(word[i]);
      bool const letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      std::uint64_t const fold = letter ? 0x20u : 0u;
      want_ |= std::uint64_t{c | fold} << shift;
      fold_ |= fold << shift;
      care_ |= std::uint64_t{0xff} << shift;
    }
  }

  std::size_t size() const noexcept { return word_.size(); }

  // Whether text holds the word ending at end.
  bool ends_at(std::string_view text, std::size_t end) const noexcept {
    if (end < 8 || end > text.size()) return end >= word_.size() && equal_folded(text, end - word_.size(), word_);
    return ((load_word(text.data() + end - 8) | fold_) & care_) == want_;
  }

 private:
  std::string_view word_;
  std::uint64_t want_ = 0;
  std::uint64_t fold_ = 0;
  std::uint64_t care_ = 0;
};

class SectionLines {
 public:
  explicit SectionLines(std::string_view text) noexcept : text_(text), first_return_(find_return(text)) {}

  std::string_view text() const noexcept { return text_; }
  char operator[](std::size_t position) const noexcept { return text_[position]; }

  // The first line feed at or after from (which is at most the size), or the size.
  std::size_t feed_after(std::size_t from) const noexcept {
    char const* const data = text_.data();
    void const* const feed = std::memchr(data + from, '\n', text_.size() - from);
    return feed ? static_cast<std::size_t>(static_cast<char const*>(feed) - data) : text_.size();
  }

  // The start of the line that holds position (at most the size). Headings mostly
  // begin their line; the others are searched eight characters a step.
  std::size_t line_start(std::size_t position) const noexcept {
    char const* const data = text_.data();
    if (position == 0 || data[position - 1] == '\n') return position;
    for (; position >= 8; position -= 8) {
      std::uint64_t const feeds = marked_feeds(load_word(data + position - 8));
      if (feeds != 0) return position - 8 + last_marked(feeds) + 1;
    }
    while (position > 0 && data[position - 1] != '\n') --position;
    return position;
  }

  bool holds_return(std::size_t begin, std::size_t end) const noexcept {
    if (first_return_ >= end) return false;
    if (first_return_ >= begin) return true;
    return std::memchr(text_.data() + begin, '\r', end - begin) != nullptr;
  }

  // Whether a line that a section may take begins after the line feed at end.
  bool blank_line_follows(std::size_t end) const noexcept { return end + 1 < text_.size() && is_blank(text_[end + 1]); }

  // The first character at or after begin that is neither a space nor a tab, or the
  // size. Eight spaces at a time: continuation lines are deeply indented.
  std::size_t skip_blanks(std::size_t begin) const noexcept {
    static constexpr std::uint64_t eight_spaces = 0x2020202020202020u;
    std::size_t const size = text_.size();
    for (; size - begin >= 8; begin += 8) {
      std::uint64_t const other = load_word(text_.data() + begin) ^ eight_spaces;
      if (other != 0) {
        begin += first_marked(other);
        if (text_[begin] != '\t') return begin;
        break;
      }
    }
    while (begin < size && is_blank(text_[begin])) ++begin;
    return begin;
  }

  // [begin, end) without spaces, tabs and line feeds at either end; a carriage return
  // stays.
  std::string_view trimmed(std::size_t begin, std::size_t end) const noexcept {
    while (begin < end && is_trimmed(text_[begin])) ++begin;
    while (end > begin && is_trimmed(text_[end - 1])) --end;
    return text_.substr(begin, end - begin);
  }

 private:
  // The line feeds of word, each marked by the top bit of its byte, and nothing else.
  static std::uint64_t marked_feeds(std::uint64_t word) noexcept {
    constexpr std::uint64_t low_bits = 0x7f7f7f7f7f7f7f7fu;
    std::uint64_t const zero_where_feed = word ^ 0x0a0a0a0a0a0a0a0au;
    return ~(((zero_where_feed & low_bits) + low_bits) | zero_where_feed | low_bits);
  }
  // The index of the last byte of a non-zero mask that is not zero.
  static std::size_t last_marked(std::uint64_t marks) noexcept {
    return static_cast<std::size_t>(63 - __builtin_clzll(marks)) / 8;
  }

  static bool is_trimmed(char c) noexcept { return c == ' ' || c == '\t' || c == '\n'; }

  static std::size_t find_return(std::string_view text) noexcept {
    std::size_t const found = text.find('\r');
    return found == std::string_view::npos ? text.size() : found;
  }

  std::string_view text_;
  // The first carriage return, or the size when there is none.
  std::size_t first_return_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_HELP_TEXT_SECTION_LINES_H
