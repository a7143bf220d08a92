#pragma once
// The cross-promotion poster over the title screen (face 201 of AlertIndex): it fetches the banner
// document, shows the poster of the current turn — downloaded, or from its cache file when the
// turn's store link is unchanged and the poster was closed once — and opens the advertised app's
// store link when tapped. Invisible until the poster is there; without a connection it does
// nothing at all.
//
//   built (invisible) -> banner reply -> closes quietly (failure, empty document, title left)
//                                     -> poster image (web or cache) -> isWebPosterLoaded 1, slide
//                                     in
//   close button -> turn cached, next turn -> slide out -> onwebCloseDelay: isWebPosterLoaded 2,
//   RingIndex 20, removed
//
// The poster that came from the web is saved as "webPoster<turn>.png" at the end of its entrance;
// closing marks the turn cached only when that file holds this poster (a full disk keeps the old
// one, which must not be shown with the new link). A turn whose link changes is no longer cached
// from the moment the new link is stored, so a kill before its new picture is stored is safe too.
#include <future>
#include <string>

#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/services/HttpClient.h"
#include "game/shell/DesignSpace.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace game {

class RingAlert : public engine::Layer {
 public:
  static constexpr int kPosterFace = 201;

  static engine::RefPtr<RingAlert> create();
  ~RingAlert() override;
  bool init() override;
  std::string className() const override { return "RingAlert"; }

  void onwebClose();
  void onwebCloseDelay();
  void TouchStatus(bool enabled);

  // The banner part of the promotion feed.
  void writeFileFromRequest(const engine::HttpResponse& reply, const char* fileName);
  void loadDataWithRapidJson();
  void getProfilePictureFromServer(const std::string& url);
  void generatePosterImage();
  // Whether the poster shown is the one in its cache file; waits for a save still being written.
  bool posterStored();

  engine::Sprite* poster() const { return poster_; }
  engine::Button* closeButton() const { return close_; }

 private:
  void addMenuItem() {}
  void onBannerReply(const engine::HttpResponse& reply);
  void onPosterReply(const engine::HttpResponse& reply);
  void showPoster(engine::RefPtr<engine::Texture> texture, bool fromWeb);
  // Face selector 0, RingIndex 20, removed. Nothing of this may be touched afterwards.
  void closeQuietly();
  // The cache cannot be written or read: forget every cached poster and end the poster state.
  void giveUpCache();
  bool isLandscape() const;
  engine::Vec2 screenPoint(float landscapeX, float y) const;

  void onTouchesBegan(const std::vector<engine::Touch>& touches);
  void onTouchesMoved(const std::vector<engine::Touch>& touches);

  DesignSpace design_;
  engine::Sprite* backdrop_ = nullptr;
  engine::Sprite* poster_ = nullptr;
  engine::Button* close_ = nullptr;
  engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener_;
  std::string cachePath_;
  bool posterStored_ = false;     // the poster shown is the one in its cache file
  std::future<bool> posterSave_;  // the web poster's save, while it has not been asked for
  engine::HttpRequestHandle request_;
};

}  // namespace game
