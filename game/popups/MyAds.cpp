/*
 * Cycles three pictures on a strip and opens the link of the one on show when it is tapped. A
 * timer drives it: checkSchedule() follows IsBannerShow, counts ticks and picks the next picture,
 * and onTouchesBegan() reads the resulting BannerNo to choose the link. Picture numbers run from 1
 * to 3 but the arrays from 0, so a lookup by number subtracts one.
 */
#include "game/popups/MyAds.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/PlatformServices.h"
#include "game/config/BuildConfig.h"
#include "game/shell/DesignSpace.h"
#include "game/shell/GameState.h"
#include "game/shell/LeaveGame.h"
#include "game/shell/Sound.h"

namespace game {

namespace {
constexpr const char* kOpenLinkLines[MyAds::kPictureCount] = {"Open Link 1", "Open Link 2",
                                                              "Open Link3"};
}  // namespace

engine::RefPtr<MyAds> MyAds::create() { return engine::create<MyAds>(); }

MyAds::~MyAds() = default;

bool MyAds::init() {
  if (!Layer::init()) return false;
  const DesignSpace design = DesignSpace::fromVisibleSize();
  scaleX_ = design.scaleX;
  scaleY_ = design.scaleY;

  auto strip = engine::Sprite::create("blck.png");
  if (!strip) return false;
  strip->setPosition(design.point(512, 44));
  strip->setScale(scaleX_, scaleY_);
  strip->setVisible(gameState().IsBannerShow.load());  // no flash over the host's banner
  strip_ = strip.get();
  addChild(strip);

  const engine::Size size = strip_->getContentSize();
  // The pictures are children of the strip, so they are placed in its own unscaled pixels and take
  // on its scale.
  const engine::Vec2 centre{size.width / 2, size.height / 2};
  for (int i = 0; i < kPictureCount; ++i) {
    auto picture = engine::Sprite::create("banner_ad_" + std::to_string(i + 1) + ".png");
    if (!picture) return false;
    picture->setPosition(centre);
    pictures_[i] = picture.get();
    strip_->addChild(picture);
  }
  // Gives the tap area: a hidden sprite whose box stays the same whichever picture is on show.
  auto hitArea = engine::Sprite::create("banner_ad_1.png");
  if (!hitArea) return false;
  hitArea->setPosition(centre);
  hitArea->setVisible(false);
  hitArea_ = hitArea.get();
  strip_->addChild(hitArea);
  showPicture(gameState().BannerNo);

  listener_ = engine::EventListenerTouchAllAtOnce::create();
  listener_->setWouldAct([] { return gameState().IsBannerShow.load(); });
  listener_->onTouchesBegan = [this](const std::vector<engine::Touch>& touches) {
    onTouchesBegan(touches);
  };
  listener_->onTouchesMoved = [this](const std::vector<engine::Touch>& touches) {
    recordTouch(touches);
  };
  listener_->onTouchesEnded = [this](const std::vector<engine::Touch>& touches) {
    recordTouch(touches);
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
      listener_, this);

  schedule([this](float dt) { checkSchedule(dt); }, kTickSeconds, "checkSchedule");
  return true;
}

// A number outside 1 to 3 matches no picture and hides them all.
void MyAds::showPicture(int number) {
  for (int i = 0; i < kPictureCount; ++i) pictures_[i]->setVisible(i + 1 == number);
}

void MyAds::checkSchedule(float) {
  GameState& state = gameState();
  if (!state.IsBannerShow.load()) {
    strip_->setVisible(false);
    return;
  }
  strip_->setVisible(true);
  if (++state.BannerSec != kTicksPerPicture) return;
  state.BannerSec = 0;
  // WhichGame counts the changes 1, 2, 3, 1, ...; change n shows the picture after n.
  if (state.WhichGame == kPictureCount) state.WhichGame = 0;
  ++state.WhichGame;
  // WhichGame 1 gives picture 2, 2 gives 3, and 3 gives 3 % 3 + 1 = 1.
  state.BannerNo = state.WhichGame % kPictureCount + 1;
  showPicture(state.BannerNo);
}

void MyAds::recordTouch(const std::vector<engine::Touch>& touches) {
  // Converted to the strip's space because hitArea_'s bounding box is in its parent's coordinates.
  // Fingers after the first are ignored.
  if (!touches.empty()) touchInStrip_ = strip_->convertToNodeSpace(touches.front().getLocation());
}

void MyAds::onTouchesBegan(const std::vector<engine::Touch>& touches) {
  recordTouch(touches);
  if (touches.empty()) return;
  // The flag is read again because the strip itself is hidden only at the next tick, about 0.1 s
  // later at most.
  if (!hitArea_->getBoundingBox().containsPoint(touchInStrip_) || !gameState().IsBannerShow.load())
    return;
  const int banner = gameState().BannerNo;
  sound::playClick();
  engine::Log::info("Banner no is %d", banner);
  // The number indexes two arrays below, so a shared value out of range has to stop here.
  if (banner < 1 || banner > kPictureCount) {
    engine::Log::warning("house ads: no picture %d, no link opened", banner);
    return;
  }
  engine::Log::info("%s", kOpenLinkLines[banner - 1]);
  // The link is captured at the tap, so a change of picture before the callback runs cannot alter
  // where it leads.
  links::leaveGame([link = config::kHouseAdLinks[banner - 1]] {
    if (engine::PlatformServices* platform = engine::PlatformServices::current()) {
      platform->openURL(link);
    } else {
      engine::Log::warning("house ads: no platform services, link not opened");
    }
  });
}

}  // namespace game
