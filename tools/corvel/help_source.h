// Where a help text comes from: a file, standard input ("-"), or the leading comment
// block of a script, which is where shell authors keep it.
#ifndef CORVEL_TOOLS_CORVEL_HELP_SOURCE_H
#define CORVEL_TOOLS_CORVEL_HELP_SOURCE_H

#include <istream>
#include <stdexcept>
#include <string>

namespace corvel::cli {

// A help text could not be read; what() names the file and the reason.
class HelpSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole content of path, byte for byte; "-" reads all of in instead.
std::string read_help_file(std::string const& path, std::istream& in);

// The help text kept in a script's leading comment block: a first line starting with
// "#!" and the empty lines after it are skipped; then every line that starts with "#"
// contributes its text after the "#" (and after one space, when one follows), up to the
// first line that does not start with "#".
std::string help_from_script(std::string const& script);

// Names the source in messages: the path, or "standard input" for "-".
std::string help_source_name(std::string const& path);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_HELP_SOURCE_H
