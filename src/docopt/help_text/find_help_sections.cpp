// find_help_sections: one pass over the colons of the help text, each compared with the
// end of both headings.
#include "docopt/help_text/find_help_sections.h"

#include "docopt/help_text/section_lines.h"

#include <cstring>

namespace docopt {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The walk of one pass over the colons: where a heading's section begins and ends.
class SectionWalk {
 public:
  explicit SectionWalk(std::string_view text) noexcept : lines_(text) {}

  SectionLines const& lines() const noexcept { return lines_; }

  // The start of the line of the heading that ends at end, when that line may start a
  // section: it must begin after the line feed at which the heading's last section
  // ended. Else npos.
  std::size_t heading_line(std::size_t end, std::string_view heading, std::size_t last_end) const noexcept {
    if (last_end != npos && end <= last_end) return npos;
    if (end < heading.size() || !equal_folded(lines_.text(), end - heading.size(), heading)) return npos;
    return lines_.line_start(end - heading.size());
  }

  // The section of the heading line at line: that line and each following line that
  // begins with a space or a tab and holds no carriage return. It ends at end, the line
  // feed (or the end) after them.
  SectionPlace usage_section(std::size_t line, std::size_t& end) const noexcept {
    end = lines_.feed_after(line);
    while (lines_.blank_line_follows(end)) {
      std::size_t const next = lines_.feed_after(end + 2);
      if (lines_.holds_return(end + 2, next)) break;
      end = next;
    }
    return place_of(lines_.trimmed(line, end));
  }

  SectionPlace place_of(std::string_view section) const noexcept {
    auto const begin = static_cast<std::size_t>(section.data() - lines_.text().data());
    return SectionPlace{begin, begin + section.size()};
  }

 private:
  SectionLines lines_;
};

// One memchr pass over the colons: each colon is compared with the end of both headings.
template <class Sink>
HelpSections find_sections_of(std::string_view text, Sink& descriptions, Arena* arena) {
  static constexpr std::string_view usage = "usage:";
  static constexpr std::string_view options_heading = "options:";
  HelpSections found(arena);
  // Seldom outgrown: one allocation.
  found.list.reserve(8);
  if (text.empty()) return found;
  SectionWalk const walk(text);
  std::size_t usage_end = npos;
  std::size_t options_end = npos;
  char const* const data = text.data();
  std::size_t const size = text.size();
  // Past the previous colon. An options section's body begins after the first colon of
  // its heading line: the heading's own, unless the previous colon stands on that line.
  std::size_t after_previous = 0;
  for (void const* hit = std::memchr(data, ':', size); hit != nullptr;) {
    std::size_t const end = static_cast<std::size_t>(static_cast<char const*>(hit) - data) + 1;
    std::size_t line = walk.heading_line(end, usage, usage_end);
    if (line != npos) found.list.push_back(HelpSections::Section{Heading::usage, walk.usage_section(line, usage_end)});
    line = walk.heading_line(end, options_heading, options_end);
    if (line != npos) {
      std::size_t const body = after_previous <= line ? end : text.find(':', line) + 1;
      std::string_view const section = read_options_section(walk.lines(), line, body, options_end, descriptions);
      found.list.push_back(HelpSections::Section{Heading::options, walk.place_of(section)});
    }
    after_previous = end;
    hit = std::memchr(data + end, ':', size - end);
  }
  return found;
}

}  // namespace

HelpSections find_help_sections(std::string_view text, DescribedOptions& descriptions, Arena* arena) {
  return find_sections_of(text, descriptions, arena);
}

HelpSections find_help_sections(std::string_view text, DescriptionSink& descriptions, Arena* arena) {
  return find_sections_of(text, descriptions, arena);
}

}  // namespace docopt
