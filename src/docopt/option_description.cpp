// Option::from_description: one option description of the help text, such as
// "-o FILE, --output=FILE  Where to write [default: out.txt]", read into an Option.
#include "docopt/pattern.h"
#include "docopt/scanners.h"

#include <string_view>

namespace docopt {

Option Option::from_description(std::string_view description) {
  std::string_view const text = description;
  // The names end at the first two consecutive spaces; the explanation, which alone
  // may hold the default, starts there.
  std::size_t const split = text.find("  ");
  std::string_view const names = text.substr(0, split);
  std::string_view const explanation = split == std::string_view::npos ? std::string_view() : text.substr(split);

  std::string short_name;
  std::string long_name;
  int argcount = 0;
  value v(false);

  auto tokens = scan::matches(scan::OptionTokenScanner(names));
  while (tokens.next()) {
    auto const& token = tokens.match();
    std::string_view const dashes = token[1].in(names);
    std::string_view const name = token[2].in(names);
    if (dashes.size() == 1) {
      short_name.assign(dashes).append(name);
    } else if (dashes.size() == 2) {
      long_name.assign(dashes).append(name);
    } else if (!name.empty()) {
      // An argument name: only its presence matters.
      argcount = 1;
    }
    if (token[3].empty()) break;
  }

  if (argcount == 1) {
    scan::DefaultScanner const defaults(explanation);
    scan::DefaultScanner::match_type found;
    if (defaults.search(0, 0, found)) v = value(std::string(found[1].in(explanation)));
  }
  return Option(std::move(short_name), std::move(long_name), argcount, std::move(v));
}

}  // namespace docopt
