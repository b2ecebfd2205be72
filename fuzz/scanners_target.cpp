// The hand-written scanners against std::regex with their own expressions, on short
// texts: a whole iteration on each side (std::regex_iterator and scan::Matches) must give
// the same matches with the same capture groups, including whether a group took part.
//
// Input layout: the first byte picks the scanner (modulo 7: the section scanner with the
// headings "usage:" and "options:", then the description splitter, the option-token,
// default, bracket and word scanners); the rest is the text. Texts longer than
// kMaxText are cut: libstdc++'s matcher recurses once per character, and the point
// here is agreement, not the scanners' speed on long texts.
#include "docopt/scanners.h"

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

constexpr std::size_t kMaxText = 256;

// The expressions, character for character as the scanners document them (and as the
// differential test in tests/docopt holds them).
std::string section_expression(std::string const& heading) {
  return R"((?:^|\n)([^\n]*)" + heading + R"([^\n]*(?=\n?)(?:\n[ \t].*?(?=\n|$))*))";
}
constexpr char const* kSplitterExpression = R"((?:^|\n)[ \t]*(-(.|\n)*?)(?=\n[ \t]*-|$))";
constexpr char const* kOptionTokenExpression = R"((-{1,2})?(.*?)([,= ]|$))";
constexpr char const* kDefaultExpression = R"(\[default: (.*)\])";
constexpr char const* kBracketExpression = R"((?:\s*)([\[\]\(\)\|]|\.\.\.))";
constexpr char const* kWordExpression = R"((?:\s*)(\S*<.*?>|[^<>\s]+))";

constexpr auto kIcase = std::regex::ECMAScript | std::regex::icase;

// Each match as its groups' (begin, end) pairs; a group that took no part is (npos, npos).
using Record = std::vector<std::size_t>;

std::vector<Record> oracle(std::regex const& expression, std::string const& text) {
  std::vector<Record> result;
  for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it) {
    Record record;
    for (std::size_t i = 0; i < it->size(); ++i) {
      auto const& group = (*it)[i];
      record.push_back(group.matched ? static_cast<std::size_t>(group.first - text.begin()) : scan::npos);
      record.push_back(group.matched ? static_cast<std::size_t>(group.second - text.begin()) : scan::npos);
    }
    result.push_back(std::move(record));
  }
  return result;
}

template <class Scanner>
std::vector<Record> scanned(Scanner scanner) {
  std::vector<Record> result;
  auto found = scan::matches(std::move(scanner));
  while (found.next()) {
    Record record;
    for (scan::Span const& group : found.match().group) {
      record.push_back(group.matched ? group.begin : scan::npos);
      record.push_back(group.matched ? group.end : scan::npos);
    }
    result.push_back(std::move(record));
  }
  return result;
}

void print(char const* side, std::vector<Record> const& matches) {
  std::fprintf(stderr, "%s:", side);
  for (Record const& record : matches) {
    std::fprintf(stderr, " {");
    for (std::size_t i = 0; i < record.size(); i += 2) {
      if (record[i] == scan::npos) {
        std::fprintf(stderr, " -");
      } else {
        std::fprintf(stderr, " [%zu,%zu)", record[i], record[i + 1]);
      }
    }
    std::fprintf(stderr, " }");
  }
  std::fprintf(stderr, "\n");
}

template <class Scanner>
void compare(char const* name, std::regex const& expression, std::string const& text, Scanner scanner) {
  std::vector<Record> const expected = oracle(expression, text);
  std::vector<Record> const actual = scanned(std::move(scanner));
  if (expected == actual) return;
  print("std::regex", expected);
  print("scanner   ", actual);
  fuzz_fail("a scanner disagrees with its expression", name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  static std::regex const usage(section_expression("usage:"), kIcase);
  static std::regex const options(section_expression("options:"), kIcase);
  static std::regex const splitter(kSplitterExpression);
  static std::regex const option_token(kOptionTokenExpression);
  static std::regex const default_marker(kDefaultExpression, kIcase);
  static std::regex const bracket(kBracketExpression);
  static std::regex const word(kWordExpression);

  std::size_t const length = size - 1 < kMaxText ? size - 1 : kMaxText;
  std::string const text(reinterpret_cast<char const*>(data + 1), length);
  std::string_view const view(text);
  switch (data[0] % 7) {
    case 0: compare("section usage:", usage, text, scan::SectionScanner(view, "usage:")); break;
    case 1: compare("section options:", options, text, scan::SectionScanner(view, "options:")); break;
    case 2: compare("description splitter", splitter, text, scan::DescriptionSplitter(view)); break;
    case 3: compare("option token", option_token, text, scan::OptionTokenScanner(view)); break;
    case 4: compare("default", default_marker, text, scan::DefaultScanner(view)); break;
    case 5: compare("bracket", bracket, text, scan::BracketScanner(view)); break;
    default: compare("word", word, text, scan::WordScanner(view)); break;
  }
  return 0;
}
