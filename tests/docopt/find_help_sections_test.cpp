// Sections of the help text, option descriptions and their reading into options.
#include "docopt/help_text/find_help_sections.h"

#include "docopt/common/string_utils.h"
#include "docopt/help_text/section_lines.h"
#include "help_text_readers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using docopt::OptionDescription;
using docopt::find_sections;
using docopt::NameTable;
using docopt::OptionEntry;
using docopt::OptionTable;
using docopt::read_option_description;
using docopt::value;

TEST(StartsWith, ComparesThePrefixByteForByte) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view text;
    std::string_view prefix;
    bool expected;
  };
  // The last two cases carry a zero byte inside the text. The sv suffix keeps the literal's full
  // length, where a plain C string would end at the zero and make "a\0c" look like the prefix "a".
  for (Case const& c : {Case{"--help", "--", true}, Case{"-", "--", false}, Case{"abc", "abc", true},
                        Case{"", "", true}, Case{"x", "", true}, Case{"", "-", false}, Case{"a-", "-", false},
                        Case{"Usage", "usage", false}, Case{"a\0b"sv, "a\0"sv, true}, Case{"a\0b"sv, "a\0c"sv, false}}) {
    EXPECT_EQ(docopt::starts_with(c.text, c.prefix), c.expected) << '"' << c.text << "\" \"" << c.prefix << '"';
  }
}

// One help text and the sections expected for one heading. The heading is written in lower case
// with its colon; the second test takes "usage:" as the usage heading and whatever else stands
// here as the options heading.
struct SectionCase {
  char const* what;
  char const* heading;
  char const* text;
  std::vector<std::string> sections;
};

// GoogleTest finds this function by its name and prints the description when it reports a
// parameter, instead of the bytes of the struct.
void PrintTo(SectionCase const& c, std::ostream* out) { *out << c.what; }

class FindSections : public testing::TestWithParam<SectionCase> {};

// The views are copied into strings so that they can be compared with the expected list by
// content; an empty list means that the heading was not found.
TEST_P(FindSections, FindsTheSections) {
  SectionCase const& c = GetParam();
  std::vector<std::string_view> const found = find_sections(c.heading, c.text);
  EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), c.sections);
}

// The one pass over both headings finds the same sections as the search for one.
TEST_P(FindSections, OnePassFindsTheSameSections) {
  // The pass over the text needs somewhere to put the option descriptions it meets, hence the name
  // table, the option table and the sink around it. This test looks at the sections only and
  // leaves the options unchecked.
  SectionCase const& c = GetParam();
  NameTable names;
  OptionTable options(names);
  docopt::DescribedOptions described(options);
  docopt::HelpSections const found = docopt::find_help_sections(c.text, described);
  std::vector<std::string> sections;
  // The pass returns the sections of both headings together, so those of the case's heading are
  // picked out before they are compared.
  for (docopt::SectionPlace const& place :
       docopt::sections_of(found, std::string_view(c.heading) == "usage:" ? docopt::Heading::usage
                                                                         : docopt::Heading::options)) {
    // A place is a pair of offsets, so its end is checked against the size of the text before the
    // text is cut there.
    EXPECT_LE(place.end, std::string_view(c.text).size());
    sections.emplace_back(place.in(c.text));
  }
  EXPECT_EQ(sections, c.sections);
}

