// Compiled, not run: every supported type reads through get and get_or; with
// CORVEL_UNSUPPORTED set to a type, the call that reads it must be rejected (and with
// CORVEL_UNSUPPORTED_FALLBACK, get_or deducing that type from its fallback).
#include <docopt/typed.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

using Args = std::map<std::string, docopt::value>;

template <class T>
void reads(Args const& args) {
  T const a = docopt::get<T>(args, "x");
  T const b = docopt::get_or<T>(args, "x", a);
  std::optional<T> const c = docopt::get<std::optional<T>>(args, "x");
  std::optional<T> const d = docopt::get_or(args, "x", c);
  (void)b;
  (void)d;
}

void calls(Args const& args) {
  reads<bool>(args);
  reads<signed char>(args);
  reads<short>(args);
  reads<int>(args);
  reads<long>(args);
  reads<long long>(args);
  reads<unsigned char>(args);
  reads<unsigned short>(args);
  reads<unsigned int>(args);
  reads<unsigned long>(args);
  reads<unsigned long long>(args);
  reads<std::int8_t>(args);
  reads<std::uint64_t>(args);
  reads<std::size_t>(args);
  reads<double>(args);
  reads<std::string>(args);
  reads<std::vector<std::string>>(args);
  std::string const text = docopt::get_or(args, "x", "fallback");
  int const number = docopt::get_or(args, "x", 4);
  double const ratio = docopt::get_or(args, "x", 0.5);
  (void)text;
  (void)number;
  (void)ratio;
#ifdef CORVEL_UNSUPPORTED
  (void)docopt::get<CORVEL_UNSUPPORTED>(args, "x");
#endif
#ifdef CORVEL_UNSUPPORTED_FALLBACK
  (void)docopt::get_or(args, "x", CORVEL_UNSUPPORTED_FALLBACK);
#endif
}
