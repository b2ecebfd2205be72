// Option resolution. Leaves are copies of the list entries, never aliases, so the values
// set from an occurrence do not reach the option list.
#include "docopt/option_resolution.h"

#include "docopt/string_utils.h"

#include <memory>
#include <string>
#include <utility>

namespace docopt {

namespace {

// A next token that cannot be an option's argument: none left (peek gives the empty
// string then), an empty one, or the "--" that ends the options.
bool unusable_as_argument(std::string const& next) { return next.empty() || next == "--"; }

// The value an occurrence in the argument vector gives: its argument, or true for a flag.
value occurrence_value(value argument) { return argument ? std::move(argument) : value(true); }

}  // namespace

PatternList parse_long_option(Tokens& tokens, std::vector<Option>& options) {
  std::string const token = tokens.take();
  std::size_t const equals = token.find('=');
  bool const has_equals = equals != std::string::npos;
  std::string const typed = token.substr(0, equals);
  value argument = has_equals ? value(token.substr(equals + 1)) : value();

  std::vector<Option const*> candidates;
  for (auto const& entry : options)
    if (entry.long_name() == typed) candidates.push_back(&entry);
  // An exact name wins over abbreviations, so the prefix search only runs without one.
  if (candidates.empty() && tokens.parsing_arguments())
    for (auto const& entry : options)
      if (!entry.long_name().empty() && starts_with(entry.long_name(), typed)) candidates.push_back(&entry);

  if (candidates.size() > 1) {
    std::string message = "'" + typed + "' is not a unique prefix: ";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (i != 0) message += ", ";
      message += candidates[i]->long_name();
    }
    throw Tokens::OptionError(message);
  }

  if (candidates.empty()) {
    int const argcount = has_equals ? 1 : 0;
    options.emplace_back("", typed, argcount, value(false));
    auto leaf = std::make_shared<Option>(options.back());
    if (tokens.parsing_arguments()) leaf->set_value(argcount == 1 ? std::move(argument) : value(true));
    return {leaf};
  }

  auto leaf = std::make_shared<Option>(*candidates.front());
  if (leaf->argcount() == 0) {
    if (has_equals) throw Tokens::OptionError(leaf->long_name() + " must not have an argument");
  } else if (!has_equals) {
    if (unusable_as_argument(tokens.peek())) throw Tokens::OptionError(leaf->long_name() + " requires an argument");
    argument = value(tokens.take());
  }
  if (tokens.parsing_arguments()) leaf->set_value(occurrence_value(std::move(argument)));
  return {leaf};
}

PatternList parse_short_options(Tokens& tokens, std::vector<Option>& options) {
  std::string const token = tokens.take();
  PatternList result;
  std::size_t position = 1;  // past the "-"
  while (position < token.size()) {
    std::string const short_name{'-', token[position]};
    ++position;

    // Counted and picked before anything is appended: appending may move the entries.
    Option const* candidate = nullptr;
    std::size_t count = 0;
    for (auto const& entry : options) {
      if (entry.short_name() != short_name) continue;
      if (count++ == 0) candidate = &entry;
    }
    if (count > 1)
      throw Tokens::OptionError(short_name + " is specified ambiguously " + std::to_string(count) + " times");

    if (!candidate) {
      options.emplace_back(short_name, "", 0, value(false));
      auto leaf = std::make_shared<Option>(options.back());
      if (tokens.parsing_arguments()) leaf->set_value(value(true));
      result.push_back(std::move(leaf));
      continue;
    }

    auto leaf = std::make_shared<Option>(*candidate);
    value argument;
    if (leaf->argcount() != 0) {
      if (position == token.size()) {
        if (unusable_as_argument(tokens.peek())) throw Tokens::OptionError(short_name + " requires an argument");
        argument = value(tokens.take());
      } else {
        argument = value(token.substr(position));
        position = token.size();
      }
    }
    if (tokens.parsing_arguments()) leaf->set_value(occurrence_value(std::move(argument)));
    result.push_back(std::move(leaf));
  }
  return result;
}

}  // namespace docopt
