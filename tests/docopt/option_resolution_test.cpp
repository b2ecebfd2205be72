#include "docopt/option_resolution.h"

#include "docopt/string_utils.h"
#include "pattern_builders.h"

#include <gtest/gtest.h>

namespace {

using namespace docopt_test;

using Resolver = PatternList (*)(Tokens&, std::vector<Option>&);

enum class Stream { Usage, Argv };

char const* stream_name(Stream stream) { return stream == Stream::Argv ? "argument vector" : "usage"; }

std::string dump_options(std::vector<Option> const& options, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < options.size(); ++i) {
    if (!text.empty()) text += ' ';
    text += dump(options[i]);
  }
  return text;
}

struct Case {
  char const* what;
  Stream stream;
  std::vector<Option> options;
  std::vector<std::string> tokens;
  std::string leaves;    // dump of the returned leaves
  std::string rest;      // the untaken tokens afterwards
  std::string appended;  // dump of the entries added to the option list
};

void check(Resolver resolve, Case const& c) {
  SCOPED_TRACE(std::string(c.what) + " (" + stream_name(c.stream) + ")");
  std::vector<Option> options = c.options;
  std::vector<Option> const before = c.options;
  Tokens tokens(c.tokens, c.stream == Stream::Argv);
  PatternList const leaves = resolve(tokens, options);
  EXPECT_EQ(dump_all(leaves), c.leaves);
  EXPECT_EQ(tokens.remainder(), c.rest);
  ASSERT_GE(options.size(), before.size());
  EXPECT_EQ(dump_options(options, before.size()), c.appended);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(dump(options[i]), dump(before[i])) << "entries are never changed";
}

Option flag(std::string long_name) { return Option("", std::move(long_name), 0, value(false)); }
Option with_arg(std::string long_name, value v = value()) { return Option("", std::move(long_name), 1, std::move(v)); }
Option short_flag(std::string short_name) { return Option(std::move(short_name), "", 0, value(false)); }
Option short_arg(std::string short_name, value v = value()) {
  return Option(std::move(short_name), "", 1, std::move(v));
}

TEST(ParseLongOption, Resolution) {
  Stream const U = Stream::Usage;
  Stream const A = Stream::Argv;
  Case const cases[] = {
      {"abbreviation in the arguments", A, {flag("--verbose")}, {"--verb"}, "Option(, --verbose, 0, true)", "", ""},
      {"no abbreviation in the usage", U, {flag("--verbose")}, {"--verb"}, "Option(, --verb, 0, false)", "",
       "Option(, --verb, 0, false)"},
      {"exact name wins over a longer one", A, {flag("--verbose"), flag("--verb")}, {"--verb"},
       "Option(, --verb, 0, true)", "", ""},
      {"exact name wins over a longer one listed later", A, {flag("--verb"), flag("--verbose")}, {"--verb"},
       "Option(, --verb, 0, true)", "", ""},
      {"the copy keeps the short name", A, {Option("-v", "--verbose", 0, value(false))}, {"--verbose", "x"},
       "Option(-v, --verbose, 0, true)", "x", ""},
      {"argument after =", A, {with_arg("--speed")}, {"--speed=10", "x"}, "Option(, --speed, 1, \"10\")", "x", ""},
      {"empty argument after =", A, {with_arg("--speed")}, {"--speed="}, "Option(, --speed, 1, \"\")", "", ""},
      {"only the first = splits", A, {with_arg("--path")}, {"--path=a=b"}, "Option(, --path, 1, \"a=b\")", "", ""},
      {"argument from the next token", A, {with_arg("--out")}, {"--out", "f", "g"}, "Option(, --out, 1, \"f\")",
       "g", ""},
      {"a next token that looks like an option", A, {with_arg("--out")}, {"--out", "-v"},
       "Option(, --out, 1, \"-v\")", "", ""},
      {"abbreviation with an argument", A, {with_arg("--speed", value("5"))}, {"--sp", "10"},
       "Option(, --speed, 1, \"10\")", "", ""},
      {"unknown with = in the arguments", A, {}, {"--new=x"}, "Option(, --new, 1, \"x\")", "",
       "Option(, --new, 1, null)"},
      {"unknown flag in the arguments", A, {}, {"--new", "x"}, "Option(, --new, 0, true)", "x",
       "Option(, --new, 0, false)"},
      {"unknown with = in the usage", U, {}, {"--new=<x>", ")"}, "Option(, --new, 1, null)", ")",
       "Option(, --new, 1, null)"},
      {"usage keeps the default, = takes no token", U, {with_arg("--speed", value("5"))}, {"--speed=<kn>", "]"},
       "Option(, --speed, 1, \"5\")", "]", ""},
      {"usage takes the next token", U, {with_arg("--speed", value("5"))}, {"--speed", "<kn>", "]"},
       "Option(, --speed, 1, \"5\")", "]", ""},
      {"usage takes even a bracket", U, {with_arg("--speed")}, {"--speed", "]", ")"}, "Option(, --speed, 1, null)",
       ")", ""},
      {"usage flag keeps false", U, {flag("--all")}, {"--all"}, "Option(, --all, 0, false)", "", ""},
      {"three dashes are a long name", A, {}, {"---x"}, "Option(, ---x, 0, true)", "", "Option(, ---x, 0, false)"},
  };
  for (auto const& c : cases) check(parse_long_option, c);
}

