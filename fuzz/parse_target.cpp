// Whole parses of arbitrary help texts and argument vectors. The promise under test:
// docopt_parse returns a map or throws one of the four docopt exceptions (or
// std::bad_alloc), and nothing else; any other outcome aborts. Besides, the flags must
// act only where they are meant to (see the checks below).
//
// Input layout: see parse_input.h.
#include "fuzz_check.h"
#include "parse_input.h"

#include <docopt/diagnostics.h>
#include <docopt/docopt.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

using parse_input::Input;
using parse_input::decode;

// One parse's outcome: the map, or which exception with which message.
struct Outcome {
  enum Kind { Map, LanguageError, ArgumentError, ExitHelp, ExitVersion, BadAlloc } kind = Map;
  std::string message;
  std::map<std::string, docopt::value> result;

  bool operator==(Outcome const& other) const {
    return kind == other.kind && message == other.message && result == other.result;
  }
};

Outcome parse(Input const& input, bool help, bool version, bool options_first) {
  Outcome outcome;
  try {
    outcome.result = docopt::docopt_parse(input.doc, input.argv, help, version, options_first);
  } catch (docopt::DocoptLanguageError const& e) {
    outcome = {Outcome::LanguageError, e.what(), {}};
  } catch (docopt::DocoptArgumentError const& e) {
    outcome = {Outcome::ArgumentError, e.what(), {}};
  } catch (docopt::DocoptExitHelp const& e) {
    outcome = {Outcome::ExitHelp, e.what(), {}};
  } catch (docopt::DocoptExitVersion const& e) {
    outcome = {Outcome::ExitVersion, e.what(), {}};
  } catch (std::bad_alloc const&) {
    outcome = {Outcome::BadAlloc, "", {}};
  } catch (std::exception const& e) {
    fuzz_fail("an exception outside the four docopt types", e.what());
  } catch (...) {
    fuzz_fail("an exception that is not even a std::exception", "");
  }
  return outcome;
}

// diagnose reads help and version requests as docopt_parse does by default.
void check_diagnosis(Input const& input, Outcome const& with_requests) {
  std::optional<docopt::diagnosis> found;
  try {
    found = docopt::diagnose(input.doc, input.argv, input.options_first);
  } catch (docopt::DocoptLanguageError const&) {
    FUZZ_CHECK(with_requests.kind == Outcome::LanguageError, "diagnose called a help text faulty that parses");
    return;
  } catch (std::bad_alloc const&) {
    return;
  } catch (std::exception const& e) {
    fuzz_fail("diagnose threw something other than DocoptLanguageError", e.what());
  }
  if (with_requests.kind == Outcome::BadAlloc) return;
  FUZZ_CHECK(with_requests.kind != Outcome::LanguageError, "diagnose took a faulty help text");
  FUZZ_CHECK(found.has_value() == (with_requests.kind == Outcome::ArgumentError),
             "diagnose and docopt_parse disagree on whether the arguments fit");
  if (!found) return;
  FUZZ_CHECK(found->word <= input.argv.size(), "the diagnosed word is outside argv");
  FUZZ_CHECK(found->word == input.argv.size() ||
                 found->message.find("'" + input.argv[found->word] + "'") != std::string::npos,
             "the diagnosis does not name the word it points at");
  FUZZ_CHECK(!found->message.empty(), "an empty diagnosis");
}

void check_lint(Input const& input) {
  try {
    std::size_t const lines = static_cast<std::size_t>(std::count(input.doc.begin(), input.doc.end(), '\n')) + 1;
    for (docopt::lint_warning const& warning : docopt::lint(input.doc)) {
      FUZZ_CHECK(warning.line >= 1 && warning.line <= lines, "a lint warning outside the help text");
      FUZZ_CHECK(!warning.code.empty(), "a lint warning without a code");
    }
  } catch (std::bad_alloc const&) {
  } catch (std::exception const& e) {
    fuzz_fail("lint threw", e.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  Input const input = decode(data, size);
  Outcome const first = parse(input, input.help, input.version, input.options_first);
  check_lint(input);
  check_diagnosis(input, input.help && input.version ? first : parse(input, true, true, input.options_first));
  FUZZ_CHECK(first.kind != Outcome::ExitHelp || input.help, "DocoptExitHelp although help handling was off");
  FUZZ_CHECK(first.kind != Outcome::ExitVersion || input.version,
             "DocoptExitVersion although version handling was off");
  if (first.kind == Outcome::ExitHelp || first.kind == Outcome::ExitVersion || first.kind == Outcome::BadAlloc) {
    return 0;
  }
  // The help and version flags only add tests that throw; when they let a parse through,
  // the same parse without them ends the same way. (With both off this checks that a
  // parse keeps nothing between calls.)
  FUZZ_CHECK(parse(input, false, false, input.options_first) == first, "the help or version flag changed an outcome");
  // options_first only decides what follows the first positional word; without any word
  // that starts with "-" there is nothing for it to decide.
  bool const dashes = std::any_of(input.argv.begin(), input.argv.end(),
                                  [](std::string const& word) { return !word.empty() && word[0] == '-'; });
  if (!dashes) {
    FUZZ_CHECK(parse(input, input.help, input.version, !input.options_first) == first,
               "options_first changed the outcome for arguments without options");
  }
  return 0;
}
