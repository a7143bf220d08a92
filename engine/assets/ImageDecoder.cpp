/*
 * Passes jobs from submit() through jobs_ to a worker's run(), and their results through finished_
 * to take(). mutex_ guards all of these, but workers decode with it released. order_ alone decides
 * which result take() may return, and ids still pending must be distinct, being the keys of
 * finished_.
 */
#include "engine/assets/ImageDecoder.h"

#include <algorithm>

#include "engine/assets/ImageCodec.h"

namespace engine {

namespace {

// Enough to decode a screen's pictures well within its fade, leaving a core to the game.
size_t workerCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency() may return 0, which gives one worker; 8 cores give 3.
  return std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, 3);
}

}  // namespace

ImageDecoder::~ImageDecoder() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  // The lock is released first: a worker in mid-decode needs it to store its result before it can
  // be joined.
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ImageDecoder::submit(uint64_t id, std::vector<uint8_t> bytes, bool keepPixels,
                          const ImageLimits& limits) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({id, std::move(bytes), keepPixels, limits});
    order_.push_back(id);
    if (kThreaded && workers_.empty()) {
      for (size_t i = workerCount(); i > 0; --i) workers_.emplace_back([this] { run(); });
    }
  }
  wake_.notify_one();
}

std::optional<ImageDecoder::Result> ImageDecoder::take(bool wait) {
  std::unique_lock lock(mutex_);
  // A later job that finished early does not count.
  auto ready = [this] { return order_.empty() || finished_.count(order_.front()) > 0; };
  if (!kThreaded && !ready()) {
    // Jobs are taken in order, so the oldest one is the next in the queue.
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    Result result = decode(job);
    finished_.emplace(result.id, std::move(result));
  }
  if (wait) done_.wait(lock, ready);
  // ready() also holds for an empty order_, which has no front to look up.
  if (order_.empty() || !ready()) return std::nullopt;
  auto found = finished_.find(order_.front());
  Result result = std::move(found->second);
  finished_.erase(found);
  order_.pop_front();
  return result;
}

ImageDecoder::Result ImageDecoder::decode(const Job& job) {
  Result result{job.id, std::nullopt, {}};
  if (job.keepPixels) {
    result.image = decodeImageQuietly(job.bytes, job.limits, result.problem);
  } else {
    checkImageQuietly(job.bytes, job.limits, result.problem);
  }
  return result;
}

void ImageDecoder::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    Result result = decode(job);
    // Frees the file's bytes before waiting for the lock.
    job.bytes = {};
    lock.lock();
    finished_.emplace(result.id, std::move(result));
    done_.notify_all();
  }
}

}  // namespace engine
