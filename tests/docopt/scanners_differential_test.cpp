// The scanners against std::regex: each scanner and its ECMAScript expression run side
// by side through a whole iteration (std::regex_iterator on one side, scan::Matches on
// the other) over fixed cases and over generated inputs, and must agree on every match
// and every capture group, including whether a group took part. Then the readers
// (sections, option descriptions, usage tokens) against the same readers written
// directly over std::regex.
#include "reference/scanners.h"
#include "help_text_readers.h"
#include "reader_oracle.h"
#include "scanner_oracle.h"

#include "docopt/help_text/find_help_sections.h"
#include "docopt/usage/tokens.h"
#include "reference/usage_tokens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

using docopt::Tokens;

namespace {

namespace scan = docopt::scan;
using namespace scanner_oracle;
using namespace reader_oracle;

// Writes a failing input in the form of C++ string literals, so that it can be pasted into the
// fixed cases of a test below. Line ends, tabs, quotes and backslashes become escapes, since the
// tests turn on exactly these characters and a raw "\r" would be lost in a log.
std::string escaped(std::string const& text) {
  std::ostringstream out;
  out << '"';
  for (char c : text) {
    switch (c) {
      case '\n': out << "\\n"; break;
      case '\r': out << "\\r"; break;
      case '\t': out << "\\t"; break;
      case '\v': out << "\\v"; break;
      case '\f': out << "\\f"; break;
      case '"': out << "\\\""; break;
      case '\\': out << "\\\\"; break;
      default:
        // The cast to unsigned char comes first because a plain char may be signed, and 0xc3 would
        // then widen to a negative int. The closing and reopening quotes after the escape stop it
        // from swallowing a hex digit that follows: "\xc3\xa9" is written as "\xc3""\xa9""",
        // adjacent literals that the language joins again.
        if (static_cast<unsigned char>(c) >= 0x80) {
          out << "\\x" << std::hex << static_cast<int>(static_cast<unsigned char>(c)) << std::dec << "\"\"";
        } else {
          out << c;
        }
    }
  }
  out << '"';
  return out.str();
}

// One pair of braces per match, the whole match first and then its groups, as half-open offsets
// into the input; "-" is a group that took no part. The splitter on "-" gives "{[0,1) [0,1) - }",
// because its second group sits in a repetition that ran zero times. An empty group that did take
// part shows as "[n,n)" instead.
std::string describe(std::vector<MatchRecord> const& matches) {
  std::ostringstream out;
  for (auto const& record : matches) {
    out << '{';
    for (auto const& [matched, begin, end] : record) {
      if (matched) {
        out << '[' << begin << ',' << end << ')';
      } else {
        out << '-';
      }
      out << ' ';
    }
    out << "} ";
  }
  return out.str();
}

// Compares one input; returns false (after one failure report) on disagreement, so
// that a broken scanner reports its first few inputs rather than thousands.
template <class MakeScanner>
bool agrees(std::regex const& expression, std::string const& text, MakeScanner make) {
  auto const expected = oracle(expression, text);
  // The scanner reads a view of the caller's string, so its offsets count from the same start as
  // those the oracle computes.
  auto const actual = scanned(make(std::string_view(text)));
  // The comparison covers the number of matches, the number of groups in each and every group's
  // record, so a scanner must expose as many groups as its expression has, the whole match
  // included.
  if (expected == actual) return true;
  ADD_FAILURE() << "input " << escaped(text) << "\n  std::regex: " << describe(expected)
                << "\n  scanner:    " << describe(actual);
  return false;
}

// Inputs are strings of pieces: single characters and the words that matter, drawn
// from one of three alphabets: the common one, one tuned to the scanner, and a dense
// one without most separators, so that long runs of the characters that steer the
// scanner occur often.
std::vector<std::string> const kCommonPieces = {
    "-", "--", " ", "  ", "\t", "\n", "\r", "\r\n", "[", "]", "(", ")", "|", ".", "...", "<", ">", "=",
    ",", ":", "a", "b", "X", "z", "usage:", "USAGE:", "Usage:", "options:", "Options:", "[default: ",
    "[DEFAULT: ", "\v", "\f", "\xc3\xa9"};

// The two alphabets that differ from scanner to scanner. Neither list may be empty, since the
// generator takes a remainder by its size.
struct Alphabets {
  std::vector<std::string> tuned;
  std::vector<std::string> dense;
};

// Draws come straight from the engine by remainder, not through a standard distribution, whose
// results may differ between libraries. The standard fixes the engine's sequence, so a seed stands
// for the same series of inputs on each run.
class Generator {
 public:
  Generator(std::uint64_t seed, Alphabets alphabets) : random_(seed), alphabets_(std::move(alphabets)) {}

