// The oracle of the scanners: their six ECMAScript expressions, character for character,
// and a record of a whole iteration on either side (std::regex_iterator, scan::Matches),
// so that a test or a fuzz target can require the two to agree match by match and group
// by group, including whether a group took part. Used only by tests and fuzzers.
#ifndef CORVEL_TESTS_DOCOPT_SCANNER_ORACLE_H
#define CORVEL_TESTS_DOCOPT_SCANNER_ORACLE_H

#include "reference/scanners.h"

#include <cstddef>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace scanner_oracle {

namespace scan = docopt::scan;

// Raw strings, so "\n" is the expression's two-character escape, as in the original.
inline std::string section_expression(std::string const& heading) {
  return R"((?:^|\n)([^\n]*)" + heading + R"([^\n]*(?=\n?)(?:\n[ \t].*?(?=\n|$))*))";
}
constexpr char const* kSplitterExpression = R"((?:^|\n)[ \t]*(-(.|\n)*?)(?=\n[ \t]*-|$))";
constexpr char const* kOptionTokenExpression = R"((-{1,2})?(.*?)([,= ]|$))";
constexpr char const* kDefaultExpression = R"(\[default: (.*)\])";
constexpr char const* kBracketExpression = R"((?:\s*)([\[\]\(\)\|]|\.\.\.))";
constexpr char const* kWordExpression = R"((?:\s*)(\S*<.*?>|[^<>\s]+))";

constexpr auto kIcase = std::regex::ECMAScript | std::regex::icase;

// One capture group as (took part, begin, end); a group that took no part is (false, 0, 0).
using Group = std::tuple<bool, std::size_t, std::size_t>;
using MatchRecord = std::vector<Group>;

inline std::vector<MatchRecord> oracle(std::regex const& expression, std::string const& text) {
  std::vector<MatchRecord> result;
  for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it) {
    MatchRecord record;
    for (std::size_t i = 0; i < it->size(); ++i) {
      auto const& group = (*it)[i];
      if (group.matched) {
        record.emplace_back(true, static_cast<std::size_t>(group.first - text.begin()),
                            static_cast<std::size_t>(group.second - text.begin()));
      } else {
        record.emplace_back(false, 0, 0);
      }
    }
    result.push_back(std::move(record));
  }
  return result;
}

template <class Scanner>
std::vector<MatchRecord> scanned(Scanner scanner) {
  std::vector<MatchRecord> result;
  auto found = scan::matches(std::move(scanner));
  while (found.next()) {
    MatchRecord record;
    for (scan::Span const& group : found.match().group) {
      if (group.matched) {
        record.emplace_back(true, group.begin, group.end);
      } else {
        record.emplace_back(false, 0, 0);
      }
    }
    result.push_back(std::move(record));
  }
  return result;
}

}  // namespace scanner_oracle

#endif  // CORVEL_TESTS_DOCOPT_SCANNER_ORACLE_H
