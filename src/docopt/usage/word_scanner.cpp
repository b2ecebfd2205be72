// The word scanner follows the backtracking order of its expression: at each start
// position the alternatives are tried in the expression's order of preference, and the
// first that succeeds is the match.
#include "docopt/usage/word_scanner.h"

#include "docopt/common/string_utils.h"

namespace docopt {
namespace scan {

namespace {

// The two characters that "." refuses.
bool is_line_break(char c) noexcept { return c == '\n' || c == '\r'; }

}  // namespace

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
