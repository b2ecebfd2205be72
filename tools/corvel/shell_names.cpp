// Result names as shell variables. The variables that bash and zsh give a meaning to are
// listed from their manuals (bash "Shell Variables", zsh "Parameters Set By The Shell"
// and "Parameters Used By The Shell", and the completion and line-editor parameters);
// one list serves both, because the same assignments are read by either shell.
#include "shell_names.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace corvel::cli {

namespace {

// Turns result names into shell variable names and refuses the ones that would be invalid, special
// to a shell or ambiguous. shell_variables checks the prefix once, reduces each name with
// shell_identifier, puts the prefix in front and tests the whole with is_shell_special. It also
// remembers which name claimed each variable. The first failure throws, so a caller gets a
// complete list or none.
bool is_word_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Any variable that begins with one of these is refused, listed below or not: LC_TIME is, through
// LC_. The match is case-sensitive, so lc_time passes.
constexpr std::string_view special_prefixes[] = {"BASH_", "COMP_", "LC_", "ZSH_", "ZLE_", "READLINE_"};

// Sorted, so that it can be searched.
constexpr std::string_view special_names[] = {
    "ARGC", "ARGV0", "AUTO_RESUME", "BASH", "BASHOPTS", "BASHPID", "BAUD", "BUFFER", "BUFFERLINES",
    "CDPATH", "CHILD_MAX", "COLUMNS", "COMPREPLY", "COPROC", "CORRECT_IGNORE", "CORRECT_IGNORE_FILE",
    "CPS4", "CURRENT", "CURSOR", "DIRSTACK", "DIRSTACKSIZE", "EGID", "EMACS", "ENV", "EPOCHREALTIME",
    "EPOCHSECONDS", "ERRNO", "EUID", "EXECIGNORE", "FCEDIT", "FIGNORE", "FPATH", "FUNCNAME", "FUNCNEST",
    "GID", "GLOBIGNORE", "GLOBSORT", "GROUPS", "HISTCHARS", "HISTCMD", "HISTCONTROL", "HISTFILE",
    "HISTFILESIZE", "HISTIGNORE", "HISTORY_IGNORE", "HISTSIZE", "HISTTIMEFORMAT", "HOME", "HOST",
    "HOSTNAME", "HOSTTYPE", "IFS", "IGNOREEOF", "INPUTRC", "INSIDE_EMACS", "IPREFIX", "ISUFFIX",
    "KEYBOARD_HACK", "KEYMAP", "KEYTIMEOUT", "LANG", "LASTWIDGET", "LBUFFER", "LC_ALL", "LINENO",
    "LINES", "LISTMAX", "LISTPROMPT", "LOGCHECK", "LOGNAME", "MACHTYPE", "MAIL", "MAILCHECK",
    "MAILPATH", "MANPATH", "MAPFILE", "MARK", "MATCH", "MBEGIN", "MEND", "MODULE_PATH", "NULLCMD",
    "NUMERIC", "OLDPWD", "OPTARG", "OPTERR", "OPTIND", "OSTYPE", "PATH", "PENDING", "PIPESTATUS",
    "POSIXLY_CORRECT", "POSTEDIT", "PPID", "PREBUFFER", "PREDISPLAY", "PREFIX", "PROMPT", "PROMPT2",
    "PROMPT3", "PROMPT4", "PROMPT_COMMAND", "PROMPT_DIRTRIM", "PS0", "PS1", "PS2", "PS3", "PS4",
    "PSVAR", "PWD", "QIPREFIX", "QISUFFIX", "RANDOM", "RBUFFER", "READNULLCMD", "REGION_ACTIVE",
    "REPLY", "REPORTMEMORY", "REPORTTIME", "RPROMPT", "RPROMPT2", "RPS1", "RPS2", "SAVEHIST", "SECONDS",
    "SHELL", "SHELLOPTS", "SHLVL", "SPROMPT", "SRANDOM", "STTY", "SUFFIX", "TERM", "TERMINFO",
    "TERMINFO_DIRS", "TIMEFMT", "TIMEFORMAT", "TMOUT", "TMPDIR", "TMPPREFIX", "TMPSUFFIX",
    "TRY_BLOCK_ERROR", "TRY_BLOCK_INTERRUPT", "TTY", "TTYIDLE", "UID", "UNDO_CHANGE_NO", "USERNAME",
    "VENDOR", "WIDGET", "WORDCHARS", "ZBEEP", "ZDOTDIR", "_", "aliases", "argv", "builtins", "cdpath",
    "commands", "compstate", "dirstack", "dis_aliases", "dis_builtins", "dis_functions", "dis_galiases",
    "dis_patchars", "dis_reswords", "dis_saliases", "epochtime", "errnos", "fignore", "fpath",
    "funcfiletrace", "funcsourcetrace", "funcstack", "functions", "functrace", "galiases", "histchars",
    "history", "historywords", "jobdirs", "jobstates", "jobtexts", "keymaps", "killring", "mailpath",
    "manpath", "mapfile", "match", "mbegin", "mend", "module_path", "modules", "nameddirs", "options",
    "parameters", "patchars", "path", "pipestatus", "prompt", "psvar", "reply", "reswords", "saliases",
    "signals", "status", "sysparams", "termcap", "terminfo", "userdirs", "usergroups", "watch",
    "widgets", "words", "zle_bracketed_paste", "zle_highlight", "zsh_scheduled_events"};

}  // namespace

