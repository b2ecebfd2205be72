// The verdict and the explanation of a misuse, for the entry points that read the help
// text through the model themselves.
#ifndef CORVEL_SRC_DOCOPT_EXPLAIN_DIAGNOSE_H
#define CORVEL_SRC_DOCOPT_EXPLAIN_DIAGNOSE_H

#include "docopt/model/help_text_model.h"

#include <docopt/diagnostics.h>

#include <string>
#include <vector>

namespace docopt {

// Whether docopt_parse refuses argv with DocoptArgumentError; a help or version request
// is no such refusal. A faulty help text throws DocoptLanguageError out of it.
bool is_argument_error(std::string const& doc, std::vector<std::string> const& argv, bool help, bool version,
                       bool options_first);

// Why argv, which docopt_parse refused with DocoptArgumentError, does not fit the usage
// of help (which must be compiled): what docopt::diagnose gives for it. When nothing more
// precise is found, the message says that the arguments fit no usage line.
diagnosis explain_misuse(model::HelpTextModel const& help, std::vector<std::string> const& argv, bool options_first);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_EXPLAIN_DIAGNOSE_H