TEST(ParseShortOptions, Resolution) {
  Stream const U = Stream::Usage;
  Stream const A = Stream::Argv;
  Case const cases[] = {
      {"a stack of flags", A, {short_flag("-a"), short_flag("-b"), short_flag("-c")}, {"-abc"},
       "Option(-a, , 0, true) Option(-b, , 0, true) Option(-c, , 0, true)", "", ""},
      {"a stack of flags in the usage", U, {short_flag("-a"), short_flag("-b")}, {"-ba"},
       "Option(-b, , 0, false) Option(-a, , 0, false)", "", ""},
      {"argument from the rest of the token", A, {short_arg("-o")}, {"-ofile", "x"}, "Option(-o, , 1, \"file\")",
       "x", ""},
      {"flag, then argument from the rest", A, {short_flag("-v"), short_arg("-o")}, {"-vofile"},
       "Option(-v, , 0, true) Option(-o, , 1, \"file\")", "", ""},
      {"the rest is taken whatever it holds", A, {short_arg("-o"), short_flag("-v")}, {"-ov=-"},
       "Option(-o, , 1, \"v=-\")", "", ""},
      {"argument from the next token", A, {short_arg("-o")}, {"-o", "file", "x"}, "Option(-o, , 1, \"file\")", "x",
       ""},
      {"a next token that looks like an option", A, {short_arg("-o")}, {"-o", "-v"}, "Option(-o, , 1, \"-v\")", "",
       ""},
      {"usage keeps the default and takes the token", U, {short_arg("-o", value("a.out"))}, {"-o", "FILE", ")"},
       "Option(-o, , 1, \"a.out\")", ")", ""},
      {"usage with the argument in the token", U, {short_arg("-o")}, {"-oFILE"}, "Option(-o, , 1, null)", "", ""},
      {"unknown letter in the arguments", A, {}, {"-x"}, "Option(-x, , 0, true)", "", "Option(-x, , 0, false)"},
      {"unknown letter in the usage", U, {}, {"-x"}, "Option(-x, , 0, false)", "", "Option(-x, , 0, false)"},
      {"an appended letter is found by the next one", A, {}, {"-aa"}, "Option(-a, , 0, true) Option(-a, , 0, true)",
       "", "Option(-a, , 0, false)"},
      {"a negative number is a stack of letters", A, {}, {"-5"}, "Option(-5, , 0, true)", "",
       "Option(-5, , 0, false)"},
      {"a lone dash gives nothing", A, {short_flag("-a")}, {"-", "x"}, "", "x", ""},
      {"the copy keeps the long name", A, {Option("-v", "--verbose", 0, value(false))}, {"-v"},
       "Option(-v, --verbose, 0, true)", "", ""},
  };
  for (auto const& c : cases) check(parse_short_options, c);
}

