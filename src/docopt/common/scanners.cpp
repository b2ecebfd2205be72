// The scanners follow the backtracking order of their expressions: at each start
// position the alternatives are tried in the expression's order of preference, and the
// first that succeeds is the match. Where the naive order would revisit text over and
// over (many failing start positions in front of the same obstacle), the search skips
// the start positions that are bound to fail in the same way.
#include "docopt/common/scanners.h"

#include "docopt/common/string_utils.h"

#include <cstring>

namespace docopt {
namespace scan {

namespace {

// The two characters that "." refuses.
bool is_line_break(char c) noexcept { return c == '\n' || c == '\r'; }

bool is_letter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool contains_folded(std::string_view text, std::size_t begin, std::size_t end, std::string_view word) noexcept {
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
std::size_t find_line_break(std::string_view text, std::size_t from) noexcept {
  std::size_t const size = text.size();
  if (from >= size) return size;
  char const* const data = text.data();
  void const* feed = std::memchr(data + from, '\n', size - from);
  std::size_t const limit = feed ? static_cast<std::size_t>(static_cast<char const*>(feed) - data) : size;
  void const* ret = std::memchr(data + from, '\r', limit - from);
  return ret ? static_cast<std::size_t>(static_cast<char const*>(ret) - data) : limit;
}

std::size_t find_or_end(std::string_view text, char c, std::size_t from) noexcept {
  std::size_t const position = text.find(c, from);
  return position == npos ? text.size() : position;
}

}  // namespace

// Both the section expression and the description splitter begin with "(?:^|\n)", so a
// match can start only at the search start or at a line feed; the search tries just
// those positions, with attempt(start, at_begin, match).
template <class Scanner, class MatchType>
bool search_at_line_starts(Scanner const& scanner, std::string_view text, std::size_t from, unsigned flags,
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

bool SectionScanner::search(std::size_t from, unsigned flags, match_type& match) const {
  if ((flags & continuous) || is_letter(heading_.back())) return search_at_line_starts(*this, text_, from, flags, match);
  return search_by_heading(from, flags, match);
}

bool SectionScanner::attempt(std::size_t start, bool at_begin, match_type& match) const {
  if (at_begin && match_section(start, start, match)) return true;
  return start < text_.size() && text_[start] == '\n' && match_section(start, start + 1, match);
}

// The first heading at or after from whose line may start a match: the line begins
// after a line feed at or after from, or (unless a character stands before from) at
// from itself. A heading on the line that from cuts sends the search to the next line,
// so each line is read backwards at most once.
bool SectionScanner::search_by_heading(std::size_t from, unsigned flags, match_type& match) const {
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
bool SectionScanner::match_section(std::size_t start, std::size_t line, match_type& match) const {
  if (!contains_folded(text_, line, find_or_end(text_, '\n', line), heading_)) return false;
  return take_section(start, line, match);
}

// The heading line, which holds the heading, and each following line that begins with
// a space or a tab and holds no carriage return ("." refuses it); the first other line
// ends the section.
bool SectionScanner::take_section(std::size_t start, std::size_t line, match_type& match) const {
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

bool DescriptionSplitter::search(std::size_t from, unsigned flags, match_type& match) const {
  return search_at_line_starts(*this, text_, from, flags, match);
}

bool DescriptionSplitter::attempt(std::size_t start, bool at_begin, match_type& match) const {
  if (at_begin && match_description(start, start, match)) return true;
  return start < text_.size() && text_[start] == '\n' && match_description(start, start + 1, match);
}

// "(?=\n[ \t]*-|$)" at position.
bool DescriptionSplitter::ends_description(std::size_t position) const noexcept {
  std::size_t const size = text_.size();
  if (position == size) return true;
  if (text_[position] != '\n') return false;
  std::size_t next = position + 1;
  while (next < size && is_blank(text_[next])) ++next;
  return next < size && text_[next] == '-';
}

// find_line_break, sparing the search for a carriage return where none can be.
std::size_t DescriptionSplitter::line_break(std::size_t from) const noexcept {
  std::size_t const feed = find_or_end(text_, '\n', from);
  if (first_return_ >= feed) return feed;
  if (first_return_ >= from) return first_return_;
  return find_line_break(text_, from);
}

bool DescriptionSplitter::match_description(std::size_t start, std::size_t line, match_type& match) const {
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

namespace {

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

constexpr BracketTable bracket_table;

}  // namespace

bool BracketScanner::search(std::size_t from, unsigned flags, match_type& match) const {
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

// --- Word ---------------------------------------------------------------------------------
//
// After the white space, "\S*<" tries the run's "<" from the last to the first; from a
// "<" at j, ".*?>" reaches the first ">" after j unless a line break or the end comes
// first. For the last "<" of the run that may lie beyond the run; for an earlier "<" it
// is the first ">" between it and the last "<", if there is one. So the first "<" that
// succeeds, counting from the right, is the last "<" before the last such ">". When
// "\S*<.*?>" fails, "[^<>\s]+" takes what it can.

bool WordScanner::search(std::size_t from, unsigned flags, match_type& match) {
  std::size_t const size = text_.size();
  std::size_t start = from;
  while (true) {
    std::size_t token = start;
    while (token < size && is_space(text_[token])) ++token;
    if (token == size) return false;
    Span word;
    if (attempt(token, word)) {
      match[0] = Span{start, word.end, true};
      match[1] = word;
      return true;
    }
    if (flags & continuous) return false;
    start = token + 1;
  }
}

bool WordScanner::attempt(std::size_t position, Span& word) {
  if (!(run_.begin <= position && position < run_.end)) load_run(position);
  if (run_.last_open != npos && run_.last_open >= position) {
    if (run_.close_of_last != npos) {
      word = Span{position, run_.close_of_last + 1, true};
      return true;
    }
    if (run_.open_before_close != npos && run_.open_before_close >= position) {
      word = Span{position, run_.close_of_open + 1, true};
      return true;
    }
  }
  char const c = text_[position];
  if (c == '<' || c == '>') return false;
  std::size_t end = position + 1;
  while (end < text_.size() && !is_space(text_[end]) && text_[end] != '<' && text_[end] != '>') ++end;
  word = Span{position, end, true};
  return true;
}

// Reads the run from position on; an attempt later in the same run uses the facts that
// lie at or after its own start, and those are the same as if read from there.
void WordScanner::load_run(std::size_t position) {
  Run run;
  run.begin = position;
  run.end = position;
  while (run.end < text_.size() && !is_space(text_[run.end])) {
    if (text_[run.end] == '<') run.last_open = run.end;
    ++run.end;
  }
  if (run.last_open != npos) {
    std::size_t const stop = next_close_or_break(run.last_open + 1);
    if (stop < text_.size() && text_[stop] == '>') {
      run.close_of_last = stop;
    } else {
      std::size_t last_close = npos;
      for (std::size_t i = run.last_open; i-- > position;) {
        if (text_[i] == '>') {
          last_close = i;
          break;
        }
      }
      if (last_close != npos) {
        std::size_t first_close = last_close;
        for (std::size_t i = last_close; i-- > position;) {
          if (text_[i] == '>') first_close = i;
          if (text_[i] == '<') {
            run.open_before_close = i;
            run.close_of_open = first_close;
            break;
          }
        }
      }
    }
  }
  run_ = run;
}

// The first ">", line feed or carriage return at or after position, or the end. Runs
// are read left to right, so the answers rarely need to read text twice.
std::size_t WordScanner::next_close_or_break(std::size_t position) {
  if (stop_from_ != npos && stop_from_ <= position && position <= stop_at_) return stop_at_;
  std::size_t stop = position;
  while (stop < text_.size() && text_[stop] != '>' && !is_line_break(text_[stop])) ++stop;
  stop_from_ = position;
  stop_at_ = stop;
  return stop;
}

}  // namespace scan
}  // namespace docopt
