// `eval "$(corvel parse --shell ...)"` in the real bash and zsh: the variables a script
// gets for a table of argument vectors, hostile values among them, and how the
// evaluating script ends for help, version, misuse and faulty help texts.
#include "run_process.h"
#include "tool_help_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using corvel_test::directory_entries;
using corvel_test::make_temporary_directory;
using corvel_test::run_process;
using corvel_test::write_file;

std::string const& kHelp = corvel_test::kToolHelp;

// A variable as the shell holds it: a scalar's text, or an array's elements.
struct Variable {
  bool is_list = false;
  std::vector<std::string> elements;  // one element for a scalar
  // The kind is compared too, so the scalar "a" differs from a list with the single element "a".
  bool operator==(Variable const& other) const { return is_list == other.is_list && elements == other.elements; }
};
Variable text(std::string value) { return {false, {std::move(value)}}; }
Variable list(std::vector<std::string> values) { return {true, std::move(values)}; }
using Variables = std::map<std::string, Variable>;

std::ostream& operator<<(std::ostream& out, Variable const& v) {
  out << (v.is_list ? "list[" : "text[");
  for (auto const& e : v.elements) out << '"' << e << "\" ";
  return out << ']';
}

struct Shell {
  // Lets GoogleTest show the shell's name for the parameter instead of the raw bytes of the
  // struct.
  friend void PrintTo(Shell const& shell, std::ostream* out) { *out << shell.name; }
  char const* name;
  char const* path;
  char const* is_array;  // a function is_array NAME, true when the variable is an array
  std::vector<std::string> flags;
};
// The flags keep the user's startup files from changing how the shells behave. bash tells an array
// by the text that declare -p prints, zsh by the type flag t applied to the variable named in $1.
Shell const kShells[] = {
    {"bash", CORVEL_BASH, "is_array() { [[ \"$(declare -p \"$1\" 2>/dev/null)\" == 'declare -a'* ]]; }", {"--norc", "--noprofile"}},
    {"zsh", CORVEL_ZSH, "is_array() { [[ ${(tP)1} == array* ]]; }", {"-f"}},
};

// Prints each variable as NAME \0 list|text \0 COUNT \0 ELEMENTS..., NUL-separated, so that
// any byte but NUL comes back unchanged.
std::string dump_code(Shell const& shell, std::vector<std::string> const& names) {
  std::string code = std::string(shell.is_array) + "\n";
  for (std::string const& name : names) {
    code += "if is_array " + name + "; then printf '%s\\0' " + name + " list \"${#" + name + "[@]}\" \"${" + name +
            "[@]}\"; else printf '%s\\0' " + name + " text 1 \"$" + name + "\"; fi\n";
  }
  return code;
}

// Reads the fields back by count: file, list, 2, a, b gives file the elements a and b, and the
// next variable starts right after b. Text behind the last NUL is dropped. The bounds on i keep a
// cut-off dump from reading past the fields, and a count that is no number makes stoul throw.
Variables parse_dump(std::string const& out) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t end = out.find('\0'); end != std::string::npos; end = out.find('\0', start)) {
    fields.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  Variables variables;
  for (std::size_t i = 0; i + 2 < fields.size();) {
    Variable v;
    std::string const name = fields[i];
    v.is_list = fields[i + 1] == "list";
    std::size_t const count = std::stoul(fields[i + 2]);
    i += 3;
    for (std::size_t k = 0; k < count && i < fields.size(); ++k) v.elements.push_back(fields[i++]);
    variables[name] = v;
  }
  return variables;
}

// The help file and the working directory are kept apart on purpose. The hostile values run `touch
// pwned` with a relative path, so a value that got executed would leave a file in work_, which
// otherwise has no reason to hold one.
class ShellEval : public ::testing::TestWithParam<Shell> {
 protected:
  void SetUp() override {
    directory_ = make_temporary_directory();
    help_ = directory_ + "/help.txt";
    write_file(help_, kHelp);
    work_ = make_temporary_directory();  // the shell's working directory: must stay empty
  }

