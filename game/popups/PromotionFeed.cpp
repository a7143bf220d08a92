/*
 * Fetches promotion documents and pictures with as few requests as it can, and holds the steps
 * around them: cache files, textures and links. A document request passes a refusal check, a wait
 * after earlier failures and a freshness check; if a stale copy is cached, it then goes out as a
 * conditional request. A picture request does the same without the wait. They differ in who stores
 * the result: requestImage() saves the bytes itself, while requestDocument() leaves that to
 * onReply and afterwards checks the file.
 */
#include "game/popups/PromotionFeed.h"

#include <chrono>
#include <set>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/DownloadedImage.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/UrlHost.h"
#include "game/config/BuildConfig.h"
#include "game/popups/PromotionFeedCache.h"
#include "game/popups/PromotionFeedDocument.h"
#include "game/popups/PromotionFeedRetry.h"
#include "game/shell/AdmobHelper.h"
#include "game/shell/LeaveGame.h"

namespace game::feed {
namespace {

engine::HttpRequest makeRequest(std::string url, const char* tag, size_t maxBodyBytes) {
  engine::HttpRequest request;
  request.url = std::move(url);
  request.tag = tag;
  request.limits.maxBodyBytes = maxBodyBytes;
  request.limits.lowSpeedSeconds = settings().lowSpeedSeconds;
  request.limits.totalSeconds = settings().totalSeconds;
  request.httpsOnly = settings().httpsOnly;
  return request;
}

// On null both request functions return an empty handle, and onReply is not called.
engine::HttpClient* clientFor(const std::string& url) {
  engine::HttpClient* client = engine::HttpClient::current();
  if (!client) {
    engine::Log::info("promotion feed: no network client, %s not requested", url.c_str());
  }
  return client;
}

// Why the request may not go out, or empty, with a log line: for a host refused only for plain
// http, one line per host and run (a release build's every request to it says the same); for
// anything else (a document naming no URL at all), each time, as other bad input is.
std::string refusal(const engine::HttpRequest& request) {
  std::string why = engine::HttpClient::refusalOf(request);
  if (why.empty()) return why;
  // Asking again without demanding https tells the cases apart: if this copy passes, the scheme
  // was the sole reason.
  engine::HttpRequest anyScheme = request;
  anyScheme.httpsOnly = false;
  const bool plainHttpOnly = engine::HttpClient::refusalOf(anyScheme).empty();
  static std::set<std::string> reported;
  const std::string host(engine::urlHost(request.url));
  // insert() is reached only for plain-http refusals and is true for the first from a host, so
  // other refusals never fill the set.
  if (!plainHttpOnly || reported.insert(host).second) {
    engine::Log::warning("promotion feed: %s refused (%s)", request.url.c_str(), why.c_str());
  }
  return why;
}

// Made to look like a server's "not modified", so a copy still fresh and one just confirmed take
// the same path in the caller. It carries no body.
engine::HttpResponse answeredFromCache(const char* tag) {
  engine::HttpResponse reply;
  reply.succeeded = true;
  reply.responseCode = engine::HttpResponse::kNotModified;
  reply.tag = tag;
  return reply;
}

}  // namespace

// One object for the whole run, handed out by reference: a change to it applies to requests made
// afterwards.
FeedSettings& settings() {
  static FeedSettings current{.host = config::kFeedHost};
  return current;
}

int64_t wallClockNow() {
  // A clock set here must count in seconds since the epoch, as the system clock below does,
  // because stored times are compared with it.
  if (settings().wallClock) return settings().wallClock();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

engine::HttpRequestHandle requestDocument(const char* path, const char* tag, const char* cacheFile,
                                          ReplyCallback onReply) {
  engine::HttpRequest request =
      makeRequest(settings().host + path, tag, engine::HttpLimits::kDocumentBytes);
  engine::HttpClient* client = clientFor(request.url);
  if (!client) return {};
  if (std::string why = refusal(request); !why.empty()) {
    // A refusal reaches onReply as a failed reply but is not recorded as a failed attempt, so it
    // does not lengthen the wait.
    return client->answer(request.url, engine::HttpResponse::failure(std::move(why), tag),
                          std::move(onReply));
  }
  const int64_t now = wallClockNow();
  if (const RetryWait wait = retryWait(cacheFile, now); wait.seconds > 0) {
    const std::string why = "not asked again for " + std::to_string(wait.seconds) + " s after " +
                            std::to_string(wait.failures) + " failed attempt(s)";
    engine::Log::info("promotion feed: %s %s", request.url.c_str(), why.c_str());
    return client->answer(request.url, engine::HttpResponse::failure(why, tag), std::move(onReply));
  }
  const std::string cachePath = writablePathFor(cacheFile);
  std::optional<CachedCopy> cached = cachedCopy(cachePath, request.url);
  if (cached && cached->validators.isFresh(now)) {
    // For a copy stored at 1000 with a maximum age of 600, the log at 1300 says 300 s more.
    engine::Log::info("promotion feed: %s fresh for %lld s more, not requested", cacheFile,
                      static_cast<long long>(cached->validators.storedAt +
                                             cached->validators.maxAgeSeconds - now));
    return client->answer(request.url, answeredFromCache(tag), std::move(onReply));
  }
  std::optional<engine::HttpValidators> validators;
  if (cached) {
    // The headers are built before the next line moves the validators out of cached.
    request.headers = cached->validators.conditionalHeaders();
    validators = std::move(cached->validators);
  }
  // The callback outlives this call, so it holds its own copies; cacheFile is a bare pointer and
  // is turned into a string.
  return client->send(request, [url = request.url, file = std::string(cacheFile), cachePath,
                                validators,
                                onReply = std::move(onReply)](const engine::HttpResponse& reply) {
    const int64_t now = wallClockNow();
    if (!reply.succeeded) {
      const RetryWait wait = recordFailure(file, now);
      engine::Log::info("promotion feed: %s failed %d time(s) in a row, not asked again for %lld s",
                        file.c_str(), wait.failures, static_cast<long long>(wait.seconds));
      onReply(reply);
      return;
    }
    // Recorded before the replies are told apart, so "not modified" ends a row of failures just as
    // a full document does.
    recordSuccess(file);
    if (reply.notModified()) {
      if (validators) keepRefreshedValidators(cachePath, *validators, reply, now);
      onReply(reply);
      return;
    }
    // Has to run before the check below, since onReply is what writes the file read back there.
    onReply(reply);
    // Kept only once the fetcher has stored this very body as the cache file.
    const auto fresh = engine::HttpValidators::fromReply(url, reply, reply.body, now);
    if (!fresh) return;
    const auto stored = engine::Director::getInstance()->getFileUtils().readFile(cachePath);
    // If onReply kept the old file, say because the body was no JSON object, the new validators
    // are dropped. Kept beside other bytes, they would let a later "not modified" confirm the
    // wrong document.
    if (stored && fresh->describes(*stored)) keepValidators(cachePath, *fresh);
  });
}

// A picture comes to onReply in the reply's body, whether from the cache or the network, so the
// caller needs no file.
engine::HttpRequestHandle requestImage(const std::string& url, ReplyCallback onReply) {
  engine::Log::info("%s", url.c_str());
  engine::HttpRequest request = makeRequest(url, "", engine::HttpLimits::kImageBytes);
  engine::HttpClient* client = clientFor(url);
  if (!client) return {};
  if (std::string why = refusal(request); !why.empty()) {
    return client->answer(url, engine::HttpResponse::failure(std::move(why), ""),
                          std::move(onReply));
  }
  const int64_t now = wallClockNow();
  const std::string cachePath = pictureCachePath(url);
  std::optional<CachedCopy> cached = cachedCopy(cachePath, url);
  if (cached && cached->validators.isFresh(now)) {
    engine::HttpResponse reply = answeredFromCache("");
    reply.body = std::move(cached->bytes);
    return client->answer(url, std::move(reply), std::move(onReply));
  }
  if (cached) request.headers = cached->validators.conditionalHeaders();
  return client->send(request, [url, cachePath, cached = std::move(cached),
                                onReply = std::move(onReply)](const engine::HttpResponse& reply) {
    const int64_t now = wallClockNow();
    if (reply.notModified() && cached) {
      keepRefreshedValidators(cachePath, cached->validators, reply, now);
      // The reply is const and "not modified" brings no picture, so a copy of it is filled with
      // the cached bytes.
      engine::HttpResponse withBytes = reply;
      withBytes.body = cached->bytes;
      onReply(withBytes);
      return;
    }
    if (reply.succeeded) {
      // Without validators from the reply the picture still goes to onReply but is not cached.
      if (const auto validators = engine::HttpValidators::fromReply(url, reply, reply.body, now)) {
        keepPicture(url, reply.body, *validators);
      }
    }
    onReply(reply);
  });
}

void logDocumentFailure(const engine::HttpResponse& reply) {
  engine::Log::info("onHttpRequestCompleted - Response code: %lu",
                    static_cast<unsigned long>(reply.responseCode));
  engine::Log::info("onHttpRequestCompleted - Response failed");
  engine::Log::info("onHttpRequestCompleted - Error buffer: %s", reply.errorBuffer.c_str());
}

std::string writablePathFor(const std::string& fileName) {
  return engine::Director::getInstance()->getFileUtils().writablePath() + fileName;
}

// fullPath is set whatever the result, so after false the caller can still read the older cache
// there.
bool writeFileFromRequest(const engine::HttpResponse& reply, const char* fileName,
                          std::string& fullPath) {
  fullPath = writablePathFor(fileName);
  // Comes before the JSON check, which a reply without a body would fail.
  if (reply.notModified()) return true;  // the file is current
  const std::span<const uint8_t> body = reply.body;
  // A document that is not a JSON object would only replace a good cache with a useless one.
  if (!isJsonObject(body)) {
    engine::Log::warning("promotion feed: %s is not a JSON object (%zu bytes); cache kept",
                         fileName, body.size());
    return false;
  }
  return engine::FileUtils::writeFileAtomically(fullPath, body);
}

std::optional<std::vector<uint8_t>> readCacheFile(const std::string& fullPath) {
  auto bytes = engine::Director::getInstance()->getFileUtils().readFile(fullPath);
  if (!bytes) engine::Log::warning("promotion feed: cannot read %s", fullPath.c_str());
  return bytes;
}

engine::RefPtr<engine::Texture> textureFromBytes(std::span<const uint8_t> bytes,
                                                 const std::string& nameForLog) {
  return engine::textureFromDownloadedBytes(bytes, nameForLog);
}

void openFeedLink(const std::string& link) {
  if (!engine::PlatformServices::isAllowedLink(link)) {
    engine::Log::warning("promotion feed: link refused: %s", link.c_str());
    return;
  }
  // The link is captured as a string of its own, so the text behind c_str() is still there when
  // the callback runs.
  links::leaveGame([link] { AdmobHelper::showMoreApps(link.c_str()); });
}

void resumeSceneUpdates() { engine::Director::getInstance()->startAnimation(); }

}  // namespace game::feed
