#pragma once
// Decodes picture files on a worker thread of its own, one after the other in the order they
// were handed over. The worker sees bytes in and pixels out, nothing else of the engine; results
// are taken back on the caller's thread. The thread starts with the first job and is joined by
// the destructor (a job in progress is finished first, queued ones are dropped).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"
#include "engine/assets/ImageCheck.h"

namespace engine {

class ImageDecoder {
 public:
  struct Result {
    uint64_t id = 0;
    std::optional<Image> image;
    std::string problem;  // why there is no image, as decodeImageQuietly says
  };

  ImageDecoder() = default;
  ~ImageDecoder();
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  void submit(uint64_t id, std::vector<uint8_t> bytes, const ImageLimits& limits = {});
  // The oldest finished result; with wait, blocks until there is one (none: nothing submitted
  // is left to come).
  std::optional<Result> take(bool wait);

 private:
  struct Job {
    uint64_t id;
    std::vector<uint8_t> bytes;
    ImageLimits limits;
  };
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;  // a job came, or stop
  std::condition_variable done_;  // a result came
  std::deque<Job> jobs_;
  std::deque<Result> results_;
  size_t inProgress_ = 0;
  bool stop_ = false;
  std::thread worker_;  // last: started after the members it uses
};

}  // namespace engine
