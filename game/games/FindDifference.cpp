/*
 * Runs one round of spot-the-difference on the pair picked by a counter in the game state. A
 * difference is two sprites at the same index of LeftObject and RightObject, and their tags and
 * visibility record what was found: find() changes them, while the hit test, the hint button and
 * the demonstration hand read them back. A touch is tried against the differences first, then the
 * hint button, and is otherwise a miss. The building steps must fill the sprite and hint pointers
 * before touches arrive, as the handlers use them without a null check.
 */
#include "game/games/FindDifference.h"

#include <algorithm>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "game/shell/GameState.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/Sound.h"

namespace game {

namespace {

constexpr const char* kFrame = "difference_bg_frame.png";
constexpr const char* kScorePanel = "BT_1.png";
constexpr const char* kHintButton = "BT_2.png";
constexpr const char* kHintBar = "BT_3.png";
constexpr const char* kHintIcon = "BT_4.png";
constexpr const char* kHintCircle = "BT_circle.png";
constexpr const char* kHintVoice = "word_hint.mp3";
constexpr const char* kFont = "Magnolia Script.otf";
constexpr float kFontSize = 22;
constexpr engine::Vec2 kScorePanelAt{414, 715};
constexpr engine::Vec2 kHintButtonAt{602, 715};
constexpr engine::Vec2 kHintBarAt{45, 49};     // in the hint button's own space
constexpr engine::Vec2 kFoundLabelAt{34, 58};  // in the panel's own space
constexpr engine::Vec2 kTotalLabelAt{63, 42};
constexpr float kCircleStartScale = 0.8f;
constexpr float kFullBar = 100;  // percent: the hint is ready
constexpr double kHintRefillSeconds = 10;
// Differences 1-5 are hidden in the right picture, 6-10 in the left one.
constexpr int kFirstLeftHidden = 5;

std::string picturePair(int pair) { return "difference_bg" + std::to_string(pair) + ".png"; }

// Both sides share one picture: pair 3, difference 7 gives difference_bg3_7.png.
std::string patchPicture(int pair, int difference) {
  return "difference_bg" + std::to_string(pair) + "_" + std::to_string(difference) + ".png";
}

}  // namespace

engine::RefPtr<FindDifference> FindDifference::create() { return engine::create<FindDifference>(); }

engine::RefPtr<engine::Scene> FindDifference::createScene() {
  return engine::Scene::createWith(create());
}

bool FindDifference::init() {
  // addSprites() names its pictures from pair_, so the counter is moved on and copied before
  // initActivity().
  advanceFindIndex();
  pair_ = gameState().FindIndex;
  return initActivity(activities::kFindDifference);
}

// A fresh 0 becomes 1; the last pair, or a value beyond it, wraps to 1.
void FindDifference::advanceFindIndex() {
  int& index = gameState().FindIndex;
  index = index >= kDifferencePairs ? 1 : index + 1;
}

bool FindDifference::addSprites() {
  // A small number range lowers the goal, yet the patches of the whole pair are still built: with
  // a range of 6, whichever six are found first end the round.
  toFind_ = std::min(kDifferencesPerPair, grownups::numberRange());
  auto picture = engine::Sprite::create(picturePair(pair_));
  if (!picture) return false;
  picture->setPosition(design_.centre());
  picture->setScale(scaleX, scaleY);
  addChild(std::move(picture));
  if (!addPatches()) return false;
  auto frame = engine::Sprite::create(kFrame);
  if (!frame) return false;
  frame->setPosition(design_.centre());
  frame->setScale(scaleX, scaleY);
  addChild(std::move(frame));
  return addScorePanel() && addHintButton();
}

bool FindDifference::addPatches() {
  const DifferenceSpots& spots = differenceSpots(pair_);
  for (int i = 0; i < kDifferencesPerPair; ++i) {
    auto left = engine::Sprite::create(patchPicture(pair_, i + 1));
    auto right = engine::Sprite::create(patchPicture(pair_, i + 1));
    if (!left || !right) return false;
    left->setPosition(design_.point(spots[i].left.x, spots[i].left.y));
    right->setPosition(design_.point(spots[i].right.x, spots[i].right.y));
    // Index 7, for example, gets its hit area on the right and its hidden patch on the left.
    const bool hiddenOnRight = i < kFirstLeftHidden;
    engine::Sprite& hitArea = hiddenOnRight ? *left : *right;
    engine::Sprite& patch = hiddenOnRight ? *right : *left;
    // The two ways of hiding are not interchangeable. The hit area stays visible at opacity 0 for
    // good, while the patch is invisible until find(), and giveHint() and hintTarget() read that
    // visibility to tell whether a difference is found.
    hitArea.setOpacity(0);
    patch.setVisible(false);
    for (engine::Sprite* each : {left.get(), right.get()}) each->setScale(scaleX, scaleY);
    // Taken before the moves below empty left and right. The arrays do not own the sprites, which
    // live on as children.
    LeftObject[i] = left.get();
    RightObject[i] = right.get();
    addChild(std::move(left));
    addChild(std::move(right));
  }
  return true;
}

bool FindDifference::addScorePanel() {
  auto panel = engine::Sprite::create(kScorePanel);
  auto found = engine::Label::createWithTTF("0", kFont, kFontSize);
  auto total = engine::Label::createWithTTF(std::to_string(toFind_), kFont, kFontSize);
  if (!panel || !found || !total) return false;
  panel->setPosition(design_.point(kScorePanelAt.x, kScorePanelAt.y));
  panel->setScale(scaleX, scaleY);
  // The labels are children of the panel, so they use its unscaled space and take its scale.
  found->setPosition(kFoundLabelAt);
  total->setPosition(kTotalLabelAt);
  foundLabel_ = found.get();
  panel->addChild(std::move(found));
  panel->addChild(std::move(total));
  addChild(std::move(panel));
  return true;
}

bool FindDifference::addHintButton() {
  auto button = engine::Sprite::create(kHintButton);
  auto bar = engine::ProgressBar::create(engine::Sprite::create(kHintBar));
  auto icon = engine::Sprite::create(kHintIcon);
  if (!button || !bar || !icon) return false;
  button->setPosition(design_.point(kHintButtonAt.x, kHintButtonAt.y));
  button->setScale(scaleX, scaleY);
  bar->setMidpoint({1, 0});
  bar->setBarChangeRate({0, 1});
  bar->setPercentage(kFullBar);
  bar->setPosition(kHintBarAt);
  const engine::Size& size = button->getContentSize();
  icon->setPosition(size.width / 2, size.height / 2);
  hintBar_ = bar.get();
  button->addChild(std::move(bar));
  button->addChild(std::move(icon));
  hintButton_ = button.get();
  addChild(std::move(button));
  return true;
}

// A spot lying over the hint button wins, because differences are tested first. A tap on a button
// still recharging does nothing and is not reported as a miss.
void FindDifference::onTouchBegan(engine::Vec2 scenePoint) {
  point_ = convertToNodeSpace(scenePoint);
  if (const int index = differenceAt(point_); index >= 0) {
    find(index);
    return;
  }
  if (hintButton_->getBoundingBox().containsPoint(point_)) {
    if (hintReady()) giveHint();
    return;
  }
  reportMiss();
}

void FindDifference::onTouchMoved(engine::Vec2 scenePoint) {
  point_ = convertToNodeSpace(scenePoint);
}

void FindDifference::onTouchEnded(engine::Vec2 scenePoint) {
  point_ = convertToNodeSpace(scenePoint);
  // Helps place the spots of new pictures: the point in the spot table's form.
  engine::Log::info("difference %d at %f, %f", foundCount_ + 1, point_.x / scaleX,
                    point_.y / scaleY);
}

// Both boxes are tested whether or not the sprite shows, so a tap on either picture counts. Found
// pairs are skipped and cannot count twice. Where spots overlap, the lowest index wins.
int FindDifference::differenceAt(engine::Vec2 point) const {
  for (int i = 0; i < kDifferencesPerPair; ++i) {
    const engine::Sprite& left = *LeftObject[i];
    const engine::Sprite& right = *RightObject[i];
    if (left.getTag() == kFound || right.getTag() == kFound) continue;
    if (left.getBoundingBox().containsPoint(point) || right.getBoundingBox().containsPoint(point))
      return i;
  }
  return -1;
}

// Expects an index not found yet, as differenceAt() gives; a second call for the same one would
// raise the count again.
void FindDifference::find(int index) {
  engine::Sprite& left = *LeftObject[index];
  engine::Sprite& right = *RightObject[index];
  left.setTag(kFound);
  right.setTag(kFound);
  DelayParticle(1, this, (index < kFirstLeftHidden ? right : left).getPosition());
  left.setVisible(true);
  right.setVisible(true);
  ++foundCount_;
  foundLabel_->setString(std::to_string(foundCount_));
  reportPractice(foundCount_);
  if (foundCount_ < toFind_) return;
  engine::Log::info("yehhh you find all objects.....");
  // Touches go off before the wait, so that no further find starts a second ending.
  TouchStatus(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kLevelEndSeconds),
                                     engine::CallFunc::create(this, [this] { DelayTask(3); })));
}

