// The tracer of diagnose against matching proper: for every usage line of the
// whole-parse table, the hostile table and thousands of generated help texts and
// argument vectors, both must agree on whether the line fits and, when it does, on how
// many argument leaves it consumes and how many of them are positional words. The
// argument-vector model must also read exactly the leaves that the parse reads.
#include "docopt/argv/parse_argument_vector.h"
#include "docopt/common/parse_error.h"
#include "docopt/entry/driver.h"
#include "docopt/explain/usage_trace.h"
#include "docopt/match/match.h"
#include "docopt/model/help_text_model.h"
#include "docopt/usage/mark_repeated_leaves.h"
#include "docopt/usage/tokens.h"
#include "docopt/usage/usage.h"
#include "hostile_cases.h"
#include "whole_parse_cases.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using docopt::Tokens;

namespace {

using Args = std::vector<std::string>;

struct LineOutcome {
  bool fits = false;
  std::size_t consumed = 0;    // argument leaves
  std::size_t positional = 0;  // of them, positional words
};

// How many argument leaves a collected entry stands for.
std::size_t leaves_of(docopt::Collected const& entry, docopt::MatchOutcome const& outcome) {
  switch (entry.type) {
    case docopt::Collected::Type::Occurrence:
    case docopt::Collected::Type::Word:
    case docopt::Collected::Type::True:
      return 1;
    case docopt::Collected::Type::Count:
      return entry.data;
    case docopt::Collected::Type::Words:
      return outcome.words_in(entry);
  }
  return 0;
}

// The usage's lines as the model lists them: the alternatives of the Either under the
// root, or the root itself.
std::vector<std::uint32_t> lines_of(docopt::Usage const& usage) {
  docopt::Node const& root = usage.node(usage.root);
  if (root.count == 1 && usage.node(usage.children[root.first]).kind == docopt::Kind::Either) {
    docopt::Node const& top = usage.node(usage.children[root.first]);
    return std::vector<std::uint32_t>(usage.children.begin() + top.first, usage.children.begin() + top.first + top.count);
  }
  return {usage.root};
}

// Returns how many lines were compared; 0 when the help text or argv does not read.
std::size_t compare(std::string const& doc, Args const& argv, bool options_first, std::string const& what) {
  docopt::model::HelpTextModel const help = docopt::model::build_help_text_model(doc);
  if (!help.compiled()) return 0;
  docopt::model::ArgvModel const reading = docopt::model::build_argv_model(help, argv, options_first);

  docopt::Usage usage;
  docopt::read_help_text(doc, usage);
  docopt::ArenaVector<docopt::ArgumentLeaf> leaves{docopt::ArenaAllocator<docopt::ArgumentLeaf>(&usage.arena)};
  try {
    Tokens tokens(argv, &usage.arena);
    leaves = docopt::parse_argument_vector(tokens, usage.options, options_first, &usage.arena);
  } catch (docopt::ParseError const&) {
    EXPECT_TRUE(reading.fault.has_value()) << what;
    return 0;
  }
  EXPECT_FALSE(reading.fault.has_value()) << what;
  EXPECT_EQ(reading.items.size(), leaves.size()) << what;
  if (reading.fault || reading.items.size() != leaves.size()) return 0;
  for (std::size_t i = 0; i < leaves.size(); ++i)
    EXPECT_EQ(reading.items[i].positional, leaves[i].is_positional()) << what << ": item " << i;
  docopt::mark_repeated_leaves(usage);

  // Which names are positional (arguments and commands).
  std::vector<bool> positional_name(usage.names.size(), false);
  for (docopt::Leaf const& leaf : usage.leaves)
    if (leaf.kind != docopt::Kind::Option) positional_name[leaf.name] = true;

  std::vector<std::uint32_t> const lines = lines_of(usage);
  EXPECT_EQ(lines.size(), help.lines.size()) << what;
  if (lines.size() != help.lines.size()) return 0;
  docopt::UsageTracer tracer(help, reading);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    docopt::MatchOutcome outcome(&usage.arena);
    LineOutcome matched;
    matched.fits = docopt::match(usage, lines[l], leaves, outcome);
    if (matched.fits) {
      matched.consumed = leaves.size() - outcome.left;
      for (docopt::Collected const& entry : outcome.collected)
        if (positional_name[entry.name]) matched.positional += leaves_of(entry, outcome);
    }
    docopt::LineTrace const trace = tracer.trace(help.lines[l].node);
    EXPECT_EQ(trace.matched, matched.fits) << what << ", line " << l;
    if (trace.matched && matched.fits) {
      EXPECT_EQ(trace.consumed, matched.consumed) << what << ", line " << l;
      EXPECT_EQ(trace.cursor, matched.positional) << what << ", line " << l;
    }
  }
  return lines.size();
}

