/*
 * Shows a scrolling two-column list of advertised games whose entries come from a downloaded
 * document. When the icons are already in memory, init builds the list at once. Otherwise it shows
 * a connecting layer, and the document reply is written to a cache file, read back and parsed into
 * gameState(), after which the list is built hidden. Icons are then fetched one after another, the
 * first one revealing the list and the last one marking the set complete for the next opening.
 * Replies check AlertIndex_MoreGame before they go on, so clearing it ends the chain.
 */
#include "game/popups/RingAlert_MoreGame.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/popups/PromotionFeed.h"
#include "game/popups/PromotionFeedDocument.h"
#include "game/shell/AdmobHelper.h"
#include "game/shell/Sound.h"

namespace game {
namespace {

constexpr uint8_t kDimOpacity = 145;
constexpr float kRowHeight = 128;
constexpr float kButtonZoom = 0.01f;
constexpr const char* kNameFont = "Arial_Rounded_MT_Bold.ttf";
constexpr float kNameSize = 18;
constexpr const char* kAddBoxesKey = "addBoxes";

constexpr int kColumnCount = 2;  // the list's boxes, row by row

// What differs between the orientations. close is in the card's space, columns are x positions
// inside the scroll container, and spinner is a design-space point that still has to go through
// design_.point.
struct Layout {
  const char* card;
  float scrollHeight;
  const char* box;
  float columns[kColumnCount];
  float firstRowBelowTop;
  const char* header;
  engine::Vec2 close;
  engine::Vec2 spinner;
};

constexpr Layout kLandscape{"web_moregameAlert.png", 580,        "game_box.png", {210, 621}, 68,
                            "web_alert_upper.png",   {788, 636}, {512, 360}};
constexpr Layout kPortrait{"web_moregameAlert1.png", 920,        "game_box1.png", {192, 560}, 60,
                           "web_alert_upper1.png",   {704, 987}, {384, 492}};

// The list's pictures (a full-screen backdrop and the card among them, megabytes of pixels) are
// decoded on the texture cache's workers while the list is built; the director has every one in
// before the list is first drawn.
engine::TextureCache& textures() { return engine::Director::getInstance()->getTextureCache(); }

}  // namespace

engine::RefPtr<RingAlert_MoreGame> RingAlert_MoreGame::create() {
  return engine::create<RingAlert_MoreGame>();
}

RingAlert_MoreGame::~RingAlert_MoreGame() = default;

bool RingAlert_MoreGame::init() {
  if (!Layer::init()) return false;
  design_ = DesignSpace::fromVisibleSize();
  textures().removeUnusedTextures();
  GameState& state = gameState();
  if (state.AlertIndex_MoreGame == kListFace) {
    // All icons were fetched earlier and are still held in webTexture, so no request is needed.
    if (state.isLoadedAllImageFromServer) {
      buildList(true);
      popIn();
      addListener();
    } else if (!AdmobHelper::isInternetConnected()) {
      // This layer will not exist to report its own closing, so the shared state is put back here.
      // The face, RingIndex and poster state end up as they would after a normal close.
      state.AlertIndex_MoreGame = kNoFace;
      state.RingIndex = kPopupClosed;
      state.isWebPosterLoaded = kPosterClosed;
      feed::resumeSceneUpdates();
      if (engine::PlatformServices* platform = engine::PlatformServices::current()) {
        platform->showMessageBox("No connection to store",
                                 "Please check your internet connection and try again");
      }
      return false;  // nothing to add: the caller gets no pop-up
    } else {
      addConnectingLayer();
      // request_ holds the document request first and the icon requests later, one at a time.
      request_ = feed::requestDocument(
          feed::kMoreGamesPath, feed::kDocumentTag, feed::kMoreGamesCache,
          [this](const engine::HttpResponse& reply) { onDocumentReply(reply); });
    }
  }
  addMenuItem();
  return true;
}

// CallCount is clamped because the result bounds the loops over the per-entry arrays: a negative
// count gives 0 boxes, and one that is too large gives kFeedEntryCapacity.
int RingAlert_MoreGame::boxCount() const {
  return std::clamp(gameState().CallCount, 0, kFeedEntryCapacity);
}

bool RingAlert_MoreGame::isLandscape() const {
  return gameState().deviceOrientation == kLandscapeOrientation;
}

// The design space is 1024 x 768 in landscape and 768 x 1024 in portrait, hence the two centres.
engine::Vec2 RingAlert_MoreGame::screenCentre() const {
  return isLandscape() ? design_.point(512, 384) : design_.point(384, 512);
}

// There is no listener until the list is shown, so a call before that does nothing.
void RingAlert_MoreGame::TouchStatus(bool enabled) {
  if (listener_) listener_->setEnabled(enabled);
}

// Calling it again keeps the existing listener instead of registering a second one.
void RingAlert_MoreGame::addListener() {
  if (listener_) return;
  listener_ = engine::EventListenerTouchAllAtOnce::create();
  // It only keeps touches from the screen below: the boxes and the close button are buttons.
  listener_->setWouldAct([] { return false; });
  listener_->onTouchesBegan = [](const auto&) {};
  listener_->onTouchesMoved = [](const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    const engine::Vec2 point = touches.front().getLocation();
    engine::Log::info("Move: X= %f  and  Y=%f", point.x, point.y);
  };
  listener_->onTouchesEnded = [](const auto&) {};
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
      listener_, this);
}

