// mark_repeated_leaves against the enumeration of every way through the pattern, on
// generated trees: shared nodes, empty groups (an empty alternative drops every way
// through it), nested repetitions and every kind of leaf value. The trees are made in
// the reference model and compiled into a usage with the same sharing.
#include "docopt/common/parse_error.h"
#include "docopt/usage/mark_repeated_leaves.h"
#include "docopt/usage/tokens.h"
#include "docopt/usage/parse_usage_section.h"
#include "grouped_usage_generator.h"
#include "pattern_oracle.h"
#include "usage_builders.h"

#include <gtest/gtest.h>

#include <docopt/docopt.h>

#include <random>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

using namespace oracle;
using docopt::Usage;

using StringList = std::vector<std::string>;

// One leaf of each interesting kind; the collecting rule and the class rules each meet
// values of every kind.
std::shared_ptr<Pattern> make_leaf(int kind) {
  switch (kind) {
    case 0: return arg("<a>");
    case 1: return arg("<s>", value("x  y"));
    case 2: return arg("<l>", value(StringList{"k"}));
    case 3: return cmd("go");
    case 4: return cmd("up", value(true));
    case 5: return opt("-f");
    case 6: return opt("-c", 0, value("p q"));
    case 7: return opt("--opt", 1, value());
    case 8: return opt("--def", 1, value(" a  b "));
    case 9: return opt("--sp", 1, value("   "));
    case 10: return opt2("-l", "--list", 1, value(StringList{"x", "y"}));
    case 11: return arg("<n>", value(7L));
    default: return opt("-n", 0, value(2L));
  }
}
constexpr int leaf_kinds = 13;

class TreeGenerator {
 public:
  explicit TreeGenerator(unsigned seed) : random_(seed) {
    int const pool_size = pick(2, 5);
    for (int i = 0; i < pool_size; ++i) pool_.push_back(make_leaf(pick(0, leaf_kinds - 1)));
  }

  std::shared_ptr<Pattern> root() { return make_branch(pick(0, 4), 4, pick(0, 4)); }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }

  std::shared_ptr<Pattern> node(int room) {
    // Reuse a finished node that fits in the room left: the same object in two places.
    if (!finished_.empty() && chance(20)) {
      auto const& [shared, height] = finished_[static_cast<std::size_t>(pick(0, int(finished_.size()) - 1))];
      if (height <= room) return shared;
    }
    if (room == 0 || chance(45)) {
      if (chance(80)) return pool_[static_cast<std::size_t>(pick(0, int(pool_.size()) - 1))];
      return make_leaf(pick(0, leaf_kinds - 1));  // equal to a pooled leaf, maybe, but another object
    }
    return make_branch(pick(0, 4), room, pick(0, 3));
  }

  std::shared_ptr<Pattern> make_branch(int kind, int room, int size) {
    PatternList children;
    int height = 0;
    for (int i = 0; i < size; ++i) {
      children.push_back(node(room - 1));
      height = std::max(height, height_of(children.back()));
    }
    std::shared_ptr<Pattern> made;
    switch (kind) {
      case 0: made = req(std::move(children)); break;
      case 1: made = optional(std::move(children)); break;
      case 2: made = shortcut(std::move(children)); break;
      case 3: made = one_or_more(std::move(children)); break;
      default: made = either(std::move(children)); break;
    }
    finished_.emplace_back(made, height + 1);
    heights_[made.get()] = height + 1;
    return made;
  }

  int height_of(std::shared_ptr<Pattern> const& p) const {
    auto const found = heights_.find(p.get());
    return found == heights_.end() ? 0 : found->second;
  }

  std::mt19937 random_;
  PatternList pool_;
  std::vector<std::pair<std::shared_ptr<Pattern>, int>> finished_;
  std::unordered_map<Pattern const*, int> heights_;
};

// A copy of a tree with the same sharing: a node reached along several paths is copied
// once.
std::shared_ptr<Pattern> clone(std::shared_ptr<Pattern> const& node,
                               std::unordered_map<Pattern const*, std::shared_ptr<Pattern>>& copies) {
  auto const known = copies.find(node.get());
  if (known != copies.end()) return known->second;
  std::shared_ptr<Pattern> copy;
  copy = std::make_shared<Pattern>(*node);
  for (auto& child : copy->children) child = clone(child, copies);
  copies.emplace(node.get(), copy);
  return copy;
}