  std::string next() {
    std::uint64_t const choice = random_() % 3;
    auto const& pieces = choice == 0 ? kCommonPieces : choice == 1 ? alphabets_.tuned : alphabets_.dense;
    // Zero to sixteen pieces, so the empty text is drawn too. Neighbouring pieces may run together
    // into something new: "-" after "-" makes "--", and "usage" before ":" makes a heading.
    std::size_t const count = random_() % 17;
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += pieces[random_() % pieces.size()];
    return text;
  }

 private:
  std::mt19937_64 random_;
  Alphabets alphabets_;
};

constexpr int kGeneratedInputs = 20000;
// The limit counts failing inputs, not reports; one help text in the reader tests can fail several
// expectations and still counts once.
constexpr int kMaxReports = 5;

// `make` builds a new scanner for each text, so nothing carries over from one input to the next.
template <class MakeScanner>
void run_differential(std::regex const& expression, std::vector<std::string> const& fixed,
                      std::uint64_t seed, Alphabets alphabets, MakeScanner make) {
  // The results are dropped on purpose of the loop's shape: each fixed case runs and reports
  // whatever the others did, and only generated inputs count towards the limit.
  for (std::string const& text : fixed) agrees(expression, text, make);
  Generator generator(seed, std::move(alphabets));
  int failures = 0;
  for (int i = 0; i < kGeneratedInputs && failures < kMaxReports; ++i) {
    if (!agrees(expression, generator.next(), make)) ++failures;
  }
}

// Cases worth keeping whatever the generator draws: the edges of each expression.
std::vector<std::string> const kFixedCommon = {
    "", " ", "\n", "\r", "\n\n", "-", "--", "---", "<", ">", "<>", "]", "...", "....",
};

// The edge here is the carriage return. A heading line is matched by `[^\n]*`, which accepts "\r",
// while a continuation line is matched by `.`, which does not and must then stand before "\n" or
// the end. So "usage:\r\n  a" is one section with its continuation, but in "usage:\n  a\r\n  b"
// the section is just [0,6).
TEST(ScannersDifferential, Section) {
  std::vector<std::string> fixed = kFixedCommon;
  for (std::string text : {
           "usage:", "Usage: prog", "x usage: y\n  a\n\tb\nc", "usage:\n  a\r\n  b", "usage:\r\n  a",
           "\nusage:\n \n  x\n\n  y", "a\nUSAGE:\n usage: \nusage:", "usage:\n ", "usage:\n", "\n\nusage:",
           "usage: a\n b\r", "USAGE:\n\tx\n  \n", "uSaGe:usage:\n x", "options: -a\n -b\nOptions:\n -c",
           "Advanced Options:\n  --x", "see these options: below\n -y", "usag\ne:", "\rusage:\n\r x"}) {
    fixed.push_back(text);
  }
  Alphabets const alphabets = {
      {"usage:", "USAGE:", "options:", "Options:", "\n", "\n ", "\n\t", " ", "\t", "\r", "x", "-", ":", "usage",
       "option"},
      {"usage:", "oPtIoNs:", "\n", "\n ", " ", "x"}};
  for (std::string const heading : {"usage:", "options:"}) {
    SCOPED_TRACE(heading);
    // The headings are given in lower case and the expression ignores case, so the scanner has to
    // accept "USAGE:" and "uSaGe:" for the same heading. Both headings run with the same seed and
    // therefore over the same generated texts.
    std::regex const expression(section_expression(heading), kIcase);
    run_differential(expression, fixed, 0x5ec7, alphabets,
                     [&](std::string_view text) { return scan::SectionScanner(text, heading); });
  }
}

// A description runs on over lines until one whose first character after blanks is "-", or the
// end. Its body cannot cross "\r": in "-a\r\n-b" the try at 0 fails, and the sole match is [3,6),
// with the description at [4,6) and the second group holding its last character, [5,6).
TEST(ScannersDifferential, DescriptionSplitter) {
  std::vector<std::string> fixed = kFixedCommon;
  for (std::string text : {
           "-a", " -a  x\n -b", "-a\n  more\n  -b next\n\t-c", "-a\r\n-b", "-a\r", "x\n-a", "\n\n-a\n",
           "-\n-", "-a\n \n-b", "- -", "\t \t-x\n\t \t", "-a\n  - b\r\n  -c", "a\r-b\n-c", "-a\n-\r-"}) {
    fixed.push_back(text);
  }
  std::regex const expression(kSplitterExpression);
  run_differential(expression, fixed, 0xde5c, {{"-", "\n", " ", "\t", "\r", "x", "\n-", "\n -", "  ", "--"}, {"-", "\n", " ", "x"}},
                   [](std::string_view text) { return scan::DescriptionSplitter(text); });
}

// Dots count only in threes, taken from the left: "......." gives [0,3) and [3,6) and leaves the
// last dot out, and ". . ." gives nothing. Leading white space belongs to the whole match but not
// to the group, so " \t\n\v\f\r(" matches [0,7) with the token at [6,7).
TEST(ScannersDifferential, Bracket) {
  std::vector<std::string> fixed = kFixedCommon;
  for (std::string text : {
           "( ship new <name>... ) | ( ship [--speed=<kn>] <x> )", "( [<input file>] )", "( <a>.... )",
           "( a|b )", "( <a|b> )", "..", ". . .", " \t\n\v\f\r(", "x   ", "......."}) {
    fixed.push_back(text);
  }
  std::regex const expression(kBracketExpression);
  run_differential(expression, fixed, 0xb7ac,
                   {{"[", "]", "(", ")", "|", ".", "..", "...", " ", "\t", "\n", "\v", "\f", "\r", "x"},
                    {".", " ", "(", "x"}},
                   [](std::string_view text) { return scan::BracketScanner(text); });
}

// The part before "<" is greedy and reaches for the last "<" that can still be closed. "a<b>c<d>
// e" therefore starts with the single word "a<b>c<d>", while in "a<b>c<d" the last "<" has no ">"
// and the words are "a<b>", "c" and "d", the stray "<" being skipped.
TEST(ScannersDifferential, Word) {
  std::vector<std::string> fixed = kFixedCommon;
  for (std::string text : {
           " ship new <name>", " <input file>", " a<b>c", " a <b c", " x > y", "<a|b>", "a<b>c<d",
           "<<<<", "<<a>", "<a<b>", "a<b\n>c", "<a\r>", "x<>y", "<a b> c>", "><", "a<b>c<d> e", "<\n<a>",
           "a>b<c", "<a><", " <a b <c d> e", "<a\t\v\fb>", "<a>>", "a<b c\n<d e>", "<a>x>y<",
           "x<a>b>c<d>e<"}) {
    fixed.push_back(text);
  }
  std::regex const expression(kWordExpression);
  run_differential(expression, fixed, 0x3070,
                   {{"<", ">", " ", "\t", "\n", "\r", "x", "y", "<x>", "\f", "-", "<<", "a b"},
                    {"<", ">", "x", "<x>", "-"}},
                   [](std::string_view text) { return scan::WordScanner(text); });
}

// --- The readers against the same readers over std::regex ------------------------------

std::vector<std::string> reference_tokens(std::string const& source) {
  // Static, so that each expression is compiled once and not for each of the thousands of texts.
  static std::regex const bracket(kBracketExpression);
  static std::regex const word(kWordExpression);
  std::vector<std::string> tokens;
  auto previous = source.begin();
  for (std::sregex_iterator it(source.begin(), source.end(), bracket), end; it != end; ++it) {
    // Words are searched in a copy of the gap alone, so an angle bracket cannot pair across a
    // bracket token: "( <a|b> )" becomes "(", "a", "|", "b", ")". Text after the last bracket
    // token is not read at all, which loses nothing here because next_usage() ends its texts in
    // ")".
    std::string const between(previous, (*it)[0].first);
    for (std::sregex_iterator w(between.begin(), between.end(), word); w != end; ++w) tokens.push_back((*w)[1].str());
    tokens.push_back((*it)[1].str());
    previous = (*it)[0].second;
  }
  return tokens;
}

// Help texts made of lines: headings, option descriptions, continuation lines, usage
// lines and prose, with the line ends, blanks and odd characters that steer the readers.
class HelpTextGenerator {
 public:
  explicit HelpTextGenerator(std::uint64_t seed) : random_(seed) {}

