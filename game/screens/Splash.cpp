/*
 * Runs the title screen from the loading cover to the tap on play. init builds the pieces off
 * screen, starts the downloads and raises the cover; updateLines fills its bar, then startIntro
 * moves everything into place and DelayTask 2 gives input back. A ready start skips cover and
 * intro through showReady. Pop-ups and the poster report through RingIndex and isWebPosterLoaded
 * in the shared game state, which checkSchedule reads every frame. TouchStatus gates touches, menu
 * and keys together, while buttonsActive_ holds back single buttons until the intro is over.
 */
#include "game/screens/Splash.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "game/config/BuildConfig.h"
#include "game/framework/SoundButton.h"
#include "game/framework/Wait.h"
#include "game/grownups/ParentalGate.h"
#include "game/popups/PopupDepth.h"
#include "game/popups/PromotionFeed.h"
#include "game/popups/RingAlert.h"
#include "game/popups/RingAlertExtra.h"
#include "game/popups/RingAlert_MoreGame.h"
#include "game/screens/ScreenMotion.h"
#include "game/shell/AdmobHelper.h"
#include "game/shell/GameState.h"
#include "game/shell/LeaveGame.h"
#include "game/shell/LevelNumbers.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/Sound.h"
#include "game/shell/StoredSettings.h"

namespace game {

namespace {

constexpr const char* kUpdateLinesKey = "updateLines";
constexpr const char* kNextWaitKey = "Next_Wait";
constexpr float kOffScreenAbove = 1500;  // design y (and title-space y) above the visible area
constexpr float kOffScreenBelow = -200;
constexpr size_t kMoreGamesDocumentMinBytes = 16;
constexpr float kNewGameIconScale = 1.0784314f;  // 110 / 102: the icon fills the frame's window
constexpr float kNewGameIconRaise = 13;          // frame pixels above the frame's centre
constexpr float kNewGameRaysTurnSeconds = 4;
const engine::Vec2 kPlayPosition{494, 246};
const engine::Vec2 kPlayBurstInButton{85, 85};
const engine::Vec2 kFarOffScreen{50000, 6000};

// Where the three characters and two words come to rest, in the title picture's pixels.
const engine::Vec2 kCharacterRest[Splash::kCharacterCount] = {{165, 425}, {281, 436}, {398, 423}};
const engine::Vec2 kWordRest[Splash::kTitleWordCount] = {{306, 349}, {293, 238}};
constexpr const char* kIdleAnimations[Splash::kCharacterCount] = {"1_close_eye", "2_rotate",
                                                                  "3_rotate_lens"};

// Design coordinates of a menu item before and after the intro: startIntro slides it from start to
// rest, showReady puts it at rest directly.
struct MenuItemPlace {
  engine::Vec2 start, rest;
};
const MenuItemPlace kSoundPlace{{354, kOffScreenBelow}, {354, 82}};
const MenuItemPlace kMoreGamesPlace{{673, kOffScreenBelow}, {673, 81}};
const MenuItemPlace kRatePlace{{918, kOffScreenAbove}, {918, 709}};
const MenuItemPlace kSocialPlace{{60, kOffScreenAbove}, {60, 700}};
// Small, in the bottom-left corner: far from play and every other button.
const MenuItemPlace kGrownUpsPlace{{52, kOffScreenBelow}, {52, 12}};

// The title's pieces may be missing (a picture that could not be loaded).
void runOn(engine::Node* node, engine::RefPtr<engine::Action> action) {
  if (node) node->runAction(std::move(action));
}

}  // namespace

engine::RefPtr<Splash> Splash::create() { return engine::create<Splash>(); }

engine::RefPtr<engine::Scene> Splash::createScene() { return engine::Scene::createWith(create()); }

// Passes true as startsReady, which makes init call showReady in place of raising the loading
// cover.
engine::RefPtr<engine::Scene> Splash::createReadyScene() {
  return engine::Scene::createWith(engine::create<Splash>(true));
}

Splash::~Splash() = default;

bool Splash::init() { return init(false); }

// The order matters: TouchStatus uses the touch listener and the menu unchecked, and SoundChecking
// uses the sound item, so all three are built before the first of those calls.
bool Splash::init(bool startsReady) {
  if (!Layer::init()) return false;
  startsReady_ = startsReady;
  engine::Director& director = *engine::Director::getInstance();
  design_ = DesignSpace::forVisibleSize(director.getVisibleSize());
  // The picker shows the ad under the same flag, so the title takes it down again.
  if (gameState().isAdActive) AdmobHelper::hideAd();
  gameState().LevelNumber = level_number::kNone;

  // Pictures that only decorate are left out when their files are missing (the sprite logs it; a
  // file that does not decode shows as a placeholder); the play button and the menu are what the
  // screen cannot work without.
  if (auto background = engine::Sprite::create("splash_bg.png")) {
    background->setPosition(design_.centre());
    background->setScale(design_.scaleX, design_.scaleY);
    addChild(background);
  }
  if (!addPlayButton()) return false;
  addTitle();

  touchListener_ = engine::EventListenerTouchAllAtOnce::create();
  touchListener_->onTouchesBegan = [this](const std::vector<engine::Touch>& touches) {
    onTouchesBegan(touches);
  };
  touchListener_->onTouchesMoved = [](const std::vector<engine::Touch>&) {};
  touchListener_->onTouchesEnded = [this](const std::vector<engine::Touch>& touches) {
    onTouchesEnded(touches);
  };
  director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);

