// The report of a command line that does not fit the usage.
#include "commands.h"
#include "usage_model.h"

namespace corvel::cli {

std::string misuse_report(std::string const& doc, std::vector<std::string> const& arguments, bool options_first,
                          std::string const& error) {
  (void)arguments;
  (void)options_first;
  return error + "\n" + read_help_model(doc).usage_section + "\n";
}

}  // namespace corvel::cli
