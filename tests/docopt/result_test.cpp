// assemble_result: the value each name of the pattern's leaves gets.
#include "docopt/match/assemble_result.h"
#include "usage_builders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace docopt_test;

// Checks the map of values that assemble_result builds by writing it out as one string and
// comparing that with an expected text. The table cases build a usage and pass an outcome with no
// collected entries, and the last test lets match fill the outcome first. Either way the usage's
// root must be set before the call. A std::map is walked in key order, so expected texts follow
// the byte order of the names, not the pattern's order, and end with a space.
std::string result_text(std::map<std::string, value> const& result) {
  std::string text;
  for (auto const& [name, v] : result) text += name + "=" + value_text(v) + " ";
  return text;
}

// Without collected entries a name takes the value of its leaf met last in a walk of the
// pattern (children in order, a shared node on every path to it), and a leaf out of the
// pattern's reach gives nothing.
TEST(AssembleResult, UncollectedNamesTakeTheLeafMetLast) {
  struct Case {
    char const* shape;
    std::function<std::uint32_t(UsageBuilder&)> root;
    char const* expected;
    KeyPath path = KeyPath::walk;  // how the keys are found
  };
  Case const cases[] = {
      {"one leaf per name", [](UsageBuilder& b) { return b.req({b.cmd("go"), b.opt("-v"), b.arg("<x>", value("d"))}); },
       "-v=false <x>=\"d\" go=false ", KeyPath::leaves_alone},
      {"the later of two", [](UsageBuilder& b) { return b.req({b.arg("<x>", value("a")), b.arg("<x>", value("b"))}); },
       "<x>=\"b\" "},
      {"the later of two, made first",
       [](UsageBuilder& b) {
         std::uint32_t const later = b.arg("<x>", value("b"));
         return b.req({b.arg("<x>", value("a")), later});
       },
       "<x>=\"b\" "},
      {"a shared node met again at the end",
       [](UsageBuilder& b) {
         std::uint32_t const shared = b.req({b.arg("<x>", value("b"))});
         return b.req({shared, b.arg("<x>", value("a")), shared});
       },
       "<x>=\"b\" "},
      {"a leaf out of reach",
       [](UsageBuilder& b) {
         b.arg("<gone>", value("g"));
         return b.req({b.arg("<x>", value("a"))});
       },
       "<x>=\"a\" "},
      {"a leaf out of reach sharing a name",
       [](UsageBuilder& b) {
         std::uint32_t const root = b.req({b.arg("<x>", value("a"))});
         b.arg("<x>", value("b"));
         return root;
       },
       "<x>=\"a\" "},
      {"an empty name first, a long one after its prefix",
       [](UsageBuilder& b) {
         return b.req({b.arg("<x>", value("a")), b.arg("", value("e")), b.arg("<x>-longer-than-eight", value("l"))});
       },
       "=\"e\" <x>=\"a\" <x>-longer-than-eight=\"l\" ", KeyPath::leaves_alone},
      {"names alike in their first eight bytes, made out of order",
       [](UsageBuilder& b) {
         return b.req({b.opt("--strategy-z"), b.opt("--strategy"), b.cmd("go"), b.opt("--strategy-a"),
                       b.arg("<strategy-long>", value("s"))});
       },
       "--strategy=false --strategy-a=false --strategy-z=false <strategy-long>=\"s\" go=false ", KeyPath::leaves_alone},
      {"names alike in their first eight bytes, one of them with two leaves",
       [](UsageBuilder& b) {
         return b.req({b.arg("<strategy-b>", value("1")), b.arg("<strategy-a>", value("a")),
                       b.arg("<strategy-b>", value("2"))});
       },
       "<strategy-a>=\"a\" <strategy-b>=\"2\" "},
      {"a branch out of reach",
       [](UsageBuilder& b) {
         b.optional({b.arg("<gone>", value("g"))});
         return b.req({b.opt("-q")});
       },
       "-q=false "},
  };
  for (Case const& c : cases) {
    UsageBuilder b;
    b.usage.root = c.root(b);
    MatchOutcome const nothing;
    KeyPath taken = KeyPath::walk;
    EXPECT_EQ(result_text(assemble_result(b.usage, nothing, {}, KeyPath::leaves_alone, &taken)), c.expected) << c.shape;
    EXPECT_EQ(taken, c.path) << c.shape;
    // The walk, the plain form, gives the same.
    UsageBuilder plain;
    plain.usage.root = c.root(plain);
    EXPECT_EQ(result_text(assemble_result(plain.usage, nothing, {}, KeyPath::walk, &taken)), c.expected) << c.shape;
    EXPECT_EQ(taken, KeyPath::walk);
  }
}

// The key-prefix sort: the first eight bytes as one number are ordered as the names are
// (a smaller number, a smaller name; a smaller name, a number no larger), so sorting by
// the number and then the ties by name is sorting by name.
TEST(AssembleResult, TheKeyPrefixIsOrderedAsTheNames) {
  std::vector<std::string> names = {"", "-", "-a", "-b", "--", "--a", "--ab", "--abc", "--abcd", "--abcde",
                                    "--abcdef", "--abcdefg", "--abcdefgh", "<x>", "<x>y", "go", "g", "go-on",
                                    std::string("a\0b", 3), std::string("a\0", 2), "a", "\xff", "\x7f\x80",
                                    "--no-color", "--no-colour", "--k0001", "--k0002"};
  std::mt19937 random(0x4e7);
  for (int i = 0; i < 400; ++i) {
    std::string name;
    for (std::size_t length = random() % 11; length > 0; --length) name += "-ab\0\xff"[random() % 5];
    names.push_back(name);
  }
  for (std::string const& a : names) {
    for (std::string const& b : names) {
      std::uint64_t const pa = key_prefix(a);
      std::uint64_t const pb = key_prefix(b);
      if (pa < pb) {
        EXPECT_LT(a, b);
      }
      if (a < b) {
        EXPECT_LE(pa, pb) << "'" << a << "' and '" << b << "'";
      }
    }
  }
}

TEST(AssembleResult, CollectedEntriesWinOverLeafValues) {
  UsageBuilder b;
  std::uint32_t const x = b.arg("<x>", value("default"));
  b.usage.root = b.req({x, b.optional({b.cmd("go")})});
  // The same leaves go to match and to assemble_result, because the value of a collected entry is
  // read together with them.
  std::vector<ArgumentLeaf> const left{b.word("w")};
  MatchOutcome outcome;
  ASSERT_TRUE(match(b.usage, b.usage.root, left, outcome));
  // The word "w" replaces the default of <x>, while the unmatched optional command keeps its
  // leaf's false.
  EXPECT_EQ(result_text(assemble_result(b.usage, outcome, left)), "<x>=\"w\" go=false ");
}

}  // namespace
