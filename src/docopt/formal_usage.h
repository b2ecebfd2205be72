// The formal usage: the usage section rewritten as alternatives of the usage grammar.
#ifndef CORVEL_SRC_DOCOPT_FORMAL_USAGE_H
#define CORVEL_SRC_DOCOPT_FORMAL_USAGE_H

#include <string>
#include <string_view>

namespace docopt {

// "( prog a ) | ( prog b )" from a usage section: one parenthesised alternative per
// occurrence of the program name (the first word after the first colon).
std::string build_formal_usage(std::string_view section);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_FORMAL_USAGE_H
