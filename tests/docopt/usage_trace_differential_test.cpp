// The tracer of diagnose against matching proper: for every usage line of the
// whole-parse table, the hostile table and thousands of generated help texts and
// argument vectors, both must agree on whether the line fits and, when it does, on how
// many argument leaves it consumes and how many of them are positional words. The
// argument-vector model must also read exactly the leaves that the parse reads. And the
// tracer's shortcuts must give every line the whole trace that its plain form gives.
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
  for (hostile::HostileCase const& c : hostile::kLongArgumentVectors) compared += compare(c.doc(), c.argv(), false, c.name);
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

// Calls check(doc, argv, options_first, what) on each generated case, four argument
// vectors per help text, until a check fails.
template <class Check>
void for_each_generated_case(Check check) {
  for (unsigned seed = 0; seed < 1500; ++seed) {
    CaseGenerator generator(seed);
    std::string const doc = generator.doc();
    for (int i = 0; i < 4; ++i) {
      Args const argv = generator.argv();
      bool const options_first = generator.coin() && generator.coin();
      check(doc, argv, options_first, doc + " / seed " + std::to_string(seed));
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(UsageTraceDifferential, AgreesWithMatchingOnGeneratedCases) {
  std::size_t compared = 0;
  std::size_t cases = 0;
  for_each_generated_case([&](std::string const& doc, Args const& argv, bool options_first, std::string const& what) {
    std::size_t const lines = compare(doc, argv, options_first, what);
    compared += lines;
    cases += lines != 0;
  });
  if (::testing::Test::HasFailure()) return;
  RecordProperty("cases_compared", static_cast<int>(cases));
  RecordProperty("lines_compared", static_cast<int>(compared));
  // Most generated cases read; the comparison must not pass by skipping them.
  EXPECT_GT(cases, 4000u);
  EXPECT_GT(compared, 8000u);
}

// ---- the shortcuts against the plain form ---------------------------------------------

struct ShortcutsTaken {
  std::size_t runs = 0;
  std::size_t passed_over = 0;
};

void expect_same_trace(docopt::LineTrace const& plain, docopt::LineTrace const& fast, std::string const& what) {
  EXPECT_EQ(fast.matched, plain.matched) << what;
  EXPECT_EQ(fast.cursor, plain.cursor) << what;
  EXPECT_EQ(fast.consumed, plain.consumed) << what;
  EXPECT_EQ(fast.expecting, plain.expecting) << what;
  EXPECT_EQ(fast.farthest, plain.farthest) << what;
  EXPECT_EQ(fast.expected, plain.expected) << what;
  EXPECT_EQ(fast.after_command, plain.after_command) << what;
  EXPECT_EQ(fast.first_left, plain.first_left) << what;
}

// Every line traced both ways, with and without the first item left over; gives how
// many lines were compared.
std::size_t compare_paths(std::string const& doc, Args const& argv, bool options_first, std::string const& what,
                          ShortcutsTaken& taken) {
  docopt::model::HelpTextModel const help = docopt::model::build_help_text_model(doc);
  if (!help.compiled()) return 0;
  docopt::model::ArgvModel const reading = docopt::model::build_argv_model(help, argv, options_first);
  if (reading.fault) return 0;
  docopt::UsageTracer plain(help, reading, docopt::TracePath::plain);
  docopt::UsageTracer fast(help, reading);
  for (std::size_t l = 0; l < help.lines.size(); ++l) {
    for (bool const left_over : {false, true}) {
      std::string const line = what + ", line " + std::to_string(l) + (left_over ? ", left over" : "");
      expect_same_trace(plain.trace(help.lines[l].node, left_over), fast.trace(help.lines[l].node, left_over), line);
    }
  }
  EXPECT_EQ(plain.runs_taken() + plain.passed_over(), 0u) << what;
  taken.runs += fast.runs_taken();
  taken.passed_over += fast.passed_over();
  return help.lines.size();
}

// The shapes of the long argument vectors, at sizes the plain form traces quickly, each
// with a misuse after the words.
struct Misuse {
  char const* doc;
  std::size_t words;
  char const* word;    // every word
  char const* marker;  // every fourth word, or none
  char const* last;    // after the words
};
Misuse const kMisuses[] = {
    {"Usage: prog ((<file>... --into=<dir>) | <name>)...", 300, "a", nullptr, "--bogus"},
    {"Usage: prog ((<file>... --into=<dir>) | <name>)...", 300, "a", nullptr, "--into=d"},
    {"Usage: prog ((<file>... --into=<dir>) | <name>)... --into=<dir>", 300, "a", nullptr, "--into=d"},
    {"Usage: prog ((<a0>... x0) | <b0>)...", 300, "w", nullptr, "--bogus"},
    {"Usage: prog ((<a0>... x0) | <b0>)... x1", 300, "w", nullptr, "x0"},
    {"Usage: prog ((((<a0>... x0) | <b0>)... x1) | <b1>)...", 120, "w", nullptr, "--bogus"},
    {"Usage: prog ((((<a0>... x0) | <b0>)... x1) | <b1>)...", 120, "w", "x1", "--bogus"},
    {"Usage: prog ((((<a0>... x0) | <b0>)... x1) | <b1>)... x2", 120, "w", "x1", "x0"},
    {"Usage: prog [((((<a0>... x0) | <b0>)... x1) | <b1>)...] x2", 120, "w", "x0", "-v"},
    {"Usage: prog ((-v... -x) | -v)...", 300, "-v", nullptr, "w"},
    {"Usage: prog ((-v... -x) | -v)... -q\n\nOptions:\n  -q  Q.", 300, "-v", nullptr, "-x"},
    {"Usage: prog (go... stop | go)... end", 300, "go", "stop", "go"},
};

TEST(UsageTraceShortcuts, GiveThePlainTraceOnTheTables) {
  ShortcutsTaken taken;
  for (whole_parse::Case const& c : whole_parse::kCases) compare_paths(c.doc, c.argv, c.options_first, c.what, taken);
  for (hostile::HostileCase const& c : hostile::kCases) compare_paths(c.doc(), c.argv(), false, c.name, taken);
  for (Misuse const& m : kMisuses) {
    Args argv(m.words, m.word);
    for (std::size_t i = 3; m.marker && i < argv.size(); i += 4) argv[i] = m.marker;
    argv.emplace_back(m.last);
    compare_paths(m.doc, argv, false, std::string(m.doc) + " / " + m.last, taken);
  }
  EXPECT_GT(taken.runs, 0u);
  EXPECT_GT(taken.passed_over, 0u);
}

TEST(UsageTraceShortcuts, GiveThePlainTraceOnGeneratedCases) {
  ShortcutsTaken taken;
  for_each_generated_case([&](std::string const& doc, Args const& argv, bool options_first, std::string const& what) {
    compare_paths(doc, argv, options_first, what, taken);
  });
  if (::testing::Test::HasFailure()) return;
  RecordProperty("runs_taken", static_cast<int>(taken.runs));
  RecordProperty("passed_over", static_cast<int>(taken.passed_over));
  EXPECT_GT(taken.runs, 0u);
  EXPECT_GT(taken.passed_over, 0u);
}

}  // namespace
