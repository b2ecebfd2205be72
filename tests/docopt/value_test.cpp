/*
 * Pins down the observable behaviour of `docopt::value`: which kind each constructor picks, how
 * values print, convert, compare and hash, and what copying and moving leave behind. Two helpers
 * turn results into plain text for comparison, one by streaming a value and the other by catching
 * the error an accessor throws. Each test builds its own values, so none depends on another having
 * run.
 */
#include <docopt/docopt.h>

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using docopt::value;
using Kind = value::Kind;
using Strings = std::vector<std::string>;

std::string printed(value const& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Takes a plain function pointer, so only lambdas without captures can be passed. Only
// `std::runtime_error` is caught: `std::invalid_argument` and `std::out_of_range` derive from
// `std::logic_error` and would escape, which is why those cases use `EXPECT_THROW`.
std::string message_of(void (*action)()) {
  try {
    action();
  } catch (std::runtime_error const& e) {
    return e.what();
  }
  return "<no exception>";
}

TEST(Value, ConstructorsPickTheKindTheCallerMeant) {
  EXPECT_EQ(value().kind(), Kind::Empty);
  EXPECT_EQ(value(true).kind(), Kind::Bool);
  EXPECT_EQ(value(5).kind(), Kind::Long);
  EXPECT_EQ(value(5L).kind(), Kind::Long);
  EXPECT_EQ(value("text").kind(), Kind::String);
  EXPECT_EQ(value(std::string("text")).kind(), Kind::String);
  EXPECT_EQ(value(Strings{"a"}).kind(), Kind::StringList);
  value literal = "text";
  EXPECT_EQ(literal.as_string(), "text");
  value number = 5;
  EXPECT_EQ(number.as_long(), 5);
  static_assert(static_cast<int>(Kind::StringList) == 4, "kind numbers are fixed");
  static_assert(std::is_same<std::underlying_type_t<Kind>, std::int32_t>::value, "");
}

TEST(Value, DefaultValueIsNullFalseAndEqualToAnother) {
  value v;
  EXPECT_EQ(printed(v), "null");
  EXPECT_FALSE(static_cast<bool>(v));
  EXPECT_EQ(v, value());
  // The conversion tells whether a value is held, not what the held boolean is, so a stored
  // `false` still converts to true. Read the boolean with `as_bool()`.
  EXPECT_TRUE(static_cast<bool>(value(false)));
}

TEST(Value, Printing) {
  struct Case {
    value v;
    std::string text;
  };
  // Strings are quoted but not escaped: `a"` prints as `"a""`.
  Case const cases[] = {
      {value(true), "true"},
      {value(false), "false"},
      {value(-42L), "-42"},
      {value("a\""), "\"a\"\""},
      {value(""), "\"\""},
      {value(Strings{"a", "b", "c"}), "[\"a\", \"b\", \"c\"]"},
      {value(Strings{}), "[]"},
      {value(Strings{"x"}), "[\"x\"]"},
  };
  for (auto const& c : cases) EXPECT_EQ(printed(c.v), c.text);
}

// Inserting a plain `bool` into the stream would print 1 under `noboolalpha`; the words must
// appear whatever the flag says.
TEST(Value, PrintingIgnoresTheStreamsBooleanFormatting) {
  std::ostringstream out;
  out << std::noboolalpha << value(true) << ' ' << std::boolalpha << value(false);
  EXPECT_EQ(out.str(), "true false");
}

TEST(Value, AccessorsRequireTheirKind) {
  EXPECT_EQ(message_of([] { (void)value(true).as_long(); }),
            "Illegal cast to long; type is actually bool");
  EXPECT_EQ(message_of([] { (void)value().as_string_list(); }),
            "Illegal cast to string-list; type is actually empty");
  EXPECT_EQ(message_of([] { (void)value("x").as_bool(); }),
            "Illegal cast to bool; type is actually string");
  EXPECT_EQ(message_of([] { (void)value(3L).as_string(); }),
            "Illegal cast to string; type is actually long");
  EXPECT_EQ(message_of([] { (void)value(Strings{}).as_long(); }),
            "Illegal cast to long; type is actually string-list");
}

TEST(Value, KindNames) {
  EXPECT_STREQ(value::kind_name(Kind::Empty), "empty");
  EXPECT_STREQ(value::kind_name(Kind::StringList), "string-list");
  // The enum has a fixed 32-bit underlying type, so casting 5 or -1 to it is well defined, and the
  // lookup has to cope with numbers outside the named kinds.
  EXPECT_STREQ(value::kind_name(static_cast<Kind>(5)), "unknown");
  EXPECT_STREQ(value::kind_name(static_cast<Kind>(-1)), "unknown");
}

TEST(Value, StringToNumber) {
  EXPECT_EQ(value(" 42").as_long(), 42);
  EXPECT_EQ(value("-7").as_long(), -7);
  EXPECT_EQ(value("+7").as_long(), 7);
  // Leading blanks and a sign are accepted, but anything left after the digits is an error. The
  // message repeats the text as given, hence two spaces after 42.
  EXPECT_EQ(message_of([] { (void)value("42 ").as_long(); }), "42  contains non-numeric characters.");
  EXPECT_EQ(message_of([] { (void)value("0x10").as_long(); }), "0x10 contains non-numeric characters.");
  EXPECT_EQ(message_of([] { (void)value("12ab").as_long(); }), "12ab contains non-numeric characters.");
  EXPECT_THROW((void)value("").as_long(), std::invalid_argument);
  EXPECT_THROW((void)value("abc").as_long(), std::invalid_argument);
  EXPECT_THROW((void)value("99999999999999999999").as_long(), std::out_of_range);
  // Converting reads the string without turning the value itself into a number.
  value text("5");
  (void)text.as_long();
  EXPECT_EQ(text.kind(), Kind::String);
}

TEST(Value, EqualityComparesKindAndPayload) {
  EXPECT_NE(value(false), value());
  EXPECT_NE(value(1L), value("1"));
  EXPECT_NE(value(Strings{"x", "y"}), value(Strings{"y", "x"}));
  EXPECT_NE(value(Strings{"x"}), value(Strings{"x", ""}));
  EXPECT_EQ(value(Strings{"x", "y"}), value(Strings{"x", "y"}));
  EXPECT_EQ(value("a"), value(std::string("a")));
  EXPECT_NE(value(true), value(false));
}

TEST(Value, HashFollowsTheDocumentedScheme) {
  std::hash<value> h;
  std::hash<std::string> hs;
  EXPECT_EQ(h(value(true)), 1u);
  EXPECT_EQ(h(value(false)), 0u);
  EXPECT_EQ(h(value(-1L)), std::numeric_limits<std::size_t>::max());
  EXPECT_EQ(h(value("abc")), hs("abc"));
  EXPECT_EQ(h(value()), 0xd7c06285b9de677aULL);
  std::uint64_t expected = 2;
  // The seed is the list's size, and each step uses the previous result, so order matters. For
  // "x", `expected` starts at 2, making the shifted terms 128 and 0. An empty list takes no steps
  // and stays 0.
  for (char const* e : {"x", "y"}) expected ^= hs(e) + 0x9e3779b9ULL + (expected << 6) + (expected >> 2);
  EXPECT_EQ(h(value(Strings{"x", "y"})), expected);
  EXPECT_NE(h(value(Strings{"x", "y"})), h(value(Strings{"y", "x"})));
  EXPECT_EQ(h(value(Strings{})), 0u);
}

TEST(Value, CopiesAreDeepAndSelfAssignmentIsHarmless) {
  value list(Strings{"a", "b"});
  value copy(list);
  copy = value(Strings{"c"});
  EXPECT_EQ(list.as_string_list(), (Strings{"a", "b"}));

  // Going through a reference makes this a true self-assignment; freeing the old list before
  // copying would lose both elements.
  value& alias = list;
  list = alias;
  EXPECT_EQ(list.as_string_list(), (Strings{"a", "b"}));

  value text("kept");
  text = value(3L);
  EXPECT_EQ(text.as_long(), 3);
  text = list;
  EXPECT_EQ(text.as_string_list(), (Strings{"a", "b"}));
}

// The standard leaves a moved-from string valid but unspecified; `value` promises more, namely the
// same kind with an empty payload.
TEST(Value, MovedFromValuesKeepTheirKindWithAnEmptyPayload) {
  value text("payload");
  value moved(std::move(text));
  EXPECT_EQ(moved.as_string(), "payload");
  EXPECT_EQ(text.kind(), Kind::String);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(text.as_string(), "");

  value list(Strings{"a"});
  value target(7L);
  target = std::move(list);
  EXPECT_EQ(target.as_string_list(), (Strings{"a"}));
  EXPECT_EQ(list.kind(), Kind::StringList);  // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(list.as_string_list().empty());
}

}  // namespace
