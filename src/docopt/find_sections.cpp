// find_sections: the sections of the help text that a heading introduces.
#include "docopt/help_sections.h"

#include "docopt/scanners.h"
#include "docopt/string_utils.h"

#include <cstdint>
#include <cstring>

namespace docopt {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Only these three: a carriage return at either end stays part of the section.
bool is_trimmed(char c) noexcept { return c == ' ' || c == '\t' || c == '\n'; }

std::string_view trim(std::string_view text) noexcept {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && is_trimmed(text[begin])) ++begin;
  while (end > begin && is_trimmed(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// A heading of at most eight characters, compared without letter case as one word: a
// letter with its 0x20 bit set is that letter in lower case, and only then.
class HeadingWord {
 public:
  constexpr explicit HeadingWord(std::string_view heading) noexcept : heading_(heading) {
    std::size_t const skipped = 8 - heading.size();
    for (std::size_t i = 0; i < heading.size(); ++i) {
      unsigned const shift = 8 * static_cast<unsigned>(skipped + i);
      auto const c = static_cast<unsigned char>(heading[i]);
      bool const letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      std::uint64_t const fold = letter ? 0x20u : 0u;
      want_ |= std::uint64_t{c | fold} << shift;
      fold_ |= fold << shift;
      care_ |= std::uint64_t{0xff} << shift;
    }
  }

  std::size_t size() const noexcept { return heading_.size(); }

  // Whether text holds the heading ending at end.
  bool ends_at(std::string_view text, std::size_t end) const noexcept {
    if (end < 8) return end >= heading_.size() && equal_folded(text, end - heading_.size(), heading_);
    return ((load_word(text.data() + end - 8) | fold_) & care_) == want_;
  }

 private:
  std::string_view heading_;
  std::uint64_t want_ = 0;
  std::uint64_t fold_ = 0;
  std::uint64_t care_ = 0;
};

// The first character of [begin, end) that is neither a space nor a tab, or end. Eight
// spaces at a time: the continuation lines of option descriptions are deeply indented.
std::size_t skip_blanks(char const* text, std::size_t begin, std::size_t end) noexcept {
  static constexpr std::uint64_t eight_spaces = 0x2020202020202020u;
  for (; end - begin >= 8; begin += 8) {
    std::uint64_t const other = load_word(text + begin) ^ eight_spaces;
    if (other != 0) {
      begin += first_marked(other);
      break;
    }
  }
  while (begin < end && is_blank(text[begin])) ++begin;
  return begin;
}

// Cuts an options section into its option descriptions while its lines are walked: a
// description begins at a line whose first character past spaces and tabs is "-" and
// runs to the line feed before the next such line, or to the end of the section.
class DescriptionCutter {
 public:
  DescriptionCutter(std::string_view text, ArenaVector<std::string_view>& descriptions) noexcept
      : text_(text), descriptions_(descriptions) {}

  void line(std::size_t begin, std::size_t feed) {
    std::size_t const dash = skip_blanks(text_.data(), begin, feed);
    if (dash == feed || text_[dash] != '-') return;
    finish(begin - 1);
    begin_ = dash;
  }

  void finish(std::size_t end) {
    if (begin_ != npos) descriptions_.emplace_back(text_.data() + begin_, end - begin_);
    begin_ = npos;
  }

 private:
  std::string_view text_;
  ArenaVector<std::string_view>& descriptions_;
  std::size_t begin_ = npos;
};

// The walk of one pass over the colons: where a heading's section begins and ends. The
// first carriage return of the text is found once, so that a line is searched for one
// only when one can be in it.
class SectionWalk {
 public:
  explicit SectionWalk(std::string_view text) noexcept : text_(text), first_return_(find_return(text)) {}

  // The start of the line of the heading that ends at end, when that line may start a
  // section: it must begin after the line feed at which the heading's last section
  // ended. Else npos.
  std::size_t heading_line(std::size_t end, HeadingWord const& heading, std::size_t last_end) const noexcept {
    if (last_end != npos && end <= last_end) return npos;
    if (!heading.ends_at(text_, end)) return npos;
    std::size_t line = end - heading.size();
    while (line > 0 && text_[line - 1] != '\n') --line;
    return line;
  }

  // The section of the heading line at line; it ends at end.
  std::string_view usage_section(std::size_t line, std::size_t& end) const noexcept {
    end = section_end(line, [](std::size_t, std::size_t) {});
    return trimmed(line, end);
  }

  // The same, cut into its descriptions as its lines are walked. They are read from
  // after the first colon of the section on; only that first line can hold a carriage
  // return (the others hold none), and a description cannot cross one.
  std::string_view options_section(std::size_t line, std::size_t& end, DescriptionCutter& cutter) const {
    std::size_t first = line;
    while (is_blank(text_[first])) ++first;
    std::size_t const body = text_.find(':', first) + 1;
    std::size_t const feed = feed_after(body);
    if (!holds_return(body, feed)) cutter.line(body, feed);
    end = section_end(line, [&cutter](std::size_t begin, std::size_t next) { cutter.line(begin, next); });
    std::string_view const section = trimmed(line, end);
    cutter.finish(static_cast<std::size_t>(section.data() - text_.data()) + section.size());
    return section;
  }

 private:
  static std::size_t find_return(std::string_view text) noexcept {
    std::size_t const found = text.find('\r');
    return found == npos ? text.size() : found;
  }

  std::string_view trimmed(std::size_t begin, std::size_t end) const noexcept {
    return trim(text_.substr(begin, end - begin));
  }

  // The first line feed at or after from (which is at most the size), or the size.
  std::size_t feed_after(std::size_t from) const noexcept {
    char const* const data = text_.data();
    void const* const feed = std::memchr(data + from, '\n', text_.size() - from);
    return feed ? static_cast<std::size_t>(static_cast<char const*>(feed) - data) : text_.size();
  }

  bool holds_return(std::size_t begin, std::size_t end) const noexcept {
    if (first_return_ >= end) return false;
    if (first_return_ >= begin) return true;
    return std::memchr(text_.data() + begin, '\r', end - begin) != nullptr;
  }

  // The heading line and each following line that begins with a space or a tab and
  // holds no carriage return, each of those handed to on_line; the section ends at the
  // line feed (or the end) after them.
  template <class OnLine>
  std::size_t section_end(std::size_t line, OnLine const& on_line) const {
    std::size_t const size = text_.size();
    std::size_t end = feed_after(line);
    while (end + 1 < size && is_blank(text_[end + 1])) {
      std::size_t const next = feed_after(end + 2);
      if (holds_return(end + 2, next)) break;
      on_line(end + 1, next);
      end = next;
    }
    return end;
  }

  std::string_view text_;
  // The first carriage return, or the size when there is none.
  std::size_t first_return_;
};

}  // namespace

// One memchr pass over the colons: each colon is compared with the end of both headings.
HelpSections find_help_sections(std::string_view text, Arena* arena) {
  static constexpr HeadingWord usage("usage:");
  static constexpr HeadingWord options("options:");
  HelpSections found(arena);
  // Seldom outgrown: one allocation each.
  found.options.reserve(8);
  found.descriptions.reserve(text.size() / 64 + 8);
  SectionWalk const walk(text);
  DescriptionCutter cutter(text, found.descriptions);
  if (text.empty()) return found;
  std::size_t usage_end = npos;
  std::size_t options_end = npos;
  char const* const data = text.data();
  std::size_t const size = text.size();
  for (void const* hit = std::memchr(data, ':', size); hit != nullptr;) {
    std::size_t const end = static_cast<std::size_t>(static_cast<char const*>(hit) - data) + 1;
    std::size_t line = walk.heading_line(end, usage, usage_end);
    if (line != npos) {
      std::string_view const section = walk.usage_section(line, usage_end);
      if (found.usage_count++ == 0) found.usage = section;
    }
    line = walk.heading_line(end, options, options_end);
    if (line != npos) found.options.push_back(walk.options_section(line, options_end, cutter));
    hit = std::memchr(data + end, ':', size - end);
  }
  return found;
}

std::vector<std::string_view> find_sections(std::string_view heading, std::string_view text) {
  std::vector<std::string_view> sections;
  auto found = scan::matches(scan::SectionScanner(text, heading));
  while (found.next()) sections.push_back(trim(found.match()[1].in(text)));
  return sections;
}

}  // namespace docopt
