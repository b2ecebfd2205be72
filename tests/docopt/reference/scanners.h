// The scanners of the help text's and the formal usage's fixed expressions, which the
// readers of the library are held to: each finds exactly what its ECMAScript expression
// (given above the class) finds with libstdc++'s regex_search, capture groups included,
// and runs through Matches as the standard regex_iterator does, without recursion and in
// time linear in the text. Used only by tests, benchmarks and the scanner fuzz target.
//
// Shared rules of the expressions: "." is any character except line feed and carriage
// return; "\s" is the six white-space characters of is_space; "^" and "$" match only at
// the ends of the scanned text, never at inner line breaks; case-insensitive comparison
// folds the ASCII letters only.
//
// The scanners follow the backtracking order of their expressions: at each start
// position the alternatives are tried in the expression's order of preference, and the
// first that succeeds is the match. Where the naive order would revisit text over and
// over (many failing start positions in front of the same obstacle), the search skips
// the start positions that are bound to fail in the same way.
#ifndef CORVEL_TESTS_DOCOPT_REFERENCE_SCANNERS_H
#define CORVEL_TESTS_DOCOPT_REFERENCE_SCANNERS_H

#include "docopt/common/string_utils.h"
#include "docopt/usage/word_scanner.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace docopt {
namespace scan {

// "(?:^|\n)([^\n]*" + heading + "[^\n]*(?=\n?)(?:\n[ \t].*?(?=\n|$))*)", case-insensitive.
// The heading is taken literally; it must be non-empty and hold no line feed.
class SectionScanner {
 public:
  using match_type = Match<1>;
  SectionScanner(std::string_view text, std::string_view heading) noexcept : text_(text), heading_(heading) {}
  std::size_t size() const noexcept { return text_.size(); }
  bool search(std::size_t from, unsigned flags, match_type& match) const;

 private:
  template <class Scanner, class MatchType>
  friend bool search_at_line_starts(Scanner const&, std::string_view, std::size_t, unsigned, MatchType&);
  bool attempt(std::size_t start, bool at_begin, match_type& match) const;
  bool search_by_heading(std::size_t from, unsigned flags, match_type& match) const;
  bool match_section(std::size_t start, std::size_t line, match_type& match) const;
  bool take_section(std::size_t start, std::size_t line, match_type& match) const;

  std::string_view text_;
  std::string_view heading_;
};

// "(?:^|\n)[ \t]*(-(.|\n)*?)(?=\n[ \t]*-|$)", case-sensitive.
class DescriptionSplitter {
 public:
  using match_type = Match<2>;
  explicit DescriptionSplitter(std::string_view text) noexcept : text_(text), first_return_(text.find('\r')) {}
  std::size_t size() const noexcept { return text_.size(); }
  bool search(std::size_t from, unsigned flags, match_type& match) const;

 private:
  template <class Scanner, class MatchType>
  friend bool search_at_line_starts(Scanner const&, std::string_view, std::size_t, unsigned, MatchType&);
  bool attempt(std::size_t start, bool at_begin, match_type& match) const;
  bool match_description(std::size_t start, std::size_t line, match_type& match) const;
  bool ends_description(std::size_t position) const noexcept;
  std::size_t line_break(std::size_t from) const noexcept;

  std::string_view text_;
  // Most texts hold no carriage return: then a line break is found with one memchr.
  std::size_t first_return_;
};

// "(?:\s*)([\[\]\(\)\|]|\.\.\.)", case-sensitive.
class BracketScanner {
 public:
  using match_type = Match<1>;
  explicit BracketScanner(std::string_view text) noexcept : text_(text) {}
  std::size_t size() const noexcept { return text_.size(); }
  bool search(std::size_t from, unsigned flags, match_type& match) const;