void RingAlert_MoreGame::addConnectingLayer() {
  const Layout& layout = isLandscape() ? kLandscape : kPortrait;
  auto layer = engine::Layer::create();
  if (auto cover = engine::Sprite::create("web_connecting_alert.png")) {
    cover->setPosition(screenCentre());
    cover->setScale(design_.scaleX, design_.scaleY);
    cover->setOpacity(kDimOpacity);
    layer->addChild(cover);
  }
  if (auto spinner = engine::Sprite::create("web_progress_loading.png")) {
    spinner->setPosition(design_.point(layout.spinner.x, layout.spinner.y));
    spinner->setScale(design_.uniformScale);
    // One full turn takes 1.5 s and repeats until the connecting layer is removed.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.5, 360)));
    layer->addChild(spinner);
  }
  // A plain pointer to a child the scene tree owns; whoever removes the layer must also set this
  // to null.
  connecting_ = layer.get();
  addChild(layer, kConnectingDepth);
}

// The card comes first because addBoxes fills the scroll view that buildCard creates.
void RingAlert_MoreGame::buildList(bool visible) {
  buildCard(visible);
  addBoxes();
}

void RingAlert_MoreGame::buildCard(bool visible) {
  const Layout& layout = isLandscape() ? kLandscape : kPortrait;
  // Has to be a named variable: it lives to the end of the function and so spans all the pictures
  // created below, whereas a temporary would end on this line.
  const engine::TextureCache::BackgroundLoading loading(textures());
  if (auto backdrop = engine::Sprite::create("black_screen.png")) {
    backdrop->setPosition(screenCentre());
    backdrop->setScale(design_.scaleX, design_.scaleY);
    backdrop->setOpacity(kDimOpacity);
    backdrop->setVisible(visible);
    backdrop_ = backdrop.get();
    addChild(backdrop);
  }
  auto card = engine::Sprite::create(layout.card);
  if (!card) return;
  card->setPosition(screenCentre());
  // The card stays at scale 0 until popIn, even when it is visible.
  card->setScale(0);
  card->setVisible(visible);
  card_ = card.get();
  addChild(card);

  const float cardWidth = card_->getContentSize().width;
  auto scroll = engine::ScrollView::create({cardWidth, layout.scrollHeight});
  scroll->setPosition(0, 18);
  scroll->setTouchEnabled(true);
  scroll->setBounceEnabled(true);
  // The container is sized from the number of boxes, so CallCount must be up to date before the
  // card is built.
  scroll->setInnerContainerSize({cardWidth, listHeight()});
  scroll_ = scroll.get();
  card_->addChild(scroll);

  if (auto header = engine::Button::create(layout.header)) {
    // With no zoom and touches off, this button serves as a plain picture.
    header->setZoomScale(0);
    header->setTouchEnabled(false);
    const engine::Size size = card_->getContentSize();
    header->setPosition(isLandscape() ? engine::Vec2{415.5f, 338}
                                      : engine::Vec2{size.width / 2, size.height / 2});
    card_->addChild(header);
  }
  if (auto close = engine::Button::create("web_close.png")) {
    close->setZoomScale(kButtonZoom);
    close->setClickHandler([this](engine::Button*) { onwebClose(); });
    close->setPosition(layout.close);
    card_->addChild(close);
  }
}

// The scheduled key doubles as the mark that the boxes are still missing. Both the next frame and
// the first icon reply call this; whichever comes first removes the key and adds the boxes, and
// the other finds nothing to do.
void RingAlert_MoreGame::addPendingBoxes() {
  if (!isScheduled(kAddBoxesKey)) return;
  unschedule(kAddBoxesKey);
  addBoxes();
}

void RingAlert_MoreGame::addBoxes() {
  // No scroll view exists when the card picture could not be created.
  if (!scroll_) return;
  const engine::TextureCache::BackgroundLoading loading(textures());
  for (int i = 0; i < boxCount(); ++i) addBox(i, listHeight());
  scroll_->jumpToTop();
}

float RingAlert_MoreGame::listHeight() const {
  return float(boxCount() / kColumnCount) * kRowHeight;
}

