#include "game/shell/ScreenManager.h"

#include <iterator>

#include "engine/assets/SkeletonCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/games/CompletePattern.h"
#include "game/games/FindDifference.h"
#include "game/games/JoinDots.h"
#include "game/games/MakeCountPair.h"
#include "game/games/MatchCard.h"
#include "game/games/NumberCounting.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Splash.h"
#include "game/shell/GameState.h"

namespace game {

namespace {

using SceneFactory = engine::RefPtr<engine::Scene> (*)();

engine::RefPtr<engine::Scene> titleScene() { return Splash::createScene(); }

engine::RefPtr<engine::Scene> pickerScene() { return LevelSelect::createScene(); }

engine::RefPtr<engine::Scene> matchCardScene() { return MatchCard::createScene(); }
engine::RefPtr<engine::Scene> findDifferenceScene() { return FindDifference::createScene(); }
engine::RefPtr<engine::Scene> numberCountingScene() { return NumberCounting::createScene(); }
engine::RefPtr<engine::Scene> completePatternScene() { return CompletePattern::createScene(); }
engine::RefPtr<engine::Scene> makeCountPairScene() { return MakeCountPair::createScene(); }
engine::RefPtr<engine::Scene> joinDotsScene() { return JoinDots::createScene(); }

// Skeletons first: their atlas pages are textures that only then become unused.
void purgeUnusedTextures() {
  engine::SkeletonCache::shared().removeUnused();
  engine::Director::getInstance()->getTextureCache().removeUnusedTextures();
}

void recordRoute(const char* name) { engine::recordEvent("route", {{"route", name}}); }

// The common steps of every route but goToScene: globals are set by the caller first.
void fadeTo(const char* name, SceneFactory factory, float seconds) {
  recordRoute(name);
  purgeUnusedTextures();
  engine::RefPtr<engine::Scene> scene = factory();
  if (!scene) {
    engine::Log::error("%s: the screen could not be built; staying on the current one", name);
    return;
  }
  engine::Director::getInstance()->replaceScene(scene, seconds);
}

void toActivity(const char* name, SceneFactory factory) {
  gameState().indexScene = 1;
  fadeTo(name, factory, ScreenManager::kFadeSeconds);
}

}  // namespace

void ScreenManager::onSplash() {
  gameState().indexScene = 0;
  if (!engine::Director::getInstance()->getRunningScene()) {
    recordRoute("onSplash");
    goToScene(titleScene());
    return;
  }
  fadeTo("onSplash", titleScene, kFadeToTitleSeconds);
}

void ScreenManager::onLevelSelect() {
  gameState().indexScene = 1;
  gameState().LevelNumber = 0;
  fadeTo("onLevelSelect", pickerScene, kFadeSeconds);
}

void ScreenManager::onMatchCard() { toActivity("onMatchCard", matchCardScene); }
void ScreenManager::onFindDifference() { toActivity("onFindDifference", findDifferenceScene); }
void ScreenManager::onNumberCounting() { toActivity("onNumberCounting", numberCountingScene); }
void ScreenManager::onCompletePattern() { toActivity("onCompletePattern", completePatternScene); }
void ScreenManager::onMakeCountPair() { toActivity("onMakeCountPair", makeCountPairScene); }
void ScreenManager::onJoin_Dots() { toActivity("onJoin_Dots", joinDotsScene); }

bool ScreenManager::openActivity(int levelNumber) {
  static constexpr void (*kRoutes[])() = {onMatchCard,       onFindDifference, onNumberCounting,
                                          onCompletePattern, onMakeCountPair,  onJoin_Dots};
  if (levelNumber < 1 || levelNumber > static_cast<int>(std::size(kRoutes))) {
    engine::Log::warning("no activity %d to open", levelNumber);
    return false;
  }
  kRoutes[levelNumber - 1]();
  return true;
}

void ScreenManager::goToScene(engine::RefPtr<engine::Scene> scene) {
  purgeUnusedTextures();
  if (!scene) {
    engine::Log::error("goToScene: no scene given");
    return;
  }
  engine::Director& director = *engine::Director::getInstance();
  if (director.getRunningScene()) {
    director.replaceScene(scene);
  } else {
    director.runWithScene(scene);
  }
}

}  // namespace game
