// Resolution of one option token, of the usage text or of the argument vector, into
// Option leaves: the typed name is looked up in the option list, and the option's
// argument is found in the token or in the token after it.
#ifndef CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H
#define CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H

#include "docopt/pattern.h"
#include "docopt/tokens.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docopt {

// A look-up table of the long and short names of an option list, so that resolving a
// name costs about one hash instead of a walk over the whole list, and finding the long
// names that begin with a typed prefix costs a search in a sorted table. The resolvers
// that take it keep it up to date with the entries they append; anyone else who appends
// to the list calls update(). Results are the same with it as without it.
class OptionNames {
 public:
  explicit OptionNames(std::vector<Option> const& options);

  // Takes in the entries appended to the list since the last call.
  void update(std::vector<Option> const& options);

  struct Found {
    std::size_t first = 0;  // position of the first entry with the name
    std::size_t count = 0;  // how many entries have it
  };
  Found find_long(std::vector<Option> const& options, std::string_view name) const;
  Found find_short(std::vector<Option> const& options, std::string_view name) const;

  // The entries whose long name begins with prefix: the first of them in list order
  // when there is only one, and their number, counted up to 2 (all that a resolver
  // needs to know is whether the prefix is unique).
  Found find_long_prefix(std::vector<Option> const& options, std::string_view prefix) const;

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;  // 0: an empty slot
  };
  using Table = std::vector<Slot>;
  using NameOf = std::string const& (Option::*)() const;

  static Found find(Table const& table, std::vector<Option> const& options, NameOf name_of, std::string_view name);
  void insert(Table& table, std::vector<Option> const& options, NameOf name_of, std::size_t position);
  void rebuild(std::vector<Option> const& options, std::size_t capacity);

  Table long_names_;
  Table short_names_;
  std::size_t indexed_ = 0;  // entries of the list taken in so far
  // The entries with a long name, in the byte order of their names and then by
  // position: the names with a prefix are a run of it. Those of the list as it was
  // given are sorted once; those appended later (by the usage or the argument vector)
  // go into a tree, at logarithmic cost each.
  std::vector<std::size_t> sorted_given_;
  std::set<std::pair<std::string, std::size_t>> sorted_appended_;
  std::size_t sorted_ = 0;  // entries of the list taken into the two so far
};

// The current token begins with "--" and is not "--". Returns one leaf. Long names may
// be abbreviated only in the argument vector, and only there does the leaf's value
// come from the occurrence. A name not in the list is appended to it.
// Throws Tokens::OptionError on a misuse.
PatternList parse_long_option(Tokens& tokens, std::vector<Option>& options);

// The current token begins with a single "-" and is not "-". Returns one leaf per
// letter of the stack, in order; an option with an argument ends the stack, taking the
// rest of the token or else the next token. Letters not in the list are appended to it
// and are visible to the letters after them. Throws Tokens::OptionError on a misuse.
PatternList parse_short_options(Tokens& tokens, std::vector<Option>& options);

// The same, looking names up in names (which must index options) and appending the
// leaves to out instead of returning them.
void parse_long_option(Tokens& tokens, std::vector<Option>& options, OptionNames& names, PatternList& out);
void parse_short_options(Tokens& tokens, std::vector<Option>& options, OptionNames& names, PatternList& out);

// In the usage a leaf is an exact copy of its list entry (entries never change once
// appended), so a usage can share one leaf per entry instead of copying the entry at
// every mention. The leaf is made at the first mention, which is the one that
// unification of equal nodes would keep, and hashed once.
class UsageOptionLeaves {
 public:
  struct Made {
    std::shared_ptr<Pattern> leaf;
    std::uint64_t hash = 0;
  };
  Made const& of(std::vector<Option> const& options, std::size_t entry);

 private:
  std::vector<Made> by_entry_;
};

// The same as the two above for a usage (tokens not over the argument vector), appending
// each leaf to out and its hash to hashes.
void parse_long_option(Tokens& tokens, std::vector<Option>& options, OptionNames& names, PatternList& out,
                       UsageOptionLeaves& leaves, std::vector<std::uint64_t>& hashes);
void parse_short_options(Tokens& tokens, std::vector<Option>& options, OptionNames& names, PatternList& out,
                         UsageOptionLeaves& leaves, std::vector<std::uint64_t>& hashes);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_OPTION_RESOLUTION_H
