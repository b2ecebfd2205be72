// The command-line parser: give it your program's help text and its arguments, and it
// returns every option, argument and command of the usage with its value.
#ifndef DOCOPT_DOCOPT_H
#define DOCOPT_DOCOPT_H

#include <corvel/export.h>
#include <docopt/docopt_value.h>

#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace docopt {

// The help text itself is faulty (no usage section, unbalanced brackets, ...).
class CORVEL_API DocoptLanguageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~DocoptLanguageError() override;
};

// The arguments do not fit the usage.
class CORVEL_API DocoptArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~DocoptArgumentError() override;
};

// A value the user gave does not read as the type the program asks for (see
// <docopt/typed.h>): "--jobs: 'x' is not a whole number". A misuse like the others, so
// that a program that reports DocoptArgumentError reports this one too.
class CORVEL_API DocoptValueError : public DocoptArgumentError {
 public:
  using DocoptArgumentError::DocoptArgumentError;
  ~DocoptValueError() override;
};

// The user asked for help (-h or --help, when help handling is on).
class CORVEL_API DocoptExitHelp : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~DocoptExitHelp() override;
};

// The user asked for the version (--version, when version handling is on).
class CORVEL_API DocoptExitVersion : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~DocoptExitVersion() override;
};

// Parses argv (without the program name) against the usage in doc. Every outcome other
// than a result is DocoptLanguageError, DocoptArgumentError, DocoptExitHelp or
// DocoptExitVersion (DocoptValueError comes only from the typed reads).
CORVEL_API std::map<std::string, value> docopt_parse(std::string const& doc,
                                                     std::vector<std::string> const& argv,
                                                     bool help = true, bool version = true,
                                                     bool options_first = false);

// docopt_parse takes the version as a flag and docopt as its text; a text given to
// docopt_parse would silently turn into version = true, so that call does not compile.
template <typename Text, typename = std::enable_if_t<std::is_convertible_v<Text const&, std::string>>>
std::map<std::string, value> docopt_parse(std::string const& doc, std::vector<std::string> const& argv,
                                          bool help, Text const& version, bool options_first = false) = delete;

// Like docopt_parse, but prints the help text, the version or an error report and ends
// the process (status 0 for help and version, -1 otherwise) instead of throwing.
CORVEL_API std::map<std::string, value> docopt(std::string const& doc,
                                               std::vector<std::string> const& argv,
                                               bool help = true, std::string const& version = "",
                                               bool options_first = false) noexcept;

}  // namespace docopt

#endif  // DOCOPT_DOCOPT_H
