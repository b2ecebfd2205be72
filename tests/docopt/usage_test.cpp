// The tables of the compiled usage: interned names, the option table and its index,
// and the nodes and leaves.
#include "docopt/usage.h"

#include "usage_builders.h"

#include <gtest/gtest.h>

#include <set>

namespace {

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
  EXPECT_EQ(options.find_short("-v").first, 0u);
  EXPECT_EQ(options.find_short("-v").count, 2u);
  EXPECT_EQ(options.find_short("").count, 0u) << "empty names are not indexed";

  EXPECT_EQ(options.find_prefixed("--verb").first, 0u);
  EXPECT_EQ(options.find_prefixed("--verb").count, 1u);
  EXPECT_EQ(options.find_prefixed("--ver").count, 2u);
  EXPECT_EQ(options.find_prefixed("--").count, 2u) << "the count stops at two";
  EXPECT_EQ(options.find_prefixed("--b").count, 0u);
  EXPECT_EQ(options.long_names_matching("--ver", true), "--verbose, --version");

  // An entry added after the first prefix search is found by prefix too, and the first
  // in table order wins among several.
  options.add("", "--alpha", 0, value(false));
  EXPECT_EQ(options.find_prefixed("--alp").first, 4u);
  EXPECT_EQ(options.find_prefixed("--al").count, 2u);
  EXPECT_EQ(options.find_prefixed("--al").first, 3u);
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
