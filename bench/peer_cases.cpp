// The four parsers on the two interfaces. The peers define exactly what the help texts
// describe: the same options with the same defaults, the counted -v, the repeatable
// options, the subcommands and the positional lists. CLI11 has subcommands, so each
// usage line becomes one with the options that line names; cxxopts and Boost have none,
// so, as programs using them do, they take one flat option set plus a command word and
// a list of remaining positional words.
// Each peer's cases live in a file of their own (peer_<peer>.cpp), so that each can also
// be compiled alone (bench/compile-time). This file holds what they share and the table.
#include "peer_cases.h"

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

#ifndef CORVEL_BENCH_INTERFACES
#error "CORVEL_BENCH_INTERFACES must name the directory of the help-text files"
#endif

namespace bench {

bool Readback::operator==(Readback const& other) const {
  return command == other.command && flag == other.flag && count == other.count && text == other.text &&
         flag2 == other.flag2 && text2 == other.text2 && list == other.list;
}

std::string Readback::describe() const {
  std::ostringstream out;
  out << "command=" << command << " flag=" << flag << " count=" << count << " text=" << text
      << " flag2=" << flag2 << " text2=" << text2 << " list=[";
  for (std::size_t i = 0; i < list.size(); ++i) out << (i ? "," : "") << list[i];
  out << "]";
  return out.str();
}

std::string const& help_text(std::string const& interface) {
  static std::map<std::string, std::string> const texts = [] {
    std::map<std::string, std::string> loaded;
    for (char const* name : {"git", "small"}) {
      std::ifstream in(std::string(CORVEL_BENCH_INTERFACES) + "/" + name + ".txt", std::ios::binary);
      if (!in) throw std::runtime_error(std::string("cannot read the help text ") + name + ".txt");
      std::ostringstream text;
      text << in.rdbuf();
      loaded[name] = text.str();
    }
    return loaded;
  }();
  return texts.at(interface);
}

std::vector<std::string> const& arguments(std::string const& interface) {
  static std::vector<std::string> const git = {"commit", "-a", "-v", "-v", "-m", "msg", "--amend", "file1", "file2"};
  static std::vector<std::string> const small = {"run", "-v", "-v", "-o", "result.txt", "in1", "in2"};
  return interface == "git" ? git : small;
}

MainArguments::MainArguments(std::string const& interface) {
  words.push_back(interface == "git" ? "git" : "tool");
  for (auto const& word : arguments(interface)) words.push_back(word);
  for (auto& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
}

MainArguments& main_arguments(std::string const& interface) {
  static MainArguments git("git");
  static MainArguments small("small");
  return interface == "git" ? git : small;
}

}  // namespace bench

namespace bench {

std::vector<PeerCase> const& peer_cases() {
  static std::vector<PeerCase> const cases = {
      {"git", "corvel", corvel_git},       {"git", "cli11", cli11_git},
      {"git", "cxxopts", cxxopts_git},     {"git", "boost", bench_boost::boost_git},
      {"small", "corvel", corvel_small},   {"small", "cli11", cli11_small},
      {"small", "cxxopts", cxxopts_small}, {"small", "boost", bench_boost::boost_small},
  };
  return cases;
}

PeerCase const* find_peer_case(std::string const& interface, std::string const& peer) {
  for (auto const& c : peer_cases())
    if (interface == c.interface && peer == c.peer) return &c;
  return nullptr;
}

bool check_peer_cases() {
  bool agree = true;
  for (char const* interface : {"git", "small"}) {
    Readback const reference = find_peer_case(interface, "corvel")->run();
    for (auto const& c : peer_cases()) {
      if (std::string(c.interface) != interface) continue;
      Readback const got = c.run();
      if (got == reference) continue;
      std::cerr << interface << "/" << c.peer << " read back " << got.describe() << "\n  but corvel read "
                << reference.describe() << "\n";
      agree = false;
    }
  }
  return agree;
}

}  // namespace bench
