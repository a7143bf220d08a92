// Replay driver for the fuzz targets when libFuzzer is not in the build: runs every file of the
// corpus, then a seeded stream of byte-level mutations of them, so the sanitizers see each target
// in every test run. Deterministic: the same binary and corpus give the same inputs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::vector<uint8_t>> readCorpus(const std::filesystem::path& dir) {
  std::vector<std::vector<uint8_t>> inputs;
  std::error_code ec;
  // The error_code overload turns a missing folder, or the empty path left when no --corpus is
  // given, into an empty list instead of an exception.
  if (!std::filesystem::is_directory(dir, ec)) return inputs;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory iteration order is unspecified. Without the sort, the same seed could pick different
  // files on another machine and a failure would not repeat.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

// Takes its input by value, so the corpus entry stays intact and edits do not pile up from run to
// run. One call makes 1 to 8 edits: overwrite a byte, insert one, erase one, or cut the tail. On
// an empty input only the insertion has an effect.
std::vector<uint8_t> mutate(std::vector<uint8_t> input, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int i = 0; i < edits; ++i) {
    switch (rng() % 4) {
      case 0:
        if (!input.empty()) input[rng() % input.size()] = static_cast<uint8_t>(rng());
        break;
      case 1:
        // The offset runs from 0 to size inclusive, so a byte can also be appended; with 3 bytes
        // it is 0 to 3.
        input.insert(input.begin() + (input.empty() ? 0 : rng() % (input.size() + 1)),
                     static_cast<uint8_t>(rng()));
        break;
      case 2:
        if (!input.empty()) input.erase(input.begin() + rng() % input.size());
        break;
      default:
        // The new length is at most the old one, so this only shortens, possibly to nothing.
        if (!input.empty()) input.resize(rng() % (input.size() + 1));
        break;
    }
  }
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path corpusDir;
  long runs = 1000;
  for (int i = 1; i < argc; ++i) {
    // An option given last without its value fails this test and ends in the usage message with
    // exit code 2.
    if (std::strcmp(argv[i], "--corpus") == 0 && i + 1 < argc) {
      corpusDir = argv[++i];
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::strtol(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: %s [--corpus DIR] [--runs N]\n", argv[0]);
      return 2;
    }
  }
  auto corpus = readCorpus(corpusDir);
  for (const auto& input : corpus) LLVMFuzzerTestOneInput(input.data(), input.size());
  // One empty input keeps the modulo below from dividing by zero and gives the mutations something
  // to grow from.
  if (corpus.empty()) corpus.push_back({});
  std::mt19937 rng(12345);
  for (long i = 0; i < runs; ++i) {
    const auto input = mutate(corpus[rng() % corpus.size()], rng);
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("%zu corpus files, %ld mutated runs\n", corpus.size() - (corpusDir.empty() ? 1 : 0), runs);
  return 0;
}