void RingAlert_MoreGame::addBox(int index, float height) {
  const Layout& layout = isLandscape() ? kLandscape : kPortrait;
  auto box = engine::Button::create(layout.box);
  if (!box) return;
  box->setZoomScale(kButtonZoom);
  // onwebMoreApp reads the tag back as the index of the entry's link.
  box->setTag(index);
  box->setClickHandler([this](engine::Button* tapped) { onwebMoreApp(tapped); });
  // Rows are counted down from the container's top, as y grows upwards. In landscape with a height
  // of 1024, box 5 is in column 1 and row 2: x is 621 and y is 1024 - 68 - 256 = 700.
  box->setPosition(layout.columns[index % kColumnCount],
                   height - layout.firstRowBelowTop - float(index / kColumnCount) * kRowHeight);
  if (auto icon = engine::Sprite::create("web_icon.png")) {
    // A stored texture is used only once the whole set is complete. After an interrupted download,
    // webTexture may hold pictures of an earlier feed, which must not appear beside the new names.
    if (const auto& texture = gameState().webTexture[index];
        texture && gameState().isLoadedAllImageFromServer) {
      icon->setTexture(texture);
    }
    icon->setPosition(59, 59.5f);
    // Kept so that onIconReply can replace the placeholder picture when the download arrives.
    icons_[index] = icon.get();
    box->addChild(icon);
  }
  if (auto name =
          engine::Label::createWithTTF(gameState().webStrName[index], kNameFont, kNameSize)) {
    name->setTextColor({0, 0, 0, 255});
    // Anchoring at the left edge makes names of different lengths start at the same x.
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(120, 90);
    box->addChild(name);
  }
  scroll_->getInnerContainer()->addChild(box);
}

// Grows to 1.1 times the normal size in 0.5 s and settles back in 0.2 s.
void RingAlert_MoreGame::popIn() {
  if (!card_) return;
  const float uniform = design_.uniformScale;
  card_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5, 1.1f * uniform),
                                            engine::ScaleTo::create(0.2, uniform)));
}

void RingAlert_MoreGame::onDocumentReply(const engine::HttpResponse& reply) {
  // The pop-up's face was cleared while the request was under way, so the reply is dropped.
  if (gameState().AlertIndex_MoreGame != kListFace) return;
  if (!reply.succeeded) {
    feed::logDocumentFailure(reply);
    stopFetching();
    return;
  }
  engine::Log::info("Http Test, dump data: ");
  engine::Log::info("\n");
  writeFileFromRequest(reply, feed::kMoreGamesCache);
}

void RingAlert_MoreGame::writeFileFromRequest(const engine::HttpResponse& reply,
                                              const char* fileName) {
  if (!feed::writeFileFromRequest(reply, fileName, cachePath_)) {
    // A body that is a JSON object but was not stored just stops the fetching. Any other body
    // holds no entries, and the pop-up removes itself, after which no member may be used.
    if (feed::isJsonObject(reply.body)) {
      stopFetching();
    } else {
      closeQuietly();  // no entries
    }
    return;
  }
  engine::Log::info("Path= %s", cachePath_.c_str());
  // The entries are read back from the cache file, not taken from the reply.
  loadDataWithRapidJson();
}

void RingAlert_MoreGame::loadDataWithRapidJson() {
  const auto bytes = feed::readCacheFile(cachePath_);
  if (!bytes) {
    stopFetching();
    return;
  }
  if (bytes->size() < feed::kMinDocumentBytes) {
    closeQuietly();
    return;
  }
  GameState& state = gameState();
  const auto entries = feed::parseMoreGames(*bytes, kFeedEntryCapacity);
  // All slots are written, not just those the feed fills. With 10 entries, the slots from 10 on
  // get a default entry, so nothing of a longer earlier feed remains.
  for (size_t i = 0; i < size_t(kFeedEntryCapacity); ++i) {
    const feed::MoreGameEntry entry = i < entries.size() ? entries[i] : feed::MoreGameEntry{};
    state.webStrIconURL[i] = entry.icon;
    state.webStrMoregameURL[i] = entry.link;
    state.webStrName[i] = entry.name;
    if (i >= entries.size()) continue;
    engine::Log::info("URL Value icon is%zu: %s", i, entry.icon.c_str());
    engine::Log::info("URL Value ituneslink is%zu: %s", i, entry.link.c_str());
    engine::Log::info("URL Value appname is%zu: %s", i, entry.name.c_str());
  }
  // Built hidden over two frames, so that the frame of the document does not pay for all of it:
  // the card with its large pictures now, the boxes with their sixteen labels in the next frame
  // (or with the first icon, when that comes first).
  buildCard(false);
  const uint64_t documentFrame = engine::Director::getInstance()->getTotalFrames();
  schedule(
      [this, documentFrame](float) {
        // The callback could already run in the frame that handled the document. Comparing frame
        // numbers puts the boxes off to a later one.
        if (engine::Director::getInstance()->getTotalFrames() != documentFrame) addPendingBoxes();
      },
      kAddBoxesKey);
  // loaded_ is both the number of icons received and the index of the next one, so it must be
  // reset before the first request.
  loaded_ = 0;
  requestIcon();
}

