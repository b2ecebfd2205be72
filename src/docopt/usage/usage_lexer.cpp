// The usage lexer: the formal usage cut into tokens straight from the section; here is
// what the lexer does seldom.
#include "docopt/usage/usage_lexer.h"

#include "docopt/usage/word_scanner.h"

namespace docopt {

namespace {

// The brackets that the formal usage puts around and between the alternatives.
constexpr std::string_view alternatives_break = ") | (";
UsageToken const opening[] = {UsageToken(UsageTokenKind::open_required, alternatives_break.substr(4, 1))};

}  // namespace

std::string_view UsageLexer::closing() noexcept { return alternatives_break.substr(0, 1); }

UsageLexer::UsageLexer(std::string_view section, std::string& spill, Arena* arena)
    : section_(section), spill_(&spill), queue_(ArenaAllocator<UsageToken>(arena)) {
  std::size_t end = section.size();
  while (end > 0 && is_space(section[end - 1])) --end;
  std::size_t last_word = end;
  while (last_word > 0 && !is_space(section[last_word - 1])) --last_word;
  std::size_t position = section.find(':');
  if (position != std::string_view::npos) {
    ++position;
    program_ = next_word(section, position);
  }
  end_ = section.data() + end;
  last_word_ = section.data() + last_word;
  // Without a program name nothing is left to cut; after it comes white space or the end.
  p_ = program_.empty() ? end_ : section.data() + position;
  if (!program_.empty()) program_first_ = program_[0];
  queued_ = opening;
  queue_end_ = opening + 1;
  limit_ = p_;
}

UsageLexer::UsageLexer(FormalText, std::string_view formal_usage, std::string& spill, Arena* arena)
    : section_(formal_usage), spill_(&spill), closed_(true), queue_(ArenaAllocator<UsageToken>(arena)) {
  std::size_t end = formal_usage.size();
  while (end > 0 && is_space(formal_usage[end - 1])) --end;
  std::size_t last_word = end;
  while (last_word > 0 && !is_space(formal_usage[last_word - 1])) --last_word;
  end_ = formal_usage.data() + end;
  last_word_ = formal_usage.data() + last_word;
  p_ = formal_usage.data();
  limit_ = end_;
}

bool UsageLexer::at_program(char const* word) const noexcept {
  std::size_t const size = program_.size();
  auto const left = static_cast<std::size_t>(end_ - word);
  if (left < size) return false;
  for (std::size_t i = 1; i < size; ++i)
    if (word[i] != program_[i]) return false;
  return left == size || is_space(word[size]);
}

UsageToken UsageLexer::next_slowly() {
  if (queued_ != queue_end_) {
    UsageToken const token = *queued_++;
    if (queued_ == queue_end_) limit_ = end_;
    return token;
  }
  if (p_ != end_) {
    // The queue was empty: the words of the last part are handed out.
    limit_ = end_;
    return next();
  }
  if (closed_) return UsageToken(UsageTokenKind::end, std::string_view());
  closed_ = true;
  return UsageToken(UsageTokenKind::close_required, closing());
}

// A word with angle brackets in another shape than a word that the word expression
// takes whole. The word expression reads the part from here to the next bracket token
// (a bracket character, "..." or the program name, which the formal usage makes ") | (")
// as the formal usage has it; the words before this one in the part are plain, and it
// would read them as they were read. The part is read once: the scanner is linear.
UsageToken UsageLexer::angled_part(char const* begin) {
  char const* p = begin;
  char const* words_end = begin;
  while (p != end_) {
    chars::UsageClass const kind = chars::usage_class(*p);
    if (kind == chars::bracket_class || (kind == chars::dot && at_dots(p))) break;
    if (kind == chars::space) {
      char const* word = p;
      while (chars::usage_class(*word) == chars::space) ++word;
      if (*word == program_first_ && at_program(word)) break;
      p = word;
      continue;
    }
    words_end = ++p;
  }
  p_ = p;
  std::string_view const text = joined(begin, words_end);
  queue_.clear();
  auto words = scan::matches(scan::WordScanner(text));
  while (words.next()) queue_.push_back(UsageToken(UsageTokenKind::word, words.match()[1].in(text)));
  queued_ = queue_.data();
  queue_end_ = queued_ + queue_.size();
  limit_ = p_;
  // A part of lone angle brackets has no word.
  return next_slowly();
}

// The part [begin, end) of the section as the formal usage has it: each run of white
// space one space. A view into the section when it is so already, else into the spill.
std::string_view UsageLexer::joined(char const* begin, char const* end) {
  std::string_view const part(begin, static_cast<std::size_t>(end - begin));
  bool as_is = true;
  for (std::size_t i = 0; i < part.size() && as_is; ++i)
    as_is = !is_space(part[i]) || (part[i] == ' ' && !is_space(part[i + 1]));
  if (as_is) return part;
  // What the lexer spills are disjoint parts of the section with their white space
  // made shorter, so room for the section is room for all of it.
  if (!spill_reserved_) {
    spill_->reserve(spill_->size() + section_.size());
    spill_reserved_ = true;
  }
  std::size_t const start = spill_->size();
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (!is_space(part[i])) {
      *spill_ += part[i];
    } else if (!is_space(part[i - 1])) {
      *spill_ += ' ';
    }
  }
  spilled_.push_back(Spilled{start, spill_->size(), begin});
  return std::string_view(*spill_).substr(start);
}

std::size_t UsageLexer::offset_of(UsageToken const& token) const noexcept {
  char const* const section = section_.data();
  auto const end = static_cast<std::size_t>(end_ - section);
  if (token.kind == UsageTokenKind::end) return end;
  if (token.data >= section && token.data < section + section_.size())
    return static_cast<std::size_t>(token.data - section);
  char const* const spill = spill_->data();
  for (Spilled const& part : spilled_) {
    auto const at = static_cast<std::size_t>(token.data - spill);
    if (token.data < spill || at < part.begin || at >= part.end) continue;
    // Walked as joined made it: a run of white space became one space.
    char const* source = part.source;
    for (std::size_t j = part.begin; j < at; ++j) {
      if (is_space(*source)) {
        while (is_space(*source)) ++source;
      } else {
        ++source;
      }
    }
    return static_cast<std::size_t>(source - section);
  }
  // The brackets that the lexer adds.
  if (token.kind == UsageTokenKind::open_required && !program_.empty())
    return static_cast<std::size_t>(program_.data() - section);
  return end;
}

}  // namespace docopt
