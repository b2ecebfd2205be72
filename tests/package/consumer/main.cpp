// A client of the installed library: parses a command line, prints values through the
// exported operator, catches an exported exception type, and reads an XPC value through
// the installed headers (the system's XPC on macOS, Corvel's stand-in elsewhere).
#include <corvel/xpc/object.h>
#include <docopt/docopt.h>

#include <iostream>

int main() {
  auto const args = docopt::docopt_parse("usage: tool <file>... [--count=<n>]", {"a", "b", "--count", "3"});
  std::cout << args.at("<file>") << ' ' << args.at("--count").as_long();
  try {
    docopt::docopt_parse("usage: tool <file>", {});
  } catch (docopt::DocoptArgumentError const&) {
    std::cout << ' ' << docopt::value(true);
  }
  std::cout << ' ' << corvel::xpc::dyn_cast_or_default(corvel::xpc::object::adopt(xpc_int64_create(7)), 0) << '\n';
}
