// corvel completion: a completion script for bash, zsh or fish, made from the usage.
#include "commands.h"
#include "completion_model.h"
#include "completion_scripts.h"
#include "completion_tables.h"
#include "help_source.h"
#include "usage_model.h"

#include <docopt/docopt.h>

#include <ostream>

namespace corvel::cli {

int run_completion(CompletionRequest const& request, Streams streams) {
  std::optional<LoadedHelp> const loaded = load_help_or_report(request.help, streams);
  if (!loaded) return exit_no_input;
  std::string const& doc = loaded->text;
  std::string const source = help_source_name(request.help.path);
  try {
    CompletionModel const model = build_completion_model(read_help_model(doc));
    std::string const program = request.name.value_or(model.program);
    if (!is_plain_program_name(program)) {
      streams.err << (request.name ? "--name" : source + ": the usage's program name") << " must be a command name of"
                  << " letters, digits and . _ + - (not starting with -), not " << program << '\n';
      // A bad --name is a mistake on the command line, a bad name from the usage one in the help
      // text, hence the two statuses.
      return request.name ? exit_usage : exit_software;
    }
    if (request.shell == "bash") streams.out << bash_completion_script(model, program);
    if (request.shell == "zsh") streams.out << zsh_completion_script(model, program);
    if (request.shell == "fish") streams.out << fish_completion_script(model, program);
    return exit_ok;
  } catch (docopt::DocoptLanguageError const& error) {
    streams.err << source << ": " << error.what() << '\n';
  } catch (CompletionTooLarge const& error) {
    streams.err << source << ": " << error.what() << '\n';
    return exit_too_large;
  }
  // Reached only after a DocoptLanguageError, since the other paths have returned.
  return exit_software;
}

}  // namespace corvel::cli
