// The option-description reader: each description of an options section read while the
// section's lines are walked, each line once (read_options_section), and a description
// given alone read by the same reader over its own lines (read_option_description).
#include "docopt/help_text/read_option_descriptions.h"

#include "docopt/common/char_classes.h"
#include "docopt/help_text/section_lines.h"
#include "docopt/common/string_utils.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace docopt {

namespace {

bool ends_token(char c) noexcept { return chars::name_class(c) != chars::name_part; }

// The end of the token that begins at begin: the first separator at or after it, or end
// (the text read holds no line break).
char const* token_end(char const* begin, char const* end) noexcept {
  return std::find_if(begin, end, [](char c) { return ends_token(c); });
}

// The token [begin, end): one dash makes it the short name, two the long name (the
// later replaces the earlier), and any other non-empty token names the argument (the
// argument's name, and the token after it, are kept with the details).
template <bool details>
void take_token(char const* begin, char const* end, OptionDescription& option) noexcept {
  auto const size = static_cast<std::size_t>(end - begin);
  if (size == 0) return;
  if (details && option.argcount != 0 && option.after_argument.data() == nullptr) {
    option.after_argument = std::string_view(begin, size);
  }
  if (begin[0] != '-') {
    if (details && option.argcount == 0) option.argument = std::string_view(begin, size);
    option.argcount = 1;
  } else if (size > 1 && begin[1] == '-') {
    option.long_name = std::string_view(begin, size);
  } else {
    option.short_name = std::string_view(begin, size);
  }
}

// The descriptions of a text, read line by line, each line once: a description's names
// token by token until the first two consecutive spaces (a token that runs into a
// line's end is dropped when the description goes on, and is its last token when it
// ends there), then, for an option with an argument, its explanation line by line until
// a default turns up. Each description read goes to the sink, if there is one; the
// details (places, argument name, explanation) are worked out when the sink wants them.
template <class Sink>
class DescriptionReader {
  static constexpr bool details = Sink::wants_details;

 public:
  DescriptionReader(std::string_view text, Sink* sink) noexcept : text_(text), sink_(sink) {}

  // The line [begin, feed) of the section, first its first character past the blanks.
  void line(std::size_t begin, std::size_t first, std::size_t feed) {
    if (first < feed && text_[first] == '-') {
      if (open_) close(begin - 1);
      open(first, feed);
      return;
    }
    if (open_) go_on(begin, feed);
  }

  // The section ends at end, past its last character that trimming keeps.
  void finish(std::size_t end) {
    if (open_) close(end);
  }

  // A description alone: it begins at the start of the text, whatever its first
  // character is, and each of its lines (ended by a line feed or a carriage return)
  // goes on with it.
  OptionDescription read_alone() {
    std::size_t feed = line_break_after(0);
    open(0, feed);
    while (feed < text_.size()) {
      std::size_t const begin = feed + 1;
      feed = line_break_after(begin);
      go_on(begin, feed);
    }
    close(text_.size());
    return option_;
  }

 private:
  enum class Reading { names, explanation, done };

  std::size_t line_break_after(std::size_t from) const noexcept {
    return std::min(text_.find_first_of("\n\r", from), text_.size());
  }

  void open(std::size_t dash, std::size_t feed) noexcept {
    open_ = true;
    dash_ = dash;
    option_.short_name = option_.long_name = option_.default_text = std::string_view();
    if (details) option_.argument = option_.after_argument = std::string_view();
    option_.argcount = 0;
    option_.has_default = false;
    if (details) explanation_ = std::string_view::npos;
    reading_ = Reading::names;
    read_names(dash, feed);
  }

  // The line [begin, feed) of an open description.
  void go_on(std::size_t begin, std::size_t feed) noexcept {
    if (reading_ == Reading::names) {
      read_names(begin, feed);
    } else if (reading_ == Reading::explanation) {
      search_default(begin, feed);
    }
  }

