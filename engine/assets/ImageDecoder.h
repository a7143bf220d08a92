#pragma once
// Decodes picture files on worker threads of its own (a few, as the cores allow), and hands the
// results back in the order the files were handed over, whatever order they finish in. The
// workers see bytes in and pixels out, nothing else of the engine; results are taken back on the
// caller's thread. The threads start with the first job and are joined by the destructor (jobs
// in progress are finished first, queued ones are dropped).
//
// The web build has one thread (a page with threads needs headers most hosts cannot send): there
// take() decodes the oldest job itself, one per call, so a caller that takes within a time budget
// spreads the decoding over its frames as the workers would.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/ImageCheck.h"
#include "engine/render/Image.h"

namespace engine {

class ImageDecoder {
 public:
  struct Result {
    uint64_t id = 0;
    std::optional<Image> image;  // none for a failure, or for a job that keeps no pixels
    std::string problem;         // why it failed, as decodeImageQuietly says; empty on success
  };

  ImageDecoder() = default;
  ~ImageDecoder();
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  // keepPixels false: the picture is only checked (checkImageQuietly), and the result has no image.
  void submit(uint64_t id, std::vector<uint8_t> bytes, bool keepPixels = true,
              const ImageLimits& limits = {});
  // The result of the oldest job not yet taken, when it is finished; with wait, blocks until it
  // is (none: nothing submitted is left to come).
  std::optional<Result> take(bool wait);

 private:
#ifdef __EMSCRIPTEN__
  static constexpr bool kThreaded = false;
#else
  static constexpr bool kThreaded = true;
#endif
  struct Job {
    uint64_t id;
    std::vector<uint8_t> bytes;
    bool keepPixels;
    ImageLimits limits;
  };
  static Result decode(const Job& job);
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;  // a job came, or stop
  std::condition_variable done_;  // a result came
  std::deque<Job> jobs_;
  std::deque<uint64_t> order_;  // ids not yet taken, in submission order
  std::map<uint64_t, Result> finished_;
  bool stop_ = false;
  std::vector<std::thread> workers_;  // last: started after the members they use
};

}  // namespace engine
