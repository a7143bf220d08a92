// The libcurl transport against the local feed server: what a hostile or broken server can do,
// shutting down with transfers in flight or while libcurl is still loading, and a libcurl that
// cannot be opened.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

#include "engine/backend/curl/CurlLibrary.h"
#include "engine/backend/curl/CurlTransport.h"
#include "engine/director/Director.h"
#include "engine/services/HttpClient.h"
#include "tools/feedserver/FeedServer.h"

namespace feedtest {
namespace {

using feedserver::FeedFault;
using feedserver::FeedServer;

// The fault cases below spell these limits out in their expected error texts, 1048576 and 8388608
// bytes, so a changed limit needs a changed text there.
constexpr size_t kDocument = engine::HttpLimits::kDocumentBytes;
constexpr size_t kImage = engine::HttpLimits::kImageBytes;

// Gives each test its own feed server and a client on the real transport. A test sends with get,
// which keeps the answer in reply, and then calls waitForReply, which delivers replies until one
// is there. There is only one reply slot, so with several requests under way the last answer
// delivered is the one seen.
class CurlTransportTest : public ::testing::Test {
 protected:
  CurlTransportTest()
      : server(FeedServer::start(
            {.root = (std::filesystem::path(NUMBERS_ASSETS_DIR) / "feed_sample").string()})),
        client(std::make_unique<engine::HttpClient>(engine::CurlTransport::create())) {}
  ~CurlTransportTest() override {
    // The client goes first, while the server and the reply slot its callbacks write to still
    // exist. Left to the members' own destruction, reply would go before client, and both client
    // and server would outlive the director destroyed here.
    client.reset();
    server.reset();
    engine::Director::destroyInstance();
  }

  // Replaces the client made by the constructor, so it has to come before the first request of a
  // test. The new client is built before the old one is destroyed.
  void openLibraryWith(engine::CurlTransport::LibraryOpener opener) {
    client = std::make_unique<engine::HttpClient>(engine::CurlTransport::create(std::move(opener)));
  }

  // lowSpeedSeconds: how long a transfer may stall before it fails. Only the tests of stalls
  // shorten it: a second's pause of a busy machine would end any other transfer.
  engine::HttpRequestHandle get(const std::string& path, size_t maxBodyBytes,
                                double lowSpeedSeconds = engine::HttpLimits{}.lowSpeedSeconds,
                                std::vector<engine::HttpHeader> headers = {}) {
    // Without this, waitForReply would return at once with the answer to an earlier request.
    reply.reset();
    engine::HttpRequest request;
    request.url = server->baseUrl() + path;
    request.headers = std::move(headers);
    request.limits.maxBodyBytes = maxBodyBytes;
    request.limits.lowSpeedSeconds = lowSpeedSeconds;
    // Shorter than the 10 s of waitForReply, so a transfer that hangs comes back as a failed reply
    // with an error text and not as a bare timeout.
    request.limits.totalSeconds = 5;
    // The callback writes into the fixture, so it must not run once the fixture is gone; the
    // destructor sees to that by ending the client first.
    return client->send(request, [this](const engine::HttpResponse& r) { reply = r; });
  }

  // Delivers replies until one came or 10 s of real time passed.
  bool waitForReply() {
    // The steady clock does not jump when the system time is set.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!reply && std::chrono::steady_clock::now() < deadline) {
      client->deliverReplies();
      std::this_thread::yield();
    }
    // False means that the time ran out with no reply, and reply must not be read then.
    return reply.has_value();
  }

