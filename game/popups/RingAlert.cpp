/*
 * Shows the promotional poster as a layer that slides in over the screen, opens a store link when
 * tapped and slides out when closed. init builds a hidden poster and asks for the banner document;
 * the reply is stored, read for the current turn, and leads either to the picture saved earlier or
 * to a download. Both ways end in showPoster. Closing records whether the picture was saved and
 * moves on to the next turn. The shared game state tells other screens which face is up, so the
 * paths that remove the layer reset it first.
 */
#include "game/popups/RingAlert.h"

#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/popups/PromotionFeed.h"
#include "game/popups/PromotionFeedDocument.h"
#include "game/shell/AdmobHelper.h"
#include "game/shell/GameState.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/Sound.h"
#include "game/shell/StoredSettings.h"

namespace game {
namespace {

// Doubles as a marker: screenPoint compares against this exact value to leave it unshifted.
constexpr float kOffScreenY = -1500;
// Out of 255, so the backdrop ends up about 57% opaque.
constexpr uint8_t kBackdropOpacity = 145;
// Portrait moves the landscape centre column left and every height up by this much (128).
constexpr float kPortraitShift = (DesignSpace::kWidth - DesignSpace::kHeight) / 2;
constexpr float kCloseZoom = 0.01f;

// A stored turn outside 1..kPosterTurns (a damaged or hand-edited file) names no feed entry: the
// poster never showed, so its close never moved the turn on, and the poster was off for good. It
// is put back to the first turn, once, with a line saying so.
int posterTurn() {
  const int turn = settings::getInt(keys::kPosterTurnIndex);
  if (turn >= 1 && turn <= feed::kPosterTurns) return turn;
  engine::Log::warning("poster: stored turn %d is not 1 to %d; back to turn 1", turn,
                       feed::kPosterTurns);
  settings::setInt(keys::kPosterTurnIndex, 1);
  return 1;
}

// One file per turn, such as webPoster3.png for turn 3, so saving one turn's picture does not
// overwrite another's. The save and the later lookup must use the same name.
std::string posterFileName(int turn) { return "webPoster" + std::to_string(turn) + ".png"; }

}  // namespace

engine::RefPtr<RingAlert> RingAlert::create() { return engine::create<RingAlert>(); }

RingAlert::~RingAlert() = default;

bool RingAlert::init() {
  if (!Layer::init()) return false;
  design_ = DesignSpace::fromVisibleSize();
  // Runs before the poster's own images are loaded, so textures no longer in use do not take up
  // memory beside them.
  engine::Director::getInstance()->getTextureCache().removeUnusedTextures();
  // On another face or offline this block is skipped, and poster_, close_ and listener_ stay
  // unset. That is why showPoster, the touch handler and TouchStatus test them.
  if (gameState().AlertIndex == kPosterFace && AdmobHelper::isInternetConnected()) {
    const bool landscape = isLandscape();
    auto poster = engine::Sprite::create(landscape ? "web_poster1.png" : "web_posterPortrait.png");
    auto close = engine::Button::create("web_close.png");
    if (!poster || !close) return false;
    poster->setPosition(screenPoint(512, kOffScreenY));
    poster->setScale(design_.uniformScale);
    poster->setVisible(false);
    poster_ = poster.get();
    addChild(poster);

    close->setZoomScale(kCloseZoom);
    close->setClickHandler([this](engine::Button*) { onwebClose(); });
    // These are coordinates inside the poster, since the button is its child and so moves and
    // scales with it. Portrait swaps the two numbers.
    close->setPosition(landscape ? engine::Vec2{885, 655} : engine::Vec2{655, 885});
    close_ = close.get();
    poster_->addChild(close);

    listener_ = engine::EventListenerTouchAllAtOnce::create();
    listener_->onTouchesBegan = [this](const auto& touches) { onTouchesBegan(touches); };
    listener_->onTouchesMoved = [this](const auto& touches) { onTouchesMoved(touches); };
    listener_->onTouchesEnded = [](const auto&) {};
    // The same visibility and face conditions that onTouchesBegan checks before it acts; keep the
    // two in step.
    listener_->setWouldAct(
        [this] { return poster_->isVisible() && gameState().AlertIndexEx == kNoFace; });
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener_, this);

    request_ =
        feed::requestDocument(feed::kBannerPath, feed::kDocumentTag, feed::kBannerCache,
                              [this](const engine::HttpResponse& reply) { onBannerReply(reply); });
  }
  addMenuItem();
  return true;
}