std::shared_ptr<Pattern> clone(std::shared_ptr<Pattern> const& root) {
  std::unordered_map<Pattern const*, std::shared_ptr<Pattern>> copies;
  return clone(root, copies);
}

// The tree as a compiled usage: one node per object, so shared objects stay shared.
class Compiler {
 public:
  explicit Compiler(docopt_test::UsageBuilder& builder) : b_(builder) {}

  std::uint32_t node(std::shared_ptr<Pattern> const& p) {
    auto const known = made_.find(p.get());
    if (known != made_.end()) return known->second;
    std::uint32_t id = 0;
    switch (p->kind) {
      case Kind::Argument: id = b_.arg(p->name, p->v); break;
      case Kind::Command: id = b_.cmd(p->name, p->v); break;
      case Kind::Option: id = b_.opt2(p->short_name, p->long_name, p->argcount, p->v); break;
      default: {
        docopt_test::NodeList children;
        for (auto const& child : p->children) children.push_back(node(child));
        id = b_.usage.add_branch(static_cast<docopt::Kind>(p->kind), children.data(), children.size());
      }
    }
    made_.emplace(p.get(), id);
    return id;
  }

 private:
  docopt_test::UsageBuilder& b_;
  std::unordered_map<Pattern const*, std::uint32_t> made_;
};

// Number of ways through a node and the length of the longest, to keep the enumeration
// small.
struct Size {
  double ways;
  double length;
};

Size size_of(Pattern const& node) {
  if (!node.is_branch()) return {1, 1};
  bool const choice = node.kind == Kind::Either;
  Size total{choice ? 0.0 : 1.0, 0};
  for (auto const& child : node.children) {
    Size const part = size_of(*child);
    if (choice) {
      total.ways += part.ways;
      total.length = std::max(total.length, part.length);
    } else {
      total.ways *= part.ways;
      total.length += part.length;
    }
  }
  if (node.kind == Kind::OneOrMore) total = {total.ways * total.ways, total.length * 2};
  return total;
}

void gather(Pattern& node, std::vector<Pattern*>& out) {
  if (!node.is_branch()) return out.push_back(&node);
  for (auto const& child : node.children) gather(*child, out);
}

std::string leaf_values(Pattern& root) {
  std::vector<Pattern*> leaves;
  gather(root, leaves);
  std::string text;
  for (Pattern* leaf : leaves) text += value_text(leaf->v) + ' ';
  return text;
}

// One tree marked both ways. Half the trees are unified first, as the grammar makes
// equal nodes one; the other half keep distinct equal leaves, which count separately.
struct Marked {
  std::string compiled;                    // the usage's marks, dumped
  std::string expected;                    // the enumeration's
  std::string before;                      // the tree as generated
  std::shared_ptr<Pattern> by_enumeration;
  bool changed;                            // marking changed a leaf value
};

Marked mark_both_ways(std::shared_ptr<Pattern> const& tree, bool unify_first) {
  auto const by_enumeration = clone(tree);
  auto const compiled = clone(tree);
  std::string const before = dump(*compiled);
  if (unify_first) {
    unify(*by_enumeration);
    unify(*compiled);
  }
  std::string const unmarked = leaf_values(*by_enumeration);
  docopt_test::UsageBuilder builder;
  std::uint32_t const root = Compiler(builder).node(compiled);
  mark_repeated_leaves_by_enumeration(*by_enumeration);
  docopt::mark_repeated_leaves(builder.usage, root);
  std::string const got = docopt_test::dump(builder.usage, root);
  std::string const expected = dump(*by_enumeration);
  return Marked{got, expected, before, by_enumeration, leaf_values(*by_enumeration) != unmarked};
}

// Marks the trees that tree_of makes from seeds 1, 2, ... both ways until wanted of them
// were small enough to enumerate, handing each outcome to seen; stops at the first
// disagreement. Gives how many were compared.
template <class TreeOf, class Seen>
int compare_marks(int wanted, TreeOf tree_of, Seen seen) {
  int compared = 0;
  for (unsigned seed = 1; compared < wanted && seed < 100000; ++seed) {
    std::shared_ptr<Pattern> const tree = tree_of(seed);
    Size const size = size_of(*tree);
    if (size.ways * size.length > 4000) continue;

    bool const unify_first = seed % 2 == 0;
    Marked const marked = mark_both_ways(tree, unify_first);
    EXPECT_EQ(marked.compiled, marked.expected)
        << "seed " << seed << ", unified " << unify_first << ": " << marked.before;
    if (marked.compiled != marked.expected) break;
    ++compared;
    seen(marked);
  }
  return compared;
}

