# Usage: zsh -f zsh_complete.zsh SCRIPT OUTPUT LINE [SHOWN]
# Types LINE and a tab into an interactive zsh on a pseudo-terminal, with compinit's
# completion system and the completion SCRIPT loaded, and writes every match that the
# completion functions handed to compadd into OUTPUT, one per line; with SHOWN, also
# what zsh shows for them (compadd's -d display strings, as _describe makes them:
# "name  -- text") into SHOWN.
zmodload zsh/zpty || exit 2
script=$1 output=$2 line=$3 shown_output=${4:-/dev/null}
: >| $output
[[ $shown_output == /dev/null ]] || : >| $shown_output

zpty completer zsh -f -i || exit 2
zpty -w completer "PS1='' PROMPT_EOL_MARK=''"
zpty -w completer "autoload -Uz compinit && compinit -u -D"
zpty -w completer "source ${(q)script}"
# Records the matches of every call that adds them (not those that only test or
# filter with -O, -A or -D), then adds them as usual.
zpty -w completer "compadd() {
  local -a matches
  if (( \${@[(I)-[OAD]*]} == 0 )); then
    builtin compadd -O matches \"\$@\"
    (( \$#matches )) && print -rl -- \"\${matches[@]}\" >> ${(q)output}
    local shown=\${@[(i)-d]}
    (( shown < \$# )) && print -rl -- \"\${(@P)@[shown+1]}\" >> ${(q)shown_output}
  fi
  builtin compadd \"\$@\"
}"
# The marker is put together when printed, so that the terminal's echo of this line
# cannot be taken for it.
zpty -w completer "corvel_done() { print -n '<<do''ne>>' }; zle -N corvel_done; bindkey '^X' corvel_done"
zpty -w completer "bindkey '^I' complete-word"
zpty -w -n completer "$line"$'\t\x18'
zpty -r completer seen '*<<done>>*' || exit 3
zpty -d completer
