// fill_options_shortcuts. An option the pattern holds has its leaf already; an option
// equal to one of those is one of its duplicate descriptions, which resolution would
// have refused as ambiguous, so "not in the pattern" is "without a leaf yet".
#include "docopt/usage/fill_options_shortcuts.h"

#include <functional>

namespace docopt {

namespace {

std::uint64_t hash_of(OptionEntry const& entry) {
  std::uint64_t h = text_hash(entry.short_name);
  h = hash_combine(h, text_hash(entry.long_name));
  h = hash_combine(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(entry.argcount)));
  return hash_combine(h, std::hash<value>()(entry.value));
}

bool equal(OptionEntry const& a, OptionEntry const& b) {
  return a.short_name == b.short_name && a.long_name == b.long_name && a.argcount == b.argcount &&
         a.value == b.value;
}

}  // namespace

void fill_options_shortcuts(Usage& usage) {
  if (usage.shortcut == none) return;
  OptionTable& options = usage.options;
  IdIndex seen;
  seen.reserve(options.described);
  std::vector<std::uint32_t> missing;
  missing.reserve(options.described);
  for (std::uint32_t e = 0; e < options.described; ++e) {
    if (options[e].node != none) continue;
    std::uint64_t const h = hash_of(options[e]);
    if (seen.find(h, [&](std::uint32_t other) { return equal(options[other], options[e]); }) != none) continue;
    seen.insert(h, e);
    options[e].node = usage.add_leaf(Kind::Option, options[e].name, e, options[e].value);
    missing.push_back(options[e].node);
  }
  usage.set_children(usage.shortcut, missing);
}

}  // namespace docopt
