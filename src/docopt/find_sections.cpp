// find_sections: the sections of the help text that a heading introduces.
#include "docopt/help_sections.h"

#include "docopt/scanners.h"
#include "docopt/string_utils.h"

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

// Whether text holds heading, compared without letter case, ending at end.
bool heading_ends_at(std::string_view text, std::size_t end, std::string_view heading) noexcept {
  return end >= heading.size() && equal_folded(text, end - heading.size(), heading);
}

// Cuts an options section into its option descriptions while its lines are walked: a
// description begins at a line whose first character past spaces and tabs is "-" and
// runs to the line feed before the next such line, or to the end of the section.
class DescriptionCutter {
 public:
  DescriptionCutter(std::string_view text, ArenaVector<std::string_view>& descriptions) noexcept
      : text_(text), descriptions_(descriptions) {}

  void line(std::size_t begin, std::size_t feed) {
    std::size_t dash = begin;
    while (dash < feed && is_blank(text_[dash])) ++dash;
    if (dash == feed || text_[dash] != '-') return;
    finish(begin - 1);
    begin_ = dash;
  }

  void finish(std::size_t end) {
    if (begin_ != std::string_view::npos) descriptions_.push_back(text_.substr(begin_, end - begin_));
    begin_ = std::string_view::npos;
  }

 private:
  std::string_view text_;
  ArenaVector<std::string_view>& descriptions_;
  std::size_t begin_ = std::string_view::npos;
};

// The walk of one pass over the colons: where a heading's section begins and ends, and
// the first carriage return of the text, found once, so that a line is searched for one
// only when one can be in it.
class SectionWalk {
 public:
  explicit SectionWalk(std::string_view text) noexcept : text_(text) {}

  // The start of the line of the heading that ends at end, when that line may start a
  // section: it must begin after the line feed at which the heading's last section
  // ended. Else npos.
  std::size_t heading_line(std::size_t end, std::string_view heading, std::size_t last_end) const noexcept {
    if (last_end != npos && end <= last_end) return npos;
    if (!heading_ends_at(text_, end, heading)) return npos;
    std::size_t line = end - heading.size();
    while (line > 0 && text_[line - 1] != '\n') --line;
    return line;
  }

  // The section of the heading line at line; it ends at end.
  std::string_view usage_section(std::size_t line, std::size_t& end) {
    end = section_end(line, [](std::size_t, std::size_t) {});
    return trimmed(text_, line, end);
  }

  // The same, cut into its descriptions as its lines are walked. They are read from
  // after the first colon of the section on; only that first line can hold a carriage
  // return (the others hold none), and a description cannot cross one.
  std::string_view options_section(std::size_t line, std::size_t& end, DescriptionCutter& cutter) {
    std::size_t first = line;
    while (is_blank(text_[first])) ++first;
    std::size_t const body = text_.find(':', first) + 1;
    std::size_t const feed = feed_after(body);
    if (!holds_return(body, feed)) cutter.line(body, feed);
    end = section_end(line, [&cutter](std::size_t begin, std::size_t next) { cutter.line(begin, next); });
    std::string_view const section = trimmed(text_, line, end);
    cutter.finish(static_cast<std::size_t>(section.data() - text_.data()) + section.size());
    return section;
  }

 private:
  static constexpr std::size_t npos = std::string_view::npos;

  std::size_t feed_after(std::size_t from) const noexcept {
    std::size_t const feed = text_.find('\n', from);
    return feed == npos ? text_.size() : feed;
  }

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
  // holds no carriage return, each of those handed to on_line; the section ends at the
  // line feed (or the end) after them.
  template <class OnLine>
  std::size_t section_end(std::size_t line, OnLine const& on_line) {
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
  std::size_t first_return_ = npos;
  bool first_return_known_ = false;
};

}  // namespace

// One memchr pass over the colons: each colon is compared with the end of both headings.
HelpSections find_help_sections(std::string_view text, Arena* arena) {
  static constexpr std::string_view usage = "usage:";
  static constexpr std::string_view options = "options:";
  static constexpr std::size_t npos = std::string_view::npos;
  HelpSections found(arena);
  // Seldom outgrown: one allocation each.
  found.options.reserve(8);
  found.descriptions.reserve(text.size() / 64 + 8);
  SectionWalk walk(text);
  DescriptionCutter cutter(text, found.descriptions);
  std::size_t usage_end = npos;
  std::size_t options_end = npos;
  for (std::size_t colon = text.find(':'); colon != npos; colon = text.find(':', colon + 1)) {
    std::size_t line = walk.heading_line(colon + 1, usage, usage_end);
    if (line != npos) {
      std::string_view const section = walk.usage_section(line, usage_end);
      if (found.usage_count++ == 0) found.usage = section;
    }
    line = walk.heading_line(colon + 1, options, options_end);
    if (line != npos) found.options.push_back(walk.options_section(line, options_end, cutter));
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
