// Long help texts read on a thread with a small stack: the scanners must not need
// stack in proportion to the text, as a recursive matcher would.
#include "docopt/help_text/find_help_sections.h"
#include "help_text_readers.h"
#include "docopt/usage/tokens.h"
#include "reference/usage_tokens.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

using docopt::Tokens;

namespace {

constexpr std::size_t kSmallStack = 256 * 1024;

// Runs work on a new thread with a 256 KB stack; rethrows what it threw.
void run_on_small_stack(std::function<void()> work) {
  struct Job {
    std::function<void()> work;
    std::exception_ptr error;
  } job{std::move(work), nullptr};

  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, kSmallStack), 0);
  pthread_t thread;
  int const created = pthread_create(
      &thread, &attributes,
      [](void* argument) -> void* {
        auto* job_on_thread = static_cast<Job*>(argument);
        try {
          job_on_thread->work();
        } catch (...) {
          job_on_thread->error = std::current_exception();
        }
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attributes);
  ASSERT_EQ(created, 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  if (job.error) std::rethrow_exception(job.error);
}

constexpr std::size_t kUsageLines = 20000;
constexpr std::size_t kDescriptionLength = 500000;

// About 1 MB: a usage section of 20,000 lines and an options section whose one
// description, spread over indented lines, is 500,000 characters long.
std::string long_help_text() {
  std::string text = "Fleet.\n\nUsage:\n";
  for (std::size_t i = 0; i < kUsageLines; ++i) text += "  fleet ship" + std::to_string(i) + " [--long=<x>]\n";
  text += "\nOptions:\n";
  std::string description = "--long=<x>  Explains at length";
  std::string const line = "\n        and still more words of explanation for this option";
  std::string const tail = " [default: deep]";
  while (description.size() + line.size() + tail.size() <= kDescriptionLength) description += line;
  description.append(kDescriptionLength - description.size() - tail.size(), '.');
  description += tail;
  text += "  " + description + "\n\nThe end.\n";
  return text;
}

TEST(DeepStack, LongHelpTextOnSmallStack) {
  std::string const text = long_help_text();
  ASSERT_GT(text.size(), 900000u);

  std::vector<std::string> usage;
  docopt::NameTable names;
  docopt::OptionTable options(names);
  run_on_small_stack([&] {
    for (std::string_view section : docopt::find_sections("usage:", text)) usage.emplace_back(section);
    docopt::parse_option_descriptions(text, options);
  });

  ASSERT_EQ(usage.size(), 1u);
  EXPECT_EQ(std::count(usage[0].begin(), usage[0].end(), '\n'), static_cast<long>(kUsageLines));
  std::string const last_line = "fleet ship" + std::to_string(kUsageLines - 1) + " [--long=<x>]";
  EXPECT_EQ(usage[0].substr(0, 7), "Usage:\n");
  ASSERT_GT(usage[0].size(), last_line.size());
  EXPECT_EQ(usage[0].substr(usage[0].size() - last_line.size()), last_line);

  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(options[0].long_name, "--long");
  EXPECT_EQ(options[0].short_name, "");
  EXPECT_EQ(options[0].argcount, 1);
  EXPECT_EQ(options[0].value, docopt::value("deep"));
}

// The tokeniser over a formal usage of 20,000 alternatives, and over long runs that
// the word expression cannot take: a "<" without ">" and unclosed angle brackets.
TEST(DeepStack, LongUsageTokensOnSmallStack) {
  std::string formal;
  for (std::size_t i = 0; i < kUsageLines; ++i) {
    if (i > 0) formal += " | ";
    formal += "( fleet ship" + std::to_string(i) + " [--long=<x>] <name>... )";
  }
  std::string const unclosed = "( " + std::string(200000, '<') + " <a <b <c" + std::string(200000, ' ') + "d )";

  std::vector<std::string> tokens;
  std::vector<std::string> unclosed_tokens;
  run_on_small_stack([&] {
    Tokens stream = reference::tokens_of_formal_usage(formal);
    while (!stream.at_end()) tokens.emplace_back(stream.take());
    Tokens other = reference::tokens_of_formal_usage(unclosed);
    while (!other.at_end()) unclosed_tokens.emplace_back(other.take());
  });

  ASSERT_EQ(tokens.size(), kUsageLines * 10 - 1);
  std::vector<std::string> const last(tokens.end() - 9, tokens.end());
  EXPECT_EQ(last, (std::vector<std::string>{"(", "fleet", "ship19999", "[", "--long=<x>", "]", "<name>", "...", ")"}));
  EXPECT_EQ(unclosed_tokens, (std::vector<std::string>{"(", "a", "b", "c", "d", ")"}));
}

}  // namespace
