// The strict number readers under the typed reads: the syntax they take, and the two
// ways of converting a decimal (std::from_chars where the standard library has it,
// strtod in the "C" locale where it does not) giving the same verdict and the same bits.
#include "docopt/common/read_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using docopt::NumberRead;

// What one decimal read gave. After a failed read only the verdict counts, so expect_same compares
// the numbers only where the verdict is ok.
struct Decimal {
  NumberRead verdict;
  double number;
};

// Calls the strtod reader directly, so it is tested even where std::from_chars is there to be
// used. The number starts at 0, so the struct holds no indeterminate value whatever the reader
// does on failure.
Decimal by_strtod(std::string const& text) {
  Decimal d{NumberRead::ok, 0};
  d.verdict = docopt::read_decimal_strtod(text, d.number);
  return d;
}

// The edges of double lie close together here: 1.7976931348623157e308 is the largest finite value,
// while the same text ending in 159 rounds past it. 2.4e-324 is below half the smallest subnormal
// and rounds to zero, but 2.5e-324 rounds up to it. 9007199254740993 is 2^53 + 1, a tie between
// two doubles.
std::vector<std::string> const kTexts = {
    "0", "-0", "+0", "1", "0.5", ".5", "5.", "-2.5e3", "1E-3", "1e+3", "1e308", "1.7976931348623157e308",
    "1.7976931348623159e308", "1e309", "2.2250738585072014e-308", "1e-310", "4.9e-324", "2.4e-324", "2.5e-324",
    "1e-400", "0e-400", "0.1", "0.30000000000000004", "123456789012345678901234567890", "9007199254740993",
    "", ".", "e3", "1e", "1e+", "1.2.3", "0x10", "0x1p3", "inf", "nan", "-inf", " 1", "1 ", "1,5", "++1", "+-1", "1e1.5",
};

TEST(ReadNumber, StrtodReadsTheDecimalSyntaxOnly) {
  EXPECT_EQ(by_strtod("0.5").number, 0.5);
  EXPECT_EQ(by_strtod("-2.5e3").number, -2500);
  EXPECT_EQ(by_strtod("5.").number, 5);
  EXPECT_EQ(by_strtod(".5").number, 0.5);
  EXPECT_EQ(by_strtod("1e309").verdict, NumberRead::out_of_range);
  // A nonzero number too small for a double is out of range, whereas a zero with the same exponent
  // is simply zero.
  EXPECT_EQ(by_strtod("1e-400").verdict, NumberRead::out_of_range);
  EXPECT_EQ(by_strtod("0e-400").verdict, NumberRead::ok);
  EXPECT_EQ(by_strtod("1e-310").verdict, NumberRead::ok);  // subnormal, kept
  for (char const* text : {"", ".", "1e", "0x10", "0x1p3", "inf", "nan", " 1", "1 ", "1,5", "+-1"})
    EXPECT_EQ(by_strtod(text).verdict, NumberRead::not_a_number) << text;
}

#if CORVEL_FLOAT_FROM_CHARS
void expect_same(std::string const& text) {
  Decimal const strtod_read = by_strtod(text);
  Decimal from_chars_read{NumberRead::ok, 0};
  from_chars_read.verdict = docopt::read_decimal_from_chars(text, from_chars_read.number);
  // A failed ASSERT leaves only this function, so a caller's loop goes on to its next text.
  ASSERT_EQ(strtod_read.verdict, from_chars_read.verdict) << text;
  if (strtod_read.verdict == NumberRead::ok) {
    // Comparing bytes tells -0 from +0, which == would call equal.
    EXPECT_EQ(std::memcmp(&strtod_read.number, &from_chars_read.number, sizeof(double)), 0) << text;
  }
}

TEST(ReadNumber, StrtodAndFromCharsAgree) {
  for (std::string const& text : kTexts) expect_same(text);
  // Random decimals of every length and exponent, the shortest round-trip texts of
  // random doubles among them.
  std::mt19937_64 random(20270103);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (random() % 2) text += random() % 2 ? "-" : "+";
    std::size_t const digits = 1 + random() % 25;
    // The point may stand before any digit. When point equals digits the loop never reaches it and
    // the text has none: of three digits, point 0 gives ".123" and point 3 gives "123".
    std::size_t const point = random() % (digits + 1);
    for (std::size_t d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    // Exponents run from -350 to 349, far enough to pass both ends of the range of double.
    if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
    expect_same(text);
  }
}
#endif

TEST(ReadNumber, TheProgramsLocaleDoesNotChangeThePoint) {
  char const* const saved = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string that saved points to.
  std::string const before = saved != nullptr ? saved : "C";
  bool comma = false;
  for (char const* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "fr_FR"})
    if (std::setlocale(LC_NUMERIC, name) != nullptr && std::strcmp(localeconv()->decimal_point, ",") == 0) {
      comma = true;
      break;
    }
  // Both reads happen while the comma locale is set, and the checks wait until it is restored:
  // GTEST_SKIP returns from the test and would otherwise leave the locale changed for later tests.
  Decimal const point = by_strtod("0.5");
  Decimal const with_comma = by_strtod("0,5");
  std::setlocale(LC_NUMERIC, before.c_str());
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(point.verdict, NumberRead::ok);
  EXPECT_EQ(point.number, 0.5);
  EXPECT_EQ(with_comma.verdict, NumberRead::not_a_number);
}

TEST(ReadNumber, WholeNumbers) {
  struct Case {
    char const* text;
    NumberRead verdict;
    // The sign is reported apart from the magnitude, so "-0" is negative with magnitude 0, and the
    // magnitude can use all 64 bits, up to 18446744073709551615.
    bool negative;
    unsigned long long magnitude;
  };
  Case const cases[] = {
      {"0", NumberRead::ok, false, 0},
      {"-0", NumberRead::ok, true, 0},
      {"+12", NumberRead::ok, false, 12},
      {"-12", NumberRead::ok, true, 12},
      {"18446744073709551615", NumberRead::ok, false, 18446744073709551615ULL},
      {"18446744073709551616", NumberRead::out_of_range, false, 0},
      {"-18446744073709551616", NumberRead::out_of_range, true, 0},
      {"", NumberRead::not_a_number, false, 0},
      {"-", NumberRead::not_a_number, true, 0},
      {"1 ", NumberRead::not_a_number, false, 0},
      {" 1", NumberRead::not_a_number, false, 0},
      {"1_000", NumberRead::not_a_number, false, 0},
      {"--1", NumberRead::not_a_number, true, 0},
  };
  for (Case const& c : cases) {
    bool negative = false;
    unsigned long long magnitude = 0;
    EXPECT_EQ(docopt::read_whole_number(c.text, negative, magnitude), c.verdict) << c.text;
    // After a failure the outputs are not compared, so the sign and magnitude in those rows have
    // no effect.
    if (c.verdict != NumberRead::ok) continue;
    EXPECT_EQ(negative, c.negative) << c.text;
    EXPECT_EQ(magnitude, c.magnitude) << c.text;
  }
}

}  // namespace