bool RingAlert::isLandscape() const {
  return gameState().deviceOrientation == kLandscapeOrientation;
}

// Positions are given for landscape; portrait moves the centre column from x 512 to 384 and every
// height by kPortraitShift (the portrait centre is (384, 512)).
engine::Vec2 RingAlert::screenPoint(float landscapeX, float y) const {
  if (isLandscape()) return design_.point(landscapeX, y);
  // In portrait a height of 414 becomes 542, while -1500 is passed through as it is, so the parked
  // poster is not raised by the shift.
  return design_.point(landscapeX - kPortraitShift, y == kOffScreenY ? y : y + kPortraitShift);
}

void RingAlert::TouchStatus(bool enabled) {
  if (listener_) listener_->setEnabled(enabled);
}

void RingAlert::onBannerReply(const engine::HttpResponse& reply) {
  // The face may have changed while the request was under way; such a reply is dropped before it
  // is stored, and the shared state now belongs to the other face.
  if (gameState().AlertIndex != kPosterFace) return;
  if (!reply.succeeded) {
    feed::logDocumentFailure(reply);
    closeQuietly();
    return;
  }
  engine::Log::info("\n");
  writeFileFromRequest(reply, feed::kBannerCache);
}

void RingAlert::writeFileFromRequest(const engine::HttpResponse& reply, const char* fileName) {
  if (!feed::writeFileFromRequest(reply, fileName, cachePath_)) {
    // The store step fails for two reasons, told apart here. A body that is a proper object means
    // the write itself failed, so the cache is given up; any other body just has nothing to show.
    if (feed::isJsonObject(reply.body)) {
      giveUpCache();
    } else {
      closeQuietly();  // no entries
    }
    return;
  }
  engine::Log::info("Path= %s", cachePath_.c_str());
  loadDataWithRapidJson();
}

// Picks one of three ways for the current turn. A changed link means a new poster, so the picture
// is downloaded. The same link with a saved picture shows that file without asking for the image.
// The same link without one downloads it.
void RingAlert::loadDataWithRapidJson() {
  const auto bytes = feed::readCacheFile(cachePath_);
  if (!bytes) {
    giveUpCache();
    return;
  }
  if (bytes->size() < feed::kMinDocumentBytes) {
    closeQuietly();
    return;
  }
  GameState& state = gameState();
  const int turn = posterTurn();
  // When the document has no entry for this turn, the URL and link already in the shared state
  // stay, and the steps below work with those.
  if (const auto entry = feed::parseBanner(*bytes, turn, isLandscape())) {
    state.webPosterURL = entry->posterUrl;
    state.webPosterGameLink = entry->gameLink;
  }
  const std::string linkKey = keys::webPosterGameLink(turn);
  const std::string previous = settings::getString(linkKey);
  if (previous != state.webPosterGameLink) {
    // The cached picture is the old link's. Forgotten before the new link is stored, so that a
    // kill before the new picture is stored never leaves the two stored as a pair.
    const std::string cachedKey = keys::webPosterLoadedInCache(turn);
    // Written only when it is set, which spares a store of a value that would not change.
    if (settings::getBool(cachedKey)) settings::setBool(cachedKey, false);
    settings::setString(linkKey, state.webPosterGameLink);
  } else if (settings::getBool(keys::webPosterLoadedInCache(turn))) {
    state.isWebPosterLoaded = kPosterShowing;
    const std::string file = feed::writablePathFor(posterFileName(turn));
    const auto cached = feed::readCacheFile(file);
    engine::RefPtr<engine::Texture> texture =
        cached ? feed::textureFromBytes(*cached, file) : nullptr;
    if (!texture) {
      // The flag promised a picture that cannot be read or decoded. Giving up clears the flags, so
      // the next attempt with the same link takes the download path instead of failing here again.
      giveUpCache();
      return;
    }
    showPoster(std::move(texture), false);
    return;
  }
  getProfilePictureFromServer(state.webPosterURL);
}

