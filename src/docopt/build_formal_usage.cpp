// build_formal_usage, done as the tokens are read: the formal usage is cut into tokens
// straight from the section, a batch of words at a time.
#include "docopt/formal_usage.h"

#include "docopt/scanners.h"
#include "docopt/string_utils.h"

namespace docopt {

namespace {

// The brackets that the formal usage puts around and between the alternatives.
constexpr std::string_view alternatives_break = ") | (";
constexpr std::string_view closing = alternatives_break.substr(0, 1);
constexpr std::string_view either = alternatives_break.substr(2, 1);
constexpr std::string_view opening = alternatives_break.substr(4, 1);

// What a character is to the cutting, read from a table: every character of the
// section is looked at once. The order puts the commonest stop first.
enum CharClass : unsigned char { other = 0, bracket, space, dot, open_angle, close_angle };

struct CharTable {
  CharClass of[256] = {};
  // Whether the class is not other: a table of its own, so that the loops that look
  // for the next stop only compare.
  bool stop[256] = {};
  constexpr CharTable() noexcept {
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) of[static_cast<unsigned char>(c)] = space;
    for (char c : {'[', ']', '(', ')', '|'}) of[static_cast<unsigned char>(c)] = bracket;
    of[static_cast<unsigned char>('.')] = dot;
    of[static_cast<unsigned char>('<')] = open_angle;
    of[static_cast<unsigned char>('>')] = close_angle;
    for (int c = 0; c < 256; ++c) stop[c] = of[c] != other;
  }
};

constexpr CharTable classes;

CharClass class_of(char c) noexcept { return classes.of[static_cast<unsigned char>(c)]; }
bool is_stop(char c) noexcept { return classes.stop[static_cast<unsigned char>(c)]; }

// The first character from p on that is not of class other, where one is known to come;
// unrolled, since most runs are short words.
char const* find_stop(char const* p) noexcept {
  while (true) {
    if (is_stop(p[0])) return p;
    if (is_stop(p[1])) return p + 1;
    if (is_stop(p[2])) return p + 2;
    if (is_stop(p[3])) return p + 3;
    p += 4;
  }
}

char const* find_stop(char const* p, char const* end) noexcept {
  while (p != end && !is_stop(*p)) ++p;
  return p;
}

// What the cutting marks a fragment (a part of a word between brackets) with: one for
// each "<", close_weight for each ">", and pending_mark while a "<" before it is open.
// A fragment marked one_angled, with the ">" last, is one that the word expression
// takes whole; one marked 0 is plain.
constexpr std::size_t close_weight = 16;
constexpr std::size_t one_angled = 1 + close_weight;
constexpr std::size_t pending_mark = std::size_t(1) << 62;

// A text that the word expression takes whole: one "<", and one ">" at its end.
bool is_one_angled_word(std::string_view text) noexcept {
  if (text.size() < 2 || text.back() != '>') return false;
  std::size_t const open = text.find('<');
  return open != std::string_view::npos && text.find('<', open + 1) == std::string_view::npos &&
         text.find('>') == text.size() - 1;
}

}  // namespace

FormalUsageCutter::FormalUsageCutter(std::string_view section, std::string& spill)
    : section_(section), spill_(&spill) {
  end_ = section.size();
  while (end_ > 0 && class_of(section[end_ - 1]) == space) --end_;
  last_word_ = end_;
  while (last_word_ > 0 && class_of(section[last_word_ - 1]) != space) --last_word_;
  std::size_t const colon = section.find(':');
  if (colon != std::string_view::npos) {
    position_ = colon + 1;
    program_ = next_word(section_, position_);
  }
  // Without a program name nothing is left to cut.
  if (program_.empty()) position_ = end_;
}

std::size_t FormalUsageCutter::cut(std::vector<std::string_view>& buffer, std::size_t from, std::size_t batch) {
  if (buffer.size() < from + batch + 1) buffer.resize(from + batch + 1);
  buffer_ = &buffer;
  next_ = buffer.data() + from;
  limit_ = buffer.data() + buffer.size() - 1;
  stop_ = next_ + batch;
  if (stage_ == Stage::Opening) {
    stage_ = Stage::Words;
    put(opening);
  }
  if (stage_ == Stage::Words && cut_words<false>()) cut_words<true>();
  buffer_ = nullptr;
  return static_cast<std::size_t>(next_ - buffer.data());
}

void FormalUsageCutter::grow() {
  std::string_view* const data = buffer_->data();
  auto const written = next_ - data;
  auto const full = stop_ - data;
  buffer_->resize(2 * buffer_->size());
  next_ = buffer_->data() + written;
  limit_ = buffer_->data() + buffer_->size() - 1;
  stop_ = buffer_->data() + full;
}

