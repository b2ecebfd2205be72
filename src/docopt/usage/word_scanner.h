// The word scanner: "(?:\s*)(\S*<.*?>|[^<>\s]+)", the expression that cuts the words
// of a part of the formal usage where angle brackets stand in another shape than "<x>"
// or "--opt=<x>" (see UsageLexer). It finds exactly what the expression finds with
// libstdc++'s regex_search, capture group included, and Matches runs the searches one
// after another exactly as the standard regex_iterator does, without recursion and in
// time linear in the text.
//
// "\s" is the six white-space characters of is_space; "." is any character except line
// feed and carriage return.
#ifndef CORVEL_SRC_DOCOPT_USAGE_WORD_SCANNER_H
#define CORVEL_SRC_DOCOPT_USAGE_WORD_SCANNER_H

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace docopt {
namespace scan {

inline constexpr std::size_t npos = std::string_view::npos;

// One capture group: [begin, end) of the scanned text, or no part in the match.
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool matched = false;

  std::size_t size() const noexcept { return end - begin; }
  bool empty() const noexcept { return begin == end; }
  std::string_view in(std::string_view text) const noexcept {
    return matched ? text.substr(begin, end - begin) : std::string_view();
  }
};

// group[0] is the whole match, group[i] capture group i.
template <std::size_t Groups>
struct Match {
  std::array<Span, Groups + 1> group{};

  Span const& operator[](std::size_t index) const noexcept { return group[index]; }
  Span& operator[](std::size_t index) noexcept { return group[index]; }
};

// The regex_constants match flags that an iteration passes to its searches.
enum SearchFlag : unsigned {
  // A character stands before the start position, so "^" cannot match there.
  prev_avail = 1u,
  // An empty match does not count.
  not_null = 2u,
  // Only a match that starts at the start position counts.
  continuous = 4u,
};

// "(?:\s*)(\S*<.*?>|[^<>\s]+)", case-sensitive. The scanner is made over a text it does
// not own (the text must outlive it); a search starts from a position, takes the flags
// above and fills a Match. No search's result depends on an earlier one, but the
// scanner keeps facts about the text that make later searches cheap when their start
// positions do not decrease, as in an iteration.
class WordScanner {
 public:
  using match_type = Match<1>;
  explicit WordScanner(std::string_view text) noexcept : text_(text) {}
  std::size_t size() const noexcept { return text_.size(); }
  bool search(std::size_t from, unsigned flags, match_type& match);

 private:
  // What "\S*<.*?>" can make of the run of non-white-space characters [begin, end)
  // that an attempt starts in. Every attempt inside one run needs the same facts, and
  // recomputing them per attempt would make a long run of "<" quadratic.
  struct Run {
    std::size_t begin = npos;
    std::size_t end = npos;
    // The run's last "<", and the ">" that ".*?>" reaches from it, if any.
    std::size_t last_open = npos;
    std::size_t close_of_last = npos;
    // When that ">" is missing: the last "<" that has a ">" after it before last_open,
    // and the first such ">".
    std::size_t open_before_close = npos;
    std::size_t close_of_open = npos;
  };

  bool attempt(std::size_t position, Span& word);
  void load_run(std::size_t position);
  std::size_t next_close_or_break(std::size_t position);

  std::string_view text_;
  Run run_;
  // The last answer of next_close_or_break: no stop lies in [from, at).
  std::size_t stop_from_ = npos;
  std::size_t stop_at_ = npos;
};

// Successive matches of a scanner (the word scanner, or one with its search and size)
// over its whole text, as the standard regex_iterator yields them: each search resumes
// where the previous match ended; after an empty match, a non-empty match at the same
// position is tried first, and failing that the search moves on by one character. The
// word expression cannot match empty, so the iteration never needs that step, but it
// stays exact.
template <class Scanner>
class Matches {
 public:
  using match_type = typename Scanner::match_type;

  explicit Matches(Scanner scanner) noexcept : scanner_(std::move(scanner)) {}

  // Advances to the next match; false when there is none (and from then on).
  bool next() {
    if (done_) return false;
    if (!started_) {
      started_ = true;
      return found(scanner_.search(0, flags_, match_));
    }
    std::size_t start = match_[0].end;
    if (match_[0].empty()) {
      if (start == scanner_.size()) return found(false);
      if (scanner_.search(start, flags_ | not_null | continuous, match_)) return true;
      ++start;
    }
    flags_ |= prev_avail;
    return found(scanner_.search(start, flags_, match_));
  }

  match_type const& match() const noexcept { return match_; }

 private:
  bool found(bool result) noexcept {
    done_ = !result;
    return result;
  }

  Scanner scanner_;
  match_type match_{};
  unsigned flags_ = 0;
  bool started_ = false;
  bool done_ = false;
};

template <class Scanner>
Matches<Scanner> matches(Scanner scanner) noexcept {
  return Matches<Scanner>(std::move(scanner));
}

}  // namespace scan
}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_WORD_SCANNER_H
