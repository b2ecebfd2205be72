// The fish completion: one function that prints the candidates, registered with
// `complete -a`, with fish's own file completion switched off and offered by the
// function only where the usage has a file or directory.
#include "completion_scripts.h"
#include "completion_tables.h"
#include "shell_quote.h"

namespace corvel::cli {

namespace {

// Builds the fish script by filling the tables of the model into a fixed function. That function
// first replays the finished words, moving state by positional words and shrinking alive by
// options, then gathers candidates for the current word and prints those that begin with it. State
// and option numbers in the tables start at 0 while fish lists start at 1, hence the + 1 and - 1
// around the lookups; pending, used and value_option already hold list positions, so 0 can mean no
// option in value_option. A state of -1 fits no usage, and then no commands, options or positional
// files are offered.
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
            set -l ids (string split ' ' -- $s_opts[$at])
            set -l masks (string split ' ' -- $s_optlines[$at])
            for j in (seq (count $ids))
                test -n "$ids[$j]"; and test (math "bitand($masks[$j], $alive)") -ne 0; or continue
                set -l o (math $ids[$j] + 1)
                if test $o_rep[$o] = 1; or not contains -- $o $used
                    test -n "$o_long[$o]"; and set -a candidates $o_long[$o]
                    test -n "$o_short[$o]"; and set -a candidates $o_short[$o]
                end
            end
        end
        for k in (seq (count $t_state))
            test $t_state[$k] = $state; and test (math "bitand($t_lines[$k], $alive)") -ne 0; or continue
            if string match -q -- '-*' $t_word[$k]; and not string match -q -- '-*' $typed
                continue
            end
            set -a candidates $t_word[$k]
        end
        if not string match -q -- '-*' $typed
            if test (math "bitand($s_file[$at], $alive)") -ne 0
                set -a candidates (__fish_complete_path $typed)
            else if test (math "bitand($s_dir[$at], $alive)") -ne 0
                set -a candidates (__fish_complete_directories $typed)
            end
        end
    end
    if test $value_option -gt 0
        for k in (seq (count $d_opt))
            test $d_opt[$k] = (math $value_option - 1); and set -a candidates $prefix$d_value[$k]
        end
        switch $o_kind[$value_option]
            case 1
                for f in (__fish_complete_path $part)
                    set -a candidates $prefix$f
                end
            case 2
                for f in (__fish_complete_directories $part)
                    set -a candidates $prefix$f
                end
        end
    end

    set -l length (string length -- "$typed")
    for candidate in $candidates
        set -l head (string sub -l $length -- $candidate)
        test "x$head" = "x$typed"; and printf '%s\n' $candidate
    end
end

complete -c @program_word@ -e
complete -c @program_word@ -f -a '(__corvel_complete_@suffix@)'
)FISH";

}  // namespace

// The replay in the template treats a group of short options letter by letter: when -f takes an
// argument, -xf makes the next word its value, while in -fx the x is the value and the loop stops.
// The word -- itself still takes a step through the states, and after it nothing is read as an
// option. Line sets are compared by bitand: once an option with o_lines 2 is typed, alive becomes
// 2, and a command with t_lines 1 gives 0 and is left out. The start value 2147483647 has bits 0
// to 30 set, enough for max_usage_lines.
std::string fish_completion_script(CompletionModel const& model, std::string const& program) {
  // program_word is the quoted form for the complete commands, while the bare name serves the
  // script's comments. The suffix must be a valid part of a function name, so my-tool registers
  // __corvel_complete_my_tool. The lead makes each table a local of that function, which keeps the
  // names out of the user's session, and true selects fish's list syntax and quoting.
  return fill_template(fish_template, {{"program", program},
                                       {"program_word", fish_quote(program)},
                                       {"suffix", function_suffix(program)},
                                       {"tables", render_tables(completion_tables(model), "    set -l ", true)}});
}

}  // namespace corvel::cli
