// usage_section and misuse_report: what a program shows the user who got its command
// line wrong. The program's name comes from the caller, else from the usage, else from
// the process.
#if defined(__linux__) && !defined(_GNU_SOURCE)
#define _GNU_SOURCE 1  // program_invocation_short_name
#endif
#include "docopt/entry/misuse_report.h"

#include "docopt/explain/diagnose.h"
#include "docopt/model/help_text_model.h"

#include <docopt/diagnostics.h>

#include <cerrno>
#include <cstdlib>

namespace docopt {

namespace {

// What the process was started as, for a help text that names no program.
std::string process_name() {
#if defined(__APPLE__)
  char const* const name = getprogname();
  return name != nullptr ? name : "";
#elif defined(__GLIBC__)
  return program_invocation_short_name;
#else
  return "";
#endif
}

std::string program_name(model::HelpTextModel const& help, program_options const& options) {
  if (!options.program.empty()) return options.program;
  if (!help.program.empty()) return help.program;
  return process_name();
}

// "prog: " before a message; nothing when no name is known at all.
std::string prefix(std::string const& name) { return name.empty() ? std::string() : name + ": "; }

// "prog: " and message, a line end, the usage section, a line end, and with help on
// "See 'prog --help'." and a line end. The help text must compile.
std::string misuse_text(model::HelpTextModel const& help, std::string const& doc, std::string const& message,
                        program_options const& options) {
  std::string const name = program_name(help, options);
  std::string report = prefix(name) + message + '\n';
  report += help.usage_section(doc);
  report += '\n';
  if (options.help && !name.empty()) report += "See '" + name + " --help'.\n";
  return report;
}

// "prog: " and the language error's message, and a line end.
ProgramReport faulty_help_text(model::HelpTextModel const& help, program_options const& options) {
  return ProgramReport{true, prefix(program_name(help, options)) + help.language_error->message + '\n'};
}

void throw_if_faulty(model::HelpTextModel const& help) {
  if (help.language_error) throw DocoptLanguageError(help.language_error->message);
}

}  // namespace

std::string usage_section(std::string const& doc) {
  model::HelpTextModel const help = model::build_help_text_model(doc);
  throw_if_faulty(help);
  return std::string(help.usage_section(doc));
}

ProgramReport report_refused(std::string const& doc, std::vector<std::string> const& argv,
                             program_options const& options) {
  model::HelpTextModel const help = model::build_help_text_model(doc);
  if (help.language_error) return faulty_help_text(help, options);
  return ProgramReport{false, misuse_text(help, doc, explain_misuse(help, argv, options.options_first).message, options)};
}

ProgramReport report_misuse(std::string const& doc, std::string const& message, program_options const& options) {
  model::HelpTextModel const help = model::build_help_text_model(doc);
  if (help.language_error) return faulty_help_text(help, options);
  return ProgramReport{false, misuse_text(help, doc, message, options)};
}

std::string misuse_report(std::string const& doc, std::vector<std::string> const& argv,
                          program_options const& options) {
  if (!is_argument_error(doc, argv, options.help, !options.version.empty(), options.options_first)) {
    return std::string();
  }
  model::HelpTextModel const help = model::build_help_text_model(doc);
  return misuse_text(help, doc, explain_misuse(help, argv, options.options_first).message, options);
}

}  // namespace docopt
