#pragma once
// The title screen's part of the promotion feed: the single-game document, whose last entry names
// one featured app (its icon and store link), then that icon. The owner (the title screen) keeps
// this object as a member: when the owner goes, so do the pending requests and their replies.
//
//   feed_.start([this](engine::RefPtr<engine::Texture> icon) { onNewGameIcon(std::move(icon)); });
//
// Failures do nothing beyond their log lines; the icon call-back runs only with a texture.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/services/HttpClient.h"

namespace game {

class PromotionFeedSingleGame {
 public:
  using IconCallback = std::function<void(engine::RefPtr<engine::Texture> icon)>;

  // Sends the single-game request; a second start replaces the first.
  void start(IconCallback onIcon);

  // The document reply's bytes into the cache file fileName, then applied.
  void writeFileFromRequest(const engine::HttpResponse& reply, const char* fileName);
  void loadDataWithRapidJson();

 private:
  void onDocumentReply(const engine::HttpResponse& reply);
  void onIconReply(const engine::HttpResponse& reply);

  IconCallback onIcon_;
  std::string cachePath_;
  engine::HttpRequestHandle request_;
};

}  // namespace game
