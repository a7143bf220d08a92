#pragma once
// The maker's other apps as a scrolling two-column list of boxes, each with the app's icon and
// name; tapping a box opens that app's store link. Face 200 of AlertIndex_MoreGame, in two roles:
//
//   fetcher  the title screen parks one far off screen at scale 0 while not every icon is in: it
//            fetches the more-games document, builds the list hidden (the card in the frame the
//            document arrives, the boxes in the next), then downloads the icons one after another
//            into the shared tables; the first icon makes the list visible inside the (still
//            parked) instance, the last sets isLoadedAllImageFromServer.
//   viewer   once every icon is in, more-games buttons raise one that builds the list at once
//            from the shared tables and pops in; close shrinks it away.
//
// Without a connection the fetcher shows the "No connection to store" message box and is not
// created (the factory returns null). Closing sets RingIndex 20 and isWebPosterLoaded 2.
#include <array>
#include <string>

#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/scene/Layer.h"
#include "engine/services/HttpClient.h"
#include "game/shell/DesignSpace.h"
#include "game/shell/GameState.h"

namespace engine {
class Button;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

namespace game {

class RingAlert_MoreGame : public engine::Layer {
 public:
  static constexpr int kListFace = 200;
  // Its tag, whichever screen adds it (at kPopupDepth).
  static constexpr int kTag = 1001;
  static constexpr int kConnectingDepth = 15;

  static engine::RefPtr<RingAlert_MoreGame> create();
  ~RingAlert_MoreGame() override;
  bool init() override;
  std::string className() const override { return "RingAlert_MoreGame"; }

  void onwebMoreApp(engine::Button* box);
  void onwebClose();
  void onwebCloseDelay();
  void TouchStatus(bool enabled);

  // The more-games part of the promotion feed.
  void writeFileFromRequest(const engine::HttpResponse& reply, const char* fileName);
  void loadDataWithRapidJson();
  void getProfilePictureFromServer(const std::string& url);

  // Icons loaded so far by the chain.
  int loadedIcons() const { return loaded_; }
  engine::Sprite* card() const { return card_; }
  engine::ScrollView* scrollView() const { return scroll_; }
  engine::Node* connectingLayer() const { return connecting_; }

 private:
  void addMenuItem() {}
  int boxCount() const;
  bool isLandscape() const;
  engine::Vec2 screenCentre() const;
  void addConnectingLayer();
  // The card (backdrop, card, scroll view, header, close button), then its boxes.
  void buildList(bool visible);
  void buildCard(bool visible);
  void addBoxes();
  // The boxes of a list whose card was built without them, if they are still to come.
  void addPendingBoxes();
  float listHeight() const;  // of the scroll view's inner container
  void addBox(int index, float height);
  void popIn();
  void addListener();
  void onDocumentReply(const engine::HttpResponse& reply);
  void onIconReply(const engine::HttpResponse& reply);
  void requestIcon();
  // A failed document: the fetcher stops and gives input back, but stays in place.
  void stopFetching();
  // Face selector 0, RingIndex 20, removed. Nothing of this may be touched afterwards.
  void closeQuietly();

  DesignSpace design_;
  engine::Sprite* backdrop_ = nullptr;
  engine::Sprite* card_ = nullptr;
  engine::ScrollView* scroll_ = nullptr;
  std::array<engine::Sprite*, kFeedEntryCapacity> icons_{};
  engine::Node* connecting_ = nullptr;
  engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener_;
  int loaded_ = 0;
  std::string cachePath_;
  engine::HttpRequestHandle request_;
};

}  // namespace game
