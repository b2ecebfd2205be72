// corvel: the parser for shell scripts and other languages, a linter for help texts, and
// completion scripts and man pages derived from a help text. Its own command line is
// read by the library, from its help text (own_command_line.h).
#include "commands.h"
#include "json_output.h"
#include "own_command_line.h"
#include "problem_report.h"
#include "shell_output.h"

#include <docopt/docopt.h>
#include <docopt/program.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

using corvel::cli::corvel_help;
using corvel::cli::long_options;
using corvel::cli::LongOption;

using Args = std::map<std::string, docopt::value>;

bool flag(Args const& args, char const* name) {
  auto const found = args.find(name);
  // A name that is missing or holds another kind, such as a count, reads as false.
  return found != args.end() && found->second.is_bool() && found->second.as_bool();
}

std::optional<std::string> text(Args const& args, char const* name) {
  auto const found = args.find(name);
  if (found == args.end() || !found->second.is_string()) return std::nullopt;
  return found->second.as_string();
}

// Gives one shape to a name that may hold a list or a single string; anything else gives no words.
std::vector<std::string> words(Args const& args, char const* name) {
  auto const found = args.find(name);
  if (found == args.end()) return {};
  if (found->second.is_string_list()) return found->second.as_string_list();
  if (found->second.is_string()) return {found->second.as_string()};
  return {};
}

corvel::cli::HelpLocation help_location(Args const& args) {
  // The script is tested first because a usage line with --from-script has no <help-file>, and
  // front() below needs at least one word. The parse and completion lines without --from-script
  // require one.
  if (auto const script = text(args, "--from-script")) return {*script, true};
  return {words(args, "<help-file>").front(), false};
}

// The long option a word stands for (its name, or a prefix of only one name, as the
// parser reads it), or empty.
std::string_view long_option_of(std::string_view word) {
  word = word.substr(0, word.find('='));
  if (word.substr(0, 2) != "--" || word.size() < 3) return {};
  std::string_view found;
  for (LongOption const& option : long_options) {
    if (option.name == word) return option.name;
    if (option.name.substr(0, word.size()) == word) {
      if (!found.empty()) return {};
      found = option.name;
    }
  }
  return found;
}

bool takes_argument(std::string_view option) {
  for (LongOption const& entry : long_options)
    if (entry.name == option) return entry.takes_argument;
  return false;
}

// corvel parse's command line: corvel's own words (up to the help file, or the
// --from-script option), and the script's words after them.
struct SplitCommandLine {
  std::vector<std::string> own;
  std::vector<std::string> script;
};

SplitCommandLine split_command_line(std::vector<std::string> const& argv) {
  if (argv.empty() || argv.front() != "parse") return {argv, {}};
  std::size_t end = argv.size();
  for (std::size_t i = 1; i < argv.size(); ++i) {
    std::string const& word = argv[i];
    if (word == "--") break;  // no help file before it: the parser reports the misuse
    if (word.size() > 1 && word.front() == '-') {
      std::string_view const option = long_option_of(word);
      bool const separate = takes_argument(option) && word.find('=') == std::string::npos;
      if (option == "--from-script") {
        end = std::min(argv.size(), i + (separate ? 2 : 1));
        break;
      }
      if (separate) ++i;
      continue;
    }
    end = i + 1;  // the help file
    break;
  }
  SplitCommandLine split;
  split.own.assign(argv.begin(), argv.begin() + static_cast<std::ptrdiff_t>(end));
  auto rest = argv.begin() + static_cast<std::ptrdiff_t>(end);
  if (rest != argv.end() && *rest == "--") ++rest;
  split.script.assign(rest, argv.end());
  return split;
}

// How corvel's own outcomes are printed for parse: as code that ends the evaluating
// script (a shell mode), as one JSON object (--json), or as plain text.
struct OwnOutput {
  std::optional<corvel::cli::TargetShell> shell;
  bool json = false;
};

