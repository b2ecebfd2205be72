// The help text is read as paragraphs (runs of lines between blank lines); the first
// sentence of the first one names the program. A paragraph
// whose first line starts a heading ("Options:", "Exit status: ...") opens a section;
// the usage section becomes SYNOPSIS and the options sections OPTIONS, where every line
// that starts with "-" begins an entry: its names up to two spaces, then the text.
#include "man_page.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace corvel::cli {

namespace {

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t const end = std::min(text.find('\n', position), text.size());
    std::string_view line = text.substr(position, end - position);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    position = end + 1;
  }
  return lines;
}

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view trimmed(std::string_view line) {
  std::size_t const start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  std::size_t const end = line.find_last_not_of(" \t");
  return line.substr(start, end - start + 1);
}

// The heading a line starts with ("Options" of "Options:"), or empty: words of letters
// from the line's start, up to a colon.
std::string_view heading_of(std::string_view line) {
  std::size_t const colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(line[0]))) return {};
  std::string_view const heading = line.substr(0, colon);
  for (char const c : heading)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '-' && c != '_') return {};
  return heading;
}

std::string upper(std::string_view text) {
  std::string out;
  for (char const c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool starts_with_folded(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

// Option names and arguments: names in bold, arguments (<x> or WORDS) in italics.
std::string option_names(std::string_view names) {
  std::string out;
  std::size_t position = 0;
  while (position < names.size()) {
    std::size_t const end = std::min(names.find_first_of(" ,=", position), names.size());
    std::string_view const word = names.substr(position, end - position);
    if (!word.empty()) {
      std::string const escaped = roff_escape(std::string(word));
      out += (word.front() == '-' ? "\\fB" : "\\fI") + escaped + "\\fR";
    }
    if (end < names.size()) out += names[end];
    position = end + 1;
  }
  return out;
}

class Page {
 public:
  explicit Page(std::string& out) : out_(out) {}

  void section(std::string const& heading) { out_ += ".SH " + heading + "\n"; }
  void paragraph(std::vector<std::string_view> const& lines) {
    if (lines.empty()) return;
    out_ += ".PP\n";
    // Lines keep their breaks and indentation, as the help text has them.
    out_ += ".nf\n";
    for (std::string_view const line : lines) out_ += roff_escape(std::string(line)) + "\n";
    out_ += ".fi\n";
  }
  void option_entry(std::string_view names, std::string const& text) {
    out_ += ".TP\n" + option_names(names) + "\n" + roff_escape(text) + "\n";
  }
  void synopsis_line(std::string_view line, std::string const& program) {
    std::string_view rest = line;
    std::string text;
    if (!program.empty() && rest.substr(0, program.size()) == program) {
      text = "\\fB" + roff_escape(std::string(program)) + "\\fR";
      rest.remove_prefix(program.size());
    }
    text += roff_escape(std::string(rest));
    out_ += text + "\n.br\n";
  }

 private:
  std::string& out_;
};

}  // namespace

std::string roff_escape(std::string const& text) {
  std::string out;
  bool line_start = true;
  for (char const c : text) {
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
    line_start = c == '\n';
  }
  return out;
}

std::string man_page(std::string const& doc, std::string const& usage_section, std::string const& name,
                     std::string const& section) {
  std::vector<std::string_view> const lines = lines_of(doc);
  std::string out = ".TH " + upper(roff_escape(name)) + " " + roff_escape(section) + "\n";
  Page page(out);

  // The paragraphs, each a range of lines.
  std::vector<std::vector<std::string_view>> paragraphs;
  for (std::string_view const line : lines) {
    if (is_blank(line)) {
      if (!paragraphs.empty() && !paragraphs.back().empty()) paragraphs.emplace_back();
      continue;
    }
    if (paragraphs.empty()) paragraphs.emplace_back();
    paragraphs.back().push_back(line);
  }
  if (!paragraphs.empty() && paragraphs.back().empty()) paragraphs.pop_back();

  std::size_t next = 0;
  page.section("NAME");
  // The first sentence of the first paragraph (unless it is the usage) names the program.
  std::string summary, rest_of_first;
  if (!paragraphs.empty() && !starts_with_folded(trimmed(paragraphs[0][0]), "usage:")) {
    std::string joined;
    for (std::string_view const line : paragraphs[0]) joined += (joined.empty() ? "" : " ") + std::string(trimmed(line));
    std::size_t const stop = joined.find(". ");
    summary = joined.substr(0, stop);
    if (stop != std::string::npos) rest_of_first = joined.substr(stop + 2);
    if (!summary.empty() && summary.back() == '.') summary.pop_back();
  }
  out += roff_escape(name) + (summary.empty() ? "\n" : " \\- " + roff_escape(summary) + "\n");

  page.section("SYNOPSIS");
  std::vector<std::string_view> const usage_lines = lines_of(usage_section);
  for (std::size_t i = 0; i < usage_lines.size(); ++i) {
    std::string_view line = trimmed(usage_lines[i]);
    if (i == 0) line = trimmed(line.substr(line.find(':') + 1));
    if (line.empty()) continue;
    std::size_t const space = line.find_first_of(" \t");
    page.synopsis_line(line, std::string(line.substr(0, space)));
  }

  // What the first paragraph says after its first line, and the paragraphs up to the
  // first heading, describe the program.
  std::vector<std::string_view> description;
  if (!summary.empty()) {
    if (!rest_of_first.empty()) description.push_back(rest_of_first);
    next = 1;
  }
  bool described = false;
  auto describe = [&](std::vector<std::string_view> const& block) {
    if (block.empty()) return;
    if (!described) page.section("DESCRIPTION");
    described = true;
    page.paragraph(block);
  };
  describe(description);

  std::string current;  // the heading of the section the paragraphs are in
  for (; next < paragraphs.size(); ++next) {
    std::vector<std::string_view> paragraph = paragraphs[next];
    std::string_view const heading = heading_of(paragraph[0]);
    if (!heading.empty()) {
      current = upper(heading);
      std::string_view const after = trimmed(paragraph[0].substr(heading.size() + 1));
      paragraph.erase(paragraph.begin());
      if (current == "USAGE") continue;  // it is the synopsis
      if (!after.empty()) paragraph.insert(paragraph.begin(), after);
      page.section(current);
    }
    if (current == "USAGE") continue;
    if (current.empty()) {
      describe(paragraph);
      continue;
    }
    bool const options = current.size() >= 7 && current.compare(current.size() - 7, 7, "OPTIONS") == 0;
    if (!options) {
      page.paragraph(paragraph);
      continue;
    }
    std::vector<std::string_view> loose;  // lines before the first entry
    for (std::size_t i = 0; i < paragraph.size();) {
      std::string_view const line = trimmed(paragraph[i]);
      if (line.empty() || line.front() != '-') {
        loose.push_back(paragraph[i++]);
        continue;
      }
      page.paragraph(loose);
      loose.clear();
      std::size_t const gap = line.find("  ");
      std::string_view const names = line.substr(0, gap);
      std::string text(gap == std::string_view::npos ? std::string_view() : trimmed(line.substr(gap)));
      for (++i; i < paragraph.size() && trimmed(paragraph[i]).substr(0, 1) != "-"; ++i)
        text += (text.empty() ? "" : " ") + std::string(trimmed(paragraph[i]));
      page.option_entry(names, text);
    }
    page.paragraph(loose);
  }
  return out;
}

}  // namespace corvel::cli
