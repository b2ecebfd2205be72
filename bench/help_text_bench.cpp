// Reading help texts of 1 KB to 1 MB: sections, option descriptions and the usage
// token stream. Every benchmark reports bytes per second, so a cost per byte that stays
// the same across the sizes shows up as an unchanged rate.
#include "docopt/help_text/find_help_sections.h"
#include "help_text_readers.h"
#include "docopt/usage/tokens.h"
#include "reference/usage_tokens.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using docopt::Tokens;

namespace {

// A help text of at least size bytes: a quarter usage lines, the rest option
// descriptions, some with defaults and continuation lines.
std::string help_text(std::size_t size) {
  std::string usage = "Naval Fate.\n\nUsage:\n";
  std::string options = "\nOptions:\n  -h --help  Show this screen.\n";
  for (std::size_t i = 0; usage.size() + options.size() < size; ++i) {
    std::string const n = std::to_string(i);
    if (usage.size() * 3 < options.size()) {
      usage += "  fleet ship" + n + " move <x> <y> [--speed=<kn>] [-v | --verbose]...\n";
    } else if (i % 3 == 0) {
      options += "  -o FILE" + n + ", --output" + n + "=FILE  Where the fleet writes its log\n"
                 "                  for this ship [default: ship" + n + ".log]\n";
    } else {
      options += "  --flag" + n + "  Turns on feature " + n + " of the fleet; mind the wake.\n";
    }
  }
  return usage + options + "\nSee the manual for more.\n";
}

// What the usage section gives the tokeniser: its words, parenthesised.
std::string formal_usage(std::string const& text) {
  std::string const section(docopt::find_sections("usage:", text).front());
  return "( " + section.substr(section.find(':') + 1) + " )";
}

void set_rate(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ReadHelpText(benchmark::State& state) {
  std::string const text = help_text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto usage = docopt::find_sections("usage:", text);
    docopt::NameTable names;
    docopt::OptionTable options(names);
    docopt::parse_option_descriptions(text, options);
    std::string spill;
    Tokens tokens = reference::tokens_of_section(usage.front(), spill);
    benchmark::DoNotOptimize(options.size());
    benchmark::DoNotOptimize(tokens.peek().data());
  }
  set_rate(state, text.size());
}

void BM_FindSections(benchmark::State& state) {
  std::string const text = help_text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto sections = docopt::find_sections("usage:", text);
    benchmark::DoNotOptimize(sections.data());
  }
  set_rate(state, text.size());
}

void BM_ParseOptionDescriptions(benchmark::State& state) {
  std::string const text = help_text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    docopt::NameTable names;
    docopt::OptionTable options(names);
    docopt::parse_option_descriptions(text, options);
    benchmark::DoNotOptimize(options.size());
  }
  set_rate(state, text.size());
}

void BM_TokensFromUsage(benchmark::State& state) {
  std::string const usage = formal_usage(help_text(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    Tokens tokens = reference::tokens_of_formal_usage(usage);
    benchmark::DoNotOptimize(tokens.peek().data());
  }
  set_rate(state, usage.size());
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  for (std::int64_t size : {1 << 10, 10 << 10, 100 << 10, 1 << 20}) benchmark->Arg(size);
}

BENCHMARK(BM_ReadHelpText)->Apply(sizes);
BENCHMARK(BM_FindSections)->Apply(sizes);
BENCHMARK(BM_ParseOptionDescriptions)->Apply(sizes);
BENCHMARK(BM_TokensFromUsage)->Apply(sizes);

}  // namespace
