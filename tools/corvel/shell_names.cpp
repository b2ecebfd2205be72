// Result names as shell variables. The variables that bash, zsh and fish give a meaning
// to are listed from their manuals (bash "Shell Variables"; zsh "Parameters Set By The
// Shell", "Parameters Used By The Shell", and the parameters of the completion system,
// the line editor and the modules zsh loads by itself; fish "Special variables"), each
// with the shells that use it. --shell's output is read by bash or zsh, so it refuses
// the names either shell uses.
#include "shell_names.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace corvel::cli {

namespace {

// Plain range comparisons keep the test independent of the locale. Each byte of a multi-byte UTF-8
// character fails it, so shell_identifier turns a two-byte letter into two underscores.
bool is_word_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The shells that use a name, one bit each.
using Shells = unsigned;
// Distinct bits let a set of shells be joined with | and cut down with &: b | z is 3, and 3 & z is
// 2.
constexpr Shells b = 1, z = 2, f = 4;

Shells shells_of(TargetShell shell) {
  switch (shell) {
    case TargetShell::bash_or_zsh: return b | z;
    case TargetShell::bash: return b;
    case TargetShell::zsh: return z;
    case TargetShell::fish: return f;
  }
  // Reached only by a value outside the enumerators, which then counts as bash_or_zsh, the default
  // in the header.
  return b | z;
}

struct Special {
  std::string_view name;
  Shells shells;
};

// users_of tries these one after another, so their order is free. The underscore that ends BASH_
// and COMP_ matters: BASHPID and COMPREPLY do not match here and have their own entries in
// special_names.
constexpr Special special_prefixes[] = {{"BASH_", b}, {"COMP_", b}, {"READLINE_", b}, {"LC_", b | z | f},
                                        {"ZSH_", z},  {"ZLE_", z},  {"fish_", f},     {"__fish", f}};

// Sorted by name, so that it can be searched.
constexpr Special special_names[] = {
    {"ARGC", z}, {"ARGV0", z}, {"AUTO_RESUME", b}, {"BASH", b}, {"BASHOPTS", b}, {"BASHPID", b}, {"BAUD", z},
    {"BUFFER", z}, {"BUFFERLINES", z}, {"CDPATH", b|z}, {"CHILD_MAX", b}, {"CMD_DURATION", f}, {"COLUMNS", b|z|f},
    {"COMPREPLY", b}, {"CONTEXT", z}, {"COPROC", b}, {"CORRECT_IGNORE", z}, {"CORRECT_IGNORE_FILE", z},
    {"CPUTYPE", z}, {"CURRENT", z}, {"CURSOR", z}, {"DIRSTACK", b}, {"DIRSTACKSIZE", z}, {"EGID", z}, {"EMACS", b},
    {"ENV", b|z}, {"EPOCHREALTIME", b|z}, {"EPOCHSECONDS", b|z}, {"ERRNO", z}, {"EUID", b|z|f}, {"EXECIGNORE", b},
    {"FCEDIT", b|z}, {"FIGNORE", b|z}, {"FISH_VERSION", f}, {"FPATH", z}, {"FUNCNAME", b}, {"FUNCNEST", b | z},
    {"GID", z}, {"GLOBIGNORE", b}, {"GLOBSORT", b}, {"GROUPS", b}, {"HISTCHARS", z}, {"HISTCMD", b|z},
    {"HISTCONTROL", b}, {"HISTFILE", b|z}, {"HISTFILESIZE", b}, {"HISTIGNORE", b}, {"HISTORY_IGNORE", z},
    {"HISTSIZE", b|z}, {"HISTTIMEFORMAT", b}, {"HOME", b|z|f}, {"HOST", z}, {"HOSTFILE", b}, {"HOSTNAME", b},
    {"HOSTTYPE", b}, {"IFS", b|z|f}, {"IGNOREEOF", b}, {"INPUTRC", b}, {"INSIDE_EMACS", b}, {"IPREFIX", z},
    {"ISUFFIX", z}, {"KEYBOARD_HACK", z}, {"KEYMAP", z}, {"KEYS_QUEUED_COUNT", z}, {"KEYTIMEOUT", z}, {"LANG", b|z|f},
    {"LASTABORTEDSEARCH", z}, {"LASTSEARCH", z}, {"LASTWIDGET", z}, {"LBUFFER", z}, {"LINENO", b|z}, {"LINES", b|z|f},
    {"LISTMAX", z}, {"LISTPROMPT", z}, {"LOGCHECK", z}, {"LOGNAME", z}, {"MACHTYPE", b|z}, {"MAIL", b|z},
    {"MAILCHECK", b|z}, {"MAILPATH", b|z}, {"MANPATH", z}, {"MAPFILE", b}, {"MARK", z}, {"MATCH", z}, {"MBEGIN", z},
    {"MEND", z}, {"MODULE_PATH", z}, {"NULLCMD", z}, {"NUMERIC", z}, {"OLDPWD", b|z}, {"OPTARG", b|z}, {"OPTERR", b},
    {"OPTIND", b|z}, {"OSTYPE", b|z}, {"PATH", b|z}, {"PENDING", z}, {"PIPESTATUS", b}, {"POSIXLY_CORRECT", b},
    {"POSTEDIT", z}, {"PPID", b|z}, {"PREBUFFER", z}, {"PREDISPLAY", z}, {"PREFIX", z}, {"PROMPT", z}, {"PROMPT2", z},
    {"PROMPT3", z}, {"PROMPT4", z}, {"PROMPT_COMMAND", b}, {"PROMPT_DIRTRIM", b}, {"PROMPT_EOL_MARK", z}, {"PS0", b},
    {"PS1", b|z}, {"PS2", b|z}, {"PS3", b|z}, {"PS4", b|z}, {"PSVAR", z}, {"PWD", b|z|f}, {"QIPREFIX", z},
    {"QISUFFIX", z}, {"RANDOM", b|z}, {"RBUFFER", z}, {"READNULLCMD", z}, {"REGION_ACTIVE", z}, {"REPLY", b|z},
    {"REPORTMEMORY", z}, {"REPORTTIME", z}, {"RPROMPT", z}, {"RPROMPT2", z}, {"RPS1", z}, {"RPS2", z},
    {"SAVEHIST", z}, {"SECONDS", b|z}, {"SHELL", b}, {"SHELLOPTS", b}, {"SHLVL", b|z|f}, {"SPROMPT", z},
    {"SRANDOM", b}, {"STTY", z}, {"SUFFIX", z}, {"TERM", b|z|f}, {"TERMINFO", z}, {"TERMINFO_DIRS", z},
    {"TIMEFMT", z}, {"TIMEFORMAT", b}, {"TMOUT", b|z}, {"TMPDIR", b}, {"TMPPREFIX", z}, {"TMPSUFFIX", z},
    {"TRY_BLOCK_ERROR", z}, {"TRY_BLOCK_INTERRUPT", z}, {"TTY", z}, {"TTYIDLE", z}, {"UID", b|z},
    {"UNDO_CHANGE_NO", z}, {"UNDO_LIMIT_NO", z}, {"USER", f}, {"USERNAME", z}, {"VENDOR", z}, {"WATCH", z},
    {"WATCHFMT", z}, {"WIDGET", z}, {"WIDGETFUNC", z}, {"WIDGETSTYLE", z}, {"WORDCHARS", z}, {"YANK_ACTIVE", z},
    {"YANK_END", z}, {"YANK_START", z}, {"ZBEEP", z}, {"ZDOTDIR", z}, {"_", b|z|f}, {"aliases", z}, {"argv", z|f},
    {"auto_resume", b}, {"builtins", z}, {"cdpath", z}, {"commands", z}, {"compstate", z}, {"dirstack", z},
    {"dis_aliases", z}, {"dis_builtins", z}, {"dis_functions", z}, {"dis_functions_source", z}, {"dis_galiases", z},
    {"dis_patchars", z}, {"dis_reswords", z}, {"dis_saliases", z}, {"epochtime", z}, {"errnos", z}, {"fignore", z},
    {"fpath", z}, {"funcfiletrace", z}, {"funcsourcetrace", z}, {"funcstack", z}, {"functions", z},
    {"functions_source", z}, {"functrace", z}, {"galiases", z}, {"histchars", b|z}, {"history", z|f},
    {"historywords", z}, {"hostname", f}, {"jobdirs", z}, {"jobstates", z}, {"jobtexts", z}, {"keymaps", z},
    {"killring", z}, {"last_pid", f}, {"mailpath", z}, {"manpath", z}, {"mapfile", z}, {"match", z}, {"mbegin", z},
    {"mend", z}, {"module_path", z}, {"modules", z}, {"nameddirs", z}, {"options", z}, {"parameters", z},
    {"patchars", z}, {"path", z}, {"pipestatus", z|f}, {"prompt", z}, {"psvar", z}, {"region_highlight", z},
    {"registers", z}, {"reply", z}, {"reswords", z}, {"saliases", z}, {"signals", z}, {"status", z|f},
    {"status_generation", f}, {"sysparams", z}, {"termcap", z}, {"terminfo", z}, {"umask", f}, {"userdirs", z},
    {"usergroups", z}, {"version", f}, {"watch", z}, {"widgets", z}, {"words", z}, {"zle_bracketed_paste", z},
    {"zle_highlight", z}, {"zsh_eval_context", z}, {"zsh_scheduled_events", z},
};

// The shells among wanted that give variable a meaning.
Shells users_of(std::string_view variable, Shells wanted) {
  // Prefixes, the PATH ending and the exact name each add their bits, and only the return cuts
  // them down to wanted. MANPATH gets z from the table and f from its ending, together 6; for
  // bash_or_zsh (3) that leaves 2, zsh, and for bash alone (1) it leaves 0, so the name is free
  // there.
  Shells users = 0;
  for (Special const& prefix : special_prefixes)
    if (variable.substr(0, prefix.name.size()) == prefix.name) users |= prefix.shells;
  // fish makes every variable whose name ends in PATH a path list, joined with colons.
  if (variable.size() >= 4 && variable.substr(variable.size() - 4) == "PATH") users |= f;
  // The binary search relies on special_names being in byte order: capitals, then the underscore,
  // then small letters. An entry put out of place could make the search miss names.
  auto const found = std::lower_bound(std::begin(special_names), std::end(special_names), variable,
                                      [](Special const& entry, std::string_view name) { return entry.name < name; });
  // lower_bound gives the first entry not less than variable, which need not be equal: PATHS lands
  // on PENDING, and a name after the last entry lands on the end.
  if (found != std::end(special_names) && found->name == variable) users |= found->shells;
  return users & wanted;
}

std::string names_of(Shells shells) {
  std::string names;
  // The first pair spells out its type because the list's element type is deduced from it. A set
  // of 3 gives "bash, zsh".
  for (auto const& [bit, name] : {std::pair<Shells, char const*>{b, "bash"}, {z, "zsh"}, {f, "fish"}})
    if (shells & bit) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

}  // namespace

// Brackets go before dashes, and only as a pair, so "<--x>" gives x, while "-<x>" loses its dash
// and then gives _x_. The size test also keeps front() and back() off an empty name.
std::string shell_identifier(std::string_view result_name) {
  if (result_name.size() >= 2 && result_name.front() == '<' && result_name.back() == '>')
    result_name = result_name.substr(1, result_name.size() - 2);
  while (!result_name.empty() && result_name.front() == '-') result_name.remove_prefix(1);
  std::string identifier;
  // Tested after the stripping, since that can bring a digit to the front: "-1" gives _1 and
  // "<2nd-file>" gives _2nd_file. The underscore is added whether or not a prefix follows later,
  // so the prefix arg_ makes arg__1 of "-1".
  if (!result_name.empty() && is_digit(result_name.front())) identifier = "_";
  for (char const c : result_name) identifier += is_word_byte(c) ? c : '_';
  return identifier;
}

// Stops at the first name that fails, so a caller gets either the whole list or an exception. For
// each name the shell's own variables are checked before clashes with earlier names.
std::vector<ShellVariable> shell_variables(std::vector<std::string> const& result_names, std::string const& prefix,
                                           TargetShell shell) {
  // shell_assignments writes variable names unquoted, so the prefix may hold only word bytes;
  // shell_identifier sees to the rest of the name. An empty prefix is allowed and must skip
  // front().
  if (!prefix.empty() && (is_digit(prefix.front()) || !std::all_of(prefix.begin(), prefix.end(), is_word_byte)))
    throw ShellNameError("the prefix " + prefix + " cannot start a shell variable name (letters, digits and _ only, not a digit first)");

  std::vector<ShellVariable> variables;
  // The pointers refer to elements of result_names, which is not changed while the map lives, so
  // they stay valid for the message about a clash.
  std::map<std::string, std::string const*> owners;  // variable -> the result name it came from
  for (std::string const& name : result_names) {
    // Skipped before the conversion, because shell_identifier leaves nothing of "--" and the next
    // test would throw.
    if (name == "--") continue;
    std::string const identifier = shell_identifier(name);
    // Catches names such as "-" and "<>". It looks at the identifier alone, since a prefix would
    // hide the empty rest and give a variable named just like the prefix.
    if (identifier.empty()) throw ShellNameError(name + " cannot become a shell variable");
    std::string variable = prefix + identifier;
    // The check takes the whole variable, prefix included. With the prefix my_, "<path>" becomes
    // my_path and passes where path is refused for zsh; the prefix BASH_ makes every name a
    // refused one for bash.
    if (Shells const users = users_of(variable, shells_of(shell)))
      throw ShellNameError(name + " would become the shell variable " + variable + ", which the shell itself uses (" +
                           names_of(users) + "); give a prefix (--prefix=<p>)");
    // When the variable is already there, emplace changes nothing and held points to the earlier
    // entry, so the message names the earlier name first. "--dry-run" and "<dry-run>" meet here as
    // dry_run. A name given twice clashes with itself, so callers must pass distinct names, as
    // result_names returns them.
    auto const [held, inserted] = owners.emplace(variable, &name);
    if (!inserted)
      throw ShellNameError(*held->second + " and " + name + " would both become the shell variable " + variable);
    // The move comes last because the checks and messages above still read variable; the map holds
    // its own copy of it.
    variables.push_back({name, std::move(variable)});
  }
  return variables;
}

}  // namespace corvel::cli
