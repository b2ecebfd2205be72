// The help text's readers as tests and benchmarks call them: the sections of one
// heading (of those found, or of a text), and the option descriptions of a whole help
// text read into an option table, as the parse reads them while it finds the sections.
#ifndef CORVEL_TESTS_DOCOPT_HELP_TEXT_READERS_H
#define CORVEL_TESTS_DOCOPT_HELP_TEXT_READERS_H

#include "docopt/help_text/find_help_sections.h"
#include "docopt/usage/option_table.h"

#include <string_view>
#include <vector>

namespace docopt {

// Appends one entry per option description of every "options:" section of text, in
// text order, and counts them as described.
inline void parse_option_descriptions(std::string_view text, OptionTable& options) {
  DescribedOptions described(options);
  find_help_sections(text, described);
  options.described = options.size();
}

// The sections of text, its option descriptions read into options as the parse reads
// them: DescribedOptions called directly, without the descriptions' details; or, with
// as_any_sink, as any other sink reads them, every detail worked out and the sink called
// through DescriptionSink.
inline HelpSections read_described_options(std::string_view text, OptionTable& options, bool as_any_sink) {
  DescribedOptions described(options);
  if (as_any_sink) return find_help_sections(text, static_cast<DescriptionSink&>(described));
  return find_help_sections(text, described);
}

// The sections of one heading found, in text order.
inline std::vector<SectionPlace> sections_of(HelpSections const& found, Heading heading) {
  std::vector<SectionPlace> places;
  for (HelpSections::Section const& section : found.list)
    if (section.heading == heading) places.push_back(section.place);
  return places;
}

// The sections of one heading, "usage:" or "options:", as views into text.
inline std::vector<std::string_view> find_sections(std::string_view heading, std::string_view text) {
  DescriptionList ignored;
  HelpSections const found = find_help_sections(text, ignored);
  std::vector<std::string_view> sections;
  for (SectionPlace const& place : sections_of(found, heading == "usage:" ? Heading::usage : Heading::options))
    sections.push_back(place.in(text));
  return sections;
}

}  // namespace docopt

#endif  // CORVEL_TESTS_DOCOPT_HELP_TEXT_READERS_H
