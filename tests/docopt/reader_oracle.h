// The oracle of the help text's readers: the sections and option descriptions as the
// readers would find them if they were made of std::regex searches with the scanners'
// expressions, and what the library's own readers find, both as plain records, so that a
// test or a fuzz target can require the two to agree. Used only by tests and fuzzers.
#ifndef CORVEL_TESTS_DOCOPT_READER_ORACLE_H
#define CORVEL_TESTS_DOCOPT_READER_ORACLE_H

#include "scanner_oracle.h"

#include "help_text_readers.h"
#include "docopt/usage/name_table.h"
#include "docopt/usage/option_table.h"

#include <docopt/docopt_value.h>

#include <cstdint>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace reader_oracle {

using namespace scanner_oracle;

// Strips spaces, tabs and line feeds only; a carriage return stays. Blank text must return early,
// since substr would throw for a start of npos.
inline std::string trimmed(std::string const& text) {
  std::size_t const begin = text.find_first_not_of(" \t\n");
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(" \t\n") - begin + 1);
}

inline std::vector<std::string> reference_sections(std::string const& heading, std::string const& text) {
  // Static, so that each expression is compiled once and not again for every text a fuzzer tries.
  static std::regex const usage(section_expression("usage:"), kIcase);
  static std::regex const options(section_expression("options:"), kIcase);
  // Any heading other than exactly "usage:" selects the options expression.
  std::regex const& expression = heading == "usage:" ? usage : options;
  std::vector<std::string> sections;
  for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it) {
    sections.push_back(trimmed((*it)[1].str()));
  }
  return sections;
}

// An option as (short name, long name, argument count, value printed).
using OptionRecord = std::tuple<std::string, std::string, int, std::string>;

// The "string " prefix keeps the string "true" apart from the boolean true when records are
// compared.
inline std::string printed(docopt::value const& v) {
  if (!v) return "empty";
  if (v.is_bool()) return v.as_bool() ? "true" : "false";
  return "string " + v.as_string();
}

// Reads one description into a record: "-f --force  Overwrite." gives ("-f", "--force", 0,
// "false"), and "-n <count>  How many to keep." gives ("-n", "", 1, "empty").
inline OptionRecord reference_option(std::string const& description) {
  // Two spaces end the names. Without them the whole description is names and the explanation is
  // empty, so no default can be found.
  std::size_t const split = description.find("  ");
  std::string const names = description.substr(0, split);
  std::string const explanation = split == std::string::npos ? std::string() : description.substr(split);
  std::string short_name;
  std::string long_name;
  int argcount = 0;
  std::string v = "false";
  static std::regex const token(kOptionTokenExpression);
  static std::regex const marker(kDefaultExpression, kIcase);
  for (std::sregex_iterator it(names.begin(), names.end(), token), end; it != end; ++it) {
    auto const& m = *it;
    // The number of dashes in the first group tells short from long. A later name of the same kind
    // replaces the earlier one.
    if (m[1].matched && m[1].length() == 1) {
      short_name = "-" + m[2].str();
    } else if (m[1].matched && m[1].length() == 2) {
      long_name = "--" + m[2].str();
    } else if (!m[2].str().empty()) {
      // A word without dashes is an argument; several of them still count as one.
      argcount = 1;
    }
    // An empty third group ends the names, so no token after this one counts.
    if (m[3].length() == 0) break;
  }
  // A default is looked up only for an option that takes an argument. Any other stays "false",
  // even if its explanation holds a default marker.
  if (argcount == 1) {
    v = "empty";
    std::smatch found;
    if (std::regex_search(explanation, found, marker)) v = "string " + found[1].str();
  }
  return {short_name, long_name, argcount, v};
}

