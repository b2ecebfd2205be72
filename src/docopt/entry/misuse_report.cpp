// usage_section and misuse_report: what a program shows the user who got its command
// line wrong. The program's name comes from the caller, else from the usage, else from
// the process.
#if defined(__linux__) && !defined(_GNU_SOURCE)
#define _GNU_SOURCE 1  // program_invocation_short_name
#endif
#include "docopt/entry/misuse_report.h"

#include "docopt/model/help_text_model.h"

#include <docopt/diagnostics.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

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

// The usage section of a help text that compiles; DocoptLanguageError otherwise.
std::string_view usage_of(model::HelpTextModel const& help, std::string const& doc) {
  if (help.language_error) throw DocoptLanguageError(help.language_error->message);
  return help.usage_section(doc);
}

}  // namespace

std::string usage_section(std::string const& doc) {
  return std::string(usage_of(model::build_help_text_model(doc), doc));
}

std::string report_misuse(std::string const& doc, std::string const& message, program_options const& options) {
  model::HelpTextModel const help = model::build_help_text_model(doc);
  std::string_view const section = usage_of(help, doc);
  std::string const name = program_name(help, options);
  std::string report = prefix(name) + message + '\n';
  report += section;
  report += '\n';
  if (options.help && !name.empty()) report += "See '" + name + " --help'.\n";
  return report;
}

std::string report_misuse(std::string const& doc, std::vector<std::string> const& argv,
                          std::string const& parse_message, program_options const& options) {
  std::optional<diagnosis> const why = diagnose(doc, argv, options.options_first);
  // Without a diagnosis (diagnose takes help and version requests as on, which options
  // may have off) the parse's own message stands.
  return report_misuse(doc, why ? why->message : parse_message, options);
}

std::string report_faulty_help_text(std::string const& doc, std::string const& message,
                                    program_options const& options) {
  return prefix(program_name(model::build_help_text_model(doc), options)) + message + '\n';
}

std::string misuse_report(std::string const& doc, std::vector<std::string> const& argv,
                          program_options const& options) {
  try {
    docopt_parse(doc, argv, options.help, !options.version.empty(), options.options_first);
  } catch (DocoptArgumentError const& error) {
    return report_misuse(doc, argv, error.what(), options);
  } catch (DocoptExitHelp const&) {
  } catch (DocoptExitVersion const&) {
  }
  return std::string();
}

}  // namespace docopt
