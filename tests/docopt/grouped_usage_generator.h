// Random usage sections of balanced groups: lines of words, required and optional groups
// nested up to three deep, alternatives, repetitions, and the program name standing
// inside brackets, where it splits only its group into alternatives. The differential
// test of repeat marking compares on them, and fuzz/result_dump parses them whole; it
// includes this header without the test framework, so it uses the standard library only.
#ifndef CORVEL_TESTS_DOCOPT_GROUPED_USAGE_GENERATOR_H
#define CORVEL_TESTS_DOCOPT_GROUPED_USAGE_GENERATOR_H

#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace docopt_test {

class GroupedUsageGenerator {
 public:
  // Draws from random, which the caller may use between sections too; a leaf is one of
  // words, each with its leading space.
  GroupedUsageGenerator(std::mt19937_64& random, std::vector<std::string> words)
      : random_(random), words_(std::move(words)) {}

  // A section of one to four items after "usage: prog", some of them on a line of their own.
  std::string section() {
    program_name_inside_ = false;
    std::string text = "usage: prog";
    for (std::size_t count = 1 + random_() % 4; count > 0; --count) {
      if (random_() % 6 == 0) text += "\n  prog";
      text += item(0);
    }
    return text;
  }

  // Whether the program name stands inside brackets in the last section.
  bool program_name_inside() const { return program_name_inside_; }

 private:
  std::string item(int depth) {
    std::size_t const pick = random_() % 10;
    std::string text;
    if (pick < 5 || depth >= 3) {
      text = words_[random_() % words_.size()];
    } else if (pick < 7 && depth > 0) {
      program_name_inside_ = true;
      return " prog";
    } else if (pick < 8 && depth > 0) {
      return " |";
    } else {
      bool const required = random_() % 2 == 0;
      text = required ? " (" : " [";
      for (std::size_t count = 1 + random_() % 4; count > 0; --count) text += item(depth + 1);
      text += required ? " )" : " ]";
    }
    if (random_() % 5 == 0) text += "...";
    return text;
  }

  std::mt19937_64& random_;
  std::vector<std::string> words_;
  bool program_name_inside_ = false;
};

}  // namespace docopt_test

#endif  // CORVEL_TESTS_DOCOPT_GROUPED_USAGE_GENERATOR_H
