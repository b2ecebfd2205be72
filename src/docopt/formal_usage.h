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
// space other than single spaces) into spill, which the cutter appends to and reserves
// room in before its first append, so that earlier views stay valid. The section and
// spill must outlive the tokens.
class FormalUsageCutter {
 public:
  FormalUsageCutter(std::string_view section, std::string& spill);

  // Writes the tokens of the next words of the section into buffer from index from on,
  // and stops after the word that makes them batch or more, or when everything is cut;
  // returns the index after the last token written. The buffer's size is its room: it
  // grows as needed and always keeps a slot free after the tokens written.
  std::size_t cut(std::vector<std::string_view>& buffer, std::size_t from, std::size_t batch);
  bool done() const noexcept { return stage_ == Stage::Done; }
  // About how many tokens the section gives, for reserving room.
  std::size_t size_hint() const noexcept { return section_.size() / 4 + 2; }

 private:
  template <bool Bounded>
  bool cut_words();
  bool at_program(char const* word) const noexcept;
  void add_angled_fragment(char const* begin, char const* end);
  void flush_pending();
  void add_words(std::string_view text);
  std::string_view joined(std::size_t begin, std::size_t end);
  void put(std::string_view token) {
    if (next_ == limit_) grow();
    *next_++ = token;
  }
  void grow();

  std::string_view section_;
  std::string* spill_;
  bool spill_reserved_ = false;
  // The section without its trailing white space, and where its last word starts:
  // every word before that one has white space after it, which stops the loops over
  // its characters without a look at the end.
  std::size_t end_ = 0;
  std::size_t last_word_ = 0;
  std::size_t position_ = 0;
  std::string_view program_;
  enum class Stage : unsigned char { Opening, Words, Done } stage_ = Stage::Opening;
  // The part of the section, from a fragment (a part of a word between brackets) with
  // a "<" that no ">" follows yet, that the word expression must read as one text: a
  // "<" reaches across white space to the first ">" after it.
  bool pending_ = false;
  std::size_t pending_begin_ = 0;
  std::size_t pending_end_ = 0;
  // While cut runs: its buffer, where the next token goes, the buffer's last slot
  // (kept free for the caller) and where the batch is full.
  std::vector<std::string_view>* buffer_ = nullptr;
  std::string_view* next_ = nullptr;
  std::string_view* limit_ = nullptr;
  std::string_view* stop_ = nullptr;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_FORMAL_USAGE_H
