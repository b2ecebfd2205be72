// Option resolution. Leaves are copies of the list entries, never aliases, so the values
// set from an occurrence do not reach the option list.
#include "docopt/option_resolution.h"

#include "docopt/string_utils.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace docopt {

namespace {

// A next token that cannot be an option's argument: none left (peek gives the empty
// string then), an empty one, or the "--" that ends the options.
bool unusable_as_argument(std::string const& next) { return next.empty() || std::string_view(next) == "--"; }

// FNV-1a: the names are short, and this is cheaper on them than the library's hash.
std::uint64_t name_hash(std::string_view name) noexcept {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
}

// The entries that a long option token names: the first, and how many there are. The
// message for several lists them all, and only then are they collected.
struct Candidates {
  Option const* first = nullptr;
  std::size_t count = 0;
};

Candidates exact_long_candidates(std::vector<Option> const& options, OptionNames const* names,
                                 std::string const& typed) {
  if (names) {
    OptionNames::Found const found = names->find_long(options, typed);
    return Candidates{found.count ? &options[found.first] : nullptr, found.count};
  }
  Candidates c;
  for (auto const& entry : options)
    if (entry.long_name() == typed && c.count++ == 0) c.first = &entry;
  return c;
}

Candidates prefix_candidates(std::vector<Option> const& options, OptionNames const* names,
                             std::string const& typed) {
  if (names) {
    OptionNames::Found const found = names->find_long_prefix(options, typed);
    return Candidates{found.count ? &options[found.first] : nullptr, found.count};
  }
  Candidates c;
  for (auto const& entry : options)
    if (!entry.long_name().empty() && starts_with(entry.long_name(), typed) && c.count++ == 0) c.first = &entry;
  return c;
}

// The leaf of an occurrence in the argument vector: the entry's names and argument count
// with the occurrence's value. The entry's default is not copied only to be replaced.
std::shared_ptr<Option> occurrence_leaf(Option const& entry, value occurrence) {
  return std::make_shared<Option>(entry.short_name(), entry.long_name(), entry.argcount(), std::move(occurrence));
}

// The value an occurrence in the argument vector gives: its argument, or true for a flag.
value occurrence_value(value argument) { return argument ? std::move(argument) : value(true); }

// Where the leaves go: out, and, for a usage read with shared leaves, their hashes too.
struct Sink {
  PatternList& out;
  UsageOptionLeaves* leaves = nullptr;
  std::vector<std::uint64_t>* hashes = nullptr;

