// The option table of one parse: the options that the help text describes, then those
// that the usage and the argument vector add, with an index of their names.
#ifndef CORVEL_SRC_DOCOPT_USAGE_OPTION_TABLE_H
#define CORVEL_SRC_DOCOPT_USAGE_OPTION_TABLE_H

#include "docopt/usage/name_table.h"

#include <docopt/docopt_value.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docopt {

struct OptionEntry {
  // Made in place by the table, the default by make_value (moved once at most), and
  // nothing is cleared first.
  template <class MakeValue>
  OptionEntry(std::string_view short_name_, std::string_view long_name_, int argcount_, std::uint32_t name_,
              MakeValue const& make_value)
      : short_name(short_name_), long_name(long_name_), argcount(argcount_), value(make_value()), name(name_) {}

  std::string_view short_name;  // such as "-o"; empty when there is none
  std::string_view long_name;   // such as "--output"; empty when there is none
  int argcount;                 // 0 for a flag, 1 for an option with an argument
  std::uint32_t usage_mention = 0;  // when the usage grammar last named it (its serials)
  docopt::value value;          // the default; the usage's leaf of the entry takes it when made
  std::uint32_t name;           // the long name if there is one, else the short name
  std::uint32_t node = none;    // its leaf in the usage, made at its first mention
};

class OptionTable {
 public:
  explicit OptionTable(NameTable& names, Arena* arena = nullptr)
      : names_(names),
        entries_(ArenaAllocator<OptionEntry>(arena)),
        by_long_(arena),
        sorted_(ArenaAllocator<std::uint32_t>(arena)),
        later_(ArenaAllocator<NamedEntry>(arena)) {}
  OptionTable(OptionTable const&) = delete;
  OptionTable& operator=(OptionTable const&) = delete;

  // Appends an option and returns its entry. With an argument, the default false
  // becomes the empty value. The form with a hash takes text_hash of the name the
  // option goes by (the long name, or the short name when there is no long one) from a
  // caller that computed it while it read the name.
  std::uint32_t add(std::string_view short_name, std::string_view long_name, int argcount, docopt::value const& v) {
    return add(short_name, long_name, argcount, docopt::value(v));
  }
  std::uint32_t add(std::string_view short_name, std::string_view long_name, int argcount, docopt::value&& v) {
    return add(short_name, long_name, text_hash(long_name.empty() ? short_name : long_name), argcount, std::move(v));
  }
  std::uint32_t add(std::string_view short_name, std::string_view long_name, std::uint64_t name_hash, int argcount,
                    docopt::value&& v) {
    if (argcount != 0 && v.is_bool() && !v.as_bool()) v = docopt::value();
    return emplace(short_name, long_name, name_hash, argcount, [&v] { return std::move(v); });
  }
  // The same, with the default made in place by make_value, which the caller has made
  // give what the option takes (no false for an option with an argument). The names
  // must not lie in the table's own entries, which the addition may move.
  template <class MakeValue>
  std::uint32_t emplace(std::string_view const& short_name, std::string_view const& long_name, std::uint64_t name_hash,
                        int const& argcount, MakeValue const& make_value) {
    auto const entry = static_cast<std::uint32_t>(entries_.size());
    // The option goes by its long name, or else by its short one; a short name beside a
    // long one is only ever looked up by its letter, never by its number.
    std::uint32_t const name = names_.intern(long_name.empty() ? short_name : long_name, name_hash);
    entries_.emplace_back(short_name, long_name, argcount, name, make_value);
    if (!long_name.empty()) note_long(name, entry);
    note_short(short_name, entry);
    return entry;
  }

  struct Found {
    std::uint32_t first = none;  // the first entry in table order
    std::uint32_t count = 0;     // how many entries there are
  };
  Found find_long(std::string_view name) const { return find_long(name, text_hash(name)); }
  // The same, with text_hash(name) from the caller.
  Found find_long(std::string_view name, std::uint64_t hash) const {
    std::uint32_t const number = names_.find(name, hash);
    return number < by_long_.size() ? by_long_[number].found() : Found{};
  }
  // The entries with the short name "-" + letter. Other short names ("-", "-ab", a dash
  // and a tab and a word) are never looked up: a stack of short options names its
  // letters one at a time.
  Found find_letter(char letter) const {
    auto const c = static_cast<unsigned char>(letter);
    return (letter_seen_[c / 64] >> (c % 64) & 1) != 0 ? by_letter_[c].found() : Found{};
  }
  // The entries whose long name begins with prefix; count stops at 2. Logarithmic: a
  // sorted table of the long names is made at the first call, and later entries join it.
  Found find_prefixed(std::string_view prefix);

  // For errors: the long names of the entries with this long name, or (by_prefix)
  // beginning with it, in table order.
  std::vector<std::string> long_names_matching(std::string_view typed, bool by_prefix) const;

  OptionEntry const& operator[](std::uint32_t entry) const { return entries_[entry]; }
  OptionEntry& operator[](std::uint32_t entry) { return entries_[entry]; }
  std::size_t size() const noexcept { return entries_.size(); }
  void reserve(std::size_t count) { entries_.reserve(count); }
  NameTable const& names() const noexcept { return names_; }
  // Frees the entries and their index.
  void release() {
    docopt::release(entries_);
    by_long_.release();
    docopt::release(sorted_);
    for (std::uint64_t& word : letter_seen_) word = 0;
    later_.clear();
  }

  // How many of the first entries the help text describes (the rest were added).
  std::size_t described = 0;

 private:
  // The entries of one name. Zero bytes are "none", so that the table by name number
  // grows by plain zeroed memory.
  struct Count {
    std::uint32_t first;
    std::uint32_t count;
    Found found() const noexcept { return count == 0 ? Found{} : Found{first, count}; }
    void note(std::uint32_t entry) noexcept {
      if (count++ == 0) first = entry;
    }
  };
  void note_long(std::uint32_t name, std::uint32_t entry) {
    if (by_long_.size() <= name) grow_by_long(name);
    by_long_[name].note(entry);
    if (sorted_made_) join_sorted(entry);
  }
  void grow_by_long(std::uint32_t name);
  void join_sorted(std::uint32_t entry);
  void note_short(std::string_view short_name, std::uint32_t entry) noexcept {
    if (short_name.size() != 2 || short_name[0] != '-') return;
    auto const c = static_cast<unsigned char>(short_name[1]);
    std::uint64_t const bit = std::uint64_t{1} << (c % 64);
    if ((letter_seen_[c / 64] & bit) == 0) {
      letter_seen_[c / 64] |= bit;
      by_letter_[c] = Count{entry, 1};
    } else {
      by_letter_[c].note(entry);
    }
  }
  void sort_long_names();

  NameTable& names_;
  ArenaVector<OptionEntry> entries_;
  // By name number: the entries with that long name.
  ZeroedTable<Count> by_long_;
  // By letter: the entries with the short name "-" + letter, valid where the bit of the
  // letter in letter_seen_ is set (so that only the bits need clearing).
  std::uint64_t letter_seen_[4] = {};
  Count by_letter_[256];
  // The entries with a long name, by long name (then entry), as of the first prefix
  // search; entries added after it join `later_`.
  ArenaVector<std::uint32_t> sorted_;
  bool sorted_made_ = false;
  using NamedEntry = std::pair<std::string_view, std::uint32_t>;
  std::set<NamedEntry, std::less<NamedEntry>, ArenaAllocator<NamedEntry>> later_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_OPTION_TABLE_H
