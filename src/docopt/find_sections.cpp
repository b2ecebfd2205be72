// find_sections: the sections of the help text that a heading introduces.
#include "docopt/help_sections.h"

#include "docopt/scanners.h"

namespace docopt {

namespace {

// Only these three: a carriage return at either end stays part of the section.
bool is_trimmed(char c) noexcept { return c == ' ' || c == '\t' || c == '\n'; }

std::string_view trim(std::string_view text) noexcept {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && is_trimmed(text[begin])) ++begin;
  while (end > begin && is_trimmed(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string_view trimmed(std::string_view text, std::size_t begin, std::size_t end) noexcept {
  return trim(text.substr(begin, end - begin));
}

bool is_blank(char c) noexcept { return c == ' ' || c == '\t'; }

char fold(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether text holds heading, compared without letter case, ending at end.
bool heading_ends_at(std::string_view text, std::size_t end, std::string_view heading) noexcept {
  if (end < heading.size()) return false;
  std::size_t const begin = end - heading.size();
  for (std::size_t i = 0; i < heading.size(); ++i)
    if (fold(text[begin + i]) != fold(heading[i])) return false;
  return true;
}

// The walk of one pass: where each heading's last section ended, and the first carriage
// return not before the lines read so far, so that a line is searched for one only when
// one can be in it.
class SectionWalk {
 public:
  explicit SectionWalk(std::string_view text) noexcept : text_(text) {}

  // The section whose heading ends at end, when its line may start a section: its line
  // must begin after the line feed at which the last section of that heading ended.
  bool take(std::size_t end, std::string_view heading, std::size_t& last_end, std::string_view& section) {
    if (last_end != npos && end <= last_end) return false;
    if (!heading_ends_at(text_, end, heading)) return false;
    std::size_t line = end - heading.size();
    while (line > 0 && text_[line - 1] != '\n') --line;
    last_end = section_end(line);
    section = trimmed(text_, line, last_end);
    return true;
  }

 private:
  static constexpr std::size_t npos = std::string_view::npos;

  std::size_t feed_after(std::size_t from) const noexcept {
    std::size_t const feed = text_.find('\n', from);
    return feed == npos ? text_.size() : feed;
  }

  // Most help texts hold no carriage return, or hold them only before the lines asked
  // about: the first one in the text, found once, then settles most questions.
  bool holds_return(std::size_t begin, std::size_t end) {
    if (!first_return_known_) {
      first_return_ = text_.find('\r');
      first_return_known_ = true;
    }
    if (first_return_ == npos || first_return_ >= end) return false;
    if (first_return_ >= begin) return true;
    return text_.substr(begin, end - begin).find('\r') != npos;
  }

  // The heading line and each following line that begins with a space or a tab and
  // holds no carriage return; the section ends at the line feed (or the end) after them.
  std::size_t section_end(std::size_t line) {
    std::size_t const size = text_.size();
    std::size_t end = feed_after(line);
    while (end + 1 < size && is_blank(text_[end + 1])) {
      std::size_t const next = feed_after(end + 2);
      if (holds_return(end + 2, next)) break;
      end = next;
    }
    return end;
  }

  std::string_view text_;
  std::size_t first_return_ = npos;
  bool first_return_known_ = false;
};

}  // namespace

// One memchr pass over the colons: each colon is compared with the end of both headings.
HelpSections find_help_sections(std::string_view text) {
  static constexpr std::string_view usage = "usage:";
  static constexpr std::string_view options = "options:";
  HelpSections found;
  // Help texts seldom have more options sections than this: one allocation.
  found.options.reserve(8);
  SectionWalk walk(text);
  std::size_t usage_end = std::string_view::npos;
  std::size_t options_end = std::string_view::npos;
  std::string_view section;
  for (std::size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', colon + 1)) {
    if (walk.take(colon + 1, usage, usage_end, section) && found.usage_count++ == 0) found.usage = section;
    if (walk.take(colon + 1, options, options_end, section)) found.options.push_back(section);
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
