// Sections and option descriptions of the help text.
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

}  // namespace

std::vector<std::string> find_sections(std::string_view heading, std::string_view text) {
  std::vector<std::string> sections;
  auto found = scan::matches(scan::SectionScanner(text, heading));
  while (found.next()) sections.emplace_back(trim(found.match()[1].in(text)));
  return sections;
}

std::vector<Option> parse_option_descriptions(std::string_view text) {
  std::vector<Option> options;
  options.reserve(16);
  for (std::string const& section : find_sections("options:", text)) {
    // Whatever follows the heading's colon on its line is read like the lines below.
    std::size_t const colon = section.find(':');
    std::string_view const body =
        std::string_view(section).substr(colon == std::string::npos ? 0 : colon + 1);
    auto descriptions = scan::matches(scan::DescriptionSplitter(body));
    while (descriptions.next()) {
      std::string_view const description = descriptions.match()[1].in(body);
      if (starts_with(description, "-")) options.push_back(Option::from_description(description));
    }
  }
  return options;
}

}  // namespace docopt
