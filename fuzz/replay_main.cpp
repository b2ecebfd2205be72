// Runs a fuzz target over files instead of under libFuzzer, so that the corpora are
// regression tests in every build, with any compiler. Each argument is a file or a
// directory whose regular files are read (not recursively, in name order); each file's
// bytes go to LLVMFuzzerTestOneInput once. A broken promise aborts inside the target,
// and an input that takes more processor time than the limit fails the run: an input of
// the corpus is small, and a slow one has found a cost that grows out of bounds.
//   replay [--max-seconds=S] FILE_OR_DIR...     (default 1 second per input)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);

namespace {

bool run_file(std::filesystem::path const& path, double max_seconds) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
    return false;
  }
  std::vector<char> const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A copy of exactly the file's size, so that reading past the end shows under ASan.
  std::vector<std::uint8_t> const input(bytes.begin(), bytes.end());
  static std::uint8_t const no_bytes = 0;
  // Processor time, not wall time, so that a busy machine does not fail the run.
  std::clock_t const start = std::clock();
  LLVMFuzzerTestOneInput(input.empty() ? &no_bytes : input.data(), input.size());
  double const seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  if (seconds > max_seconds) {
    std::fprintf(stderr, "%s took %.2f s, more than %.2f s\n", path.string().c_str(), seconds, max_seconds);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 0;
  double max_seconds = 1.0;
  constexpr char const limit_flag[] = "--max-seconds=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], limit_flag, sizeof limit_flag - 1) == 0) {
      max_seconds = std::strtod(argv[i] + sizeof limit_flag - 1, nullptr);
      continue;
    }
    std::filesystem::path const argument(argv[i]);
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (std::filesystem::is_directory(argument, error)) {
      for (auto const& entry : std::filesystem::directory_iterator(argument)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(argument);
    }
    for (auto const& file : files) {
      if (!run_file(file, max_seconds)) return 1;
      ++count;
    }
  }
  if (count == 0) {
    std::fprintf(stderr, "no inputs\n");
    return 1;
  }
  std::printf("%zu inputs passed\n", count);
  return 0;
}
