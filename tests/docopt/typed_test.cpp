// The typed reads of <docopt/typed.h>: every rule and every error, as a table of a value,
// the type it is read as and what comes out (the value, or the exception and its message).
#include <docopt/docopt.h>
#include <docopt/typed.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using docopt::value;
using Args = std::map<std::string, value>;

// The plain overloads win over the template below for an exact match; without this one a bool
// would go through std::to_string and show as 1 or 0.
std::string shown(bool flag) { return flag ? "true" : "false"; }
std::string shown(double number) {
  char text[64];
  // Seventeen significant digits tell any two different doubles apart, so 0.1 shows as
  // 0.10000000000000001, and the sign of -0 is kept.
  std::snprintf(text, sizeof text, "%.17g", number);
  return text;
}
std::string shown(std::string const& text) { return '"' + text + '"'; }
std::string shown(std::vector<std::string> const& list) {
  std::string text = "[";
  // The text holds just "[" before the first element. Each shown element has at least its two
  // quotes, so a size above 1 means a separator is due, even after an empty string.
  for (std::string const& element : list) text += (text.size() > 1 ? ", " : "") + shown(element);
  return text + "]";
}
template <class T>
std::string shown(T number) {
  // The narrow integer types are promoted to int here, so a signed char shows as a number such as
  // -128 and not as a character.
  return std::to_string(number);
}
template <class T>
std::string shown(std::optional<T> const& maybe) {
  // For a plain type such as int, the inner call finds only overloads declared above this point,
  // so this template has to come after the others.
  return maybe ? shown(*maybe) : "nullopt";
}

// What reading key of args as T gives: the value shown, or the exception and its message.
template <class T>
std::string outcome_of(std::function<T()> const& read) {
  try {
    return shown(read());
  } catch (docopt::DocoptValueError const& error) {
    return std::string("DocoptValueError: ") + error.what();
  } catch (std::out_of_range const& error) {
    return std::string("out_of_range: ") + error.what();
  } catch (std::logic_error const& error) {
    return std::string("logic_error: ") + error.what();
  }
}

// Puts the value alone into a map under the key and reads it back through the library. Each
// instance, such as get<int>, has the signature that Row::read points to, which lets one table mix
// target types.
template <class T>
std::string get(value const& v, std::string const& key = "--jobs") {
  Args const args = {{key, v}};
  return outcome_of<T>([&] { return docopt::get<T>(args, key); });
}

struct Row {
  // A default argument is not part of a function pointer's type, so calls through this pointer
  // must always pass the key.
  std::string (*read)(value const&, std::string const&);
  value given;
  std::string expected;
};