  // The leaf of a usage mention of an entry: the entry's shared leaf when there is one,
  // otherwise a copy made from scratch.
  void push_usage_leaf(std::vector<Option> const& options, std::size_t entry) {
    if (!leaves) {
      out.push_back(std::make_shared<Option>(options[entry]));
      return;
    }
    UsageOptionLeaves::Made const& made = leaves->of(options, entry);
    out.push_back(made.leaf);
    hashes->push_back(made.hash);
  }
};

std::size_t entry_of(std::vector<Option> const& options, Option const* entry) {
  return static_cast<std::size_t>(entry - options.data());
}

void resolve_long(Tokens& tokens, std::vector<Option>& options, OptionNames* names, Sink sink) {
  std::string const token = tokens.take();
  std::size_t const equals = token.find('=');
  bool const has_equals = equals != std::string::npos;
  std::string const typed = token.substr(0, equals);
  value argument = has_equals ? value(token.substr(equals + 1)) : value();

  Candidates candidates = exact_long_candidates(options, names, typed);
  // An exact name wins over abbreviations, so the prefix search only runs without one.
  bool const by_prefix = candidates.count == 0 && tokens.parsing_arguments();
  if (by_prefix) candidates = prefix_candidates(options, names, typed);

  if (candidates.count > 1) {
    std::string message = "'" + typed + "' is not a unique prefix: ";
    bool first = true;
    for (auto const& entry : options) {
      bool const named = by_prefix ? !entry.long_name().empty() && starts_with(entry.long_name(), typed)
                                   : entry.long_name() == typed;
      if (!named) continue;
      if (!first) message += ", ";
      message += entry.long_name();
      first = false;
    }
    throw Tokens::OptionError(message);
  }

  if (candidates.count == 0) {
    int const argcount = has_equals ? 1 : 0;
    options.emplace_back("", typed, argcount, value(false));
    if (names) names->update(options);
    if (!tokens.parsing_arguments()) return sink.push_usage_leaf(options, options.size() - 1);
    sink.out.push_back(occurrence_leaf(options.back(), argcount == 1 ? std::move(argument) : value(true)));
    return;
  }

  Option const& entry = *candidates.first;
  if (entry.argcount() == 0) {
    if (has_equals) throw Tokens::OptionError(entry.long_name() + " must not have an argument");
  } else if (!has_equals) {
    if (unusable_as_argument(tokens.peek())) throw Tokens::OptionError(entry.long_name() + " requires an argument");
    argument = value(tokens.take());
  }
  if (!tokens.parsing_arguments()) return sink.push_usage_leaf(options, entry_of(options, &entry));
  sink.out.push_back(occurrence_leaf(entry, occurrence_value(std::move(argument))));
}

void resolve_short(Tokens& tokens, std::vector<Option>& options, OptionNames* names, Sink sink) {
  std::string const token = tokens.take();
  std::size_t position = 1;  // past the "-"
  while (position < token.size()) {
    std::string const short_name{'-', token[position]};
    ++position;

    // Counted and picked before anything is appended: appending may move the entries.
    Option const* candidate = nullptr;
    std::size_t count = 0;
    if (names) {
      OptionNames::Found const found = names->find_short(options, short_name);
      count = found.count;
      if (count != 0) candidate = &options[found.first];
    } else {
      for (auto const& entry : options) {
        if (entry.short_name() != short_name) continue;
        if (count++ == 0) candidate = &entry;
      }
    }
    if (count > 1)
      throw Tokens::OptionError(short_name + " is specified ambiguously " + std::to_string(count) + " times");

    if (!candidate) {
      options.emplace_back(short_name, "", 0, value(false));
      if (names) names->update(options);
      if (!tokens.parsing_arguments()) {
        sink.push_usage_leaf(options, options.size() - 1);
        continue;
      }
      sink.out.push_back(occurrence_leaf(options.back(), value(true)));
      continue;
    }

    value argument;
    if (candidate->argcount() != 0) {
      if (position == token.size()) {
        if (unusable_as_argument(tokens.peek())) throw Tokens::OptionError(short_name + " requires an argument");
        argument = value(tokens.take());
      } else {
        argument = value(token.substr(position));
        position = token.size();
      }
    }
    if (!tokens.parsing_arguments()) {
      sink.push_usage_leaf(options, entry_of(options, candidate));
      continue;
    }
    sink.out.push_back(occurrence_leaf(*candidate, occurrence_value(std::move(argument))));
  }
}

}  // namespace

// ---- the look-up table -----------------------------------------------------------------

OptionNames::OptionNames(std::vector<Option> const& options) {
  for (std::size_t i = 0; i < options.size(); ++i)
    if (!options[i].long_name().empty()) sorted_given_.push_back(i);
  std::sort(sorted_given_.begin(), sorted_given_.end(), [&options](std::size_t a, std::size_t b) {
    int const order = options[a].long_name().compare(options[b].long_name());
    return order < 0 || (order == 0 && a < b);
  });
  sorted_ = options.size();
  rebuild(options, 16);
}

void OptionNames::rebuild(std::vector<Option> const& options, std::size_t capacity) {
  long_names_.assign(capacity, Slot{});
  short_names_.assign(capacity, Slot{});
  indexed_ = 0;
  update(options);
}

void OptionNames::update(std::vector<Option> const& options) {
  // At most half full, so that every probe ends soon at an empty slot.
  if (2 * (options.size() + 1) > long_names_.size()) {
    std::size_t capacity = long_names_.size();
    while (2 * (options.size() + 1) > capacity) capacity *= 2;
    if (indexed_ != 0) {
      rebuild(options, capacity);
      return;
    }
    long_names_.assign(capacity, Slot{});
    short_names_.assign(capacity, Slot{});
  }
  for (; indexed_ < options.size(); ++indexed_) {
    insert(long_names_, options, &Option::long_name, indexed_);
    insert(short_names_, options, &Option::short_name, indexed_);
  }
  for (; sorted_ < options.size(); ++sorted_)
    if (!options[sorted_].long_name().empty()) sorted_appended_.emplace(options[sorted_].long_name(), sorted_);
}

