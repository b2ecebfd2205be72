// Out-of-line destructors anchor the vtables and type information of the exception
// types in the library, so that every client catches the same types.
#include <docopt/docopt.h>

namespace docopt {

DocoptLanguageError::~DocoptLanguageError() = default;
DocoptArgumentError::~DocoptArgumentError() = default;
DocoptValueError::~DocoptValueError() = default;
DocoptExitHelp::~DocoptExitHelp() = default;
DocoptExitVersion::~DocoptExitVersion() = default;

}  // namespace docopt