TEST(TypedReads, WholeNumbersFromTextAreReadStrictlyAndRangeChecked) {
  // Limits come in pairs around the edge: 2147483647 reads as int, 2147483648 does not. One
  // leading sign and leading zeros are accepted; spaces, hexadecimal, fractions and exponents are
  // not. For unsigned types "-1" is a whole number that is out of range, while "-0" is 0. The int
  // rows take int to have 32 bits, and the 4294967296 row takes unsigned long to be wider than
  // that.
  Row const rows[] = {
      {get<int>, "7", "7"},
      {get<int>, "-7", "-7"},
      {get<int>, "+7", "7"},
      {get<int>, "007", "7"},
      {get<int>, "x", "DocoptValueError: --jobs: 'x' is not a whole number"},
      {get<int>, " 7", "DocoptValueError: --jobs: ' 7' is not a whole number"},
      {get<int>, "7 ", "DocoptValueError: --jobs: '7 ' is not a whole number"},
      {get<int>, "", "DocoptValueError: --jobs: '' is not a whole number"},
      {get<int>, "+", "DocoptValueError: --jobs: '+' is not a whole number"},
      {get<int>, "+-7", "DocoptValueError: --jobs: '+-7' is not a whole number"},
      {get<int>, "--7", "DocoptValueError: --jobs: '--7' is not a whole number"},
      {get<int>, "0x10", "DocoptValueError: --jobs: '0x10' is not a whole number"},
      {get<int>, "7.0", "DocoptValueError: --jobs: '7.0' is not a whole number"},
      {get<int>, "1e3", "DocoptValueError: --jobs: '1e3' is not a whole number"},
      {get<int>, "2147483647", "2147483647"},
      {get<int>, "2147483648", "DocoptValueError: --jobs: '2147483648' is out of range"},
      {get<int>, "-2147483648", "-2147483648"},
      {get<int>, "-2147483649", "DocoptValueError: --jobs: '-2147483649' is out of range"},
      {get<long>, "99999999999999999999", "DocoptValueError: --jobs: '99999999999999999999' is out of range"},
      {get<long long>, "-9223372036854775808", "-9223372036854775808"},
      {get<long long>, "-9223372036854775809", "DocoptValueError: --jobs: '-9223372036854775809' is out of range"},
      {get<long long>, "9223372036854775807", "9223372036854775807"},
      {get<signed char>, "-128", "-128"},
      {get<signed char>, "128", "DocoptValueError: --jobs: '128' is out of range"},
      {get<short>, "-32769", "DocoptValueError: --jobs: '-32769' is out of range"},
      {get<unsigned char>, "255", "255"},
      {get<unsigned char>, "256", "DocoptValueError: --jobs: '256' is out of range"},
      {get<unsigned short>, "65535", "65535"},
      {get<unsigned int>, "-1", "DocoptValueError: --jobs: '-1' is out of range"},
      {get<unsigned int>, "-0", "0"},
      {get<unsigned long>, "+4294967296", "4294967296"},
      {get<unsigned long long>, "18446744073709551615", "18446744073709551615"},
      {get<unsigned long long>, "18446744073709551616",
       "DocoptValueError: --jobs: '18446744073709551616' is out of range"},
  };
  for (Row const& row : rows) EXPECT_EQ(row.read(row.given, "--jobs"), row.expected) << row.given;
}

TEST(TypedReads, DoublesFromTextAreReadStrictly) {
  // Digits may be missing on one side of the point but not on both: "5." and ".5" read, "." does
  // not. Too large and too small are both out of range, so "1e-999" is refused, while "0e-999" is
  // truly zero and "4.9e-324" still reads as the smallest subnormal. Hexadecimal, inf and nan are
  // refused as not being numbers, and the comma is no decimal point.
  Row const rows[] = {
      {get<double>, "0.5", "0.5"},
      {get<double>, "-2.5e3", "-2500"},
      {get<double>, "+1", "1"},
      {get<double>, "5.", "5"},
      {get<double>, ".5", "0.5"},
      {get<double>, "1E-3", "0.001"},
      {get<double>, "-0", "-0"},
      {get<double>, "0e-999", "0"},
      {get<double>, "4.9e-324", "4.9406564584124654e-324"},
      {get<double>, "0.1", "0.10000000000000001"},
      {get<double>, "0.5x", "DocoptValueError: --ratio: '0.5x' is not a number"},
      {get<double>, " 0.5", "DocoptValueError: --ratio: ' 0.5' is not a number"},
      {get<double>, "", "DocoptValueError: --ratio: '' is not a number"},
      {get<double>, ".", "DocoptValueError: --ratio: '.' is not a number"},
      {get<double>, "1e", "DocoptValueError: --ratio: '1e' is not a number"},
      {get<double>, "1.2.3", "DocoptValueError: --ratio: '1.2.3' is not a number"},
      {get<double>, "1,5", "DocoptValueError: --ratio: '1,5' is not a number"},
      {get<double>, "0x1p3", "DocoptValueError: --ratio: '0x1p3' is not a number"},
      {get<double>, "inf", "DocoptValueError: --ratio: 'inf' is not a number"},
      {get<double>, "nan", "DocoptValueError: --ratio: 'nan' is not a number"},
      {get<double>, "+-1", "DocoptValueError: --ratio: '+-1' is not a number"},
      {get<double>, "1e999", "DocoptValueError: --ratio: '1e999' is out of range"},
      {get<double>, "-1e999", "DocoptValueError: --ratio: '-1e999' is out of range"},
      {get<double>, "1e-999", "DocoptValueError: --ratio: '1e-999' is out of range"},
  };
  for (Row const& row : rows) EXPECT_EQ(row.read(row.given, "--ratio"), row.expected) << row.given;
}

