// diagnose: the verdict is docopt_parse's own, with the caller's help and version
// requests; the explanation comes from reading the arguments with the word each leaf
// came from and tracing every usage line through them.
//
// Of several mistakes the one whose word comes first in argv is explained; something
// missing counts as standing after the last word. In messages, words of argv stand in
// single quotes and names from the help text stand bare.
#include "docopt/explain/diagnose.h"

#include "docopt/common/edit_distance.h"
#include "docopt/common/sort_stably.h"
#include "docopt/common/string_utils.h"
#include "docopt/explain/usage_trace.h"
#include "docopt/model/help_text_model.h"

#include <docopt/docopt.h>

#include <algorithm>
#include <unordered_set>

namespace docopt {

namespace {

using model::ArgvFault;
using model::ArgvItem;
using model::ArgvModel;
using model::HelpTextModel;

// Names in the order first added, each once.
class NameList {
 public:
  void add(std::string_view name) {
    if (seen_.insert(std::string(name)).second) names_.emplace_back(name);
  }
  std::vector<std::string> const& names() const noexcept { return names_; }
  std::vector<std::string> take() { return std::move(names_); }

 private:
  std::unordered_set<std::string> seen_;
  std::vector<std::string> names_;
};

std::string quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

std::string did_you_mean(std::vector<std::string> const& suggestions) {
  return suggestions.empty() ? std::string() : "; did you mean " + suggestions.front() + "?";
}

class Explainer {
 public:
  Explainer(HelpTextModel const& help, ArgvModel const& reading, std::vector<std::string> const& argv)
      : model_(help), reading_(reading), argv_(argv), tracer_(help, reading) {}

  diagnosis explain() {
    std::optional<diagnosis> best;
    auto const keep_first = [&best](std::optional<diagnosis> found) {
      if (found && (!best || found->word < best->word)) best = std::move(found);
    };
    keep_first(unknown_option());
    if (reading_.fault) keep_first(reading_fault(*reading_.fault));
    keep_first(usage_mismatch());
    if (best) return *best;
    return diagnosis{"the arguments fit no usage line", argv_.size(), {}};
  }

 private:
  // "'-x'" for a whole word, "-x in '-vx'" for one option of a stack or abbreviation.
  std::string option_in_word(std::string const& name, std::size_t word) const {
    return argv_[word] == name ? quoted(name) : name + " in " + quoted(argv_[word]);
  }

  std::vector<std::string_view> option_names() const {
    std::vector<std::string_view> names;
    for (model::Option const& option : model_.options) {
      names.push_back(option.long_name);
      names.push_back(option.short_name);
    }
    return names;
  }

  bool is_long_name(std::string const& name) const {
    return std::any_of(model_.options.begin(), model_.options.end(),
                       [&](model::Option const& option) { return option.long_name == name; });
  }

  std::optional<diagnosis> unknown_option() const {
    for (ArgvItem const& item : reading_.items) {
      if (item.positional || item.known) continue;
      std::string const& word = argv_[item.word];
      NameList suggestions;
      // "-force" is read as a stack of short options; it may be a long one missing a dash.
      if (!starts_with(word, "--") && word.size() > 2) {
        std::string const as_long = "-" + word;
        if (is_long_name(as_long)) suggestions.add(as_long);
        for (std::string const& name : closest_names(as_long, option_names())) suggestions.add(name);
      }
      for (std::string const& name : closest_names(item.name, option_names())) suggestions.add(name);
      return diagnosis{"unknown option " + option_in_word(item.name, item.word) + did_you_mean(suggestions.names()), item.word,
                       suggestions.take()};
    }
    return std::nullopt;
  }

  diagnosis reading_fault(ArgvFault const& fault) const {
    switch (fault.kind) {
      case ArgvFault::Kind::ambiguous_prefix:
      case ArgvFault::Kind::described_twice:
        break;
      case ArgvFault::Kind::needs_value:
        return diagnosis{option_in_word(fault.name, fault.word) + " needs a value", fault.word, {}};
      case ArgvFault::Kind::takes_no_value:
        return diagnosis{quoted(argv_[fault.word]) + " gives a value to " + fault.name + ", which takes none", fault.word,
                         {}};
    }
    return ambiguous(fault);
  }

  diagnosis ambiguous(ArgvFault const& fault) const {
    std::size_t described = 0;
    NameList candidates;
    bool const is_long = starts_with(fault.name, "--");
    for (model::Option const& option : model_.options) {
      std::string const& name = is_long ? option.long_name : option.short_name;
      if (name.empty()) continue;
      if (name == fault.name) ++described;
      if (is_long ? starts_with(name, fault.name) : name == fault.name) candidates.add(name);
    }
    std::string const word = quoted(argv_[fault.word]);
    if (described > 1)
      return diagnosis{word + " is ambiguous: the help text describes " + fault.name + " " + std::to_string(described) +
                           " times",
                       fault.word, {fault.name}};
    // Closest to the typed prefix first: the shortest completions.
    std::vector<std::string> names = candidates.take();
    sort_stably(names, [](auto const& a, auto const& b) { return a.size() < b.size(); });
    return diagnosis{word + " is ambiguous: it could be " + one_of(names), fault.word, names};
  }

  // ---- the usage lines ------------------------------------------------------------------

