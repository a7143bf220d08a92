/*
 * Holds the plumbing that the promotion pop-ups share: sending requests, keeping documents on disk
 * and handing links over. Both request functions go through send(), which applies the size and
 * time limits and copes with a missing network client. A reply comes back through the caller's
 * callback; from there the caller can store the body with writeFileFromRequest() and read it again
 * with readCacheFile(). Links take a path of their own, checked in openFeedLink() before the game
 * is left.
 */
#include "game/popups/PromotionFeed.h"

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/DownloadedImage.h"
#include "engine/services/PlatformServices.h"
#include "game/config/BuildConfig.h"
#include "game/popups/PromotionFeedDocument.h"
#include "game/shell/AdmobHelper.h"
#include "game/shell/LeaveGame.h"

namespace game::feed {
namespace {

// With no client the callback is dropped without being called, so a caller cannot count on a reply
// to each request; the empty handle is the only sign.
engine::HttpRequestHandle send(std::string url, const char* tag, size_t maxBodyBytes,
                               ReplyCallback onReply) {
  engine::HttpClient* client = engine::HttpClient::current();
  if (!client) {
    engine::Log::info("promotion feed: no network client, %s not requested", url.c_str());
    return {};
  }
  engine::HttpRequest request;
  request.url = std::move(url);
  request.tag = tag;
  request.limits.maxBodyBytes = maxBodyBytes;
  // The limits are read for each request, so a change to settings() applies from the next one on.
  request.limits.lowSpeedSeconds = settings().lowSpeedSeconds;
  request.limits.totalSeconds = settings().totalSeconds;
  return client->send(std::move(request), std::move(onReply));
}

}  // namespace

FeedSettings& settings() {
  // Only the host is given here; the two waits keep the defaults of FeedSettings. Callers get a
  // reference to this one object and change it in place.
  static FeedSettings current{.host = config::kFeedHost};
  return current;
}

engine::HttpRequestHandle requestDocument(const char* path, const char* tag,
                                          ReplyCallback onReply) {
  // Host and path are joined as they stand; the path constants bring the leading slash.
  return send(settings().host + path, tag, engine::HttpLimits::kDocumentBytes, std::move(onReply));
}

engine::HttpRequestHandle requestImage(const std::string& url, ReplyCallback onReply) {
  engine::Log::info("%s", url.c_str());
  // An image URL is used whole, without the configured host, and gets the image size limit instead
  // of the document one.
  return send(url, "", engine::HttpLimits::kImageBytes, std::move(onReply));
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

bool writeFileFromRequest(std::span<const uint8_t> body, const char* fileName,
                          std::string& fullPath) {
  // Set before the body is checked, so the caller has the path of the older cache even when false
  // is returned.
  fullPath = writablePathFor(fileName);
  // A document that is not a JSON object would only replace a good cache with a useless one.
  if (!isJsonObject(body)) {
    engine::Log::warning("promotion feed: %s is not a JSON object (%zu bytes); cache kept",
                         fileName, body.size());
    return false;
  }
  return engine::FileUtils::writeFileAtomically(fullPath, body);
}

std::optional<std::vector<uint8_t>> readCacheFile(const std::string& fullPath) {
  // A failed read passes on as an empty optional, which differs from a file that was read but
  // holds no bytes.
  auto bytes = engine::Director::getInstance()->getFileUtils().readFile(fullPath);
  if (!bytes) engine::Log::warning("promotion feed: cannot read %s", fullPath.c_str());
  return bytes;
}

engine::RefPtr<engine::Texture> textureFromBytes(std::span<const uint8_t> bytes,
                                                 const std::string& nameForLog) {
  return engine::textureFromDownloadedBytes(bytes, nameForLog);
}

void openFeedLink(const std::string& link) {
  // Checked before leaveGame(), so a refused link changes nothing on screen and the player stays
  // in the game.
  if (!engine::PlatformServices::isAllowedLink(link)) {
    engine::Log::warning("promotion feed: link refused: %s", link.c_str());
    return;
  }
  // Captures a copy of the string, because the callback must not depend on the caller's reference;
  // c_str() then points into that copy while showMoreApps runs.
  links::leaveGame([link] { AdmobHelper::showMoreApps(link.c_str()); });
}

void resumeSceneUpdates() { engine::Director::getInstance()->startAnimation(); }

}  // namespace game::feed
