#pragma once
// The shared game state: every value that one screen tells another, under its fixed name and with
// its initial value. Screens never hold pointers to each other; they talk through these fields.
// One instance is current at a time (GameState::current()); tests start each case with reset().
// All fields are touched on the main thread only, except isAvail and IsBannerShow, which the host
// writes from its own threads.
#include <array>
#include <atomic>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "game/config/BuildConfig.h"
#include "game/shell/LevelNumbers.h"

namespace game {

inline constexpr int kFeedEntryCapacity = 100;

// indexScene: the title screen is current, or any other screen is (the exit confirmation differs).
inline constexpr int kOnTitleScreen = 0;
inline constexpr int kOnOtherScreen = 1;

// RingIndex: a closing pop-up raises kPopupClosed; the screen underneath that sees it puts back
// kNoPopupSignal and switches its own input on again.
inline constexpr int kNoPopupSignal = 0;
inline constexpr int kPopupClosed = 20;

// The face selectors (AlertIndexEx, AlertIndex, AlertIndex_MoreGame) hold kNoFace while no pop-up
// face is wanted; each pop-up names its own faces.
inline constexpr int kNoFace = 0;

// LevelCount counts the tasks of a level, 1 to kTasksPerLevel (join the dots: kTasksPerLevel in its
// first level, the numerals 1 to 5, kSecondDotsLevelTasks in its second, 6 to 9). Count_no says
// which of the two join-the-dots levels is played.
inline constexpr int kTasksPerLevel = 5;
inline constexpr int kSecondDotsLevelTasks = 4;
inline constexpr int kFirstDotsLevel = 0;
inline constexpr int kSecondDotsLevel = 1;

// deviceOrientation: the visible area's shape at launch (kNoOrientation until the game has
// started).
inline constexpr int kNoOrientation = 0;
inline constexpr int kLandscapeOrientation = 1;
inline constexpr int kPortraitOrientation = 2;

// isWebPosterLoaded: the poster is up (the title keeps its input off), was closed (the title takes
// its input back), or neither.
inline constexpr int kPosterShowing = 1;
inline constexpr int kPosterClosed = 2;
inline constexpr int kPosterSettled = 3;

// Field names are the game's shared names, kept exactly.
// NOLINTBEGIN(readability-identifier-naming)
struct GameState {
  // Navigation and pop-up signalling.
  int LevelNumber = level_number::kMatchCard;
  int indexScene = kOnTitleScreen;
  int AlertIndexEx = kNoFace;
  int AlertIndex = kNoFace;
  int AlertIndex_MoreGame = kNoFace;
  int RingIndex = kNoPopupSignal;

  // Activity progress.
  int LevelCount = 0;
  int Count_no = kFirstDotsLevel;
  int DotedLineNo = 0;
  int SelectedPicture = 0;
  bool isOnlyOnce = false;
  int guessLevelType = 4;
  int guess_onGoingLevelCount = 0;
  int FindIndex = 0;

  // Adverts and the host.
  std::string AppActivityClassName = config::kAppActivityClassName;
  bool isAdActive = false;
  std::atomic<bool> isAvail{false};
  int addcount = 0;
  int deviceOrientation = kNoOrientation;
  std::atomic<bool> IsBannerShow{false};
  int BannerNo = 1;
  int BannerSec = 0;
  int WhichGame = 0;

  // Promotion feed.
  bool isSplash = true;
  bool isLoadMoreGames = false;
  bool isLoadedAllImageFromServer = false;
  int isWebPosterLoaded = kPosterSettled;
  int CallCount = 16;
  bool isNewGameTextureLoaded = false;
  engine::RefPtr<engine::Texture> webNewGameTexture;
  std::string webIconLink_Stable;
  std::string webPosterURL;
  std::string webPosterGameLink;
  std::array<std::string, kFeedEntryCapacity> webStrIconURL;
  std::array<std::string, kFeedEntryCapacity> webStrMoregameURL;
  std::array<std::string, kFeedEntryCapacity> webStrName;
  std::array<std::string, kFeedEntryCapacity> webStrIconURL1;
  std::array<std::string, kFeedEntryCapacity> webStrMoregameURL1;
  std::array<engine::RefPtr<engine::Texture>, kFeedEntryCapacity> webTexture;

  // The state every screen reads and writes.
  static GameState& current();
  // Replaces the current state with a fresh one holding the initial values.
  static void reset();
};
// NOLINTEND(readability-identifier-naming)

// Shorthand used throughout the game.
inline GameState& gameState() { return GameState::current(); }

}  // namespace game
