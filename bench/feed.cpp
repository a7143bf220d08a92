// The main-thread cost of the promotion feed: reading the documents (the sample list, and a list
// at the 1 MiB document cap), and turning a downloaded poster or icon into a texture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/DownloadedImage.h"
#include "game/popups/PromotionFeedDocument.h"

namespace {

// Reads the raw bytes, whitespace included. A file that cannot be opened gives an empty vector,
// not an error.
std::vector<uint8_t> sampleFile(const std::string& name) {
  std::ifstream in(std::string(NUMBERS_ASSETS_DIR) + "/feed_sample/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A more-games list of entries up to about 1 MiB.
std::vector<uint8_t> capSizedList() {
  std::string document = R"({"moregame": [)";
  // The 200 bytes kept back leave room for the last entry and the closing brackets. With a
  // four-digit index an entry takes 142 bytes including its comma, so the document ends just under
  // 1,048,576 bytes.
  for (int i = 0; document.size() < (size_t{1} << 20) - 200; ++i) {
    // The comma goes before each entry but the first, since JSON allows none after the last.
    if (i > 0) document += ",";
    document += R"({"icon": "http://127.0.0.1:8765/images/icon_)" + std::to_string(i) +
                R"(.png", "ituneslink": "market://details?id=org.numbers.app)" + std::to_string(i) +
                R"(", "appname": "App number )" + std::to_string(i) + "\"}";
  }
  document += "]}";
  return {document.begin(), document.end()};
}

void BM_ParseSampleMoreGames(benchmark::State& state) {
  const std::vector<uint8_t> bytes = sampleFile("moregames.json");
  // The file is read before the loop, so only parsing is timed; DoNotOptimize keeps the compiler
  // from dropping the unused result.
  for (auto _ : state) benchmark::DoNotOptimize(game::feed::parseMoreGames(bytes, 100));
  // Total bytes over all iterations, from which the library reports throughput, comparable between
  // the small and the large document.
  state.SetBytesProcessed(int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseSampleMoreGames);

void BM_ParseCapSizedMoreGames(benchmark::State& state) {
  // Built once outside the timed loop; at about 142 bytes an entry the list holds over 7,000 of
  // them.
  const std::vector<uint8_t> bytes = capSizedList();
  for (auto _ : state) benchmark::DoNotOptimize(game::feed::parseMoreGames(bytes, 100));
  state.SetBytesProcessed(int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseCapSizedMoreGames)->Unit(benchmark::kMillisecond);

void BM_ParseSampleBanner(benchmark::State& state) {
  const std::vector<uint8_t> bytes = sampleFile("banner.json");
  for (auto _ : state) benchmark::DoNotOptimize(game::feed::parseBanner(bytes, 3, true));
}
BENCHMARK(BM_ParseSampleBanner);

void BM_PosterTexture(benchmark::State& state) {
  engine::Log::setEcho(false);
  // Each iteration starts again from the same encoded bytes. The returned temporary is destroyed
  // within the iteration, so that cost is timed as well.
  const std::vector<uint8_t> bytes = sampleFile("images/poster_landscape_1.png");
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::textureFromDownloadedBytes(bytes, "poster"));
}
BENCHMARK(BM_PosterTexture)->Unit(benchmark::kMillisecond);

void BM_IconTexture(benchmark::State& state) {
  const std::vector<uint8_t> bytes = sampleFile("images/icon_1.png");
  for (auto _ : state) benchmark::DoNotOptimize(engine::textureFromDownloadedBytes(bytes, "icon"));
}
BENCHMARK(BM_IconTexture)->Unit(benchmark::kMicrosecond);

// The input is 33 bytes built in memory, so this case needs no sample file and its time holds no
// disk access.
void BM_RefuseHugeHeader(benchmark::State& state) {
  engine::Log::setEcho(false);
  std::vector<uint8_t> bytes = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                13,   'I',  'H', 'D', 'R',  0,    1,    0x86, 0xa0, 0, 1,
                                0x86, 0xa0, 8,   6,   0,    0,    0,    0,    0,    0, 0};
  for (auto _ : state) benchmark::DoNotOptimize(engine::textureFromDownloadedBytes(bytes, "huge"));
}
// No unit is set, so times are shown in the library's default, nanoseconds, unlike the texture
// benchmarks above.
BENCHMARK(BM_RefuseHugeHeader);

}  // namespace

BENCHMARK_MAIN();