TEST(TypedReads, CountersFlagsTextsAndListsEachReadByTheirRule) {
  using List = std::vector<std::string>;
  // A bad text or an oversized count gives a DocoptValueError, which the user's input can cause; a
  // kind that does not fit the type gives a logic_error. So 300 is out of range for unsigned char,
  // but a flag read as int is a logic_error. An empty list is not an absent value: read as an
  // optional int it still throws, and the message names the inner type, int.
  Row const rows[] = {
      // A counter reads as its count, and as bool as count > 0.
      {get<int>, 3, "3"},
      {get<unsigned char>, 3, "3"},
      {get<double>, 3, "3"},
      {get<bool>, 3, "true"},
      {get<bool>, 0, "false"},
      {get<unsigned char>, 300, "DocoptValueError: -v: '300' is out of range"},
      // A flag reads as bool.
      {get<bool>, true, "true"},
      {get<bool>, false, "false"},
      // A text reads as itself and as a list of one; a list as a list.
      {get<std::string>, "x", "\"x\""},
      {get<List>, "x", "[\"x\"]"},
      {get<List>, List{"a", "b"}, "[\"a\", \"b\"]"},
      {get<List>, List{}, "[]"},
      // What no rule reads is the program's mistake.
      {get<long>, List{"a"}, "logic_error: -v: value of kind string-list does not read as long"},
      {get<std::string>, List{"a"}, "logic_error: -v: value of kind string-list does not read as std::string"},
      {get<int>, true, "logic_error: -v: value of kind bool does not read as int"},
      {get<bool>, "yes", "logic_error: -v: value of kind string does not read as bool"},
      {get<double>, false, "logic_error: -v: value of kind bool does not read as double"},
      {get<std::string>, 2, "logic_error: -v: value of kind long does not read as std::string"},
      {get<List>, true, "logic_error: -v: value of kind bool does not read as std::vector<std::string>"},
      {get<std::optional<int>>, List{}, "logic_error: -v: value of kind string-list does not read as int"},
  };
  for (Row const& row : rows) EXPECT_EQ(row.read(row.given, "-v"), row.expected) << row.expected;
}

TEST(TypedReads, AnAbsentValueIsNulloptOrTheFallback) {
  // Three states of a key that exists: an empty value, a text that reads as a number, and one that
  // does not.
  Args const args = {{"--out", value()}, {"--jobs", "8"}, {"--bad", "x"}};
  EXPECT_EQ(get<std::optional<std::string>>(value()), "nullopt");
  EXPECT_EQ(get<std::optional<int>>(value()), "nullopt");
  EXPECT_EQ(get<std::optional<int>>("8"), "8");
  // An optional covers only absence; a text that is present but malformed still throws.
  EXPECT_EQ(get<std::optional<int>>("8x"), "DocoptValueError: --jobs: '8x' is not a whole number");
  // The hint about std::optional and get_or is added for an empty value; the kind mismatches in
  // the table above come without it.
  EXPECT_EQ(get<std::string>(value(), "--out"),
            "logic_error: --out: value of kind empty does not read as std::string; read it as std::optional or "
            "with get_or");
  EXPECT_EQ(get<int>(value()),
            "logic_error: --jobs: value of kind empty does not read as int; read it as std::optional or with get_or");

  EXPECT_EQ(docopt::get_or(args, "--out", "-"), "-");
  EXPECT_EQ(docopt::get_or<std::string>(args, "--out", "stdout"), "stdout");
  // The fallback decides the type: the same empty --out gives a text for "-" and an int for 4.
  EXPECT_EQ(docopt::get_or(args, "--out", 4), 4);
  // A present value wins over the fallback, and the text "8" is read as int because the fallback
  // is one.
  EXPECT_EQ(docopt::get_or(args, "--jobs", 4), 8);
  // With an optional as fallback, an empty value gives that fallback, 5, and not nullopt.
  EXPECT_EQ(docopt::get_or(args, "--out", std::optional<int>(5)), std::optional<int>(5));
  // The fallback does not hide a malformed text: "x" throws although 4 is on offer.
  EXPECT_EQ(outcome_of<int>([&] { return docopt::get_or(args, "--bad", 4); }),
            "DocoptValueError: --bad: 'x' is not a whole number");
}

