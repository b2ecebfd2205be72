// The result of a parse as JSON, for programs in other languages.
#ifndef CORVEL_TOOLS_CORVEL_JSON_OUTPUT_H
#define CORVEL_TOOLS_CORVEL_JSON_OUTPUT_H

#include "problem_report.h"

#include <docopt/docopt_value.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvel::cli {

// One JSON object with an entry per name, in the map's order: null, true/false, an
// integer, a string or an array of strings. JSON text is UTF-8, so a byte sequence that
// is not valid UTF-8 is written as U+FFFD (the replacement character), one per invalid
// sequence; every valid text, control characters included, is carried exactly (control
// characters as \u escapes).
std::string result_as_json(std::map<std::string, docopt::value> const& result);

// A text as one JSON string, under the same rule for invalid UTF-8.
std::string text_as_json(std::string const& text);

// {"error": {"kind": ..., "message": ..., "word": ..., "suggestions": [...], "usage": ...}},
// with null for a word or usage the problem does not have.
std::string problem_as_json(Problem const& problem);

// Two of names that the rule for invalid UTF-8 makes the same JSON key, if any.
std::optional<std::pair<std::string, std::string>> json_key_clash(std::vector<std::string> const& names);

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_JSON_OUTPUT_H