// Each case runs through both tests above. A section starts with the line that holds the heading,
// goes on through indented lines and stops before an empty or unindented one: "Options:\n -a\n\n
// -b\n" gives "Options:\n -a". A line of blanks does not stop it. Sections of one heading do not
// overlap, but those of different headings may: in "Usage: p\n  options: -a\n  -b\n" the options
// section lies inside the usage section, and each is found for its own heading.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindSections,
    testing::Values(
        SectionCase{"heading in capitals", "usage:", "USAGE: prog\n", {"USAGE: prog"}},
        SectionCase{"heading capitalised", "usage:", "Naval Fate.\n\nUsage: prog run\n  prog stop\n\nmore",
                    {"Usage: prog run\n  prog stop"}},
        SectionCase{"no heading", "usage:", "Use: prog\n  prog x\n", {}},
        SectionCase{"text before the heading on its line", "options:", "See these options: below\n -y  Why\n",
                    {"See these options: below\n -y  Why"}},
        SectionCase{"empty line ends the section", "options:", "Options:\n -a\n\n -b\n", {"Options:\n -a"}},
        SectionCase{"line of blanks keeps it going", "options:", "Options:\n -a\n \t \n -b\nx",
                    {"Options:\n -a\n \t \n -b"}},
        SectionCase{"unindented line ends the section", "usage:", "usage: a\n b\nc\n d", {"usage: a\n b"}},
        SectionCase{"trimmed at the ends only", "usage:", "  usage: p\n\t  p x\n \t\n",
                    {"usage: p\n\t  p x"}},
        SectionCase{"carriage returns stay; CRLF gives the heading line alone", "usage:",
                    "Usage: prog\r\n  prog x\r\n", {"Usage: prog\r"}},
        SectionCase{"two options sections", "options:", "Options:\n -a\nAdvanced options:\n -b\n",
                    {"Options:\n -a", "Advanced options:\n -b"}},
        SectionCase{"heading at the very end", "usage:", "x\nusage:", {"usage:"}},
        SectionCase{"two headings on one line give one section", "usage:", "usage: usage:\n x",
                    {"usage: usage:\n x"}},
        SectionCase{"heading inside a section belongs to it", "usage:", "usage: a\n usage: b\nusage: c",
                    {"usage: a\n usage: b", "usage: c"}},
        SectionCase{"options heading inside a usage section starts a section", "options:",
                    "Usage: p\n  options: -a\n  -b\n", {"options: -a\n  -b"}},
        SectionCase{"usage section around an options heading", "usage:", "Usage: p\n  options: -a\n  -b\n",
                    {"Usage: p\n  options: -a\n  -b"}},
        SectionCase{"usage heading inside an options section starts a section", "usage:",
                    "Options: -a\n  usage: p\n  -b\nx", {"usage: p\n  -b"}}));

// What an option must look like after reading.
struct Expected {
  // An empty string in either name means that the option has no name of that form.
  std::string short_name;
  std::string long_name;
  int argcount;
  // False for a flag, the empty value for an option with an argument but no default, otherwise the
  // default as a string, even when it looks like a number.
  value v;
};

// Checks an option in two steps: first the description as read, then the entry it becomes once
// added to a table.
void expect_option(OptionDescription const& option, Expected const& expected) {
  EXPECT_EQ(option.short_name, expected.short_name);
  EXPECT_EQ(option.long_name, expected.long_name);
  EXPECT_EQ(option.argcount, expected.argcount);
  // The value as an entry of the option table holds it: without a default, false, or
  // the empty value with an argument.
  NameTable names;
  OptionTable table(names);
  // The call to add gives the index of the new entry. The entry's name is in turn an index into
  // the name table and must lead to the long name if there is one, otherwise to the short one:
  // "--help" for "-h --help", "-o" for "-o FILE".
  OptionEntry const& entry = table[table.add(option.short_name, option.long_name, option.argcount, option.value())];
  EXPECT_EQ(entry.value, expected.v);
  EXPECT_EQ(names[entry.name], expected.long_name.empty() ? expected.short_name : expected.long_name);
}

// The same checks for an entry that the reader itself has put into the table, where e is its
// index. The name is looked up through the table's own name table, since the index means nothing
// in another.
void expect_entry(OptionTable const& table, std::uint32_t e, Expected const& expected) {
  OptionEntry const& entry = table[e];
  EXPECT_EQ(entry.short_name, expected.short_name);
  EXPECT_EQ(entry.long_name, expected.long_name);
  EXPECT_EQ(entry.argcount, expected.argcount);
  EXPECT_EQ(entry.value, expected.v);
  EXPECT_EQ(table.names()[entry.name], expected.long_name.empty() ? expected.short_name : expected.long_name);
}

// One description, given without a heading or indentation, and the option it must read as.
struct DescriptionCase {
  char const* what;
  char const* description;
  Expected option;
};

