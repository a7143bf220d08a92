#pragma once
// The memory match: face-down cards in pairs; the child turns two at a time and keeps the pairs
// that show the same face. Boards of 4, 6, 8, 12 and 16 cards, each size played twice
// (guess_onGoingLevelCount); after the second board a banner and its voice, then the next size
// (guessLevelType 4 -> 6 -> 8 -> 12 -> 16, then the picker, and the next entry starts at 6).
//
// A board is drawn from the shared random source in this order: the back (r % 4 + 1), the n/2
// faces (r % 10 + 1, redrawn while taken), the slot of each card (r % n, redrawn while taken).
//
// State on the cards: cards 2k and 2k+1 are pair k, tagged with its face number and named by its
// face picture; a matched card is tagged 99; the open first card of a pair has opacity 254, which
// keeps it out of hit tests.
//
// Input: the first card's 0.3 s turn, a pair's 0.3 s turn and a wrong pair's 0.6 s pause switch
// touch and the bar off. The level-end check runs every frame and waits for the bar to be on.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ActivityScene.h"
#include "game/framework/NodeMarks.h"
#include "game/games/MatchLayout.h"

namespace game {

class MatchCard : public ActivityScene {
 public:
  static constexpr int kMatched = kUsedUpTag;
  static constexpr uint8_t kOpenOpacity = kTakenOpacity;
  static constexpr int kCardDepth = 1;
  static constexpr int kOpenCardDepth = 2;
  static constexpr int kCompleteDepth = 15;
  static constexpr double kTurnSeconds = 0.3;
  static constexpr double kWrongPairSeconds = 0.6;
  static constexpr double kNextBoardSeconds = 0.5;
  static constexpr double kNextSizeSeconds = 2.5;
  static constexpr const char* kOpenSound = "24_sound_level_unlocked.mp3";
  static constexpr const char* kWrongSound = "15_sound_level_locked.mp3";

  static engine::RefPtr<MatchCard> create();
  static engine::RefPtr<engine::Scene> createScene();
  bool init() override;
  std::string className() const override { return "MatchCard"; }

  // Builds the board of guessLevelType cards.
  bool loadAllObjects();
  void makeSomeRandomPictureToSprite();
  void makeSomeRandomPositionStuff();
  void changeTextureSprite(engine::Sprite* card);
  void textureChange();
  // Kind 4 "Tool_Completed_Particles.plist", kind 5 "particlesForRVmaze.plist", both after
  // "particle.mp3", at point in node's space; other kinds do nothing.
  void DelayParticle(int kind, engine::Node* node, engine::Vec2 point);
  void unscheduleProgress();
  // 1 "well done.mp3", 2 "impressive.mp3", 3 "intelligent.mp3".
  void makeSound(int number, int ignored);
  // 2: a fresh board of this size; 1: the next size (or the picker after 16).
  void ChangeScene(int kind);

  int cardCount() const { return static_cast<int>(spr.size()); }
  engine::Sprite* card(int index) const { return spr[static_cast<size_t>(index)]; }
  int cardBackIndex() const { return cardBackIndex_; }
  bool isOneCardOpen() const { return oneCardOpen == 1; }
  engine::Layer* completeLayer() const { return completeLayer_; }

 protected:
  bool addSprites() override { return loadAllObjects(); }
  engine::RefPtr<engine::Scene> createNextTaskScene() override { return createScene(); }
  void onTouchBegan(engine::Vec2 point) override;
  void onTouchMoved(engine::Vec2 point) override;
  void onTouchEnded(engine::Vec2 point) override;
  void onCheckSchedule() override;
  void onBackPressed() override { isBackPressed = true; }
  // The hand goes from the first card of the last pair turned to the card that matches it.
  std::optional<HintMove> hintMove() const override;

 private:
  // The first card under point that is neither matched nor the open first card, or -1.
  int cardAt(engine::Vec2 point) const;
  void openFirst(int index);
  void openSecond(int index);
  // Half a turn in kTurnSeconds, straight back, then the face shows.
  engine::RefPtr<engine::FiniteTimeAction> turn(engine::Sprite* card);
  void raiseCard(int index);
  bool isBoardMatched() const;
  void showComplete();
  // The next board or the picker could not be built (the router said why): the banner goes and
  // the screen takes touches again, so the control bar still leads out.
  void playOnAfterARefusedRoute();

  int oneCardOpen = 0;
  std::array<int, match_layout::kMaxPairs> imageIndex{};
  bool isBackPressed = false;
  int cardBackIndex_ = 1;
  float boardOffsetX = 0;
  int firstCardIndex = 0;
  int secondCardIndex = 0;
  std::vector<engine::Sprite*> spr;
  engine::Layer* completeLayer_ = nullptr;
  std::string cardBackName;
  std::vector<engine::Vec2> pointArray;
};

}  // namespace game