TEST(MarkRepeatedLeaves, AgreesWithTheEnumerationOfEveryWay) {
  int with_marks = 0;
  int with_choices_only = 0;  // trees where a leaf stands twice, but never twice in one way
  int const compared = compare_marks(
      6000, [](unsigned seed) { return TreeGenerator(seed).root(); },
      [&](Marked const& marked) {
        if (marked.changed) {
          ++with_marks;
          return;
        }
        std::vector<Pattern*> leaves;
        gather(*marked.by_enumeration, leaves);
        std::unordered_set<Pattern*> const distinct(leaves.begin(), leaves.end());
        if (distinct.size() < leaves.size()) ++with_choices_only;
      });
  EXPECT_GE(compared, 6000);
  // The generated trees exercise both outcomes.
  EXPECT_GT(with_marks, 1000);
  EXPECT_GT(with_choices_only, 100);
}

// The same on usages of several lines as the grammar shapes them, a Required root
// holding one Either of the lines, which marking takes line by line. Lines drawn from
// one generator share leaves and whole nodes, as equal parts of different lines do.
TEST(MarkRepeatedLeaves, AgreesWithTheEnumerationOnUsageLines) {
  int with_marks = 0;
  auto const usage_of = [](unsigned seed) {
    TreeGenerator generator(seed);
    PatternList lines;
    for (unsigned i = 0; i < 2 + seed % 3; ++i) lines.push_back(generator.root());
    return req({either(std::move(lines))});
  };
  int const compared = compare_marks(3000, usage_of, [&](Marked const& marked) { with_marks += marked.changed; });
  EXPECT_GE(compared, 3000);
  EXPECT_GT(with_marks, 500);
}

// Usage sections read by the grammar, which tells marking when no way through a line
// names a leaf twice: marked so, and by the general marking of the same usage (the
// tests above check that one against the enumeration), they agree. The pieces name
// one option two ways ("-v", "--verbose", "--verb") and put the same leaves in
// alternatives, repetitions and lines of their own.
bool read_section(Usage& usage, std::string const& section) {
  usage.options.add("-v", "--verbose", 0, docopt::value(false));
  usage.options.add("-o", "--out", 1, docopt::value("a b"));
  try {
    docopt::parse_usage_section(usage, section);
    return true;
  } catch (docopt::ParseError const&) {
    return false;
  }
}

TEST(MarkRepeatedLeaves, TheGrammarsWordAgreesWithTheGeneralMarking) {
  static std::vector<std::string> const pieces = {
      " a", " b", " <x>", " -v", " --verbose", " --verb", " -vv", " -o x", " --out=<f>", " -q", " (", " )", " [",
      " ]", " |", "...", "\n  prog", " [options]"};
  std::mt19937_64 random(0x3a7c);
  int compared = 0;
  int by_the_grammar = 0;
  int marked_by_the_grammar = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string section = "usage: prog";
    for (std::size_t count = 1 + random() % 14; count > 0; --count) section += pieces[random() % pieces.size()];
    Usage told;
    Usage general;
    if (!read_section(told, section)) continue;
    ASSERT_TRUE(read_section(general, section)) << section;
    general.leaves_once_per_line = false;
    std::string const unmarked = docopt_test::dump(told, told.root);
    docopt::mark_repeated_leaves(told);
    docopt::mark_repeated_leaves(general);
    std::string const marked = docopt_test::dump(told, told.root);
    ASSERT_EQ(marked, docopt_test::dump(general, general.root)) << section;
    ++compared;
    if (told.leaves_once_per_line) {
      ++by_the_grammar;
      marked_by_the_grammar += marked != unmarked;
    }
  }
  EXPECT_GT(compared, 4000);
  EXPECT_GT(by_the_grammar, 1000);
  EXPECT_GT(marked_by_the_grammar, 150);
  EXPECT_LT(by_the_grammar, compared) << "some lines name a leaf twice";
}