  std::unique_ptr<FeedServer> server;
  std::unique_ptr<engine::HttpClient> client;
  std::optional<engine::HttpResponse> reply;
};

TEST_F(CurlTransportTest, ServesTheDocumentWithItsOwnAddress) {
  auto handle = get(FeedServer::kBannerPath, engine::HttpLimits::kDocumentBytes);
  ASSERT_TRUE(waitForReply());
  EXPECT_TRUE(reply->succeeded) << reply->errorBuffer;
  EXPECT_EQ(reply->responseCode, 200);
  const std::string body(reply->body.begin(), reply->body.end());
  // The server's own address has to be in the document, or the picture links in it would not lead
  // back to this server.
  EXPECT_NE(body.find(server->baseUrl() + "/images/poster_landscape_1.png"), std::string::npos);
}

TEST_F(CurlTransportTest, ValidatorsComeBackAndAnUnchangedFileIsNotSentAgain) {
  const char* path = "/images/poster_landscape_1.png";
  auto first = get(path, kImage);
  ASSERT_TRUE(waitForReply());
  ASSERT_TRUE(reply->succeeded) << reply->errorBuffer;
  // Copied into strings because the next get clears the reply they come from. Asking for "etag"
  // here and "ETag" further down also shows that the case of a header name does not matter.
  const std::string etag(reply->header("etag").value_or(""));
  const std::string modified(reply->header("Last-Modified").value_or(""));
  EXPECT_EQ(etag.size(), 18u) << etag;
  EXPECT_TRUE(modified.ends_with(" GMT")) << modified;
  EXPECT_EQ(reply->header("Cache-Control"), "no-cache");
  EXPECT_EQ(reply->header("Access-Control-Expose-Headers"), "ETag");

  struct Case {
    const char* name;
    std::vector<engine::HttpHeader> headers;
    long status;
  };
  // A matching tag or an unchanged time gives 304. When both headers are sent, the tag alone
  // decides: the fourth case has the right time but a wrong tag and still gets the whole file.
  const Case cases[] = {
      {"same tag", {{"If-None-Match", etag}}, 304},
      {"same time", {{"If-Modified-Since", modified}}, 304},
      {"other tag", {{"If-None-Match", "\"0000000000000000\""}}, 200},
      {"tag decides over time", {{"If-None-Match", "\"x\""}, {"If-Modified-Since", modified}}, 200},
      {"earlier time", {{"If-Modified-Since", "Thu, 01 Jan 1970 00:00:01 GMT"}}, 200},
  };
  for (const Case& c : cases) {
    auto again = get(path, kImage, engine::HttpLimits{}.lowSpeedSeconds, c.headers);
    ASSERT_TRUE(waitForReply()) << c.name;
    // A 304 counts as success although its body is empty, so callers have to ask notModified
    // before they use the body.
    EXPECT_TRUE(reply->succeeded) << c.name << ": " << reply->errorBuffer;
    EXPECT_EQ(reply->responseCode, c.status) << c.name;
    EXPECT_EQ(reply->notModified(), c.status == 304) << c.name;
    EXPECT_EQ(reply->body.empty(), c.status == 304) << c.name;
    EXPECT_EQ(reply->header("ETag"), etag) << c.name;
  }
  const auto served = server->served();
  // The first plain request and the five cases, in the order sent; index 1 is therefore the "same
  // tag" case.
  ASSERT_EQ(served.size(), 6u);
  EXPECT_FALSE(served[0].conditional);
  EXPECT_GT(served[0].bodyBytes, 0u);
  EXPECT_TRUE(served[1].conditional);
  EXPECT_EQ(served[1].bodyBytes, 0u);
}

TEST_F(CurlTransportTest, TheFinalRepliesHeadersAreHandedBackNotARedirects) {
  auto handle = get("/redirect/2", kDocument);
  ASSERT_TRUE(waitForReply());
  ASSERT_TRUE(reply->succeeded) << reply->errorBuffer;
  // Each redirect on the way carries a Location header, so finding one here would mean that
  // headers of an earlier reply were kept.
  EXPECT_FALSE(reply->header("Location"));
  EXPECT_TRUE(reply->header("ETag"));
}

TEST_F(CurlTransportTest, HeadersPastTheirCapFailTheRequest) {
  reply.reset();
  engine::HttpRequest request;
  request.url = server->baseUrl() + FeedServer::kBannerPath;
  // Built by hand because get has no parameter for this cap. The number comes back in the expected
  // error text.
  request.limits.maxHeaderBytes = 64;
  auto handle = client->send(request, [this](const engine::HttpResponse& r) { reply = r; });
  ASSERT_TRUE(waitForReply());
  EXPECT_FALSE(reply->succeeded);
  EXPECT_EQ(reply->errorBuffer, "reply headers exceed 64 bytes");
}

TEST_F(CurlTransportTest, AnHttpsOnlyRequestFollowsNoRedirectToPlainHttp) {
  reply.reset();
  engine::HttpRequest request;
  request.url = server->baseUrl() + "/redirect/1";
  request.httpsOnly = true;  // loopback: the first request may be plain http, the redirect not
  auto handle = client->send(request, [this](const engine::HttpResponse& r) { reply = r; });
  ASSERT_TRUE(waitForReply());
  EXPECT_FALSE(reply->succeeded);
  // The status is that of the redirect itself, the last reply received, and the zero count below
  // shows that its target was never asked.
  EXPECT_EQ(reply->responseCode, 302);
  EXPECT_EQ(server->countRequests(FeedServer::kSingleGamePath), 0u);
}

// One fault, the request that meets it and the expected end. The status is the one received, so a
// transfer can fail with 200 when the trouble lies in its body.
struct FaultCase {
  const char* name;
  const char* path;
  FeedFault fault;
  size_t maxBodyBytes;
  bool succeeded;
  long status;
  const char* errorPart;  // must appear in the error text
};

// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter to the transport fixture, so every case runs with a server and client of its
// own and no fault carries over to the next.
class CurlFaultTest : public CurlTransportTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CurlFaultTest, EndsAsExpected) {
  const FaultCase& c = GetParam();
  server->setFault(c.path, c.fault);
  // These two faults send too little to finish, so their limit is cut to 1 s and they fail soon.
  // The other cases keep the default, which a short pause of the machine does not reach.
  const bool stalls = c.fault == FeedFault::Trickle || c.fault == FeedFault::Stall;
  auto handle = stalls ? get(c.path, c.maxBodyBytes, 1) : get(c.path, c.maxBodyBytes);
  ASSERT_TRUE(waitForReply()) << c.name;
  EXPECT_EQ(reply->succeeded, c.succeeded) << c.name << ": " << reply->errorBuffer;
  EXPECT_EQ(reply->responseCode, c.status) << c.name;
  EXPECT_NE(reply->errorBuffer.find(c.errorPart), std::string::npos)
      << c.name << ": " << reply->errorBuffer;
  // Bytes that came in before the failure are not handed out, so a cut or oversize reply cannot be
  // mistaken for a whole one.
  if (!c.succeeded) {
    EXPECT_TRUE(reply->body.empty()) << c.name;
  }
}

