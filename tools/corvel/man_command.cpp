// corvel man: the man page of a help text.
#include "commands.h"
#include "help_source.h"
#include "man_page.h"
#include "usage_model.h"

#include <docopt/docopt.h>

#include <ostream>

namespace corvel::cli {

int run_man(ManRequest const& request, Streams streams) {
  std::string doc;
  try {
    doc = load_help(request.help, streams.in);
  } catch (HelpSourceError const& error) {
    streams.err << error.what() << '\n';
    return exit_no_input;
  }
  try {
    HelpModel const help = read_help_model(doc);
    streams.out << man_page(doc, help.usage_section, request.name.value_or(help.program), request.section);
    return exit_ok;
  } catch (docopt::DocoptLanguageError const& error) {
    streams.err << help_source_name(request.help.path) << ": " << error.what() << '\n';
  }
  return exit_software;
}

}  // namespace corvel::cli
