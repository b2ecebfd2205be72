// The help text that a command reads, from a file, standard input or a script.
#include "commands.h"
#include "help_source.h"

#include <ostream>

namespace corvel::cli {

std::string load_help(HelpLocation const& location, std::istream& in) {
  std::string text = read_help_file(location.path, in);
  return location.from_script ? help_from_script(text) : text;
}

std::optional<std::string> load_help_or_report(HelpLocation const& location, Streams streams) {
  try {
    return load_help(location, streams.in);
  } catch (HelpSourceError const& error) {
    streams.err << error.what() << '\n';
    return std::nullopt;
  }
}

}  // namespace corvel::cli