void PrintTo(DescriptionCase const& c, std::ostream* out) { *out << c.what; }

class FromDescription : public testing::TestWithParam<DescriptionCase> {};

TEST_P(FromDescription, ReadsTheOption) {
  DescriptionCase const& c = GetParam();
  expect_option(read_option_description(c.description), c.option);
}

// Two spaces end the names and begin the explanation, and a default counts only in the
// explanation: "-o FILE [default: x]" has one space, so all of it is names and the value stays
// empty. The default runs to the last bracket of its line, so "[default: 3] or [default: 4]" gives
// "3] or [default: 4". Among several names of one form the last wins, and any number of argument
// names makes an argcount of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromDescription,
    testing::Values(
        DescriptionCase{"short and long flag", "-h --help  Show this screen.", {"-h", "--help", 0, value(false)}},
        DescriptionCase{"argument and default", "-o FILE  Output [default: out.txt]", {"-o", "", 1, value("out.txt")}},
        DescriptionCase{"equals sign, default in other case", "--speed=<kn>  Knots [Default: 10]",
                        {"", "--speed", 1, value("10")}},
        DescriptionCase{"comma between names", "-v, --verbose  More output.", {"-v", "--verbose", 0, value(false)}},
        DescriptionCase{"no description part", "-f FILE", {"-f", "", 1, value()}},
        DescriptionCase{"default runs to the line's last bracket", "--level LEVEL  Level [default: 1] of [x]",
                        {"", "--level", 1, value("1] of [x")}},
        DescriptionCase{"one space before the default: no description part", "-o FILE [default: x]",
                        {"-o", "", 1, value()}},
        DescriptionCase{"default of a flag is ignored", "-q  Quiet [default: yes]", {"-q", "", 0, value(false)}},
        DescriptionCase{"default marker in capitals", "-n N  Count [DEFAULT: 3]", {"-n", "", 1, value("3")}},
        DescriptionCase{"first default wins over one on a continuation line",
                        "-n N  Count [default: 3]\n        or [default: 4]", {"-n", "", 1, value("3")}},
        DescriptionCase{"first marker of a line, greedy to its last bracket",
                        "-n N  [default: 3] or [default: 4]", {"-n", "", 1, value("3] or [default: 4")}},
        DescriptionCase{"tab joins option and argument", "-x\tFILE  Tab", {"-x\tFILE", "", 0, value(false)}},
        DescriptionCase{"later long name wins", "--a --b  Two longs.", {"", "--b", 0, value(false)}},
        DescriptionCase{"later short name wins", "-a -b", {"-b", "", 0, value(false)}},
        DescriptionCase{"further argument names change nothing", "-p A B  Pair", {"-p", "", 1, value()}},
        DescriptionCase{"argument glued with equals", "-o=FILE", {"-o", "", 1, value()}},
        DescriptionCase{"a line break in the names hides what follows it", "-f FILE\n        The file.",
                        {"-f", "", 0, value(false)}},
        DescriptionCase{"two dashes alone", "--  End of options", {"", "--", 0, value(false)}}));

// A whole help text and the entries it must give, in table order, which is the order of the
// descriptions in the text.
struct OptionsCase {
  char const* what;
  char const* text;
  std::vector<Expected> options;
};

void PrintTo(OptionsCase const& c, std::ostream* out) { *out << c.what; }

class ParseOptionDescriptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(ParseOptionDescriptions, ReadsEveryDescription) {
  OptionsCase const& c = GetParam();
  NameTable names;
  OptionTable options(names);
  parse_option_descriptions(c.text, options);
  // The loop below indexes both lists by the same number, so a difference in size has to end the
  // test here.
  ASSERT_EQ(options.size(), c.options.size());
  // The table holds nothing but what the descriptions gave, so the count of described entries
  // equals its size.
  EXPECT_EQ(options.described, options.size());
  for (std::uint32_t i = 0; i < options.size(); ++i) {
    SCOPED_TRACE(i);
    expect_entry(options, i, c.options[i]);
  }
}