inline std::vector<OptionRecord> reference_options(std::string const& text) {
  std::vector<OptionRecord> options;
  static std::regex const splitter(kSplitterExpression);
  for (std::string const& section : reference_sections("options:", text)) {
    // Cuts after the first colon of the section, even if that one stands before the heading word.
    // What follows on the same line stays in the body, so the option in "Options: -v" is found
    // too.
    std::string const body = section.substr(section.find(':') + 1);
    for (std::sregex_iterator it(body.begin(), body.end(), splitter), end; it != end; ++it) {
      options.push_back(reference_option((*it)[1].str()));
    }
  }
  return options;
}

// A description as (place in the text, its text, the argument as written, the
// explanation).
using DescriptionRecord = std::tuple<std::size_t, std::string, std::string, std::string>;

// The first token of the names that is not an option: the argument's name.
inline std::string reference_argument(std::string const& names) {
  static std::regex const token(kOptionTokenExpression);
  for (std::sregex_iterator it(names.begin(), names.end(), token), end; it != end; ++it) {
    auto const& m = *it;
    // Unlike reference_option, which only notes that there is an argument, this keeps its text,
    // and the first one wins.
    if (!m[1].matched && !m[2].str().empty()) return m[2].str();
    if (m[3].length() == 0) break;
  }
  return std::string();
}

// Repeats the steps of reference_options but also tracks offsets, so that each description is
// placed in the whole text and not just in its section.
inline std::vector<DescriptionRecord> reference_descriptions(std::string const& text) {
  std::vector<DescriptionRecord> records;
  static std::regex const section(section_expression("options:"), kIcase);
  static std::regex const splitter(kSplitterExpression);
  for (std::sregex_iterator it(text.begin(), text.end(), section), end; it != end; ++it) {
    std::string const found = (*it)[1].str();
    // The second term is the length of the white space trimmed from the front. The trimmed text
    // cannot occur earlier, as it begins with a character that is not trimmed.
    std::size_t const begin = static_cast<std::size_t>(it->position(1)) + found.find(trimmed(found));
    std::string const body_text = trimmed(found);
    std::size_t const body = body_text.find(':') + 1;
    // Held in a named string because the regex iterators below point into it; a temporary would
    // leave them dangling.
    std::string const rest = body_text.substr(body);
    for (std::sregex_iterator d(rest.begin(), rest.end(), splitter); d != end; ++d) {
      std::string const description = (*d)[1].str();
      std::size_t const split = description.find("  ");
      // Adds up the section's start, the body's start within it and the dash's place in the body.
      // For "Options:\n  -v  More." that is 0 + 8 + 3 = 11, and the explanation keeps its two
      // leading spaces.
      records.emplace_back(begin + body + static_cast<std::size_t>(d->position(1)), description,
                           reference_argument(description.substr(0, split)),
                           split == std::string::npos ? std::string() : description.substr(split));
    }
  }
  return records;
}

// The library's side of the comparison with reference_descriptions. The description's own text is
// cut from the input by its begin and end offsets, so wrong offsets show up as wrong text as well.
inline std::vector<DescriptionRecord> read_descriptions(std::string const& text) {
  docopt::DescriptionList list;
  docopt::find_help_sections(text, list);
  std::vector<DescriptionRecord> records;
  for (docopt::OptionDescription const& d : list.list) {
    records.emplace_back(d.begin, text.substr(d.begin, d.end - d.begin), std::string(d.argument),
                         std::string(d.explanation));
  }
  return records;
}

// The library's side of the comparison with reference_options. The name table is declared before
// the option table built on it, so it is destroyed after it.
inline std::vector<OptionRecord> described_options(std::string const& text) {
  docopt::NameTable names;
  docopt::OptionTable options(names);
  docopt::parse_option_descriptions(text, options);
  std::vector<OptionRecord> result;
  // Records follow the table's index order, so a comparison of the vectors also checks the order
  // of the options.
  for (std::uint32_t e = 0; e < options.size(); ++e) {
    docopt::OptionEntry const& option = options[e];
    result.emplace_back(option.short_name, option.long_name, option.argcount, printed(option.value));
  }
  return result;
}

}  // namespace reader_oracle

#endif  // CORVEL_TESTS_DOCOPT_READER_ORACLE_H
