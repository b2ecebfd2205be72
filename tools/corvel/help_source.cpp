// Reading help texts from files, standard input and script comment blocks.
#include "help_source.h"

#include "help_text_model.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvel::cli {

namespace {

std::string too_large(std::string const& source) {
  return source + ": larger than 16 MB (or without an end); a help text must be smaller";
}

std::string read_stream(std::istream& in, std::string const& source) {
  std::string text;
  char buffer[1 << 16];
  // The last, short block makes read fail although bytes arrived, so gcount decides whether there
  // is still something to append.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    // Tested before appending, so text never grows past the limit; exactly max_help_bytes is
    // accepted.
    if (text.size() + static_cast<std::size_t>(in.gcount()) > max_help_bytes) throw HelpSourceError(too_large(source));
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  // An ordinary end sets eof and fail but not bad, which marks a real read error.
  if (in.bad()) throw HelpSourceError(source + ": cannot be read");
  return text;
}

// Leaves fd open, so the caller keeps ownership: standard input stays open, and a file is closed
// by its Descriptor.
std::string read_descriptor(int fd, std::string const& source) {
  struct stat status {};
  if (fstat(fd, &status) != 0) throw HelpSourceError(source + ": " + std::strerror(errno));
  // Opening a directory for reading succeeds, so it has to be refused here.
  if (S_ISDIR(status.st_mode)) throw HelpSourceError(source + ": " + std::strerror(EISDIR));
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    ssize_t const got = read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any byte arrived; it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw HelpSourceError(source + ": " + std::strerror(errno));
    if (got == 0) return text;
    if (text.size() + static_cast<std::size_t>(got) > max_help_bytes) throw HelpSourceError(too_large(source));
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// Closes the descriptor on every way out, exceptions included. A negative number from a failed
// open is held but not closed, and copying is deleted because two owners would close the same
// number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(Descriptor const&) = delete;
  Descriptor& operator=(Descriptor const&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

bool is_comment(std::string_view line) { return !line.empty() && line.front() == '#'; }

// The text of a comment line: after the "#" and one space.
std::string_view comment_text(std::string_view line) {
  // The line must not be empty, which is_comment has established. Only one space goes, so "#   -v"
  // keeps two spaces of indentation.
  line.remove_prefix(1);
  if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return line;
}

// Whether the library finds a usage section in text, as it would in a help text.
bool holds_usage_section(std::string const& text) {
  return !docopt::model::build_help_text_model(text).usage_sections.empty();
}

// The lines of text, each without its line feed; a last line without one counts too.
class LineWalk {
 public:
  explicit LineWalk(std::string_view text) : text_(text) {}
  bool next(std::string_view& line) {
    // A final line feed adds no empty line: after "a\n" position_ equals the size. Without one it
    // ends at size + 1, hence ">=".
    if (position_ >= text_.size()) return false;
    std::size_t const end = text_.find('\n', position_);
    std::size_t const stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(position_, stop - position_);
    position_ = stop + 1;
    ++number_;
    return true;
  }
  std::size_t number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  std::size_t number_ = 0;
};

}  // namespace

std::string read_help_file(std::string const& path, std::istream& in) {
  if (path == "-") {
    // The process's own standard input is read from its descriptor, so that a closed one
    // or a directory is told apart from an empty text.
    if (&in == &std::cin) return read_descriptor(STDIN_FILENO, "standard input");
    return read_stream(in, "standard input");
  }
  Descriptor const file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) throw HelpSourceError(path + ": " + std::strerror(errno));
  return read_descriptor(file.get(), path);
}

ScriptHelp script_help(std::string const& script) {
  LineWalk lines(script);
  std::string_view line;
  bool more = lines.next(line);
  if (more && line.substr(0, 2) == "#!") more = lines.next(line);
  ScriptHelp first;
  bool have_first = false;
  while (more) {
    if (is_blank(line)) {
      more = lines.next(line);
      continue;
    }
    if (!is_comment(line)) break;
    ScriptHelp block;
    // Must be read before the loop below, which moves the walk on.
    block.first_line = lines.number();
    // Stops with line holding the first line after the block, which the outer loop then judges
    // without fetching another.
    for (; more && is_comment(line); more = lines.next(line)) block.text.append(comment_text(line)).push_back('\n');
    if (holds_usage_section(block.text)) return block;
    if (!have_first) first = std::move(block);
    have_first = true;
  }
  return first;
}

std::string help_from_script(std::string const& script) { return script_help(script).text; }

std::string help_source_name(std::string const& path) { return path == "-" ? "standard input" : path; }

}  // namespace corvel::cli