TEST(TypedReads, AMissingKeyNamesTheClosestKeys) {
  Args const args = {{"--dry-run", false}, {"--target", "."}, {"<name>", value()}, {"create", true}};
  // Reading as bool does not affect these outcomes, since the lookup fails before any value is
  // read.
  auto const missing = [&](std::string const& key) { return outcome_of<bool>([&] { return docopt::get<bool>(args, key); }); };
  // One inserted hyphen separates the two names, so the key is suggested; "--verbose" below is far
  // from all four keys and gets no suggestion.
  EXPECT_EQ(missing("--dryrun"), "out_of_range: no key '--dryrun'; did you mean --dry-run?");
  EXPECT_EQ(missing("creat"), "out_of_range: no key 'creat'; did you mean create?");
  EXPECT_EQ(missing("--verbose"), "out_of_range: no key '--verbose'");
  // Equally close keys in key order.
  Args const close = {{"--colt", 1}, {"--color", 1}, {"--cola", 1}, {"--colours", 1}};
  // Each of --cola, --color and --colt is one edit away from "--colr"; --colours needs three
  // inserted letters and is left out. The map sorts its keys, so the order in which they were
  // written above has no effect on the message.
  EXPECT_EQ(outcome_of<int>([&] { return docopt::get_or(close, "--colr", 0); }),
            "out_of_range: no key '--colr'; did you mean --cola, --color or --colt?");
  // get_or is no way around a typo: the key must be there.
  EXPECT_THROW(docopt::get_or(args, "--dryrun", false), std::out_of_range);
}

TEST(TypedReads, AValueErrorIsAMisuse) {
  Args const args = {{"--jobs", "x"}};
  try {
    docopt::get<int>(args, "--jobs");
    // Without this line the test would pass if nothing were thrown, because the checks sit in the
    // handler.
    ADD_FAILURE() << "no exception";
  } catch (docopt::DocoptArgumentError const& error) {
    EXPECT_STREQ(error.what(), "--jobs: 'x' is not a whole number");
    EXPECT_NE(dynamic_cast<docopt::DocoptValueError const*>(&error), nullptr);
  }
}

// The reads on a real parse: a flag that becomes a counter keeps reading as bool, and a
// default reads as a number.
TEST(TypedReads, OnAParseResult) {
  // The repeated -v in the second pattern makes -v a counter for the whole usage, also when the
  // first pattern matches. Only --ratio has a default, so a --jobs that is not given stays empty.
  std::string const doc =
      "Usage: prog [-v] [--ratio=<r>] [--jobs=<n>] [<file>...]\n"
      "       prog many [-v...]\n"
      "\n"
      "Options:\n"
      "  -v            More output.\n"
      "  --ratio=<r>   The ratio [default: 0.5].\n"
      "  --jobs=<n>    Parallel jobs.\n";
  auto const once = docopt::docopt_parse(doc, {"-v", "a"});
  EXPECT_TRUE(docopt::get<bool>(once, "-v"));
  // The default is kept as the text "0.5" and read here; 0.5 is exact in binary, so comparing with
  // plain equality is sound.
  EXPECT_EQ(docopt::get<double>(once, "--ratio"), 0.5);
  EXPECT_EQ(docopt::get<std::optional<int>>(once, "--jobs"), std::nullopt);
  EXPECT_EQ(docopt::get_or(once, "--jobs", 4), 4);
  EXPECT_EQ(docopt::get<std::vector<std::string>>(once, "<file>"), std::vector<std::string>{"a"});
  // Two -v fit only the second pattern, so the count is 2, and as bool it is still true.
  auto const many = docopt::docopt_parse(doc, {"many", "-v", "-v"});
  EXPECT_TRUE(docopt::get<bool>(many, "-v"));
  EXPECT_EQ(docopt::get<int>(many, "-v"), 2);
  // The parse accepts any text as the option's argument; the number is judged only when it is
  // read, so the exception comes from get and not from this line.
  auto const jobs = docopt::docopt_parse(doc, {"--jobs=99999999999999999999"});
  EXPECT_THROW(docopt::get<int>(jobs, "--jobs"), docopt::DocoptValueError);
}

}  // namespace
