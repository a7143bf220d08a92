// The real program killed at arbitrary moments while a child plays counting tasks: every start
// after a kill finds whole settings, every progress entry readable, and what was answered before
// the kill still there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/SettingsStore.h"
#include "tests/engine/assets_TempFolder.h"
#include "tools/childprocess/ChildProcess.h"

namespace {

using childprocess::ChildProcess;
using engine::testing::TempFolder;

// Play, the counting tile, then every board slot of each task in turn, task after task, and the
// level-complete card's next-level button after every fifth.
std::string countingScript() {
  std::string script = "wait 11\ntap 494 246\nwait 1.6\ntap 512 617\nwait 2.7\n";
  for (int task = 1; task <= 200; ++task) {
    for (const char* slot : {"127 126", "312 126", "515 126", "709 126", "897 126"})
      script += std::string("tap ") + slot + "\n";
    script += "wait 9\n";
    if (task % 5 == 0) script += "tap 622 294\nwait 1.5\n";
  }
  return script;
}

// Starts the program headless on the folder's data and kills it after the given real time.
void runAndKill(const TempFolder& folder, std::chrono::milliseconds after) {
  std::unique_ptr<ChildProcess> program = ChildProcess::start(
      {.arguments = {NUMBERS_PROGRAM, "--headless", "--feed", "none", "--assets",
                     NUMBERS_ASSETS_DIR, "--data", folder.file("data"), "--script",
                     folder.file("script.txt")}});
  ASSERT_TRUE(program);
  std::this_thread::sleep_for(after);
  program->kill();
}

// Times met over all numbers, or -1 for an entry that cannot be read.
int timesMet(const engine::SettingsStore& store) {
  int total = 0;
  for (int n = 1; n <= 10; ++n) {
    const std::string text = store.getStringForKey("progress" + std::to_string(n));
    if (text.empty()) continue;
    int met = 0, right = 0, activities = 0, asked = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &met, &right, &activities, &asked, &end) != 4)
      return -1;
    total += met;
  }
  return total;
}

TEST(ProgramKilled, SettingsAndProgressStayWholeAndNothingAnsweredBeforeAKillIsLost) {
  TempFolder folder;
  folder.write("script.txt", countingScript());
  int before = 0;
  // A loaded machine may take longer to reach the first answer: then it runs longer, up to
  // three more times.
  std::vector<int> delays = {2500, 3400, 4300, 5200};
  for (size_t run = 0; run < delays.size(); ++run) {
    const int ms = delays[run];
    SCOPED_TRACE(ms);
    runAndKill(folder, std::chrono::milliseconds(ms));
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("data")))
      EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos);
    const engine::SettingsStore store(folder.file("data"));
    EXPECT_TRUE(store.getBoolForKey("isFirstTime"));
    const int met = timesMet(store);
    ASSERT_GE(met, 0);
    std::printf("killed after %d ms: %d answers kept\n", ms, met);
    // Each run plays on from the same start, so the counts only grow.
    EXPECT_GE(met, before);
    before = met;
    if (run + 1 == delays.size() && before == 0 && delays.size() < 7) delays.push_back(10000);
  }
  EXPECT_GT(before, 0) << "no run lived long enough to answer";
}

}  // namespace