 private:
  std::string_view text_;
};

// The two characters that "." refuses.
inline bool is_line_break(char c) noexcept { return c == '\n' || c == '\r'; }

inline bool is_letter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

inline bool contains_folded(std::string_view text, std::size_t begin, std::size_t end, std::string_view word) noexcept {
  if (end - begin < word.size()) return false;
  char const last = word.back();
  if (!is_letter(last)) {
    // A heading such as "usage:" ends in a character that folding leaves alone: find
    // that character quickly and compare what stands before it.
    char const* const data = text.data();
    std::size_t position = begin + word.size() - 1;
    while (position < end) {
      void const* hit = std::memchr(data + position, last, end - position);
      if (!hit) return false;
      position = static_cast<std::size_t>(static_cast<char const*>(hit) - data);
      if (equal_folded(text, position + 1 - word.size(), word)) return true;
      ++position;
    }
    return false;
  }
  for (std::size_t position = begin; position + word.size() <= end; ++position) {
    if (equal_folded(text, position, word)) return true;
  }
  return false;
}

// The first line feed or carriage return at or after from, or the end.
inline std::size_t find_line_break(std::string_view text, std::size_t from) noexcept {
  std::size_t const size = text.size();
  if (from >= size) return size;
  char const* const data = text.data();
  void const* feed = std::memchr(data + from, '\n', size - from);
  std::size_t const limit = feed ? static_cast<std::size_t>(static_cast<char const*>(feed) - data) : size;
  void const* ret = std::memchr(data + from, '\r', limit - from);
  return ret ? static_cast<std::size_t>(static_cast<char const*>(ret) - data) : limit;
}

inline std::size_t find_or_end(std::string_view text, char c, std::size_t from) noexcept {
  std::size_t const position = text.find(c, from);
  return position == npos ? text.size() : position;
}


// Both the section expression and the description splitter begin with "(?:^|\n)", so a
// match can start only at the search start or at a line feed; the search tries just
// those positions, with attempt(start, at_begin, match).
template <class Scanner, class MatchType>
inline bool search_at_line_starts(Scanner const& scanner, std::string_view text, std::size_t from, unsigned flags,
                           MatchType& match) {
  std::size_t start = from;
  while (true) {
    bool const at_begin = start == from && !(flags & prev_avail);
    if (scanner.attempt(start, at_begin, match)) return true;
    if (flags & continuous) return false;
    if (start >= text.size()) return false;
    start = text.find('\n', start + 1);
    if (start == npos) return false;
  }
}

// --- Section -----------------------------------------------------------------------
//
// A match can start only at the start of the search (through "^") or at a line feed.
// When the heading ends in a character that folding leaves alone (such as the ":" of
// "usage:"), the search finds that character with memchr and compares the heading
// backwards, so only the lines holding a candidate are read as lines; otherwise it
// visits every line start and reads one line each.

inline bool SectionScanner::search(std::size_t from, unsigned flags, match_type& match) const {
  if ((flags & continuous) || is_letter(heading_.back())) return search_at_line_starts(*this, text_, from, flags, match);
  return search_by_heading(from, flags, match);
}

inline bool SectionScanner::attempt(std::size_t start, bool at_begin, match_type& match) const {
  if (at_begin && match_section(start, start, match)) return true;
  return start < text_.size() && text_[start] == '\n' && match_section(start, start + 1, match);
}

// The first heading at or after from whose line may start a match: the line begins
// after a line feed at or after from, or (unless a character stands before from) at
// from itself. A heading on the line that from cuts sends the search to the next line,
// so each line is read backwards at most once.
inline bool SectionScanner::search_by_heading(std::size_t from, unsigned flags, match_type& match) const {
  std::size_t const size = text_.size();
  std::size_t const length = heading_.size();
  char const* const data = text_.data();
  std::size_t position = from + length - 1;
  while (position < size) {
    void const* hit = std::memchr(data + position, heading_.back(), size - position);
    if (!hit) return false;
    position = static_cast<std::size_t>(static_cast<char const*>(hit) - data);
    std::size_t const head = position + 1 - length;
    if (!equal_folded(text_, head, heading_)) {
      ++position;
      continue;
    }
    std::size_t line = head;
    while (line > from && data[line - 1] != '\n') --line;
    if (line > from) return take_section(line - 1, line, match);
    if (!(flags & prev_avail)) return take_section(from, from, match);
    std::size_t const feed = text_.find('\n', head);
    if (feed == npos) return false;
    position = feed + length;
  }
  return false;
}

// The heading line begins at line; "[^\n]*" heading "[^\n]*" takes the whole line when
// the heading occurs in it anywhere.
inline bool SectionScanner::match_section(std::size_t start, std::size_t line, match_type& match) const {
  if (!contains_folded(text_, line, find_or_end(text_, '\n', line), heading_)) return false;
  return take_section(start, line, match);
}

// The heading line, which holds the heading, and each following line that begins with
// a space or a tab and holds no carriage return ("." refuses it); the first other line
// ends the section.
inline bool SectionScanner::take_section(std::size_t start, std::size_t line, match_type& match) const {
  std::size_t end = find_or_end(text_, '\n', line);
  std::size_t const size = text_.size();
  while (end + 1 < size && text_[end] == '\n' && is_blank(text_[end + 1])) {
    std::size_t const next = find_line_break(text_, end + 2);
    if (next < size && text_[next] == '\r') break;
    end = next;
  }
  match[0] = Span{start, end, true};
  match[1] = Span{line, end, true};
  return true;
}

// --- Description splitter -----------------------------------------------------------
//
// Start positions as for sections. A description runs lazily from its "-" to the first
// position where the look-ahead holds; "(.|\n)" refuses only a carriage return, so a
// carriage return before that position makes the attempt fail. No later attempt can
// start between the "-" and that carriage return (a line feed there followed by blanks
// and "-" would have ended the description), so those attempts fail after reading one
// run of blanks each, and the search stays linear.

inline bool DescriptionSplitter::search(std::size_t from, unsigned flags, match_type& match) const {
  return search_at_line_starts(*this, text_, from, flags, match);
}

inline bool DescriptionSplitter::attempt(std::size_t start, bool at_begin, match_type& match) const {
  if (at_begin && match_description(start, start, match)) return true;
  return start < text_.size() && text_[start] == '\n' && match_description(start, start + 1, match);
}

// "(?=\n[ \t]*-|$)" at position.
inline bool DescriptionSplitter::ends_description(std::size_t position) const noexcept {
  std::size_t const size = text_.size();
  if (position == size) return true;
  if (text_[position] != '\n') return false;
  std::size_t next = position + 1;
  while (next < size && is_blank(text_[next])) ++next;
  return next < size && text_[next] == '-';
}

// find_line_break, sparing the search for a carriage return where none can be.
inline std::size_t DescriptionSplitter::line_break(std::size_t from) const noexcept {
  std::size_t const feed = find_or_end(text_, '\n', from);
  if (first_return_ >= feed) return feed;
  if (first_return_ >= from) return first_return_;
  return find_line_break(text_, from);
}

inline bool DescriptionSplitter::match_description(std::size_t start, std::size_t line, match_type& match) const {
  std::size_t dash = line;
  while (dash < text_.size() && is_blank(text_[dash])) ++dash;
  if (dash == text_.size() || text_[dash] != '-') return false;
  // Only a line feed or the end can end it; a carriage return before that fails it.
  std::size_t end = line_break(dash + 1);
  while (!ends_description(end)) {
    if (text_[end] == '\r') return false;
    end = line_break(end + 1);
  }
  match[0] = Span{start, end, true};
  match[1] = Span{dash, end, true};
  // "(.|\n)" keeps the last character it took, if it took any.
  match[2] = end > dash + 1 ? Span{end - 1, end, true} : Span{};
  return true;
}

// --- Bracket ------------------------------------------------------------------------------
//
// "(?:\s*)" is greedy and giving back white space never helps, so an attempt looks only
// at the character after the white space; every start inside that white space fails
// or succeeds with it.


// What a character can be to the bracket expression, read from a table: every other
// character of a word is looked at once per search.
enum BracketClass : unsigned char { other = 0, space = 1, bracket = 2, dot = 3 };

struct BracketTable {
  BracketClass of[256] = {};
  constexpr BracketTable() noexcept {
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) of[static_cast<unsigned char>(c)] = space;
    for (char c : {'[', ']', '(', ')', '|'}) of[static_cast<unsigned char>(c)] = bracket;
    of[static_cast<unsigned char>('.')] = dot;
  }
};

inline constexpr BracketTable bracket_table;


inline bool BracketScanner::search(std::size_t from, unsigned flags, match_type& match) const {
  std::size_t const size = text_.size();
  BracketClass const* const of = bracket_table.of;
  std::size_t start = from;
  while (true) {
    std::size_t token = start;
    while (token < size && of[static_cast<unsigned char>(text_[token])] == space) ++token;
    if (token == size) return false;
    BracketClass const c = of[static_cast<unsigned char>(text_[token])];
    std::size_t length = 0;
    if (c == bracket) {
      length = 1;
    } else if (c == dot && size - token >= 3 && text_[token + 1] == '.' && text_[token + 2] == '.') {
      length = 3;
    }
    if (length > 0) {
      match[0] = Span{start, token + length, true};
      match[1] = Span{token, token + length, true};
      return true;
    }
    if (flags & continuous) return false;
    // A start at any character that is neither white space nor the first of a bracket
    // token fails at once, so the next start worth trying is past all of those.
    start = token + 1;
    while (start < size && of[static_cast<unsigned char>(text_[start])] == other) ++start;
  }
}

}  // namespace scan
}  // namespace docopt

#endif  // CORVEL_TESTS_DOCOPT_REFERENCE_SCANNERS_H