// A line that starts with a dash begins a new description even where a reader would see a
// continuation: "      -b and more" becomes the option -b, and "and", one space after it, becomes
// its argument, hence the argcount of 1. A continuation line without a leading dash stays with its
// description and may supply the default, as "really [default: 7]" does. Repeated descriptions are
// not merged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOptionDescriptions,
    testing::Values(
        OptionsCase{"a usual section",
                    "Usage: p [options]\n\nOptions:\n  -h --help  Show.\n  -o FILE    Out [default: x].\n",
                    {{"-h", "--help", 0, value(false)}, {"-o", "", 1, value("x")}}},
        OptionsCase{"sections in text order", "Options:\n -a\nAdvanced options:\n -b\n",
                    {{"-a", "", 0, value(false)}, {"-b", "", 0, value(false)}}},
        OptionsCase{"description on the heading line", "Options: -a  All.\n  -b  Bee.",
                    {{"-a", "", 0, value(false)}, {"-b", "", 0, value(false)}}},
        OptionsCase{"continuation line starting with a dash begins a description",
                    "Options:\n  -a  Alpha,\n      -b and more\n  -c  Gamma [default: 2]\n",
                    {{"-a", "", 0, value(false)}, {"-b", "", 1, value()}, {"-c", "", 0, value(false)}}},
        OptionsCase{"continuation lines belong to their description",
                    "Options:\n  -n N  Count,\n        really [default: 7]\n",
                    {{"-n", "", 1, value("7")}}},
        OptionsCase{"CRLF line ends give no options", "Options:\r\n  -a  All.\r\n", {}},
        OptionsCase{"empty line ends the section", "Options:\n -a\n\n -b\n", {{"-a", "", 0, value(false)}}},
        OptionsCase{"repeated description gives two entries", "Options:\n -a\n -a\n",
                    {{"-a", "", 0, value(false)}, {"-a", "", 0, value(false)}}},
        OptionsCase{"section without descriptions", "Options:\n  none here\n", {}},
        OptionsCase{"no options section", "Usage: p -a\n", {}},
        OptionsCase{"options section inside a usage section", "Usage: p\n  options: -a  All.\n  -b\n",
                    {{"-a", "", 0, value(false)}, {"-b", "", 0, value(false)}}},
        OptionsCase{"carriage return on the heading line: no description there",
                    "Options: -a\r\n  -b  Bee.\n", {{"-b", "", 0, value(false)}}}));

