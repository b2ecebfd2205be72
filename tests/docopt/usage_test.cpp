// The tables of the compiled usage: interned names, the option table and its index,
// and the nodes and leaves.
#include "docopt/usage/usage.h"

#include "usage_builders.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace {

// The entries of a short name: "-" and a letter, the only short names a stack looks up.
docopt::OptionTable::Found find_short(docopt::OptionTable const& options, std::string_view name) {
  return name.size() == 2 && name[0] == '-' ? options.find_letter(name[1]) : docopt::OptionTable::Found{};
}

using namespace docopt_test;

TEST(NameTable, EqualNamesHaveOneNumber) {
  NameTable names;
  std::string const first = "--verbose";
  std::string const second = "--verbose";  // the same text elsewhere
  std::uint32_t const a = names.intern(first);
  EXPECT_EQ(names.intern(second), a);
  EXPECT_EQ(names.find("--verbose"), a);
  EXPECT_EQ(names.find("--verb"), none);
  EXPECT_NE(names.intern(""), a);
  EXPECT_EQ(names.find(""), names.intern(""));
  EXPECT_EQ(names.size(), 2u);
  // Many names: the index grows and keeps finding every one.
  TextStore texts;
  for (int i = 0; i < 1000; ++i) names.intern(texts.keep("n" + std::to_string(i)));
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(names[names.find("n" + std::to_string(i))], "n" + std::to_string(i));
}

// Keys with equal hashes stay apart: the index compares what the hash stands for.
TEST(IdIndex, CollidingHashesAreComparedNotMerged) {
  IdIndex index;
  std::vector<int> const keys{10, 20, 30};
  for (std::uint32_t id = 0; id < keys.size(); ++id) index.insert(42, id);
  for (std::uint32_t id = 0; id < keys.size(); ++id)
    EXPECT_EQ(index.find(42, [&](std::uint32_t other) { return keys[other] == keys[id]; }), id);
  EXPECT_EQ(index.find(42, [](std::uint32_t) { return false; }), none);
  EXPECT_EQ(index.find(7, [](std::uint32_t) { return true; }), none);
}

// The index places and tells apart keys by the 32 bits a hash folds to: names that share
// their first bytes and differ only further on (as the names of a long list of options
// or commands do) must still fold to different values, or every look-up among them
// compares every one of them.
TEST(IdIndex, NamesSharingTheirFirstBytesFoldToDifferentChecks) {
  for (std::string const prefix : {"", "c", "--k", "-", "--option-number-", "<argument-"}) {
    std::set<std::uint32_t> checks;
    constexpr int count = 2000;
    for (int i = 0; i < count; ++i) checks.insert(IdIndex::check_of(docopt::text_hash(prefix + std::to_string(i))));
    EXPECT_EQ(checks.size(), std::size_t{count}) << "prefix \"" << prefix << '"';
  }
}

// The comparison reads short texts as overlapping words: a difference at any place of
// a text of any size up to and past sixteen bytes is seen.
TEST(NameTable, TextsDifferingAtAnyPlaceAreTold) {
  for (std::size_t size = 0; size <= 20; ++size) {
    std::string const text(size, 'a');
    EXPECT_TRUE(same_text(text, std::string(size, 'a'))) << size;
    EXPECT_FALSE(same_text(text, std::string(size + 1, 'a'))) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = text;
      other[at] = 'b';
      EXPECT_FALSE(same_text(text, other)) << "size " << size << ", at " << at;
    }
  }
}

// A caller that computed the hash while it read a name finds the same number as one that
// did not, and views of the text elsewhere are the same name.
TEST(NameTable, AGivenHashIsTheComputedOne) {
  NameTable names;
  std::string const texts[] = {"", "a", "<file>", "--verbose", "--initial-branch", "a-much-longer-command-name"};
  for (std::string const& text : texts) {
    std::string const copy = text;
    std::uint32_t const id = names.intern(copy, text_hash(copy));
    EXPECT_EQ(names.intern(text), id) << text;
    EXPECT_EQ(names.find(text, text_hash(text)), id) << text;
  }
  EXPECT_EQ(names.size(), std::size(texts));
}

TEST(OptionTable, NameAndValueRules) {
  NameTable names;
  OptionTable options(names);
  struct Case {
    std::string_view short_name, long_name;
    int argcount;
    value given;
    std::string_view name;
    value held;
  };
  Case const cases[] = {
      {"-v", "--verbose", 0, value(false), "--verbose", value(false)},
      {"-v", "", 0, value(false), "-v", value(false)},
      {"", "", 0, value(false), "", value(false)},
      {"-o", "", 1, value(false), "-o", value()},
      {"-o", "", 1, value("x"), "-o", value("x")},
      {"-o", "", 1, value(true), "-o", value(true)},
  };
  for (Case const& c : cases) {
    OptionEntry const& entry = options[options.add(c.short_name, c.long_name, c.argcount, c.given)];
    EXPECT_EQ(names[entry.name], c.name);
    EXPECT_EQ(entry.value, c.held);
    EXPECT_EQ(entry.node, none);
  }
}

