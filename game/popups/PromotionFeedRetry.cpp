/*
 * Remembers failed fetches per cache file in a small JSON file and works out how long each
 * document must wait before the next attempt. No state is held in memory between calls: each
 * public function reads the file, and the two that record an outcome write it back whole when
 * something changed. The schedule itself is plain arithmetic on the failure count and a random
 * fraction. Since the retry moment is stored as an absolute time, a wait carries on across
 * restarts.
 */
#include "game/popups/PromotionFeedRetry.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "game/popups/PromotionFeed.h"

namespace game::feed {
namespace {

constexpr const char* kStateFile = "feedRetry.json";
// Past this many failures the delay no longer grows; also keeps the shift below in range.
constexpr int kFailuresCounted = 30;
// This is 2^32, which maps a 32-bit draw into [0, 1): the largest draw, 4294967295, still lands
// just below 1.
constexpr double kUnitsPerWord = 4294967296.0;

struct Entry {
  int failures = 0;
  int64_t failedAt = 0;
  int64_t retryAt = 0;
};

struct State {
  std::optional<uint32_t> salt;  // made when first needed
  std::map<std::string, Entry> entries;
};

uint32_t freshSalt() { return std::random_device{}(); }

std::string statePath() { return writablePathFor(kStateFile); }

// A member that is missing, or is not an integer of 64 bits, reads as 0, so a damaged entry ends
// up with no failures or no wait.
int64_t member(const rapidjson::Value& object, const char* name) {
  const auto it = object.FindMember(name);
  return it != object.MemberEnd() && it->value.IsInt64() ? it->value.GetInt64() : 0;
}

State readState() {
  State state;
  const std::string path = statePath();
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return state;
  const auto bytes = engine::Director::getInstance()->getFileUtils().readFile(path);
  rapidjson::Document document;
  if (bytes) document.Parse(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // The default iterator only fills the place when there is no usable object. The test below
  // checks those same conditions first and stops there, so the iterator is neither compared nor
  // dereferenced in that case.
  const auto salt = bytes && !document.HasParseError() && document.IsObject()
                        ? document.FindMember("salt")
                        : rapidjson::Value::MemberIterator();
  if (!bytes || document.HasParseError() || !document.IsObject() || salt == document.MemberEnd() ||
      !salt->value.IsUint()) {
    engine::Log::warning("promotion feed: %s unreadable; no earlier failures are counted",
                         path.c_str());
    return state;
  }
  state.salt = salt->value.GetUint();
  for (const auto& entry : document.GetObject()) {
    // Skips the salt, which sits beside the entries as a plain number.
    if (!entry.value.IsObject()) continue;
    // The count is clamped because it comes from a file: a stored 999 becomes 30 and a negative
    // one 0.
    state.entries[entry.name.GetString()] = {
        .failures = int(std::clamp<int64_t>(member(entry.value, "failures"), 0, kFailuresCounted)),
        .failedAt = member(entry.value, "failedAt"),
        .retryAt = member(entry.value, "retryAt")};
  }
  return state;
}

// Both callers hold a salt by this point: recordFailure makes one, and recordSuccess writes only
// after erasing an entry that was read along with it.
void writeState(const State& state) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("salt");
  writer.Uint(state.salt.value_or(0));
  for (const auto& [file, entry] : state.entries) {
    writer.Key(file.c_str());
    writer.StartObject();
    writer.Key("failures");
    writer.Int(entry.failures);
    writer.Key("failedAt");
    writer.Int64(entry.failedAt);
    writer.Key("retryAt");
    writer.Int64(entry.retryAt);
    writer.EndObject();
  }
  writer.EndObject();
  // Not waiting for the disk: a state lost to a power cut only means an earlier retry.
  engine::FileUtils::writeFileAtomically(statePath(),
                                         std::string_view(buffer.GetString(), buffer.GetSize()),
                                         engine::FileUtils::Durability::Unsynced);
}

// With failedAt 1000 and retryAt 1045, now 1015 gives 30 seconds. At 1045 the wait is over, and
// 990, a clock set back, gives 0 as well.
RetryWait waitOf(const Entry& entry, int64_t now) {
  if (entry.failures == 0 || now < entry.failedAt || now >= entry.retryAt) {
    return {.failures = entry.failures, .seconds = 0};
  }
  return {.failures = entry.failures, .seconds = entry.retryAt - now};
}

}  // namespace

int64_t RetrySchedule::nominalDelay(int failures) {
  // One failure means no doubling. Nine give 60 << 8 = 15360 s; ten give 60 << 9 = 30720 s, cut to
  // 21600.
  const int doublings = std::clamp(failures, 1, kFailuresCounted) - 1;
  return std::min(kLongestDelaySeconds, kFirstDelaySeconds << doublings);
}

int64_t RetrySchedule::jitteredDelay(int failures, double unit) {
  const double nominal = double(nominalDelay(failures));
  // For three failures the nominal delay is 240 s: unit 0 gives 120, 0.5 gives 180, and values
  // near 1 approach 240. The fraction of a second is dropped.
  return int64_t(nominal * (1 + std::clamp(unit, 0.0, 1.0)) / 2);
}

RetryWait retryWait(const std::string& cacheFile, int64_t now) {
  const State state = readState();
  const auto it = state.entries.find(cacheFile);
  return it == state.entries.end() ? RetryWait{} : waitOf(it->second, now);
}

RetryWait recordFailure(const std::string& cacheFile, int64_t now) {
  State state = readState();
  Entry& entry = state.entries[cacheFile];
  entry.failures = std::min(entry.failures + 1, kFailuresCounted);
  if (!state.salt) state.salt = freshSalt();
  // XOR with a fixed salt only reorders the 32-bit values, so an even spread of draws stays even.
  const uint32_t draw = engine::Random::shared().next() ^ *state.salt;
  entry.failedAt = now;
  // A first failure at 1000 with a unit of 0.5 gives a delay of 45 s and a retryAt of 1045.
  entry.retryAt = now + RetrySchedule::jitteredDelay(entry.failures, draw / kUnitsPerWord);
  writeState(state);
  return waitOf(entry, now);
}

void recordSuccess(const std::string& cacheFile) {
  State state = readState();
  if (state.entries.erase(cacheFile) == 0) return;
  writeState(state);
}

}  // namespace game::feed