// A compiled usage as a tree of the reference model, unmarked: one object per node, so
// the grammar's sharing stays.
std::shared_ptr<Pattern> model_of(Usage const& usage, std::uint32_t id,
                                  std::unordered_map<std::uint32_t, std::shared_ptr<Pattern>>& made) {
  auto const known = made.find(id);
  if (known != made.end()) return known->second;
  docopt::Node const& node = usage.nodes[id];
  std::shared_ptr<Pattern> p;
  if (!docopt::is_branch(node.kind)) {
    docopt::Leaf const& leaf = usage.leaf_of(node);
    if (leaf.kind == docopt::Kind::Option) {
      docopt::OptionEntry const& o = usage.options[leaf.option];
      p = opt2(std::string(o.short_name), std::string(o.long_name), o.argcount, leaf.value);
      p->v = leaf.value;
    } else {
      p = oracle::leaf(static_cast<Kind>(leaf.kind), std::string(usage.name(leaf.name)), leaf.value);
    }
  } else {
    PatternList children;
    for (std::uint32_t i = 0; i < node.count; ++i) children.push_back(model_of(usage, usage.children[node.first + i], made));
    p = branch(static_cast<Kind>(node.kind), std::move(children));
  }
  made.emplace(id, p);
  return p;
}

// Usage sections in which the program name also stands inside brackets: there it splits
// only its group into alternatives, and what follows the group belongs to both. The
// grammar's word on the lines, and the marking it allows, must hold for them too, so
// the marks are compared with the enumeration of the ways through the same tree.
std::vector<std::string> const kGroupedWords = {" a", " go", " <x>", " -v", " --verbose", " -o x", " --out=<f>", " -q"};

TEST(MarkRepeatedLeaves, AProgramNameInsideBracketsSplitsOnlyItsGroup) {
  std::mt19937_64 random(0x9a11);
  docopt_test::GroupedUsageGenerator generator(random, kGroupedWords);
  int compared = 0;
  int inside = 0;          // with a program name inside brackets
  int marked_inside = 0;   // ... that marking changed
  int told_inside = 0;     // ... that the grammar said name no leaf twice in a line
  for (int i = 0; i < 20000; ++i) {
    std::string const section = generator.section();
    bool const program_name_inside = generator.program_name_inside();
    Usage usage;
    if (!read_section(usage, section)) continue;
    std::unordered_map<std::uint32_t, std::shared_ptr<Pattern>> made;
    std::shared_ptr<Pattern> const model = model_of(usage, usage.root, made);
    Size const size = size_of(*model);
    if (size.ways * size.length > 4000) continue;
    std::string const unmarked = dump(*model);
    mark_repeated_leaves_by_enumeration(*model);
    docopt::mark_repeated_leaves(usage);
    std::string const marked = docopt_test::dump(usage, usage.root);
    ASSERT_EQ(marked, dump(*model)) << section << "\ngrammar's word: no leaf named twice in a line = "
                                    << usage.leaves_once_per_line;
    ++compared;
    if (!program_name_inside) continue;
    ++inside;
    marked_inside += marked != unmarked;
    told_inside += usage.leaves_once_per_line;
  }
  EXPECT_GT(compared, 10000);
  EXPECT_GT(inside, 3000);
  EXPECT_GT(marked_inside, 500);
  EXPECT_GT(told_inside, 500) << "the grammar's shortcut is taken for some of them";
}

// The reference model itself: the listing of ways, and which of equal nodes unification
// keeps (the first met: children before their branch, earlier before later).
TEST(PatternOracle, ListsEveryWay) {
  auto const a = cmd("a");
  auto const b = cmd("b");
  auto const ways = expand_alternatives({either({a, b}), one_or_more({a}), either({}), optional({b})});
  EXPECT_TRUE(ways.empty()) << "an empty alternative drops every way";
  auto const two = expand_alternatives({either({a, b}), one_or_more({a})});
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], (PatternList{a, a, a}));
  EXPECT_EQ(two[1], (PatternList{a, a, b})) << "an opened branch moves to the front";
}

TEST(PatternOracle, UnificationKeepsTheFirstMetNode) {
  auto const first = cmd("a");
  auto const second = cmd("a");
  auto const inner = req({second});
  auto const root = req({inner, first, req({cmd("a")})});
  unify(*root);
  EXPECT_EQ(inner->children[0], second);
  EXPECT_EQ(root->children[1], second);
  EXPECT_EQ(root->children[2], inner) << "an equal branch met later becomes the earlier one";
}

}  // namespace