  if (!addMenuItem()) return false;
  SoundChecking();
  engine::Log::info("method called");

  if (AdmobHelper::isInternetConnected()) {
    // onNewGameIcon drops a picture while isSplash is false, so the flag is set before the icon is
    // requested below.
    gameState().isSplash = true;
    gameState().AlertIndex = RingAlert::kPosterFace;
    showPoster();
    engine::Log::info("web poster");
  }
  requestNewGameIconWeb();
  TouchStatus(false);
  if (!startsReady_ && !Generatebird()) return false;
  ForMoreAlert();
  // Has to follow ForMoreAlert, which turns input off when there is a connection; the other way
  // round, the TouchStatus(true) in showReady would be undone.
  if (startsReady_) showReady();

  keyListener_ = engine::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
  keyListener_->setWouldAct([this] { return menu_->isEnabled(); });
  director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
  schedule([this](float dt) { checkSchedule(dt); }, "checkSchedule");
  return true;
}

bool Splash::addPlayButton() {
  auto play = engine::Sprite::create("play.png");
  if (!play) return false;
  play->setPosition(design_.point(kPlayPosition.x, kPlayPosition.y));
  play->setScale(0);
  if (auto overlay = engine::Sprite::create("play1.png")) {
    overlay->setPosition(133, 46);
    // Anchored at the middle of its lower edge, so it sways about its foot.
    overlay->setAnchorPoint({0.5f, 0});
    overlay->runAction(motion::swayForever(6, 9, 0.3f));
    play->addChild(overlay);
  }
  play_ = play.get();
  addChild(play);
  return true;
}

void Splash::addTitle() {
  auto title = engine::Sprite::create("title.png");
  // Without the title picture the words and characters are not made either. Their pointers stay
  // null, and runOn, showReady and DelayTask skip null pieces.
  if (!title) return;
  title->setPosition(design_.point(516, 445));
  title->setScale(design_.scaleX, design_.scaleY);
  title_ = title.get();
  addChild(title);

  for (int i = 0; i < kTitleWordCount; ++i) {
    auto word = engine::Sprite::create("title" + std::to_string(i + 1) + ".png");
    if (!word) continue;
    word->setPosition(kWordRest[i].x, kOffScreenAbove);
    titleWords_[i] = word.get();
    // Two words get the orders 2 and 1, so the characters, added at the default 0, stay below
    // both.
    title_->addChild(word, kTitleWordCount - i);  // the first word over the second
  }
  for (int i = 0; i < kCharacterCount; ++i) {
    const std::string number = std::to_string(i + 1);
    auto character =
        engine::SkeletonNode::createWithFiles(number + "_ani.json", number + "_ani.atlas");
    if (!character) continue;
    character->setScale(0.35f);
    // Loops on track 0 until DelayTask puts the idle animation on the same track.
    character->setAnimation(0, number + "_oh", true);
    character->setPosition(kCharacterRest[i].x, kOffScreenAbove);
    characters_[i] = character.get();
    title_->addChild(character);
  }
}

