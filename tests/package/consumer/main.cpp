// A client of the library: parses a command line, prints values through the exported
// operator, catches an exported exception type, and reads an XPC value through the
// installed headers (the system's XPC on macOS, Corvel's stand-in elsewhere), whose inline
// handle code calls the platform directly.
#include <corvel/dispatch/walltime.h>
#include <corvel/xpc/object.h>
#include <docopt/docopt.h>

#include <chrono>
#include <iostream>

int main() {
  auto const args = docopt::docopt_parse("usage: tool <file>... [--count=<n>]", {"a", "b", "--count", "3"});
  std::cout << args.at("<file>") << ' ' << args.at("--count").as_long();
  try {
    docopt::docopt_parse("usage: tool <file>", {});
  } catch (docopt::DocoptArgumentError const&) {
    std::cout << ' ' << docopt::value(true);
  }
  auto const seven = corvel::xpc::object::adopt(xpc_int64_create(7));
  std::cout << ' ' << corvel::xpc::dyn_cast_or_default(seven, 0LL);
  bool const has_time = corvel::dispatch::walltime(std::chrono::system_clock::now()) != 0;
  std::cout << ' ' << docopt::value(has_time) << '\n';
}