// Cuts words until the batch is full or the section ends: the words before the last
// one (not Bounded), or the last one and the end (Bounded). A word before the last one
// has white space after it, where the loops over its characters stop without a look
// at the end; and a run of white space before the last word stops at that word at the
// latest. Between words the position is at white space (or at end_). True when the
// last word is left.
//
// The common words and brackets are cut here, with the buffer's cursor in locals; the
// rest goes through the members, around which the locals are saved and reloaded.
template <bool Bounded>
bool FormalUsageCutter::cut_words() {
  char const* const text = section_.data();
  char const* const end = text + end_;
  char const* const last_word = text + last_word_;
  char const* p = text + position_;
  if (!Bounded && p >= last_word) return true;
  std::string_view* out = next_;
  // Past crowded the room may not hold what one stop writes: a fragment and a bracket,
  // or an alternatives break.
  std::string_view* crowded = limit_ - 3;
  std::string_view* stop = stop_;
  std::size_t open_mark = pending_ ? pending_mark : 0;
  auto const through_members = [&](auto&& cut_slowly) {
    next_ = out;
    cut_slowly();
    out = next_;
    crowded = limit_ - 3;
    stop = stop_;
    open_mark = pending_ ? pending_mark : 0;
  };
  auto const make_room = [&] {
    if (out > crowded) through_members([this] { grow(); });
  };
  auto const put_here = [&](char const* data, std::size_t size) { *out++ = std::string_view(data, size); };
  auto const flush = [&] {
    if (open_mark) through_members([this] { flush_pending(); });
    make_room();
  };
  // A plain fragment is a token of its own, and so is one that the word expression
  // takes whole; at a bracket, a "<" still open is read up to there.
  auto const add_fragment = [&](char const* begin, char const* fragment_end, std::size_t marks, bool at_bracket) {
    if (marks == 0) {
      if (begin != fragment_end) put_here(begin, static_cast<std::size_t>(fragment_end - begin));
    } else if (marks == one_angled && fragment_end[-1] == '>') {
      put_here(begin, static_cast<std::size_t>(fragment_end - begin));
    } else {
      through_members([&] {
        if (begin != fragment_end) add_angled_fragment(begin, fragment_end);
        if (at_bracket && pending_) flush_pending();
      });
      make_room();
    }
  };
  // Without a program name the section ends at once (p is end), before any word.
  char const program_start = program_.empty() ? '\0' : program_[0];
  bool last_word_left = false;
  make_room();
  // At the top of this loop p is at white space (or Bounded at end), before a word.
  while (out < stop) {
    if (Bounded && p == end) {
      flush();
      put_here(closing.data(), closing.size());
      stage_ = Stage::Done;
      break;
    }
    do {
      ++p;
    } while (class_of(*p) == space);
    if (!Bounded && p == last_word) {
      p = last_word - 1;
      last_word_left = true;
      break;
    }
    if (*p == program_start && at_program(p)) {
      flush();
      put_here(closing.data(), closing.size());
      put_here(either.data(), either.size());
      put_here(opening.data(), opening.size());
      p += program_.size();
      make_room();
      continue;
    }
    char const* begin = p;
    std::size_t marks = open_mark;
    // A bracket token (length 1) or "..." at p ends the fragment before it.
    auto const cut_at = [&](std::size_t length) {
      add_fragment(begin, p, marks, true);
      put_here(p, length);
      p += length;
      begin = p;
      marks = 0;
      make_room();
    };
    while (true) {
      if constexpr (Bounded) {
        p = find_stop(p, end);
        if (p == end) break;
      } else {
        p = find_stop(p);
      }
      CharClass const c = class_of(*p);
      if (c == bracket) {
        cut_at(1);
      } else if (c == space) {
        break;
      } else if (c == dot) {
        // Before the last word, a "." that another follows is not the last character.
        if ((!Bounded || end - p >= 3) && p[1] == '.' && p[2] == '.') {
          cut_at(3);
        } else {
          ++p;
        }
      } else {
        marks += c == open_angle ? 1 : close_weight;
        ++p;
      }
    }
    add_fragment(begin, p, marks, false);
  }
  next_ = out;
  position_ = static_cast<std::size_t>(p - text);
  return last_word_left;
}

bool FormalUsageCutter::at_program(char const* word) const noexcept {
  std::size_t const size = program_.size();
  std::size_t const left = end_ - static_cast<std::size_t>(word - section_.data());
  if (left < size) return false;
  for (std::size_t i = 1; i < size; ++i)
    if (word[i] != program_[i]) return false;
  return left == size || class_of(word[size]) == space;
}

// A fragment with angle brackets, or one after an open "<". A fragment whose every "<"
// has a ">" after it gives the same tokens alone as with what follows it, since ".*?>"
// stops at the first ">"; one with an open "<" waits for a ">" or for the end of its
// part.
void FormalUsageCutter::add_angled_fragment(char const* begin, char const* end) {
  char last_angle = 0;
  for (char const* c = end; c != begin && !last_angle;) {
    --c;
    if (*c == '<' || *c == '>') last_angle = *c;
  }
  std::size_t const first = static_cast<std::size_t>(begin - section_.data());
  std::size_t const after = static_cast<std::size_t>(end - section_.data());
  if (!pending_) {
    if (last_angle == '<') {
      pending_ = true;
      pending_begin_ = first;
      pending_end_ = after;
    } else {
      add_words(section_.substr(first, after - first));
    }
    return;
  }
  pending_end_ = after;
  if (last_angle == '>') flush_pending();
}

void FormalUsageCutter::flush_pending() {
  pending_ = false;
  add_words(joined(pending_begin_, pending_end_));
}

// The tokens that the word expression reads in text.
void FormalUsageCutter::add_words(std::string_view text) {
  if (is_one_angled_word(text)) {
    put(text);
    return;
  }
  auto words = scan::matches(scan::WordScanner(text));
  while (words.next()) put(words.match()[1].in(text));
}

// The part [begin, end) of the section as the formal usage has it: each run of white
// space one space. A view into the section when it is so already, else into the spill.
std::string_view FormalUsageCutter::joined(std::size_t begin, std::size_t end) {
  std::string_view const part = section_.substr(begin, end - begin);
  bool as_is = true;
  for (std::size_t i = 0; i < part.size() && as_is; ++i)
    as_is = !is_space(part[i]) || (part[i] == ' ' && !is_space(part[i + 1]));
  if (as_is) return part;
  // What the cutter spills are disjoint parts of the section with their white space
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
  return std::string_view(*spill_).substr(start);
}

}  // namespace docopt
