// The lines of a help text as its section readers walk them: a section's lines after
// its heading line each begin with a space or a tab and hold no carriage return.
#ifndef CORVEL_SRC_DOCOPT_HELP_TEXT_SECTION_LINES_H
#define CORVEL_SRC_DOCOPT_HELP_TEXT_SECTION_LINES_H

#include "docopt/common/string_utils.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace docopt {

class SectionLines {
 public:
  explicit SectionLines(std::string_view text) noexcept : text_(text), first_return_(find_return(text)) {}

  std::string_view text() const noexcept { return text_; }

  // The first line feed at or after from (which is at most the size), or the size.
  std::size_t feed_after(std::size_t from) const noexcept {
    char const* const data = text_.data();
    void const* const feed = std::memchr(data + from, '\n', text_.size() - from);
    return feed ? static_cast<std::size_t>(static_cast<char const*>(feed) - data) : text_.size();
  }

  // The start of the line that holds position (at most the size).
  std::size_t line_start(std::size_t position) const noexcept {
    while (position > 0 && text_[position - 1] != '\n') --position;
    return position;
  }

  // Whether [begin, end) holds a carriage return. A fast path: told from the text's
  // first return, found once, and searched for only in a part that begins after it,
  // which saves 1.9 % of a git-like call against a search of every line (see
  // docs/performance.md).
  bool holds_return(std::size_t begin, std::size_t end) const noexcept {
    if (first_return_ >= end) return false;
    if (first_return_ >= begin) return true;
    return std::memchr(text_.data() + begin, '\r', end - begin) != nullptr;
  }

  // Whether a line that a section may take begins after the line feed at end.
  bool blank_line_follows(std::size_t end) const noexcept { return end + 1 < text_.size() && is_blank(text_[end + 1]); }

  // The first character at or after begin that is neither a space nor a tab, or the
  // size.
  std::size_t skip_blanks(std::size_t begin) const noexcept {
    while (begin < text_.size() && is_blank(text_[begin])) ++begin;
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
