// JSON through nlohmann-json, whose writer escapes what JSON requires and replaces
// invalid UTF-8 instead of failing when told to.
#include "json_output.h"

#include <nlohmann/json.hpp>

namespace corvel::cli {

namespace {

nlohmann::ordered_json value_as_json(docopt::value const& v) {
  using Kind = docopt::value::Kind;
  switch (v.kind()) {
    case Kind::Bool: return v.as_bool();
    case Kind::Long: return v.as_long();
    case Kind::String: return v.as_string();
    case Kind::StringList: return v.as_string_list();
    case Kind::Empty: break;
  }
  return nullptr;
}

std::string dump(nlohmann::ordered_json const& json) {
  // The -1 keeps the output on one line, and false leaves valid non-ASCII text unescaped.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string result_as_json(std::map<std::string, docopt::value> const& result) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (auto const& [name, v] : result) object[name] = value_as_json(v);
  return dump(object);
}

std::string text_as_json(std::string const& text) { return dump(nlohmann::ordered_json(text)); }

std::string problem_as_json(Problem const& problem) {
  // ordered_json keeps the order of insertion, so the keys are written in the order set here.
  nlohmann::ordered_json error = nlohmann::ordered_json::object();
  error["kind"] = problem_kind_name(problem.kind);
  error["message"] = problem.message;
  // Both branches need the same type, so null is spelled as a JSON value; the key is present
  // either way.
  error["word"] = problem.word ? nlohmann::ordered_json(*problem.word) : nlohmann::ordered_json(nullptr);
  error["suggestions"] = problem.suggestions;
  error["usage"] = problem.usage ? nlohmann::ordered_json(*problem.usage) : nlohmann::ordered_json(nullptr);
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  object["error"] = std::move(error);
  return dump(object);
}

// Compares names as they would be written: the single bytes FF and FE both become U+FFFD and so
// clash, though the names differ.
std::optional<std::pair<std::string, std::string>> json_key_clash(std::vector<std::string> const& names) {
  std::map<std::string, std::string const*> keys;  // the written key -> the name it came from
  for (std::string const& name : names) {
    // The map points into names rather than copying, and on a repeated key held is the earlier
    // entry.
    auto const [held, inserted] = keys.emplace(text_as_json(name), &name);
    // The same name given twice is no clash, so the original names are compared as well.
    if (!inserted && *held->second != name) return std::make_pair(*held->second, name);
  }
  return std::nullopt;
}

}  // namespace corvel::cli
