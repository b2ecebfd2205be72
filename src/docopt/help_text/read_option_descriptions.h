// The option-description reader: what each description of an "options:" section says,
// such as "-o FILE, --output=FILE  Where to write [default: a.out]".
//
// A description runs from a line whose first character past the blanks is "-" to the
// line feed before the next such line or to its section's end. Its names are read
// token by token up to its first two consecutive spaces, where its explanation begins:
// a token ends at ",", "=", a space or a line break, one dash makes it the short name,
// two the long name (the later replaces the earlier), any other non-empty token names
// the argument, and a token that runs into a line break is dropped. An option with an
// argument takes as its default the text after the explanation's first "[default: " (in
// any letter case) up to the last "]" of that marker's line, if there is one.
#ifndef CORVEL_SRC_DOCOPT_HELP_TEXT_READ_OPTION_DESCRIPTIONS_H
#define CORVEL_SRC_DOCOPT_HELP_TEXT_READ_OPTION_DESCRIPTIONS_H

#include "docopt/usage/option_table.h"

#include <docopt/docopt_value.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace docopt {

// One description read. The texts are views into the text read. The places, the
// argument's name, the token after it and the explanation are details: only a sink that wants them gets
// them (the others find them empty).
struct OptionDescription {
  // [begin, end) of the text read: from the "-" to the description's end.
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string_view short_name;  // "-o", or empty
  std::string_view long_name;   // "--output", or empty
  std::string_view argument;    // the argument's name as written ("FILE", "<dir>"), or empty
  // The name token right after the argument's name, if any: an option name, a second
  // name of the argument, or a word that one space too few put among the names.
  std::string_view after_argument;
  int argcount = 0;             // 1 when an argument is named
  bool has_default = false;     // an option with an argument that has a default
  std::string_view default_text;
  std::string_view explanation;  // from the first two consecutive spaces on, or empty

  // The option's value as the option table takes it: its default, else the empty value
  // with an argument and false without.
  docopt::value value() const {
    if (has_default) return docopt::value(std::string(default_text));
    if (argcount != 0) return docopt::value();
    return docopt::value(false);
  }
};

// What the section finder hands each description to.
class DescriptionSink {
 public:
  // Whether the descriptions come with their details.
  static constexpr bool wants_details = true;
  virtual void description(OptionDescription const& description) = 0;

 protected:
  ~DescriptionSink() = default;
};

// The descriptions as entries of the option table, in text order; nothing is merged, so
// a repeated description gives a repeated entry. The table needs no details.
class DescribedOptions final : public DescriptionSink {
 public:
  static constexpr bool wants_details = false;
  explicit DescribedOptions(OptionTable& options) noexcept : options_(options) {}
  void description(OptionDescription const& d) override {
    std::string_view const name = d.long_name.empty() ? d.short_name : d.long_name;
    options_.emplace(d.short_name, d.long_name, text_hash(name), d.argcount, [&d] { return d.value(); });
  }

 private:
  OptionTable& options_;
};

// The descriptions as a list, for the explanations of a help text.
class DescriptionList final : public DescriptionSink {
 public:
  void description(OptionDescription const& description) override { list.push_back(description); }
  std::vector<OptionDescription> list;
};

// One description given alone (its places are offsets into it).
OptionDescription read_option_description(std::string_view description) noexcept;

class SectionLines;
// The options section whose heading line begins at line, read in one walk over its
// lines: the descriptions from body (past the heading's colon) on go to descriptions.
// Returns the section trimmed; end becomes the line feed (or the end) after its last
// line. Made for DescribedOptions, which the parse's reading calls directly, and for
// any DescriptionSink.
template <class Sink>
std::string_view read_options_section(SectionLines const& lines, std::size_t line, std::size_t body, std::size_t& end,
                                      Sink& descriptions);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_HELP_TEXT_READ_OPTION_DESCRIPTIONS_H
