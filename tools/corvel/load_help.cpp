// The help text that a command reads, from a file, standard input or a script.
#include "commands.h"
#include "help_source.h"

#include <ostream>
#include <utility>

namespace corvel::cli {

LoadedHelp load_help(HelpLocation const& location, std::istream& in) {
  std::string text = read_help_file(location.path, in);
  if (!location.from_script) return {std::move(text), 1};
  ScriptHelp help = script_help(text);
  return {std::move(help.text), help.first_line};
}

std::optional<LoadedHelp> load_help_or_report(HelpLocation const& location, Streams streams) {
  try {
    return load_help(location, streams.in);
  } catch (HelpSourceError const& error) {
    streams.err << error.what() << '\n';
    return std::nullopt;
  }
}

}  // namespace corvel::cli
