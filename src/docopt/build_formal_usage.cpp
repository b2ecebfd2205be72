// build_formal_usage, done as the tokens are read: the formal usage is cut into tokens
// straight from the section, word by word.
#include "docopt/formal_usage.h"

#include "docopt/scanners.h"
#include "docopt/string_utils.h"

namespace docopt {

namespace {

// The brackets that the formal usage puts around and between the alternatives.
constexpr std::string_view alternatives_break = ") | (";

// What a character is to the cutting, read from a table: every character of the
// section is looked at once.
enum CharClass : unsigned char { other = 0, space = 1, bracket = 2, dot = 3, angle = 4 };

struct CharTable {
  CharClass of[256] = {};
  constexpr CharTable() noexcept {
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) of[static_cast<unsigned char>(c)] = space;
    for (char c : {'[', ']', '(', ')', '|'}) of[static_cast<unsigned char>(c)] = bracket;
    of[static_cast<unsigned char>('.')] = dot;
    of[static_cast<unsigned char>('<')] = angle;
    of[static_cast<unsigned char>('>')] = angle;
  }
  CharClass operator[](char c) const noexcept { return of[static_cast<unsigned char>(c)]; }
};

constexpr CharTable classes;

// A fragment that the word expression takes whole: one "<", and one ">" at its end.
bool is_one_angled_word(std::string_view fragment) noexcept {
  if (fragment.size() < 2 || fragment.back() != '>') return false;
  std::size_t const open = fragment.find('<');
  return open != std::string_view::npos && fragment.find('<', open + 1) == std::string_view::npos &&
         fragment.find('>') == fragment.size() - 1;
}

}  // namespace

FormalUsageCutter::FormalUsageCutter(std::string_view section, std::string& spill)
    : section_(section), spill_(&spill) {
  // What the cutter spills is a part of the section with its white space made shorter,
  // so room for the section is room for all of it.
  spill.reserve(spill.size() + section.size());
  std::size_t const colon = section.find(':');
  if (colon == std::string_view::npos) {
    position_ = section.size();
  } else {
    position_ = colon + 1;
    program_ = next_word(section_, position_);
  }
  fragments_.reserve(8);
}

bool FormalUsageCutter::cut_next(std::vector<std::string_view>& out) {
  switch (stage_) {
    case Stage::Opening:
      stage_ = Stage::Words;
      out.push_back(alternatives_break.substr(4, 1));
      return true;
    case Stage::Words: {
      std::size_t const size = section_.size();
      while (position_ < size && classes[section_[position_]] == space) ++position_;
      if (position_ == size) {
        flush(out);
        out.push_back(alternatives_break.substr(0, 1));
        stage_ = Stage::Done;
        return true;
      }
      cut_word(out);
      return true;
    }
    case Stage::Done:
      break;
  }
  return false;
}

// Cuts the word at position_ and moves past it.
void FormalUsageCutter::cut_word(std::vector<std::string_view>& out) {
  std::size_t const size = section_.size();
  std::size_t const start = position_;
  std::size_t const after_program = start + program_.size();
  if (!program_.empty() && section_[start] == program_[0] && section_.compare(start, program_.size(), program_) == 0 &&
      (after_program == size || classes[section_[after_program]] == space)) {
    position_ = after_program;
    flush(out);
    for (std::size_t i = 0; i < alternatives_break.size(); i += 2) out.push_back(alternatives_break.substr(i, 1));
    return;
  }
  std::size_t begin = start;
  bool angled = false;
  std::size_t i = start;
  for (; i < size; ++i) {
    CharClass const c = classes[section_[i]];
    if (c == other) continue;
    if (c == space) break;
    if (c == angle) {
      angled = true;
      continue;
    }
    std::size_t length = 1;
    if (c == dot) {
      if (!(i + 2 < size && section_[i + 1] == '.' && section_[i + 2] == '.')) continue;
      length = 3;
    }
    add_fragment(section_.substr(begin, i - begin), angled, out);
    flush(out);
    out.push_back(section_.substr(i, length));
    i += length - 1;
    begin = i + 1;
    angled = false;
  }
  add_fragment(section_.substr(begin, i - begin), angled, out);
  position_ = i;
}

// A fragment without angle brackets before any with them is a token of its own, since
// the word expression reads what follows white space afresh; the others wait for the
// end of their part.
void FormalUsageCutter::add_fragment(std::string_view fragment, bool angled, std::vector<std::string_view>& out) {
  if (fragment.empty()) return;
  if (!angled && fragments_.empty()) {
    out.push_back(fragment);
    return;
  }
  fragments_.push_back(fragment);
  angled_ = angled_ || angled;
}

void FormalUsageCutter::flush(std::vector<std::string_view>& out) {
  if (fragments_.empty()) return;
  if (fragments_.size() == 1 && is_one_angled_word(fragments_.front())) {
    out.push_back(fragments_.front());
  } else {
    std::string_view text = fragments_.front();
    if (fragments_.size() > 1) {
      std::size_t const start = spill_->size();
      for (std::size_t i = 0; i < fragments_.size(); ++i) {
        if (i) *spill_ += ' ';
        *spill_ += fragments_[i];
      }
      text = std::string_view(*spill_).substr(start);
    }
    auto words = scan::matches(scan::WordScanner(text));
    while (words.next()) out.push_back(words.match()[1].in(text));
  }
  fragments_.clear();
  angled_ = false;
}

}  // namespace docopt