// What the reader gives of each description besides the option: where it stands, the
// argument as written, the default's text, the explanation and the name token after the
// argument.
TEST(ReadOptionDescriptions, GivesPlacesArgumentsAndExplanations) {
  // One description as plain strings, so that a failure shows the text of each part.
  struct Record {
    std::string text;  // the description's place, as text
    std::string argument;
    // Stays empty for a flag, even if its explanation has a default marker.
    std::string default_text;
    // Begins with the spaces that separate it from the names and keeps the default marker.
    std::string explanation;
    // The next word among the names once the argument has been read, whether it is a name or not:
    // "--output" for "-o FILE, --output=FILE", "B" for "-p A B". Empty when the names end with the
    // argument.
    std::string after_argument;
  };
  struct Case {
    char const* what;
    std::string text;
    std::vector<Record> records;
  };
  // The last case shows why the word after the argument matters. With one space before "Reinstall
  // even if present." the sentence belongs to the names, so "Reinstall" is read as the argument,
  // "even" follows it and the explanation is empty.
  Case const cases[] = {
      {"two descriptions, one of two lines",
       "Options:\n  -o FILE, --output=FILE  Where [default: a.out]\n        more.\n  --dir=<dir>  D\n\nEnd.",
       {{"-o FILE, --output=FILE  Where [default: a.out]\n        more.", "FILE", "a.out",
         "  Where [default: a.out]\n        more.", "--output"},
        {"--dir=<dir>  D", "<dir>", "", "  D", ""}}},
      {"no explanation", "Options: -q", {{"-q", "", "", "", ""}}},
      {"a flag keeps its explanation, not its default", "Options:\n -f  Fast [default: 1]\n",
       {{"-f  Fast [default: 1]", "", "", "  Fast [default: 1]", ""}}},
      // The names run into the spaces that the section's trimming removes: the
      // description is read again alone.
      {"names into the trimmed end", "Options:\n  -a ARG  ", {{"-a ARG", "ARG", "", "", ""}}},
      {"the first argument name", "Options:\n  -p A B  Pair\n", {{"-p A B  Pair", "A", "", "  Pair", "B"}}},
      {"one space before the explanation", "Options:\n  -f --force Reinstall even if present.\n",
       {{"-f --force Reinstall even if present.", "Reinstall", "", "", "even"}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // This sink keeps the descriptions themselves instead of turning them into table entries. The
    // sections that the call returns are not needed here.
    docopt::DescriptionList list;
    docopt::find_help_sections(c.text, list);
    std::vector<Record> records;
    for (docopt::OptionDescription const& d : list.list) {
      // The offsets count from the start of the whole text, not of the section, and the end is
      // exclusive, so their difference is the length of the description.
      records.push_back(Record{c.text.substr(d.begin, d.end - d.begin), std::string(d.argument),
                               std::string(d.default_text), std::string(d.explanation),
                               std::string(d.after_argument)});
      // An argument name and an argcount of 1 go together: neither may appear without the other.
      EXPECT_EQ(d.argcount, d.argument.empty() ? 0 : 1);
    }
    ASSERT_EQ(records.size(), c.records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].text, c.records[i].text);
      EXPECT_EQ(records[i].argument, c.records[i].argument);
      EXPECT_EQ(records[i].default_text, c.records[i].default_text);
      EXPECT_EQ(records[i].explanation, c.records[i].explanation);
      EXPECT_EQ(records[i].after_argument, c.records[i].after_argument);
    }
  }
}

