// The report of a command line that does not fit the usage: the diagnosis (naming the
// word at fault, with the closest names when there are some), then the usage section.
#include "commands.h"
#include "usage_model.h"

#include <docopt/diagnostics.h>

namespace corvel::cli {

std::string misuse_report(std::string const& doc, std::vector<std::string> const& arguments, bool options_first,
                          std::string const& error) {
  std::string report;
  std::optional<docopt::diagnosis> const found = docopt::diagnose(doc, arguments, options_first);
  if (found) {
    report = found->message + '\n';
    if (!found->suggestions.empty()) {
      report += "Did you mean ";
      for (std::size_t i = 0; i < found->suggestions.size(); ++i)
        report += (i == 0 ? "" : i + 1 == found->suggestions.size() ? " or " : ", ") + found->suggestions[i];
      report += "?\n";
    }
  } else {
    // The parse judged a misuse that the diagnosis does not see; its own message stands.
    report = error + '\n';
  }
  return report + '\n' + read_help_model(doc).usage_section + '\n';
}

}  // namespace corvel::cli
