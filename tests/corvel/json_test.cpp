// corvel parse --json, run as a program: the output parses as JSON and gives back the
// very map that docopt_parse gives, values of every kind and hostile bytes included.
#include "run_process.h"
#include "tool_help_text.h"

#include <docopt/docopt.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

using corvel_test::make_temporary_directory;
using corvel_test::run_process;
using corvel_test::write_file;
using Result = std::map<std::string, docopt::value>;

// A reference, so the text written to disk and the text docopt_parse reads here are the same
// object.
std::string const& kHelp = corvel_test::kToolHelp;

// Maps each JSON kind back to the docopt value it stands for, null to the empty value. A fraction
// or a nested object throws, and so does an array holding anything but strings, so an unexpected
// kind fails the test instead of comparing as something else.
docopt::value from_json(nlohmann::json const& json) {
  if (json.is_null()) return {};
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_number_integer()) return json.get<long>();
  if (json.is_string()) return json.get<std::string>();
  if (json.is_array()) return json.get<std::vector<std::string>>();
  throw std::runtime_error("unexpected JSON value " + json.dump());
}

// Undoes the tool's JSON so that a test can compare whole maps. The object check is not fatal:
// after it fails, the loop still runs over whatever was parsed.
Result from_json_object(std::string const& text) {
  nlohmann::json const json = nlohmann::json::parse(text);  // throws unless valid JSON
  EXPECT_TRUE(json.is_object());
  Result result;
  for (auto const& [name, v] : json.items()) result[name] = from_json(v);
  return result;
}

// GoogleTest makes a new fixture for each test, so each gets its own directory and help file.
class JsonOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    help_ = make_temporary_directory() + "/help.txt";
    write_file(help_, kHelp);
  }
  // Runs corvel parse with flags, then --, then args. The separator keeps words such as --help
  // from being taken as corvel's own options: corvel({help_}, {"--help"}) runs parse HELPFILE --
  // --help.
  corvel_test::ProcessResult corvel(std::vector<std::string> const& flags, std::vector<std::string> const& args,
                                    std::string const& input = "") {
    std::vector<std::string> argv = {CORVEL_TOOL, "parse"};
    argv.insert(argv.end(), flags.begin(), flags.end());
    argv.push_back("--");
    argv.insert(argv.end(), args.begin(), args.end());
    return run_process(argv, input);
  }
  std::string help_;
};

TEST_F(JsonOutput, RoundTripsTheMapOfEveryParse) {
  // The words cover repeated flags, empty strings, control bytes, multibyte UTF-8 and shell
  // syntax, which no shell sees on the way. The last word is a backslash followed by u0041; if the
  // backslash were not escaped in the output, it would read back as the letter A.
  std::vector<std::vector<std::string>> const vectors = {
      {"rm", "a", "b"},
      {"add", "x", "-vv", "--dry-run", "--message", "hi"},
      {"add", "", "--message="},
      {"add", "\"quoted\" \\ back\\slash", "line\nbreak", "tab\there", "\x01\x1f\x7f", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"add", "$(touch pwned)", "`x`", "'", "{\"json\": [1]}", "\\u0041"},
  };
  for (auto const& args : vectors) {
    SCOPED_TRACE(::testing::PrintToString(args));
    auto const run = corvel({help_}, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.back(), '\n');
    // The library called in this process is the reference, so no expected map has to be written
    // out by hand.
    EXPECT_EQ(from_json_object(run.out), docopt::docopt_parse(kHelp, args));
  }
}

TEST_F(JsonOutput, InvalidUtf8BecomesTheReplacementCharacter) {
  struct Case {
    std::string given, read_back;
  };
  // The UTF-8 bytes of U+FFFD. Being a std::string, it lets the table join it to literals with +.
  std::string const fffd = "\xef\xbf\xbd";
  // Each byte that cannot be part of a valid sequence is replaced by itself. In ed a0 80, a0 may
  // not follow ed, and a0 and 80 cannot start a character, which makes three replacements. In c3
  // 28 only c3 is lost, because 28 is a plain parenthesis.
  std::vector<Case> const cases = {
      {"\xff", fffd},
      {"a\x80z", "a" + fffd + "z"},
      {"\xc3\x28", fffd + "("},           // a lead byte without its continuation
      {"\xed\xa0\x80", fffd + fffd + fffd},  // an encoded surrogate
      {"ok \xc3\xa9", "ok \xc3\xa9"},       // valid UTF-8 is untouched
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.given));
    auto const run = corvel({help_}, {"add", "n", "--message=" + c.given});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(from_json_object(run.out).at("--message"), docopt::value(c.read_back));
  }
}

