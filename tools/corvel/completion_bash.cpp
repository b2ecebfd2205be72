// The bash completion script. It needs nothing beyond bash itself and keeps to what
// bash 3.2 has, except compopt, which it may do without; where bash-completion is
// loaded, its _init_completion reads the words (and completes after redirections) and
// its _filedir offers the file names (with its handling of quotes, ~ and FIGNORE). bash
// shows no descriptions, so the script offers names only.
#include "completion_scripts.h"
#include "completion_tables.h"
#include "shell_quote.h"

namespace corvel::cli {

namespace {

// Walks the words before the cursor, then offers what may follow them. The walk keeps the
// positional state (nothing is offered from a negative one), pending, the option still waiting for
// its argument, used, and alive, a bit mask of usage lines. alive starts at -1, all lines, and is
// ANDed with each typed option's o_lines: masks 3 and then 6 leave 2, so options and words of the
// other lines drop out. Without bash-completion "--name=value" arrives as three words, so pending
// outlasts the "=" and ends at the value. The raw string hands backslashes, as in $' \t\n', to
// bash unchanged.
char const* const bash_template = R"BASH(# bash completion for @program@, made by corvel from its help text.
# Load it with `source` from ~/.bashrc, or install it as
# ~/.local/share/bash-completion/completions/@program@ (or in the system's
# /usr/share/bash-completion/completions/) for bash-completion to load on demand.

# Sets o to the number of the option named $1, or to -1.
_corvel_option_@suffix@() {
  local k
  for ((k = 0; k < ${#o_long[@]}; k++)); do
    if [[ ${o_long[k]} == "$1" || ${o_short[k]} == "$1" ]]; then
      o=$k
      return
    fi
  done
  o=-1
}

# Moves state past the positional word $1.
_corvel_next_@suffix@() {
  local k next=${s_other[state]}
  for ((k = 0; k < ${#t_state[@]}; k++)); do
    if [[ ${t_state[k]} == "$state" && ${t_word[k]} == "$1" ]]; then
      next=${t_next[k]}
      break
    fi
  done
  state=$next
}

# Offers the files ($1 = 1) or directories ($1 = 2) that start with part, behind $2.
_corvel_files_@suffix@() {
  local f
  if [[ -z $2 ]] && declare -F _filedir >/dev/null; then
    files=$1
    return
  fi
  while IFS= read -r f; do
    candidates+=("$2$f")
  done < <(if [[ $1 == 2 ]]; then compgen -d -- "$part"; else compgen -f -- "$part"; fi)
  compopt -o filenames 2>/dev/null
}

# Offers the values of the argument of option $1, behind $2: its defaults, and the file
# or directory names its o_kind says.
_corvel_values_@suffix@() {
  local k kind=${o_kind[$1]}
  for ((k = 0; k < ${#d_opt[@]}; k++)); do
    [[ ${d_opt[k]} == "$1" ]] && candidates+=("$2${d_value[k]}")
  done
  [[ $kind == 0 ]] || _corvel_files_@suffix@ "$kind" "$2"
}

# Sets excluded to the lines on which option $1 is ruled out by a typed option that
# stands in another branch of the same choice.
_corvel_excluded_@suffix@() {
  local k m
  excluded=0
  for ((k = 0; k < ${#x_opt[@]}; k++)); do
    [[ ${x_opt[k]} == "$1" ]] || continue
    for ((m = 0; m < ${#x_opt[@]}; m++)); do
      [[ ${x_choice[m]} == "${x_choice[k]}" && ${x_branch[m]} != "${x_branch[k]}" && $used == *" ${x_opt[m]} "* ]] &&
        excluded=$((excluded | x_line[k]))
    done
  done
}

_corvel_complete_@suffix@() {
  local IFS=$' \t\n'
@tables@
  # alive: the usage lines that hold every option typed so far.
  # The words: bash-completion's, with "--name=value" kept whole (it also handles
  # redirections itself), or bash's own.
  local cur prev words cword
  if declare -F _init_completion >/dev/null; then
    _init_completion -n = || return
  else
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
  fi
  local typed=${words[cword]} part word state=0 pending=-1 dashdash=0 used=' ' alive=-1 i j k o
  local offered=' ' excluded files=0 behind
  local -a candidates=() groups masks
  for ((i = 1; i < cword; i++)); do
    word=${words[i]}
    if ((pending >= 0)); then
      # bash cuts "--name=value" into three words at the "=".
      [[ $word == = && ${words[i - 1]} == --* ]] || pending=-1
      continue
    fi
    if ((!dashdash)) && [[ $word == -?* && $word != -- ]]; then
      if [[ $word == --* ]]; then
        _corvel_option_@suffix@ "${word%%=*}"
        if ((o >= 0)); then
          used+="$o "
          alive=$((alive & o_lines[o]))
          [[ ${o_arg[o]} == 1 && $word != *=* ]] && pending=$o
        fi
      else
        for ((j = 1; j < ${#word}; j++)); do
          _corvel_option_@suffix@ "-${word:j:1}"
          ((o >= 0)) || continue
          used+="$o "
          alive=$((alive & o_lines[o]))
          if [[ ${o_arg[o]} == 1 ]]; then
            ((j + 1 == ${#word})) && pending=$o
            break
          fi
        done
      fi
      continue
    fi
    [[ $word == -- ]] && dashdash=1
    ((state < 0)) || _corvel_next_@suffix@ "$word"
  done

  if ((pending >= 0)); then
    [[ $typed == = ]] && typed=
    part=$typed
    _corvel_values_@suffix@ "$pending" ''
  elif ((!dashdash)) && [[ $typed == --*=* ]]; then
    _corvel_option_@suffix@ "${typed%%=*}"
    part=${typed#*=}
    # The reply replaces the word after the "=" when bash breaks words there.
    behind=${typed%%=*}=
    [[ $COMP_WORDBREAKS == *=* ]] && behind=
    ((o >= 0)) && [[ ${o_arg[o]} == 1 ]] && _corvel_values_@suffix@ "$o" "$behind"
  elif ((state >= 0)); then
    part=$typed
    if ((!dashdash)) && [[ $typed == -* ]]; then
      groups=(${s_groups[state]})
      masks=(${s_grouplines[state]})
      for ((j = 0; j < ${#groups[@]}; j++)); do
        ((masks[j] & alive)) || continue
        for o in ${g_opts[groups[j]]}; do
          [[ $offered == *" $o "* ]] && continue
          [[ ${o_rep[o]} == 1 || $used != *" $o "* ]] || continue
          _corvel_excluded_@suffix@ "$o"
          ((masks[j] & alive & ~excluded)) || continue
          offered+="$o "
          [[ -n ${o_long[o]} ]] && candidates+=("${o_long[o]}")
          [[ -n ${o_short[o]} ]] && candidates+=("${o_short[o]}")
        done
      done
    fi
    for ((k = 0; k < ${#t_state[@]}; k++)); do
      [[ ${t_state[k]} == "$state" ]] && ((t_lines[k] & alive)) || continue
      [[ ${t_word[k]} == -* && $typed != -* ]] && continue
      candidates+=("${t_word[k]}")
    done
    if [[ $typed != -* ]]; then
      if ((s_file[state] & alive)); then
        _corvel_files_@suffix@ 1 ''
      elif ((s_dir[state] & alive)); then
        _corvel_files_@suffix@ 2 ''
      fi
    fi
  fi

  COMPREPLY=()
  for word in "${candidates[@]}"; do
    [[ $word == "$typed"* ]] && COMPREPLY+=("$word")
  done
  if ((files)); then
    local cur=$part
    if ((files == 2)); then _filedir -d; else _filedir; fi
  fi
}

complete -F _corvel_complete_@suffix@ -- @program_word@
)BASH";

}  // namespace

// The program's name enters the script in three forms. As it stands it appears only in the
// script's opening comments, so it must be a single line; run_completion checks it with
// is_plain_program_name before it calls this. The complete command at the end takes the form from
// posix_quote, behind a -- that ends complete's own options. The functions are named with the
// suffix, since a command name may hold characters such as . or + that are kept out of
// identifiers. The model enters through the tables alone: how words are walked is changed in the
// template, what is offered for a usage in the tables.
std::string bash_completion_script(CompletionModel const& model, std::string const& program) {
  // Each key here stands for an @key@ marker in the template, so the two must change together. The
  // suffix keeps the functions of several programs' scripts apart in one shell, where function
  // names are global, as long as the suffixes differ. The tables become local arrays of the main
  // completion function; bash's dynamic scope lets the helpers it calls read them and set o,
  // state, excluded and candidates, so a helper works only when called from there. IFS is set
  // locally before the tables, so that an unquoted ${s_groups[state]} holding "0 2" splits into
  // groups 0 and 2 whatever the user's IFS is.
  return fill_template(bash_template, {{"program", program},
                                       {"program_word", posix_quote(program)},
                                       {"suffix", function_suffix(program)},
                                       {"tables", render_tables(completion_tables(model), "  local -a ", false)}});
}

}  // namespace corvel::cli