TEST(OptionResolution, AnEntryFoundInTheUsageKeepsItsArgumentCountForTheArguments) {
  std::vector<Option> options;
  Tokens usage({"--speed=<kn>", "-x"}, false);
  parse_long_option(usage, options);
  parse_short_options(usage, options);
  Tokens argv({"--speed", "3", "-x"}, true);
  EXPECT_EQ(dump_all(parse_long_option(argv, options)), "Option(, --speed, 1, \"3\")");
  EXPECT_EQ(dump_all(parse_short_options(argv, options)), "Option(-x, , 0, true)");
  EXPECT_EQ(options.size(), 2u);
}

TEST(OptionResolution, LeavesAreCopiesOfTheEntries) {
  std::vector<Option> options{short_arg("-o", value("d"))};
  Tokens argv({"-o", "x"}, true);
  auto const leaves = parse_short_options(argv, options);
  ASSERT_EQ(leaves.size(), 1u);
  static_cast<LeafPattern&>(*leaves[0]).set_value(value("changed"));
  EXPECT_EQ(options[0].get_value(), value("d"));
  EXPECT_NE(leaves[0].get(), static_cast<Pattern*>(&options[0]));
}

struct ErrorCase {
  char const* what;
  Resolver resolve;
  std::vector<Option> options;
  std::vector<std::string> tokens;
  std::string message;
  std::string rest;      // the untaken tokens after the failure
  std::string appended;  // entries added before the failure
};

void check_error(ErrorCase const& c, Stream stream) {
  SCOPED_TRACE(std::string(c.what) + " (" + stream_name(stream) + ")");
  std::vector<Option> options = c.options;
  Tokens tokens(c.tokens, stream == Stream::Argv);
  try {
    c.resolve(tokens, options);
    ADD_FAILURE() << "no error; expected: " << c.message;
  } catch (Tokens::OptionError const& error) {
    EXPECT_EQ(std::string(error.what()), c.message);
  }
  EXPECT_EQ(tokens.remainder(), c.rest);
  EXPECT_EQ(dump_options(options, c.options.size()), c.appended);
}

// Every message of the resolvers, each in both streams: the text does not depend on
// the stream.
TEST(OptionResolution, MessagesInBothStreams) {
  ErrorCase const cases[] = {
      {"one long name listed twice", parse_long_option, {flag("--x"), with_arg("--x")}, {"--x", "y"},
       "'--x' is not a unique prefix: --x, --x", "y", ""},
      {"flag given an argument", parse_long_option, {flag("--flag")}, {"--flag=1", "y"},
       "--flag must not have an argument", "y", ""},
      {"flag given an empty argument", parse_long_option, {flag("--flag")}, {"--flag="},
       "--flag must not have an argument", "", ""},
      {"long option at the end", parse_long_option, {with_arg("--out")}, {"--out"}, "--out requires an argument", "",
       ""},
      {"long option before --", parse_long_option, {with_arg("--out")}, {"--out", "--"},
       "--out requires an argument", "--", ""},
      {"long option before an empty token", parse_long_option, {with_arg("--out")}, {"--out", ""},
       "--out requires an argument", "", ""},
      {"short name listed twice", parse_short_options, {short_flag("-x"), short_arg("-x")}, {"-x", "y"},
       "-x is specified ambiguously 2 times", "y", ""},
      {"short name listed three times", parse_short_options, {short_flag("-x"), short_flag("-x"), short_flag("-x")},
       {"-x"}, "-x is specified ambiguously 3 times", "", ""},
      {"earlier letters stay appended", parse_short_options, {short_flag("-x"), short_flag("-x")}, {"-zx"},
       "-x is specified ambiguously 2 times", "", "Option(-z, , 0, false)"},
      {"short option at the end", parse_short_options, {short_arg("-o")}, {"-o"}, "-o requires an argument", "",
       ""},
      {"short option last in a stack before --", parse_short_options, {short_flag("-v"), short_arg("-o")},
       {"-vo", "--", "x"}, "-o requires an argument", "-- x", ""},
      {"short option before an empty token", parse_short_options, {short_arg("-o")}, {"-o", ""},
       "-o requires an argument", "", ""},
  };
  for (auto const& c : cases) {
    check_error(c, Stream::Usage);
    check_error(c, Stream::Argv);
  }
}

