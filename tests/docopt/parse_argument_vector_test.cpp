/*
 * Checks how a command line becomes a list of leaves, one for each option or positional word, and
 * which errors stop that. Each case builds a fresh table of described options, wraps an argv in
 * Tokens and passes both to parse_argument_vector, then compares the leaves as dumped text, by
 * word index, or by the message and word of the ParseError thrown. The parser advances the token
 * stream and may add entries to the option table, so neither is carried from one case to the next.
 */
#include "docopt/common/parse_error.h"
#include "docopt/argv/parse_argument_vector.h"

#include "usage_builders.h"

#include <gtest/gtest.h>

using docopt::Tokens;

namespace {

using namespace docopt_test;

// The described options of these cases, in a table whose texts live as long as it.
struct Described {
  NameTable names;
  // Built from names, so it must stay declared after it: members are initialised in declaration
  // order.
  OptionTable options{names};
  Described() {
    // An option with argument count 0 starts as false and one with count 1 as an empty value,
    // which dumps as null.
    options.add("-v", "--verbose", 0, value(false));
    options.add("-o", "--output", 1, value());
    options.add("", "--flag", 0, value(false));
  }
};

TEST(ParseArgumentVector, Cases) {
  struct Case {
    char const* what;
    std::vector<std::string> argv;
    bool options_first;
    std::string leaves;
  };
  // Leaves are listed in argv order. In "-vofile", v takes no argument, so reading goes on to o,
  // which takes the remaining letters "file" as its argument.
  Case const cases[] = {
      {"nothing", {}, false, ""},
      {"-- makes everything after it positional", {"--", "-v", "x"}, false,
       "Argument(, \"--\") Argument(, \"-v\") Argument(, \"x\")"},
      {"a lone dash is positional", {"-"}, false, "Argument(, \"-\")"},
      {"an empty argument is positional", {""}, false, "Argument(, \"\")"},
      {"a negative number goes to the short options", {"-5"}, false, "Option(-5, , 0, true)"},
      {"options and words interleave", {"a", "-v", "b", "--output=f", "c"}, false,
       "Argument(, \"a\") Option(-v, --verbose, 0, true) Argument(, \"b\") Option(-o, --output, 1, \"f\") "
       "Argument(, \"c\")"},
      {"an option's argument is never read as an option", {"-o", "-v", "--output", "-x", "--", "y"}, false,
       "Option(-o, --output, 1, \"-v\") Option(-o, --output, 1, \"-x\") Argument(, \"--\") Argument(, \"y\")"},
      {"a short option's argument from the same token", {"-vofile", "x"}, false,
       "Option(-v, --verbose, 0, true) Option(-o, --output, 1, \"file\") Argument(, \"x\")"},
      {"abbreviated long names", {"--verb", "--fl"}, false,
       "Option(-v, --verbose, 0, true) Option(, --flag, 0, true)"},
      {"three dashes go to the long options", {"---x"}, false, "Option(, ---x, 0, true)"},
      {"options first: the first word ends the options", {"-v", "a", "--flag", "--", "-o"}, true,
       "Option(-v, --verbose, 0, true) Argument(, \"a\") Argument(, \"--flag\") Argument(, \"--\") "
       "Argument(, \"-o\")"},
      {"options first: a lone dash is a word", {"-", "-v"}, true, "Argument(, \"-\") Argument(, \"-v\")"},
      {"options first: an empty argument is a word", {"", "-v"}, true, "Argument(, \"\") Argument(, \"-v\")"},
      {"options first: -- is taken as a word too", {"-v", "--", "x"}, true,
       "Option(-v, --verbose, 0, true) Argument(, \"--\") Argument(, \"x\")"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    // Must be new for each case: "-5" and "---x" are not described, so reading them extends the
    // table.
    Described described;
    Tokens tokens(c.argv);
    EXPECT_EQ(dump_arguments(described.options, parse_argument_vector(tokens, described.options, c.options_first)),
              c.leaves);
    // Holds with options_first too: the words after the first positional are consumed as
    // arguments, not left in the stream.
    EXPECT_TRUE(tokens.at_end());
  }
}

TEST(ParseArgumentVector, UnknownOptionsAreAppendedAndFoundAgain) {
  Described described;
  // "--new=1" adds --new with argument count 1, which is why the later bare "--new" takes "2"
  // instead of being a flag. "-xx" gives two leaves but finds the one -x entry again.
  std::vector<std::string> const argv{"--new=1", "-x", "--new", "2", "-xx"};
  Tokens tokens(argv);
  EXPECT_EQ(dump_arguments(described.options, parse_argument_vector(tokens, described.options, false)),
            "Option(, --new, 1, \"1\") Option(-x, , 0, true) Option(, --new, 1, \"2\") Option(-x, , 0, true) "
            "Option(-x, , 0, true)");
  // Three described entries plus --new and -x, however often those two are repeated.
  ASSERT_EQ(described.options.size(), 5u);
  // The added entries keep their defaults, null and false; the given "1", "2" and true appear only
  // in the leaves.
  EXPECT_EQ(dump_entries(described.options, 3), "Option(, --new, 1, null) Option(-x, , 0, false)");
}

// Each leaf knows the argument it came from: the letters of a stack share theirs, and an
// option's argument taken from the next word counts as its option's.
TEST(ParseArgumentVector, LeavesKnowTheirArgument) {
  struct Case {
    std::vector<std::string> argv;
    bool options_first;
    std::vector<std::uint32_t> words;
  };
  // In the first case -v and -o both give 0, and index 1 is absent because "x" went to -o, so "a"
  // follows with 2.
  Case const cases[] = {
      {{"-vo", "x", "a", "--output=y", "--", "-v"}, false, {0, 0, 2, 3, 4, 5}},
      {{"--output", "x", "-v", "b", "-v"}, false, {0, 2, 3, 4}},
      {{"-v", "b", "-v"}, true, {0, 1, 2}},
      {{"-vvv", "-ox"}, false, {0, 0, 0, 1}},
  };
  for (Case const& c : cases) {
    Described described;
    Tokens tokens(c.argv);
    std::vector<std::uint32_t> words;
    for (ArgumentLeaf const& leaf : parse_argument_vector(tokens, described.options, c.options_first))
      words.push_back(leaf.word);
    EXPECT_EQ(words, c.words) << testing::PrintToString(c.argv);
  }
  // After a fault, the leaves read before it stay.
  Described described;
  // In "-vo" the v is read before o fails for want of a next word, so three leaves remain, the
  // last from word 2.
  std::vector<std::string> const argv = {"a", "-v", "-vo"};
  Tokens tokens(argv);
  // Owned by the caller and filled in place, so its contents outlive the exception; a returned
  // list would be lost.
  docopt::ArenaVector<ArgumentLeaf> leaves;
  EXPECT_THROW(parse_argument_vector(tokens, described.options, false, leaves), ParseError);
  ASSERT_EQ(leaves.size(), 3u);
  EXPECT_EQ(leaves[2].word, 2u);
}

TEST(ParseArgumentVector, ResolverErrorsPassOut) {
  struct Case {
    std::vector<std::string> argv;
    std::string message;
    std::size_t word;  // the index of the word at fault
  };
  // In the last case "--" follows "-vo" but does not count as its argument, and the reported index
  // 3 is that of the option, not of "--".
  Case const cases[] = {
      {{"a", "--output"}, "--output requires an argument", 1},
      {{"-vo"}, "-o requires an argument", 0},
      {{"--flag=1"}, "--flag must not have an argument", 0},
      {{"x", "--f"}, "'--f' is not a unique prefix: --flag, --fast", 1},
      {{"-o", "x", "a", "-vo", "--"}, "-o requires an argument", 3},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.message);
    Described described;
    // Makes "--f" ambiguous; with --flag alone it would be a unique prefix.
    described.options.add("", "--fast", 0, value(false));
    Tokens tokens(c.argv);
    try {
      parse_argument_vector(tokens, described.options, false);
      // Reached only if nothing was thrown; it records a failure without ending the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (ParseError const& error) {
      EXPECT_EQ(message_of(error), c.message);
      EXPECT_EQ(error.word(), c.word);
    }
  }
}

}  // namespace
