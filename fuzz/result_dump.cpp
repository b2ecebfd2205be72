// Prints the outcome of whole parses, so that two builds of the library can be compared
// byte for byte (fuzz/compare_results builds this against two revisions and diffs).
//
//   result_dump FILE_OR_DIR...   each file a whole-parse fuzz input (parse_input.h)
//   result_dump --generated N    N generated help texts with argument vectors
//
// Every input is parsed under all eight combinations of help, version and
// options_first; each outcome is one line: the whole result map, or the exception's
// type and message. Bytes outside printable ASCII are written as \xNN. An input whose
// usage section has a program-name word inside brackets is tagged "[name in brackets]":
// the marking of repeated leaves changed for those, so a difference there is expected.
#include "grouped_usage_generator.h"
#include "parse_input.h"

#include <docopt/docopt.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <new>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using parse_input::Input;

std::string escaped(std::string const& text) {
  std::string out;
  for (char const ch : text) {
    auto const c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
      out += buffer;
    }
  }
  return out;
}

std::string outcome(Input const& input, bool help, bool version, bool options_first) {
  try {
    std::map<std::string, docopt::value> const result =
        docopt::docopt_parse(input.doc, input.argv, help, version, options_first);
    std::ostringstream out;
    out << "map:";
    for (auto const& [name, value] : result) out << ' ' << name << '=' << value;
    return escaped(out.str());
  } catch (docopt::DocoptLanguageError const& e) {
    return "DocoptLanguageError: " + escaped(e.what());
  } catch (docopt::DocoptArgumentError const& e) {
    return "DocoptArgumentError: " + escaped(e.what());
  } catch (docopt::DocoptExitHelp const& e) {
    return "DocoptExitHelp: " + escaped(e.what());
  } catch (docopt::DocoptExitVersion const& e) {
    return "DocoptExitVersion: " + escaped(e.what());
  } catch (std::bad_alloc const&) {
    return "std::bad_alloc";
  } catch (std::exception const& e) {
    return "other exception: " + escaped(e.what());
  }
}

// Whether a program-name word of the usage section stands inside brackets: the section
// as the parser finds it (the line of the first "usage:" and the indented lines after
// it), its words after the first colon, the first word the program name.
bool name_in_brackets(std::string const& doc) {
  static std::regex const section("[^\\n]*usage:[^\\n]*\\n?(?:[ \\t].*?(?:\\n|$))*",
                                  std::regex::ECMAScript | std::regex::icase);
  std::smatch found;
  if (!std::regex_search(doc, found, section)) return false;
  std::string const text = found.str();
  std::istringstream words(text.substr(text.find(':') + 1));
  std::string name;
  std::string word;
  if (!(words >> name)) return false;
  int depth = 0;
  while (words >> word) {
    if (word == name && depth > 0) return true;
    for (char c : word) depth += (c == '(' || c == '[') - (c == ')' || c == ']');
  }
  return false;
}

void dump(std::string const& label, Input const& input) {
  std::cout << "== " << escaped(label) << (name_in_brackets(input.doc) ? " [name in brackets]" : "") << '\n';
  for (int flags = 0; flags < 8; ++flags) {
    std::cout << ((flags & 1) ? 'h' : '-') << ((flags & 2) ? 'v' : '-') << ((flags & 4) ? 'o' : '-') << ' '
              << outcome(input, flags & 1, flags & 2, flags & 4) << '\n';
  }
}

void dump_file(std::filesystem::path const& path) {
  std::ifstream in(path, std::ios::binary);
  std::string const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  dump(path.filename().string(),
       parse_input::decode(reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size()));
}

// Help texts as the differential tests of the grammar and of repeat marking make them:
// usage pieces that name one option two ways and put the same leaves in alternatives,
// repetitions and lines of their own; balanced groups with program names inside; an
// options section for some of them; argument vectors from the words those name.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : random_(seed) {}
  Generator(Generator const&) = delete;
  Generator& operator=(Generator const&) = delete;

  Input next() {
    Input input;
    input.doc = random_() % 2 ? pieces_usage() : grouped_.section();
    if (random_() % 3 != 0)
      input.doc += "\n\noptions:\n  -v, --verbose  More.\n  -o, --out=<f>  Target [default: a b].\n  -q  Quiet.\n";
    static std::vector<std::string> const words = {"a", "b", "go", "x", "-v", "--verbose", "--verb", "-vv", "-o",
                                                   "--out=y", "-q", "--", "-h", "--help", "--version", "prog"};
    for (std::size_t count = random_() % 7; count > 0; --count) input.argv.push_back(words[random_() % words.size()]);
    return input;
  }

 private:
  std::string pieces_usage() {
    static std::vector<std::string> const pieces = {
        " a", " b", " <x>", " -v", " --verbose", " --verb", " -vv", " -o x", " --out=<f>", " -q", " (", " )", " [",
        " ]", " |", "...", "\n  prog", " [options]"};
    std::string text = "usage: prog";
    for (std::size_t count = 1 + random_() % 14; count > 0; --count) text += pieces[random_() % pieces.size()];
    return text;
  }

  std::mt19937_64 random_;
  docopt_test::GroupedUsageGenerator grouped_{
      random_, {" a", " go", " <x>", " -v", " --verbose", " -o x", " --out=<f>", " -q", " [options]"}};
};

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> const args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << "usage: result_dump FILE_OR_DIR... | result_dump --generated N\n";
    return 2;
  }
  if (args[0] == "--generated") {
    long const count = args.size() > 1 ? std::stol(args[1]) : 50000;
    Generator generator(0x7e5a17);
    for (long i = 0; i < count; ++i) {
      Input const input = generator.next();
      std::string label = "generated " + std::to_string(i) + ": " + input.doc + " ::";
      for (std::string const& word : input.argv) label += ' ' + word;
      dump(label, input);
    }
    return 0;
  }
  for (std::string const& arg : args) {
    std::filesystem::path const path(arg);
    if (!std::filesystem::is_directory(path)) {
      dump_file(path);
      continue;
    }
    std::vector<std::filesystem::path> files;
    for (auto const& entry : std::filesystem::directory_iterator(path))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (auto const& file : files) dump_file(file);
  }
  return 0;
}