// Makes a menu item that shows the same picture pressed or not and calls handler on this screen.
// menu_ must be set already: it owns the item, and the pointer given back is borrowed, or null
// when the item could not be made.
engine::MenuItemImage* Splash::addItem(const char* picture, void (Splash::*handler)(),
                                       engine::Vec2 start, engine::Vec2 anchor) {
  auto item = engine::MenuItemImage::create(
      picture, picture, [this, handler](engine::MenuItemImage*) { (this->*handler)(); });
  if (!item) return nullptr;
  item->setPosition(design_.point(start.x, start.y));
  item->setAnchorPoint(anchor);
  item->setScale(design_.uniformScale);
  menu_->addChild(item);
  return item.get();
}

bool Splash::addMenuItem() {
  auto menu = engine::Menu::create();
  if (!menu) return false;
  // With the menu at the origin, the items' positions are the layer's own coordinates, as
  // design_.point gives them.
  menu->setPosition(0, 0);
  menu_ = menu.get();
  addChild(menu, kMenuDepth);

  // The lower items are placed by their bottom edge, so the grown-ups button at y 12 rests 12
  // design units up whatever its height; the upper two are placed by their centre.
  const engine::Vec2 bottom{0.5f, 0}, centre{0.5f, 0.5f};
  soundItem_ = addItem(sound_button::kOnPicture, &Splash::onSound, kSoundPlace.start, bottom);
  moreGamesItem_ =
      addItem("BT_Level_MoreApps.png", &Splash::onMoreGame, kMoreGamesPlace.start, bottom);
  rateItem_ = addItem("BT_Rateus_splash.png", &Splash::onRateUs, kRatePlace.start, centre);
  socialItem_ = addItem("BT_info.png", &Splash::onSocial, kSocialPlace.start, centre);
  grownUpsItem_ = addItem("BT_GrownUps.png", &Splash::onGrownUps, kGrownUpsPlace.start, bottom);
  // All five are needed: the intro, showReady and the handlers use these pointers unchecked.
  if (!soundItem_ || !moreGamesItem_ || !rateItem_ || !socialItem_ || !grownUpsItem_) return false;

  for (engine::MenuItemImage* item : {soundItem_, moreGamesItem_, socialItem_}) {
    item->runAction(motion::swayForever(4, 4, 0.5f));
  }
  const float uniform = design_.uniformScale;
  // The first step shrinks evenly to 0.96; the second goes to 0.9 in width and full height, so the
  // button squashes sideways once every 0.7 s.
  rateItem_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(0.5, 0.96f * uniform),
                               engine::ScaleTo::create(0.2, 0.9f * uniform, uniform))));
  return true;
}

void Splash::SoundChecking() { sound_button::followSetting(*soundItem_); }

void Splash::onSound() {
  soundItem_->runAction(motion::pressPulse(design_.uniformScale));
  sound::playClick();
  // The stored setting is the state before the tap, so false means the sound is being switched on.
  // Music, picture and setting change together to stay in step. Unlike the other handlers, this
  // one does not wait for buttonsActive_.
  if (!settings::getBool(keys::kIsSound)) {
    sound::startMusic();
    sound_button::show(*soundItem_, true);
    settings::setBool(keys::kIsSound, true);
  } else {
    sound::pauseMusic();
    sound_button::show(*soundItem_, false);
    settings::setBool(keys::kIsSound, false);
  }
}

void Splash::onRateUs() {
  // checkSchedule can switch the menu on while the intro still runs, for example when the poster
  // is closed; this keeps the button without effect until DelayTask 1.
  if (!buttonsActive_) return;
  rateItem_->runAction(motion::pressPulse(design_.uniformScale));
  sound::playClick();
  links::leaveGame([] { AdmobHelper::showMoreApps(config::kStorePageLink); });
}

