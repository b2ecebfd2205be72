// The zsh completion function, for the completion system that compinit starts: options
// are offered with their descriptions through _describe, file names through _files.
#include "completion_scripts.h"
#include "completion_tables.h"
#include "shell_quote.h"

namespace corvel::cli {

namespace {

char const* const zsh_template = R"ZSH(#compdef @program@
# zsh completion for @program@, made by corvel from its help text.
# Install it as a file named _@program@ in a directory of $fpath before compinit runs,
# e.g. ~/.zsh/completions/_@program@ with fpath=(~/.zsh/completions $fpath) in
# ~/.zshrc; or source it after compinit.

# Sets o to the number (from 0) of the option named $1, or to -1.
_corvel_option_@suffix@() {
  local k
  for ((k = 1; k <= $#o_long; k++)); do
    if [[ $o_long[k] == "$1" || $o_short[k] == "$1" ]]; then
      ((o = k - 1))
      return
    fi
  done
  o=-1
}

# Moves state past the positional word $1.
_corvel_next_@suffix@() {
  local k next=${s_other[state+1]}
  for ((k = 1; k <= $#t_state; k++)); do
    if [[ $t_state[k] == "$state" && $t_word[k] == "$1" ]]; then
      next=$t_next[k]
      break
    fi
  done
  state=$next
}

# Offers the values of the argument of option $1 (numbered from 0): its defaults, and
# the file or directory names its o_kind says.
_corvel_values_@suffix@() {
  local k kind=$o_kind[$1+1]
  local -a values
  for ((k = 1; k <= $#d_opt; k++)); do
    [[ $d_opt[k] == "$1" ]] && values+=("$d_value[k]")
  done
  (($#values)) && compadd -- "${values[@]}" && ret=0
  case $kind in
    1) _files && ret=0 ;;
    2) _files -/ && ret=0 ;;
  esac
}

# Sets excluded to the lines on which option $1 is ruled out by a typed option that
# stands in another branch of the same choice.
_corvel_excluded_@suffix@() {
  local k m
  excluded=0
  for ((k = 1; k <= $#x_opt; k++)); do
    [[ $x_opt[k] == "$1" ]] || continue
    for ((m = 1; m <= $#x_opt; m++)); do
      [[ $x_choice[m] == "$x_choice[k]" && $x_branch[m] != "$x_branch[k]" && $used == *" $x_opt[m] "* ]] &&
        ((excluded |= x_line[k]))
    done
  done
}

_corvel_complete_@suffix@() {
@tables@
  # alive: the usage lines that hold every option typed so far.
  local typed=$words[CURRENT] word state=0 pending=-1 dashdash=0 used=' ' alive=-1 i j k o ret=1
  local offered=' ' excluded name description
  local -a offered_options offered_commands groups masks
  for ((i = 2; i < CURRENT; i++)); do
    word=$words[i]
    if ((pending >= 0)); then
      pending=-1
      continue
    fi
    if ((!dashdash)) && [[ $word == -?* && $word != -- ]]; then
      if [[ $word == --* ]]; then
        _corvel_option_@suffix@ "${word%%=*}"
        if ((o >= 0)); then
          used+="$o "
          ((alive &= o_lines[o+1]))
          [[ $o_arg[o+1] == 1 && $word != *=* ]] && pending=$o
        fi
      else
        for ((j = 2; j <= $#word; j++)); do
          _corvel_option_@suffix@ "-$word[j]"
          ((o >= 0)) || continue
          used+="$o "
          ((alive &= o_lines[o+1]))
          if [[ $o_arg[o+1] == 1 ]]; then
            ((j == $#word)) && pending=$o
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
    _corvel_values_@suffix@ $pending
  elif ((!dashdash)) && [[ $typed == --*=* ]]; then
    _corvel_option_@suffix@ "${typed%%=*}"
    if ((o >= 0)) && [[ $o_arg[o+1] == 1 ]]; then
      compset -P '*='
      _corvel_values_@suffix@ $o
    fi
  elif ((state >= 0)); then
    if ((!dashdash)) && [[ $typed == -* ]]; then
      groups=(${=s_groups[state+1]})
      masks=(${=s_grouplines[state+1]})
      for ((j = 1; j <= $#groups; j++)); do
        ((masks[j] & alive)) || continue
        for o in ${=g_opts[groups[j]+1]}; do
          [[ $offered == *" $o "* ]] && continue
          [[ $o_rep[o+1] == 1 || $used != *" $o "* ]] || continue
          _corvel_excluded_@suffix@ $o
          ((masks[j] & alive & ~excluded)) || continue
          offered+="$o "
          # _describe's NAME:DESCRIPTION, in which a backslash escapes the next character
          # and a colon in the name must be escaped.
          description=${o_desc[o+1]//\\/\\\\}
          for name in "$o_long[o+1]" "$o_short[o+1]"; do
            [[ -n $name ]] || continue
            name=${name//\\/\\\\}
            offered_options+=("${name//:/\\:}${description:+:$description}")
          done
        done
      done
    fi
    for ((k = 1; k <= $#t_state; k++)); do
      [[ $t_state[k] == "$state" ]] && ((t_lines[k] & alive)) || continue
      [[ $t_word[k] == -* && $typed != -* ]] && continue
      offered_commands+=("$t_word[k]")
    done
    (($#offered_options)) && _describe -t options option offered_options && ret=0
    (($#offered_commands)) && compadd -- "${offered_commands[@]}" && ret=0
    if [[ $typed != -* ]]; then
      if ((s_file[state+1] & alive)); then
        _files && ret=0
      elif ((s_dir[state+1] & alive)); then
        _files -/ && ret=0
      fi
    fi
  fi
  return ret
}

if [[ $funcstack[1] == _@program@ ]]; then
  _corvel_complete_@suffix@ "$@"
else
  compdef _corvel_complete_@suffix@ @program_word@
fi
)ZSH";

}  // namespace

// Fills the template in one pass. The program name goes unquoted into the "#compdef" line, the
// comments and the funcstack comparison, which is why it must be a plain name. That comparison
// chooses between two uses: autoloaded under the name _PROGRAM, the file's body runs as the
// completion function and must complete at once; sourced, it only registers the function with
// compdef. The "$@" in the template survives filling, because the text from its "@" to the next
// one matches no field and only that "@" is copied.
std::string zsh_completion_script(CompletionModel const& model, std::string const& program) {
  // For "my-tool" the suffix is "my_tool", so each definition and call agrees on names like
  // _corvel_complete_my_tool, while compdef still gets the real name, quoted. The "local -a" lead
  // makes the tables locals of the completing function: they are set anew on each completion and
  // do not remain in the user's shell. A description that contains "@suffix@" keeps it, since
  // inserted tables are not scanned for fields.
  return fill_template(zsh_template, {{"program", program},
                                      {"program_word", posix_quote(program)},
                                      {"suffix", function_suffix(program)},
                                      {"tables", render_tables(completion_tables(model), "  local -a ", false)}});
}

}  // namespace corvel::cli
