// The usage lexer: the formal usage cut straight from a usage section, against the
// formal usage built as text and cut by the scanners, on fixed and generated sections.
#include "docopt/common/string_utils.h"
#include "docopt/usage/usage_lexer.h"
#include "docopt/usage/tokens.h"
#include "formal_usage_text.h"
#include "reference/usage_tokens.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using docopt::Tokens;

namespace {

using docopt_test::formal_usage_text;

std::vector<std::string> all(Tokens tokens) {
  std::vector<std::string> result;
  while (!tokens.at_end()) result.emplace_back(tokens.take());
  return result;
}

std::vector<std::string> cut(std::string const& section) {
  std::string spill;
  return all(reference::tokens_of_section(section, spill));
}

std::vector<std::string> reference(std::string const& section) {
  std::string const formal = formal_usage_text(section);
  return all(reference::tokens_of_formal_usage(formal));
}

TEST(FormalUsage, CutFromTheSection) {
  struct Case {
    char const* section;
    std::vector<std::string> tokens;
  };
  Case const cases[] = {
      {"Usage: prog", {"(", ")"}},
      {"no colon prog a", {"(", ")"}},
      {"Usage:", {"(", ")"}},
      {"Usage: prog a\n  prog b", {"(", "a", ")", "|", "(", "b", ")"}},
      {"Usage: prog a prog", {"(", "a", ")", "|", "(", ")"}},
      {"x: y Usage: prog", {"(", "Usage:", "prog", ")"}},
      {"Usage: p [-v|--all] <x>...", {"(", "[", "-v", "|", "--all", "]", "<x>", "...", ")"}},
      {"Usage: p [<input\n   file>]", {"(", "[", "<input file>", "]", ")"}},
      {"Usage: p <a  \t b> <c>d", {"(", "<a b>", "<c>", "d", ")"}},
      {"Usage: p a....b p(x)", {"(", "a", "...", ".b", "p", "(", "x", ")", ")"}},
      {"Usage: p <a|b> a<b>c >x", {"(", "a", "|", "b", "a<b>", "c", "x", ")"}},
      // A "<" reaches across words to the first ">"; what follows that ">" is read
      // afresh, unless another "<" opens after it.
      {"Usage: p <a b> c d>", {"(", "<a b>", "c", "d", ")"}},
      {"Usage: p <a b>c<d e> f", {"(", "<a b>", "c<d e>", "f", ")"}},
      {"Usage: p x> <a\n b> <c", {"(", "x", "<a b>", "c", ")"}},
      {"Usage: p <a p b>", {"(", "a", ")", "|", "(", "b", ")"}},
      {"Usage: p <a b... c>", {"(", "a", "b", "...", "c", ")"}},
      {"Usage: p [x]<y z>]", {"(", "[", "x", "]", "<y z>", "]", ")"}},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(cut(c.section), c.tokens) << c.section;
    EXPECT_EQ(reference(c.section), c.tokens) << c.section;
  }
}

TEST(FormalUsage, AgreesWithTheTextOnGeneratedSections) {
  static std::vector<std::string> const pieces = {
      "p", "prog", " ", "  ", "\t", "\n", "\r\n", "\v", "(", ")", "[", "]", "|", "...", "..", ".", "<", ">",
      "<x y>", "--speed=<kn>", "-v", "options", "a<b>c", "<a|b>", ":", "Usage:", "x", "<", "<in\nput>"};
  std::mt19937_64 random(0x5ec7);
  int failures = 0;
  for (int i = 0; i < 20000 && failures < 10; ++i) {
    std::size_t const count = random() % 16;
    std::string section;
    for (std::size_t j = 0; j < count; ++j) section += pieces[random() % pieces.size()];
    std::vector<std::string> const expected = reference(section);
    std::vector<std::string> const actual = cut(section);
    EXPECT_EQ(actual, expected) << '"' << section << '"';
    if (actual != expected) ++failures;
  }
}

// A formal usage given as text is cut as the scanners cut it.
TEST(FormalUsage, FormalTextAgreesWithTheScanners) {
  static std::vector<std::string> const pieces = {
      "p", "(", ")", "[", "]", "|", "...", "..", ".", "<", ">", "<x y>", "--speed=<kn>", "-v", "options", "a<b>c",
      "<a|b>", "x"};
  std::mt19937_64 random(0xf0a1);
  int failures = 0;
  for (int i = 0; i < 20000 && failures < 10; ++i) {
    std::size_t const count = random() % 16;
    // A formal usage begins with "(" and ends with ")", so no word follows the last
    // bracket, and its words are separated by single spaces.
    std::string formal = "( ";
    for (std::size_t j = 0; j < count; ++j) {
      formal += pieces[random() % pieces.size()];
      if (random() % 2 == 0) formal += ' ';
    }
    formal += formal.back() == ' ' ? ")" : " )";
    std::string spill;
    docopt::UsageLexer lexer(docopt::UsageLexer::FormalText{}, formal, spill);
    std::vector<std::string> actual;
    for (docopt::UsageToken t = lexer.next(); t.kind != docopt::UsageTokenKind::end; t = lexer.next())
      actual.emplace_back(t.text());
    std::vector<std::string> const expected = all(reference::tokens_of_formal_usage(formal));
    EXPECT_EQ(actual, expected) << '"' << formal << '"';
    if (actual != expected) ++failures;
  }
}

// Long sections: parts with angle brackets that span many words and brackets, and long
// runs of brackets, cut as the text does.
TEST(FormalUsage, AgreesWithTheTextOnLongSections) {
  static std::vector<std::string> const pieces = {
      "p", " ", "\n  ", "[", "]", "(", ")", "|", "...", "<", ">", "<x y>", "--speed=<kn>", "-v", "a<b>c", "x"};
  std::mt19937_64 random(0x10c5);
  for (int i = 0; i < 300; ++i) {
    std::size_t const count = 100 + random() % 400;
    std::string section = "usage: p";
    for (std::size_t j = 0; j < count; ++j) section += pieces[random() % pieces.size()];
    std::vector<std::string> const expected = reference(section);
    ASSERT_EQ(cut(section), expected) << '"' << section << '"';
  }
  std::string const brackets = "usage: p " + std::string(500, '[') + " a" + std::string(300, ']');
  EXPECT_EQ(cut(brackets), reference(brackets));
}

// Every token knows where it stands in the section: a word, bracket or "..." where it
// begins (a spilled word where its first character stands), the break of a program
// name where the name begins, the lexer's own brackets next to the words.
std::vector<std::size_t> offsets(std::string const& section) {
  std::string spill;
  docopt::UsageLexer lexer(section, spill);
  std::vector<std::size_t> result;
  for (docopt::UsageToken token = lexer.next();; token = lexer.next()) {
    result.push_back(lexer.offset_of(token));
    if (token.kind == docopt::UsageTokenKind::end) break;
  }
  return result;
}

TEST(FormalUsage, TokensKnowTheirOffsets) {
  struct Case {
    char const* section;
    std::vector<std::size_t> offsets;  // the end's last
  };
  Case const cases[] = {
      {"Usage: prog", {7, 11, 11}},
      {"Usage: prog a\n  prog b", {7, 12, 16, 21, 22, 22}},
      {"Usage: p [-v|--all] <x>...", {7, 9, 10, 12, 13, 18, 20, 23, 26, 26}},
      {"Usage: p <a  \t b> <c>d", {7, 9, 18, 21, 22, 22}},
      {"Usage: p [<input\n   file>] x", {7, 9, 10, 25, 27, 28, 28}},
      {"Usage:", {6, 6, 6}},
  };
  for (Case const& c : cases) EXPECT_EQ(offsets(c.section), c.offsets) << c.section;
}

TEST(FormalUsage, OffsetsPointAtTheTokensOnGeneratedSections) {
  static std::vector<std::string> const pieces = {
      "p", "prog", " ", "  ", "\t", "\n", "(", ")", "[", "]", "|", "...", "..", ".", "<", ">",
      "<x y>", "<a  b>", "--speed=<kn>", "-v", "a<b>c", "<a|b>", "Usage:", "x", "<in\n  put>"};
  std::mt19937_64 random(0x0ff5);
  for (int i = 0; i < 5000; ++i) {
    std::size_t const count = random() % 16;
    std::string section = "usage: p";
    for (std::size_t j = 0; j < count; ++j) section += pieces[random() % pieces.size()];
    std::string spill;
    docopt::UsageLexer lexer(section, spill);
    std::size_t previous = 0;
    for (docopt::UsageToken token = lexer.next(); token.kind != docopt::UsageTokenKind::end; token = lexer.next()) {
      std::size_t const offset = lexer.offset_of(token);
      ASSERT_LE(offset, section.size()) << section;
      ASSERT_GE(offset, previous) << section;
      previous = offset;
      bool const added = token.text().data() < section.data() || token.text().data() >= section.data() + section.size();
      if (token.kind == docopt::UsageTokenKind::program_break) {
        EXPECT_EQ(section.compare(offset, 1, "p"), 0) << section;
      } else if (!added || (token.kind == docopt::UsageTokenKind::word && !spill.empty())) {
        ASSERT_LT(offset, section.size()) << section;
        EXPECT_EQ(section[offset], token.text()[0]) << section << " at " << offset;
      }
    }
  }
}

// Angle brackets that span single spaces only are views into the section: nothing
// is spilled, and the spill is not even reserved.
TEST(FormalUsage, NothingSpillsWithoutWideWhiteSpace) {
  std::string const section = "Usage: p [<input file>] <a b>c\n  p <x>";
  std::string spill;
  std::vector<std::string_view> views;
  for (Tokens tokens = reference::tokens_of_section(section, spill); !tokens.at_end();) views.push_back(tokens.take());
  EXPECT_EQ(spill.capacity(), std::string().capacity());
  ASSERT_EQ(views.size(), 11u);
  EXPECT_EQ(views[2], "<input file>");
  EXPECT_EQ(views[2].data(), section.data() + 10);
  EXPECT_EQ(views[4].data(), section.data() + 24);
}

// What the cutting spills (words joined across white space) stays valid while later
// tokens spill too.
TEST(FormalUsage, SpilledTokensStayValid) {
  std::string section = "Usage: p";
  for (int i = 0; i < 200; ++i) section += " <a\n  b" + std::to_string(i) + ">";
  std::string spill;
  Tokens tokens = reference::tokens_of_section(section, spill);
  std::vector<std::string_view> views;
  while (!tokens.at_end()) views.push_back(tokens.take());
  ASSERT_EQ(views.size(), 202u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(views[static_cast<std::size_t>(i) + 1], "<a b" + std::to_string(i) + ">");
}

TEST(FormalUsage, RemainderCutsTheRest) {
  std::string spill;
  Tokens tokens = reference::tokens_of_section("Usage: p a ] b\n p c", spill);
  tokens.skip();
  tokens.skip();
  EXPECT_EQ(reference::remainder(tokens), "] b ) | ( c )");
  EXPECT_EQ(tokens.peek(), "]");
}

// The remainder of a long section, asked for far into it.
TEST(FormalUsage, RemainderOfALongSection) {
  std::string section = "Usage: p";
  for (int i = 0; i < 100; ++i) section += " [w" + std::to_string(i) + "]";
  std::vector<std::string> const all_tokens = reference(section);
  std::string spill;
  Tokens tokens = reference::tokens_of_section(section, spill);
  for (int i = 0; i < 150; ++i) tokens.skip();
  std::vector<std::string> const rest(all_tokens.begin() + 150, all_tokens.end());
  EXPECT_EQ(reference::remainder(tokens), docopt::join(rest.begin(), rest.end(), " "));
  for (std::string const& token : rest) EXPECT_EQ(tokens.take(), token);
  EXPECT_TRUE(tokens.at_end());
}

}  // namespace
