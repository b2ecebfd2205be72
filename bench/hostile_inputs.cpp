#include "hostile_inputs.h"

#include <cstdio>

namespace bench {

namespace {

// Seven digits, so that names of one series have one length and sort as numbers.
std::string number(long i) {
  char text[16];
  std::snprintf(text, sizeof text, "%07ld", i);
  return text;
}

HostileInput sized(long n) {
  HostileInput in;
  in.units = static_cast<double>(n);
  return in;
}

// [[[...[a]...]...]...], d levels: a repetition of an optional part around each level.
HostileInput nested_repetition(long depth) {
  HostileInput in = sized(depth);
  std::string pattern = "a";
  for (long i = 0; i < depth; ++i) pattern = "[" + pattern + "]...";
  in.doc = "Usage: prog " + pattern + "\n";
  in.argv = {"a"};
  return in;
}

// Distinct long options that no description names: each one joins the option list.
HostileInput unknown_long_options(long count) {
  HostileInput in = sized(count);
  in.doc = "Usage: prog [options]\n\nOptions:\n  --known  Known.\n";
  for (long i = 0; i < count; ++i) in.argv.push_back("--u" + number(i));
  return in;
}

void describe_flags(HostileInput& in, long count, char const* suffix) {
  in.doc += "\nOptions:\n";
  for (long i = 0; i < count; ++i) in.doc += "  --k" + number(i) + suffix + "  Flag.\n";
}

std::vector<std::string> flags(long count) {
  std::vector<std::string> argv;
  for (long i = 0; i < count; ++i) argv.push_back("--k" + number(i));
  return argv;
}

// Every described option given by a unique prefix of its name.
HostileInput abbreviations(long count) {
  HostileInput in = sized(count);
  in.doc = "Usage: prog [options]\n";
  describe_flags(in, count, "x");
  in.argv = flags(count);
  return in;
}

// "[options]..." makes every described flag a counter.
HostileInput counters_under_shortcut(long count) {
  HostileInput in = sized(count);
  in.doc = "Usage: prog [options]...\n";
  describe_flags(in, count, "");
  in.argv = flags(count);
  return in;
}

// n described flags and n words for a list argument after them.
HostileInput shortcut_and_list(long count) {
  HostileInput in = sized(count);
  in.doc = "Usage: prog [options] <x>...\n";
  describe_flags(in, count, "");
  in.argv = flags(count);
  for (long i = 0; i < count; ++i) in.argv.push_back("w" + number(i));
  return in;
}

// (--k0 | --k1 | ...)... with every option given once.
HostileInput repeated_option_alternatives(long count) {
  HostileInput in = sized(count);
  in.doc = "Usage: prog (";
  for (long i = 0; i < count; ++i) in.doc += (i ? "|--k" : "--k") + number(i);
  in.doc += ")...\n";
  in.argv = flags(count);
  return in;
}

// One usage line per command, each with the one "[options]" of n described flags.
HostileInput shortcut_per_line(long lines) {
  HostileInput in = sized(lines);
  in.doc = "Usage:\n";
  for (long i = 0; i < lines; ++i) in.doc += "  prog c" + number(i) + " [options]\n";
  describe_flags(in, lines, "");
  in.argv = {"c" + number(lines - 1)};
  return in;
}

// (<a0>... | <a1>... | ...): every alternative takes every word.
HostileInput alternatives_of_lists(long count) {
  HostileInput in = sized(count);
  in.doc = "Usage: prog (";
  for (long i = 0; i < count; ++i) in.doc += (i ? "|<a" : "<a") + number(i) + ">...";
  in.doc += ")\n";
  for (long i = 0; i < count; ++i) in.argv.push_back("w" + number(i));
  return in;
}

// Names, or files into a folder: each pass lets the files take every word left before
// the folder is missed, and a name take one.
HostileInput files_into_folder(long count) {
  HostileInput in = sized(count);
  in.doc = "Usage: prog ((<file>... --into=<dir>) | <name>)...\n";
  for (long i = 0; i < count; ++i) in.argv.push_back("w" + number(i));
  return in;
}

// The greedy alternative nested once more: without an x1 among the words, the choice
// that needs one is passed over.
HostileInput nested_greedy_alternative(long count) {
  HostileInput in = sized(count);
  in.doc = "Usage: prog ((((<a0>... x0) | <b0>)... x1) | <b1>)...\n";
  for (long i = 0; i < count; ++i) in.argv.push_back("w" + number(i));
  return in;
}

// The same with an x1 every fourth word: the inner repetition would take every word
// left before the outer one misses x1, in every outer pass; that choice never matches,
// and is passed over.
HostileInput nested_greedy_alternative_met(long count) {
  HostileInput in = nested_greedy_alternative(count);
  for (long i = 3; i < count; i += 4) in.argv[static_cast<std::size_t>(i)] = "x1";
  return in;
}

// Each pass lets the first alternative take every word left before it fails.
HostileInput greedy_alternative(long count) {
  HostileInput in = sized(count);
  in.doc = "Usage: prog ((<a>... x) | <b>)...\n";
  for (long i = 0; i < count; ++i) in.argv.push_back("w" + number(i));
  return in;
}

HostileInput greedy_counter_alternative(long count) {
  HostileInput in = sized(count);
  in.doc = "Usage: prog ((-v... -x) | -v)...\n";
  in.argv.assign(static_cast<std::size_t>(count), "-v");
  return in;
}

// 100 usage lines that each take every word and then miss their command.
HostileInput failing_usage_lines(long words) {
  HostileInput in = sized(words);
  in.doc = "Usage:\n";
  for (long i = 0; i < 100; ++i) in.doc += "  prog <x>... c" + number(i) + "\n";
  for (long i = 0; i < words; ++i) in.argv.push_back("w" + number(i));
  in.argv.push_back("none");
  return in;
}

// One option with a 100 KB default, mentioned n times beside "[options]".
HostileInput long_default(long mentions) {
  HostileInput in = sized(mentions);
  in.doc = "Usage: prog [options]";
  for (long i = 0; i < mentions; ++i) in.doc += " [--big=<v>]";
  in.doc += "\n\nOptions:\n  --big=<v>  Big [default: " + std::string(100 * 1024, 'd') + "].\n  --small  Small.\n";
  in.argv = {"--small"};
  return in;
}

}  // namespace

std::vector<HostileSeries> const& hostile_series() {
  static std::vector<HostileSeries> const series = {
      {"nested_repetition", "level", false, {25, 255}, nested_repetition},
      {"unknown_long_options", "option", false, {1000, 10000, 100000}, unknown_long_options},
      {"abbreviations", "option", false, {300, 3000, 30000}, abbreviations},
      {"counters_under_shortcut", "option", false, {1000, 10000, 100000}, counters_under_shortcut},
      {"shortcut_and_list", "flag+word", false, {1000, 10000, 100000}, shortcut_and_list},
      {"repeated_option_alternatives", "option", true, {30, 300, 3000}, repeated_option_alternatives},
      {"shortcut_per_line", "line", false, {100, 1000, 10000}, shortcut_per_line},
      {"alternatives_of_lists", "alt=word", true, {100, 1000, 10000}, alternatives_of_lists},
      {"greedy_alternative", "word", false, {1000, 10000, 100000}, greedy_alternative},
      {"greedy_counter_alternative", "word", false, {1000, 10000, 100000}, greedy_counter_alternative},
      {"files_into_folder", "word", false, {1000, 10000, 100000}, files_into_folder},
      {"nested_greedy_alternative", "word", false, {1000, 10000, 100000}, nested_greedy_alternative},
      {"nested_greedy_alternative_met", "word", false, {1000, 10000, 100000}, nested_greedy_alternative_met},
      {"failing_usage_lines", "word", false, {1000, 10000, 100000}, failing_usage_lines},
      {"long_default", "mention", false, {1000, 10000, 100000}, long_default},
  };
  return series;
}

HostileSeries const* find_hostile_series(std::string const& name) {
  for (auto const& s : hostile_series())
    if (name == s.name) return &s;
  return nullptr;
}

double work_units(HostileSeries const& series, HostileInput const& input) {
  return series.quadratic ? input.units * input.units : input.units;
}

}  // namespace bench
