// The reporting core of docopt::docopt, with its streams as parameters so that it can
// be tested without ending the process.
#ifndef CORVEL_SRC_DOCOPT_ENTRY_ENTRY_POINT_H
#define CORVEL_SRC_DOCOPT_ENTRY_ENTRY_POINT_H

#include <docopt/docopt.h>

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace docopt {

// Runs the parse. On success stores the result and returns no status; otherwise prints
// what the outcome calls for to out and err and returns the exit status to end with.
std::optional<int> parse_or_report(std::string const& doc, std::vector<std::string> const& argv, bool help,
                                   std::string const& version, bool options_first, std::ostream& out,
                                   std::ostream& err, std::map<std::string, value>& result);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_ENTRY_ENTRY_POINT_H
