// The progress record's stored texts ("progress%d" and "playSeconds"), read back from a settings
// file anyone could have edited: any text is either refused or read, and what is read writes
// back as the same values.
// fuzz-libs: game_grownups
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game/grownups/PlayTime.h"
#include "game/grownups/ProgressRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using game::grownups::NumberProgress;
  using game::grownups::ProgressRecord;
  NumberProgress progress;
  if (ProgressRecord::decode(text, &progress)) {
    if (progress.rightFirstTime > progress.asked || progress.asked > progress.met ||
        progress.met < 0)
      std::abort();
    NumberProgress again;
    if (!ProgressRecord::decode(ProgressRecord::encode(progress), &again)) std::abort();
    if (again.met != progress.met || again.rightFirstTime != progress.rightFirstTime ||
        again.activities != progress.activities || again.asked != progress.asked)
      std::abort();
  }
  std::vector<std::pair<int, int>> days;
  if (game::grownups::PlayTime::decode(text, &days)) {
    std::vector<std::pair<int, int>> again;
    if (!game::grownups::PlayTime::decode(game::grownups::PlayTime::encode(days), &again) ||
        again != days)
      std::abort();
  }
  return 0;
}
