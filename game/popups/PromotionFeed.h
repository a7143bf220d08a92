#pragma once
// What the three fetchers of the promotion feed (the poster pop-up, the more-games pop-up and the
// title screen's featured game) share: the service's address, the requests, the cache files in the
// writable folder, the log lines of a failed document, and the way feed links leave the app.
//
// Every fetcher keeps the handles of its requests as members, so a reply whose requester is gone
// is dropped by the HTTP client and never reaches freed memory; the shared globals (isSplash, the
// face selectors) only decide what the game does with a reply that does arrive.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/services/HttpClient.h"
#include "game/config/BuildConfig.h"

namespace game::feed {

inline constexpr const char* kBannerPath = "/webservice/api/banner/15";
inline constexpr const char* kMoreGamesPath = "/webservice/api/moregames/15";
inline constexpr const char* kSingleGamePath = "/webservice/api/singlegame/15";
inline constexpr const char* kBannerCache = "bannerFile.json";
inline constexpr const char* kMoreGamesCache = "moregame.json";
inline constexpr const char* kSingleGameCache = "singlegame.json";
inline constexpr const char* kDocumentTag = "GET test1";
inline constexpr int kPosterTurns = 5;
// A cache file shorter than this holds no document.
inline constexpr size_t kMinDocumentBytes = 3;

// Where the service is and how long a slow one is waited for. The front-end sets the host
// (--feed URL; empty: the feed is off and every request fails at once); tests shorten the waits
// and give the wall clock (Unix seconds) that freshness and retries are reckoned by.
struct FeedSettings {
  std::string host;
  double lowSpeedSeconds = 15;
  double totalSeconds = 60;
  // Every request of the feed, documents and the pictures they name, over https only (also on
  // redirects), except plain http to this machine. Refused requests fail at once, with one log
  // line per host and run.
  bool httpsOnly = config::kFeedHttpsOnly;
  std::function<int64_t()> wallClock;  // empty: the system's
};
FeedSettings& settings();
int64_t wallClockNow();

using ReplyCallback = engine::HttpClient::ReplyCallback;

// GET host + path for the document cached in cacheFile (PromotionFeedCache.h), conditional when
// the cache holds a copy with validators. The reply is a failure, a success with a new body for
// the fetcher to store (writeFileFromRequest), or notModified(): the cache file is current (the
// server said 304, or the copy is still within the max-age it came with, and nothing was sent).
// A document whose fetches failed waits before it is asked for again (PromotionFeedRetry.h);
// meanwhile its reply is a failure at once. Without an HTTP client (a front-end without
// network) nothing is sent: a log line and an empty handle.
engine::HttpRequestHandle requestDocument(const char* path, const char* tag, const char* cacheFile,
                                          ReplyCallback onReply);
// GET of an image URL named by a document, logged with "%s" first, through the picture cache:
// a successful reply always carries the picture's bytes, downloaded or kept from before (after
// a 304, or unasked while fresh).
engine::HttpRequestHandle requestImage(const std::string& url, ReplyCallback onReply);

// The three lines of a failed document reply.
void logDocumentFailure(const engine::HttpResponse& reply);

// Replaces the cache file fileName in the writable folder with the reply's body, atomically (a
// failed write leaves the previous file whole); a notModified() reply leaves the file as it is.
// fullPath receives the file's path either way. False with a log line when the body is not a
// JSON object (the old cache is kept) or cannot be written.
bool writeFileFromRequest(const engine::HttpResponse& reply, const char* fileName,
                          std::string& fullPath);
// The cache file's bytes, or nothing with a log line.
std::optional<std::vector<uint8_t>> readCacheFile(const std::string& fullPath);
// The writable folder's path for fileName.
std::string writablePathFor(const std::string& fileName);

// A texture from a downloaded or cached image, or null with a log line.
engine::RefPtr<engine::Texture> textureFromBytes(std::span<const uint8_t> bytes,
                                                 const std::string& nameForLog);

// Opens a store link from the feed through the host, if it is an http, https or market link;
// anything else is refused with a log line.
void openFeedLink(const std::string& link);

// Pop-ups never pause the screen under them; this only makes sure the frame loop runs.
void resumeSceneUpdates();

}  // namespace game::feed
