// Whole parses of hostile inputs: empty and degenerate help texts, bytes that are not
// text, huge lines, sections and argument vectors. Each must end in a result or one of
// the four docopt exceptions, never a crash, a hang or another exception; the table
// (hostile_cases.h) holds the exact outcome of each.
#include "hostile_cases.h"

#include <docopt/diagnostics.h>
#include <docopt/docopt.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using hostile::Args;
using hostile::HostileCase;
using hostile::kCases;

// Long texts are shown by their start and size, so that a table row stays readable.
std::string brief(std::string const& text, std::size_t limit = 24) {
  if (text.size() <= limit) return text;
  return text.substr(0, 8) + "...(" + std::to_string(text.size()) + " bytes)";
}

std::string shown(docopt::value const& v) {
  if (v.is_string()) return '"' + brief(v.as_string()) + '"';
  if (v.is_string_list()) {
    auto const& list = v.as_string_list();
    if (list.size() <= 3) {
      std::ostringstream out;
      out << v;
      return out.str();
    }
    return "[" + std::to_string(list.size()) + " items from \"" + brief(list.front()) + "\" to \"" +
           brief(list.back()) + "\"]";
  }
  std::ostringstream out;
  out << v;
  return out.str();
}

// "map: name=value ..." with at most six entries shown, or "<ExceptionType>: message".
std::string outcome(std::string const& doc, Args const& argv, bool help, bool version, bool options_first) {
  try {
    auto const result = docopt::docopt_parse(doc, argv, help, version, options_first);
    std::string text = "map:";
    std::size_t count = 0;
    for (auto const& [name, v] : result) {
      if (++count > 6) {
        text += " ... (" + std::to_string(result.size()) + " entries)";
        break;
      }
      text += ' ' + brief(name) + '=' + shown(v);
    }
    return text;
  } catch (docopt::DocoptLanguageError const& e) {
    return std::string("DocoptLanguageError: ") + brief(e.what(), 80);
  } catch (docopt::DocoptArgumentError const& e) {
    return std::string("DocoptArgumentError: ") + brief(e.what(), 80);
  } catch (docopt::DocoptExitHelp const& e) {
    return std::string("DocoptExitHelp: ") + e.what();
  } catch (docopt::DocoptExitVersion const& e) {
    return std::string("DocoptExitVersion: ") + e.what();
  } catch (std::bad_alloc const&) {
    return "std::bad_alloc";
  }
}

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, EndsInTheExpectedOutcome) {
  HostileCase const& c = GetParam();
  EXPECT_EQ(outcome(c.doc(), c.argv(), c.help, c.version, false), c.expected);
}

class LongMisuse : public ::testing::TestWithParam<hostile::LongMisuse> {};

TEST_P(LongMisuse, IsDiagnosed) {
  hostile::LongMisuse const& c = GetParam();
  std::optional<docopt::diagnosis> const found = docopt::diagnose(c.doc, c.argv());
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->message, c.message);
  EXPECT_EQ(found->word, c.word);
}

template <class Case>
std::string case_name(::testing::TestParamInfo<Case> const& info) {
  std::string name;
  for (char const* p = info.param.name; *p; ++p) {
    char const c = *p;
    bool const alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alnum) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, ::testing::ValuesIn(kCases), case_name<HostileCase>);
INSTANTIATE_TEST_SUITE_P(LongArgumentVectors, HostileInput, ::testing::ValuesIn(hostile::kLongArgumentVectors),
                         case_name<HostileCase>);
INSTANTIATE_TEST_SUITE_P(LongArgumentVectors, LongMisuse, ::testing::ValuesIn(hostile::kLongMisuses),
                         case_name<hostile::LongMisuse>);

}  // namespace
