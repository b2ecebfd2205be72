// The hand-written scanners against std::regex with their own expressions, on short
// texts: a whole iteration on each side (std::regex_iterator and scan::Matches) must give
// the same matches with the same capture groups, including whether a group took part.
// And the reader of option descriptions against the same reader over std::regex: the
// same options, with the same names, argument counts and defaults.
//
// Input layout: the first byte picks the check (modulo 7: the section scanner with the
// headings "usage:" and "options:", the description splitter, the option descriptions
// of the text as an options section and of the text as a whole help text, then the
// bracket and word scanners); the rest is the text. Texts longer than
// kMaxText are cut: libstdc++'s matcher recurses once per character, and the point
// here is agreement, not the scanners' speed on long texts.
#include "reference/scanners.h"
#include "reader_oracle.h"   // tests/docopt
#include "scanner_oracle.h"  // tests/docopt

#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace scan = docopt::scan;
using namespace scanner_oracle;
using namespace reader_oracle;

constexpr std::size_t kMaxText = 256;

void print(char const* side, std::vector<MatchRecord> const& matches) {
  std::fprintf(stderr, "%s:", side);
  for (MatchRecord const& record : matches) {
    std::fprintf(stderr, " {");
    for (auto const& [matched, begin, end] : record) {
      if (matched) {
        std::fprintf(stderr, " [%zu,%zu)", begin, end);
      } else {
        std::fprintf(stderr, " -");
      }
    }
    std::fprintf(stderr, " }");
  }
  std::fprintf(stderr, "\n");
}

template <class Scanner>
void compare(char const* name, std::regex const& expression, std::string const& text, Scanner scanner) {
  std::vector<MatchRecord> const expected = oracle(expression, text);
  std::vector<MatchRecord> const actual = scanned(std::move(scanner));
  if (expected == actual) return;
  print("std::regex", expected);
  print("scanner   ", actual);
  fuzz_fail("a scanner disagrees with its expression", name);
}

void print(char const* side, std::vector<OptionRecord> const& options) {
  std::fprintf(stderr, "%s:", side);
  for (auto const& [short_name, long_name, argcount, default_value] : options)
    std::fprintf(stderr, " {%s %s %d %s}", short_name.c_str(), long_name.c_str(), argcount, default_value.c_str());
  std::fprintf(stderr, "\n");
}

void compare_options(std::string const& help_text) {
  std::vector<OptionRecord> const expected = reference_options(help_text);
  std::vector<OptionRecord> const actual = described_options(help_text);
  if (expected == actual) return;
  print("std::regex", expected);
  print("reader    ", actual);
  fuzz_fail("the option descriptions disagree with the expressions", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  static std::regex const usage(section_expression("usage:"), kIcase);
  static std::regex const options(section_expression("options:"), kIcase);
  static std::regex const splitter(kSplitterExpression);
  static std::regex const bracket(kBracketExpression);
  static std::regex const word(kWordExpression);

  std::size_t const length = size - 1 < kMaxText ? size - 1 : kMaxText;
  std::string const text(reinterpret_cast<char const*>(data + 1), length);
  std::string_view const view(text);
  switch (data[0] % 7) {
    case 0: compare("section usage:", usage, text, scan::SectionScanner(view, "usage:")); break;
    case 1: compare("section options:", options, text, scan::SectionScanner(view, "options:")); break;
    case 2: compare("description splitter", splitter, text, scan::DescriptionSplitter(view)); break;
    case 3: compare_options("Options:\n" + text); break;
    case 4: compare_options(text); break;
    case 5: compare("bracket", bracket, text, scan::BracketScanner(view)); break;
    default: compare("word", word, text, scan::WordScanner(view)); break;
  }
  return 0;
}