void Splash::onSocial() {
  if (!buttonsActive_) return;
  socialItem_->runAction(motion::pressPulse(design_.uniformScale));
  sound::playClick();
  // Input comes back when checkSchedule sees the closed signal in RingIndex.
  TouchStatus(false);
  raiseInGamePopup(RingAlertExtra::kSocialFace, kSocialDepth);
}

void Splash::onGrownUps() {
  if (!buttonsActive_) return;
  grownUpsItem_->runAction(motion::pressPulse(design_.uniformScale));
  sound::playClick();
  // The grown-ups screen is opened by the callback given to the gate, not by the tap itself.
  grownups::ParentalGate::raise(*this, [] { ScreenManager::onGrownUps(); });
}

void Splash::onMoreGame() {
  if (!buttonsActive_) return;
  moreGamesItem_->runAction(motion::pressPulse(design_.uniformScale));
  sound::playClick();
  if (!AdmobHelper::isInternetConnected()) return;
  // Until the document and all icons are in, the tap leads to the developer page instead of the
  // list.
  if (!isMoreGamesListReady()) {
    links::leaveGame([] { AdmobHelper::showMoreApps(config::kDeveloperPageLink); });
    return;
  }
  gameState().isLoadMoreGames = true;
  TouchStatus(false);
  gameState().AlertIndex_MoreGame = RingAlert_MoreGame::kListFace;
  if (auto popup = RingAlert_MoreGame::create())
    addChild(popup, kPopupDepth, RingAlert_MoreGame::kTag);
}

bool Splash::isMoreGamesListReady() const {
  const engine::FileUtils& files = engine::Director::getInstance()->getFileUtils();
  // A missing file counts as 0 bytes; 15 bytes are refused and 16 accepted, and the flag for the
  // icons must be set as well. The file is read again at each call.
  const auto document = files.readFile(files.writablePath() + "moregame.json");
  const size_t bytes = document ? document->size() : 0;
  return bytes >= kMoreGamesDocumentMinBytes && gameState().isLoadedAllImageFromServer;
}

void Splash::raiseInGamePopup(int face, int depth) {
  // RingAlertExtra::create takes no argument, so the face has to be in the shared state first.
  gameState().AlertIndexEx = face;
  if (auto popup = RingAlertExtra::create()) addChild(popup, depth);
}

void Splash::requestNewGameIconWeb() {
  auto frame = engine::Sprite::create("web_New_Game_Frame.png");
  auto icon = engine::Sprite::create("web_new_game_icon.png");
  auto rays = engine::Sprite::create("web_rays.png");
  // All three or none: otherwise newGameFrame_ stays null, which onNewGameIcon and the touch test
  // check for.
  if (!frame || !icon || !rays) return;
  const float uniform = design_.uniformScale;
  frame->setScale(uniform);
  frame->setPosition(design_.point(kNewGameFramePosition.x, kNewGameFramePosition.y));
  frame->runAction(engine::RepeatForever::create(motion::pressPulse(uniform, 0.95f, 0.25f)));
  const engine::Size size = frame->getContentSize();
  icon->setPosition(size.width / 2, size.height / 2 + kNewGameIconRaise);
  icon->setScale(kNewGameIconScale);
  rays->setPosition(size.width / 2, size.height / 2);
  rays->runAction(motion::spinForever(kNewGameRaysTurnSeconds));
  newGameFrame_ = frame.get();
  newGameIcon_ = icon.get();
  // Negative orders draw behind the frame: the rays at -2 lie under the icon at -1, which shows
  // through the frame's window.
  frame->addChild(icon, -1);
  frame->addChild(rays, -2);
  frame->setVisible(false);
  addChild(frame, kNewGameFrameDepth);

  // A picture already kept in the shared state is shown at once. Otherwise it is requested if
  // there is a connection, and the frame stays hidden until it arrives.
  if (gameState().isNewGameTextureLoaded && gameState().webNewGameTexture) {
    newGameFrame_->setVisible(true);
    newGameIcon_->setTexture(gameState().webNewGameTexture);
  } else if (AdmobHelper::isInternetConnected()) {
    requestSingleGameIcon();
  }
}

