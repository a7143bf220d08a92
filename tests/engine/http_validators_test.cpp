#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/HttpValidators.h"

namespace engine {
namespace {

HttpResponse replyWith(std::vector<HttpHeader> headers) {
  HttpResponse reply;
  reply.succeeded = true;
  reply.responseCode = 200;
  reply.headers = std::move(headers);
  return reply;
}

std::span<const uint8_t> bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(HttpValidatorsTest, CacheControlFreshness) {
  const struct {
    const char* value;
    std::optional<int64_t> maxAge;
    bool noStore;
  } cases[] = {{"max-age=300", 300, false},
               {"public, max-age=86400", 86400, false},
               {"MAX-AGE = 60 , public", 60, false},
               {"max-age=\"120\"", 120, false},
               {"no-cache, max-age=600", 0, false},
               {"max-age=99999999999999999999", int64_t{1} << 31, false},
               {"max-age=-5", std::nullopt, false},
               {"max-age=12abc", std::nullopt, false},
               {"s-maxage=600", std::nullopt, false},
               {"no-store", std::nullopt, true},
               {"private, No-Store", std::nullopt, true},
               {"", std::nullopt, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(cacheControlMaxAge(c.value), c.maxAge) << c.value;
    EXPECT_EQ(cacheControlForbidsStoring(c.value), c.noStore) << c.value;
  }
}

TEST(HttpValidatorsTest, AReplyKeepsWhatLetsItBeReused) {
  const std::string body = "{}";
  const auto tagged = HttpValidators::fromReply(
      "http://a/x", replyWith({{"ETag", "\"1\""}, {"Cache-Control", "max-age=60"}, {"Age", "20"}}),
      bytes(body), 1000);
  ASSERT_TRUE(tagged);
  EXPECT_EQ(tagged->conditionalHeaders(), (std::vector<HttpHeader>{{"If-None-Match", "\"1\""}}));
  EXPECT_EQ(tagged->storedAt, 980);  // made 20 s before it arrived
  EXPECT_TRUE(tagged->isFresh(1039));
  EXPECT_FALSE(tagged->isFresh(1040));
  EXPECT_FALSE(tagged->isFresh(979));  // a clock set back makes it stale, not fresh for longer
  EXPECT_TRUE(tagged->describes(bytes(body)));
  EXPECT_FALSE(tagged->describes(bytes("{ }")));

  const auto dated = HttpValidators::fromReply(
      "http://a/x", replyWith({{"Last-Modified", "Mon, 04 Jan 2027 15:00:00 GMT"}}), bytes(body),
      0);
  ASSERT_TRUE(dated);
  EXPECT_EQ(dated->conditionalHeaders(),
            (std::vector<HttpHeader>{{"If-Modified-Since", "Mon, 04 Jan 2027 15:00:00 GMT"}}));
  EXPECT_FALSE(dated->isFresh(0));

  EXPECT_FALSE(HttpValidators::fromReply("http://a/x", replyWith({}), bytes(body), 0));
  EXPECT_FALSE(HttpValidators::fromReply(
      "http://a/x", replyWith({{"ETag", "\"1\""}, {"Cache-Control", "no-store"}}), bytes(body), 0));
  const auto olderThanItsAge = HttpValidators::fromReply(
      "http://a/x", replyWith({{"Cache-Control", "max-age=60"}, {"Age", "90"}}), bytes(body), 1000);
  ASSERT_TRUE(olderThanItsAge);
  EXPECT_FALSE(olderThanItsAge->isFresh(1000));
}

TEST(HttpValidatorsTest, A304RefreshesWhatItCarries) {
  const std::string body = "{}";
  const auto kept = HttpValidators::fromReply(
      "http://a/x",
      replyWith({{"ETag", "\"1\""}, {"Last-Modified", "d1"}, {"Cache-Control", "max-age=60"}}),
      bytes(body), 1000);
  ASSERT_TRUE(kept);
  HttpResponse notModified = replyWith({{"ETag", "\"2\""}, {"Cache-Control", "max-age=120"}});
  notModified.responseCode = 304;
  const HttpValidators refreshed = kept->refreshedBy(notModified, 5000);
  EXPECT_EQ(refreshed.etag, "\"2\"");
  EXPECT_EQ(refreshed.lastModified, "d1");
  EXPECT_EQ(refreshed.storedAt, 5000);
  EXPECT_EQ(refreshed.maxAgeSeconds, 120);
  EXPECT_TRUE(refreshed.describes(bytes(body)));
}

// A validator the client could not send back (it refuses header values with control characters)
// would keep its document from ever being asked for again: such a one is not kept.
TEST(HttpValidatorsTest, AValidatorWithAControlCharacterIsNotKept) {
  const std::string body = "{}";
  for (const std::string bad : {"\"a\x7f\"", "\"a\x01\"", "\"a\tb\""}) {
    const auto kept = HttpValidators::fromReply(
        "http://a/x", replyWith({{"ETag", bad}, {"Last-Modified", "d1"}}), bytes(body), 0);
    ASSERT_TRUE(kept) << bad;
    EXPECT_EQ(kept->conditionalHeaders(), (std::vector<HttpHeader>{{"If-Modified-Since", "d1"}}))
        << bad;
    EXPECT_FALSE(
        HttpValidators::fromReply("http://a/x", replyWith({{"ETag", bad}}), bytes(body), 0))
        << bad;

    HttpResponse notModified = replyWith({{"ETag", "\"1\""}, {"Last-Modified", bad}});
    notModified.responseCode = 304;
    const HttpValidators refreshed = kept->refreshedBy(notModified, 5);
    EXPECT_EQ(refreshed.etag, "\"1\"") << bad;
    EXPECT_EQ(refreshed.lastModified, "d1") << bad;

    HttpValidators tampered = *kept;
    tampered.etag = bad;
    const std::string text = tampered.toJson();
    std::string error;
    EXPECT_FALSE(HttpValidators::parse(bytes(text), error)) << bad;
  }
}

TEST(HttpValidatorsTest, StoredTextReadsBackAndAnythingElseIsRefused) {
  const auto kept = HttpValidators::fromReply(
      "http://a/x?q=\"1\"", replyWith({{"ETag", "W/\"a\\\"b\""}, {"Cache-Control", "max-age=9"}}),
      bytes("body"), 77);
  ASSERT_TRUE(kept);
  const std::string text = kept->toJson();
  std::string error;
  const auto back = HttpValidators::parse(bytes(text), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->toJson(), text);

  for (const char* bad : {"", "{", "[]", R"({"url": "u"})",
                          R"({"url":"u","etag":"\r\nX: 1","lastModified":"","storedAt":0,)"
                          R"("maxAge":0,"bodyBytes":0,"bodyHash":""})",
                          R"({"url":"u","etag":"","lastModified":"","storedAt":"0",)"
                          R"("maxAge":0,"bodyBytes":0,"bodyHash":""})"}) {
    EXPECT_FALSE(HttpValidators::parse(bytes(bad), error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace engine
