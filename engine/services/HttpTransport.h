#pragma once
// The backend half of the HTTP client: moves bytes over the network on its own thread(s). The
// client (HttpClient) owns it and is its only caller; replies go back through the completion,
// which the transport may call on any thread, exactly once per started request unless the request
// was cancelled or the transport shut down first.
#include <cstdint>
#include <functional>

#include "engine/services/HttpRequest.h"

namespace engine {

class HttpTransport {
 public:
  using Completion = std::function<void(uint64_t id, HttpResponse response)>;

  virtual ~HttpTransport() = default;

  // Called once, before any start(), from the thread that owns the client.
  virtual void setCompletion(Completion completion) = 0;
  // Begins the transfer; returns at once.
  virtual void start(uint64_t id, const HttpRequest& request) = 0;
  // Stops the transfer soon; its completion may still arrive and is then ignored by the client.
  virtual void cancel(uint64_t id) = 0;
  // Aborts everything in flight and stops the threads; no completion runs after it returns.
  virtual void shutdown() = 0;
};

}  // namespace engine