TEST(OptionTable, FindsByLongNameShortNameAndPrefix) {
  NameTable names;
  OptionTable options(names);
  options.add("-v", "--verbose", 0, value(false));
  options.add("", "--version", 0, value(false));
  options.add("-v", "", 1, value());
  options.add("", "--all", 0, value(false));

  EXPECT_EQ(options.find_long("--verbose").first, 0u);
  EXPECT_EQ(options.find_long("--verbose").count, 1u);
  EXPECT_EQ(options.find_long("--verb").count, 0u) << "an exact look-up takes no prefix";
  EXPECT_EQ(find_short(options, "-v").first, 0u);
  EXPECT_EQ(find_short(options, "-v").count, 2u);
  EXPECT_EQ(find_short(options, "").count, 0u) << "empty names are not indexed";

  EXPECT_EQ(options.find_prefixed("--verb").first, 0u);
  EXPECT_EQ(options.find_prefixed("--verb").count, 1u);
  EXPECT_EQ(options.find_prefixed("--ver").count, 2u);
  EXPECT_EQ(options.find_prefixed("--").count, 2u) << "the count stops at two";
  EXPECT_EQ(options.find_prefixed("--b").count, 0u);
  EXPECT_EQ(options.long_names_matching("--ver", true), (std::vector<std::string>{"--verbose", "--version"}));

  // An entry added after the first prefix search is found by prefix too, and the first
  // in table order wins among several.
  options.add("", "--alpha", 0, value(false));
  EXPECT_EQ(options.find_prefixed("--alp").first, 4u);
  EXPECT_EQ(options.find_prefixed("--al").count, 2u);
  EXPECT_EQ(options.find_prefixed("--al").first, 3u);
}

// Letters are found by a table of every byte (here every other byte has an entry, and
// "a" two), and only names of one letter after one dash are letters; the table is
// empty again once released.
TEST(OptionTable, FindsShortNamesByLetter) {
  NameTable names;
  OptionTable options(names);
  TextStore texts;
  for (int c = 0; c < 256; c += 2) options.add(texts.keep(std::string{'-', static_cast<char>(c)}), "", 0, value(false));
  std::uint32_t const a = options.add("-a", "--also", 0, value(false));
  options.add("-a", "", 1, value());
  options.add("-", "", 0, value(false));
  options.add("-bc", "", 0, value(false));
  for (int c = 0; c < 256; ++c) {
    OptionTable::Found const found = options.find_letter(static_cast<char>(c));
    if (c == 'a') {
      EXPECT_EQ(found.first, a);
      EXPECT_EQ(found.count, 2u);
    } else {
      EXPECT_EQ(found.first, c % 2 == 0 ? static_cast<std::uint32_t>(c / 2) : none) << c;
      EXPECT_EQ(found.count, c % 2 == 0 ? 1u : 0u) << c;
    }
  }
  EXPECT_EQ(find_short(options, "-a").count, 2u);
  EXPECT_EQ(find_short(options, "-").count, 0u);
  EXPECT_EQ(find_short(options, "-bc").count, 0u);
  EXPECT_EQ(find_short(options, "b").count, 0u);
  options.release();
  EXPECT_EQ(options.find_letter('a').count, 0u);
  EXPECT_EQ(options.find_letter('\xfe').count, 0u);
}

// Long names keep being found while the table of long names grows past the room the
// names had, and a given hash finds what the computed one does.
TEST(OptionTable, FindsLongNamesWhileTheTablesGrow) {
  NameTable names;
  OptionTable options(names);
  TextStore texts;
  constexpr std::uint32_t count = 1000;
  for (std::uint32_t i = 0; i < count; ++i) {
    names.intern(texts.keep("<word" + std::to_string(i) + ">"));
    options.add("", texts.keep("--option-" + std::to_string(i)), 0, value(false));
  }
  options.add("", "--option-7", 1, value());
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string const name = "--option-" + std::to_string(i);
    OptionTable::Found const found = options.find_long(name, text_hash(name));
    EXPECT_EQ(found.first, i) << name;
    EXPECT_EQ(found.count, i == 7 ? 2u : 1u) << name;
  }
  EXPECT_EQ(options.find_long("<word3>").count, 0u) << "a name that is no option's long name";
  EXPECT_EQ(options.find_long("--option-").count, 0u);
}

TEST(Usage, LeavesAndBranches) {
  UsageBuilder b;
  auto const a = b.opt("-a");
  auto const x = b.arg("<x>");
  auto const shortcut = b.shortcut();
  auto const root = b.req({b.cmd("go"), b.optional({shortcut}), x, b.either({x, a})});
  EXPECT_EQ(dump(b.usage, root),
            "Required(Command(go, false), Optional(OptionsShortcut()), Argument(<x>, null), "
            "Either(Argument(<x>, null), Option(-a, , 0, false)))");
  EXPECT_EQ(b.usage.parents[x], 2u) << "one leaf in two places";
  EXPECT_EQ(b.usage.parents[a], 1u);
  b.usage.set_children(shortcut, {a});
  EXPECT_EQ(dump(b.usage, b.usage.children[b.usage.nodes[root].first + 1]), "Optional(OptionsShortcut(Option(-a, , 0, false)))");
  EXPECT_EQ(b.usage.parents[a], 2u);
  EXPECT_EQ(b.usage.leaves.size(), 3u);
}

}  // namespace
