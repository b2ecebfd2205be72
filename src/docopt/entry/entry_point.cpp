// docopt::docopt: the parse for programs. Help and version requests, faulty help texts
// and misuse are printed and end the process; only a result comes back.
#include "docopt/entry/entry_point.h"

#include <cstdlib>
#include <iostream>

namespace docopt {

namespace {
void line_end(std::ostream& stream) {
  stream << '\n';
  stream.flush();
}
}  // namespace

std::optional<int> parse_or_report(std::string const& doc, std::vector<std::string> const& argv, bool help,
                                   std::string const& version, bool options_first, std::ostream& out,
                                   std::ostream& err, std::map<std::string, value>& result) {
  try {
    result = docopt_parse(doc, argv, help, !version.empty(), options_first);
    return std::nullopt;
  } catch (DocoptExitHelp const&) {
    out << doc;
    line_end(out);
    return 0;
  } catch (DocoptExitVersion const&) {
    out << version;
    line_end(out);
    return 0;
  } catch (DocoptLanguageError const& error) {
    err << "Docopt usage string could not be parsed";
    line_end(err);
    err << error.what();
    line_end(err);
    return -1;
  } catch (DocoptArgumentError const& error) {
    err << error.what();
    err.flush();
    line_end(out);
    out << doc;
    line_end(out);
    return -1;
  }
}

// noexcept: anything other than the four outcomes above ends the process through
// std::terminate.
std::map<std::string, value> docopt(std::string const& doc, std::vector<std::string> const& argv, bool help,
                                    std::string const& version, bool options_first) noexcept {
  std::map<std::string, value> result;
  if (auto const status = parse_or_report(doc, argv, help, version, options_first, std::cout, std::cerr, result))
    std::exit(*status);
  return result;
}

}  // namespace docopt