  // Runs before, `eval "$(corvel parse --shell [corvel_flags] HELP -- args)"`, then after.
  corvel_test::ProcessResult eval(std::vector<std::string> const& corvel_flags, std::string const& help,
                                  std::vector<std::string> const& args, std::string const& after,
                                  std::string const& before = "") {
    Shell const& shell = GetParam();
    std::string flags;
    // Flags are pasted into the script between single quotes, so $(...) in a version text reaches
    // corvel literally. A flag must not itself contain a single quote.
    for (std::string const& flag : corvel_flags) flags += " '" + flag + "'";
    std::string const script =
        "tool=$1 help=$2; shift 2\n" + before + "eval \"$(\"$tool\" parse --shell" + flags + " \"$help\" -- \"$@\")\"\n" + after;
    std::vector<std::string> argv = {shell.path};
    argv.insert(argv.end(), shell.flags.begin(), shell.flags.end());
    // After -c and the script, "corvel-test" becomes $0, the tool $1 and the help path $2. Once
    // the script has shifted those two away, "$@" is exactly args. The arguments thus never become
    // part of the script text, and hostile bytes need no quoting here.
    argv.insert(argv.end(), {"-c", script, "corvel-test", CORVEL_TOOL, help});
    argv.insert(argv.end(), args.begin(), args.end());
    return run_process(argv, "", work_);
  }

  // Evaluates, dumps the named variables in the same shell and reads them back. It also requires a
  // silent standard error and an empty working directory, so each caller checks for executed
  // values as well.
  Variables variables_after(std::vector<std::string> const& args, std::vector<std::string> const& names,
                            std::vector<std::string> const& corvel_flags = {}) {
    auto const run = eval(corvel_flags, help_, args, dump_code(GetParam(), names));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(directory_entries(work_), std::vector<std::string>{}) << "a value ran a command";
    return parse_dump(run.out);
  }

  std::string directory_, help_, work_;
};

std::vector<std::string> const kNames = {"add", "rm", "name", "dry_run", "message", "v", "file"};

// Every value here must arrive as exactly these bytes.
std::vector<std::string> const kHostileValues = {
    "$(touch pwned)", "`touch pwned`", "'; touch pwned; '", "\"; touch pwned; \"", "it's \"quoted\"",
    "line one\nline two", "trailing newline\n", "\r\n", "back\\slash\\", "$HOME ${PATH} $1 $@ $?", "!! !$ ^x^y",
    "* ? [a-z] ~ ~root", "%s %d %n %%", "-x", "--", "", " ", "\t", "\x01\x02\x1b[31m\x7f",
    "\x80\xff\xfe caf\xc3\xa9 \xc3\x28 \xed\xa0\x80", "a;b|c&d>e<f(g)h{i}j", "#comment", "=", "x=y",
};

TEST_P(ShellEval, HostileValuesArriveByteForByteAndRunNothing) {
  for (std::string const& hostile : kHostileValues) {
    SCOPED_TRACE(::testing::PrintToString(hostile));
    // Each value travels as an option's value, as the first positional and as the first of a
    // repeated one. The -- is needed because values such as -x would otherwise be read as options.
    Variables const got = variables_after({"add", "--message=" + hostile, "--", hostile, hostile, "plain"}, kNames);
    // name is a list even for add, which takes just one, because the rm pattern repeats <name> and
    // an element has one kind across all patterns.
    Variables const expected = {{"add", text("true")},    {"rm", text("false")},    {"name", list({hostile})},
                                {"dry_run", text("false")}, {"message", text(hostile)}, {"v", text("0")},
                                {"file", list({hostile, "plain"})}};
    EXPECT_EQ(got, expected);
  }
}

