// A help text read into what the command-line tool needs beyond a parse: the program
// name, the usage section, the options with their arguments and defaults, and the usage
// as a plain tree. These types know nothing of the library's model of the help text;
// usage_model.cpp reads them from it. The tool's files reach the library's model only
// through help_text_model.h (man_page.cpp and man_command.cpp build the page from it, and
// parse_command.cpp names the program of a faulty help text by it).
#ifndef CORVEL_TOOLS_CORVEL_USAGE_MODEL_H
#define CORVEL_TOOLS_CORVEL_USAGE_MODEL_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvel::cli {

struct UsageNode {
  enum class Kind { command, argument, option, sequence, optional, one_or_more, either };
  Kind kind = Kind::sequence;
  std::string name;         // the word of a command, the name of an argument
  std::size_t option = 0;   // the entry of HelpModel::options, for an option
  std::vector<std::size_t> children;  // indices into HelpModel::nodes
};

struct OptionModel {
  std::string short_name;     // "-f", or empty
  std::string long_name;      // "--force", or empty
  std::string key;            // its key in a parse result: the long name, else the short
  bool takes_argument = false;
  bool repeatable = false;    // it can occur more than once in one command line
  std::string argument_name;  // "<dir>" or "FILE" when the help text names it, else empty
  std::vector<std::string> defaults;  // the [default: x] value (a list default: its words)
  std::string description;    // what its description says of it, on one line; empty if none
};

struct HelpModel {
  std::string program;        // the first word of the usage section
  std::string usage_section;  // "Usage:" and its lines, as the help text has them
  std::vector<OptionModel> options;
  // The usage's nodes. A node that stands at several places (the options that every
  // "[options]" brings, equal groups) is one node, the child of each place.
  std::vector<UsageNode> nodes;
  std::size_t root = 0;       // either of one sequence per usage alternative
  UsageNode const& usage() const { return nodes[root]; }
};

// Throws docopt::DocoptLanguageError, with the messages of a parse, for a faulty help text.
HelpModel read_help_model(std::string const& doc);

// The words of text on one line: each run of blanks and line ends made one space, none
// at either end.
std::string one_line(std::string_view text);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_USAGE_MODEL_H
