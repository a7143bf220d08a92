/*
 * Builds one board of a memory game, judges each turned pair and moves on to the next board, the
 * next size or the picker. loadAllObjects draws the back, the faces and the slots, then makes the
 * cards; a touch goes through cardAt to openFirst or openSecond, chosen by oneCardOpen. Touch is
 * off while cards turn, and the delayed callbacks that switch it on again also let the per-frame
 * check see a board at rest. The size and the number of boards played live in gameState(), so they
 * outlast the scene.
 */
#include "game/games/MatchCard.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "game/games/NumberedPicture.h"
#include "game/games/RandomDraws.h"
#include "game/shell/GameState.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/Sound.h"

namespace game {

namespace {

constexpr const char* kBurstSound = "particle.mp3";
constexpr const char* kFirstCardBurst = "Tool_Completed_Particles.plist";
constexpr const char* kSecondCardBurst = "particlesForRVmaze.plist";
constexpr const char* kDimmer = "black_screen.png";
constexpr const char* kBannerSound = "popup_open.mp3";
constexpr uint8_t kDimmerOpacity = 180;
// Fallback when the stored size has no layout. The restart after 16 cards is also derived from it:
// nextSize(4) gives 6.
constexpr int kFirstBoardSize = 4;
constexpr int kBackDesigns = 4;
constexpr int kFaces = kHighestNumber;  // a pair of cards per number
constexpr int kBanners = 3;
constexpr double kBannerRiseSeconds = 1.2;
constexpr double kBannerSettleSeconds = 0.3;

}  // namespace

engine::RefPtr<MatchCard> MatchCard::create() { return engine::create<MatchCard>(); }

engine::RefPtr<engine::Scene> MatchCard::createScene() {
  return engine::Scene::createWith(create());
}

bool MatchCard::init() { return initActivity(activities::kMatchCard); }

// The draws must come before the loops: the first loop reads pointArray and the second reads
// imageIndex. A card sprite that cannot be created makes the whole build fail.
bool MatchCard::loadAllObjects() {
  // A reference into the game state, so the reset below also corrects the stored size; the board
  // counter goes back to 0 with it, and the new size begins with its first board.
  int& cards = gameState().guessLevelType;
  if (match_layout::slots(cards).empty()) {
    engine::Log::warning("MatchCard: no board of %d cards; starting again at %d", cards,
                         kFirstBoardSize);
    cards = kFirstBoardSize;
    gameState().guess_onGoingLevelCount = 0;
  }
  const int cardCount = cards;
  // Card positions use uniformScale across, which can leave width over; half of it goes to the
  // left to centre the board. With scaleX 1.5 and uniformScale 1 the offset is a quarter of the
  // design width.
  boardOffsetX = (scaleX - uniformScale) * DesignSpace::kWidth / 2;
  cardBackIndex_ = draws::between(1, kBackDesigns);
  cardBackName = numbered("match_board", cardBackIndex_);
  makeSomeRandomPictureToSprite();
  makeSomeRandomPositionStuff();

  const float scale = uniformScale * match_layout::cardScale(cardCount);
  for (int i = 0; i < cardCount; ++i) {
    auto card = engine::Sprite::create(cardBackName);
    if (!card) return false;
    const engine::Vec2 slot = pointArray[static_cast<size_t>(i)];
    card->setPosition(boardOffsetX + slot.x * uniformScale, slot.y * scaleY);
    card->setScale(scale);
    // Taken before the move empties card. The scene owns the sprite as its child; spr only points
    // to it.
    spr.push_back(card.get());
    addChild(std::move(card), kCardDepth);
  }
  // The two cards of a pair are neighbours in spr but not on the board, since their slots were
  // drawn at random. The name keeps the face picture for changeTextureSprite while the card still
  // shows its back.
  for (int pair = 0; pair < cardCount / 2; ++pair) {
    const int face = imageIndex[static_cast<size_t>(pair)];
    for (engine::Sprite* card : {spr[2 * pair], spr[2 * pair + 1]}) {
      card->setTag(face);
      card->setName(numbered("match_board_open", face));
    }
  }
  for (const engine::Sprite* card : spr) engine::Log::info("%s", card->getName().c_str());
  return true;
}

void MatchCard::makeSomeRandomPictureToSprite() {
  const auto pairs = static_cast<size_t>(gameState().guessLevelType / 2);
  // Faces distinct within each run of as many pairs as the range has numbers: in 1-5 the boards of
  // 12 and 16 cards show some faces on two pairs, and any two cards of a face make a pair.
  const auto faces = static_cast<size_t>(std::min(kFaces, grownups::numberRange()));
  // Each pass draws one run without repeats. With range 5 and 16 cards there are 8 pairs: the
  // first pass fills entries 0 to 4, the second min(5, 3) = 3 entries from 5 on. A single draw of
  // 8 distinct faces out of 5 would be impossible.
  for (size_t first = 0; first < pairs; first += faces) {
    draws::distinct(std::span(imageIndex).subspan(first, std::min(faces, pairs - first)), 0, 1,
                    static_cast<int>(faces));
  }
  for (size_t k = 0; k < pairs; ++k) engine::Log::info("imageIndex[%zu]=%d", k, imageIndex[k]);
}

void MatchCard::makeSomeRandomPositionStuff() {
  const std::span<const engine::Vec2> cardSlots = match_layout::slots(gameState().guessLevelType);
  // No slot is (0, 0), so drawing distinct slot numbers is drawing distinct slots.
  std::vector<int> order(cardSlots.size(), -1);
  draws::distinct(order, 0, 0, static_cast<int>(cardSlots.size()) - 1);
  pointArray.clear();
  for (size_t i = 0; i < order.size(); ++i) {
    const engine::Vec2 slot = cardSlots[static_cast<size_t>(order[i])];
    pointArray.push_back(slot);
    engine::Log::info("%zu: %f %f", i, slot.x, slot.y);
  }
}

void MatchCard::changeTextureSprite(engine::Sprite* card) { card->setTexture(card->getName()); }

// Turns a wrong pair face down. Only the first card needs its opacity restored, as openSecond
// leaves the second card's alone; with the old value cardAt would go on skipping the first card.
void MatchCard::textureChange() {
  spr[static_cast<size_t>(firstCardIndex)]->setTexture(cardBackName);
  spr[static_cast<size_t>(secondCardIndex)]->setTexture(cardBackName);
  spr[static_cast<size_t>(firstCardIndex)]->setOpacity(kUntakenOpacity);
}

// The sound starts before the particle file is loaded, so it is heard even if no burst can be
// made.
void MatchCard::DelayParticle(int kind, engine::Node* node, engine::Vec2 point) {
  const char* file = kind == 4 ? kFirstCardBurst : kind == 5 ? kSecondCardBurst : nullptr;
  if (!file || !node) return;
  sound::playEffect(kBurstSound);
  auto burst = engine::ParticleSystem::create(file);
  if (!burst) return;
  burst->setPosition(point);
  node->addChild(std::move(burst));
}

// Called once the board is done; otherwise the next frame's check would count the same board
// again.
void MatchCard::unscheduleProgress() { unschedule("checkSchedule"); }

void MatchCard::makeSound(int number, int) {
  static constexpr const char* kVoices[] = {"well done.mp3", "impressive.mp3", "intelligent.mp3"};
  if (number >= 1 && number <= kBanners) sound::playVoice(kVoices[number - 1]);
}

// The size is stored before the route is asked for, because a new board reads guessLevelType while
// it is being built. Kind 1 also clears the board counter, while kind 2 keeps both values.
void MatchCard::ChangeScene(int kind) {
  GameState& state = gameState();
  if (kind == 1) {
    state.guess_onGoingLevelCount = 0;
    const int next = match_layout::nextSize(state.guessLevelType);
    if (next == 0) {
      state.guessLevelType = match_layout::nextSize(kFirstBoardSize);
      if (!ScreenManager::onLevelSelect()) playOnAfterARefusedRoute();
      return;
    }
    state.guessLevelType = next;
  } else if (kind != 2) {
    return;
  }
  if (!ScreenManager::onMatchCard()) playOnAfterARefusedRoute();
}

// showComplete leaves touch off, so it has to come back on here. completeLayer_ is a plain pointer
// and is cleared so that nothing uses the removed layer through it.
void MatchCard::playOnAfterARefusedRoute() {
  if (completeLayer_) {
    completeLayer_->removeFromParent();
    completeLayer_ = nullptr;
  }
  TouchStatus(true);
}

// The point must already be in this node's space, like the bounding boxes. Where boxes overlap,
// the lowest index wins.
int MatchCard::cardAt(engine::Vec2 point) const {
  for (size_t i = 0; i < spr.size(); ++i) {
    const engine::Sprite& card = *spr[i];
    if (card.getTag() != kMatched && card.getOpacity() != kOpenOpacity &&
        card.getBoundingBox().containsPoint(point))
      return static_cast<int>(i);
  }
  return -1;
}

// Touching down alone decides; moving or lifting the finger changes nothing on the board.
void MatchCard::onTouchBegan(engine::Vec2 scenePoint) {
  const engine::Vec2 point = convertToNodeSpace(scenePoint);
  engine::Log::info("Began: X= %f  and  Y=%f", point.x, point.y);
  const int index = cardAt(point);
  if (index < 0) return;
  if (oneCardOpen == 0) {
    openFirst(index);
  } else {
    openSecond(index);
  }
}

void MatchCard::onTouchMoved(engine::Vec2 scenePoint) {
  const engine::Vec2 point = convertToNodeSpace(scenePoint);
  engine::Log::info("Move: X= %f  and  Y=%f", point.x, point.y);
}

void MatchCard::onTouchEnded(engine::Vec2) {}

// The zero-length rotation sets the card upright again before the face is shown; without it the
// card would stay turned by 180 degrees.
engine::RefPtr<engine::FiniteTimeAction> MatchCard::turn(engine::Sprite* card) {
  return engine::Sequence::create(
      engine::RotateTo::create(kTurnSeconds, 0, 180), engine::RotateTo::create(0, 0, 0),
      engine::CallFunc::create(this, [this, card] { changeTextureSprite(card); }));
}

// Lowering all cards first keeps a single one on top, so that the raised card is drawn over its
// neighbours.
void MatchCard::raiseCard(int index) {
  for (engine::Sprite* card : spr) card->setLocalZOrder(kCardDepth);
  spr[static_cast<size_t>(index)]->setLocalZOrder(kOpenCardDepth);
}

// Touch stays off until the turn ends, so no second card can be opened while this one still shows
// its back. firstCardIndex keeps its value after the pair is judged, for textureChange and
// hintMove.
void MatchCard::openFirst(int index) {
  engine::Sprite* card = spr[static_cast<size_t>(index)];
  sound::playEffect(kOpenSound);
  oneCardOpen = 1;
  TouchStatus(false);
  card->runAction(engine::Sequence::create(
      turn(card), engine::CallFunc::create(this, [this] { TouchStatus(true); })));
  card->setOpacity(kOpenOpacity);
  firstCardIndex = index;
  engine::Log::info("spr[%d] : %d", index, card->getTag());
  raiseCard(index);
}

// oneCardOpen drops at once, yet no new first card can be opened before the delayed
// TouchStatus(true) at the end of either branch.
void MatchCard::openSecond(int index) {
  engine::Sprite* first = spr[static_cast<size_t>(firstCardIndex)];
  engine::Sprite* second = spr[static_cast<size_t>(index)];
  oneCardOpen = 0;
  secondCardIndex = index;
  engine::Log::info("spr[%d] : %d", firstCardIndex, first->getTag());
  // Reported before the tags are overwritten: after setTag(kMatched) the face number would be
  // gone.
  reportAnswer(first->getTag(), first->getTag() == second->getTag());
  if (first->getTag() == second->getTag()) {
    sound::playEffect(kOpenSound);
    TouchStatus(false);
    const engine::Size& size = second->getContentSize();
    // The second card bursts when its turn has ended; the first is already face up and bursts at
    // once.
    second->runAction(engine::Sequence::create(
        turn(second),
        engine::CallFunc::create(this,
                                 [this, second, size] {
                                   DelayParticle(5, second, {size.width / 2, size.height / 2});
                                 }),
        engine::CallFunc::create(this, [this] { TouchStatus(true); })));
    const engine::Size& firstSize = first->getContentSize();
    DelayParticle(4, first, {firstSize.width / 2, firstSize.height / 2});
    // The tags change while the second card is still turning, so isBoardMatched can be true 0.3 s
    // early. onCheckSchedule still waits, because TouchStatus keeps the bar off until the turn is
    // over.
    first->setTag(kMatched);
    second->setTag(kMatched);
    raiseCard(index);
    return;
  }
  sound::playEffect(kWrongSound);
  second->runAction(turn(second));
  TouchStatus(false);
  // The 0.6 s covers the 0.3 s turn and leaves the face visible for about 0.3 s. With a pause
  // shorter than the turn, changeTextureSprite would show the face after textureChange had hidden
  // it.
  runAction(
      engine::Sequence::create(engine::DelayTime::create(kWrongPairSeconds),
                               engine::CallFunc::create(this, [this] { textureChange(); }),
                               engine::CallFunc::create(this, [this] { TouchStatus(true); })));
}

// Before any card is turned firstCardIndex is 0, so the hint starts from card 0. After a match
// there is no hint until another first card is opened.
std::optional<HintMove> MatchCard::hintMove() const {
  // Cards 2k and 2k + 1 are a pair.
  const engine::Sprite* first = spr[static_cast<size_t>(firstCardIndex)];
  // Flipping the lowest bit gives the other card of the pair: 6 gives 7, and 7 gives 6.
  const engine::Sprite* partner = spr[static_cast<size_t>(firstCardIndex ^ 1)];
  if (first->getTag() == kMatched) return std::nullopt;
  return HintMove{first->getPosition(), partner->getPosition()};
}

// An empty spr would count as matched, but a board that has loaded holds at least 4 cards.
bool MatchCard::isBoardMatched() const {
  return std::all_of(spr.begin(), spr.end(),
                     [](const engine::Sprite* card) { return card->getTag() == kMatched; });
}

void MatchCard::onCheckSchedule() {
  // Touch comes back while the exit pop-up is up only when it is closed with resume.
  if (isBackPressed && isTouchEnabled()) isBackPressed = false;
  if (isBackPressed || !isBoardMatched()) return;
  if (!controlBar() || !controlBar()->isEnabled()) return;
  engine::Log::info("Level Completed");
  unscheduleProgress();
  // The value before the increment decides: the first board of a size sees 0 and is followed by
  // another, the second sees 1 and gets the banner. ChangeScene(1) later sets the counter back to
  // 0.
  const int boardsDone = gameState().guess_onGoingLevelCount++;
  if (boardsDone == 1) {
    showComplete();
    return;
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(kNextBoardSeconds),
                                     engine::CallFunc::create(this, [this] { ChangeScene(2); })));
}