void OptionNames::insert(Table& table, std::vector<Option> const& options, NameOf name_of, std::size_t position) {
  std::string const& name = (options[position].*name_of)();
  if (name.empty()) return;  // never looked up
  std::uint64_t const h = name_hash(name);
  std::size_t const mask = table.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
    Slot& slot = table[i];
    if (slot.count == 0) {
      slot = Slot{h, static_cast<std::uint32_t>(position), 1};
      return;
    }
    if (slot.hash == h && (options[slot.first].*name_of)() == name) {
      ++slot.count;
      return;
    }
  }
}

OptionNames::Found OptionNames::find(Table const& table, std::vector<Option> const& options, NameOf name_of,
                                     std::string_view name) {
  std::uint64_t const h = name_hash(name);
  std::size_t const mask = table.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
    Slot const& slot = table[i];
    if (slot.count == 0) return Found{};
    if (slot.hash == h && (options[slot.first].*name_of)() == name) return Found{slot.first, slot.count};
  }
}

OptionNames::Found OptionNames::find_long(std::vector<Option> const& options, std::string_view name) const {
  return find(long_names_, options, &Option::long_name, name);
}

OptionNames::Found OptionNames::find_long_prefix(std::vector<Option> const& options, std::string_view prefix) const {
  // Each run of names with the prefix starts at the first name not less than it;
  // within a name, entries go by position. Of the two runs, the given entries come
  // first in the list.
  Found found;
  auto const note = [&found](std::size_t position) {
    if (found.count++ == 0) found.first = position;
  };
  auto const name_of = [&options](std::size_t position) -> std::string const& { return options[position].long_name(); };
  auto given = std::lower_bound(sorted_given_.begin(), sorted_given_.end(), prefix,
                                [&name_of](std::size_t position, std::string_view p) { return name_of(position) < p; });
  for (; given != sorted_given_.end() && found.count < 2 && starts_with(name_of(*given), prefix); ++given) note(*given);
  for (auto it = sorted_appended_.lower_bound({std::string(prefix), 0});
       it != sorted_appended_.end() && found.count < 2 && starts_with(it->first, prefix); ++it)
    note(it->second);
  return found;
}

OptionNames::Found OptionNames::find_short(std::vector<Option> const& options, std::string_view name) const {
  return find(short_names_, options, &Option::short_name, name);
}

// ---- the resolvers ---------------------------------------------------------------------

PatternList parse_long_option(Tokens& tokens, std::vector<Option>& options) {
  PatternList result;
  resolve_long(tokens, options, nullptr, Sink{result});
  return result;
}

PatternList parse_short_options(Tokens& tokens, std::vector<Option>& options) {
  PatternList result;
  resolve_short(tokens, options, nullptr, Sink{result});
  return result;
}

void parse_long_option(Tokens& tokens, std::vector<Option>& options, OptionNames& names, PatternList& out) {
  resolve_long(tokens, options, &names, Sink{out});
}

void parse_short_options(Tokens& tokens, std::vector<Option>& options, OptionNames& names, PatternList& out) {
  resolve_short(tokens, options, &names, Sink{out});
}

void parse_long_option(Tokens& tokens, std::vector<Option>& options, OptionNames& names, PatternList& out,
                       UsageOptionLeaves& leaves, std::vector<std::uint64_t>& hashes) {
  resolve_long(tokens, options, &names, Sink{out, &leaves, &hashes});
}

void parse_short_options(Tokens& tokens, std::vector<Option>& options, OptionNames& names, PatternList& out,
                         UsageOptionLeaves& leaves, std::vector<std::uint64_t>& hashes) {
  resolve_short(tokens, options, &names, Sink{out, &leaves, &hashes});
}

UsageOptionLeaves::Made const& UsageOptionLeaves::of(std::vector<Option> const& options, std::size_t entry) {
  if (by_entry_.size() < options.size()) by_entry_.resize(options.size());
  Made& made = by_entry_[entry];
  if (!made.leaf) {
    auto leaf = std::make_shared<Option>(options[entry]);
    made.hash = leaf->hash();
    made.leaf = std::move(leaf);
  }
  return made;
}

}  // namespace docopt