// The two oversize cases differ in the limit that the caller passes, 1 MiB for a document and 8
// MiB for a picture. Malformed JSON succeeds because the transport does not parse what it carries.
INSTANTIATE_TEST_SUITE_P(
    Faults, CurlFaultTest,
    ::testing::Values(FaultCase{"status500", FeedServer::kBannerPath, FeedFault::Status500,
                                kDocument, false, 500, "HTTP status 500"},
                      FaultCase{"missing", "/images/nothing.png", FeedFault::None, kImage, false,
                                404, "HTTP status 404"},
                      FaultCase{"redirect to file", FeedServer::kBannerPath,
                                FeedFault::RedirectToFile, kDocument, false, 302, "file"},
                      FaultCase{"oversize document", FeedServer::kBannerPath, FeedFault::Oversize,
                                kDocument, false, 200, "exceeds 1048576 bytes"},
                      FaultCase{"oversize image", "/images/icon_1.png", FeedFault::Oversize, kImage,
                                false, 200, "exceeds 8388608 bytes"},
                      FaultCase{"truncated", "/images/poster_landscape_1.png", FeedFault::Truncated,
                                kImage, false, 200, ""},
                      FaultCase{"trickle", FeedServer::kBannerPath, FeedFault::Trickle, kDocument,
                                false, 200, ""},
                      FaultCase{"stall", FeedServer::kBannerPath, FeedFault::Stall, kDocument,
                                false, 200, ""},
                      FaultCase{"malformed json is still bytes", FeedServer::kBannerPath,
                                FeedFault::MalformedJson, kDocument, true, 200, ""}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "redirect to
      // file" becomes "redirect_to_file". Two case names must not become equal this way, since
      // duplicate test names are refused.
      std::string name = info.param.name;
      for (char& c : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST_F(CurlTransportTest, FiveRedirectsAreFollowedASixthIsNot) {
  auto five = get("/redirect/5", kDocument);
  ASSERT_TRUE(waitForReply());
  EXPECT_TRUE(reply->succeeded) << reply->errorBuffer;
  // The chain ends at the single-game document, so its count tells whether the last redirect was
  // followed. It goes to 1 here and must still be 1 after the chain of six.
  EXPECT_EQ(server->countRequests(FeedServer::kSingleGamePath), 1u);

  auto six = get("/redirect/6", kDocument);
  ASSERT_TRUE(waitForReply());
  EXPECT_FALSE(reply->succeeded);
  EXPECT_NE(reply->errorBuffer.find("redirect"), std::string::npos) << reply->errorBuffer;
  EXPECT_EQ(server->countRequests(FeedServer::kSingleGamePath), 1u);
}

TEST_F(CurlTransportTest, ShutdownWithTransfersInFlightIsPromptAndDropsThem) {
  server->setFault(FeedServer::kBannerPath, FeedFault::Stall);
  server->setFault(FeedServer::kMoreGamesPath, FeedFault::Trickle);
  // Both keep the default stall limit, so that they are still running when the client goes.
  auto stalled = get(FeedServer::kBannerPath, kDocument);
  auto trickling = get(FeedServer::kMoreGamesPath, kDocument);
  // Both transfers have reached the server before the client goes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (server->requests().size() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  ASSERT_EQ(server->requests().size(), 2u);
  client.reset();
  EXPECT_FALSE(reply.has_value());
  // The handles outlive the client here, and asking one afterwards must give a plain no.
  EXPECT_FALSE(stalled.isPending());
}

TEST_F(CurlTransportTest, CancelledTransferNeverAnswers) {
  server->setFault(FeedServer::kBannerPath, FeedFault::Stall);
  auto handle = get(FeedServer::kBannerPath, kDocument);
  handle.cancel();
  server->releaseStalls();
  // That no answer comes cannot be waited for, so a second request supplies one. Both callbacks
  // write to the same slot, and the body shows which request answered.
  auto other = get(FeedServer::kSingleGamePath, kDocument);
  ASSERT_TRUE(waitForReply());
  const std::string body(reply->body.begin(), reply->body.end());
  EXPECT_NE(body.find("singlegame"), std::string::npos);
}

TEST_F(CurlTransportTest, UnusableLibraryFailsEveryRequestClearly) {
  openLibraryWith([]() -> const engine::CurlLibrary* { return nullptr; });
  // The first is queued before the worker finds out, the second is started after.
  for (int request = 0; request < 2; ++request) {
    auto handle = get(FeedServer::kBannerPath, kDocument);
    ASSERT_TRUE(waitForReply()) << request;
    EXPECT_FALSE(reply->succeeded) << request;
    EXPECT_EQ(reply->errorBuffer, "libcurl could not be set up") << request;
  }
  // Both requests failed before anything was sent.
  EXPECT_TRUE(server->requests().empty());
}

TEST_F(CurlTransportTest, ShutdownWhileLibcurlLoadsAnswersNothing) {
  // Two signals fix the order: loading tells the test that the opener has been entered, and
  // release lets the opener return. The opener may run only once, since setting the first promise
  // again would throw.
  std::promise<void> loading;
  std::promise<void> release;
  // Shared so that the opener can hold its own copy of the future; a plain future cannot be
  // copied.
  std::shared_future<void> released = release.get_future().share();
  openLibraryWith([&loading, released] {
    loading.set_value();
    released.wait();
    return engine::CurlLibrary::get();
  });
  server->setFault(FeedServer::kBannerPath, FeedFault::Stall);
  auto handle = get(FeedServer::kBannerPath, kDocument);
  // Only once the opener is running does the shutdown begin, so it meets a library that is still
  // loading.
  loading.get_future().wait();
  // Destroying the client may have to wait for the opener, which itself waits for release. On this
  // thread the two could block each other for good.
  std::thread stopper([this] { client.reset(); });
  release.set_value();
  // After the join the client is gone, so nothing can still write reply while it is read below.
  stopper.join();
  EXPECT_FALSE(reply.has_value());
}

// Stopped before its listening thread is under way, the server must still stop (a test that
// needs no request used to hang in its destructor now and then).
TEST(FeedServerTest, StopsRightAfterItStarts) {
  // Each round destroys its server right after the start. Whether the listening thread is under
  // way by then is a matter of timing, hence many rounds.
  for (int round = 0; round < 50; ++round) {
    auto server = FeedServer::start(
        {.root = (std::filesystem::path(NUMBERS_ASSETS_DIR) / "feed_sample").string()});
    ASSERT_TRUE(server);
  }
}

// The browser build reads the feed from another origin than its page's: every answer, documents,
// pictures and failures alike, must let it.
TEST(FeedServerTest, EveryAnswerAllowsAnyOrigin) {
  auto server = FeedServer::start(
      {.root = (std::filesystem::path(NUMBERS_ASSETS_DIR) / "feed_sample").string()});
  ASSERT_TRUE(server);
  // A plain client is used to see each answer as sent: it follows no redirects unless told to, so
  // "/redirect/1" is checked on the redirect itself.
  httplib::Client client("127.0.0.1", server->port());
  for (const char* path : {FeedServer::kBannerPath, "/no-such-file", "/redirect/1"}) {
    const httplib::Result result = client.Get(path);
    // True when an answer came, whatever its status, so the missing file passes here and has its
    // header checked too.
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), "*") << path;
  }
}

}  // namespace
}  // namespace feedtest