void Splash::onNewGameIcon(engine::RefPtr<engine::Texture> icon) {
  // A reply that comes after play was pressed finds isSplash false and is dropped.
  if (!icon || !gameState().isSplash || !newGameFrame_) return;
  newGameFrame_->setVisible(true);
  newGameIcon_->setTexture(icon);
  // Moved only after setTexture has used it, since the move leaves icon empty.
  gameState().webNewGameTexture = std::move(icon);
  gameState().isNewGameTextureLoaded = true;
}

void Splash::showPoster() {
  if (auto popup = RingAlert::create()) addChild(popup, kPosterDepth, kPosterTag);
}

void Splash::requestSingleGameIcon() {
  singleGameFeed_.start(
      [this](engine::RefPtr<engine::Texture> icon) { onNewGameIcon(std::move(icon)); });
}

void Splash::ForMoreAlert() {
  if (!AdmobHelper::isInternetConnected()) return;
  TouchStatus(false);
  gameState().AlertIndex_MoreGame = RingAlert_MoreGame::kListFace;
  auto popup = RingAlert_MoreGame::create();
  if (!popup) return;
  popup->setPosition(kFarOffScreen);
  popup->setScale(0);
  addChild(popup, kPopupDepth, RingAlert_MoreGame::kTag);
}

bool Splash::Generatebird() {
  auto loading = LoadingLayer::create(design_);
  if (!loading) return false;
  loading_ = loading.get();
  addChild(loading, kLoadingDepth);
  // A timer fills the bar, not the progress of the downloads, and init goes on at once; the intro
  // starts later from updateLines.
  schedule([this](float dt) { updateLines(dt); }, kTickSeconds, kUpdateLinesKey);
  return true;
}

void Splash::updateLines(float) {
  if (!loading_) return;
  if (loadingPercent() < kFullPercent) {
    // Repeated at each tick because checkSchedule may switch input on behind the cover when a
    // pop-up closes.
    TouchStatus(false);
    ++ticks_;
    // Ticks are counted even without a bar, so a cover with missing pictures still comes to its
    // end.
    if (engine::ProgressBar* bar = loading_->bar()) bar->setPercentage(loadingPercent());
  }
  if (loadingPercent() < kFullPercent) return;
  // Set when the cover goes, before the intro has moved anything; from here on checkSchedule may
  // act on a closed poster.
  introFinished_ = true;
  TouchStatus(false);
  loading_->removeFromParent();
  loading_ = nullptr;
  unschedule(kUpdateLinesKey);
  startIntro();
}

void Splash::startIntro() {
  const auto whoosh = [this] { return engine::CallFunc::create(this, [this] { DelaySound(1); }); };
  const auto step = [this](int stepNumber) {
    return engine::CallFunc::create(this, [this, stepNumber] { DelayTask(stepNumber); });
  };
  // The characters set off at 0, 0.5 and 1 s and land 0.5 s later. Another 1.5 s on, at 2, 2.5 and
  // 3 s, steps 3, 4 and 5 start their idle animations.
  for (int i = 0; i < kCharacterCount; ++i) {
    runOn(characters_[i],
          engine::Sequence::create(wait(0.5 * i), engine::MoveTo::create(0.5, kCharacterRest[i]),
                                   whoosh(), wait(1.5), step(3 + i)));
  }
  runOn(titleWords_[0],
        engine::Sequence::create(wait(1.5), engine::MoveTo::create(0.5, kWordRest[0]), whoosh()));
  // Lands at 2.5 s, half a second after the first word, and then starts the spoken welcome.
  runOn(titleWords_[1],
        engine::Sequence::create(wait(2), engine::MoveTo::create(0.5, kWordRest[1]), whoosh(),
                                 engine::CallFunc::create(this, [this] { DelaySound(4); })));

  const auto arrive = [this](engine::MenuItemImage* item, const MenuItemPlace& place,
                             double delay) {
    item->runAction(engine::Sequence::create(
        wait(delay), engine::MoveTo::create(1, design_.point(place.rest.x, place.rest.y))));
  };
  arrive(soundItem_, kSoundPlace, 1);
  arrive(moreGamesItem_, kMoreGamesPlace, 1);
  arrive(socialItem_, kSocialPlace, 1);
  arrive(grownUpsItem_, kGrownUpsPlace, 1);
  arrive(rateItem_, kRatePlace, 2);
  // Step 2 comes after 1 + 1 + 3.5 = 5.5 s, when the last menu item has been in place since 3 s.
  // It hangs on the play button because init guarantees that piece, while the title's pieces may
  // be missing.
  play_->runAction(engine::Sequence::create(
      wait(1), engine::ScaleTo::create(1, design_.uniformScale), wait(3.5), step(2)));
}

