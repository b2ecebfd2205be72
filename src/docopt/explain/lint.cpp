// lint: what in a help text parses without complaint but probably does not mean what its
// author meant. Most checks read the text as the parser cuts it into sections and option
// descriptions; the reach of options needs the compiled usage, and a help text that does
// not compile is reported with its language error instead.
#include <docopt/diagnostics.h>

#include "docopt/common/sort_stably.h"
#include "docopt/common/string_utils.h"
#include "docopt/explain/model_tree.h"
#include "docopt/model/help_text_model.h"

#include <docopt/docopt.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace docopt {

namespace {

using model::HelpTextModel;
using model::Place;
using model::UsageToken;

class LineIndex {
 public:
  explicit LineIndex(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') ends_.push_back(i);
  }
  // 1-based line of the character at offset.
  std::size_t line_of(std::size_t offset) const {
    return static_cast<std::size_t>(std::lower_bound(ends_.begin(), ends_.end(), offset) - ends_.begin()) + 1;
  }
  // The offset at which the line of the character at offset begins.
  std::size_t line_start_of(std::size_t offset) const {
    std::size_t const line = line_of(offset);
    return line == 1 ? 0 : ends_[line - 2] + 1;
  }

 private:
  std::vector<std::size_t> ends_;  // offsets of the line feeds
};

std::size_t find_folded(std::string_view text, std::string_view lowercase_needle) {
  for (std::size_t i = 0; i + lowercase_needle.size() <= text.size(); ++i)
    if (equal_folded(text, i, lowercase_needle)) return i;
  return std::string_view::npos;
}

// The option part as a person reads it, a tab shown as \t.
std::string shown(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c != '\n') {
      out += c;
    }
  }
  return out;
}

// One option description: its text, the part before the explanation, and the explanation.
struct Description {
  std::size_t begin = 0;
  std::string_view text;
  std::string_view first_line;
  std::string_view names;        // up to the first two spaces
  std::string_view explanation;  // from them on
  model::Option const* option = nullptr;
};

class Linter {
 public:
  explicit Linter(std::string const& doc) : doc_(doc), lines_(doc), model_(model::build_help_text_model(doc)) {
    for (model::Option const& option : model_.options) {
      if (!option.described) continue;
      descriptions_.push_back(describe(option));
    }
  }

  std::vector<lint_warning> run() {
    check_line_ends();
    for (Description const& d : descriptions_) {
      check_description(d);
      check_name_words(d);
      check_default_shape(d);
    }
    check_duplicates();
    check_headings();
    check_usage_end();
    check_swallowed_brackets(model_.usage_tokens);
    if (model_.compiled()) {
      check_reach(model_);
      check_double_dash(model_);
      check_never_matches(model_);
    } else {
      report_language_error(*model_.language_error);
    }
    sort_stably(warnings_, [](lint_warning const& a, lint_warning const& b) { return a.line < b.line; });
    return std::move(warnings_);
  }

 private:
  Description describe(model::Option const& option) const {
    Description d;
    d.begin = option.description.begin;
    d.text = option.description.in(doc_);
    d.first_line = d.text.substr(0, d.text.find('\n'));
    d.names = std::string_view(doc_).substr(option.description.begin, option.explanation.begin - option.description.begin);
    d.explanation = option.explanation.in(doc_);
    d.option = &option;
    return d;
  }

  void warn(std::size_t offset, char const* code, std::string message) {
    warnings_.push_back(lint_warning{lines_.line_of(offset), code, std::move(message)});
  }

  void check_line_ends() {
    std::size_t const crlf = doc_.find("\r\n");
    if (crlf == std::string::npos) return;
    warn(crlf, "crlf-line-ends",
         "the help text has CRLF line ends: a section ends at its first carriage return, so its indented lines "
         "are lost");
  }

