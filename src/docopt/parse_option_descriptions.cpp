// parse_option_descriptions: the option descriptions of the "options:" sections, each
// read by read_option_description into an entry of the option table.
#include "docopt/help_sections.h"

#include "docopt/scanners.h"

#include <string>

namespace docopt {

namespace {

// Where the first two consecutive spaces begin, or npos.
std::size_t find_double_space(std::string_view text) noexcept {
  std::size_t space = text.find(' ');
  while (space != std::string_view::npos && space + 1 < text.size()) {
    if (text[space + 1] == ' ') return space;
    space = text.find(' ', space + 2);
  }
  return std::string_view::npos;
}

}  // namespace

DescribedOption read_option_description(std::string_view description) {
  // The names end at the first two consecutive spaces; the explanation, which alone
  // may hold the default, starts there.
  std::size_t const split = find_double_space(description);
  std::string_view const names = description.substr(0, split);
  std::string_view const explanation =
      split == std::string_view::npos ? std::string_view() : description.substr(split);

  DescribedOption option;
  // The searches of the token iteration, without its care for empty matches: the only
  // empty token is the last, at the end, and the loop stops at it.
  scan::OptionTokenScanner const scanner(names);
  scan::OptionTokenScanner::match_type token;
  for (unsigned flags = 0; scanner.search(token[0].end, flags, token); flags = scan::prev_avail) {
    scan::Span const& dashes = token[1];
    scan::Span const& name = token[2];
    // The dashes and the name stand side by side, so the option's name is one view.
    std::string_view const whole = names.substr(dashes.begin, name.end - dashes.begin);
    if (dashes.matched && dashes.size() == 1) {
      option.short_name = whole;
    } else if (dashes.matched && dashes.size() == 2) {
      option.long_name = whole;
    } else if (!name.empty()) {
      // An argument name: only its presence matters.
      option.argcount = 1;
    }
    if (token[3].empty()) break;
  }

  if (option.argcount == 1) {
    scan::DefaultScanner const defaults(explanation);
    scan::DefaultScanner::match_type found;
    if (defaults.search(0, 0, found)) option.value = docopt::value(std::string(found[1].in(explanation)));
  }
  return option;
}

namespace {

void add_described(std::string_view description, OptionTable& options) {
  DescribedOption option = read_option_description(description);
  options.add(option.short_name, option.long_name, option.argcount, std::move(option.value));
}

// A description begins at a line whose first character other than spaces and tabs is
// "-" and runs to the line feed before the next such line, or to the end of the body.
// Only the body's first line, the rest of the heading line, can hold a carriage return
// (a section's other lines hold none), and a description cannot cross one: so no
// description begins on that line when it holds one.
void read_descriptions(std::string_view body, OptionTable& options) {
  std::size_t const size = body.size();
  std::size_t begin = std::string_view::npos;
  for (std::size_t line = 0; line < size;) {
    std::size_t feed = body.find('\n', line);
    if (feed == std::string_view::npos) feed = size;
    std::size_t dash = line;
    while (dash < feed && (body[dash] == ' ' || body[dash] == '\t')) ++dash;
    bool const starts = dash < feed && body[dash] == '-' &&
                        (line != 0 || body.substr(0, feed).find('\r') == std::string_view::npos);
    if (starts) {
      if (begin != std::string_view::npos) add_described(body.substr(begin, line - 1 - begin), options);
      begin = dash;
    }
    line = feed + 1;
  }
  if (begin != std::string_view::npos) add_described(body.substr(begin), options);
}

}  // namespace

void parse_option_descriptions(std::vector<std::string_view> const& sections, OptionTable& options) {
  for (std::string_view const section : sections) {
    // Whatever follows the heading's colon on its line is read like the lines below.
    std::size_t const colon = section.find(':');
    read_descriptions(section.substr(colon == std::string_view::npos ? 0 : colon + 1), options);
  }
  options.described = options.size();
}

void parse_option_descriptions(std::string_view text, OptionTable& options) {
  parse_option_descriptions(find_help_sections(text).options, options);
}

}  // namespace docopt
