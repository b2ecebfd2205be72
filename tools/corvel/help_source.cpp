// Reading help texts from files, standard input and script comment blocks.
#include "help_source.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

namespace corvel::cli {

namespace {

// Reads a help text whole from a file or the given stream, and can cut one out of a script's
// opening comment lines. The cutting walks views into the script, so only the kept text is copied.
std::string read_stream(std::istream& in) {
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// The lines of text, each without its line feed; a last line without one counts too.
class LineWalk {
 public:
  explicit LineWalk(std::string_view text) : text_(text) {}
  bool next(std::string_view& line) {
    // A final line feed opens no further line: "a\n" and "a" both give one line, and an empty text
    // gives none.
    if (position_ >= text_.size()) return false;
    std::size_t const end = text_.find('\n', position_);
    std::size_t const stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(position_, stop - position_);
    position_ = stop + 1;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace

std::string read_help_file(std::string const& path, std::istream& in) {
  if (path == "-") {
    std::string text = read_stream(in);
    if (in.bad()) throw HelpSourceError("standard input: cannot be read");
    return text;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) throw HelpSourceError(path + ": " + std::strerror(errno));
  std::string text = read_stream(file);
  if (file.bad()) throw HelpSourceError(path + ": cannot be read");
  return text;
}

std::string help_from_script(std::string const& script) {
  LineWalk lines(script);
  std::string_view line;
  bool more = lines.next(line);
  // Blank lines are skipped only after a #! line; a script that opens with a blank line and has
  // none gives an empty help text.
  if (more && line.substr(0, 2) == "#!") {
    more = lines.next(line);
    while (more && is_blank(line)) more = lines.next(line);
  }
  std::string help;
  for (; more && !line.empty() && line.front() == '#'; more = lines.next(line)) {
    line.remove_prefix(1);
    // Only one space goes, so indentation survives: "#   -v" becomes "  -v", and a lone "#"
    // becomes an empty line.
    if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    help.append(line).push_back('\n');
  }
  return help;
}

std::string help_source_name(std::string const& path) { return path == "-" ? "standard input" : path; }

}  // namespace corvel::cli
