// Compiled, not run, by three tests: as it stands every call must compile (and pick the
// function that takes the version as a flag); with CORVEL_VERSION_AS_TEXT the one call
// that passes a version text to docopt_parse must be rejected as a deleted function, and
// with CORVEL_DIAGNOSE_VERSION_AS_TEXT the one that passes it to diagnose.
#include <docopt/diagnostics.h>
#include <docopt/docopt.h>

#include <string>
#include <vector>

void calls(std::string const& doc, std::vector<std::string> const& argv, bool flag) {
  docopt::docopt_parse(doc, argv);
  docopt::docopt_parse(doc, argv, true);
  docopt::docopt_parse(doc, argv, true, true);
  docopt::docopt_parse(doc, argv, flag, flag, flag);
  docopt::docopt_parse(doc, {"--verbose"}, false, 0);
  docopt::docopt(doc, argv, true, "prog 1.0");
  docopt::docopt(doc, argv, true, std::string("prog 1.0"), true);
#ifdef CORVEL_VERSION_AS_TEXT
  docopt::docopt_parse(doc, argv, true, "prog 1.0");
#endif
  // The three arguments after argv are help, version and options_first, as for
  // docopt_parse; one alone is options_first.
  docopt::diagnose(doc, argv);
  docopt::diagnose(doc, argv, true);
  docopt::diagnose(doc, argv, flag, flag, flag);
  docopt::diagnose(doc, {"--help"}, false, true, false);
#ifdef CORVEL_DIAGNOSE_VERSION_AS_TEXT
  docopt::diagnose(doc, argv, true, "prog 1.0", false);
#endif
}
