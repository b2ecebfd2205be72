// The report of a command line that does not fit the usage: the diagnosis (naming the
// word at fault, and the closest name when there is one), then the usage section.
#include "commands.h"
#include "usage_model.h"

#include <docopt/diagnostics.h>

namespace corvel::cli {

std::string misuse_report(std::string const& doc, std::vector<std::string> const& arguments, bool options_first,
                          std::string const& error) {
  std::optional<docopt::diagnosis> const found = docopt::diagnose(doc, arguments, options_first);
  // Without a diagnosis (which should not happen for a misuse), the parse's own message stands.
  std::string const why = found ? found->message : error;
  return why + "\n\n" + read_help_model(doc).usage_section + '\n';
}

}  // namespace corvel::cli