  void check_description(Description const& d) {
    // The names on the first line: up to the explanation when it begins there.
    bool const explained_on_first_line =
        !d.explanation.empty() && d.option->explanation.begin < d.begin + d.first_line.size();
    std::string_view const first_names = explained_on_first_line ? d.names : d.first_line;
    std::string const name = shown(first_names);
    bool const continues = d.text.size() > d.first_line.size() &&
                           d.text.find_first_not_of(" \t\r\n", d.first_line.size()) != std::string_view::npos;
    // The line feed then ends the names, and a name or argument right before it is lost.
    bool next_line = false;
    if (!explained_on_first_line && continues) {
      model::Option const alone = model::option_of_description(d.first_line);
      model::Option const& read = *d.option;
      next_line = alone.short_name != read.short_name || alone.long_name != read.long_name ||
                  alone.argcount != read.argcount;
      std::string const loss = alone.argcount != read.argcount ? " loses its argument and its default"
                                                              : " loses its name";
      if (next_line)
        warn(d.begin, "explanation-on-next-line",
             "the explanation of " + name + " starts on the next line, so the option" + loss +
                 ": put the explanation on the option's line, two spaces after it");
    }
    std::size_t const tab = first_names.find('\t');
    if (tab != std::string_view::npos) {
      warn(d.begin + tab, "tab-in-option",
           "the tab in " + name + " becomes part of the option's name: separate names, argument and explanation "
           "with spaces");
    }
    std::size_t const marker = find_folded(d.explanation, "[default:");
    // An explanation on the next line loses the argument too; that warning says why.
    if (marker != std::string_view::npos && d.option->argcount == 0 && !next_line) {
      warn(d.begin + static_cast<std::size_t>(d.explanation.data() - d.text.data()) + marker, "default-on-flag",
           d.option->name() + " takes no argument, so its [default: ...] is ignored");
    }
  }

  void check_duplicates() {
    std::unordered_map<std::string_view, std::size_t> first;  // name -> description
    for (std::size_t i = 0; i < descriptions_.size(); ++i) {
      model::Option const& option = *descriptions_[i].option;
      for (std::string const* name : {&option.short_name, &option.long_name}) {
        if (name->empty()) continue;
        auto const [found, added] = first.emplace(*name, i);
        if (added || found->second == i) continue;
        warn(descriptions_[i].begin, "duplicate-option",
             *name + " is described again (first on line " + std::to_string(lines_.line_of(descriptions_[found->second].begin)) +
                 "), so every use of it fails as ambiguous");
        break;
      }
    }
  }

