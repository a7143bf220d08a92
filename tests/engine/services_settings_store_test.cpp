/*
 * Exercises the settings store on real files in a temporary folder: values are set through one
 * store, and a second store built on the same folder shows what reached the disk. Damage comes in
 * two grades: content that is not one readable object is moved aside whole, while a value of an
 * unsupported kind costs only its own key. The last test kills writer processes again and again,
 * for the settings and for a cache file, and expects each start to find one complete payload.
 * payloadFor and counterOf serve it by making a mix of two versions recognisable.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/services/SettingsFileParse.h"
#include "engine/services/SettingsStore.h"
#include "tests/engine/assets_TempFolder.h"
#include "tests/engine/base_LogCapture.h"
#include "tests/engine/services_KillDuringAStep.h"

namespace engine {
namespace {

using testing::killDuringAStep;
using testing::LogCapture;
using testing::TempFolder;

// Sorted because a directory iterator gives its entries in no fixed order, and the tests compare
// the whole list.
std::vector<std::string> folderContent(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SettingsStore, ValuesSurviveARestart) {
  TempFolder folder;
  const std::string oddKey = "key with \"quotes\"\n and \xc3\xa9";
  {
    SettingsStore store(folder.path());
    store.setBoolForKey("isFirstTime", true);
    store.setBoolForKey("isSound", true);
    store.setBoolForKey("isSound", false);
    store.setIntegerForKey("getPosterTurnIndex", 5);
    // The smallest int, written as a subtraction because 2147483648 on its own does not fit an
    // int.
    store.setIntegerForKey("negative", -2147483647 - 1);
    store.setStringForKey("webPosterGameLink3", "market://details?id=com.example.game");
    // The length counts 3 + 1 + 6 characters and so keeps the zero byte; without it the string
    // would end after "nul".
    store.setStringForKey(oddKey, std::string("nul\0inside", 10));
  }
  // The slash at the end must lead to the same file as the path without one.
  SettingsStore store(folder.path() + "/");
  EXPECT_TRUE(store.getBoolForKey("isFirstTime"));
  EXPECT_FALSE(store.getBoolForKey("isSound", true));
  EXPECT_EQ(store.getIntegerForKey("getPosterTurnIndex"), 5);
  EXPECT_EQ(store.getIntegerForKey("negative"), -2147483647 - 1);
  EXPECT_EQ(store.getStringForKey("webPosterGameLink3"), "market://details?id=com.example.game");
  EXPECT_EQ(store.getStringForKey(oddKey), std::string("nul\0inside", 10));
  // Seven sets give six entries, since isSound was set twice and the later value replaced the
  // earlier one.
  EXPECT_EQ(store.entries().size(), 6u);
  EXPECT_EQ(store.entries().front(),
            (std::pair<std::string, std::string>{"getPosterTurnIndex", "5"}));
}

// `--data data` from the working folder: the file was taken for an asset name, not found, and the
// first set rewrote it from the defaults.
TEST(SettingsStore, ARelativeFolderKeepsItsValuesFromRunToRun) {
  TempFolder folder;
  const std::string relative = std::filesystem::relative(folder.path()).string();
  // An absolute path here would make the test pass without trying what it is for.
  ASSERT_NE(relative.front(), '/');
  {
    SettingsStore store(relative);
    store.setBoolForKey("isSound", false);
    store.setIntegerForKey("getPosterTurnIndex", 4);
  }
  SettingsStore store(relative);
  // A set writes the whole file, so the two older values survive only if this store had loaded
  // them.
  store.setStringForKey("another", "value");
  SettingsStore reloaded(relative);
  EXPECT_FALSE(reloaded.getBoolForKey("isSound", true));
  EXPECT_EQ(reloaded.getIntegerForKey("getPosterTurnIndex"), 4);
  EXPECT_EQ(reloaded.getStringForKey("another"), "value");
}

TEST(SettingsStore, UnwrittenOrMistypedKeysReadAsTheDefault) {
  TempFolder folder;
  SettingsStore store(folder.path());
  EXPECT_FALSE(store.getBoolForKey("isWebPosterLoadedInCache1"));
  EXPECT_EQ(store.getIntegerForKey("getPosterTurnIndex"), 0);
  EXPECT_EQ(store.getStringForKey("webPosterGameLink1"), "");
  EXPECT_TRUE(store.getBoolForKey("never", true));
  EXPECT_EQ(store.getIntegerForKey("never", 7), 7);
  store.setIntegerForKey("number", 1);
  // The getters do not convert between kinds: the integer 1 is neither true nor "1" here, and each
  // getter answers with its default.
  EXPECT_FALSE(store.getBoolForKey("number"));
  EXPECT_EQ(store.getStringForKey("number", "d"), "d");
  EXPECT_TRUE(folderContent(folder) == std::vector<std::string>{"settings.json"});
}

// The keys are set as b, a, c, d and come back in sorted order, with flags and numbers turned into
// text.
TEST(SettingsStore, EntriesAreSortedTexts) {
  TempFolder folder;
  SettingsStore store(folder.path());
  store.setStringForKey("b", "text");
  store.setBoolForKey("a", false);
  store.setIntegerForKey("c", -3);
  store.setBoolForKey("d", true);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"a", "false"}, {"b", "text"}, {"c", "-3"}, {"d", "true"}};
  EXPECT_EQ(store.entries(), expected);
}

// count openings, the innermost followed by count closings.
std::string nested(std::string_view opening, std::string_view closing, int count) {
  // With "[", "]" and 2 this gives "[[]]".
  std::string text;
  text.reserve((opening.size() + closing.size()) * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) text += opening;
  for (int i = 0; i < count; ++i) text += closing;
  return text;
}

TEST(SettingsStore, CorruptFileGivesDefaultsAndIsKeptAside) {
  // The outer object counts as a level too: one_too_deep puts kMaxSettingsDepth arrays inside it,
  // one level over the limit. The nested_to_the_limit case of the next test has one array fewer,
  // so it still parses and costs only its key.
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"truncated", "{\"isSound\": false, \"getPosterTu"},
      {"empty", ""},
      {"binary", std::string("\x00\xff\x13", 3)},
      {"array", "[1, 2]"},
      {"trailing", "{\"isSound\": false} {"},
      {"a_text", "\"text\""},
      // A recursive parse ran out of stack at every start on these.
      {"deep_arrays", std::string(300'000, '[')},
      {"deep_in_a_value", "{\"isSound\": " + nested("[", "]", 300'000) + "}"},
      {"deep_objects", nested("{\"a\":", "}", 100'000)},
      {"one_too_deep", "{\"isSound\": " + nested("[", "]", kMaxSettingsDepth) + "}"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    folder.write("settings.json", c.content);
    // The first free name is taken, so the bad file has to go to corrupt-2 and must not overwrite
    // the older one.
    folder.write("settings.json.corrupt-1", "an older bad file");
    // Made before the store, because the file is read, and its damage logged, while the store is
    // constructed.
    LogCapture logs;
    SettingsStore store(folder.path());
    EXPECT_EQ(logs.count(LogLevel::Error, "services", "is corrupt"), 1u) << c.name << "\n"
                                                                         << logs.text();
    EXPECT_TRUE(store.entries().empty()) << c.name;
    EXPECT_EQ(folder.read("settings.json.corrupt-2"), c.content) << c.name;
    EXPECT_EQ(folder.read("settings.json.corrupt-1"), "an older bad file") << c.name;

    store.setBoolForKey("isSound", true);
    SettingsStore reloaded(folder.path());
    EXPECT_TRUE(reloaded.getBoolForKey("isSound")) << c.name;
    EXPECT_EQ(logs.problemCount(), 1u) << "the rewrite and the reload are clean: " << c.name << "\n"
                                       << logs.text();
  }
}

// One odd value used to set the whole file aside, and with it the child's progress and play time.
TEST(SettingsStore, AValueOfAnotherKindLosesOnlyItsOwnKey) {
  const struct {
    const char* name;
    // The integer cases lie just outside a range: 2147483648 is one above the largest int,
    // -2147483649 one below the smallest, and 18446744073709551616 is 2 to the power of 64, one
    // more than an unsigned 64-bit number holds.
    std::string value;
  } cases[] = {
      {"fraction", "1.5"},
      {"exponent", "1e300"},
      {"null", "null"},
      {"array", "[1, 2]"},
      {"object", "{\"isSound\": true}"},
      {"nested_to_the_limit", nested("[", "]", kMaxSettingsDepth - 1)},
      {"above_int", "2147483648"},
      {"below_int", "-2147483649"},
      {"above_64_bits", "18446744073709551616"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // The odd key stands between good ones, so a parse that stopped at it would lose the keys
    // behind it. The 2147483647 is the largest int and has to be kept.
    const std::string content = "{\"isFirstTime\": true, \"odd\": " + c.value +
                                ", \"getPosterTurnIndex\": 2147483647, \"name\": \"Ada\"}";
    folder.write("settings.json", content);
    LogCapture logs;
    SettingsStore store(folder.path());
    EXPECT_EQ(logs.problemCount(), 1u) << logs.text();
    EXPECT_EQ(logs.count(LogLevel::Warning, "services", "\"odd\""), 1u) << logs.text();
    const std::vector<std::pair<std::string, std::string>> kept = {
        {"getPosterTurnIndex", "2147483647"}, {"isFirstTime", "true"}, {"name", "Ada"}};
    EXPECT_EQ(store.entries(), kept);
    // No corrupt- copy appears: the file as a whole was accepted.
    EXPECT_EQ(folderContent(folder), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(folder.read("settings.json"), content) << "untouched until the next set";

    store.setBoolForKey("isSound", true);
    SettingsStore reloaded(folder.path());
    // The three kept entries and isSound; the odd key went with the rewrite.
    EXPECT_EQ(reloaded.entries().size(), 4u);
    EXPECT_TRUE(reloaded.getBoolForKey("isSound"));
    EXPECT_EQ(logs.problemCount(), 1u) << "the rewrite has no odd value left\n" << logs.text();
  }
}

TEST(SettingsStore, UnwritableFolderKeepsValuesInMemory) {
  TempFolder folder;
  folder.write("plain-file", "x");
  LogCapture logs;
  // The path leads through a plain file, so no folder can be made there, not even by a user whom
  // permissions would not stop.
  SettingsStore store(folder.file("plain-file/data"));
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
  store.setBoolForKey("isSound", false);
  store.setIntegerForKey("getPosterTurnIndex", 3);
  // One error for each of the two sets: a failed write is reported every time, and the value stays
  // readable from this store.
  EXPECT_EQ(logs.count(LogLevel::Error, "assets", "Cannot write"), 2u) << logs.text();
  EXPECT_FALSE(store.getBoolForKey("isSound", true));
  EXPECT_EQ(store.getIntegerForKey("getPosterTurnIndex"), 3);
}

// One value whose every byte depends on the counter, so any mix of two versions is detected.
std::string payloadFor(int counter) {
  // Counter 12 gives "12;12;12;" and so on, ending with the first whole token that reaches 16384
  // bytes: 5462 tokens, 16386 bytes.
  std::string token = std::to_string(counter) + ";";
  std::string payload;
  while (payload.size() < 16 * 1024) payload += token;
  return payload;
}

// Reads the number before the first ';', builds the full payload for it again and compares every
// byte. "12;12;13;" and so on reads as 12, fails the comparison and gives -1. An empty text, as
// from a missing value, reads as 0 but also gives -1, because the payload for 0 is not empty.
int counterOf(const std::string& payload) {
  const int counter = std::atoi(payload.c_str());
  return payload == payloadFor(counter) ? counter : -1;
}

// What a start after a kill finds: the stored file with the payload, and nothing else.
struct KillCase {
  const char* name;
  const char* file;  // the file the writer replaces over and over
  // Reads the payload back as a start does, or writes it once.
  std::string (*read)(const std::string& folder);
  void (*write)(const std::string& folder, const std::string& payload);
};

std::string readSetting(const std::string& folder) {
  return SettingsStore(folder).getStringForKey("payload");
}
// The folder counts only on the first call in a process; a later call with another folder would
// still write to the first one.
void writeSetting(const std::string& folder, const std::string& payload) {
  static SettingsStore* store = nullptr;  // one store per writer process, as in the game
  if (!store) store = new SettingsStore(folder);
  store->setStringForKey("payload", payload);
}
// A file that cannot be read comes back as an empty text, which counterOf turns into -1.
std::string readCacheFile(const std::string& folder) {
  FileUtils files;
  files.setWritablePath(folder);
  const auto bytes = files.readFile(files.writablePath() + "bannerFile.json");
  return bytes ? std::string(bytes->begin(), bytes->end()) : "";
}
void writeCacheFile(const std::string& folder, const std::string& payload) {
  FileUtils::writeFileAtomically(folder + "/bannerFile.json", std::string_view(payload));
}

// Rounds per writer: NUMBERS_KILL_ROUNDS (the soak runs thousands), else 150.
int killRounds() {
  const char* rounds = std::getenv("NUMBERS_KILL_ROUNDS");
  return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 150;
}

TEST(SettingsStore, WriterKilledAtRandomPointsLeavesOldOrNewContentAndNoLeftovers) {
  const KillCase cases[] = {
      {"settings", "settings.json", readSetting, writeSetting},
      {"feed cache", "bannerFile.json", readCacheFile, writeCacheFile},
  };
  // The fixed seed gives the same sequence of random numbers on every run.
  std::mt19937 random(20261223);
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // Counter 0 is on disk before the first writer starts, so a torn payload, read as -1, falls
    // below lastCounter even in round 0.
    c.write(folder.path(), payloadFor(0));
    int lastCounter = 0, torn = 0, leftovers = 0, rounds = killRounds();
    for (int round = 0; round < rounds; ++round) {
      // A writer process, as the game is one: it reads what it continues from, then writes the
      // payload with a rising counter until killed.
      int next = 0;
      // Continuing from the stored counter keeps the numbers rising across writers: if 41 was
      // stored, the next writer begins with 42.
      const auto begin = [&] {
        Log::setEventLog(nullptr);
        Log::setEcho(false);
        next = counterOf(c.read(folder.path())) + 1;
      };
      const auto step = [&] { c.write(folder.path(), payloadFor(next++)); };
      ASSERT_TRUE(killDuringAStep(random, begin, step))
          << "the writer went silent, round " << round;

      // Starts after the kill, so it holds just what the reading below logs.
      LogCapture logs;
      const int stored = counterOf(c.read(folder.path()));
      // Adds 1 when the payload is a mix (-1) or when an older one has come back, such as 38 after
      // 40 was seen.
      torn += stored < lastCounter;
      // The list must hold exactly the one stored file, so a temporary or set-aside file next to
      // it counts as a leftover.
      leftovers += folderContent(folder) != std::vector<std::string>{c.file};
      EXPECT_EQ(logs.problemCount(), 0u) << "round " << round << "\n" << logs.text();
      // Does not go down after a bad round, so later rounds are still measured against the highest
      // counter seen.
      if (stored >= lastCounter) lastCounter = stored;
    }
    std::printf("kills: %s: %d rounds, %d torn, %d leftovers, %d writes completed\n", c.name,
                rounds, torn, leftovers, lastCounter);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(leftovers, 0);
    EXPECT_GT(lastCounter, 0);  // every writer completed a write before its kill
  }
}

}  // namespace
}  // namespace engine
