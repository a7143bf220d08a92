/*
 * Runs an HttpClient over a scripted transport, so that no test touches a network. A request
 * passed to the client is recorded in the fixture's log under its id; the test then completes it
 * through the transport, and the callback runs when deliverReplies or the Director's main loop is
 * called. A completion alone never runs a callback. The handle returned for a request must stay
 * alive until delivery, because destroying, replacing or cancelling it drops the reply.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/services/HttpClient.h"
#include "http_ScriptedTransport.h"

namespace engine::testing {
namespace {

class HttpClientTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the move, because afterwards the client owns the transport and
  // the fixture has no other way to reach it.
  HttpClientTest() {
    auto owned = std::make_unique<ScriptedTransport>(log);
    transport = owned.get();
    client = std::make_unique<HttpClient>(std::move(owned));
  }
  // The client goes first, while the Director whose main loop delivers its replies still exists.
  ~HttpClientTest() override {
    client.reset();
    Director::destroyInstance();
  }

  // Records the reply body, or "failed: " and the error text. The callback holds replies by
  // reference, so the vector must outlive the handle; the tests declare it first for that reason.
  HttpRequestHandle get(const std::string& url, std::vector<std::string>& replies) {
    HttpRequest request;
    request.url = url;
    return client->send(request, [&replies](const HttpResponse& reply) {
      replies.push_back(reply.succeeded ? std::string(reply.body.begin(), reply.body.end())
                                        : "failed: " + reply.errorBuffer);
    });
  }
  // The map is sorted by id, so its last key is the newest request as long as ids grow. At least
  // one request must have started, as an empty map has no last element.
  uint64_t lastId() const { return log.started.rbegin()->first; }

  // Declared before client so that it is destroyed after it: the transport writes to this log
  // through a reference.
  ScriptedTransport::Log log;
  // Dangles once client is reset; after that only log may be read.
  ScriptedTransport* transport = nullptr;
  std::unique_ptr<HttpClient> client;
};

TEST_F(HttpClientTest, ReplyArrivesOnTheNextDeliveryNotInsideTheCompletion) {
  std::vector<std::string> replies;
  HttpRequestHandle handle = get("http://feed.test/a", replies);
  transport->complete(lastId(), ScriptedTransport::ok("body"));
  EXPECT_TRUE(replies.empty());
  EXPECT_TRUE(handle.isPending());
  client->deliverReplies();
  EXPECT_EQ(replies, std::vector<std::string>{"body"});
  EXPECT_FALSE(handle.isPending());
}

TEST_F(HttpClientTest, FrameLoopDeliversReplies) {
  std::vector<std::string> replies;
  HttpRequestHandle handle = get("http://feed.test/a", replies);
  transport->complete(lastId(), ScriptedTransport::ok("x"));
  Director::getInstance()->mainLoop(1.0 / 60);
  EXPECT_EQ(replies.size(), 1u);
}

TEST_F(HttpClientTest, CompletionFromAnotherThreadIsDeliveredOnTheCaller) {
  std::vector<std::string> replies;
  HttpRequestHandle handle = get("https://feed.test/a", replies);
  // Read before the thread starts, so the worker touches the transport but not the log.
  const uint64_t id = lastId();
  std::thread worker([&] { transport->complete(id, ScriptedTransport::ok("threaded")); });
  // Joining first guarantees that the completion has been made when deliverReplies runs.
  worker.join();
  client->deliverReplies();
  EXPECT_EQ(replies, std::vector<std::string>{"threaded"});
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSent) {
  struct Case {
    const char* url;
    bool sent;
  };
  const Case cases[] = {{"http://a/b", true},
                        {"HTTPS://a/b", true},
                        {"file:///etc/passwd", false},
                        {"ftp://a/b", false},
                        {"http://", false},
                        {"", false},
                        {"/webservice/x", false},
                        {"javascript:alert(1)", false}};
  for (const Case& c : cases) {
    std::vector<std::string> replies;
    // The log keeps growing over the cases, so each one checks the difference, not the total.
    const size_t startedBefore = log.started.size();
    HttpRequestHandle handle = get(c.url, replies);
    EXPECT_EQ(log.started.size() - startedBefore, c.sent ? 1u : 0u) << c.url;
    client->deliverReplies();
    // A refused URL still answers through its callback, once and on delivery, so callers need no
    // second error path.
    if (!c.sent) {
      ASSERT_EQ(replies.size(), 1u) << c.url;
      EXPECT_EQ(replies[0], "failed: only http and https URLs are fetched") << c.url;
    }
  }
}

TEST_F(HttpClientTest, DestroyedHandleDropsTheReplyAndCancelsTheTransfer) {
  std::vector<std::string> replies;
  uint64_t id = 0;
  {
    HttpRequestHandle handle = get("http://feed.test/a", replies);
    id = lastId();
  }
  EXPECT_EQ(log.cancelled, std::vector<uint64_t>{id});
  // The transfer may finish although it was cancelled; its reply must find no callback.
  transport->complete(id, ScriptedTransport::ok("late"));
  client->deliverReplies();
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, ReplacingAHandleCancelsTheOldRequestOnly) {
  std::vector<std::string> replies;
  HttpRequestHandle handle = get("http://feed.test/first", replies);
  const uint64_t first = lastId();
  handle = get("http://feed.test/second", replies);
  const uint64_t second = lastId();
  EXPECT_EQ(log.cancelled, std::vector<uint64_t>{first});
  transport->complete(first, ScriptedTransport::ok("first"));
  transport->complete(second, ScriptedTransport::ok("second"));
  client->deliverReplies();
  EXPECT_EQ(replies, std::vector<std::string>{"second"});
}

TEST_F(HttpClientTest, CallbackMayCancelAnotherReplyOfTheSameBatch) {
  std::vector<std::string> replies;
  HttpRequestHandle other;
  HttpRequest request;
  request.url = "http://feed.test/a";
  HttpRequestHandle first = client->send(request, [&](const HttpResponse&) {
    replies.push_back("first");
    other.cancel();
  });
  const uint64_t firstId = lastId();
  other = get("http://feed.test/b", replies);
  const uint64_t otherId = lastId();
  // The completion order matters: "first" has to be delivered before "other" for its callback to
  // cancel a reply that is already waiting.
  transport->complete(firstId, ScriptedTransport::ok(""));
  transport->complete(otherId, ScriptedTransport::ok("other"));
  client->deliverReplies();
  EXPECT_EQ(replies, std::vector<std::string>{"first"});
}

TEST_F(HttpClientTest, ClientGoneFirstLeavesHandlesHarmless) {
  std::vector<std::string> replies;
  HttpRequestHandle handle = get("http://feed.test/a", replies);
  client.reset();
  EXPECT_TRUE(log.shutDown);
  EXPECT_FALSE(handle.isPending());
  // The handle outlives its client here, so cancel must do nothing and reach no transport.
  handle.cancel();
  EXPECT_TRUE(log.cancelled.empty());
}

TEST_F(HttpClientTest, RequestCarriesItsLimits) {
  HttpRequest request;
  request.url = "http://feed.test/image.png";
  request.limits.maxBodyBytes = HttpLimits::kImageBytes;
  HttpRequestHandle handle = client->send(request, nullptr);
  // The image limit is 8 * 2^20 = 8388608 bytes; the redirect limit was not set and keeps its
  // default of 5.
  EXPECT_EQ(log.started.at(lastId()).limits.maxBodyBytes, size_t{8} << 20);
  EXPECT_EQ(log.started.at(lastId()).limits.maxRedirects, 5);
}

}  // namespace
}  // namespace engine::testing
