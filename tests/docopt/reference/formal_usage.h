// A formal usage given as text ("( a ) | ( b )") read by the usage grammar, as tests of
// the grammar write their usages. Used only by tests and benchmarks.
#ifndef CORVEL_TESTS_DOCOPT_REFERENCE_FORMAL_USAGE_H
#define CORVEL_TESTS_DOCOPT_REFERENCE_FORMAL_USAGE_H

#include "docopt/usage/parse_usage_section.h"
#include "docopt/usage/usage.h"
#include "docopt/usage/usage_lexer.h"

#include <string>
#include <string_view>
#include <utility>

namespace docopt {

// The text becomes usage.formal, and what the cutting spills follows it there.
inline void parse_usage_pattern(Usage& usage, std::string formal_usage) {
  usage.formal = std::move(formal_usage);
  std::size_t const size = usage.formal.size();
  // Room for the spill, so that the text does not move under the lexer.
  usage.formal.reserve(2 * size + 1);
  UsageLexer lexer(UsageLexer::FormalText{}, std::string_view(usage.formal.data(), size), usage.formal, &usage.arena);
  parse_usage_tokens(usage, lexer);
}

}  // namespace docopt

#endif  // CORVEL_TESTS_DOCOPT_REFERENCE_FORMAL_USAGE_H
