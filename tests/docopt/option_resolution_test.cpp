/*
 * Checks how single option tokens are resolved against an option table, both in the usage and in
 * the argument vector. A case fills a fresh table, feeds its tokens to a resolver and then
 * compares three things: the occurrences found, the tokens left over and the entries appended to
 * the table. The table is the state that calls share: an unknown name adds an entry, and later
 * tokens find it, so the order of the tokens matters. Failures arrive as a ParseError, after which
 * the stream and the table are still inspected. Further tests cover a shortcut past resolution, a
 * stream type of their own and whole sequences of tokens.
 */
#include "docopt/common/parse_error.h"
#include "docopt/usage/option_resolution.h"

#include "usage_builders.h"
#include "reference/usage_tokens.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

using docopt::Tokens;

namespace {

using namespace docopt_test;

// One option token resolved, its occurrences appended to out: a long option, or the
// current token, a stack of short options, letter by letter.
void parse_long_option(Tokens& tokens, OptionTable& options, std::vector<ArgumentLeaf>& out) {
  // The resolver runs before push_back, so if it throws, out keeps just the earlier occurrences.
  out.push_back(docopt::resolve_long_option(tokens, options));
}

void parse_short_options(Tokens& tokens, OptionTable& options, std::vector<ArgumentLeaf>& out) {
  // The stack is taken before its letters are read, so a letter that needs an argument and ends
  // the stack finds that argument as the next token.
  std::string_view const stack = tokens.take();
  // The loop has no step of its own: the resolver moves position, by reference, past what it used.
  // In "-vofile" v moves it from 1 to 2, then o takes "file" and moves it to the end. A lone "-"
  // is taken but yields nothing, as 1 is already its size.
  std::size_t position = 1;  // past the "-"
  while (position < stack.size()) out.push_back(docopt::resolve_short_option(tokens, options, stack, position));
}


using Resolver = void (*)(Tokens&, OptionTable&, std::vector<ArgumentLeaf>&);

// An option as the help text describes it.
struct Option {
  // An empty text stands for a name the option lacks.
  std::string_view short_name;
  std::string_view long_name;
  int argcount;
  // The default: false for a flag, null for an option with an argument but no default given.
  value v;
};

// Selects both how the tokens are read and how the occurrences are dumped, since the same token
// gives a default in one stream and a value in the other.
enum class Stream { Usage, Argv };

char const* stream_name(Stream stream) { return stream == Stream::Argv ? "argument vector" : "usage"; }

// The occurrences as leaves: in the usage an entry with its default, in the argument
// vector an occurrence with its value.
std::string dump_occurrences(OptionTable const& options, std::vector<ArgumentLeaf> const& leaves, Stream stream) {
  if (stream == Stream::Argv) return dump_arguments(options, leaves);
  std::string text;
  for (ArgumentLeaf const& leaf : leaves) {
    // The blank goes between entries, so an empty list gives an empty string, which cases without
    // occurrences expect.
    if (!text.empty()) text += ' ';
    text += dump_entry(options, leaf.option);
  }
  return text;
}

// A table of the options, whose texts live as long as the case.
struct Table {
  // Must stay ahead of options, which is constructed from it: members are initialised in the order
  // of their declaration.
  NameTable names;
  OptionTable options{names};

