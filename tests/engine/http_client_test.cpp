/*
 * Drives HttpClient over a scripted transport, so each test decides when and in what order
 * requests finish. A send either starts a transfer or is refused; in both cases the reply waits in
 * the client until deliverReplies or a Director frame runs the callback. The handle returned by
 * send owns the request, and dropping, replacing or cancelling it stops the reply. The remaining
 * tests check the rules behind those decisions directly: accepted statuses, header lookup, and
 * which hosts count as this machine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/services/HttpClient.h"
#include "engine/services/UrlHost.h"
#include "http_ScriptedTransport.h"

namespace engine::testing {
namespace {

// The log is declared before the client and so is destroyed after it, which the transport needs
// because it keeps a reference to the log. The raw transport pointer is valid only while the
// client lives, since the client owns the transport; after client.reset() a test may read the log
// but must not touch transport.
class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() {
    auto owned = std::make_unique<ScriptedTransport>(log);
    // The pointer has to be taken before the move, which leaves owned empty.
    transport = owned.get();
    client = std::make_unique<HttpClient>(std::move(owned));
  }
  ~HttpClientTest() override {
    // The client goes before the Director, whose frames deliver its replies.
    client.reset();
    Director::destroyInstance();
  }

  // Records a success as its body and a failure as "failed: " plus the error text. The callback
  // holds replies by reference, so the vector must outlive the handle; tests declare it first. The
  // result must be kept, because a discarded handle cancels the request at once.
  HttpRequestHandle get(const std::string& url, std::vector<std::string>& replies) {
    HttpRequest request;
    request.url = url;
    return client->send(request, [&replies](const HttpResponse& reply) {
      replies.push_back(reply.succeeded ? std::string(reply.body.begin(), reply.body.end())
                                        : "failed: " + reply.errorBuffer);
    });
  }
  // Takes the largest key of an ordered map, so it relies on ids growing with each send. At least
  // one request must have been started.
  uint64_t lastId() const { return log.started.rbegin()->first; }

  ScriptedTransport::Log log;
  ScriptedTransport* transport = nullptr;
  std::unique_ptr<HttpClient> client;
};

// Completing a request only queues its reply. Until delivery the callback has not run and the
// handle still counts as pending, so callers never see their callback run inside the transport's
// completion.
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
  // One frame is enough, with no call to deliverReplies by the test.
  Director::getInstance()->mainLoop(1.0 / 60);
  EXPECT_EQ(replies.size(), 1u);
}

TEST_F(HttpClientTest, CompletionFromAnotherThreadIsDeliveredOnTheCaller) {
  std::vector<std::string> replies;
  HttpRequestHandle handle = get("https://feed.test/a", replies);
  const uint64_t id = lastId();
  std::thread worker([&] { transport->complete(id, ScriptedTransport::ok("threaded")); });
  // Joining first guarantees that the reply is queued before delivery. The callback then runs on
  // this thread, so replies needs no lock.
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
    // The log keeps growing across the cases, so each one is judged by the difference.
    const size_t startedBefore = log.started.size();
    HttpRequestHandle handle = get(c.url, replies);
    EXPECT_EQ(log.started.size() - startedBefore, c.sent ? 1u : 0u) << c.url;
    client->deliverReplies();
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
  // A transfer may still complete after it was cancelled, so the client has to ignore a completion
  // whose handle is gone.
  transport->complete(id, ScriptedTransport::ok("late"));
  client->deliverReplies();
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, ReplacingAHandleCancelsTheOldRequestOnly) {
  std::vector<std::string> replies;
  HttpRequestHandle handle = get("http://feed.test/first", replies);
  const uint64_t first = lastId();
  // The right side runs first, so the second request is already started when the assignment
  // cancels the first. Both completions then come in, and only the second may be delivered.
  handle = get("http://feed.test/second", replies);
  const uint64_t second = lastId();
  EXPECT_EQ(log.cancelled, std::vector<uint64_t>{first});
  transport->complete(first, ScriptedTransport::ok("first"));
  transport->complete(second, ScriptedTransport::ok("second"));
  client->deliverReplies();
  EXPECT_EQ(replies, std::vector<std::string>{"second"});
}

// Both replies are queued before delivery starts, and the first callback cancels the second
// request. The client must therefore check that a request is still wanted just before each
// callback, not once for the whole batch.
TEST_F(HttpClientTest, CallbackMayCancelAnotherReplyOfTheSameBatch) {
  std::vector<std::string> replies;
  // Declared ahead of the first request so that its callback can capture it; it is filled in only
  // after that request is sent.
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
  handle.cancel();
  // Shutting down the transport ended the transfer, so a later cancel on the handle has no client
  // to reach and records nothing.
  EXPECT_TRUE(log.cancelled.empty());
}

TEST_F(HttpClientTest, RequestCarriesItsLimits) {
  HttpRequest request;
  request.url = "http://feed.test/image.png";
  request.limits.maxBodyBytes = HttpLimits::kImageBytes;
  HttpRequestHandle handle = client->send(request, nullptr);
  // 8 << 20 is 8,388,608 bytes. The redirect limit of 5 is the default, as the test sets only the
  // body size.
  EXPECT_EQ(log.started.at(lastId()).limits.maxBodyBytes, size_t{8} << 20);
  EXPECT_EQ(log.started.at(lastId()).limits.maxRedirects, 5);
}

TEST_F(HttpClientTest, HttpsOnlyRequestsGoToOtherMachinesOverHttpsAlone) {
  struct Case {
    const char* url;
    const char* refusal;  // "" when sent
  };
  const char* plain = "only https is fetched from other machines";
  const Case cases[] = {{"https://cdn.example/a", ""},
                        {"HTTPS://cdn.example/a", ""},
                        {"http://cdn.example/a", plain},
                        {"http://127.0.0.1:8765/a", ""},
                        {"http://127.9.0.1/a", ""},
                        {"http://localhost:9/a", ""},
                        {"http://[::1]:80/a", ""},
                        {"http://127.0.0.1.evil.example/a", plain},
                        {"http://127.0.0.1@evil.example/a", plain},
                        {"http://evil.example/?x=http://127.0.0.1/", plain}};
  for (const Case& c : cases) {
    HttpRequest request;
    request.url = c.url;
    request.httpsOnly = true;
    EXPECT_EQ(HttpClient::refusalOf(request), c.refusal) << c.url;
    // Without the flag the same URLs all pass, which shows that the refusals above come from
    // httpsOnly alone.
    request.httpsOnly = false;
    EXPECT_EQ(HttpClient::refusalOf(request), "") << c.url;
  }
}

TEST_F(HttpClientTest, HeadersThatCouldSmuggleInOthersAreRefused) {
  struct Case {
    HttpHeader header;
    bool sent;
  };
  // A carriage return and line feed in a value would end the header and begin another, so control
  // characters are refused, with tab as the exception. Names may not be empty or contain a space
  // or colon. The value with a NUL is built with its length, because a plain literal would stop at
  // the "a".
  const Case cases[] = {{{"If-None-Match", "\"abc\""}, true},
                        {{"If-Modified-Since", "Mon, 04 Jan 2027 15:00:00 GMT"}, true},
                        {{"X-Tab", "a\tb"}, true},
                        {{"If-None-Match", "\"a\"\r\nX-Evil: 1"}, false},
                        {{"If-None-Match", std::string("a\0b", 3)}, false},
                        {{"If None Match", "x"}, false},
                        {{"If-None-Match:", "x"}, false},
                        {{"", "x"}, false}};
  for (const Case& c : cases) {
    std::vector<std::string> replies;
    HttpRequest request;
    request.url = "http://feed.test/a";
    request.headers = {c.header};
    const size_t startedBefore = log.started.size();
    HttpRequestHandle handle = client->send(
        request, [&replies](const HttpResponse& reply) { replies.push_back(reply.errorBuffer); });
    EXPECT_EQ(log.started.size() - startedBefore, c.sent ? 1u : 0u) << c.header.name;
    client->deliverReplies();
    if (c.sent) {
      // Reaching the transport is not enough: the headers must arrive there unchanged. lastId is
      // this case's request, since the count above has just grown.
      EXPECT_EQ(log.started.at(lastId()).headers, request.headers) << c.header.name;
    } else {
      ASSERT_EQ(replies.size(), 1u) << c.header.name;
      EXPECT_EQ(replies[0], "request header refused: " + c.header.name);
    }
  }
}

// Either conditional header, in any letter case, makes 304 acceptable, because the caller then
// holds a copy to fall back on. It does not open up the other redirect codes: 302 stays a failure.
TEST(HttpRequestTest, A304AnswersOnlyAConditionalRequest) {
  HttpRequest plain;
  EXPECT_TRUE(plain.acceptsStatus(200));
  EXPECT_TRUE(plain.acceptsStatus(204));
  EXPECT_FALSE(plain.acceptsStatus(304));
  EXPECT_FALSE(plain.acceptsStatus(404));
  for (const char* name : {"If-None-Match", "if-modified-since"}) {
    HttpRequest conditional;
    conditional.headers = {{name, "x"}};
    EXPECT_TRUE(conditional.isConditional()) << name;
    EXPECT_TRUE(conditional.acceptsStatus(304)) << name;
    EXPECT_FALSE(conditional.acceptsStatus(302)) << name;
  }
}

TEST_F(HttpClientTest, A304IsAnAnswerToAConditionalRequestAndAFailureOtherwise) {
  std::vector<HttpResponse> replies;
  auto keep = [&replies](const HttpResponse& reply) { replies.push_back(reply); };
  HttpRequest request;
  request.url = "http://feed.test/a";
  HttpRequestHandle plain = client->send(request, keep);
  // Answered before the second send, because lastId moves on to the newest request. Both replies
  // then wait for the single delivery below and arrive in the order they were completed.
  transport->answer(lastId(), 304);
  request.headers = {{"If-None-Match", "\"1\""}};
  HttpRequestHandle conditional = client->send(request, keep);
  transport->answer(lastId(), 304, "", {{"ETag", "\"1\""}});
  client->deliverReplies();
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_FALSE(replies[0].succeeded);
  EXPECT_EQ(replies[0].errorBuffer, "HTTP status 304");
  EXPECT_TRUE(replies[1].notModified());
  EXPECT_EQ(replies[1].header("etag"), "\"1\"");
}

// Where a name occurs twice the first one wins, so "etag" finds "1" and not "2". A header that is
// absent gives a result that tests as false, which differs from one present with an empty value.
TEST(HttpRequestTest, HeadersAreFoundWhateverTheirCase) {
  HttpResponse response;
  response.headers = {{"ETag", "\"1\""}, {"cache-control", "max-age=60"}, {"etag", "\"2\""}};
  EXPECT_EQ(response.header("etag"), "\"1\"");
  EXPECT_EQ(response.header("Cache-Control"), "max-age=60");
  EXPECT_FALSE(response.header("Last-Modified"));
}

// The host comes back without user part, port, path, query or fragment, while an IPv6 address
// keeps its brackets. Text with no scheme gives an empty host, which is not loopback.
TEST(UrlHostTest, HostOfAUrl) {
  struct Case {
    const char* url;
    const char* host;
  };
  const Case cases[] = {{"https://cdn.example/a/b", "cdn.example"},
                        {"http://127.0.0.1:8765/x", "127.0.0.1"},
                        {"http://user:pw@h.example:1/x", "h.example"},
                        {"http://[::1]:80/x", "[::1]"},
                        {"http://h.example?q=1", "h.example"},
                        {"http://h.example#f", "h.example"},
                        {"no scheme", ""}};
  for (const Case& c : cases) EXPECT_EQ(urlHost(c.url), c.host) << c.url;
  for (const char* loopback : {"localhost", "LocalHost", "127.0.0.1", "127.255.255.254", "[::1]"}) {
    EXPECT_TRUE(isLoopbackHost(loopback)) << loopback;
  }
  // An address must have exactly four decimal parts, each at most 255, and begin with 127. So
  // three or five parts, 256, a trailing letter and a hexadecimal part all fail, and "localhost"
  // must be the whole name.
  for (const char* other : {"128.0.0.1", "127.0.0", "127.0.0.1.5", "127.0.0.256", "127.0.0.1x",
                            "localhost.example", "[::2]", "", "0x7f.0.0.1"}) {
    EXPECT_FALSE(isLoopbackHost(other)) << other;
  }
}

}  // namespace
}  // namespace engine::testing