  void check_swallowed_brackets(std::vector<UsageToken> const& tokens) {
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
      std::string_view const word = tokens[i].text;
      std::string_view const next = tokens[i + 1].text;
      if (tokens[i].kind != UsageToken::Kind::word) continue;
      bool const punctuation = next == "]" || next == ")" || next == "|" || next == "...";
      if (!punctuation || !tokens[i].takes_next) continue;
      std::string const shown_next = tokens[i + 1].line_end ? "end of the line" : "'" + std::string(next) + "'";
      if (!first_swallowing_) first_swallowing_ = tokens[i].offset;
      warn(tokens[i].offset, "option-swallows-bracket",
           std::string(word) + " takes an argument, so it swallows the " + shown_next +
               " after it: name the argument (" + std::string(word) + " <value>) or describe the option without one");
    }
  }

  // "-f --force Reinstall even if present.": one space before the explanation makes its
  // words the option's argument, and the words after it more of the names.
  void check_name_words(Description const& d) {
    model::Option const& option = *d.option;
    if (option.argument.empty()) return;
    std::string_view const next = option.after_argument;
    if (next.empty() || next.front() == '-') return;
    if (looks_like_argument(option.argument) && looks_like_argument(next)) return;
    std::string_view const prose = looks_like_argument(option.argument) ? next : std::string_view(option.argument);
    warn(d.begin, "argument-looks-like-prose",
         option.name() + " takes '" + std::string(prose) + "' as its argument, so its explanation is read as names: "
         "put two spaces between the option and its explanation");
  }

  // "<file>" or an upper-case name such as "FILE" or "MAX_SIZE".
  static bool looks_like_argument(std::string_view word) {
    if (word.size() >= 2 && word.front() == '<' && word.back() == '>') return true;
    bool letter = false;
    for (char c : word) {
      if (c >= 'A' && c <= 'Z') {
        letter = true;
      } else if (!(c >= '0' && c <= '9') && c != '_' && c != '-') {
        return false;
      }
    }
    return letter;
  }

  // "(default: 3)", "default: 3" or "[Default 3]": a default the reader does not take.
  void check_default_shape(Description const& d) {
    if (d.option->argcount == 0) return;
    std::string_view const text = d.explanation;
    for (std::size_t at = find_folded(text, "default"); at != std::string_view::npos;
         at = next_folded(text, "default", at + 1)) {
      bool const word_start = at == 0 || !is_word_char(text[at - 1]);
      std::size_t const after = at + 7;
      if (!word_start || (after < text.size() && is_word_char(text[after]))) continue;
      char const before = at == 0 ? ' ' : text[at - 1];
      bool const colon = after < text.size() && text[after] == ':';
      bool const bracketed = before == '[' || before == '(';
      if (!colon && !bracketed) continue;
      // The reader's own marker: "[default: " with a "]" after it.
      if (before == '[' && text.compare(after, 2, ": ") == 0 && text.find(']', after) != std::string_view::npos &&
          text.find('\n', after) > text.find(']', after))
        continue;
      std::size_t const end = std::min(text.find_first_of(")]\n", after), text.size());
      std::string const written(text.substr(bracketed ? at - 1 : at, end - at + (bracketed ? 1 : 0) +
                                                                        (end < text.size() && text[end] != '\n')));
      // The value as written: past the colon and blanks, without a sentence's last stop.
      std::string_view value = text.substr(after, end - after);
      if (!value.empty() && value.front() == ':') value.remove_prefix(1);
      value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
      while (!value.empty() && (value.back() == '.' || value.back() == ',' || value.back() == ' ')) value.remove_suffix(1);
      warn(d.begin + static_cast<std::size_t>(text.data() - d.text.data()) + at, "default-not-bracketed",
           d.option->name() + ": '" + shown(written) + "' is not read as a default: write [default: " +
               (value.empty() ? std::string("value") : shown(value)) + "]");
      return;
    }
  }

  static bool is_word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }

  static std::size_t next_folded(std::string_view text, std::string_view needle, std::size_t from) {
    if (from > text.size()) return std::string_view::npos;
    std::size_t const found = find_folded(text.substr(from), needle);
    return found == std::string_view::npos ? found : from + found;
  }

  // "Option:" or "Flags:" over lines that describe options: only a heading with
  // "options:" begins a section whose descriptions are read.
  void check_headings() {
    std::string_view const text = doc_;
    std::size_t begin = 0;
    while (begin < text.size()) {
      std::size_t const feed = std::min(text.find('\n', begin), text.size());
      std::string_view line = text.substr(begin, feed - begin);
      std::size_t const next = feed + 1;
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
      if (!line.empty() && line.back() == ':' && !in_section(begin) && describes_options(begin, feed)) {
        std::string_view const heading = line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
        warn(begin, "heading-not-read",
             "'" + std::string(heading) + "' heads option descriptions, but only a heading with 'options:' is read, "
             "so the options below it are not described");
      }
      begin = next;
    }
  }

  // Whether the line at offset lies in a section that the parser reads: the sections'
  // lines, from the start of each heading's line, sorted by where they begin.
  bool in_section(std::size_t offset) {
    if (read_lines_.empty()) {
      for (auto const* places : {&model_.usage_sections, &model_.options_sections})
        for (Place const& place : *places) read_lines_.push_back(Place{lines_.line_start_of(place.begin), place.end});
      std::sort(read_lines_.begin(), read_lines_.end(),
                [](Place const& a, Place const& b) { return a.begin < b.begin; });
    }
    auto const after = std::upper_bound(read_lines_.begin(), read_lines_.end(), offset,
                                        [](std::size_t at, Place const& place) { return at < place.begin; });
    return after != read_lines_.begin() && offset <= std::prev(after)->end;
  }

  // Whether an options section headed by the line [begin, feed) would read a description
  // from the line after it that names an option: a bare "-" or "--", with which a list of
  // points may also begin, names none.
  bool describes_options(std::size_t begin, std::size_t feed) const {
    std::optional<model::Option> const below = model::description_below(doc_, begin, feed);
    return below && (below->short_name.size() > 1 || below->long_name.size() > 2);
  }

  // A blank line ends the usage section: indented lines after it that begin with the
  // program's name are no usage lines.
  void check_usage_end() {
    if (model_.usage_sections.size() != 1 || model_.program.empty()) return;
    std::string_view const text = doc_;
    std::size_t begin = text.find('\n', model_.usage_sections.front().end);
    if (begin == std::string_view::npos) return;
    bool blank = false;
    for (++begin; begin < text.size();) {
      std::size_t const feed = std::min(text.find('\n', begin), text.size());
      std::string_view const line = text.substr(begin, feed - begin);
      std::size_t const first = line.find_first_not_of(" \t\r");
      if (first == std::string_view::npos) {
        blank = true;
        begin = feed + 1;
        continue;
      }
      std::string_view const rest = line.substr(first);
      bool const program_line = first > 0 && rest.compare(0, model_.program.size(), model_.program) == 0 &&
                                (rest.size() == model_.program.size() || rest[model_.program.size()] == ' ' ||
                                 rest[model_.program.size()] == '\t' || rest[model_.program.size()] == '\r');
      if (blank && program_line)
        warn(begin, "usage-cut-by-blank-line",
             "the blank line above ends the usage section, so '" + shown(rest) +
                 "' is no usage line: remove the blank line");
      return;
    }
  }

  // A line that takes a repeated positional argument and has no [--]: a "--" given on the
  // command line becomes one of its words.
  void check_double_dash(HelpTextModel const& model) {
    for (model::UsageLine const& line : model.lines) {
      LineReach reach(model, line.node);
      if (!reach.repeated_argument.empty() && !reach.double_dash)
        warn(line.offset, "double-dash-becomes-argument",
             "a '--' on the command line becomes one of the words of " + reach.repeated_argument +
                 ": add [--] before it, so that '--' ends the options");
    }
  }

  // A sequence in which a repeated argument is followed by something that needs a word
  // never matches: the argument takes every word left, and none is left when it comes.
  void check_never_matches(HelpTextModel const& model) {
    LeafNames const names(model);
    ModelNeeds needs(ModelTree(model, names), nullptr);
    std::vector<std::size_t> walked(model.nodes.size(), 0);  // per node: the line number + 1 it was walked for
    for (std::size_t l = 0; l < model.lines.size(); ++l) {
      model::UsageLine const& line = model.lines[l];
      NeverFinder finder{model, needs, walked, l + 1};
      std::uint32_t const argument = finder.find(line.node);
      if (argument == finder.none) continue;
      warn(line.offset, "never-matches",
           model.nodes[argument].name + "... takes every word left, so nothing after it that needs a word can match: " +
               (needs.never(line.node) ? "this line never matches" : "the part of this line around it never matches"));
    }
  }

  struct NeverFinder {
    static constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);
    HelpTextModel const& model;
    ModelNeeds& needs;
    std::vector<std::size_t>& walked;
    std::size_t line;

    // The repeated argument that takes the words in the first sequence under node that
    // never matches of itself (none of its parts never matches), or none.
    std::uint32_t find(std::uint32_t node) {
      model::Node const& n = model.nodes[node];
      if (n.is_leaf() || n.kind == model::Node::Kind::OptionsShortcut || walked[node] == line) return none;
      walked[node] = line;
      bool const sequence = n.kind == model::Node::Kind::Required || n.kind == model::Node::Kind::OneOrMore;
      if (sequence && needs.never(node) &&
          std::none_of(n.children.begin(), n.children.end(), [&](std::uint32_t c) { return needs.never(c); })) {
        for (std::size_t i = 0; i < n.children.size(); ++i) {
          std::uint32_t const argument = repeated_argument(n.children[i]);
          if (argument == none) continue;
          for (std::size_t j = i + 1; j < n.children.size(); ++j)
            if (needs.positional(n.children[j]) != 0) return argument;
        }
      }
      for (std::uint32_t child : n.children) {
        std::uint32_t const found = find(child);
        if (found != none) return found;
      }
      return none;
    }

    // The argument of a repetition of one argument ("<x>..."), or none.
    std::uint32_t repeated_argument(std::uint32_t node) const {
      model::Node const& n = model.nodes[node];
      if (n.kind != model::Node::Kind::OneOrMore || n.children.size() != 1) return none;
      return model.nodes[n.children[0]].kind == model::Node::Kind::Argument ? n.children[0] : none;
    }
  };

  struct LineReach {
    LineReach(HelpTextModel const& model, std::uint32_t line) : model_(model) { walk(line, false); }
    void walk(std::uint32_t node, bool repeated) {
      model::Node const& n = model_.nodes[node];
      if (n.kind == model::Node::Kind::Argument && repeated && repeated_argument.empty()) repeated_argument = n.name;
      if (n.kind == model::Node::Kind::Command && n.name == "--") double_dash = true;
      for (std::uint32_t child : n.children) walk(child, repeated || n.kind == model::Node::Kind::OneOrMore);
    }
    HelpTextModel const& model_;
    std::string repeated_argument;
    bool double_dash = false;
  };

  void check_reach(HelpTextModel const& model) {
    Reach reach(model);
    for (Description const& d : descriptions_) {
      model::Option const& option = *d.option;
      if (reach.named.count(option.name()) != 0) continue;
      bool const request = option.short_name == "-h" || option.long_name == "--help" || option.long_name == "--version";
      if (!model.has_options_shortcut) {
        if (!request)
          warn(d.begin, "unreachable-option",
               option.name() + " is described, but no usage line names it and none has [options], so it is always "
                               "a misuse");
      } else if (option.argcount == 0 && reach.single_shortcut && reads_like_counter(d)) {
        warn(d.begin, "flag-described-as-counter",
             option.name() + " reads like a counter, but only [options] takes it, so it is a flag and giving it "
                             "twice is a misuse: write [" + option.name() + "...] in the usage");
      }
    }
  }

  static bool reads_like_counter(Description const& d) {
    for (char const* words : {"repeat", "more than once", "multiple times", "several times", "increase", "each time"})
      if (find_folded(d.explanation, words) != std::string_view::npos) return true;
    std::string const& short_name = d.option->short_name;
    return short_name.size() == 2 && d.explanation.find(short_name + short_name[1]) != std::string_view::npos;
  }

  // Which options the usage names itself, and whether some [options] stands outside a
  // repetition.
  struct Reach {
    explicit Reach(HelpTextModel const& model) : model_(model) {
      for (model::UsageLine const& line : model.lines) walk(line.node, false);
    }
    void walk(std::uint32_t node, bool repeated) {
      model::Node const& n = model_.nodes[node];
      if (n.kind == model::Node::Kind::OptionsShortcut) {
        if (!repeated) single_shortcut = true;
        return;
      }
      if (n.kind == model::Node::Kind::Option) named.insert(n.name);
      for (std::uint32_t child : n.children) walk(child, repeated || n.kind == model::Node::Kind::OneOrMore);
    }
    HelpTextModel const& model_;
    std::unordered_set<std::string> named;
    bool single_shortcut = false;
  };

  void report_language_error(model::LanguageFault const& fault) {
    std::vector<Place> const& usage = model_.usage_sections;
    std::size_t offset = 0;
    if (fault.kind == model::LanguageFault::Kind::more_than_one_usage) {
      offset = usage[1].begin;
    } else if (!usage.empty()) {
      offset = error_offset(fault, usage.front().begin);
    }
    warn(offset, "language-error", fault.message);
  }

  // Where in the usage the error most likely comes from: a swallowed bracket, a bracket
  // that is not closed or closes nothing, or the option the error names.
  std::size_t error_offset(model::LanguageFault const& fault, std::size_t fallback) const {
    using Kind = model::LanguageFault::Kind;
    if (first_swallowing_) return lines_.line_start_of(*first_swallowing_);
    std::vector<UsageToken const*> open;
    std::size_t deepest = 0;
    std::size_t deepest_at = fallback;
    for (UsageToken const& token : model_.usage_tokens) {
      if (token.text == "(" || token.text == "[") {
        open.push_back(&token);
        if (open.size() > deepest) {
          deepest = open.size();
          deepest_at = token.offset;
        }
      } else if (token.text == ")" || token.text == "]") {
        if (open.empty()) return token.offset;
        if ((open.back()->text == "(") != (token.text == ")")) return open.back()->offset;
        open.pop_back();
      }
    }
    if (fault.kind == Kind::nested_too_deeply) return deepest_at;
    if (!open.empty()) return open.back()->offset;
    bool const names_an_option = fault.kind == Kind::not_a_unique_prefix || fault.kind == Kind::specified_ambiguously ||
                                 fault.kind == Kind::must_not_have_argument || fault.kind == Kind::requires_argument;
    if (names_an_option && !fault.name.empty())
      for (UsageToken const& token : model_.usage_tokens)
        if (token.text.find(fault.name) != std::string::npos) return token.offset;
    return fallback;
  }

  std::string const& doc_;
  LineIndex lines_;
  HelpTextModel const model_;
  std::vector<Description> descriptions_;
  std::vector<Place> read_lines_;  // see in_section
  std::optional<std::size_t> first_swallowing_;  // the offset of the first option that swallows a bracket
  std::vector<lint_warning> warnings_;
};

}  // namespace

std::vector<lint_warning> lint(std::string const& doc) { return Linter(doc).run(); }

}  // namespace docopt
