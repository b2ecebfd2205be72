// Compiled, not run, by two tests: as it stands every call must compile (and pick the
// function that takes the version as a flag); with CORVEL_VERSION_AS_TEXT the one call
// that passes a version text to docopt_parse must be rejected as a deleted function.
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
}
