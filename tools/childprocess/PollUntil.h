#pragma once
// The one way to wait for another process (a program, an X server, a window, a file): ask again
// every few milliseconds until the answer is yes or the deadline has passed.
#include <chrono>
#include <thread>

namespace childprocess {

// True as soon as `done()` holds; false if it still does not after `timeout`.
template <class Predicate>
bool pollUntil(std::chrono::milliseconds timeout, Predicate done) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace childprocess