// Covers what a script sees for absent and repeated elements. A missing --message gives its
// default text, -vvv counts to 3 and two separate -v to 2. Empty arguments are kept: file is then
// a list with one empty element, unlike the empty list when no file is given.
TEST_P(ShellEval, ArgumentVectorsGiveTheirVariables) {
  struct Case {
    std::vector<std::string> args;
    Variables expected;
  };
  std::vector<Case> const cases = {
      {{"rm", "a", "b", "c"},
       {{"add", text("false")}, {"rm", text("true")}, {"name", list({"a", "b", "c"})}, {"dry_run", text("false")},
        {"message", text("none given")}, {"v", text("0")}, {"file", list({})}}},
      {{"add", "x", "-vvv", "--dry-run", "--message", "hi there"},
       {{"add", text("true")}, {"rm", text("false")}, {"name", list({"x"})}, {"dry_run", text("true")},
        {"message", text("hi there")}, {"v", text("3")}, {"file", list({})}}},
      {{"add", "", "-v", "", "-v"},
       {{"add", text("true")}, {"rm", text("false")}, {"name", list({""})}, {"dry_run", text("false")},
        {"message", text("none given")}, {"v", text("2")}, {"file", list({""})}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(variables_after(c.args, kNames), c.expected);
  }
}

TEST_P(ShellEval, VariablesReplaceWhateverTheNameHeldBefore) {
  // An array where a scalar comes, a scalar where an array comes, and an integer
  // variable: each ends as the plain value, and the integer attribute cannot make a
  // text be evaluated as arithmetic (where a[$(...)] would run the command).
  std::string const before = "message=(old one); name=old; typeset -i v; v=7; file=zzz\n";
  // The arguments mention neither -v nor a file, so v must go from 7 to 0 and file from zzz to an
  // empty list: absent elements are assigned too.
  auto const run = eval({}, help_, {"add", "--message=a[$(touch pwned)]", "n"},
                        dump_code(GetParam(), {"message", "name", "v", "file"}), before);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(directory_entries(work_), std::vector<std::string>{});
  Variables const expected = {{"message", text("a[$(touch pwned)]")}, {"name", list({"n"})}, {"v", text("0")},
                              {"file", list({})}};
  EXPECT_EQ(parse_dump(run.out), expected);
}

TEST_P(ShellEval, HelpAndVersionPrintTheTextAndEndTheScriptWithZero) {
  // AFTER would show up in the output if the script went on, so the exact comparison of out also
  // proves that it ended. --help works here although the required <name> is missing.
  auto const help = eval({}, help_, {"add", "--help"}, "echo AFTER");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, kHelp);
  EXPECT_EQ(help.err, "");

  auto const version = eval({"--version-text=tool 1.2 $(touch pwned)"}, help_, {"--version", "junk"}, "echo AFTER");
  EXPECT_EQ(version.status, 0);
  // The version text gets a line feed added, while the help text above is printed as it stands.
  EXPECT_EQ(version.out, "tool 1.2 $(touch pwned)\n");
  EXPECT_EQ(directory_entries(work_), std::vector<std::string>{});

  // Without a version text, --version is an ordinary (here unknown) option.
  auto const no_version = eval({}, help_, {"--version"}, "echo AFTER");
  EXPECT_EQ(no_version.status, 64);
}

TEST_P(ShellEval, MisuseEndsTheScriptWith64AndShowsTheDiagnosisAndUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the first line, the diagnosis, must name
  };
  // A missing positional is named by its placeholder, an unknown option or command by the word
  // given, and an empty command line by a command that could have come.
  std::vector<Case> const cases = {
      {{"add"}, "<name>"}, {{"add", "x", "--bogus"}, "--bogus"}, {{"mv", "$(touch pwned)"}, "mv"}, {{}, "add"}};
  std::string const usage = "\nUsage:\n  tool add [--dry-run] [--message=<text>] [-v...] [--] <name> [<file>...]\n"
                            "  tool rm <name>...\n";
  for (Case const& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    auto const run = eval({}, help_, c.args, "echo AFTER");
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    std::string const first_line = run.err.substr(0, run.err.find('\n'));
    EXPECT_NE(first_line.find(c.named), std::string::npos) << run.err;
    // Must stop the test on short output: the subtraction below is unsigned and would wrap to a
    // huge position, for which substr throws.
    ASSERT_GE(run.err.size(), usage.size());
    EXPECT_EQ(run.err.substr(run.err.size() - usage.size()), usage);
    EXPECT_EQ(directory_entries(work_), std::vector<std::string>{});
  }
}

