// Runs one fuzz target over kept inputs (seeds and the inputs of fixed
// crashes) in any build, so a fix stays fixed without clang or libFuzzer.
// Usage: tenlands_fuzz_replay TARGET [--if-present] FILE_OR_FOLDER...
// (--if-present: the next folder may be absent, as a target's regressions
// folder is in a fresh clone until its first kept input, git keeping no
// empty folders).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_targets.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TARGET [--if-present] FILE_OR_FOLDER...\n", argv[0]);
    return 2;
  }
  tl::fuzz::Target target = tl::fuzz::FindTarget(argv[1]);
  if (!target) {
    std::fprintf(stderr, "no fuzz target named %s\n", argv[1]);
    return 2;
  }
  std::vector<fs::path> inputs;
  bool mayBeAbsent = false;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--if-present") {
      mayBeAbsent = true;
      continue;
    }
    fs::path given = argv[i];
    bool optional = std::exchange(mayBeAbsent, false);
    if (optional && !fs::exists(given)) continue;
    if (fs::is_directory(given)) {
      for (const fs::directory_entry& entry : fs::directory_iterator(given))
        if (entry.is_regular_file() && entry.path().filename() != "README.md") inputs.push_back(entry.path());
    } else if (fs::exists(given)) {
      inputs.push_back(given);
    } else {
      std::fprintf(stderr, "no such input: %s\n", argv[i]);
      return 2;
    }
  }
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string input = bytes.str();
    std::fprintf(stderr, "%s\n", path.c_str());
    target(input);
  }
  std::printf("%zu inputs replayed on %s\n", inputs.size(), argv[1]);
  return 0;
}
