// The formal usage: the usage section read as alternatives of the usage grammar,
// "( prog a ) | ( prog b )", one parenthesised alternative per occurrence of the
// program name (the first word after the first colon), words separated by one space.
#ifndef CORVEL_SRC_DOCOPT_FORMAL_USAGE_H
#define CORVEL_SRC_DOCOPT_FORMAL_USAGE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace docopt {

// Cuts the formal usage of a section into the tokens that Tokens::from_usage cuts from
// its text, without making the text: brackets ("[", "]", "(", ")", "|" and "...")
// split words, and between two brackets the words are runs of non-white-space
// characters, unless angle brackets stand there; then the word expression reads the
// part as the formal usage has it, with each run of white space made one space.
//
// Tokens are views into the section, into static text, or (only those that span white
// space) into spill, which the cutter appends to and reserves room in first, so that
// earlier views stay valid. The section and spill must outlive the tokens.
class FormalUsageCutter {
 public:
  FormalUsageCutter(std::string_view section, std::string& spill);

  // Appends the tokens of the next word of the section (or of the opening and closing
  // brackets); false once everything is cut. A word may give no token.
  bool cut_next(std::vector<std::string_view>& out);
  // About how many tokens the section gives, for reserving room.
  std::size_t size_hint() const noexcept { return section_.size() / 4 + 2; }

 private:
  void cut_word(std::vector<std::string_view>& out);
  void add_fragment(std::string_view fragment, bool angled, std::vector<std::string_view>& out);
  void flush(std::vector<std::string_view>& out);

  std::string_view section_;
  std::string* spill_;
  std::size_t position_ = 0;
  std::string_view program_;
  enum class Stage : unsigned char { Opening, Words, Done } stage_ = Stage::Opening;
  // The words of the formal usage since the last bracket, and whether angle brackets
  // stand in them.
  std::vector<std::string_view> fragments_;
  bool angled_ = false;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_FORMAL_USAGE_H
