// corvel: the parser for shell scripts and other languages, a linter for help texts, and
// completion scripts derived from a usage. Its own command line is read by the library.
#include "commands.h"

#include <docopt/docopt.h>

#include <algorithm>
#include <iostream>

namespace {

// Parses corvel's own command line against this very text, then hands the work to a command. The
// text is thus both what --help prints and the grammar: a name changed here must change in
// dispatch too, which looks values up by these spellings. dispatch turns the parsed map into a
// request and returns the command's status; main turns the exceptions of the parse into output and
// a status.
char const* const corvel_help = R"(Parse command lines against a help text, check help texts, and make completion
scripts from them.

Usage:
  corvel parse [--json | --shell [--prefix=<p>]] [--options-first] [--version-text=<text>] <help-file> [--] [<args>...]
  corvel parse [--json | --shell [--prefix=<p>]] [--options-first] [--version-text=<text>] --from-script=<file> [--] [<args>...]
  corvel lint <help-file>...
  corvel completion (bash | zsh | fish) <help-file> [--name=<prog>]
  corvel completion (bash | zsh | fish) --from-script=<file> [--name=<prog>]
  corvel (-h | --help)
  corvel --version

Options:
  --json                  Print the result as one JSON object (the default).
  --shell                 Print what `eval` in bash or zsh turns into variables.
  --prefix=<p>            Put <p> before every variable name.
  --options-first         Take every word after the first positional one as positional.
  --version-text=<text>   What --version among <args> prints; without it, --version is
                          an option like any other.
  --from-script=<file>    Take the help text from the comment block at the top of
                          a script (after its #! line).
  --name=<prog>           The command to complete, if not the usage's program name.
  -h --help               Show this text.
  --version               Show corvel's version.

<help-file> is a file holding the help text, or - for standard input. Put -- before
<args>, so that their options are not taken as corvel's.

Exit status: 0 done; 1 lint found something; 64 the arguments do not fit the usage;
66 a help text cannot be read; 70 the help text is faulty.
)";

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

int dispatch(Args const& args, corvel::cli::Streams streams) {
  using namespace corvel::cli;
  if (flag(args, "parse")) {
    ParseRequest request;
    request.help = help_location(args);
    // --json needs no reading: without --shell the result is printed as JSON.
    request.shell = flag(args, "--shell");
    request.prefix = text(args, "--prefix").value_or("");
    request.options_first = flag(args, "--options-first");
    // Kept optional instead of defaulting to an empty text, since run_parse handles --version
    // itself only when a text was given, even an empty one.
    request.version_text = text(args, "--version-text");
    request.arguments = words(args, "<args>");
    return run_parse(request, streams);
  }
  if (flag(args, "lint")) return run_lint(words(args, "<help-file>"), streams);
  // Only completion is left here, because the help and version lines of the usage end in
  // exceptions before dispatch is called.
  CompletionRequest request;
  request.help = help_location(args);
  // The usage demands exactly one of the three, so one assignment takes place.
  for (char const* shell : {"bash", "zsh", "fish"})
    if (flag(args, shell)) request.shell = shell;
  request.name = text(args, "--name");
  return run_completion(request, streams);
}

// A script that evals corvel's output must end even when corvel's own command line is
// wrong, or it would go on without its variables.
bool wants_shell_output(std::vector<std::string> const& argv) {
  // Words after the first -- belong to the user's program. "parse --shell f -- -x" wants shell
  // output, while "parse f -- --shell" does not: there the search stops at the -- and returns end.
  auto const end = std::find(argv.begin(), argv.end(), "--");
  return std::find(argv.begin(), end, "--shell") != end;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> const arguments(argv + 1, argv + argc);
  corvel::cli::Streams const streams{std::cin, std::cout, std::cerr};
  try {
    Args const args = docopt::docopt_parse(corvel_help, arguments, true, true);
    // run_parse catches the same exceptions around its own docopt_parse call, so a --help among
    // <args> shows the user's help text and not corvel's.
    return dispatch(args, streams);
  } catch (docopt::DocoptExitHelp const&) {
    std::cout << corvel_help;
  } catch (docopt::DocoptExitVersion const&) {
    std::cout << "corvel " CORVEL_VERSION "\n";
  } catch (docopt::DocoptArgumentError const& error) {
    std::cerr << corvel::cli::misuse_report(corvel_help, arguments, false, error.what());
    // The report goes to standard error, which eval does not see; this line on standard output is
    // what ends the evaluating script, with the status corvel itself returns.
    if (wants_shell_output(arguments)) std::cout << "exit " << corvel::cli::exit_usage << '\n';
    return corvel::cli::exit_usage;
  } catch (docopt::DocoptLanguageError const& error) {
    std::cerr << "corvel: " << error.what() << '\n';
    return corvel::cli::exit_software;
  }
  return corvel::cli::exit_ok;
}
