// Where a help text comes from: a file, standard input ("-"), or a comment block of a
// script, which is where shell authors keep it.
#ifndef CORVEL_TOOLS_CORVEL_HELP_SOURCE_H
#define CORVEL_TOOLS_CORVEL_HELP_SOURCE_H

#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>

namespace corvel::cli {

// A help text could not be read; what() names the file and the reason.
class HelpSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest help text read: a larger one, or a source that does not end (/dev/zero),
// is refused rather than read until memory runs out.
inline constexpr std::size_t max_help_bytes = std::size_t{16} << 20;

// The whole content of path, byte for byte; "-" reads all of in instead. Throws
// HelpSourceError for a file that cannot be opened or read (a directory among them), a
// closed standard input, and a text of more than max_help_bytes.
std::string read_help_file(std::string const& path, std::istream& in);

// A help text taken from a script, and the line of the script its first line is on.
struct ScriptHelp {
  std::string text;
  std::size_t first_line = 1;
};

// The help text kept in a script's comments. A first line starting with "#!" is skipped.
// The comment blocks (runs of lines starting with "#") that follow, with blank lines
// between them, are searched for the first one that holds a usage heading ("usage:" in
// any case); without one, the first block is taken. A block ends at the first line that
// does not start with "#"; the search ends at the first line that is neither blank nor a
// comment. Each line of the block gives its text after the "#" (and after one space,
// when one follows).
ScriptHelp script_help(std::string const& script);

// The text of script_help.
std::string help_from_script(std::string const& script);

// Names the source in messages: the path, or "standard input" for "-".
std::string help_source_name(std::string const& path);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_HELP_SOURCE_H