  std::string next() {
    static std::vector<std::string> const lines = {
        "Usage: p [options] <x>", "USAGE:", "  p go <name>...", "  p [-v | --speed=<kn>] (a|b)", "Options:", "Options:",
        "Advanced OPTIONS: -z", "see these options: below", "  -h --help  Show.", "  -o FILE  Out [default: o.txt]",
        "  --level LEVEL  Level [default: 1] of [x]", "  -v, --verbose  More.", "\t-x\tFILE  Tab.",
        "      -continued  [DEFAULT: 3]", "        more words [default: 9]", "  -f FILE", "-q=Q,--quiet Q",
        "", " ", "\t", "prose", "  --a --b  Two.", "  - lone dash", "  -o FILE [default: x]", "[default: y]",
        "  options: -y  Why.", "  usage: q [-y]"};
    // Repeats act as weights: six of eight line ends are "\n", and one each is "\r\n" and "\r".
    static std::vector<std::string> const ends = {"\n", "\n", "\n", "\n", "\n", "\n", "\r\n", "\r"};
    std::size_t const count = random_() % 10;
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      text += lines[random_() % lines.size()];
      text += ends[random_() % ends.size()];
    }
    // About one text in four loses its last character, which leaves the last line without its
    // "\n", or with a bare "\r" where it ended in "\r\n".
    if (random_() % 4 == 0 && !text.empty()) text.pop_back();
    return text;
  }

