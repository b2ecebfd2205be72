// The section finder: where the "usage:" and "options:" sections of a help text stand.
// One walk over the text finds both headings' sections and hands each option
// description of the options sections to a reader (read_option_descriptions.h).
#ifndef CORVEL_SRC_DOCOPT_HELP_TEXT_FIND_HELP_SECTIONS_H
#define CORVEL_SRC_DOCOPT_HELP_TEXT_FIND_HELP_SECTIONS_H

#include "docopt/common/arena.h"
#include "docopt/help_text/read_option_descriptions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace docopt {

// Where a section stands in the help text: [begin, end).
struct SectionPlace {
  std::size_t begin = 0;
  std::size_t end = 0;

  std::string_view in(std::string_view text) const noexcept { return text.substr(begin, end - begin); }
};

enum class Heading : std::uint8_t { usage, options };

// Every section of both headings, in text order. A section is the whole line holding
// its heading (in any letter case, anywhere in the line) and the lines right after it
// that begin with a space or a tab and hold no carriage return, trimmed of spaces, tabs
// and line feeds at both ends. The list takes its memory from the arena given, or from
// the heap without one.
struct HelpSections {
  struct Section {
    Heading heading;
    SectionPlace place;
  };

  explicit HelpSections(Arena* arena) : list(ArenaAllocator<Section>(arena)) {}

  ArenaVector<Section> list;
};

// Finds the sections of text; the option descriptions of every "options:" section go
// to descriptions as the section's lines are walked, in text order. A fast path: the
// parse's DescribedOptions is called directly and given no details, which saves 1.1 %
// of a git-like call (see docs/performance.md); any other sink is called through
// DescriptionSink.
HelpSections find_help_sections(std::string_view text, DescribedOptions& descriptions, Arena* arena = nullptr);
HelpSections find_help_sections(std::string_view text, DescriptionSink& descriptions, Arena* arena = nullptr);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_HELP_TEXT_FIND_HELP_SECTIONS_H
