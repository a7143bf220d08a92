#pragma once
// When a document whose fetch failed is asked for again. After the n-th failure in a row it is
// not asked for before a delay drawn uniformly from the second half of
// min(kLongestDelay, kFirstDelay * 2^(n-1)): 30-60 s after the first failure, 1-2 min after the
// second, 2-4, 4-8 ... and 3-6 h from the tenth on. Until then a request for it fails at once
// without the network, so a launch or a title visit during an outage sends nothing, and devices
// that failed together come back spread over half the delay instead of at one moment. One
// success forgets the failures.
//
// The state lives in "feedRetry.json" in the writable folder, one entry per cache file, with a
// number made once per install from the system's entropy: mixed into each draw from the game's
// random source, it keeps devices that run the same seed apart while a given data folder, seed
// and inputs replay the same. A state that cannot be read is a log line and counts as no
// failures. Times are wall-clock seconds; a clock set back before a failure ends its wait.
#include <cstdint>
#include <string>

namespace game::feed {

struct RetrySchedule {
  static constexpr int64_t kFirstDelaySeconds = 60;
  static constexpr int64_t kLongestDelaySeconds = 6 * 60 * 60;

  // The delay before jitter after failures failures in a row (1 or more).
  static int64_t nominalDelay(int failures);
  // nominalDelay(failures) * (1 + unit) / 2, for unit in [0, 1).
  static int64_t jitteredDelay(int failures, double unit);
};

struct RetryWait {
  int failures = 0;
  int64_t seconds = 0;  // 0: it may be asked for now
};

// How long the document cached in cacheFile must still wait at now.
RetryWait retryWait(const std::string& cacheFile, int64_t now);
// A failure of that document at now; returns the wait it now has.
RetryWait recordFailure(const std::string& cacheFile, int64_t now);
// A success: its failures are forgotten (the file is written only when it had some).
void recordSuccess(const std::string& cacheFile);

}  // namespace game::feed
