// corvel parse: one parse of a command line against a help text, printed as JSON or as
// code for a shell to evaluate. In a shell mode every outcome is code that is safe to
// evaluate: the evaluating script either gets its variables, or prints the help or
// version text and ends, or ends with the status a program would (the report then goes
// straight to standard error). The names the usage can produce are checked for the
// shell before anything else, so that a faulty name shows on every outcome.
#include "commands.h"
#include "help_text_model.h"
#include "help_source.h"
#include "json_output.h"
#include "problem_report.h"
#include "result_names.h"
#include "shell_names.h"
#include "shell_output.h"
#include "usage_model.h"

#include <docopt/docopt.h>

#include <ostream>

namespace corvel::cli {

namespace {

class Parse {
 public:
  Parse(ParseRequest const& request, Streams streams) : request_(request), streams_(streams) {}

  int run() {
    try {
      doc_ = load_help(request_.help, streams_.in).text;
    } catch (HelpSourceError const& error) {
      return fail(ProblemKind::unreadable, error.what(), exit_no_input);
    }
    try {
      if (request_.shell) check_for_shell();
      ParseFlags const how = flags();
      auto const result = docopt::docopt_parse(doc_, request_.arguments, how.help, how.version, how.options_first);
      return print_result(result);
    } catch (docopt::DocoptExitHelp const&) {
      return print_text(doc_);
    } catch (docopt::DocoptExitVersion const&) {
      return print_text(*request_.version_text);
    } catch (docopt::DocoptArgumentError const&) {
      return misuse();
    } catch (docopt::DocoptLanguageError const& error) {
      return fail(ProblemKind::faulty_help, help_source_name(request_.help.path) + ": " + error.what(), exit_software);
    } catch (ShellNameError const& error) {
      return fail(ProblemKind::faulty_help, help_source_name(request_.help.path) + ": " + error.what(), exit_software);
    }
  }

 private:
  // The help text's names as the shell's variables, and no NUL (which no shell variable
  // or printed word can hold) in what the output would carry.
  void check_for_shell() {
    model_ = read_help_model(doc_);
    shell_variables(result_names(*model_), request_.prefix, *request_.shell);
    if (doc_.find('\0') != std::string::npos)
      throw ShellNameError("the help text holds a NUL byte, which no shell variable or printed text can hold");
  }

  HelpModel const& model() {
    if (!model_) model_ = read_help_model(doc_);
    return *model_;
  }

  int print_result(std::map<std::string, docopt::value> const& result) {
    std::vector<std::string> names;
    for (auto const& entry : result) names.push_back(entry.first);
    if (!request_.shell) {
      if (auto const clash = json_key_clash(names))
        return fail(ProblemKind::faulty_help,
                    help_source_name(request_.help.path) + ": " + clash->first + " and " + clash->second +
                        " would be the same JSON key (invalid UTF-8 becomes U+FFFD)",
                    exit_software);
      streams_.out << result_as_json(result) << '\n';
      return exit_ok;
    }
    TargetShell const shell = *request_.shell;
    streams_.out << shell_assignments(shell_variables(names, request_.prefix, shell), result, shell);
    return exit_ok;
  }

  // Help and version: the text to print, and status 0.
  int print_text(std::string const& text) {
    if (request_.shell)
      streams_.out << shell_print_and_exit(text, exit_ok, *request_.shell);
    else
      streams_.out << text_as_json(text) << '\n';
    return exit_ok;
  }

  int misuse() {
    HelpModel const& help = model();
    std::string const program = request_.name.value_or(help.program);
    return report(misuse_problem(doc_, help.usage_section, request_.arguments, flags(), program), exit_usage);
  }

  // Help requests are always the script's; --version is one only with a version text.
  ParseFlags flags() const { return ParseFlags{true, request_.version_text.has_value(), request_.options_first}; }

  // Every message starts with the program's name: --name, else the usage's first word
  // once the help text is read (a faulty one may still name its program).
  int fail(ProblemKind kind, std::string message, int status) {
    std::string const program = request_.name.value_or(
        kind == ProblemKind::unreadable ? std::string() : docopt::model::build_help_text_model(doc_).program);
    Problem problem;
    problem.kind = kind;
    problem.message = program.empty() ? std::move(message) : program + ": " + message;
    return report(problem, status);
  }

  int report(Problem const& problem, int status) {
    if (request_.json_errors) {
      streams_.out << problem_as_json(problem) << '\n';
      return status;
    }
    streams_.err << problem_text(problem);
    if (request_.shell) streams_.out << shell_exit(status, *request_.shell);
    return status;
  }

  ParseRequest const& request_;
  Streams streams_;
  std::string doc_;
  std::optional<HelpModel> model_;
};

}  // namespace

int run_parse(ParseRequest const& request, Streams streams) { return Parse(request, streams).run(); }

}  // namespace corvel::cli