  std::string next_usage() {
    static std::vector<std::string> const pieces = {
        "p", " ", "  ", "\t", "\n", "(", ")", "[", "]", "|", "...", ".", "<", ">", "<x y>", "--speed=<kn>",
        "-v", "options", "a<b>c", "<a|b>", "\r"};
    std::size_t const count = random_() % 13;
    // The outer brackets are fixed, but those between them need not balance; the test only cuts
    // tokens and does not parse them.
    std::string text = "( ";
    for (std::size_t i = 0; i < count; ++i) text += pieces[random_() % pieces.size()];
    return text + " )";
  }

 private:
  std::mt19937_64 random_;
};

constexpr int kGeneratedHelpTexts = 3000;

TEST(ReadersDifferential, SectionsAndOptions) {
  HelpTextGenerator generator(0x4e1b);
  int failures = 0;
  for (int i = 0; i < kGeneratedHelpTexts && failures < kMaxReports; ++i) {
    std::string const text = generator.next();
    bool same = true;
    for (std::string const heading : {"usage:", "options:"}) {
      auto const expected = reference_sections(heading, text);
      auto const found = docopt::find_sections(heading, text);
      std::vector<std::string> const actual(found.begin(), found.end());
      EXPECT_EQ(actual, expected) << heading << " in " << escaped(text);
      same = same && actual == expected;
    }
    // The parse finds both headings' sections in one pass: the first usage section and
    // their count, and every options section.
    auto const usage = reference_sections("usage:", text);
    // Built anew for each text, so that options described by one text cannot show up in the next.
    docopt::NameTable names;
    docopt::OptionTable options(names);
    docopt::DescribedOptions described(options);
    docopt::HelpSections const sections = docopt::find_help_sections(text, described);
    // Turns places into the text they cover, so that they compare with the strings of the
    // std::regex readers.
    auto const texts = [&](auto const& places) {
      std::vector<std::string> result;
      for (docopt::SectionPlace const& place : places) result.emplace_back(place.in(text));
      return result;
    };
    EXPECT_EQ(texts(docopt::sections_of(sections, docopt::Heading::usage)), usage) << "usage sections in " << escaped(text);
    EXPECT_EQ(texts(docopt::sections_of(sections, docopt::Heading::options)), reference_sections("options:", text))
        << "options sections in " << escaped(text);
    same = same && texts(docopt::sections_of(sections, docopt::Heading::usage)) == usage;
    auto const expected = reference_options(text);
    auto const actual = described_options(text);
    EXPECT_EQ(actual, expected) << "options of " << escaped(text);
    same = same && actual == expected;
    // Each description's place, argument name and explanation.
    auto const expected_descriptions = reference_descriptions(text);
    auto const actual_descriptions = read_descriptions(text);
    EXPECT_EQ(actual_descriptions, expected_descriptions) << "descriptions of " << escaped(text);
    same = same && actual_descriptions == expected_descriptions;
    if (!same) ++failures;
  }
}

TEST(ReadersDifferential, UsageTokens) {
  HelpTextGenerator generator(0x70c5);
  int failures = 0;
  for (int i = 0; i < kGeneratedHelpTexts && failures < kMaxReports; ++i) {
    std::string const source = generator.next_usage();
    // The tokens are views into `source`, which has to outlive them; they are copied into strings
    // as they are taken, and taking them empties the stream.
    Tokens tokens = reference::tokens_of_formal_usage(source);
    std::vector<std::string> actual;
    while (!tokens.at_end()) actual.emplace_back(tokens.take());
    auto const expected = reference_tokens(source);
    EXPECT_EQ(actual, expected) << "tokens of " << escaped(source);
    if (actual != expected) ++failures;
  }
}

}  // namespace