void Splash::showReady() {
  ticks_ = static_cast<int>(kFullPercent / kPercentPerTick);
  introFinished_ = true;
  for (int i = 0; i < kCharacterCount; ++i) {
    if (characters_[i]) characters_[i]->setPosition(kCharacterRest[i]);
    DelayTask(3 + i);
  }
  for (int i = 0; i < kTitleWordCount; ++i) {
    if (titleWords_[i]) titleWords_[i]->setPosition(kWordRest[i]);
  }
  const auto place = [this](engine::MenuItemImage* item, const MenuItemPlace& at) {
    item->setPosition(design_.point(at.rest.x, at.rest.y));
  };
  place(soundItem_, kSoundPlace);
  place(moreGamesItem_, kMoreGamesPlace);
  place(socialItem_, kSocialPlace);
  place(grownUpsItem_, kGrownUpsPlace);
  place(rateItem_, kRatePlace);
  play_->setScale(design_.uniformScale);
  startIdleMotion();
  TouchStatus(true);
  // Step 1 and not 2: the idle motion is already running and input is already on, so only the
  // buttons are left to activate.
  DelayTask(1);
}

void Splash::DelaySound(int sound) {
  if (sound == 1) sound::playEffect("whoo_came.mp3");
  if (sound == 4) sound::playVoice("welcome_splash.mp3");
}

void Splash::DelayTask(int step) {
  switch (step) {
    case 1:
      buttonsActive_ = true;
      break;
    case 2:
      startIdleMotion();
      // The wait counts from the start of the jump, since startIdleMotion only launches it. Touch
      // input and the guarded buttons then come on together.
      runAction(engine::Sequence::create(wait(kReadyAfterJumpSeconds),
                                         engine::CallFunc::create(this, [this] {
                                           TouchStatus(true);
                                           DelayTask(1);
                                         })));
      break;
    case 3:
    case 4:
    case 5:
      // The step minus 3 is the character's index: step 4 gives character 1, which plays 2_rotate.
      if (characters_[step - 3]) {
        characters_[step - 3]->setAnimation(0, kIdleAnimations[step - 3], true);
      }
      break;
    default:
      break;
  }
}

void Splash::startIdleMotion() {
  const float uniform = design_.uniformScale;
  play_->setLocalZOrder(kIdlePlayDepth);
  // The jump's target is the place the button already has, so it hops on the spot. The endless
  // pulse starts from the callback, once the hop is over, and takes 0.9 s a round.
  play_->runAction(engine::Sequence::create(
      engine::JumpTo::create(1, design_.point(kPlayPosition.x, kPlayPosition.y),
                             10 * design_.scaleY, 1),
      engine::CallFunc::create(this, [this, uniform] {
        play_->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5, uniform, 0.9f * uniform),
                                     engine::ScaleTo::create(0.2, 0.9f * uniform, uniform),
                                     engine::ScaleTo::create(0.2, uniform))));
      })));
  // This word's round lasts 5.6 s and the second word's 9.2 s, so the two do not keep pulsing in
  // step.
  runOn(titleWords_[0],
        engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.3, 0.9f), engine::ScaleTo::create(0.3, 1.0f), wait(5))));
  runOn(titleWords_[1], engine::RepeatForever::create(
                            engine::Sequence::create(wait(0.6), engine::ScaleTo::create(0.3, 0.9f),
                                                     engine::ScaleTo::create(0.3, 1.0f), wait(8))));
}

