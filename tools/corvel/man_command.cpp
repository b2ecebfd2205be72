// corvel man: the man page of a help text.
#include "commands.h"
#include "help_source.h"
#include "help_text_model.h"
#include "man_page.h"

#include <ostream>

namespace corvel::cli {

// Loads the text, models it, then renders both together, since the model's places are offsets into
// that same text; a failed load or model ends with its own status.
int run_man(ManRequest const& request, Streams streams) {
  std::optional<LoadedHelp> const loaded = load_help_or_report(request.help, streams);
  if (!loaded) return exit_no_input;
  std::string const& doc = loaded->text;
  docopt::model::HelpTextModel const help = docopt::model::build_help_text_model(doc);
  if (!help.compiled()) {
    streams.err << help_source_name(request.help.path) << ": " << help.language_error->message << '\n';
    return exit_software;
  }
  // A requested name changes only the title and NAME; the synopsis keeps the program name the
  // usage is written with.
  streams.out << man_page(doc, help, request.name.value_or(help.program), request.section);
  return exit_ok;
}

}  // namespace corvel::cli
