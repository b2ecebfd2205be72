// parse_or_exit and exit_misuse: the parse for programs that want a misuse explained
// and the process ended with the usual status (<sysexits.h>: EX_USAGE, EX_SOFTWARE).
#include <docopt/program.h>

#include "docopt/entry/misuse_report.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#if __has_include(<sysexits.h>)
#include <sysexits.h>
#endif

namespace docopt {

namespace {

#ifdef EX_USAGE
constexpr int misuse_status = EX_USAGE;
constexpr int faulty_help_text_status = EX_SOFTWARE;
#else
constexpr int misuse_status = 64;
constexpr int faulty_help_text_status = 70;
#endif

// Writes all of text to fd, through short writes, interruptions and a full non-blocking
// pipe; stops at an error that writing again cannot mend (a closed stream, a full disk).
void write_all(int fd, std::string_view text) noexcept {
  while (!text.empty()) {
    ssize_t const written = ::write(fd, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return;
    } else {
      return;
    }
  }
}

// Writes text to the stream of fd and ends the process with status. What the program
// wrote before through iostreams or stdio goes out first; a stream whose reader has
// gone loses the text instead of ending the process by SIGPIPE.
[[noreturn]] void finish(int fd, std::string const& text, int status) noexcept {
  try {
    std::cout.flush();
    std::cerr.flush();
  } catch (...) {
    // A stream told to throw on failure: what it held is lost, the report is not.
  }
  std::fflush(nullptr);
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
  write_all(fd, text);
  std::exit(status);
}

// A report on standard error, with the status of its kind.
[[noreturn]] void finish_with(ProgramReport const& report) noexcept {
  finish(STDERR_FILENO, report.text, report.faulty_help_text ? faulty_help_text_status : misuse_status);
}

// text, its line ends at the end made exactly one.
std::string with_one_line_end(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  text += '\n';
  return text;
}

}  // namespace

std::map<std::string, value> parse_or_exit(std::string const& doc, std::vector<std::string> const& argv,
                                           program_options const& options) noexcept {
  try {
    return docopt_parse(doc, argv, options.help, !options.version.empty(), options.options_first);
  } catch (DocoptExitHelp const&) {
    finish(STDOUT_FILENO, with_one_line_end(doc), 0);
  } catch (DocoptExitVersion const&) {
    finish(STDOUT_FILENO, with_one_line_end(options.version), 0);
  } catch (DocoptLanguageError const&) {
    finish_with(report_refused(doc, argv, options));
  } catch (DocoptArgumentError const&) {
    finish_with(report_refused(doc, argv, options));
  }
}

std::map<std::string, value> parse_or_exit(std::string const& doc, int argc, char const* const* argv,
                                           program_options const& options) noexcept {
  std::vector<std::string> const arguments = argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                                                      : std::vector<std::string>();
  return parse_or_exit(doc, arguments, options);
}

void exit_misuse(std::string const& doc, std::string const& message, program_options const& options) noexcept {
  finish_with(report_misuse(doc, message, options));
}

}  // namespace docopt