// These faults lie in the help text and not in the arguments, so they show even with an empty
// command line that the usage would accept. Two elements may not share one variable, and names
// with a meaning to a shell are refused in both: zsh, for one, ties path to PATH and keeps status
// read-only.
TEST_P(ShellEval, FaultyHelpTextsEndTheScriptWith70) {
  struct Case {
    std::string help;
    std::vector<std::string> flags;
    std::string message;  // a part of what standard error must hold
  };
  std::vector<Case> const cases = {
      {"Usage: tool [<x>\n", {}, "Mismatched '['"},
      {"no usage section here\n", {}, "'usage:' (case-insensitive) not found."},
      {"Usage: tool [--dry-run] [--dry_run]\n", {}, "--dry-run and --dry_run would both become the shell variable dry_run"},
      {"Usage: tool [-v] [<v>]\n", {}, "-v and <v> would both become the shell variable v"},
      {"Usage: tool [<path>]\n", {}, "<path> would become the shell variable path"},
      {"Usage: tool [--IFS=<x>]\n", {}, "--IFS would become the shell variable IFS"},
      {"Usage: tool [--BASH-ENV=<x>]\n", {}, "shell variable BASH_ENV"},
      {"Usage: tool [<status>]\n", {}, "shell variable status"},
      {"Usage: tool [<x>]\n", {"--prefix=1x"}, "the prefix 1x cannot start a shell variable name"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.help);
    std::string const help = directory_ + "/faulty.txt";
    write_file(help, c.help);
    auto const run = eval(c.flags, help, {}, "echo AFTER");
    EXPECT_EQ(run.status, 70);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST_P(ShellEval, APrefixMakesReservedNamesUsable) {
  std::string const help = directory_ + "/reserved.txt";
  write_file(help, "Usage: tool <path> [--status=<s>] [<argv>...]\n");
  // The prefix is put before every name, so path becomes opt_path and no longer collides with the
  // shell's own variable. Callers have to read the prefixed names.
  auto const run = eval({"--prefix=opt_"}, help, {"/tmp/x", "--status", "s p", "a"},
                        dump_code(GetParam(), {"opt_path", "opt_status", "opt_argv"}));
  EXPECT_EQ(run.status, 0) << run.err;
  Variables const expected = {{"opt_path", text("/tmp/x")}, {"opt_status", text("s p")}, {"opt_argv", list({"a"})}};
  EXPECT_EQ(parse_dump(run.out), expected);
}

// eval of an empty string succeeds, and the status of the command substitution inside it is lost.
// A failing corvel therefore cannot stop the script by its exit status alone; the code it prints
// has to end the script with 66 or 64.
TEST_P(ShellEval, UnreadableHelpFileAndCorvelMisuseStillEndTheScript) {
  auto const missing = eval({}, directory_ + "/missing.txt", {}, "echo AFTER");
  EXPECT_EQ(missing.status, 66);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("missing.txt"), std::string::npos);

  // corvel's own command line is wrong (--json and --shell exclude each other): the script must
  // not go on without its variables.
  auto const wrong = eval({"--json"}, help_, {"add", "x"}, "echo AFTER");
  EXPECT_EQ(wrong.status, 64);
  EXPECT_EQ(wrong.out, "");
}

// GoogleTest appends this to each test's name, so shell names must be unique and made of letters,
// digits or underscores.
std::string shell_name(::testing::TestParamInfo<Shell> const& shell) { return shell.param.name; }

// Runs every TEST_P above once for each entry of kShells, so a shell added to that table gets the
// whole suite.
INSTANTIATE_TEST_SUITE_P(Shells, ShellEval, ::testing::ValuesIn(kShells), shell_name);

}  // namespace