// Abbreviations exist only in the argument vector, so these fail only there.
TEST(OptionResolution, MessagesOfAbbreviations) {
  ErrorCase const cases[] = {
      {"two long names begin with the prefix", parse_long_option, {flag("--verbose"), flag("--version")}, {"--ver"},
       "'--ver' is not a unique prefix: --verbose, --version", "", ""},
      {"the list order is kept", parse_long_option, {flag("--version"), flag("--all"), flag("--verbose")}, {"--ver"},
       "'--ver' is not a unique prefix: --version, --verbose", "", ""},
      {"abbreviated flag given an argument names the flag in full", parse_long_option, {flag("--flag")}, {"--fl=1"},
       "--flag must not have an argument", "", ""},
      {"abbreviation at the end", parse_long_option, {with_arg("--output")}, {"--out"},
       "--output requires an argument", "", ""},
  };
  for (auto const& c : cases) check_error(c, Stream::Argv);

  std::vector<Option> options{flag("--verbose"), flag("--version")};
  Tokens usage({"--ver"}, false);
  EXPECT_EQ(dump_all(parse_long_option(usage, options)), "Option(, --ver, 0, false)");
}

// The resolvers that look names up in an OptionNames index (as a whole parse does) give
// what the scans of the list give, token after token, also for prefixes of names that
// earlier tokens appended to the list.
TEST(OptionResolution, TheNameIndexAgreesWithTheListScan) {
  using Sequence = std::vector<std::string>;
  std::vector<Option> const given{flag("--verbose"), flag("--version"), with_arg("--speed", value("5")),
                                  Option("-q", "--quiet", 0, value(false)), short_flag("-x"), flag("--same"),
                                  flag("--same")};
  Sequence const sequences[] = {
      {"--verb", "--vers", "--sp", "7", "--qu", "-x"},
      {"--ver"},
      {"--sa"},
      {"--same"},
      {"--new", "--ne"},
      {"--new", "--newer", "--ne"},
      {"--newer", "--new", "--new"},
      {"--a=1", "--b", "--a", "--", "--"},
      {"--q", "--qz"},
      {"--speed=9", "--s"},
  };
  // Outcome of each token: its leaves or its message, then what was appended.
  auto const run = [&given](Sequence const& tokens_given, bool indexed) {
    std::vector<Option> options = given;
    OptionNames names(options);
    Tokens tokens(tokens_given, true);
    std::string text;
    while (!tokens.at_end()) {
      if (tokens.peek() == "--") {
        tokens.take();
        continue;
      }
      try {
        PatternList leaves;
        if (indexed)
          parse_long_option(tokens, options, names, leaves);
        else
          leaves = parse_long_option(tokens, options);
        text += dump_all(leaves) + "; ";
      } catch (Tokens::OptionError const& error) {
        text += std::string(error.what()) + "; ";
        break;
      }
    }
    return text + "appended: " + dump_options(options, given.size());
  };
  for (auto const& sequence : sequences) {
    SCOPED_TRACE(join(sequence.begin(), sequence.end(), " "));
    EXPECT_EQ(run(sequence, true), run(sequence, false));
  }
  // The index is consulted at all: an abbreviation of an appended name resolves to it.
  EXPECT_EQ(run({"--newer", "--newe"}, true),
            "Option(, --newer, 0, true); Option(, --newer, 0, true); appended: Option(, --newer, 0, false)");
}

}  // namespace