void RingAlert::getProfilePictureFromServer(const std::string& url) {
  // Replaces the handle of the document request, which has been answered by the time this runs.
  request_ =
      feed::requestImage(url, [this](const engine::HttpResponse& reply) { onPosterReply(reply); });
}

void RingAlert::onPosterReply(const engine::HttpResponse& reply) {
  GameState& state = gameState();
  // Returns without removing the layer; the poster simply stays hidden.
  if (!reply.succeeded || state.AlertIndex != kPosterFace) return;
  // The download may outlast the splash stage. The poster is then not shown, and the face and
  // pop-up state are released.
  if (!state.isSplash) {
    state.AlertIndex = kNoFace;
    state.RingIndex = kPopupClosed;
    feed::resumeSceneUpdates();
    return;
  }
  // A picture that does not decode is treated like a failed reply: nothing is shown, and the
  // poster state is left alone so the title screen keeps its input.
  engine::RefPtr<engine::Texture> texture = feed::textureFromBytes(reply.body, state.webPosterURL);
  if (!texture) return;
  state.isWebPosterLoaded = kPosterShowing;
  showPoster(std::move(texture), true);
}

// Common end of both ways to a picture. fromWeb decides two things: whether the picture counts as
// stored already, and whether a save follows the slide-in.
void RingAlert::showPoster(engine::RefPtr<engine::Texture> texture, bool fromWeb) {
  if (!poster_) return;  // no face was built
  if (auto backdrop = engine::Sprite::create("black_screen.png")) {
    backdrop->setPosition(screenPoint(512, 384));
    backdrop->setScale(design_.scaleX, design_.scaleY);
    backdrop->setOpacity(0);
    backdrop->runAction(engine::FadeTo::create(1, kBackdropOpacity));
    backdrop_ = backdrop.get();
    // The negative order draws the backdrop behind the poster, which was added at the default
    // order.
    addChild(backdrop, -1);
  }
  // A cached picture is on file by definition. A downloaded one counts as not stored until
  // posterStored() collects the result of its save.
  posterStored_ = !fromWeb;
  poster_->setTexture(std::move(texture));
  poster_->setVisible(true);
  poster_->setPosition(screenPoint(512, kOffScreenY));
  // The poster rises 30 past the centre, drops 30 below it and settles at 384, which takes 0.8 s
  // in all.
  std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps = {
      engine::MoveTo::create(0.4, screenPoint(512, 414)),
      engine::MoveTo::create(0.2, screenPoint(512, 354)),
      engine::MoveTo::create(0.2, screenPoint(512, 384))};
  // Last in the sequence, so drawing the copy does not fall into the frames of the slide.
  if (fromWeb) steps.push_back(engine::CallFunc::create(this, [this] { generatePosterImage(); }));
  poster_->runAction(engine::Sequence::createWithVector(std::move(steps)));
}

void RingAlert::generatePosterImage() {
  engine::Texture* texture = poster_ ? poster_->getTexture() : nullptr;
  if (!texture) return;
  const float scale = design_.uniformScale;
  // A separate sprite shares the texture, so the visible poster keeps its own position and scale
  // while the copy is drawn.
  auto copy = engine::Sprite::createWithTexture(engine::RefPtr<engine::Texture>(texture));
  // Sizes are cut to whole pixels: a width of 801 at scale 0.5 gives 400, and the copy is centred
  // at 200.
  const int width = static_cast<int>(texture->width() * scale);
  const int height = static_cast<int>(texture->height() * scale);
  auto target = engine::RenderTarget::create(width, height);
  if (!copy || !target) return;
  copy->setScale(scale);
  copy->setPosition(width / 2.0f, height / 2.0f);
  target->render(*copy);
  // Encoded and written off the main thread: the frame would otherwise pay tens of milliseconds.
  posterSave_ = target->saveToFileInBackground(posterFileName(posterTurn()));
}

bool RingAlert::posterStored() {
  // Without a save under way the earlier value stands. Once taken, the result is kept in
  // posterStored_, so a later call does not need posterSave_ again.
  if (posterSave_.valid()) posterStored_ = posterSave_.get();
  return posterStored_;
}