  std::optional<diagnosis> usage_mismatch() {
    std::vector<LineTrace> traces;
    std::size_t chosen = 0;
    for (model::UsageLine const& line : model_.lines) {
      traces.push_back(tracer_.trace(line.node));
      if (traces.back().progress() > traces[chosen].progress()) chosen = traces.size() - 1;
    }
    if (traces.empty()) return std::nullopt;
    if (traces[chosen].stopped_by_leftovers()) return left_over(chosen);
    return expected_at(traces, traces[chosen]);
  }

  std::optional<diagnosis> left_over(std::size_t line) {
    LineTrace const trace = tracer_.trace(model_.lines[line].node, true);
    if (trace.first_left >= reading_.items.size()) return std::nullopt;
    ArgvItem const& item = reading_.items[trace.first_left];
    if (item.positional) return diagnosis{"unexpected argument " + quoted(argv_[item.word]), item.word, {}};
    std::string const occurrence = option_in_word(item.name, item.word);
    // Occurrences are taken in argv order, so an earlier one was taken: the line takes
    // the option fewer times than it is given.
    if (!first_occurrence(trace.first_left)) return diagnosis{occurrence + " is given more than once", item.word, {}};
    if (!named_in_usage(item.name))
      return diagnosis{"option " + occurrence + " is described, but no usage line takes it", item.word, {}};
    std::string const& text = model_.lines[line].text;
    return diagnosis{"option " + occurrence + " does not fit the usage" + (text.empty() ? std::string() : ": " + text),
                     item.word, {}};
  }

  bool first_occurrence(std::size_t index) const {
    std::string const& name = reading_.items[index].name;
    for (std::size_t i = 0; i < index; ++i)
      if (!reading_.items[i].positional && reading_.items[i].name == name) return false;
    return true;
  }

  bool named_in_usage(std::string const& name) const {
    return std::any_of(model_.nodes.begin(), model_.nodes.end(),
                       [&](model::Node const& n) { return n.kind == model::Node::Kind::Option && n.name == name; });
  }

  // What every line that got as far as the chosen one expected there, in line order.
  diagnosis expected_at(std::vector<LineTrace> const& traces, LineTrace const& chosen) const {
    std::size_t const at = chosen.farthest;
    NameList commands;
    NameList missing;
    for (LineTrace const& trace : traces) {
      if (!trace.expecting || trace.farthest != at || trace.stopped_by_leftovers()) continue;
      for (std::uint32_t node : trace.expected) {
        model::Node const& leaf = model_.nodes[node];
        missing.add(leaf.name);
        if (leaf.kind == model::Node::Kind::Command) commands.add(leaf.name);
      }
    }
    if (at < tracer_.positional_count() && !commands.names().empty()) return unknown_command(at, commands.names());
    // With nothing given, what is missing is a command, whatever options might also go
    // first. The "--" and "-" of a usage are command leaves, but no commands to a reader.
    if (argv_.empty()) {
      std::vector<std::string> named;
      for (std::string const& name : commands.names())
        if (!starts_with(name, "-")) named.push_back(name);
      if (!named.empty()) return diagnosis{"missing a command: " + one_of(named), 0, {}};
    }
    // Before the end only options can be missing: an argument takes any word.
    std::string message = "missing " + one_of(missing.names());
    if (at > 0 && at <= tracer_.positional_count()) {
      std::string const previous = quoted(tracer_.positional(at - 1).name);
      message = chosen.after_command ? previous + " needs " + one_of(missing.names()) : message + " after " + previous;
    }
    return diagnosis{message, argv_.size(), {}};
  }

  diagnosis unknown_command(std::size_t at, std::vector<std::string> const& commands) const {
    ArgvItem const& item = tracer_.positional(at);
    std::vector<std::string_view> candidates(commands.begin(), commands.end());
    std::vector<std::string> suggestions = closest_names(item.name, candidates);
    std::string message = "unknown command " + quoted(item.name);
    message += suggestions.empty() ? "; expected " + one_of(commands) : did_you_mean(suggestions);
    return diagnosis{message, item.word, std::move(suggestions)};
  }

  HelpTextModel const& model_;
  ArgvModel const& reading_;
  std::vector<std::string> const& argv_;
  UsageTracer tracer_;
};

}  // namespace

bool is_argument_error(std::string const& doc, std::vector<std::string> const& argv, bool help, bool version,
                       bool options_first) {
  try {
    docopt_parse(doc, argv, help, version, options_first);
  } catch (DocoptArgumentError const&) {
    return true;
  } catch (DocoptExitHelp const&) {
  } catch (DocoptExitVersion const&) {
  }
  return false;
}

diagnosis explain_misuse(HelpTextModel const& help, std::vector<std::string> const& argv, bool options_first) {
  ArgvModel const reading = model::build_argv_model(help, argv, options_first);
  return Explainer(help, reading, argv).explain();
}

std::optional<diagnosis> diagnose(std::string const& doc, std::vector<std::string> const& argv, bool help,
                                  bool version, bool options_first) {
  if (!is_argument_error(doc, argv, help, version, options_first)) return std::nullopt;
  return explain_misuse(model::build_help_text_model(doc), argv, options_first);
}

std::optional<diagnosis> diagnose(std::string const& doc, std::vector<std::string> const& argv, bool options_first) {
  return diagnose(doc, argv, true, true, options_first);
}

}  // namespace docopt