std::optional<HintMove> FindDifference::hintMove() const {
  // On the side where the difference shows once found.
  for (int i = 0; i < kDifferencesPerPair; ++i) {
    if (LeftObject[i]->getTag() == kFound) continue;
    const engine::Vec2 spot = (i < kFirstLeftHidden ? RightObject : LeftObject)[i]->getPosition();
    // Equal start and end make this a press in place, not a drag.
    return HintMove{spot, spot};
  }
  return std::nullopt;
}

bool FindDifference::hintReady() const {
  return foundCount_ < toFind_ && getNumberOfRunningActions() == 0 &&
         hintBar_->getNumberOfRunningActions() == 0;
}

void FindDifference::giveHint() {
  sound::playVoice(kHintVoice);
  bool firstFiveFound = true;
  for (int i = 0; i < kFirstLeftHidden; ++i) firstFiveFound &= RightObject[i]->isVisible();
  // Must be set before hintTarget() reads it. It is not cleared again, since a found difference
  // stays found.
  if (firstFiveFound) hintButton_->setTag(kFound);
  const int target = hintTarget();
  if (target < 0) return;
  addHintCircle(LeftObject[target]->getPosition());
  addHintCircle(RightObject[target]->getPosition());
  // This wait has no effect of its own but counts as a running action, which keeps hintReady()
  // false. A circle takes 0.3 + 2.0 = 2.3 s to fade, so the old ones are gone by 2.4 s.
  runAction(engine::DelayTime::create(kHintWaitSeconds));
  // The bar stays busy for 0.1 + 0.5 + 10 = 10.6 s, so it, and not the shorter wait above, sets
  // the time between hints.
  hintBar_->runAction(
      engine::Sequence::create(engine::ProgressTo::create(0.1, 0), engine::DelayTime::create(0.5),
                               engine::ProgressTo::create(kHintRefillSeconds, kFullBar)));
}

// Looks at the side where the patch was hidden: right for the first five, left for the others.
// With differences 1, 2 and 4 found the answer is index 2.
int FindDifference::hintTarget() const {
  if (hintButton_->getTag() == kFound) {
    for (int i = kFirstLeftHidden; i < kDifferencesPerPair; ++i)
      if (!LeftObject[i]->isVisible()) return i;
    return -1;
  }
  for (int i = 0; i < kFirstLeftHidden; ++i)
    if (!RightObject[i]->isVisible()) return i;
  return -1;
}

void FindDifference::addHintCircle(engine::Vec2 position) {
  auto circle = engine::Sprite::create(kHintCircle);
  // A missing picture costs the circle alone; the recharge still goes on.
  if (!circle) return;
  circle->setPosition(position);
  circle->setScale(kCircleStartScale * scaleX, kCircleStartScale * scaleY);
  circle->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3, scaleX, scaleY),
                                             engine::FadeTo::create(2.0, 0)));
  addChild(std::move(circle));
}

}  // namespace game
