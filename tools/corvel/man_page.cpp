// The help text is read in blocks of lines: the usage section and each options section
// where the library's model places them, and paragraphs of the free text around them
// (runs of lines between blank lines). The first sentence of the first paragraph names
// the program. The usage section becomes SYNOPSIS; an options section becomes a section
// of entries, one per option description the model gives in it (its names as written,
// then the rest of the description). A paragraph whose first line starts a heading
// ("Exit status: ...") opens a section of its own.
#include "man_page.h"

#include "usage_model.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace corvel::cli {

namespace {

using docopt::model::Place;

struct Line {
  std::string_view text;  // without its line end
  std::size_t begin = 0;  // where it stands in the help text
};

std::vector<Line> lines_of(std::string_view text) {
  std::vector<Line> lines;
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t const end = std::min(text.find('\n', position), text.size());
    std::string_view line = text.substr(position, end - position);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(Line{line, position});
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

// The heading a line starts with ("Exit status" of "Exit status: 0 done"), or empty:
// words of letters from the line's start, up to a colon.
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

// A block of consecutive lines: free text, the usage section or an options section.
struct Block {
  enum class Kind { text, usage, options };
  Kind kind = Kind::text;
  std::vector<Line> lines;
  Place section;  // of the usage or options section
};

// The help text's lines in blocks: the sections, where the model places them (from the
// start of each heading's line), and the paragraphs of the text between them.
std::vector<Block> blocks_of(std::string_view doc, docopt::model::HelpTextModel const& help) {
  std::vector<Block> sections;
  for (Place const& place : help.usage_sections) sections.push_back(Block{Block::Kind::usage, {}, place});
  for (Place const& place : help.options_sections) sections.push_back(Block{Block::Kind::options, {}, place});
  std::sort(sections.begin(), sections.end(),
            [](Block const& a, Block const& b) { return a.section.begin < b.section.begin; });
  std::vector<Block> blocks;
  std::size_t next = 0;  // the next section
  bool open = false;     // whether the last text block takes the next line
  for (Line const& line : lines_of(doc)) {
    while (next < sections.size() && line.begin > sections[next].section.end) ++next;
    bool const in_section = next < sections.size() && line.begin + line.text.size() >= sections[next].section.begin;
    if (in_section) {
      if (blocks.empty() || blocks.back().section.begin != sections[next].section.begin ||
          blocks.back().kind == Block::Kind::text)
        blocks.push_back(sections[next]);
      blocks.back().lines.push_back(line);
      open = false;
    } else if (is_blank(line.text)) {
      open = false;
    } else {
      if (!open) blocks.push_back(Block{});
      blocks.back().lines.push_back(line);
      open = true;
    }
  }
  return blocks;
}

class Page {
 public:
  Page(std::string const& doc, std::string& out) : doc_(doc), out_(out) {}

  void section(std::string const& heading) { out_ += ".SH " + heading + "\n"; }
  void paragraph(std::vector<std::string_view> const& lines) {
    if (lines.empty()) return;
    out_ += ".PP\n";
    // Lines keep their breaks and indentation, as the help text has them.
    out_ += ".nf\n";
    for (std::string_view const line : lines) out_ += roff_escape(std::string(line)) + "\n";
    out_ += ".fi\n";
  }
  void synopsis_line(std::string_view line, std::string const& program) {
    std::string_view rest = line;
    std::string text;
    bool const named = !program.empty() && rest.substr(0, program.size()) == program &&
                       (rest.size() == program.size() || rest[program.size()] == ' ' || rest[program.size()] == '\t');
    if (named) {
      text = "\\fB" + roff_escape(program) + "\\fR";
      rest.remove_prefix(program.size());
    }
    text += roff_escape(std::string(rest));
    out_ += text + "\n.br\n";
  }
  // One option: its names as written up to the explanation on its first line, the names
  // in bold and the argument in italics, then the rest of the description on one line.
  void option_entry(docopt::model::Option const& option) {
    std::size_t const begin = option.description.begin;
    std::size_t names_end = std::min(option.explanation.begin, doc_.find('\n', begin));
    while (names_end > begin && (doc_[names_end - 1] == ' ' || doc_[names_end - 1] == '\t' ||
                                 doc_[names_end - 1] == '\r'))
      --names_end;
    struct Mark {
      Place place;
      char const* font;
    };
    std::vector<Mark> marks;
    for (Mark const mark : {Mark{option.short_place, "\\fB"}, Mark{option.long_place, "\\fB"},
                            Mark{option.argument_place, "\\fI"}})
      if (mark.place.size() > 0 && mark.place.begin >= begin && mark.place.end <= names_end) marks.push_back(mark);
    std::sort(marks.begin(), marks.end(), [](Mark const& a, Mark const& b) { return a.place.begin < b.place.begin; });
    std::string names;
    std::size_t at = begin;
    for (Mark const& mark : marks) {
      names += roff_escape(doc_.substr(at, mark.place.begin - at));
      names += mark.font + roff_escape(doc_.substr(mark.place.begin, mark.place.size())) + "\\fR";
      at = mark.place.end;
    }
    names += roff_escape(doc_.substr(at, names_end - at));
    std::string const text = one_line(std::string_view(doc_).substr(names_end, option.description.end - names_end));
    out_ += ".TP\n" + names + "\n" + roff_escape(text) + "\n";
  }

 private:
  std::string const& doc_;
  std::string& out_;
};

std::vector<std::string_view> texts_of(std::vector<Line> const& lines) {
  std::vector<std::string_view> texts;
  for (Line const& line : lines) texts.push_back(line.text);
  return texts;
}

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

std::string man_page(std::string const& doc, docopt::model::HelpTextModel const& help, std::string const& name,
                     std::string const& section) {
  std::string out = ".TH " + upper(roff_escape(name)) + " " + roff_escape(section) + "\n";
  Page page(doc, out);
  std::vector<Block> const blocks = blocks_of(doc, help);

  std::size_t next = 0;
  page.section("NAME");
  // The first sentence of the first paragraph (unless it is a section) names the program.
  std::string summary, rest_of_first;
  if (!blocks.empty() && blocks[0].kind == Block::Kind::text) {
    std::string joined;
    for (Line const& line : blocks[0].lines) joined += (joined.empty() ? "" : " ") + std::string(trimmed(line.text));
    std::size_t const stop = joined.find(". ");
    summary = joined.substr(0, stop);
    if (stop != std::string::npos) rest_of_first = joined.substr(stop + 2);
    if (!summary.empty() && summary.back() == '.') summary.pop_back();
  }
  out += roff_escape(name) + (summary.empty() ? "\n" : " \\- " + roff_escape(summary) + "\n");

  page.section("SYNOPSIS");
  std::vector<Line> const usage_lines = lines_of(help.usage_section(doc));
  for (std::size_t i = 0; i < usage_lines.size(); ++i) {
    std::string_view line = trimmed(usage_lines[i].text);
    if (i == 0) line = trimmed(line.substr(line.find(':') + 1));
    if (!line.empty()) page.synopsis_line(line, help.program);
  }

  // What the first paragraph says after its first sentence, and the paragraphs up to
  // the first heading, describe the program.
  std::vector<std::string_view> description;
  if (!summary.empty()) {
    if (!rest_of_first.empty()) description.push_back(rest_of_first);
    next = 1;
  }
  std::string current;  // the heading of the section the paragraphs are in
  auto describe = [&](std::vector<std::string_view> const& block) {
    if (block.empty()) return;
    if (current.empty()) page.section(current = "DESCRIPTION");
    page.paragraph(block);
  };
  describe(description);

  for (; next < blocks.size(); ++next) {
    Block const& block = blocks[next];
    if (block.kind == Block::Kind::usage) continue;  // it is the synopsis
    std::vector<std::string_view> paragraph = texts_of(block.lines);
    std::string_view const heading = heading_of(trimmed(paragraph[0]));
    if (block.kind == Block::Kind::text) {
      if (heading.empty()) {
        describe(paragraph);
        continue;
      }
      // What the heading's line holds after the heading begins the section's text.
      std::string_view const after = trimmed(trimmed(paragraph[0]).substr(heading.size() + 1));
      paragraph.erase(paragraph.begin());
      if (!after.empty()) paragraph.insert(paragraph.begin(), after);
      page.section(current = upper(heading));
      page.paragraph(paragraph);
      continue;
    }
    // An options section: the text before its first description, then the entries.
    page.section(current = heading.empty() ? "OPTIONS" : upper(heading));
    std::vector<docopt::model::Option const*> entries;
    for (docopt::model::Option const& option : help.options)
      if (option.described && option.description.begin >= block.section.begin &&
          option.description.end <= block.section.end)
        entries.push_back(&option);
    // The text from the heading's colon (or the section's start) to the first entry.
    std::size_t const first = entries.empty() ? block.section.end : entries.front()->description.begin;
    std::size_t body = block.section.begin;
    if (!heading.empty()) body = static_cast<std::size_t>(trimmed(block.lines.front().text).data() - doc.data()) + heading.size() + 1;
    std::vector<std::string_view> loose;
    for (Line const& line : lines_of(std::string_view(doc).substr(body, first > body ? first - body : 0))) {
      if (is_blank(line.text)) continue;
      loose.push_back(line.begin == 0 ? trimmed(line.text) : line.text);
    }
    page.paragraph(loose);
    for (docopt::model::Option const* option : entries) page.option_entry(*option);
  }
  return out;
}

}  // namespace corvel::cli