void RingAlert::onTouchesBegan(const std::vector<engine::Touch>& touches) {
  if (touches.empty() || !poster_) return;
  // getBoundingBox is in the coordinates of the poster's parent, this layer, so the touch has to
  // be converted into that space first. Only the first finger counts.
  const engine::Vec2 point = convertToNodeSpace(touches.front().getLocation());
  GameState& state = gameState();
  if (!poster_->getBoundingBox().containsPoint(point) || !poster_->isVisible() ||
      state.AlertIndexEx != kNoFace) {
    return;
  }
  state.AlertIndexEx = kNoFace;
  sound::playClick();
  // Opens the link stored for this turn, which loadDataWithRapidJson has brought into line with
  // the document, and not whatever the shared state holds at that moment.
  state.webPosterGameLink = settings::getString(keys::webPosterGameLink(posterTurn()));
  feed::openFeedLink(state.webPosterGameLink);
  engine::Log::info("Request to: %s", state.webPosterGameLink.c_str());
}

void RingAlert::onTouchesMoved(const std::vector<engine::Touch>& touches) {
  if (touches.empty()) return;
  const engine::Vec2 point = touches.front().getLocation();
  engine::Log::info("Move: X= %f  and  Y=%f", point.x, point.y);
}

void RingAlert::onwebClose() {
  sound::playClick();
  // Comes before the slide-out, during which the poster is still visible and a tap on it would
  // open the store.
  TouchStatus(false);
  // Read once, before the stored turn changes: the flag below belongs to the poster being closed,
  // not to the one that comes next.
  const int turn = posterTurn();
  settings::setBool(keys::webPosterLoadedInCache(turn), posterStored());
  // Turn 4 leads to 5, and 5 wraps round to 1.
  settings::setInt(keys::kPosterTurnIndex, turn + 1 > feed::kPosterTurns ? 1 : turn + 1);
  // A second click during the slide would move the turn on again and skip a poster.
  close_->setEnabled(false);
  poster_->runAction(
      engine::Sequence::create(engine::MoveTo::create(0.3, screenPoint(512, 414)),
                               engine::MoveTo::create(0.3, screenPoint(512, 354)),
                               engine::MoveTo::create(0.4, screenPoint(512, kOffScreenY)),
                               engine::CallFunc::create(this, [this] { onwebCloseDelay(); })));
}

// Runs at the end of the slide-out, 1 s after the click, so the shared state reports the poster as
// up until it has left the screen.
void RingAlert::onwebCloseDelay() {
  GameState& state = gameState();
  state.RingIndex = kPopupClosed;
  state.isWebPosterLoaded = kPosterClosed;
  unscheduleAllCallbacks();
  state.AlertIndex = kNoFace;
  feed::resumeSceneUpdates();
  // Kept last, because removal can release the final reference to this layer; members must not be
  // used after it.
  removeFromParent();
}

// Ends the pop-up when there is no poster to slide out. The stored turn is left alone, so the same
// turn is tried next time. Callers return straight afterwards, as the layer may be gone.
void RingAlert::closeQuietly() {
  GameState& state = gameState();
  state.AlertIndex = kNoFace;
  state.RingIndex = kPopupClosed;
  feed::resumeSceneUpdates();
  removeFromParent();
}

void RingAlert::giveUpCache() {
  engine::Log::warning("poster: cache unusable, every cached poster forgotten");
  // Lives to the end of the function, so the flag changes in the loop are grouped rather than
  // stored one by one.
  const settings::WriteTogether oneWrite;
  for (int turn = 1; turn <= feed::kPosterTurns; ++turn) {
    // Only the flags are cleared; the picture files and stored links stay. With its flag off a
    // turn's file is not read, and a later save uses the same name.
    settings::setBool(keys::webPosterLoadedInCache(turn), false);
  }
  GameState& state = gameState();
  state.webPosterGameLink.clear();
  state.isWebPosterLoaded = kPosterClosed;
  // Must follow the state changes above, since it removes the layer.
  closeQuietly();
}

}  // namespace game
