// Whole parses through the public entry point, as a table (whole_parse_cases.h): help
// text, arguments, flags, and the expected result map or exception.
#include "whole_parse_cases.h"

#include <docopt/docopt.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using whole_parse::Args;
using whole_parse::Case;
using whole_parse::kCases;
using whole_parse::kTool;

// Turns every parse into one line of text, so that a result map and a thrown exception can be
// checked by the same string comparison. The map is written in key order as name=value pairs, and
// a prefix tells a result from each kind of exception. The table test compares these lines with
// the expected text of each case, while the thread test compares them with lines produced earlier
// on a single thread.
std::string dump(std::map<std::string, docopt::value> const& result) {
  std::ostringstream out;
  bool first = true;
  for (auto const& [name, v] : result) {
    if (!first) out << ' ';
    first = false;
    out << name << '=' << v;
  }
  return out.str();
}

// "map: ..." for a result, or "<ExceptionType>: message".
std::string outcome(std::string const& doc, Args const& argv, bool help = true, bool version = false,
                    bool options_first = false) {
  // An exception of another type passes through: gtest reports it in the table test, but in a
  // worker thread it would end the process.
  try {
    return "map: " + dump(docopt::docopt_parse(doc, argv, help, version, options_first));
  } catch (docopt::DocoptLanguageError const& e) {
    return std::string("DocoptLanguageError: ") + e.what();
  } catch (docopt::DocoptArgumentError const& e) {
    return std::string("DocoptArgumentError: ") + e.what();
  } catch (docopt::DocoptExitHelp const& e) {
    return std::string("DocoptExitHelp: ") + e.what();
  } catch (docopt::DocoptExitVersion const& e) {
    return std::string("DocoptExitVersion: ") + e.what();
  }
}

class WholeParse : public ::testing::TestWithParam<Case> {};

TEST_P(WholeParse, GivesTheExpectedOutcome) {
  Case const& c = GetParam();
  EXPECT_EQ(outcome(c.doc, c.argv, c.help, c.version, c.options_first), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, WholeParse, ::testing::ValuesIn(kCases));

TEST(DocoptParse, SameResultsOnManyThreads) {
  std::vector<Args> const inputs = {{"add", "a", "b", "--force"}, {"list", "-v", "-v"}, {"list", "x"}, {"remove"}};
  std::vector<std::string> expected;
  for (auto const& argv : inputs) expected.push_back(outcome(kTool, argv));

  // Sized before any thread starts and not resized afterwards; each thread appends to its own
  // element, so no lock is needed.
  std::vector<std::vector<std::string>> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    // t is copied because the loop goes on changing it; the rest outlives the threads, which are
    // joined below.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round)
        for (auto const& argv : inputs) seen[t].push_back(outcome(kTool, argv));
    });
  }
  for (auto& thread : threads) thread.join();
  for (auto const& results : seen) {
    ASSERT_EQ(results.size(), 200 * inputs.size());
    // Each thread cycles through the four inputs in order, so result 5 belongs to input 1.
    for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], expected[i % inputs.size()]);
  }
}

}  // namespace