TEST(UsageTraceDifferential, AgreesWithMatchingOnTheWholeParseTable) {
  std::size_t compared = 0;
  for (whole_parse::Case const& c : whole_parse::kCases) compared += compare(c.doc, c.argv, c.options_first, c.what);
  RecordProperty("lines_compared", static_cast<int>(compared));
  EXPECT_GT(compared, 40u);
}

TEST(UsageTraceDifferential, AgreesWithMatchingOnTheHostileTable) {
  std::size_t compared = 0;
  for (hostile::HostileCase const& c : hostile::kCases) compared += compare(c.doc(), c.argv(), false, c.name);
  RecordProperty("lines_compared", static_cast<int>(compared));
  EXPECT_GT(compared, 10u);
}

// Help texts of a few lines over a small vocabulary, nested groups, repetitions,
// alternatives and [options], with argument vectors over the same names.
class CaseGenerator {
 public:
  explicit CaseGenerator(unsigned seed) : random_(seed) {}

  std::string doc() {
    std::string text = "Usage:";
    int const lines = pick(1, 3);
    for (int l = 0; l < lines; ++l) text += "\n  prog " + sequence(2);
    return text +
           "\n\nOptions:\n  -v --verbose  More.\n  -q  Quiet.\n  -o FILE  Out.\n  --all  All.\n"
           "  --level=<n>  Level [default: 1].\n";
  }

  Args argv() {
    static char const* const words[] = {"go",  "stop", "a",  "b",     "-v",        "-q",     "-vq", "-o",
                                        "f",   "-of",  "--all", "--verbose", "--lev=3", "--", "-",   "--al"};
    Args out;
    int const count = pick(0, 6);
    for (int i = 0; i < count; ++i) out.emplace_back(words[pick(0, static_cast<int>(std::size(words)) - 1)]);
    return out;
  }

  bool coin() { return pick(0, 1) == 1; }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::string sequence(int depth) {
    std::string text;
    int const count = pick(1, 4);
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + element(depth);
    return text;
  }

  std::string element(int depth) {
    static char const* const leaves[] = {"go", "stop", "<x>", "<y>", "-v", "-q", "-o FILE", "--all", "--level=<n>",
                                         "--verbose", "[options]", "<x>..."};
    int const choice = depth == 0 ? 0 : pick(0, 5);
    std::string const leaf = leaves[pick(0, static_cast<int>(std::size(leaves)) - 1)];
    switch (choice) {
      case 1: return "[" + sequence(depth - 1) + "]";
      case 2: return "(" + sequence(depth - 1) + " | " + sequence(depth - 1) + ")";
      case 3: return "[" + sequence(depth - 1) + "]...";
      case 4: return "(" + sequence(depth - 1) + ")...";
      default: return leaf;
    }
  }

  std::mt19937 random_;
};

TEST(UsageTraceDifferential, AgreesWithMatchingOnGeneratedCases) {
  std::size_t compared = 0;
  std::size_t cases = 0;
  for (unsigned seed = 0; seed < 1500; ++seed) {
    CaseGenerator generator(seed);
    std::string const doc = generator.doc();
    for (int i = 0; i < 4; ++i) {
      Args const argv = generator.argv();
      bool const options_first = generator.coin() && generator.coin();
      std::size_t const lines = compare(doc, argv, options_first, doc + " / seed " + std::to_string(seed));
      compared += lines;
      cases += lines != 0;
      if (::testing::Test::HasFailure()) return;
    }
  }
  RecordProperty("cases_compared", static_cast<int>(cases));
  RecordProperty("lines_compared", static_cast<int>(compared));
  // Most generated cases read; the comparison must not pass by skipping them.
  EXPECT_GT(cases, 4000u);
  EXPECT_GT(compared, 8000u);
}

}  // namespace
