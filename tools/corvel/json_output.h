// The result of a parse as JSON, for programs in other languages.
#ifndef CORVEL_TOOLS_CORVEL_JSON_OUTPUT_H
#define CORVEL_TOOLS_CORVEL_JSON_OUTPUT_H

#include <docopt/docopt_value.h>

#include <map>
#include <string>

namespace corvel::cli {

// One JSON object with an entry per name, in the map's order: null, true/false, an
// integer, a string or an array of strings. JSON text is UTF-8, so a byte sequence that
// is not valid UTF-8 is written as U+FFFD (the replacement character), one per invalid
// sequence; every valid text, control characters included, is carried exactly (control
// characters as \u escapes).
std::string result_as_json(std::map<std::string, docopt::value> const& result);

// A text as one JSON string, under the same rule for invalid UTF-8.
std::string text_as_json(std::string const& text);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_JSON_OUTPUT_H