  // The tokens of [from, feed), which holds no line break.
  void read_names(std::size_t from, std::size_t feed) noexcept {
    char const* const text = text_.data();
    char const* token = text + from;
    char const* const last = text + feed;
    while (true) {
      char const* const end = token_end(token, last);
      if (end == last) {
        pending_ = static_cast<std::size_t>(token - text);
        reach_ = feed;
        return;
      }
      take_token<details>(token, end, option_);
      if (end[0] == ' ' && end + 1 != last && end[1] == ' ') {
        auto const split = static_cast<std::size_t>(end - text);
        if (details) explanation_ = split;
        reach_ = split + 2;
        reading_ = option_.argcount == 1 ? Reading::explanation : Reading::done;
        if (reading_ == Reading::explanation) search_default(split, feed);
        return;
      }
      token = end + 1;
      // ", " between names: the empty token between the two ends at the space, which
      // ends the names only when another space follows it.
      if (end[0] == ',' && last - token >= 2 && token[0] == ' ' && token[1] != ' ') ++token;
    }
  }

  // The default the line [from, feed) gives: the text after its first "[default: "
  // (in any letter case) up to the line's last "]", when one stands after the marker.
  void search_default(std::size_t from, std::size_t feed) noexcept {
    static constexpr std::string_view marker = "[default: ";
    char const* const text = text_.data();
    for (void const* hit = std::memchr(text + from, '[', feed - from); hit != nullptr;) {
      auto const open = static_cast<std::size_t>(static_cast<char const*>(hit) - text);
      if (equal_folded(text_, open, marker)) {
        std::size_t const begin = open + marker.size();
        for (std::size_t close = feed; close > begin; --close) {
          if (text[close - 1] != ']') continue;
          option_.has_default = true;
          option_.default_text = text_.substr(begin, close - 1 - begin);
          reading_ = Reading::done;
          return;
        }
        return;
      }
      hit = std::memchr(text + open + 1, '[', feed - open - 1);
    }
  }

  // The open description ends at end. Names read up to a line's end or to two spaces
  // that trimming takes from the section's end are read again from the description
  // alone.
  void close(std::size_t end) {
    open_ = false;
    if (reach_ > end) {
      option_ = read_option_description(text_.substr(dash_, end - dash_));
    } else {
      if (reading_ == Reading::names) take_token<details>(text_.data() + pending_, text_.data() + end, option_);
      if (details)
        option_.explanation =
            explanation_ == std::string_view::npos ? std::string_view() : text_.substr(explanation_, end - explanation_);
    }
    if (details) {
      option_.begin = dash_;
      option_.end = end;
    }
    if (sink_ != nullptr) sink_->description(option_);
  }

  std::string_view text_;
  Sink* sink_;
  bool open_ = false;
  std::size_t dash_ = 0;
  OptionDescription option_;
  Reading reading_ = Reading::names;
  // Where the explanation begins, or npos while the names go on.
  std::size_t explanation_ = std::string_view::npos;
  // While names are read: where the token that ran into the line's end begins.
  std::size_t pending_ = 0;
  // Past the last character that the names were read from.
  std::size_t reach_ = 0;
};

}  // namespace

OptionDescription read_option_description(std::string_view description) noexcept {
  return DescriptionReader<DescriptionSink>(description, nullptr).read_alone();
}

template <class Sink>
std::string_view read_options_section(SectionLines const& lines, std::size_t line, std::size_t body,
                                      std::size_t& end, Sink& sink) {
  DescriptionReader<Sink> descriptions(lines.text(), &sink);
  // Only the heading line may hold a carriage return, and then no description is read
  // from it.
  std::size_t last = lines.feed_after(body);
  if (!lines.holds_return(body, last)) descriptions.line(body, lines.skip_blanks(body), last);
  // The section's lines after its first begin with a blank.
  while (lines.blank_line_follows(last)) {
    std::size_t const begin = last + 1;
    std::size_t const first = lines.skip_blanks(begin);
    // The blanks hold no line feed: the search starts past them.
    std::size_t const feed = lines.feed_after(first);
    if (lines.holds_return(begin, feed)) break;
    descriptions.line(begin, first, feed);
    last = feed;
  }
  end = last;
  std::string_view const section = lines.trimmed(line, last);
  descriptions.finish(static_cast<std::size_t>(section.data() - lines.text().data()) + section.size());
  return section;
}

template std::string_view read_options_section(SectionLines const&, std::size_t, std::size_t, std::size_t&,
                                               DescribedOptions&);
template std::string_view read_options_section(SectionLines const&, std::size_t, std::size_t, std::size_t&,
                                               DescriptionSink&);

}  // namespace docopt
