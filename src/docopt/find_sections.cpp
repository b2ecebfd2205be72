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

}  // namespace

bool SectionFinder::next() {
  if (!found_.next()) return false;
  section_ = trim(found_.match()[1].in(text_));
  return true;
}

std::vector<std::string_view> find_sections(std::string_view heading, std::string_view text) {
  std::vector<std::string_view> sections;
  SectionFinder found(heading, text);
  while (found.next()) sections.push_back(found.section());
  return sections;
}

}  // namespace docopt
