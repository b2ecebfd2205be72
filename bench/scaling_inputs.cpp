/*
 * Builds docopt help texts together with argument vectors meant to fit them, each scaled by a
 * single number. The generators share one signature, so the table in scaling_series can hold them
 * as function pointers beside the sizes to try. A caller takes a series from the table, passes one
 * of its sizes to make and gets a fresh input by value, with units holding the amount to divide
 * the cost by.
 */
#include "scaling_inputs.h"

namespace bench {

namespace {

std::string number(long i) { return std::to_string(i); }

// A fixed interface followed by prose (paragraphs and indented example blocks) until the
// help text is `size` bytes long.
ScalingInput help_bytes(long size) {
  ScalingInput in;
  in.doc =
      "Usage:\n  prog [options] <x>\n\nOptions:\n  -v, --verbose  More output.\n"
      "  -o FILE        Output file [default: out.txt].\n\n";
  static char const* const prose[] = {
      "The program reads its input, checks every record against the rules that the\n",
      "configuration names and writes what passes to the output file. Records that\n",
      "fail are reported with their line number; nothing is changed in place, and a\n",
      "second run over the same input gives the same output byte for byte again.\n",
  };
  // Whole paragraphs are added until the text reaches or passes the size; the resize below then
  // cuts it to the exact byte, perhaps in mid-line. A size shorter than the fixed interface would
  // cut into the interface itself.
  for (long paragraph = 0; static_cast<long>(in.doc.size()) < size; ++paragraph) {
    for (char const* line : prose) in.doc += line;
    in.doc += '\n';
    // Follows every fourth paragraph, so the first block is "Example 3:" and the next "Example
    // 7:".
    if (paragraph % 4 == 3) in.doc += "Example " + number(paragraph) + ":\n  prog -v input.txt\n  prog -o x.txt input.txt\n\n";
  }
  in.doc.resize(static_cast<std::size_t>(size));
  in.argv = {"-v", "input.txt"};
  in.units = static_cast<double>(in.doc.size()) / 1024.0;
  return in;
}

// One usage line per command; the arguments choose the last one.
ScalingInput usage_lines(long lines) {
  ScalingInput in;
  in.doc = "Usage:\n";
  for (long i = 0; i < lines; ++i) in.doc += "  prog cmd" + number(i) + " [-v] <x>\n";
  in.doc += "\nOptions:\n  -v, --verbose  More output.\n";
  // Needs at least one line: 10 lines define cmd0 to cmd9, and cmd9 is chosen.
  in.argv = {"cmd" + number(lines - 1), "-v", "x"};
  in.units = static_cast<double>(lines);
  return in;
}

// Appends to the text already in the input. Even numbers become switches, odd ones options with a
// value and a default.
void describe_options(ScalingInput& in, long options) {
  in.doc += "\nOptions:\n";
  for (long i = 0; i < options; ++i) {
    if (i % 2 == 0)
      in.doc += "  --flag" + number(i) + "  Switch number " + number(i) + ".\n";
    else
      in.doc += "  --opt" + number(i) + "=<v>  Setting number " + number(i) + " [default: d" + number(i) + "].\n";
  }
}

// Described options reached through the "[options]" shortcut.
ScalingInput described_options(long options) {
  ScalingInput in;
  in.doc = "Usage:\n  prog [options] <x>\n";
  describe_options(in, options);
  // The count must be even: 10 options end with --opt9, whereas 11 would end with --flag10 and
  // leave --opt10 undefined.
  in.argv = {"--flag0", "--opt" + number(options - 1) + "=z", "x"};
  in.units = static_cast<double>(options);
  return in;
}

// Described options, each also named in the usage line.
ScalingInput named_options(long options) {
  ScalingInput in;
  in.doc = "Usage:\n  prog";
  // The even and odd split must match describe_options, or the usage line and the descriptions
  // would name different options.
  for (long i = 0; i < options; ++i)
    in.doc += i % 2 == 0 ? " [--flag" + number(i) + "]" : " [--opt" + number(i) + "=<v>]";
  in.doc += " <x>\n";
  describe_options(in, options);
  in.argv = {"--flag0", "--opt" + number(options - 1) + "=z", "x"};
  in.units = static_cast<double>(options);
  return in;
}

// "[-a | -b]" repeated; every group takes one of the arguments.
ScalingInput either_groups(long groups) {
  ScalingInput in;
  in.doc = "Usage:\n  prog";
  for (long i = 0; i < groups; ++i) in.doc += " [-a | -b]";
  in.doc += "\n\nOptions:\n  -a  The first choice.\n  -b  The second choice.\n";
  for (long i = 0; i < groups; ++i) in.argv.push_back(i % 2 == 0 ? "-a" : "-b");
  in.units = static_cast<double>(groups);
  return in;
}

ScalingInput argument_words(long words) {
  ScalingInput in;
  in.doc = "Usage:\n  prog <file>...\n";
  for (long i = 0; i < words; ++i) in.argv.push_back("file" + number(i) + ".txt");
  in.units = static_cast<double>(words);
  return in;
}

}  // namespace

// Built on the first call and kept until the program ends, so pointers to its entries stay valid.
std::vector<Series> const& scaling_series() {
  static std::vector<Series> const series = {
      {"help_bytes", "KB", {1024, 4096, 16384, 65536, 262144, 1048576}, help_bytes},
      {"usage_lines", "line", {10, 100, 1000, 10000}, usage_lines},
      {"options", "option", {10, 100, 1000, 10000}, described_options},
      {"named_options", "option", {10, 100, 1000, 10000}, named_options},
      {"either_groups", "group", {10, 20, 40, 80}, either_groups},
      {"argv_words", "word", {10, 100, 1000, 10000, 100000}, argument_words},
  };
  return series;
}

// Compares by content and case; an unknown name gives a null pointer.
Series const* find_series(std::string const& name) {
  for (auto const& s : scaling_series())
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace bench
