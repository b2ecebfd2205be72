// The typed reads of <docopt/typed.h>: each rule reads one kind of value as one type;
// what no rule reads is the program's mistake (std::logic_error), a text that does not
// read is the user's (DocoptValueError).
#include <docopt/typed.h>

#include "docopt/common/edit_distance.h"
#include "docopt/common/read_number.h"
#include "docopt/common/string_utils.h"

#include <stdexcept>
#include <string_view>

namespace docopt::typed_detail {

namespace {

// Being [[noreturn]], this lets the readers below end on a call to it without returning a value.
[[noreturn]] void no_rule(std::string const& key, value const& v, char const* type) {
  throw std::logic_error(key + ": value of kind " + value::kind_name(v.kind()) + " does not read as " + type);
}

[[noreturn]] void bad_text(std::string const& key, std::string const& text, char const* what) {
  throw DocoptValueError(key + ": '" + text + "' " + what);
}

// Throws through bad_text, so a number that is too large reaches the caller as the same
// DocoptValueError as a malformed one.
[[noreturn]] void out_of_range(std::string const& key, std::string const& text) {
  bad_text(key, text, "is out of range");
}

// A whole number of the value, as a sign and a magnitude: a counter's count, or a text.
void whole_number(std::string const& key, value const& v, char const* type, bool& negative,
                  unsigned long long& magnitude) {
  if (v.is_long()) {
    long const count = v.as_long();
    negative = count < 0;
    // Negating the smallest long would overflow, so the subtraction is done unsigned, where it
    // wraps: -3 converts to 2^64 - 3, and 0 minus that gives 3.
    magnitude = negative ? 0ULL - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
    return;
  }
  if (!v.is_string()) no_rule(key, v, type);
  switch (read_whole_number(v.as_string(), negative, magnitude)) {
    case NumberRead::ok: return;
    // This case and the next need no break, since both calls throw.
    case NumberRead::not_a_number: bad_text(key, v.as_string(), "is not a whole number");
    case NumberRead::out_of_range: out_of_range(key, v.as_string());
  }
}

// The text of the value for a message: the user's text, or a counter's count.
std::string text_of(value const& v) { return v.is_string() ? v.as_string() : std::to_string(v.as_long()); }

}  // namespace

// The reference points into args, so it is good only as long as the map keeps that entry. A
// missing key throws std::out_of_range, with the closest keys in the message if there are some.
value const& find(std::map<std::string, value> const& args, std::string const& key) {
  auto const found = args.find(key);
  if (found != args.end()) return found->second;
  std::vector<std::string_view> keys;
  keys.reserve(args.size());
  for (auto const& entry : args) keys.push_back(entry.first);
  std::vector<std::string> const closest = closest_names(key, keys);
  std::string message = "no key '" + key + "'";
  if (!closest.empty()) message += "; did you mean " + one_of(closest) + "?";
  throw std::out_of_range(message);
}

bool read_bool(std::string const& key, value const& v) {
  if (v.is_bool()) return v.as_bool();
  // A counter reads as true from 1 up; texts, lists and empty values have no rule here.
  if (v.is_long()) return v.as_long() > 0;
  no_rule(key, v, "bool");
}

// The sign picks the one bound that is checked, so min must be zero or less and max zero or more.
// With -128 to 127, "-128" has magnitude 128 and limit 127 + 1, and passes; "128" exceeds 127 and
// throws.
long long read_signed(std::string const& key, value const& v, long long min, long long max, char const* type) {
  bool negative = false;
  unsigned long long magnitude = 0;
  whole_number(key, v, type, negative, magnitude);
  // The magnitude of min without overflow: -(min + 1) + 1.
  unsigned long long const limit = negative ? static_cast<unsigned long long>(-(min + 1)) + 1
                                            : static_cast<unsigned long long>(max);
  if (magnitude > limit) out_of_range(key, text_of(v));
  if (!negative || magnitude == 0) return static_cast<long long>(magnitude);
  // A magnitude of 2^63 does not fit long long, so one is taken off before the cast and again
  // after the negation. Zero has to leave on the line above, because magnitude - 1 would wrap.
  return -static_cast<long long>(magnitude - 1) - 1;
}

unsigned long long read_unsigned(std::string const& key, value const& v, unsigned long long max, char const* type) {
  bool negative = false;
  unsigned long long magnitude = 0;
  whole_number(key, v, type, negative, magnitude);
  // "-0" is let through as zero, while "-1" is out of range whatever max is.
  if ((negative && magnitude != 0) || magnitude > max) out_of_range(key, text_of(v));
  return negative ? 0 : magnitude;
}

double read_double(std::string const& key, value const& v) {
  // A count beyond 2^53 may be rounded to a neighbouring double; that is not reported.
  if (v.is_long()) return static_cast<double>(v.as_long());
  if (!v.is_string()) no_rule(key, v, "double");
  double number = 0;
  switch (read_decimal(v.as_string(), number)) {
    case NumberRead::ok: break;
    case NumberRead::not_a_number: bad_text(key, v.as_string(), "is not a number");
    case NumberRead::out_of_range: out_of_range(key, v.as_string());
  }
  return number;
}

std::string read_string(std::string const& key, value const& v) {
  if (!v.is_string()) no_rule(key, v, "std::string");
  return v.as_string();
}

std::vector<std::string> read_list(std::string const& key, value const& v) {
  if (v.is_string_list()) return v.as_string_list();
  // A single text becomes a list of one item, not split at white space.
  if (v.is_string()) return {v.as_string()};
  no_rule(key, v, "std::vector<std::string>");
}

// Throws on each call without looking at a value, so call it only once the value is known to be
// empty.
void absent(std::string const& key, char const* type) {
  throw std::logic_error(key + ": value of kind empty does not read as " + std::string(type) +
                         "; read it as std::optional or with get_or");
}

}  // namespace docopt::typed_detail
