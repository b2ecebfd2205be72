// Reading the help text: the sections introduced by a heading, and the options that
// the "options:" sections describe.
#ifndef CORVEL_SRC_DOCOPT_HELP_TEXT_HELP_SECTIONS_H
#define CORVEL_SRC_DOCOPT_HELP_TEXT_HELP_SECTIONS_H

#include "docopt/common/arena.h"
#include "docopt/usage/option_table.h"

#include <docopt/docopt_value.h>

#include <string>
#include <string_view>
#include <vector>

namespace docopt {

// Every section that heading introduces, in text order, as views into text: the whole
// line holding the heading (in any letter case, anywhere in the line) and the lines
// right after it that begin with a space or a tab, trimmed of spaces, tabs and line
// feeds at both ends. The heading is matched literally; it must be non-empty and hold
// no line feed.
std::vector<std::string_view> find_sections(std::string_view heading, std::string_view text);

// The sections of both headings that the parse reads, found in one pass over text and
// equal to what find_sections gives for each: the first "usage:" section and how many
// there are, and every "options:" section in text order. The list of options sections
// takes its memory from arena, or from the heap without one.
struct HelpSections {
  explicit HelpSections(Arena* arena) : options(ArenaAllocator<std::string_view>(arena)) {}
  std::string_view usage;
  std::size_t usage_count = 0;
  ArenaVector<std::string_view> options;
};
// The option descriptions of the "options:" sections are read into options as the
// sections' lines are walked (see parse_option_descriptions), and options.described
// counts them.
HelpSections find_help_sections(std::string_view text, OptionTable& options, Arena* arena = nullptr);

// One option description, such as "-o FILE, --output=FILE  Where [default: x]", read;
// the names and the default are views into the description.
struct DescribedOption {
  std::string_view short_name;
  std::string_view long_name;
  int argcount = 0;
  // Whether an option with an argument has a default, and its text after "[default: ".
  bool has_default = false;
  std::string_view default_text;

  // The option's value as the option table takes it: its default, else the empty value
  // with an argument and false without.
  docopt::value value() const {
    if (has_default) return docopt::value(std::string(default_text));
    if (argcount != 0) return docopt::value();
    return docopt::value(false);
  }
};
DescribedOption read_option_description(std::string_view description) noexcept;

// Appends one entry per option description of every "options:" section of text, in
// text order; nothing is merged, so a repeated description gives a repeated entry.
void parse_option_descriptions(std::string_view text, OptionTable& options);

class SectionLines;
// The options section whose heading line begins at line, read in one walk over its
// lines: each option description, from a line whose first character past the blanks is
// "-" (the heading line from body, past its first colon) to the line feed before the
// next such line or the section's end, is appended to options, read as
// read_option_description reads it. Returns the section trimmed; end becomes the line
// feed (or the end) after its last line.
std::string_view read_options_section(SectionLines const& lines, std::size_t line, std::size_t body, std::size_t& end,
                                      OptionTable& options);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_HELP_TEXT_HELP_SECTIONS_H
