// A grown-up's "forget" against kills: the next start finds the progress kept or forgotten, never
// some numbers forgotten and the rest kept, and nothing the killed write left behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "counting_PlayKit.h"
#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/grownups/PlayTime.h"
#include "game/grownups/ProgressRecord.h"
#include "game/shell/StoredSettings.h"
#include "tests/engine/services_KillDuringAStep.h"

namespace {

using engine::testing::killDuringAStep;
using game::grownups::PlayTime;
using game::grownups::ProgressRecord;

// Every key forget() clears.
std::vector<std::string> progressKeys() {
  std::vector<std::string> keys = {PlayTime::kKey};
  for (int n = 1; n <= game::kHighestNumber; ++n) keys.push_back(ProgressRecord::key(n));
  return keys;
}

// Stores some progress (all at once) and forgets it.
void recordAndForget() {
  {
    const game::settings::WriteTogether oneWrite;
    for (const std::string& key : progressKeys()) game::settings::setString(key, "4,2,1");
  }
  ProgressRecord::forget();
}

// Kills: NUMBERS_KILL_ROUNDS (a campaign runs thousands), else 60.
int killRounds() {
  const char* rounds = std::getenv("NUMBERS_KILL_ROUNDS");
  return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 60;
}

TEST(ForgetKill, AKillDuringForgetKeepsEveryNumberOrNone) {
  testing_game::PlayKit kit;
  std::mt19937 random(20261224);
  const int rounds = killRounds();
  int halfDone = 0, kept = 0, forgotten = 0, leftovers = 0;
  for (int round = 0; round < rounds; ++round) {
    ASSERT_TRUE(killDuringAStep(
        random, [] { engine::Log::setEcho(false); }, recordAndForget))
        << "the game went silent, round " << round;

    const engine::SettingsStore stored(kit.driver.dataFolder());  // as the next start does
    for (const auto& entry : std::filesystem::directory_iterator(kit.driver.dataFolder())) {
      leftovers += entry.path().filename() != engine::SettingsStore::kFileName;
    }
    size_t withProgress = 0;
    for (const std::string& key : progressKeys())
      withProgress += !stored.getStringForKey(key).empty();
    if (withProgress == 0) {
      ++forgotten;
    } else if (withProgress == progressKeys().size()) {
      ++kept;
    } else {
      ++halfDone;
    }
  }
  std::printf("kills during forget: %d, kept %d, forgotten %d, half done %d, leftovers %d\n",
              rounds, kept, forgotten, halfDone, leftovers);
  EXPECT_EQ(halfDone, 0);
  EXPECT_EQ(leftovers, 0);
  EXPECT_GT(kept + forgotten, 0);
}

}  // namespace