std::string shell_identifier(std::string_view result_name) {
  // The brackets go before the dashes, so "<-x>" gives x, and "<>" gives nothing. The size test
  // also keeps front() and back() off an empty view.
  if (result_name.size() >= 2 && result_name.front() == '<' && result_name.back() == '>')
    result_name = result_name.substr(1, result_name.size() - 2);
  while (!result_name.empty() && result_name.front() == '-') result_name.remove_prefix(1);
  std::string identifier;
  // The underscore goes in whether or not a prefix follows: "-2" gives _2, and with the prefix p
  // it gives p_2.
  if (!result_name.empty() && is_digit(result_name.front())) identifier = "_";
  // Works byte by byte, so a character of several UTF-8 bytes becomes as many underscores: a
  // two-byte letter gives two.
  for (char const c : result_name) identifier += is_word_byte(c) ? c : '_';
  return identifier;
}

bool is_shell_special(std::string_view variable) {
  for (std::string_view const prefix : special_prefixes)
    if (variable.substr(0, prefix.size()) == prefix) return true;
  // The search needs the table in byte order: capitals, then the underscore, then small letters,
  // which is why "_" stands between ZDOTDIR and aliases. An entry put out of order could be
  // missed, or hide others.
  return std::binary_search(std::begin(special_names), std::end(special_names), variable);
}

std::vector<ShellVariable> shell_variables(std::vector<std::string> const& result_names, std::string const& prefix) {
  // An empty prefix is fine and 9x is not. A prefix that passes can still lead to refused
  // variables, as LC_ does for every name; the test on the joined name below finds those.
  if (!prefix.empty() && (is_digit(prefix.front()) || !std::all_of(prefix.begin(), prefix.end(), is_word_byte)))
    throw ShellNameError("the prefix " + prefix + " cannot start a shell variable name (letters, digits and _ only, not a digit first)");

  std::vector<ShellVariable> variables;
  // The pointers refer to elements of result_names, which stays unchanged while the map lives.
  std::map<std::string, std::string const*> owners;  // variable -> the result name it came from
  for (std::string const& name : result_names) {
    // Skipped before the identifier is made, which would be empty for "--" and throw.
    if (name == "--") continue;
    std::string const identifier = shell_identifier(name);
    // Tested before the prefix is joined, or "<>" would quietly become a variable named by the
    // prefix alone.
    if (identifier.empty()) throw ShellNameError(name + " cannot become a shell variable");
    std::string variable = prefix + identifier;
    // The joined name counts, not the bare one: <path> alone is refused as path, but with the
    // prefix my_ it becomes my_path and passes. Likewise the prefix PA makes <TH> into PATH, which
    // is refused.
    if (is_shell_special(variable))
      throw ShellNameError(name + " would become the shell variable " + variable +
                           ", which the shell itself uses; give a prefix (--prefix=<p>)");
    // emplace copies the variable and leaves an existing entry as it was, so on a clash held names
    // the earlier owner. "--dry-run" and "<dry_run>" clash, both giving dry_run.
    auto const [held, inserted] = owners.emplace(variable, &name);
    if (!inserted)
      throw ShellNameError(*held->second + " and " + name + " would both become the shell variable " + variable);
    // The move must come last, since the checks and messages above still use the variable.
    variables.push_back({name, std::move(variable)});
  }
  return variables;
}

}  // namespace corvel::cli
