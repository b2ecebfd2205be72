// corvel parse: one parse of a command line against a help text, printed as JSON or as
// assignments for a shell to eval. In shell form every outcome is a script: the
// evaluating script either gets its variables or ends, with the status a program would.
#include "commands.h"
#include "help_source.h"
#include "json_output.h"
#include "shell_names.h"
#include "shell_output.h"
#include "usage_model.h"

#include <docopt/docopt.h>

#include <ostream>

namespace corvel::cli {

namespace {

// A text the caller shows, and the status it ends with: on standard output for help and
// version requests, on standard error otherwise.
int finish(ParseRequest const& request, Streams streams, std::string const& text, bool is_error, int status) {
  if (request.shell) {
    streams.out << shell_print_and_exit(text, is_error, status);
  } else if (is_error) {
    streams.err << text << (text.empty() || text.back() != '\n' ? "\n" : "");
  } else {
    // The one JSON value of a request for help or version is the text to print.
    streams.out << text_as_json(text) << '\n';
  }
  return status;
}

int print_result(ParseRequest const& request, Streams streams, std::map<std::string, docopt::value> const& result) {
  if (!request.shell) {
    streams.out << result_as_json(result) << '\n';
    return exit_ok;
  }
  std::vector<std::string> names;
  for (auto const& entry : result) names.push_back(entry.first);
  try {
    streams.out << shell_assignments(shell_variables(names, request.prefix), result);
  } catch (ShellNameError const& error) {
    return finish(request, streams, error.what(), true, exit_software);
  }
  return exit_ok;
}

}  // namespace

std::string load_help(HelpLocation const& location, std::istream& in) {
  std::string text = read_help_file(location.path, in);
  return location.from_script ? help_from_script(text) : text;
}

int run_parse(ParseRequest const& request, Streams streams) {
  std::string doc;
  try {
    doc = load_help(request.help, streams.in);
  } catch (HelpSourceError const& error) {
    return finish(request, streams, error.what(), true, exit_no_input);
  }
  try {
    auto const result = docopt::docopt_parse(doc, request.arguments, true, request.version_text.has_value(),
                                             request.options_first);
    return print_result(request, streams, result);
  } catch (docopt::DocoptExitHelp const&) {
    return finish(request, streams, doc, false, exit_ok);
  } catch (docopt::DocoptExitVersion const&) {
    return finish(request, streams, *request.version_text, false, exit_ok);
  } catch (docopt::DocoptArgumentError const& error) {
    return finish(request, streams, misuse_report(doc, request.arguments, request.options_first, error.what()), true,
                  exit_usage);
  } catch (docopt::DocoptLanguageError const& error) {
    return finish(request, streams, help_source_name(request.help.path) + ": " + error.what(), true, exit_software);
  }
}

}  // namespace corvel::cli
