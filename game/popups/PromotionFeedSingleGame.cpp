/*
 * Fetches the featured game's document, stores it, copies its last entry into the shared game
 * state and then fetches that entry's icon for the owner's callback. Each step starts from the
 * reply to the one before, and a failure at any step ends the chain without calling the owner.
 */
#include "game/popups/PromotionFeedSingleGame.h"

#include "engine/base/Log.h"
#include "game/popups/PromotionFeed.h"
#include "game/popups/PromotionFeedDocument.h"
#include "game/shell/GameState.h"

namespace game {

namespace {
// The single-game document fills this entry of webStrIconURL1 and webStrMoregameURL1 only.
constexpr size_t kFeaturedEntry = 1;
}  // namespace

void PromotionFeedSingleGame::start(IconCallback onIcon) {
  onIcon_ = std::move(onIcon);
  // One handle serves both stages: the icon request later takes the place of the finished document
  // request.
  request_ =
      feed::requestDocument(feed::kSingleGamePath, "", feed::kSingleGameCache,
                            [this](const engine::HttpResponse& reply) { onDocumentReply(reply); });
}

void PromotionFeedSingleGame::onDocumentReply(const engine::HttpResponse& reply) {
  if (!reply.succeeded) {
    feed::logDocumentFailure(reply);
    return;
  }
  engine::Log::info("\n");
  writeFileFromRequest(reply, feed::kSingleGameCache);
}

void PromotionFeedSingleGame::writeFileFromRequest(const engine::HttpResponse& reply,
                                                   const char* fileName) {
  // Also true for a reply that says the cached file is current, so the stored copy is then applied
  // in the same way.
  if (!feed::writeFileFromRequest(reply, fileName, cachePath_)) return;
  loadDataWithRapidJson();
}

void PromotionFeedSingleGame::loadDataWithRapidJson() {
  const auto bytes = feed::readCacheFile(cachePath_);
  if (!bytes || bytes->size() < feed::kMinDocumentBytes) return;
  GameState& state = gameState();
  const auto entries = feed::parseSingleGame(*bytes, kFeedEntryCapacity);
  // Each pass overwrites the same slot, so of three entries the third remains. With no entries the
  // slot keeps what it held, and that URL is requested below.
  for (size_t i = 0; i < entries.size(); ++i) {
    state.webStrIconURL1[kFeaturedEntry] = entries[i].icon;
    state.webStrMoregameURL1[kFeaturedEntry] = entries[i].link;
    state.webIconLink_Stable = entries[i].link;
    engine::Log::info("URL Value icon is%zu: %s", i, entries[i].icon.c_str());
  }
  request_ = feed::requestImage(state.webStrIconURL1[kFeaturedEntry],
                                [this](const engine::HttpResponse& reply) { onIconReply(reply); });
}

void PromotionFeedSingleGame::onIconReply(const engine::HttpResponse& reply) {
  if (!reply.succeeded) return;
  engine::RefPtr<engine::Texture> icon =
      feed::textureFromBytes(reply.body, gameState().webStrIconURL1[kFeaturedEntry]);
  // The texture is null when the bytes did not decode; the owner then keeps whatever it is
  // showing.
  if (icon && onIcon_) onIcon_(std::move(icon));
}

}  // namespace game