TEST_F(JsonOutput, HelpAndVersionAreOneJsonStringAndMisuseGoesToStandardError) {
  auto const help = corvel({help_}, {"--help"});
  EXPECT_EQ(help.status, 0);
  // Comparing with a JSON string rather than searching the output proves that the whole help text,
  // line feeds included, is one string and nothing else is printed.
  EXPECT_EQ(nlohmann::json::parse(help.out), nlohmann::json(kHelp));

  // The quotes in the version text would end the JSON string early if they were not escaped.
  auto const version = corvel({"--version-text=tool \"2\"", help_}, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(nlohmann::json::parse(version.out), nlohmann::json("tool \"2\""));

  auto const misuse = corvel({help_}, {"add", "x", "--dry-rum"});
  EXPECT_EQ(misuse.status, 64);
  EXPECT_EQ(misuse.out, "");
  // The diagnosis names the word and the option meant, then the usage follows.
  std::string const diagnosis = misuse.err.substr(0, misuse.err.find('\n'));
  // Only the first line is searched, because the usage printed below could supply --dry-run even
  // if the diagnosis did not.
  EXPECT_NE(diagnosis.find("--dry-rum"), std::string::npos) << misuse.err;
  EXPECT_NE(diagnosis.find("--dry-run"), std::string::npos) << misuse.err;
  EXPECT_NE(misuse.err.find("\n\nUsage:\n  tool add"), std::string::npos) << misuse.err;

  std::string const faulty = make_temporary_directory() + "/faulty.txt";
  write_file(faulty, "Usage: tool (<x>\n");
  auto const language = corvel({faulty}, {});
  EXPECT_EQ(language.status, 70);
  EXPECT_EQ(language.out, "");
  // The message starts with the usage's program name, which a faulty help text may still give.
  EXPECT_EQ(language.err, "tool: " + faulty + ": Mismatched '('\n");
}

TEST_F(JsonOutput, HelpTextsFromStandardInputAndFromAScript) {
  auto const from_stdin = corvel({"-"}, {"rm", "a"}, kHelp);
  ASSERT_EQ(from_stdin.status, 0) << from_stdin.err;
  EXPECT_EQ(from_json_object(from_stdin.out), docopt::docopt_parse(kHelp, {"rm", "a"}));

  std::string const script = make_temporary_directory() + "/tool.sh";
  // The blank line before echo ends the comment block, and the echo line holds a second usage that
  // must not be picked up.
  write_file(script, "#!/bin/bash\n\n# Usage:\n#   tool go [--fast]\n#\n# Options:\n#   --fast  Hurry.\n"
                     "\necho '# Usage: not this'\n");
  auto const from_script = corvel({"--from-script=" + script}, {"go", "--fast"});
  ASSERT_EQ(from_script.status, 0) << from_script.err;
  // Compared as text, so this also pins the compact spacing and the key order, where - sorts
  // before g.
  EXPECT_EQ(from_script.out, "{\"--fast\":true,\"go\":true}\n");
}

TEST(CorvelCommandLine, HelpVersionAndOwnMisuse) {
  auto const help = run_process({CORVEL_TOOL, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage:\n  corvel parse"), std::string::npos);
  auto const version = run_process({CORVEL_TOOL, "--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with position 0 can match only at the start, so a result of 0 means that the output
  // begins with this text.
  EXPECT_EQ(version.out.rfind("corvel ", 0), 0u);
  auto const misuse = run_process({CORVEL_TOOL, "pars", "x"});
  EXPECT_EQ(misuse.status, 64);
  EXPECT_NE(misuse.err.find("Usage:\n  corvel parse"), std::string::npos);
}

TEST(CorvelCompletion, ProgramNamesAndHelpSources) {
  std::string const directory = make_temporary_directory();
  std::string const script = directory + "/tool.sh";
  write_file(script, "#!/bin/sh\n# Usage: tool go\n");
  auto const from_script = run_process({CORVEL_TOOL, "completion", "bash", "--from-script=" + script});
  EXPECT_EQ(from_script.status, 0) << from_script.err;
  // The registered name comes from the usage line, since no --name is given.
  EXPECT_NE(from_script.out.find("\ncomplete -F _corvel_complete_tool -- 'tool'\n"), std::string::npos);

  auto const renamed = run_process({CORVEL_TOOL, "completion", "fish", "--from-script=" + script, "--name=my-tool"});
  EXPECT_EQ(renamed.status, 0) << renamed.err;
  // The command keeps its hyphen inside quotes, while the function name has an underscore in its
  // place.
  EXPECT_NE(renamed.out.find("\ncomplete -c 'my-tool' -f -a '(__corvel_complete_my_tool)'\n"), std::string::npos);

  // A name that is no plain command name could not be written into the registration.
  for (char const* name : {"x;y", "a b", "-x", "", "caf\xc3\xa9", "x\ny"}) {
    auto const refused =
        run_process({CORVEL_TOOL, "completion", "zsh", "--from-script=" + script, std::string("--name=") + name});
    // A bad name on the command line is misuse, 64. The same kind of name found in the help text
    // below gives 70, as a fault of that text.
    EXPECT_EQ(refused.status, 64) << name;
    EXPECT_EQ(refused.out, "");
  }
  std::string const odd = directory + "/odd.txt";
  write_file(odd, "Usage: t$x go\n");
  auto const odd_program = run_process({CORVEL_TOOL, "completion", "bash", odd});
  EXPECT_EQ(odd_program.status, 70);
  EXPECT_NE(odd_program.err.find("t$x"), std::string::npos);
  // A usable --name replaces the odd program name, so the same file is now accepted.
  EXPECT_EQ(run_process({CORVEL_TOOL, "completion", "bash", odd, "--name=t"}).status, 0);

  // A usage beyond what a completion script can hold is refused with a status of its own.
  std::string const wide = directory + "/wide.txt";
  std::string usage = "Usage: t";
  // Adds 10000 optional arguments with distinct names, from [<a0>] to [<a9999>]. The file stays
  // near 99 KB, far below the 16 MB reading limit, so it is the usage that is refused and not the
  // file's size.
  for (int i = 0; i < 10000; ++i) usage += " [<a" + std::to_string(i) + ">]";
  write_file(wide, usage + "\n");
  auto const refused = run_process({CORVEL_TOOL, "completion", "fish", wide});
  EXPECT_EQ(refused.status, 65);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find(wide + ": the usage "), std::string::npos) << refused.err;
}

}  // namespace

namespace {

// With --json given, standard output is one JSON document whatever happens.
TEST_F(JsonOutput, ProblemsAreOneJsonErrorObjectWithTheirStatus) {
  // message is the expected start of the text, not all of it. word and suggestions are JSON values
  // so that a case can expect null where no single word is to blame.
  struct Case {
    std::vector<std::string> flags, args;
    int status;
    std::string kind, message;
    nlohmann::json word, suggestions;
    bool has_usage;
  };
  std::string const directory = make_temporary_directory();
  std::string const faulty = directory + "/faulty.txt";
  write_file(faulty, "Usage: tool (<x>\n");
  // Messages start with --name when it is given, otherwise with the name in the usage. If the help
  // text cannot be read and no name is given, they start with the path, as for /dev/zero. That
  // device never ends, so the size limit has to act during reading. Errors in corvel's own flags
  // start with corvel.
  std::vector<Case> const cases = {
      {{"--json", help_}, {"add", "x", "--dry-rum"}, 64, "misuse", "tool: ", "--dry-rum", {"--dry-run"}, true},
      {{"--json", "--name=my-tool", help_}, {"ad", "x"}, 64, "misuse", "my-tool: ", "ad", {"add"}, true},
      {{"--json", help_}, {"add"}, 64, "misuse", "tool: ", nullptr, nlohmann::json::array(), true},
      // Without --version-text, --version is the script's option like any other.
      {{"--json", help_}, {"add", "x", "--version"}, 64, "misuse", "tool: unknown option '--version'", "--version",
       nlohmann::json::array(), true},
      {{"--json", faulty}, {}, 70, "faulty-help", "tool: " + faulty + ": Mismatched '('", nullptr, nlohmann::json::array(), false},
      {{"--json", "--name=p", directory + "/none"}, {}, 66, "unreadable", "p: " + directory + "/none: ", nullptr,
       nlohmann::json::array(), false},
      {{"--json", "/dev/zero"}, {}, 66, "unreadable", "/dev/zero: larger than 16 MB", nullptr, nlohmann::json::array(),
       false},
      {{"--json", "--bogus", help_}, {}, 64, "misuse", "corvel: unknown option '--bogus'", "--bogus",
       nlohmann::json::array(), true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags) + ::testing::PrintToString(c.args));
    auto const run = corvel(c.flags, c.args);
    EXPECT_EQ(run.status, c.status);
    // A caller that asked for JSON has to look at standard output only.
    EXPECT_EQ(run.err, "");
    nlohmann::json const json = nlohmann::json::parse(run.out);  // throws unless one JSON document
    ASSERT_TRUE(json.is_object());
    ASSERT_EQ(json.size(), 1u);
    nlohmann::json const& error = json.at("error");
    EXPECT_EQ(error.at("kind"), c.kind);
    EXPECT_EQ(error.at("message").get<std::string>().rfind(c.message, 0), 0u) << error.at("message");
    EXPECT_EQ(error.at("word"), c.word);
    if (c.suggestions.empty()) {
      EXPECT_EQ(error.at("suggestions"), nlohmann::json::array());
    } else {
      // Only the first suggestion is compared, so further ones may follow it.
      EXPECT_EQ(error.at("suggestions").at(0), c.suggestions.at(0));
    }
    // at throws on a missing key, so the usage member must be present even when it is not a
    // string.
    EXPECT_EQ(error.at("usage").is_string(), c.has_usage);
    if (c.has_usage) {
      EXPECT_EQ(error.at("usage").get<std::string>().rfind("Usage:\n  ", 0), 0u);
    }
  }
}

TEST_F(JsonOutput, AValueWithANulIsKeptAndNamesThatWouldBeOneKeyAreRefused) {
  std::string const directory = make_temporary_directory();
  std::string const nul = directory + "/nul.txt";
  char const text[] = "Usage: t [--x=<v>]\n\nOptions:\n  --x=<v>  X [default: a\0b].\n";
  // The explicit length carries the text past its inner NUL, where a plain C string would stop;
  // the 1 taken off is the terminator.
  write_file(nul, std::string(text, sizeof text - 1));
  auto const kept = corvel({nul}, {});
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.out, "{\"--x\":\"a\\u0000b\"}\n");

  std::string const clash = directory + "/clash.txt";
  // The two option names differ as bytes, but ff and fe both become U+FFFD in JSON, so one value
  // would overwrite the other.
  write_file(clash, "Usage: t [--a\xff] [--a\xfe]\n");
  for (std::vector<std::string> const& flags : {std::vector<std::string>{clash}, {"--json", clash}}) {
    auto const refused = corvel(flags, {});
    EXPECT_EQ(refused.status, 70);
    // Without --json the message goes to standard error, with it to standard output. One flag
    // means that --json is absent.
    std::string const message = flags.size() == 1 ? refused.err : refused.out;
    EXPECT_NE(message.find("would be the same JSON key"), std::string::npos) << message;
  }
}

TEST(CorvelCommandLine, MessagesStartWithTheProgramsName) {
  std::string const help = make_temporary_directory() + "/help.txt";
  write_file(help, corvel_test::kToolHelp);
  // The mistaken command is there only to provoke a message; its prefix is what is tested, first
  // from the usage and then from --name.
  auto const usage_name = run_process({CORVEL_TOOL, "parse", help, "mv"});
  EXPECT_EQ(usage_name.status, 64);
  EXPECT_EQ(usage_name.err.rfind("tool: ", 0), 0u) << usage_name.err;
  auto const given = run_process({CORVEL_TOOL, "parse", "--name=syncdir", help, "psh"});
  EXPECT_EQ(given.status, 64);
  EXPECT_EQ(given.err.rfind("syncdir: ", 0), 0u) << given.err;
}

TEST(CorvelCommandLine, ReadAndWriteErrorsHaveTheirStatuses) {
  std::string const directory = make_temporary_directory();
  std::string const help = directory + "/help.txt";
  write_file(help, corvel_test::kToolHelp);
  // Quoted because the commands below are read by a shell, which would split a path at spaces.
  std::string const corvel = std::string("'") + CORVEL_TOOL + "'";
  struct Case {
    std::string command;
    int status;
    std::string message;
  };
  // The shell sets up streams that run_process cannot, as it gives the child working pipes. Writes
  // to /dev/full fail for lack of space, >&- and <&- start the tool with the stream closed, and a
  // directory opens as input but fails when read.
  std::vector<Case> const cases = {
      {corvel + " parse " + help + " rm a > /dev/full", 74, "corvel: cannot write standard output: "},
      {corvel + " parse " + help + " rm a >&-", 74, "corvel: cannot write standard output: "},
      {corvel + " parse - rm a <&-", 66, "standard input: "},
      {corvel + " parse - rm a < " + directory, 66, "standard input: Is a directory"},
      {corvel + " parse " + directory + " rm a", 66, directory + ": Is a directory"},
      {corvel + " lint /dev/zero", 66, "/dev/zero: larger than 16 MB"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.command);
    auto const run = run_process({CORVEL_BASH, "--norc", "-c", c.command});
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
