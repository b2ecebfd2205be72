// The table of whole parses of hostile inputs: empty and degenerate help texts, bytes
// that are not text, huge lines, sections and argument vectors, each with its exact
// outcome. hostile_input_test checks the outcomes, and diagnose on the long misuses;
// diagnostics_test checks that diagnose explains exactly the argument errors among them.
#ifndef CORVEL_TESTS_DOCOPT_HOSTILE_CASES_H
#define CORVEL_TESTS_DOCOPT_HOSTILE_CASES_H

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace hostile {

using Args = std::vector<std::string>;
using namespace std::string_literals;

// 1,048,576 bytes, a count that several expected outcomes spell out, so changing it means changing
// those rows too. A value prints as "(1048576 bytes)". The unknown option "--ooo..." prints as
// "(1048599 bytes)": 21 bytes of "Unexpected argument: ", 2 dashes and the 1,048,576 letters.
inline constexpr std::size_t kMegabyte = 1 << 20;

// Joins count copies of piece with nothing between them, so a piece that needs a separator must
// carry it: repeated("a ", 3) is "a a a ", with the trailing space. A count of 0 gives the empty
// string.
inline std::string repeated(std::string const& piece, std::size_t count) {
  std::string text;
  // The final size is known, so one allocation is enough for texts of a megabyte and more.
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// Numbers the pieces from 0 without padding, so names differ in length and one may begin another:
// --o1 begins --o10 and --o1000. Sorted as text they run 0, 1, 10, 100, 1000, which is the order
// the expected maps list them in. Line breaks must come from before or after; the usage rows put
// one in before ("\n  p c"), the option rows in after.
inline std::string numbered_lines(std::string const& before, std::string const& after, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += before + std::to_string(i) + after;
  return text;
}

// One whole parse and its outcome. The help text and the arguments are held as functions, so a row
// built by a lambda makes its megabytes only when a test calls it, and the tables themselves stay
// small in memory.
struct HostileCase {
  char const* name;
  // Returns a fresh string at each call. A caller that keeps views or offsets into the text must
  // hold on to one result rather than call again.
  std::function<std::string()> doc;
  std::function<Args()> argv;
  // Whether a help request among the arguments ends the parse. All rows of both tables set it,
  // which is why "--help" gives DocoptExitHelp even where the other arguments would not fit.
  bool help;
  // Set only in the row of an empty help text with arguments, where the missing usage is reported
  // although both help and version are on and "-h" is given.
  bool version;
  // Either "map:" followed by the entries in name order, or the error's type, a colon and its
  // message. Long outcomes are shortened: a long text to its first 8 bytes and its full size, a
  // long list to its count, first and last item, a large map to its first 6 entries and their
  // number. Outcomes that contain a NUL byte need the s suffix, or the string would stop there.
  std::string expected;
};

// Wraps a fixed help text as a row's doc. The parameter is a std::string, so a plain literal is
// cut at its first NUL: "usage: p a\0b" would arrive as "usage: p a". Rows with NUL bytes
// therefore pass a literal with the s suffix, which keeps its full length.
inline std::function<std::string()> text(std::string doc) {
  // Captured by copy, since the parameter is gone by the time the table's row is called.
  return [doc] { return doc; };
}
// The same for a short argument vector; args({}) is a parse with no arguments. Long vectors are
// built in a lambda in the row instead, so that they are not stored in the table.
inline std::function<Args()> args(Args argv) {
  return [argv] { return argv; };
}


// Seven digits, so that generated names have one length.
inline std::string numbered(char const* prefix, std::size_t i) {
  // i must be below 10,000,000. With an eighth digit the unsigned subtraction below wraps around
  // to a huge count, and the string constructor throws.
  std::string digits = std::to_string(i);
  // For prefix "--k" and i = 42 the digits are "42", so 5 zeros go before them: "--k0000042". With
  // equal lengths, text order is number order and no generated name begins another.
  return prefix + std::string(7 - digits.size(), '0') + digits;
}

// Writes numbered names in a row, the separator between them and after behind each one, the last
// included. joined("--k", "|", "", 3) gives "--k0000000|--k0000001|--k0000002", and joined("<a",
// "|", ">...", 2) gives "<a0000000>...|<a0000001>...".
inline std::string joined(std::string const& before, std::string const& separator, std::string const& after, std::size_t count) {
  std::string text;
  // Only the first name goes without a separator. numbered takes a C string, so before must not
  // contain a NUL byte.
  for (std::size_t i = 0; i < count; ++i) text += (i ? separator : "") + numbered(before.c_str(), i) + after;
  return text;
}

// Argument i is spelled exactly like name i from joined or described_flags with the same prefix,
// so numbered_args("--k", 600) gives each of 600 such flags once. The fixed length also makes
// message sizes computable: 100,000 unknown options of 10 bytes, joined by ", ", take 1,199,998
// bytes, and with the 21 of "Unexpected argument: " the 1,200,019 expected.
inline Args numbered_args(char const* prefix, std::size_t count) {
  Args argv;
  for (std::size_t i = 0; i < count; ++i) argv.push_back(numbered(prefix, i));
  return argv;
}

// "[[...[part]...]...]...", depth levels of an optional repetition around part.
inline std::string nested_repetition(std::string part, std::size_t depth) {
  // Wraps from the inside out, so depth 2 around "a" gives "[[a]...]..." and depth 0 leaves part
  // as it is. Given "options", the first pass makes the shortcut "[options]..." itself, and later
  // passes nest that.
  for (std::size_t i = 0; i < depth; ++i) part = "[" + part + "]...";
  return part;
}

// An options section of count flags. It opens with a line break so that a usage ending in its own
// line break is followed by a blank line. The suffix goes straight after the digits, before the
// two spaces that part the name from its explanation: with "x" the names are "--k0000000x" and so
// on, and the argument "--k0000000" is then a unique prefix rather than the full name.
inline std::string described_flags(std::size_t count, std::string const& suffix = "") {
  return "\nOptions:\n" + joined("  --k", "", suffix + "  Flag.\n", count);
}

// Each row gives name, help text, arguments, help, version and outcome. The model test walks the
// same table and parses each help text without arguments, so a new row must also hold there. Entry
// counts cover all names in the usage, given or not: 10,000 commands and -v make 10,001. The size
// in a shortened error is that of its message without the type: 100,000 times "a" joined by ", "
// is 299,998 bytes, plus 21 for "Unexpected argument: " gives 300,019.
inline std::vector<HostileCase> const kCases = {
    {"empty help text", text(""), args({}), true, false,
     "DocoptLanguageError: 'usage:' (case-insensitive) not found."},
    {"empty help text, with arguments", text(""), args({"-h", "x"}), true, true,
     "DocoptLanguageError: 'usage:' (case-insensitive) not found."},
    {"usage heading alone takes nothing", text("usage:"), args({}), true, false, "map:"},
    {"usage heading alone refuses an argument", text("usage:"), args({"x"}), true, false,
     "DocoptArgumentError: Unexpected argument: x"},
    {"usage heading alone still answers help", text("usage:"), args({"--help"}), true, false,
     "DocoptExitHelp: Docopt --help argument encountered"},
    {"NUL bytes inside words of the usage", text("usage: p a\0b [--x\0y]"s), args({"a\0b"s, "--x\0y"s}), true,
     false, "map: --x\0y=true a\0b=true"s},
    {"NUL byte after the usage line ends the section, not the text", text("usage: p [-v]\n\0\nfree text"s),
     args({"-v"}), true, false, "map: -v=true"},
    {"NUL bytes in arguments and option arguments", text("usage: p [--o=<v>] <x>"),
     args({"a\0b"s, "--o=\0"s}), true, false, "map: --o=\"\0\" <x>=\"a\0b\""s},
    {"invalid UTF-8 in the help text", text("usage: p \xff\xfe [--\xc3] <\x80>\n"), args({"\xff\xfe", "--\xc3", "\xc0"}),
     true, false, "map: --\xc3=true <\x80>=\"\xc0\" \xff\xfe=true"},
    {"invalid UTF-8 in arguments", text("usage: p <x>..."), args({"\xff", "\xc3\x28", "\xed\xa0\x80"}), true,
     false, "map: <x>=[\"\xff\", \"\xc3\x28\", \"\xed\xa0\x80\"]"},
    {"invalid UTF-8 option name in arguments", text("usage: p [-v]"), args({"--\xff"}), true, false,
     "DocoptArgumentError: Unexpected argument: --\xff"},
    {"a 1 MB line of prose", [] { return "usage: p [-v]\n" + std::string(kMegabyte, 'x') + "\n"; }, args({"-v"}),
     true, false, "map: -v=true"},
    {"a 1 MB word in the usage", [] { return "usage: p " + std::string(kMegabyte, 'c'); },
     [] { return Args{std::string(kMegabyte, 'c')}; }, true, false, "map: cccccccc...(1048576 bytes)=true"},
    {"a 1 MB usage line of words", [] { return "usage: p " + repeated("a ", kMegabyte / 2); }, args({"a"}), true,
     false, "DocoptArgumentError: Arguments did not match expected patterns"},
    {"10,000 usage lines", [] { return "usage:" + numbered_lines("\n  p c", " [-v]", 10000); },
     args({"c9999", "-v"}), true, false, "map: -v=true c0=false c1=false c10=false c100=false c1000=false ... (10001 entries)"},
    {"10,000 options", [] { return "usage: p [options]\n\noptions:\n" + numbered_lines("  --o", "  Option.\n", 10000); },
     args({"--o9999", "--o0"}), true, false,
     "map: --o0=true --o1=false --o10=false --o100=false --o1000=false --o1001=false ... (10000 entries)"},
    {"10,000 options with arguments and defaults",
     [] { return "usage: p [options]\n\noptions:\n" + numbered_lines("  --o", "=<v>  Option [default: d].\n", 10000); },
     args({"--o5=x"}), true, false,
     "map: --o0=\"d\" --o1=\"d\" --o10=\"d\" --o100=\"d\" --o1000=\"d\" --o1001=\"d\" ... (10000 entries)"},
    // "." stops at a carriage return, so a section ends at the first CR and a description
    // cannot reach the end of its text: with CRLF line ends only a usage on the heading
    // line is read, and no option description at all.
    {"CRLF line ends: indented usage lines are lost",
     text("Usage:\r\n  p [-a] <x>\r\n\r\nOptions:\r\n  -a  All.\r\n"), args({"-a", "y"}), true, false,
     "DocoptArgumentError: Unexpected argument: -a, y"},
    {"CRLF line ends: a usage on the heading line is read",
     text("Usage: p [-a] <x>\r\n\r\nOptions:\r\n  -a  All.\r\n"), args({"-a", "y"}), true, false,
     "map: -a=true <x>=\"y\""},
    {"CRLF line ends: indented descriptions and their defaults are lost",
     text("Usage: p [--level=<n>]\r\n\r\nOptions:\r\n  --level=<n>  Level [default: 2]\r\n"), args({}), true,
     false, "map: --level=null"},
    {"CRLF line ends: even a description on the heading line is lost",
     text("Usage: p [--level=<n>]\r\nOptions: --level=<n>  Level [default: 2]\r\n"), args({}), true, false,
     "map: --level=null"},
    {"unmatched opening bracket", text("usage: p [a"), args({}), true, false, "DocoptLanguageError: Mismatched '['"},
    {"unmatched opening parenthesis", text("usage: p (a [b]"), args({}), true, false, "DocoptLanguageError: Mismatched '('"},
    {"unmatched closing bracket", text("usage: p a]"), args({}), true, false, "DocoptLanguageError: Mismatched '('"},
    {"unmatched closing parenthesis between lines", text("usage: p a)\n  p b"), args({"b"}), true, false,
     "DocoptLanguageError: Unexpected ending: ') | ( b )'"},
    {"brackets closed in the wrong order", text("usage: p [a (b] c)"), args({}), true, false,
     "DocoptLanguageError: Mismatched '('"},
    {"deeply nested brackets", [] { return "usage: p " + repeated("[", 100000) + "a" + repeated("]", 100000); },
     args({"a"}), true, false, "DocoptLanguageError: Usage pattern nested too deeply"},
    {"deeply nested unmatched brackets", [] { return "usage: p " + repeated("(", 100000); }, args({}), true, false,
     "DocoptLanguageError: Usage pattern nested too deeply"},
    {"brackets nested 50 deep", [] { return "usage: p " + repeated("[(", 25) + "a" + repeated(")]", 25); },
     args({"a"}), true, false, "map: a=true"},
    {"default marker without closing bracket", text("usage: p [-x X]\n\noptions:\n  -x X  Size [default: 3\n"), args({}), true,
     false, "map: -x=null"},
    {"default marker without closing bracket at the very end", text("usage: p [-x X]\n\noptions:\n  -x X  [default: "), args({}),
     true, false, "map: -x=null"},
    {"options section before the usage section",
     text("Options:\n  -a  All.\n  -b B  Bee [default: 1]\n\nUsage: p [options]\n"), args({"-a"}), true, false,
     "map: -a=true -b=\"1\""},
    {"100,000 arguments", text("usage: p <x>..."), [] { return Args(100000, "a"); }, true, false,
     "map: <x>=[100000 items from \"a\" to \"a\"]"},
    {"100,000 counted flags", text("usage: p [-v...]"), [] { return Args(100000, "-v"); }, true, false,
     "map: -v=100000"},
    {"100,000 arguments that do not fit", text("usage: p <x>"), [] { return Args(100000, "a"); }, true, false,
     "DocoptArgumentError: Unexpect...(300019 bytes)"},
    {"100,000 arguments with a help request at the end", text("usage: p <x>"),
     [] {
       // These words alone are refused, as the row before shows. The request stands last, so it
       // has to be found behind all of them and win over the misfit.
       Args argv(100000, "a");
       argv.push_back("--help");
       return argv;
     },
     true, false, "DocoptExitHelp: Docopt --help argument encountered"},
    {"an argument of 1 MB", text("usage: p <x>"), [] { return Args{std::string(kMegabyte, 'q')}; }, true, false,
     "map: <x>=\"qqqqqqqq...(1048576 bytes)\""},
    {"an option argument of 1 MB", text("usage: p --file=<f>"), [] { return Args{"--file=" + std::string(kMegabyte, 'f')}; },
     true, false, "map: --file=\"ffffffff...(1048576 bytes)\""},
    {"a 1 MB unknown option", text("usage: p"), [] { return Args{"--" + std::string(kMegabyte, 'o')}; }, true,
     false, "DocoptArgumentError: Unexpect...(1048599 bytes)"},
    // Sizes at which a parse used to take seconds to minutes or gigabytes (a repetition
    // that passed once more after consuming nothing, linear scans of the option list and
    // of the collected entries, a shortcut filled and walked once per mention, undone
    // attempts kept until the end); the test's time limit guards against their return.
    {"nested repetition 255 deep", [] { return "usage: p " + nested_repetition("a", 255); }, args({"a"}), true,
     false, "map: a=1"},
    {"nested repetition of an alternative 200 deep", [] { return "usage: p " + nested_repetition("(a|b)", 200); },
     args({"b", "a", "b"}), true, false, "map: a=1 b=2"},
    {"nested repetition of a shortcut 200 deep",
     [] { return "usage: p " + nested_repetition("options", 200) + "\n\noptions:\n  -v  V.\n  -q  Q.\n"; },
     args({"-v", "-v", "-q"}), true, false, "map: -q=1 -v=2"},
    {"100,000 distinct unknown long options", text("usage: p [options]\n\noptions:\n  --known  Known.\n"),
     [] { return numbered_args("--u", 100000); }, true, false, "DocoptArgumentError: Unexpect...(1200019 bytes)"},
    {"100,000 described options given by unique prefixes",
     [] { return "usage: p [options]\n" + described_flags(100000, "x"); }, [] { return numbered_args("--k", 100000); },
     true, false, "map: --k0000000x=true --k0000001x=true --k0000002x=true --k0000003x=true --k0000004x=true --k0000005x=true ... (100000 entries)"},
    {"100,000 counters under a repeated shortcut", [] { return "usage: p [options]...\n" + described_flags(100000); },
     [] { return numbered_args("--k", 100000); }, true, false, "map: --k0000000=1 --k0000001=1 --k0000002=1 --k0000003=1 --k0000004=1 --k0000005=1 ... (100000 entries)"},
    {"50,000 shortcut flags and 50,000 words", [] { return "usage: p [options] <x>...\n" + described_flags(50000); },
     [] {
       // Flags first, then words. The shortcut is not repeated, so each flag is true rather than a
       // count, and <x> collects the 50,000 words as the one further entry: 50,001 in all.
       Args argv = numbered_args("--k", 50000);
       Args const words = numbered_args("w", 50000);
       argv.insert(argv.end(), words.begin(), words.end());
       return argv;
     },
     true, false, "map: --k0000000=true --k0000001=true --k0000002=true --k0000003=true --k0000004=true --k0000005=true ... (50001 entries)"},
    {"600 repeated alternatives of options", [] { return "usage: p (" + joined("--k", "|", "", 600) + ")..."; },
     [] { return numbered_args("--k", 600); }, true, false, "map: --k0000000=1 --k0000001=1 --k0000002=1 --k0000003=1 --k0000004=1 --k0000005=1 ... (600 entries)"},
    {"10,000 usage lines with one shortcut of 10,000 options",
     [] { return "usage:\n" + joined("  p c", "", " [options]\n", 10000) + described_flags(10000); },
     args({"c0009999"}), true, false, "map: --k0000000=false --k0000001=false --k0000002=false --k0000003=false --k0000004=false --k0000005=false ... (20000 entries)"},
    {"700 alternatives of repeated arguments against 700 words",
     [] { return "usage: p (" + joined("<a", "|", ">...", 700) + ")"; }, [] { return numbered_args("w", 700); }, true,
     false, "map: <a0000000>=[700 items from \"w0000000\" to \"w0000699\"] <a0000001>=[] <a0000002>=[] <a0000003>=[] <a0000004>=[] <a0000005>=[] ... (700 entries)"},
    {"a repeated greedy alternative over 1,000 words", text("usage: p ((<a>... x) | <b>)..."),
     [] { return numbered_args("w", 1000); }, true, false, "map: <a>=[] <b>=[1000 items from \"w0000000\" to \"w0000999\"] x=0"},
    {"a repeated greedy alternative of counters over 1,000 flags", text("usage: p ((-v... -x) | -v)..."),
     [] { return Args(1000, "-v"); }, true, false, "map: -v=1000 -x=0"},
    {"100 usage lines that take 10,000 words and miss their command",
     [] { return "usage:\n" + joined("  p <x>... c", "", "\n", 100); },
     [] {
       Args argv = numbered_args("w", 10000);
       // No usage line has a command of this name. Each of the 100 lines can take the words into
       // <x>... but then fails at its own command, so the whole vector is tried against all of
       // them before the error.
       argv.push_back("none");
       return argv;
     },
     true, false, "DocoptArgumentError: Arguments did not match expected patterns"},
    {"a 100 KB default of 51,200 words mentioned 1,000,000 times",
     [] {
       // 50 * 1024 copies of "d " are 102,400 bytes and 51,200 words; the space left before "]"
       // adds no empty item. Being mentioned more than once makes --big a list, so its default is
       // split at the spaces, and the mentions alone take 12 bytes each, 12 MB of usage. Only
       // --small is given, so the default is what the map shows.
       return "usage: p [options]" + repeated(" [--big=<v>]", 1000000) + "\n\noptions:\n  --big=<v>  Big [default: " +
              repeated("d ", 50 * 1024) + "].\n  --small  Small.\n";
     },
     args({"--small"}), true, false, "map: --big=[51200 items from \"d\" to \"d\"] --small=true"},
    // The two names have the same 64-bit string hash of the standard library.
    {"commands whose names collide in their hash, the second given",
     text("usage: p installXpackages\n       p rm001231V3Xnki\"V\n"), args({"rm001231V3Xnki\"V"}), true, false, "map: installXpackages=false rm001231V3Xnki\"V=true"},
    {"commands whose names collide in their hash, the first given",
     text("usage: p installXpackages\n       p rm001231V3Xnki\"V\n"), args({"installXpackages"}), true, false, "map: installXpackages=true rm001231V3Xnki\"V=false"},
};


// Rows print as their names, not as bytes.
inline void PrintTo(HostileCase const& c, std::ostream* out) { *out << c.name; }

// Argument vectors as long as a script can pass, against the shapes where an
// alternative tries a repetition of one leaf again in every pass of an outer repetition
// (which takes its whole stretch at once), or cannot be met by what is left (which is
// passed over unentered); and "[options]" mentioned as often as it offers options (a
// shortcut met again tries only the options given).
inline HostileCase const kLongArgumentVectors[] = {
    // A repetition of one leaf takes its whole run at once, so an alternative that
    // tries it again in every pass of an outer repetition costs the same each time.
    {"150,000 names, each pass trying files into a folder first",
     text("Usage: prog ((<file>... --into=<dir>) | <name>)..."), [] { return Args(150000, "a"); }, true, false,
     "map: --into=[] <file>=[] <name>=[150000 items from \"a\" to \"a\"]"},
    {"150,000 files into a folder",
     text("Usage: prog ((<file>... --into=<dir>) | <name>)..."),
     [] {
       Args argv(149999, "a");
       argv.push_back("--into=d");
       return argv;
     },
     true, false, "map: --into=[\"d\"] <file>=[149999 items from \"a\" to \"a\"] <name>=[]"},
    {"150,000 words, each pass trying a greedy list first", text("Usage: prog ((<a0>... x0) | <b0>)..."),
     [] { return Args(150000, "w"); }, true, false, "map: <a0>=[] <b0>=[150000 items from \"w\" to \"w\"] x0=0"},
    {"150,000 words, each pass trying a nested greedy alternative first",
     text("Usage: prog ((((<a0>... x0) | <b0>)... x1) | <b1>)..."), [] { return Args(150000, "w"); }, true, false,
     "map: <a0>=[] <b0>=[] <b1>=[150000 items from \"w\" to \"w\"] x0=0 x1=0"},
    {"150,000 words with an x1 every fourth, each pass meeting a choice that never matches",
     text("Usage: prog ((((<a0>... x0) | <b0>)... x1) | <b1>)..."),
     [] {
       Args argv(150000, "w");
       // Sets indexes 3, 7, 11 up to 149,999, which is 37,500 words; the last word is one of them,
       // hence "from "w" to "x1"". The inner repetition takes these as <b0> words too and leaves
       // nothing for the x1 that must follow it, so all 150,000 end up in <b1>.
       for (std::size_t i = 3; i < argv.size(); i += 4) argv[i] = "x1";
       return argv;
     },
     true, false, "map: <a0>=[] <b0>=[] <b1>=[150000 items from \"w\" to \"x1\"] x0=0 x1=0"},
    {"10,000 mentions of [options] with 10,000 options",
     [] {
       // 10,000 mentions of 10,000 options would be 100 million visits if each mention walked them
       // all. Repeated mention turns the flags into counters, hence 0 and 1 in the map. "--o1"
       // also begins 1,110 longer names, such as --o10 and --o1000, but the exact name is the one
       // counted.
       return "usage: prog" + repeated(" [options]", 10000) + "\n\noptions:\n" + numbered_lines("  --o", "  O.\n", 10000);
     },
     args({"--o1"}), true, false, "map: --o0=0 --o1=1 --o10=0 --o100=0 --o1000=0 --o1001=0 ... (10000 entries)"},
    {"150,000 flags, each pass trying a greedy counter first", text("Usage: prog ((-v... -x) | -v)..."),
     [] { return Args(150000, "-v"); }, true, false, "map: -v=150000 -x=0"},
};

// The same shapes with a misuse after 150,000 words, and the diagnosis of each: diagnose
// traces every usage line through the words, as matching does, in linear time.
struct LongMisuse {
  char const* name;
  // A C string, so unlike a HostileCase this help text cannot contain a NUL byte.
  char const* doc;
  std::function<Args()> argv;
  // The diagnosis's exact wording, with the offending argument quoted, or for something missing
  // the last argument before the gap.
  std::string message;
  // Zero-based index of the argument the diagnosis points at. words_then gives 150,001 arguments,
  // so 150000 is the last one and 150001 is one past the end, where a missing command would have
  // stood.
  std::size_t word;
};

// 150,000 copies of word, marker every fourth if given, then last.
inline std::function<Args()> words_then(char const* word, char const* marker, char const* last) {
  // Copies the pointers, not the text they point to, so callers must pass strings that outlive the
  // table, as the literals below do.
  return [=] {
    Args argv(150000, word);
    // marker is tested first, so a null marker skips the loop and is not assigned to a string,
    // which would be undefined. Otherwise indexes 3, 7 up to 149,999 are replaced, the last of the
    // 150,000 copies included.
    for (std::size_t i = 3; marker && i < argv.size(); i += 4) argv[i] = marker;
    // Lands at index 150000, the number the rows below expect for an argument that is itself at
    // fault.
    argv.emplace_back(last);
    return argv;
  };
}

// The last argument decides the misuse. "--bogus" and the stray "w" are wrong in themselves and
// are reported at 150000. In the rows ending in "x0" all the words can be taken, but the command
// that closes the usage is still to come, so the report is at 150001 and lists what could stand
// there.
inline LongMisuse const kLongMisuses[] = {
    {"an unknown option after 150,000 names", "Usage: prog ((<file>... --into=<dir>) | <name>)...",
     words_then("a", nullptr, "--bogus"), "unknown option '--bogus'", 150000},
    {"an unknown option after 150,000 words of a greedy list", "Usage: prog ((<a0>... x0) | <b0>)...",
     words_then("w", nullptr, "--bogus"), "unknown option '--bogus'", 150000},
    {"a missing command after 150,000 words of a greedy list", "Usage: prog ((<a0>... x0) | <b0>)... x1",
     words_then("w", nullptr, "x0"), "missing x0 or x1 after 'x0'", 150001},
    {"an unknown option after 150,000 words of a nested greedy alternative",
     "Usage: prog ((((<a0>... x0) | <b0>)... x1) | <b1>)...", words_then("w", nullptr, "--bogus"),
     "unknown option '--bogus'", 150000},
    {"an unknown option after 150,000 words with an x1 every fourth",
     "Usage: prog ((((<a0>... x0) | <b0>)... x1) | <b1>)...", words_then("w", "x1", "--bogus"),
     "unknown option '--bogus'", 150000},
    {"a missing command after 150,000 words with an x1 every fourth",
     "Usage: prog ((((<a0>... x0) | <b0>)... x1) | <b1>)... x2", words_then("w", "x1", "x0"),
     "missing x0, x1 or x2 after 'x0'", 150001},
    {"an unknown option after 150,000 greedy counters", "Usage: prog ((-v... -x) | -v)...",
     words_then("-v", nullptr, "--bogus"), "unknown option '--bogus'", 150000},
    {"a word after 150,000 greedy counters", "Usage: prog ((-v... -x) | -v)...", words_then("-v", nullptr, "w"),
     "unexpected argument 'w'", 150000},
};

// GoogleTest finds PrintTo by the argument's namespace, so this overload has to stay in hostile
// beside the type.
inline void PrintTo(LongMisuse const& c, std::ostream* out) { *out << c.name; }

}  // namespace hostile

#endif  // CORVEL_TESTS_DOCOPT_HOSTILE_CASES_H