  explicit Table(std::vector<Option> const& described) {
    // Entries are added in list order, so whatever a resolver appends begins at index
    // described.size(). The checks use that index to tell new entries from given ones.
    for (Option const& o : described) options.add(o.short_name, o.long_name, o.argcount, o.v);
  }
};

// The views point into texts and own nothing, so the strings must outlive the Tokens made from
// them. Callers pass the case's own vector, which lives through the check.
std::vector<std::string_view> views(std::vector<std::string> const& texts) {
  return std::vector<std::string_view>(texts.begin(), texts.end());
}

// One token sequence and all its visible effects. An empty string in one of the last three fields
// is an expectation too: no occurrence, nothing left over or nothing appended.
struct Case {
  char const* what;
  Stream stream;
  std::vector<Option> options;
  std::vector<std::string> tokens;
  std::string leaves;    // dump of the returned leaves
  std::string rest;      // the untaken tokens afterwards
  std::string appended;  // dump of the entries added to the option list
};

// Resolves the start of c.tokens once and compares the effects. The resolver is called a single
// time, so tokens that it does not need must turn up in rest.
void check(Resolver resolve, Case const& c) {
  SCOPED_TRACE(std::string(c.what) + " (" + stream_name(c.stream) + ")");
  Table table(c.options);
  // Just the length is used later, to cut the dump back to the entries that were there before the
  // call.
  std::string const before = dump_entries(table.options);
  Tokens tokens(views(c.tokens), c.stream == Stream::Argv);
  std::vector<ArgumentLeaf> leaves;
  resolve(tokens, table.options, leaves);
  EXPECT_EQ(dump_occurrences(table.options, leaves, c.stream), c.leaves);
  EXPECT_EQ(reference::remainder(tokens), c.rest);
  // Stops here if entries were lost, because the next dump starts at index c.options.size().
  ASSERT_GE(table.options.size(), c.options.size());
  EXPECT_EQ(dump_entries(table.options, c.options.size()), c.appended);
  // A second table from the same case serves as the expected state. Appended entries follow the
  // given ones in the dump, so comparing the first before.size() characters leaves them out.
  Table const unchanged(c.options);
  EXPECT_EQ(dump_entries(table.options).substr(0, before.size()), dump_entries(unchanged.options))
      << "entries are never changed";
}

// These four give an option one name; a case that needs both names spells out the Option.
Option flag(std::string_view long_name) { return Option{"", long_name, 0, value(false)}; }
Option with_arg(std::string_view long_name, value v = value()) { return Option{"", long_name, 1, std::move(v)}; }
Option short_flag(std::string_view short_name) { return Option{short_name, "", 0, value(false)}; }
Option short_arg(std::string_view short_name, value v = value()) { return Option{short_name, "", 1, std::move(v)}; }

TEST(ParseLongOption, Resolution) {
  Stream const U = Stream::Usage;
  Stream const A = Stream::Argv;
  // An unknown name gets an entry whose argument count follows from the token: "--new=x" gives 1
  // and "--new" gives 0. The entry holds the default, null or false, while the occurrence in the
  // argument vector holds "x" or true. In the usage an argument is consumed but not kept: "--speed
  // <kn> ]" leaves "]" and still shows the default "5". "--path=a=b" splits at the first "=", so
  // the argument is "a=b".
  Case const cases[] = {
      {"abbreviation in the arguments", A, {flag("--verbose")}, {"--verb"}, "Option(, --verbose, 0, true)", "", ""},
      {"no abbreviation in the usage", U, {flag("--verbose")}, {"--verb"}, "Option(, --verb, 0, false)", "",
       "Option(, --verb, 0, false)"},
      {"exact name wins over a longer one", A, {flag("--verbose"), flag("--verb")}, {"--verb"},
       "Option(, --verb, 0, true)", "", ""},
      {"exact name wins over a longer one listed later", A, {flag("--verb"), flag("--verbose")}, {"--verb"},
       "Option(, --verb, 0, true)", "", ""},
      {"the copy keeps the short name", A, {Option{"-v", "--verbose", 0, value(false)}}, {"--verbose", "x"},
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
  // Once a letter takes an argument, the rest of the token belongs to it: in "-ov=-" the argument
  // of -o is "v=-", although -v is an option as well. In "-aa" the first letter appends an entry
  // and the second finds it, so there are two occurrences but one new entry.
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
      {"the copy keeps the long name", A, {Option{"-v", "--verbose", 0, value(false)}}, {"-v"},
       "Option(-v, --verbose, 0, true)", "", ""},
  };
  for (auto const& c : cases) check(parse_short_options, c);
}

// The usage grammar takes a long option token whose name has one entry, which takes an
// argument exactly when the token gives one after a "=", as that entry without
// resolution (sole_long_entry). Which tokens take that path, and the same entry as
// resolution gives, with the next token left alone.
TEST(OptionResolution, ASoleLongEntryIsTheEntryThatResolutionGives) {
  struct Sole {
    char const* what;
    std::vector<Option> options;
    std::string token;
    // Whether an entry is expected at all; which one it is comes from comparing with the resolver.
    bool sole;
  };
  // A flag takes the short path without "=" and an option with an argument takes it with one, even
  // an empty one. The other two combinations are left to resolution, which either fails or reads
  // the next token. Two entries of one name rule the path out, whatever their argument counts.
  Sole const cases[] = {
      {"a flag", {flag("--all"), flag("--a")}, "--all", true},
      {"an option with its argument after =", {with_arg("--out"), flag("--outer")}, "--out=<file>", true},
      {"an option with an empty argument after =", {with_arg("--out")}, "--out=", true},
      {"a flag given an argument", {flag("--all")}, "--all=x", false},
      {"an option whose argument is the next token", {with_arg("--out")}, "--out", false},
      {"a name without an entry", {flag("--all")}, "--al", false},
      {"a name with two entries", {flag("--all"), with_arg("--all")}, "--all", false},
      {"a name with two entries, with =", {flag("--all"), with_arg("--all")}, "--all=x", false},
      {"an entry that a short name shares", {Option{"-a", "--all", 0, value(false)}}, "--all", true},
  };
  for (Sole const& c : cases) {
    SCOPED_TRACE(c.what);
    Table table(c.options);
    std::uint32_t const sole = docopt::sole_long_entry(table.options, c.token);
    EXPECT_EQ(sole != docopt::none, c.sole);
    // There is no entry to compare with, and resolution may throw for such a token: the flag
    // "--all" given as "--all=x" is an error.
    if (sole == docopt::none) continue;
    // Taken before resolving, to show afterwards that the token was matched to an existing entry
    // and added none.
    std::size_t const entries = table.options.size();
    // The extra token would be missing afterwards if resolution read an argument from the stream
    // instead of from behind the "=".
    Tokens tokens({c.token, "<next>"}, false);
    EXPECT_EQ(docopt::resolve_long_option(tokens, table.options).option, sole);
    EXPECT_EQ(reference::remainder(tokens), "<next>");
    EXPECT_EQ(table.options.size(), entries);
  }
}

TEST(OptionResolution, AnEntryFoundInTheUsageKeepsItsArgumentCountForTheArguments) {
  Table table({});
  std::vector<ArgumentLeaf> leaves;
  // The "=" gives the new --speed entry an argument count of 1, and -x gets 0. The usage has to be
  // read first: with an empty table, "--speed" in the arguments would be a flag and "3" would be
  // left over.
  Tokens usage({"--speed=<kn>", "-x"}, false);
  parse_long_option(usage, table.options, leaves);
  parse_short_options(usage, table.options, leaves);
  Tokens argv({"--speed", "3", "-x"}, true);
  std::vector<ArgumentLeaf> given;
  parse_long_option(argv, table.options, given);
  EXPECT_EQ(dump_arguments(table.options, given), "Option(, --speed, 1, \"3\")");
  // The list is reused, and without this the second dump would begin with the --speed occurrence.
  given.clear();
  parse_short_options(argv, table.options, given);
  EXPECT_EQ(dump_arguments(table.options, given), "Option(-x, , 0, true)");
  // Both entries come from the usage; the arguments found them and added none.
  EXPECT_EQ(table.options.size(), 2u);
}

TEST(OptionResolution, OccurrencesLeaveTheEntriesAlone) {
  Table table({short_arg("-o", value("d"))});
  Tokens argv({"-o", "x"}, true);
  std::vector<ArgumentLeaf> leaves;
  parse_short_options(argv, table.options, leaves);
  ASSERT_EQ(leaves.size(), 1u);
  // The given argument lives in the occurrence and the default in the entry, so one table can
  // serve many occurrences.
  EXPECT_EQ(leaves[0].text, "x");
  EXPECT_EQ(table.options[0].value, value("d"));
}

// Abbreviations are found through a sorted table of the long names, which options
// added after its making join; an exact name is found even where it is a prefix.
TEST(OptionResolution, PrefixesOfOptionsAddedLater) {
  Table table({flag("--alpha")});
  // "--al" finds --alpha. "--beta-gamma" is unknown and is added, so "--beta" then finds it as a
  // prefix. "--betb" begins no known name and is added too, which leaves "--bet" with two
  // candidates, while "--beta-g" still has one.
  Tokens argv({"--al", "--beta-gamma", "--beta", "--betb", "--bet", "--beta-g"}, true);
  std::vector<ArgumentLeaf> leaves;
  while (!argv.at_end()) {
    // The try sits inside the loop so that tokens after the failing one are still resolved. This
    // relies on the resolver having taken the token before it throws; otherwise the loop would
    // meet "--bet" again without end. Six tokens with one failure give five occurrences.
    try {
      parse_long_option(argv, table.options, leaves);
    } catch (ParseError const& error) {
      EXPECT_EQ(message_of(error), "'--bet' is not a unique prefix: --beta-gamma, --betb");
    }
  }
  EXPECT_EQ(dump_arguments(table.options, leaves),
            "Option(, --alpha, 0, true) Option(, --beta-gamma, 0, true) Option(, --beta-gamma, 0, true) "
            "Option(, --betb, 0, true) Option(, --beta-gamma, 0, true)");
}

// The resolvers read any stream with peek, take and parsing_arguments, such as a reader
// that cuts the usage while the grammar reads it and hands over each name's hash.
class ListStream {
 public:
  // Holds views alone, so the texts have to outlive the stream.
  ListStream(std::vector<std::string_view> tokens, bool parsing_arguments)
      : tokens_(std::move(tokens)), parsing_arguments_(parsing_arguments) {}
  // The end of the list gives an empty view instead of a failure, so a resolver may look ahead for
  // an argument without asking first whether a token is left.
  std::string_view peek() const { return next_ < tokens_.size() ? tokens_[next_] : std::string_view(); }
  // The range check of at() turns a take past the end into an exception.
  std::string_view take() { return tokens_.at(next_++); }
  bool parsing_arguments() const { return parsing_arguments_; }
  std::size_t left() const { return tokens_.size() - next_; }

 private:
  std::vector<std::string_view> tokens_;
  std::size_t next_ = 0;
  bool parsing_arguments_;
};

TEST(OptionResolution, AnyStreamAndAGivenHash) {
  struct StreamCase {
    char const* what;
    bool parsing_arguments;
    std::vector<std::string_view> tokens;
    std::string leaves;
    // Tokens not yet taken, which shows whether an argument came from the stream.
    std::size_t left;
  };
  StreamCase const cases[] = {
      {"argument after =", true, {"--speed=10", "x"}, "Option(, --speed, 1, \"10\")", 1},
      {"argument from the next token", true, {"--speed", "9"}, "Option(, --speed, 1, \"9\")", 0},
      {"abbreviation", true, {"--verb"}, "Option(-v, --verbose, 0, true)", 0},
      {"usage takes even a bracket", false, {"--speed", "]", ")"}, "Option(, --speed, 1, \"5\")", 1},
      {"a stack with an argument", true, {"-vsfast"}, "Option(-v, --verbose, 0, true) Option(-s, , 1, \"fast\")", 0},
      {"a letter's argument from the next token", false, {"-s", "<kn>"}, "Option(-s, , 1, null)", 0},
  };
  for (StreamCase const& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each row, so no row sees entries of another. --speed has the default "5",
    // which the usage row shows in place of its "]" token.
    Table table({Option{"-v", "--verbose", 0, value(false)}, with_arg("--speed", value("5")), short_arg("-s")});
    ListStream stream(c.tokens, c.parsing_arguments);
    std::vector<ArgumentLeaf> leaves;
    // Looked at but not taken, because the long resolver takes its token itself, whereas the short
    // one expects the stack to be taken already.
    std::string_view const token = stream.peek();
    // Reads the second character unchecked, so the first token of a row needs at least two.
    if (token[1] == '-') {
      // The third argument passes in the name already read from the token, which the calls with
      // two arguments do without.
      leaves.push_back(resolve_long_option(stream, table.options, long_name_of(token)));
    } else {
      std::string_view const stack = stream.take();
      for (std::size_t position = 1; position < stack.size();)
        leaves.push_back(resolve_short_option(stream, table.options, stack, position));
    }
    // The usage has no given values to show, so its occurrences are dumped as entries with their
    // defaults.
    EXPECT_EQ(dump_occurrences(table.options, leaves, c.parsing_arguments ? Stream::Argv : Stream::Usage), c.leaves);
    EXPECT_EQ(stream.left(), c.left);
  }
}

// Like Case, but with the expected message in place of the occurrences, and with the resolver in
// the row, so that one table can mix long and short options.
struct ErrorCase {
  char const* what;
  Resolver resolve;
  std::vector<Option> options;
  std::vector<std::string> tokens;
  std::string message;
  std::string rest;      // the untaken tokens after the failure
  std::string appended;  // entries added before the failure
};

// Runs one failing token in the given stream. The stream is a parameter and not a field, so the
// same row can be run in both.
void check_error(ErrorCase const& c, Stream stream) {
  SCOPED_TRACE(std::string(c.what) + " (" + stream_name(stream) + ")");
  Table table(c.options);
  Tokens tokens(views(c.tokens), stream == Stream::Argv);
  std::vector<ArgumentLeaf> leaves;
  try {
    c.resolve(tokens, table.options, leaves);
    // Records the failure without leaving the function, so the leftover tokens and the appended
    // entries are reported as well.
    ADD_FAILURE() << "no error; expected: " << c.message;
  } catch (ParseError const& error) {
    EXPECT_EQ(message_of(error), c.message);
  }
  // A failing token counts as taken: "--flag=1" followed by "y" leaves just "y".
  EXPECT_EQ(reference::remainder(tokens), c.rest);
  // Entries added before the failure stay. For "-zx" the unknown z is appended first, and then x
  // fails because two entries bear its name.
  EXPECT_EQ(dump_entries(table.options, c.options.size()), c.appended);
}

// Every message of the resolvers, each in both streams: the text does not depend on
// the stream.
TEST(OptionResolution, MessagesInBothStreams) {
  // "--" does not serve as an argument and stays in the stream, unlike "-v", which an option with
  // an argument does accept. An empty token is refused in the same way. A duplicate name fails
  // even if the entries differ in their argument counts, as --x does with a flag and an option
  // with an argument.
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
  // Messages about a missing or unwanted argument give the full name, so "--fl=1" is reported as
  // --flag. Those about an ambiguous prefix quote what was typed and list the candidates in table
  // order, not sorted.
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

  // The same prefix that fails above is a name of its own in the usage and gets a new entry, so no
  // error is raised.
  Table table({flag("--verbose"), flag("--version")});
  Tokens usage({"--ver"}, false);
  std::vector<ArgumentLeaf> leaves;
  parse_long_option(usage, table.options, leaves);
  EXPECT_EQ(dump_occurrences(table.options, leaves, Stream::Usage), "Option(, --ver, 0, false)");
}

// Token after token through one table, as a whole parse resolves them: exact names
// through the name index, prefixes through the sorted table, also for prefixes of names
// that earlier tokens added. The outcomes are those of scanning the whole list for
// every token.
TEST(OptionResolution, SequencesOfLongOptionsThroughTheIndex) {
  struct Sequence {
    std::vector<std::string> tokens;
    char const* outcome;  // each token's leaves or message, then what was added
  };
  // A known name that begins with the token wins over adding a new one. After "--newer", the token
  // "--new" is therefore an abbreviation and appends nothing. The other way round, "--newer"
  // begins no known name after "--new", so both are added and "--ne" becomes ambiguous.
  Sequence const cases[] = {
      {{"--verb", "--vers", "--sp", "7", "--qu", "-x"},
       "Option(, --verbose, 0, true); Option(, --version, 0, true); Option(, --speed, 1, \"7\"); "
       "Option(-q, --quiet, 0, true); Option(, -x, 0, true); appended: Option(, -x, 0, false)"},
      {{"--ver"}, "'--ver' is not a unique prefix: --verbose, --version; appended: "},
      {{"--sa"}, "'--sa' is not a unique prefix: --same, --same; appended: "},
      {{"--same"}, "'--same' is not a unique prefix: --same, --same; appended: "},
      {{"--new", "--ne"}, "Option(, --new, 0, true); Option(, --new, 0, true); appended: Option(, --new, 0, false)"},
      {{"--new", "--newer", "--ne"},
       "Option(, --new, 0, true); Option(, --newer, 0, true); '--ne' is not a unique prefix: --new, --newer; "
       "appended: Option(, --new, 0, false) Option(, --newer, 0, false)"},
      {{"--newer", "--new", "--new"},
       "Option(, --newer, 0, true); Option(, --newer, 0, true); Option(, --newer, 0, true); "
       "appended: Option(, --newer, 0, false)"},
      {{"--a=1", "--b", "--a", "--", "--"},
       "Option(, --a, 1, \"1\"); Option(, --b, 0, true); --a requires an argument; "
       "appended: Option(, --a, 1, null) Option(, --b, 0, false)"},
      {{"--q", "--qz"}, "Option(-q, --quiet, 0, true); Option(, --qz, 0, true); appended: Option(, --qz, 0, false)"},
      {{"--speed=9", "--s"},
       "Option(, --speed, 1, \"9\"); '--s' is not a unique prefix: --speed, --same, --same; appended: "},
      {{"--newer", "--newe"},
       "Option(, --newer, 0, true); Option(, --newer, 0, true); appended: Option(, --newer, 0, false)"},
  };
  // --same is listed twice to make its exact name ambiguous as well. -x has just a short name,
  // which the long resolver does not look up, so the token "-x" gets an entry of its own with that
  // text as the long name.
  std::vector<Option> const given{flag("--verbose"), flag("--version"), with_arg("--speed", value("5")),
                                  Option{"-q", "--quiet", 0, value(false)}, short_flag("-x"), flag("--same"),
                                  flag("--same")};
  for (Sequence const& c : cases) {
    SCOPED_TRACE(c.outcome);
    Table table(given);
    Tokens tokens(views(c.tokens), true);
    std::string text;
    while (!tokens.at_end()) {
      if (tokens.peek() == "--") {
        tokens.skip();
        continue;
      }
      try {
        // A new list for each token, so the text gains that token's occurrence alone.
        std::vector<ArgumentLeaf> leaves;
        parse_long_option(tokens, table.options, leaves);
        text += dump_arguments(table.options, leaves) + "; ";
      } catch (ParseError const& error) {
        text += message_of(error) + "; ";
        // The first error ends the row, and the tokens behind it are not read. In the row that
        // starts with "--a=1", the third token fails because "--" cannot be its argument.
        break;
      }
    }
    // Entries from given.size() on are the appended ones. They are dumped after an error too, so
    // the rows also show what the tokens before it had added.
    EXPECT_EQ(text + "appended: " + dump_entries(table.options, given.size()), c.outcome);
  }
}

}  // namespace
