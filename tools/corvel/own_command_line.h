// corvel's own command line: its help text, which the library reads, and its long
// options, which main reads before that to find where corvel's words end.
#ifndef CORVEL_TOOLS_CORVEL_OWN_COMMAND_LINE_H
#define CORVEL_TOOLS_CORVEL_OWN_COMMAND_LINE_H

#include <string_view>

namespace corvel::cli {

inline constexpr char const* corvel_help = R"(Parse command lines against a help text, check help texts, and make completion
scripts and man pages from them.

Usage:
  corvel parse [--json | (--shell | --bash | --zsh | --fish) [--prefix=<p>]] [--name=<prog>] [--options-first] [--version-text=<text>] <help-file> [--] [<args>...]
  corvel parse [--json | (--shell | --bash | --zsh | --fish) [--prefix=<p>]] [--name=<prog>] [--options-first] [--version-text=<text>] --from-script=<file> [--] [<args>...]
  corvel lint [--] <help-file>...
  corvel lint --from-script=<file>
  corvel completion (bash | zsh | fish) <help-file> [--name=<prog>]
  corvel completion (bash | zsh | fish) --from-script=<file> [--name=<prog>]
  corvel man <help-file> [--name=<prog>] [--section=<n>]
  corvel man --from-script=<file> [--name=<prog>] [--section=<n>]
  corvel (-h | --help)
  corvel --version

Options:
  --json                  Print the result as one JSON object (the default); when it
                          is given, a problem is one JSON object too.
  --shell                 Print code that `eval` in bash or zsh turns into variables.
  --bash                  The same for bash alone.
  --zsh                   The same for zsh alone.
  --fish                  Print code that fish's `eval` or `source` turns into variables.
  --prefix=<p>            Put <p> before every variable name.
  --name=<prog>           The program's name: it starts every message of parse, it is
                          the command to complete, and it names the man page. The
                          usage's program name if not given.
  --options-first         Take every word after the first positional one as positional.
  --version-text=<text>   What --version among <args> prints; without it, --version is
                          an option like any other.
  --from-script=<file>    Take the help text from the first comment block of a script
                          that holds a usage section.
  --section=<n>           The man page's section [default: 1].
  -h --help               Show this text.
  --version               Show corvel's version.

<help-file> is a file holding the help text, or - for standard input. corvel reads its
own options only before the help file: every word after it (after a first --) is one of
<args>, whatever it looks like.

Exit status: 0 done; 1 lint found something; 64 the arguments do not fit the usage;
65 the usage is too large for a completion script; 66 a help text cannot be read;
70 the help text is faulty; 74 the output cannot be written.
)";

// The long options of corvel_help, and whether each takes an argument: what main needs
// to split parse's command line before the library reads it. Written out, so that the
// split costs no parse of the help text; own_command_line_test holds it to the help text.
struct LongOption {
  std::string_view name;
  bool takes_argument;
};
inline constexpr LongOption long_options[] = {
    {"--json", false},          {"--shell", false},        {"--bash", false},         {"--zsh", false},
    {"--fish", false},          {"--prefix", true},        {"--name", true},          {"--options-first", false},
    {"--version-text", true},   {"--from-script", true},   {"--section", true},       {"--help", false},
    {"--version", false},
};

}  // namespace corvel::cli

#endif  // CORVEL_TOOLS_CORVEL_OWN_COMMAND_LINE_H
