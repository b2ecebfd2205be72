// The option table of one parse: the options that the help text describes, then those
// that the usage and the argument vector add, with an index of their names.
#ifndef CORVEL_SRC_DOCOPT_OPTION_TABLE_H
#define CORVEL_SRC_DOCOPT_OPTION_TABLE_H

#include "docopt/name_table.h"

#include <docopt/docopt_value.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace docopt {

struct OptionEntry {
  std::string_view short_name;  // such as "-o"; empty when there is none
  std::string_view long_name;   // such as "--output"; empty when there is none
  int argcount;                 // 0 for a flag, 1 for an option with an argument
  docopt::value value;          // the default
  std::uint32_t name;           // the long name if there is one, else the short name
  std::uint32_t node = none;    // its leaf in the usage, made at its first mention
};

class OptionTable {
 public:
  explicit OptionTable(NameTable& names, Arena* arena = nullptr)
      : names_(names),
        entries_(ArenaAllocator<OptionEntry>(arena)),
        by_long_(ArenaAllocator<Found>(arena)),
        by_short_(ArenaAllocator<Found>(arena)),
        sorted_(ArenaAllocator<std::uint32_t>(arena)) {}
  OptionTable(OptionTable const&) = delete;
  OptionTable& operator=(OptionTable const&) = delete;

  // Appends an option and returns its entry. With an argument, the default false
  // becomes the empty value.
  std::uint32_t add(std::string_view short_name, std::string_view long_name, int argcount, docopt::value v);

  struct Found {
    std::uint32_t first = none;  // the first entry in table order
    std::uint32_t count = 0;     // how many entries there are
  };
  Found find_long(std::string_view name) const { return find(by_long_, name); }
  Found find_short(std::string_view name) const { return find(by_short_, name); }
  // The entries whose long name begins with prefix; count stops at 2. Logarithmic: a
  // sorted table of the long names is made at the first call, and later entries join it.
  Found find_prefixed(std::string_view prefix);

  // For messages: the long names of the entries with this long name, or (by_prefix)
  // beginning with it, in table order, joined by ", ".
  std::string long_names_matching(std::string_view typed, bool by_prefix) const;

  OptionEntry const& operator[](std::uint32_t entry) const { return entries_[entry]; }
  OptionEntry& operator[](std::uint32_t entry) { return entries_[entry]; }
  std::size_t size() const noexcept { return entries_.size(); }
  void reserve(std::size_t count) {
    entries_.reserve(count);
    by_long_.reserve(2 * count);
    by_short_.reserve(2 * count);
  }
  NameTable const& names() const noexcept { return names_; }
  // Frees the entries and their index.
  void release() {
    docopt::release(entries_);
    docopt::release(by_long_);
    docopt::release(by_short_);
    docopt::release(sorted_);
    later_.clear();
  }

  // How many of the first entries the help text describes (the rest were added).
  std::size_t described = 0;

 private:
  static Found find_in(ArenaVector<Found> const& index, std::uint32_t name) {
    return name < index.size() ? index[name] : Found{};
  }
  Found find(ArenaVector<Found> const& index, std::string_view text) const {
    std::uint32_t const name = names_.find(text);
    return name == none ? Found{} : find_in(index, name);
  }
  static void note(ArenaVector<Found>& index, std::uint32_t name, std::uint32_t entry) {
    // Grown to all the room reserved (or twice its size): names come in increasing
    // numbers, and a resize per name costs more than the zeros.
    if (index.size() <= name) index.resize(std::max({std::size_t{name} + 1, 2 * index.size(), index.capacity()}));
    Found& found = index[name];
    if (found.count++ == 0) found.first = entry;
  }
  void sort_long_names();

  NameTable& names_;
  ArenaVector<OptionEntry> entries_;
  // By name number: the entries with that long (short) name.
  ArenaVector<Found> by_long_;
  ArenaVector<Found> by_short_;
  // The entries with a long name, by long name (then entry), as of the first prefix
  // search; entries added after it join `later_`.
  ArenaVector<std::uint32_t> sorted_;
  bool sorted_made_ = false;
  std::set<std::pair<std::string_view, std::uint32_t>> later_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_OPTION_TABLE_H
