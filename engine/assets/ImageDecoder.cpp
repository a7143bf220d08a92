#include "engine/assets/ImageDecoder.h"

#include "engine/assets/ImageCodec.h"

namespace engine {

ImageDecoder::~ImageDecoder() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ImageDecoder::submit(uint64_t id, std::vector<uint8_t> bytes, const ImageLimits& limits) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({id, std::move(bytes), limits});
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

std::optional<ImageDecoder::Result> ImageDecoder::take(bool wait) {
  std::unique_lock lock(mutex_);
  if (wait) {
    done_.wait(lock, [this] { return !results_.empty() || (jobs_.empty() && inProgress_ == 0); });
  }
  if (results_.empty()) return std::nullopt;
  Result result = std::move(results_.front());
  results_.pop_front();
  return result;
}

void ImageDecoder::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++inProgress_;
    lock.unlock();
    Result result{job.id, std::nullopt, {}};
    result.image = decodeImageQuietly(job.bytes, job.limits, result.problem);
    job.bytes = {};
    lock.lock();
    --inProgress_;
    results_.push_back(std::move(result));
    done_.notify_all();
  }
}

}  // namespace engine