// From corvel's own words alone, before the parse (which may refuse them): an option's
// argument ("--prefix --fish") is passed over as split_command_line passes it over.
OwnOutput own_output(std::vector<std::string> const& own) {
  OwnOutput output;
  if (own.empty() || own.front() != "parse") return output;
  using corvel::cli::TargetShell;
  for (std::size_t i = 1; i < own.size(); ++i) {
    std::string const& word = own[i];
    if (word == "--") break;
    std::string_view const option = long_option_of(word);
    if (takes_argument(option) && word.find('=') == std::string::npos) {
      ++i;
      continue;
    }
    if (option == "--shell") output.shell = TargetShell::bash_or_zsh;
    if (option == "--bash") output.shell = TargetShell::bash;
    if (option == "--zsh") output.shell = TargetShell::zsh;
    if (option == "--fish") output.shell = TargetShell::fish;
    if (option == "--json") output.json = true;
  }
  return output;
}

int dispatch(Args const& args, std::vector<std::string> script_words, corvel::cli::Streams streams) {
  using namespace corvel::cli;
  if (flag(args, "parse")) {
    ParseRequest request;
    request.help = help_location(args);
    // The parse's reading: own_output only guesses it from the words, for the case that
    // the parse refuses them.
    if (flag(args, "--shell")) request.shell = TargetShell::bash_or_zsh;
    if (flag(args, "--bash")) request.shell = TargetShell::bash;
    if (flag(args, "--zsh")) request.shell = TargetShell::zsh;
    if (flag(args, "--fish")) request.shell = TargetShell::fish;
    request.json_errors = flag(args, "--json");
    request.name = text(args, "--name");
    request.prefix = text(args, "--prefix").value_or("");
    request.options_first = flag(args, "--options-first");
    request.version_text = text(args, "--version-text");
    request.arguments = std::move(script_words);
    return run_parse(request, streams);
  }
  if (flag(args, "lint")) return run_lint({words(args, "<help-file>"), text(args, "--from-script")}, streams);
  if (flag(args, "man")) {
    ManRequest request;
    request.help = help_location(args);
    request.name = text(args, "--name");
    request.section = args.at("--section").as_string();  // the help text gives its default
    return run_man(request, streams);
  }
  CompletionRequest request;
  request.help = help_location(args);
  for (char const* shell : {"bash", "zsh", "fish"})
    if (flag(args, shell)) request.shell = shell;
  request.name = text(args, "--name");
  return run_completion(request, streams);
}

// corvel's own help, version and misuse. In a shell mode the text goes to standard
// error and standard output holds only the end of the evaluating script, so that no
// text of corvel's is ever run as code.
// With --json given, standard output holds one JSON value whatever happens: the text
// as a string, or the misuse as an error object.
int own_outcome(OwnOutput const& output, std::string const& text, corvel::cli::Problem const* misuse, int status) {
  using namespace corvel::cli;
  if (output.shell) {
    std::cerr << text;
    std::cout << shell_exit(status, *output.shell);
  } else if (output.json) {
    std::cout << (misuse ? problem_as_json(*misuse) : text_as_json(text)) << '\n';
  } else {
    (misuse ? std::cerr : std::cout) << text;
  }
  return status;
}

// Whatever was written must have reached standard output.
int check_output(int status) {
  std::cout.flush();
  bool const failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
  if (!failed) return status;
  int const error = errno;
  std::cerr << "corvel: cannot write standard output: " << std::strerror(error) << '\n';
  return corvel::cli::exit_io_error;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine const split = split_command_line(std::vector<std::string>(argv + 1, argv + argc));
  OwnOutput const output = own_output(split.own);
  corvel::cli::Streams const streams{std::cin, std::cout, std::cerr};
  int status = corvel::cli::exit_ok;
  try {
    Args const args = docopt::docopt_parse(corvel_help, split.own, true, true);
    status = dispatch(args, split.script, streams);
  } catch (docopt::DocoptExitHelp const&) {
    status = own_outcome(output, corvel_help, nullptr, corvel::cli::exit_ok);
  } catch (docopt::DocoptExitVersion const&) {
    status = own_outcome(output, "corvel " CORVEL_VERSION "\n", nullptr, corvel::cli::exit_ok);
  } catch (docopt::DocoptArgumentError const&) {
    corvel::cli::Problem const problem = corvel::cli::misuse_problem(corvel_help, docopt::usage_section(corvel_help),
                                                                     split.own, {true, true, false}, "corvel");
    status = own_outcome(output, corvel::cli::problem_text(problem), &problem, corvel::cli::exit_usage);
  } catch (docopt::DocoptLanguageError const& error) {
    std::cerr << "corvel: " << error.what() << '\n';
    status = corvel::cli::exit_software;
  }
  return check_output(status);
}