void RingAlert_MoreGame::requestIcon() {
  getProfilePictureFromServer(gameState().webStrIconURL[loaded_]);
}

void RingAlert_MoreGame::getProfilePictureFromServer(const std::string& url) {
  request_ =
      feed::requestImage(url, [this](const engine::HttpResponse& reply) { onIconReply(reply); });
}

void RingAlert_MoreGame::onIconReply(const engine::HttpResponse& reply) {
  // Comes first so that icons_ is filled before a texture is assigned to it below.
  addPendingBoxes();
  GameState& state = gameState();
  // A failed icon ends the chain. isLoadedAllImageFromServer is not set then, so the next opening
  // does not take the shortcut in init on its account.
  if (!reply.succeeded || state.AlertIndex_MoreGame != kListFace) return;
  if (!state.isSplash) {
    state.AlertIndex_MoreGame = kNoFace;
    state.RingIndex = kPopupClosed;
    feed::resumeSceneUpdates();
    return;
  }
  engine::RefPtr<engine::Texture> texture =
      feed::textureFromBytes(reply.body, state.webStrIconURL[loaded_]);
  if (!texture) return;  // like a failed reply: the chain ends here
  // The icon gets the texture before the move below, which leaves the local pointer empty.
  if (engine::Sprite* icon = icons_[loaded_]) icon->setTexture(texture);
  state.webTexture[loaded_] = std::move(texture);
  ++loaded_;
  // The first icon swaps the connecting layer for the list; the others arrive while the list is
  // already on screen.
  if (loaded_ == 1) {
    addListener();
    popIn();
    if (connecting_) {
      connecting_->removeFromParent();
      connecting_ = nullptr;
    }
    if (backdrop_) backdrop_->setVisible(true);
    if (card_) card_->setVisible(true);
  }
  // With 16 boxes, the sixteenth icon makes loaded_ 16, so no further request is sent and the set
  // is marked complete.
  if (loaded_ < boxCount()) {
    requestIcon();
  } else {
    state.isLoadedAllImageFromServer = true;
  }
}

void RingAlert_MoreGame::onwebMoreApp(engine::Button* box) {
  sound::playClick();
  const int index = box->getTag();
  if (index < 0 || index >= kFeedEntryCapacity) return;
  const std::string& link = gameState().webStrMoregameURL[index];
  feed::openFeedLink(link);
  engine::Log::info("Request to: %s", link.c_str());
}

void RingAlert_MoreGame::onwebClose() {
  sound::playClick();
  TouchStatus(false);
  // Without a card there is nothing to animate, so the pop-up closes at once.
  if (!card_) {
    onwebCloseDelay();
    return;
  }
  // The first 0.3 s brings the card to its normal size, whatever scale it had, and the next 0.3 s
  // shrinks it away. The removal follows as the last step.
  card_->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.3, design_.uniformScale), engine::ScaleTo::create(0.3, 0),
      engine::CallFunc::create(this, [this] { onwebCloseDelay(); })));
}

void RingAlert_MoreGame::onwebCloseDelay() {
  GameState& state = gameState();
  state.RingIndex = kPopupClosed;
  state.isWebPosterLoaded = kPosterClosed;
  unscheduleAllCallbacks();
  state.AlertIndex_MoreGame = kNoFace;
  feed::resumeSceneUpdates();
  // Must stay last: the layer may be gone once it is removed.
  removeFromParent();
}

// Ends the fetch but leaves this layer in the tree, unlike closeQuietly. Unscheduling also drops
// boxes that are still waiting to be added.
void RingAlert_MoreGame::stopFetching() {
  unscheduleAllCallbacks();
  if (connecting_) {
    connecting_->removeFromParent();
    connecting_ = nullptr;
  }
  GameState& state = gameState();
  state.AlertIndex_MoreGame = kNoFace;
  state.RingIndex = kPopupClosed;
  state.isWebPosterLoaded = kPosterClosed;
}

// Removes the layer without an animation and leaves isWebPosterLoaded as it was. Callers have to
// return straight away, because the object may no longer exist.
void RingAlert_MoreGame::closeQuietly() {
  GameState& state = gameState();
  state.AlertIndex_MoreGame = kNoFace;
  state.RingIndex = kPopupClosed;
  feed::resumeSceneUpdates();
  removeFromParent();
}

}  // namespace game