void Splash::TouchStatus(bool enabled) {
  // Both pointers must be set. The menu's enabled state also serves as the record of whether input
  // is on: the key listener and checkSchedule read it.
  touchListener_->setEnabled(enabled);
  menu_->setEnabled(enabled);
}

bool Splash::isTouchEnabled() const { return touchListener_ && touchListener_->isEnabled(); }

void Splash::checkSchedule(float) {
  GameState& state = gameState();
  // Cleared so that one close counts once. If the poster is still showing, the next test turns
  // input off again in the same frame.
  if (state.RingIndex == kPopupClosed) {
    state.RingIndex = kNoPopupSignal;
    TouchStatus(true);
  }
  if (state.isWebPosterLoaded == kPosterShowing && menu_->isEnabled()) {
    TouchStatus(false);
  } else if (state.isWebPosterLoaded == kPosterClosed && introFinished_) {
    // A poster closed behind the loading cover keeps its state until introFinished_ is set and is
    // then settled once.
    state.isWebPosterLoaded = kPosterSettled;
    if (!menu_->isEnabled()) TouchStatus(true);
  }
}

void Splash::onTouchesBegan(const std::vector<engine::Touch>& touches) {
  if (touches.empty()) return;
  const engine::Vec2 location = convertToNodeSpace(touches.front().getLocation());
  engine::Log::info("Began: X= %f  and  Y=%f", location.x, location.y);

  // The play button is a plain sprite, so its touch is found here from its box; the layer's
  // coordinates fit because it is a direct child.
  if (play_->getBoundingBox().containsPoint(location)) {
    sound::playEffect("particle.mp3");
    // Off during the second before Next_Wait, so that another press does not start the route
    // again.
    TouchStatus(false);
    gameState().isSplash = false;
    if (auto burst = engine::ParticleSystem::create("comp_star.plist")) {
      burst->setPosition(kPlayBurstInButton);
      play_->addChild(burst);
    }
    const float uniform = design_.uniformScale;
    play_->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2, uniform, 0.95f * uniform),
                                 engine::ScaleTo::create(0.2, 1.15f * uniform)));
    scheduleOnce([this](float) { Next_Wait(); }, 1, kNextWaitKey);
  }
  if (gameState().isNewGameTextureLoaded && newGameFrame_ && newGameFrame_->isVisible() &&
      buttonsActive_ && newGameFrame_->getBoundingBox().containsPoint(location)) {
    sound::playClick();
    feed::openFeedLink(gameState().webIconLink_Stable);
  }
}

void Splash::onTouchesEnded(const std::vector<engine::Touch>& touches) {
  if (touches.empty()) return;
  const engine::Vec2 world = convertToNodeSpace(touches.front().getLocation());
  const engine::Vec2 inTitle =
      title_ ? title_->convertToNodeSpace(touches.front().getLocation()) : engine::Vec2{};
  const engine::Vec2 inPlay = play_->convertToNodeSpace(touches.front().getLocation());
  engine::Log::info("Move: X= %f  and  Y=%f", world.x, world.y);
  engine::Log::info("Location1: X= %f  and  Y=%f", inTitle.x, inTitle.y);
  engine::Log::info("Location2: X= %f  and  Y=%f", inPlay.x, inPlay.y);
}

void Splash::Next_Wait() {
  // Settles a poster signal that is still pending, so checkSchedule does not act on it during the
  // change of screen.
  gameState().isWebPosterLoaded = kPosterSettled;
  if (ScreenManager::onLevelSelect()) return;
  // The picker could not be built (the router said why): the title plays on.
  gameState().isSplash = true;
  play_->setScale(design_.uniformScale);
  TouchStatus(true);
}

void Splash::onKeyReleased(engine::KeyCode) {
  // The same test as in setWouldAct. The key code is ignored, so any released key asks for the
  // exit pop-up.
  if (!menu_->isEnabled()) return;
  sound::playClick();
  if (gameState().isAdActive) AdmobHelper::isAvailAd();
  TouchStatus(false);
  raiseInGamePopup(RingAlertExtra::kExitFace, kPopupDepth);
}

}  // namespace game
