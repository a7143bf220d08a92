#pragma once
// The join-the-dots activity: one task shows the dotted outline of one numeral (1 to 9 in turn;
// numerals 1-5 make the first level, 6-9 the second). The child starts on the marked dot and drags
// from dot to dot in order; a rubber band follows the finger from the last dot reached, each dot
// reached is counted aloud and its segment appears as a line picture. Lifting the finger keeps the
// progress. The closed outline gives way to the numeral's character, which is spoken and flips
// twice before the next task.
//
// The finger's hit area is an invisible probe sprite; a dot is reached when the probe's box meets
// a small circle round it. Markers tagged 98 (current dot) and 99 (next dot) sit above everything.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/SkeletonNode.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ActivityScene.h"
#include "game/games/DotShapes.h"

namespace game {

class JoinDots : public ActivityScene {
 public:
  static constexpr int kCurrentDotTag = 98;
  static constexpr int kNextDotTag = 99;
  static constexpr int kMarkerDepth = 50;
  static constexpr int kProbeDepth = 11;
  static constexpr float kProbeScale = 1.2f;
  static constexpr float kDotRadius = 10;  // design points, times the smaller scale
  static constexpr float kLineRadius = 2;
  static constexpr const char* kMarker = "dot_1.png";
  static constexpr const char* kProbe = "detectSpr_img.png";

  static engine::RefPtr<JoinDots> create();
  static engine::RefPtr<engine::Scene> createScene();
  bool init() override;
  std::string className() const override { return "Join_Dots"; }

  // Steps: 2 show the character, 4 flip it (twice), 5 idle it again, 3 end the task.
  void DelayTask(int step) override;
  // Lets the start dot be spoken again.
  void SoundEnable() { firstDotVoiceLock_ = false; }

  int CompleteTask() const { return CompleteTask_; }
  int segmentCount() const { return segmentCount_; }
  bool isDrawing() const { return isDrawing_ == 1; }
  // Dot i of the numeral in scene coordinates.
  engine::Vec2 dotPoint(int i) const { return dotPoints_[static_cast<size_t>(i)]; }
  engine::DrawNode* rubberBand() const { return drawNode_; }
  engine::SkeletonNode* character() const { return character_; }

 protected:
  bool addSprites() override;
  engine::RefPtr<engine::Scene> createNextTaskScene() override { return createScene(); }
  void onTouchBegan(engine::Vec2 point) override;
  void onTouchMoved(engine::Vec2 point) override;
  void onTouchEnded(engine::Vec2 point) override;
  // The hand draws from the dot to start from to the next one.
  std::optional<HintMove> hintMove() const override;

 private:
  static void advanceTask();
  engine::RefPtr<engine::Sprite> fullScreen(const std::string& picture) const;
  void centreOnOutline(const dot_shapes::DotShape& shape);
  void markDot(int tag, engine::Vec2 point);
  void moveProbe(engine::Vec2 point);
  void parkProbe();
  bool probeReaches(engine::Vec2 dot) const;
  void reachNextDot();
  void afterSeconds(double seconds, int step);

  std::vector<engine::Vec2> dotPoints_;
  int segmentCount_ = 0;
  int CompleteTask_ = 0;
  int isDrawing_ = -1;
  engine::Vec2 lineStart_;
  bool firstDotVoiceLock_ = false;
  int flipStage_ = 0;

  std::vector<engine::Sprite*> linePictures_;
  engine::DrawNode* drawNode_ = nullptr;
  engine::Sprite* outline_ = nullptr;
  engine::SkeletonNode* character_ = nullptr;
  engine::Sprite* probe_ = nullptr;
};

}  // namespace game
