// The fish completion: one function that prints the candidates, each option with its
// description after a tab (as `complete -d` would show it), registered with
// `complete -a`; fish's own file completion is switched off and offered by the function
// where the usage has an argument (file names unless it names a directory).
#include "completion_scripts.h"
#include "completion_tables.h"
#include "shell_quote.h"

namespace corvel::cli {

namespace {

// The script replays the words before the cursor. A positional word moves $state through the
// transition tables, an option cuts $alive down to the lines that hold it, and an option still
// owed its argument sets $pending, so the next word is skipped as its value. In a cluster such as
// -vofile, where -o takes an argument, the scan stops at o because the rest is its value.
// Candidates are then gathered for the typed word, and the last loop keeps those that begin with
// it. The FISH delimiter is needed because the script holds a parenthesis followed by a double
// quote, which would end a plain raw string.
char const* const fish_template = R"FISH(# fish completion for @program@, made by corvel from its help text.
# Install it as ~/.config/fish/completions/@program@.fish; fish loads it when needed.

function __corvel_complete_@suffix@
@tables@
    set -l tokens (commandline -opc)
    set -e tokens[1]
    set -l typed (commandline -ct)
    set -l state 0
    set -l pending -1
    set -l dashdash 0
    set -l used
    # The usage lines that hold every option typed so far.
    set -l alive 2147483647
    set -l candidates
    set -l descriptions
    for word in $tokens
        if test $pending -ge 0
            set pending -1
            continue
        end
        if test $dashdash -eq 0; and string match -q -- '-?*' $word; and test "x$word" != x--
            if string match -q -- '--*' $word
                set -l name (string split -m 1 -- = $word)[1]
                set -l o (contains -i -- $name $o_long)
                if test -n "$o"
                    set -a used $o
                    set alive (math "bitand($alive, $o_lines[$o])")
                    if test $o_arg[$o] = 1; and not string match -q -- '*=*' $word
                        set pending $o
                    end
                end
            else
                set -l chars (string split '' -- (string sub -s 2 -- $word))
                set -l n (count $chars)
                for j in (seq $n)
                    set -l o (contains -i -- -$chars[$j] $o_short)
                    test -n "$o"; or continue
                    set -a used $o
                    set alive (math "bitand($alive, $o_lines[$o])")
                    if test $o_arg[$o] = 1
                        test $j -eq $n; and set pending $o
                        break
                    end
                end
            end
            continue
        end
        test "x$word" = x--; and set dashdash 1
        if test $state -ge 0
            set -l next $s_other[(math $state + 1)]
            for k in (seq (count $t_state))
                if test $t_state[$k] = $state; and test "x$t_word[$k]" = "x$word"
                    set next $t_next[$k]
                    break
                end
            end
            set state $next
        end
    end

    set -l value_option 0
    set -l prefix ''
    set -l part $typed
    if test $pending -ge 0
        set value_option $pending
    else if test $dashdash -eq 0; and string match -q -- '--*=*' $typed
        set -l parts (string split -m 1 -- = $typed)
        set -l o (contains -i -- $parts[1] $o_long)
        if test -n "$o"; and test $o_arg[$o] = 1
            set value_option $o
            set prefix $parts[1]=
            set part $parts[2]
        end
    else if test $state -ge 0
        set -l at (math $state + 1)
        if test $dashdash -eq 0; and string match -q -- '-*' $typed
            set -l groups (string split ' ' -- $s_groups[$at])
            set -l masks (string split ' ' -- $s_grouplines[$at])
            set -l offered
            for j in (seq (count $groups))
                test -n "$groups[$j]"; and test (math "bitand($masks[$j], $alive)") -ne 0; or continue
                for number in (string split ' ' -- $g_opts[(math $groups[$j] + 1)])
                    set -l o (math $number + 1)
                    contains -- $o $offered; and continue
                    test $o_rep[$o] = 1; or not contains -- $o $used; or continue
                    # The lines on which a typed option of another branch of a choice rules it out.
                    set -l excluded 0
                    for k in (seq (count $x_opt))
                        test $x_opt[$k] = $number; or continue
                        for m in (seq (count $x_opt))
                            if test $x_choice[$m] = $x_choice[$k]; and test $x_branch[$m] != $x_branch[$k]
                                contains -- (math $x_opt[$m] + 1) $used; and set excluded (math "bitor($excluded, $x_line[$k])")
                            end
                        end
                    end
                    test (math "bitand(bitand($masks[$j], $alive), bitxor($excluded, 2147483647))") -ne 0; or continue
                    set -a offered $o
                    for name in $o_long[$o] $o_short[$o]
                        test -n "$name"; or continue
                        set -a candidates $name
                        set -a descriptions $o_desc[$o]
                    end
                end
            end
        end
        for k in (seq (count $t_state))
            test $t_state[$k] = $state; and test (math "bitand($t_lines[$k], $alive)") -ne 0; or continue
            if string match -q -- '-*' $t_word[$k]; and not string match -q -- '-*' $typed
                continue
            end
            set -a candidates $t_word[$k]
            set -a descriptions ''
        end
        if not string match -q -- '-*' $typed
            if test (math "bitand($s_file[$at], $alive)") -ne 0
                for f in (__fish_complete_path $typed)
                    set -a candidates $f
                    set -a descriptions ''
                end
            else if test (math "bitand($s_dir[$at], $alive)") -ne 0
                for f in (__fish_complete_directories $typed)
                    set -a candidates $f
                    set -a descriptions ''
                end
            end
        end
    end
    if test $value_option -gt 0
        set -l kind $o_kind[$value_option]
        for k in (seq (count $d_opt))
            if test $d_opt[$k] = (math $value_option - 1)
                set -a candidates $prefix$d_value[$k]
                set -a descriptions ''
            end
        end
        switch $kind
            case 1
                for f in (__fish_complete_path $part)
                    set -a candidates $prefix$f
                    set -a descriptions ''
                end
            case 2
                for f in (__fish_complete_directories $part)
                    set -a candidates $prefix$f
                    set -a descriptions ''
                end
        end
    end

    set -l length (string length -- "$typed")
    for i in (seq (count $candidates))
        set -l head (string sub -l $length -- $candidates[$i])
        test "x$head" = "x$typed"; or continue
        if test -n "$descriptions[$i]"
            printf '%s\t%s\n' $candidates[$i] $descriptions[$i]
        else
            printf '%s\n' $candidates[$i]
        end
    end
end

complete -c @program_word@ -e
complete -c @program_word@ -f -a '(__corvel_complete_@suffix@)'
)FISH";

}  // namespace

std::string fish_completion_script(CompletionModel const& model, std::string const& program) {
  // The keys are the names between the @ signs of the template, so renaming one means changing
  // both. The suffix names the function where it is defined and again where complete calls it, so
  // both places need the same value. The quoted name goes to the complete commands, which fish
  // parses, and the bare one only into script comments. The tables become local variables ahead of
  // the loops that read them. Candidates must carry the whole typed word: for --out=sr the script
  // splits off the prefix --out= and completes sr, and --out=src/ passes the final filter because
  // its first 8 characters match.
  return fill_template(fish_template, {{"program", program},
                                       {"program_word", fish_quote(program)},
                                       {"suffix", function_suffix(program)},
                                       {"tables", render_tables(completion_tables(model), "    set -l ", true)}});
}

}  // namespace corvel::cli