void MatchCard::showComplete() {
  sound::playEffect(kBannerSound);
  auto layer = engine::Layer::create();
  auto dimmer = engine::Sprite::create(kDimmer);
  // One number picks both the picture and the voice, so the two belong together.
  const int bannerNumber = draws::between(1, kBanners);
  auto banner = engine::Sprite::create(numbered("BG_Level_Completed_", bannerNumber));
  // A missing picture must not hold up the game, so the size changes at once, without a banner.
  if (!layer || !dimmer || !banner) {
    engine::Log::error("MatchCard: the level-complete display could not be built");
    ChangeScene(1);
    return;
  }
  dimmer->setPosition(design_.centre());
  dimmer->setScale(scaleX, scaleY);
  dimmer->setOpacity(kDimmerOpacity);
  layer->addChild(std::move(dimmer), kCompleteDepth);
  banner->setPosition(512 * scaleX, 0);
  banner->setScale(0);
  TouchStatus(false);
  // The banner grows from nothing at the bottom edge up to 394, dips to 370 and rests at 384. That
  // takes 1.2 + 0.3 + 0.3 = 1.8 s, so it stands still for 0.7 s before the 2.5 s wait below ends.
  banner->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(kBannerRiseSeconds, design_.point(512, 394)),
                            engine::ScaleTo::create(kBannerRiseSeconds, uniformScale)),
      engine::CallFunc::create(this, [this, bannerNumber] { makeSound(bannerNumber, -1); }),
      engine::MoveTo::create(kBannerSettleSeconds, design_.point(512, 370)),
      engine::MoveTo::create(kBannerSettleSeconds, design_.point(512, 384))));
  layer->addChild(std::move(banner), kCompleteDepth);
  layer->runAction(
      engine::Sequence::create(engine::DelayTime::create(kNextSizeSeconds),
                               engine::CallFunc::create(this, [this] { ChangeScene(1); })));
  completeLayer_ = layer.get();
  addChild(std::move(layer), kCompleteDepth);
}

}  // namespace game
