// Printing of docopt::value, the one part of the value type that lives in the library.
#include <docopt/docopt_value.h>

#include <ostream>

namespace docopt {

namespace {
void print_quoted(std::ostream& out, std::string const& text) { out << '"' << text << '"'; }
}  // namespace

std::ostream& operator<<(std::ostream& out, value const& v) {
  switch (v.kind()) {
    case value::Kind::Bool:
      out << (v.as_bool() ? "true" : "false");
      break;
    case value::Kind::Long:
      out << v.as_long();
      break;
    case value::Kind::String:
      print_quoted(out, v.as_string());
      break;
    case value::Kind::StringList: {
      out << '[';
      bool first = true;
      for (auto const& element : v.as_string_list()) {
        if (!first) out << ", ";
        first = false;
        print_quoted(out, element);
      }
      out << ']';
      break;
    }
    default:
      out << "null";
      break;
  }
  return out;
}

}  // namespace docopt