// The parse reads the descriptions into its option table without their details (places,
// argument names, explanations) and calls DescribedOptions directly: the same entries
// and sections as the plain reading for any sink, every detail worked out and the sink
// called through DescriptionSink, on the texts above and on generated ones.
TEST(DescribedOptions, SkippingTheDetailsReadsAsAnySink) {
  // Fixed texts come first; the generated ones are added to the same list, so one loop compares
  // them all.
  std::vector<std::string> texts = {
      "Usage: p [options]\n\nOptions:\n  -h --help  Show.\n  -o FILE    Out [default: x].\n",
      "Options:\n  -o FILE, --output=FILE  Where [default: a.out]\n        more.\n  --dir=<dir>  D\n\nEnd.",
      "Options: -a  All.\n  -b  Bee.",
      "Options:\n  -a  Alpha,\n      -b and more\n  -c  Gamma [default: 2]\n",
      "Options:\n  -n N  Count,\n        really [default: 7]\n",
      "Options:\n  -a ARG  ",
      "Options:\n  -p A B  Pair\n",
      "Options:\n  -f --force Reinstall even if present.\n",
      "Options: -a\r\n  -b  Bee.\n",
      "Usage: p\n  options: -a  All.\n  -b\n",
  };
  // The pieces of the generated texts: both headings, descriptions with and without arguments and
  // defaults, a continuation line, a lone dash, and lines that end a section or keep it going.
  // Without a heading before them the descriptions lie outside any section, so texts without
  // options occur as well.
  std::vector<std::string> const lines = {"Options:", "Usage: p [options]", "  -a  All.", "  -o FILE  Out [default: x]",
                                          "  --speed=<kn>, -s KN  Knots [DEFAULT: 10] [x]", "  -f FILE", "  -p A B",
                                          "      more [default: 2]", "  -x,--y Z", "", " ", "  - lone", "prose"};
  // Half of the picks are a plain line break. The others add trailing blanks or a carriage return,
  // or leave the break out, which glues the next line to this one and can put a description on the
  // heading line.
  std::vector<std::string> const ends = {"\n", "\n", "\n", "  \n", "\r\n", ""};
  // The seed is fixed, so a text that fails comes back on the next run.
  std::mt19937_64 random(0xde7a);
  for (int i = 0; i < 500; ++i) {
    std::string text;
    // The count is drawn once, before the first round, and lies between 0 and 7; with 0 the text
    // is empty, which both readings must accept too.
    for (std::size_t count = random() % 8; count > 0; --count)
      text += lines[random() % lines.size()] + ends[random() % ends.size()];
    texts.push_back(text);
  }
  for (std::string const& text : texts) {
    // PrintToString writes line breaks and carriage returns as escapes, so the failing text can be
    // told apart from a similar one and copied into the list above.
    SCOPED_TRACE(testing::PrintToString(text));
    // Each reading gets its own pair of tables, so that neither sees entries or names left by the
    // other.
    NameTable fast_names;
    NameTable plain_names;
    OptionTable fast(fast_names);
    OptionTable plain(plain_names);
    // The last argument asks for the details: false is the short way that the parse takes, true
    // works out every one of them. Both calls fill their table and return the sections.
    docopt::HelpSections const fast_sections = docopt::read_described_options(text, fast, false);
    docopt::HelpSections const plain_sections = docopt::read_described_options(text, plain, true);
    ASSERT_EQ(fast.size(), plain.size());
    for (std::uint32_t e = 0; e < fast.size(); ++e) {
      EXPECT_EQ(fast[e].short_name, plain[e].short_name);
      EXPECT_EQ(fast[e].long_name, plain[e].long_name);
      EXPECT_EQ(fast[e].argcount, plain[e].argcount);
      EXPECT_EQ(fast[e].value, plain[e].value);
      // The indices belong to two different name tables, so the names behind them are compared,
      // not the numbers.
      EXPECT_EQ(fast_names[fast[e].name], plain_names[plain[e].name]);
    }
    // Skipping the details must not move the sections either: their number, order, headings and
    // both offsets have to agree.
    ASSERT_EQ(fast_sections.list.size(), plain_sections.list.size());
    for (std::size_t j = 0; j < fast_sections.list.size(); ++j) {
      EXPECT_EQ(fast_sections.list[j].heading, plain_sections.list[j].heading);
      EXPECT_EQ(fast_sections.list[j].place.begin, plain_sections.list[j].place.begin);
      EXPECT_EQ(fast_sections.list[j].place.end, plain_sections.list[j].place.end);
    }
  }
}

// Whether a part of the text holds a carriage return is told from the text's first one,
// found once, and searched for only in a part that begins after it: the same answer as
// a search of the part itself, on every part of generated texts.
TEST(SectionLines, HoldsReturnAsASearchOfThePart) {
  std::mt19937_64 random(0x0dd5);
  for (int i = 0; i < 300; ++i) {
    std::string text;
    // From 0 to 23 characters, short enough to try every part of every text.
    std::size_t const size = random() % 24;
    for (std::size_t j = 0; j < size; ++j) {
      unsigned const pick = random() % 8;
      // On average one character in eight is a carriage return and one in eight a line break, so
      // the texts include some without a return and some with several.
      text += pick == 0 ? '\r' : pick == 1 ? '\n' : 'a';
    }
    // Built once for each text and then asked about all of its parts, so an answer that depended
    // on earlier questions would show up as well.
    docopt::SectionLines const lines(text);
    // Parts are half open and may be empty, also at the very end of the text, where substr still
    // accepts begin equal to the size. The longest text has 24 * 25 / 2 = 300 parts.
    for (std::size_t begin = 0; begin <= text.size(); ++begin) {
      for (std::size_t end = begin; end <= text.size(); ++end) {
        // In "a\raa" the first return is at 1: the part from 0 to 1 ends before it and holds none,
        // the part from 0 to 2 holds it, and the part from 2 to 4 begins after it, so only a
        // search of that part can tell.
        bool const plain = text.substr(begin, end - begin).find('\r') != std::string::npos;
        // An assertion that ends the test, since one wrong answer would usually be followed by
        // many more from the same text.
        ASSERT_EQ(lines.holds_return(begin, end), plain) << testing::PrintToString(text) << " " << begin << " " << end;
      }
    }
  }
}

}  // namespace
