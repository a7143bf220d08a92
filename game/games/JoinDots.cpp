/*
 * Lets a finger trace a numeral from dot to dot, then plays a closing show. CompleteTask_ drives
 * it: it is the number of segments done and also the index of the dot to go on from, so the next
 * target is CompleteTask_ + 1 until it equals segmentCount_. A touch on the current dot starts a
 * stroke, moves stretch the band and test the next dot, and reachNextDot() raises the count. The
 * last dot starts a chain of timed steps through DelayTask(): 2, 4, 4, 5, 3.
 */
#include "game/games/JoinDots.h"

#include <algorithm>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "game/framework/Feedback.h"
#include "game/framework/Wait.h"
#include "game/games/DotShapes.h"
#include "game/games/NumberCharacter.h"
#include "game/shell/GameState.h"
#include "game/shell/GrownUpSettings.h"

namespace game {

namespace {

// Off screen, unscaled: a parked probe reaches no dot.
constexpr engine::Vec2 kParked{2000, 2000};
constexpr engine::Color4F kLineColour{0, 0, 0, 1};
constexpr double kVoiceLockSeconds = 0.5;
// Counted from the last dot, the show runs: praise at 1.0 s, character at 1.75, flips at 2.75 and
// 4.95, idling at 7.45, end at 8.95.
constexpr double kPraiseSeconds = 1.0;
constexpr double kRevealSeconds = 0.75;
constexpr double kFirstFlipSeconds = 1.0;
constexpr double kFadeSeconds = 1.0;
constexpr double kSecondFlipSeconds = 2.2;
constexpr double kAfterFlipsSeconds = 2.5;
constexpr double kIdleSeconds = 1.5;
// The numerals whose outline has an inner part ("dot_shape_line_N_0.png").
constexpr int kInnerOutlines[] = {4, 6};

std::string outlinePicture(int numeral) { return "dot_shape" + std::to_string(numeral) + "_1.png"; }
std::string linePicture(int numeral, int line) {
  return "dot_shape_line_" + std::to_string(numeral) + "_" + std::to_string(line) + ".png";
}

// Clamping the centre into the box gives the box's nearest point; a centre inside is at distance
// 0. For a box from 100 to 140 both ways and a centre at (146, 148), that point is (140, 140), 10
// away, so a radius of 10 just meets it.
bool circleMeetsRect(engine::Vec2 centre, float radius, const engine::Rect& rect) {
  const float x = std::clamp(centre.x, rect.getMinX(), rect.getMaxX());
  const float y = std::clamp(centre.y, rect.getMinY(), rect.getMaxY());
  return centre.distance({x, y}) <= radius;
}

}  // namespace

engine::RefPtr<JoinDots> JoinDots::create() { return engine::create<JoinDots>(); }

engine::RefPtr<engine::Scene> JoinDots::createScene() {
  return engine::Scene::createWith(create());
}

bool JoinDots::init() {
  // addSprites() reads SelectedPicture, so the numeral is chosen before initActivity().
  advanceTask();
  return initActivity(activities::kJoinDots);
}

// Numerals 1-5 are the first level (Count_no 0), 6-9 the second.
void JoinDots::advanceTask() {
  GameState& state = gameState();
  ++state.LevelCount;
  ++state.SelectedPicture;
  if (grownups::numberRange() <= kTasksPerLevel) {
    // The numerals 6-9 are out of range: every level is the first one, 1 to 5.
    if (state.LevelCount == kTasksPerLevel + 1) state.LevelCount = 1;
    state.Count_no = kFirstDotsLevel;
    // Replaces the plain increment above. With a range of 3, LevelCount 1 to 5 gives the numerals
    // 1, 2, 3, 3, 3.
    state.SelectedPicture = std::min(state.LevelCount, grownups::numberRange());
    return;
  }
  if (state.Count_no == kFirstDotsLevel && state.LevelCount == kTasksPerLevel + 1) {
    state.LevelCount = 1;
    state.Count_no = kSecondDotsLevel;
  } else if (state.Count_no == kSecondDotsLevel && state.LevelCount == kSecondDotsLevelTasks + 1) {
    state.LevelCount = 1;
    state.Count_no = kFirstDotsLevel;
  }
}

// Null if the picture cannot be loaded. The outline and the line pictures share this placing, so
// they line up without positions of their own.
engine::RefPtr<engine::Sprite> JoinDots::fullScreen(const std::string& picture) const {
  auto sprite = engine::Sprite::create(picture);
  if (!sprite) return nullptr;
  sprite->setPosition(design_.centre());
  sprite->setScale(scaleX, scaleY);
  return sprite;
}

bool JoinDots::addSprites() {
  const int numeral = gameState().SelectedPicture;
  const dot_shapes::DotShape& shape = dot_shapes::shapeOf(numeral);

  gameState().DotedLineNo = shape.DotedLineNo;
  for (int line = 1; line <= shape.DotedLineNo; ++line) {
    auto picture = fullScreen(linePicture(numeral, line));
    if (!picture) return false;
    picture->setVisible(false);
    // Line n lands at index n - 1, which reachNextDot() relies on.
    linePictures_.push_back(picture.get());
    addChild(std::move(picture));
  }

  auto drawNode = engine::DrawNode::create();
  if (!drawNode) return false;
  drawNode_ = drawNode.get();
  addChild(std::move(drawNode));

  auto outline = fullScreen(outlinePicture(numeral));
  if (!outline) return false;
  if (std::find(std::begin(kInnerOutlines), std::end(kInnerOutlines), numeral) !=
      std::end(kInnerOutlines)) {
    // As a child, the inner part takes the outline's scale and is hidden with it in step 2.
    auto inner = engine::Sprite::create(linePicture(numeral, 0));
    if (!inner) return false;
    const engine::Size size = outline->getContentSize();
    inner->setPosition({size.width / 2, size.height / 2});
    outline->addChild(std::move(inner));
  }
  outline_ = outline.get();
  addChild(std::move(outline));

  auto character = NumberCharacter::loadSkeleton(numeral);
  if (!character) return false;
  // Already animated but transparent until step 2 fades it in.
  character->setOpacity(0);
  character->setAnimation(0, NumberCharacter::animationName(numeral, "close_eye"), true);
  character->setScale(scaleX, scaleY);
  character_ = character.get();
  addChild(std::move(character));

  segmentCount_ = shape.segmentCount();
  // Converted once, so touch handling compares scene coordinates. There is one more dot than
  // segments, so dotPoint(segmentCount_) is the last valid one.
  for (const engine::Vec2 dot : shape.dots) dotPoints_.push_back(design_.point(dot.x, dot.y));
  centreOnOutline(shape);

  auto probe = engine::Sprite::create(kProbe);
  if (!probe) return false;
  // The probe stays hidden; its bounding box does the work, so this scale sets how near a touch
  // must be.
  probe->setScale(kProbeScale * scaleX, kProbeScale * scaleY);
  probe->setVisible(false);
  probe_ = probe.get();
  addChild(std::move(probe), kProbeDepth);
  parkProbe();

  markDot(kCurrentDotTag, dotPoints_[0]);
  return true;
}

// The skeleton's origin is between its feet, so the box of its first pose says where its middle is.
void JoinDots::centreOnOutline(const dot_shapes::DotShape& shape) {
  const engine::Vec2 centre = dot_shapes::outlineCentre(shape);
  const engine::Rect pose = character_->getSkeletonBounds();
  // The subtraction is done in design units, before the conversion: an outline centre of (400,
  // 300) and a pose middle of (5, 120) put the origin at (395, 180).
  character_->setPosition(design_.point(centre.x - pose.getMidX(), centre.y - pose.getMidY()));
}

// Markers are found again by tag when they are removed. A missing picture is let pass, since hit
// tests use dotPoints_ and not the markers.
void JoinDots::markDot(int tag, engine::Vec2 point) {
  auto marker = engine::Sprite::create(kMarker);
  if (!marker) return;
  marker->setPosition(point);
  marker->setScale(scaleX, scaleY);
  marker->setTag(tag);
  addChild(std::move(marker), kMarkerDepth);
}

void JoinDots::moveProbe(engine::Vec2 point) { probe_->setPosition(point); }

void JoinDots::parkProbe() { probe_->setPosition(kParked); }

bool JoinDots::probeReaches(engine::Vec2 dot) const {
  // With scales 2 and 1.5 the radius is 10 * 1.5 = 15.
  const float radius = kDotRadius * std::min(scaleX, scaleY);
  return circleMeetsRect(dot, radius, probe_->getBoundingBox());
}

void JoinDots::onTouchBegan(engine::Vec2 scenePoint) {
  const engine::Vec2 point = convertToNodeSpace(scenePoint);
  lineStart_ = point;
  if (CompleteTask_ >= segmentCount_) return;
  moveProbe(point);
  const engine::Vec2 current = dotPoint(CompleteTask_);
  // Starting asks for the dot's centre inside the box, which is stricter than the circle test for
  // reaching a dot.
  if (!probe_->getBoundingBox().containsPoint(current)) {
    reportMiss();
    return;
  }

  lineStart_ = current;
  isDrawing_ = 1;
  // Later dots are spoken when reached; the start dot has no such moment, so it is spoken on
  // touch. The lock swallows repeats for half a second.
  if (CompleteTask_ == 0 && !firstDotVoiceLock_) {
    firstDotVoiceLock_ = true;
    runAction(engine::Sequence::create(wait(kVoiceLockSeconds),
                                       engine::CallFunc::create(this, [this] { SoundEnable(); })));
    feedback::speakNumber(CompleteTask_ + 1);
  }
  markDot(kNextDotTag, dotPoint(CompleteTask_ + 1));
}

void JoinDots::onTouchMoved(engine::Vec2 scenePoint) {
  if (isDrawing_ != 1) return;
  const engine::Vec2 point = convertToNodeSpace(scenePoint);
  drawNode_->clear();
  drawNode_->drawSegment(lineStart_, point, kLineRadius, kLineColour);
  moveProbe(point);
  // The probe must already be at the finger. At most one dot is taken per move.
  if (probeReaches(dotPoint(CompleteTask_ + 1))) reachNextDot();
}

void JoinDots::reachNextDot() {
  ++CompleteTask_;
  lineStart_ = dotPoint(CompleteTask_);
  // Dots are spoken from 1, so reaching index 1 says two. The closing dot is not counted aloud.
  if (CompleteTask_ < segmentCount_) feedback::speakNumber(CompleteTask_ + 1);
  // The 6 has one line picture fewer than segments; without this test its last index would run
  // past the vector.
  if (CompleteTask_ <= static_cast<int>(linePictures_.size()))
    linePictures_[static_cast<size_t>(CompleteTask_ - 1)]->setVisible(true);
  drawNode_->clear();
  removeChildByTag(kCurrentDotTag);
  removeChildByTag(kNextDotTag);
  if (CompleteTask_ == segmentCount_) {
    // The finger may still be down; without this the next move would ask for a dot past the end of
    // dotPoints_.
    isDrawing_ = -1;
    reportPractice(gameState().SelectedPicture);
    runAction(engine::Sequence::create(
        wait(kPraiseSeconds), engine::CallFunc::create(this, [] { feedback::onFeedBackSound(); }),
        wait(kRevealSeconds), engine::CallFunc::create(this, [this] { DelayTask(2); }),
        wait(kFirstFlipSeconds), engine::CallFunc::create(this, [this] { DelayTask(4); })));
  } else {
    markDot(kCurrentDotTag, dotPoint(CompleteTask_));
    markDot(kNextDotTag, dotPoint(CompleteTask_ + 1));
  }
  parkProbe();
}

std::optional<HintMove> JoinDots::hintMove() const {
  if (CompleteTask_ >= segmentCount_) return std::nullopt;
  return HintMove{dotPoint(CompleteTask_), dotPoint(CompleteTask_ + 1)};
}

// Lifting drops the open band and the next marker but keeps CompleteTask_ and the current marker,
// so the child can resume there.
void JoinDots::onTouchEnded(engine::Vec2) {
  if (isDrawing_ == 1) {
    drawNode_->clear();
    removeChildByTag(kNextDotTag);
    parkProbe();
  }
  isDrawing_ = -1;
}

void JoinDots::afterSeconds(double seconds, int step) {
  runAction(engine::Sequence::create(
      wait(seconds), engine::CallFunc::create(this, [this, step] { DelayTask(step); })));
}

void JoinDots::DelayTask(int step) {
  const int numeral = gameState().SelectedPicture;
  switch (step) {
    case 2:
      drawNode_->clear();
      // The numeral is spoken when the fade ends, 1 s on, while the outline and lines below vanish
      // at once.
      character_->runAction(engine::Sequence::create(
          engine::FadeIn::create(kFadeSeconds),
          engine::CallFunc::create(character_, [numeral] { feedback::speakNumber(numeral); })));
      outline_->setVisible(false);
      for (engine::Sprite* line : linePictures_) line->setVisible(false);
      break;
    case 4:
      character_->setAnimation(0, NumberCharacter::animationName(numeral, "flip"), false);
      // Step 4 runs twice: the first pass sets flipStage_ and books step 4 again, the second books
      // step 5.
      if (flipStage_ == 0) {
        flipStage_ = 1;
        afterSeconds(kSecondFlipSeconds, 4);
      } else {
        afterSeconds(kAfterFlipsSeconds, 5);
      }
      break;
    case 5:
      character_->setAnimation(0, NumberCharacter::animationName(numeral, "close_eye"), true);
      afterSeconds(kIdleSeconds, 3);
      break;
    default:
      ActivityScene::DelayTask(step);
      break;
  }
}

}  // namespace game
