// How a whole-parse fuzz input is read, shared by the fuzz target and the result dump.
//
// The first byte holds the flags (bit 0 help, bit 1 version, bit 2 options_first); the
// help text runs from the second byte to the first 0x1e byte; after it come the
// arguments, separated by 0x1f bytes. Without a 0x1e the whole rest is the help text
// and the argument vector is empty. Both separators are control characters that the
// parser gives no meaning, so every other byte, NUL included, can reach it.
#ifndef CORVEL_FUZZ_PARSE_INPUT_H
#define CORVEL_FUZZ_PARSE_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace parse_input {

constexpr char kHelpEnd = '\x1e';
constexpr char kArgumentEnd = '\x1f';

struct Input {
  std::string doc;
  std::vector<std::string> argv;
  bool help = false;
  bool version = false;
  bool options_first = false;
};

inline Input decode(std::uint8_t const* data, std::size_t size) {
  Input input;
  if (size == 0) return input;
  input.help = (data[0] & 1u) != 0;
  input.version = (data[0] & 2u) != 0;
  input.options_first = (data[0] & 4u) != 0;
  std::string const rest(reinterpret_cast<char const*>(data + 1), size - 1);
  std::size_t const end = rest.find(kHelpEnd);
  input.doc = rest.substr(0, end);
  if (end == std::string::npos) return input;
  std::size_t begin = end + 1;
  while (true) {
    std::size_t const next = rest.find(kArgumentEnd, begin);
    input.argv.push_back(rest.substr(begin, next == std::string::npos ? std::string::npos : next - begin));
    if (next == std::string::npos) break;
    begin = next + 1;
  }
  return input;
}

}  // namespace parse_input

#endif  // CORVEL_FUZZ_PARSE_INPUT_H
