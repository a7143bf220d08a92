#include "game/shell/ScreenManager.h"

#include <iterator>

#include "engine/assets/SkeletonCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "game/shell/GameState.h"

namespace game {

namespace {

using SceneFactory = ScreenManager::SceneFactory;

ScreenManager::Screens screens;

// Null when the table has no screen for the route or the screen fails to build.
engine::RefPtr<engine::Scene> build(SceneFactory factory) { return factory ? factory() : nullptr; }

// A screen whose pictures are decoded on the texture cache's workers; the director has them all
// in before the screen is first drawn.
engine::RefPtr<engine::Scene> buildLoading(SceneFactory factory) {
  const engine::TextureCache::BackgroundLoading loading(
      engine::Director::getInstance()->getTextureCache());
  return build(factory);
}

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
  // The screen's pictures are decoded while the old screen fades out.
  engine::RefPtr<engine::Scene> scene = buildLoading(factory);
  if (!scene) {
    engine::Log::error("%s: the screen could not be built; staying on the current one", name);
    return;
  }
  engine::Director::getInstance()->replaceScene(scene, seconds);
}

// levelNumber: 1 to kActivityCount, checked by the caller.
void toActivity(const char* name, int levelNumber) {
  gameState().indexScene = 1;
  fadeTo(name, screens.activities[levelNumber - 1], ScreenManager::kFadeSeconds);
}

}  // namespace

void ScreenManager::setScreens(const Screens& table) { screens = table; }

void ScreenManager::onSplash() {
  gameState().indexScene = 0;
  if (!engine::Director::getInstance()->getRunningScene()) {
    recordRoute("onSplash");
    goToScene(buildLoading(screens.title));
    return;
  }
  fadeTo("onSplash", screens.title, kFadeToTitleSeconds);
}

void ScreenManager::onSplashReady() {
  gameState().indexScene = 0;
  fadeTo("onSplash", screens.readyTitle, kFadeToTitleSeconds);
}

void ScreenManager::onLevelSelect() {
  gameState().indexScene = 1;
  gameState().LevelNumber = 0;
  fadeTo("onLevelSelect", screens.picker, kFadeSeconds);
}

void ScreenManager::onMatchCard() { toActivity("onMatchCard", 1); }
void ScreenManager::onFindDifference() { toActivity("onFindDifference", 2); }
void ScreenManager::onNumberCounting() { toActivity("onNumberCounting", 3); }
void ScreenManager::onCompletePattern() { toActivity("onCompletePattern", 4); }
void ScreenManager::onMakeCountPair() { toActivity("onMakeCountPair", 5); }
void ScreenManager::onJoin_Dots() { toActivity("onJoin_Dots", 6); }

void ScreenManager::onGrownUps() {
  gameState().indexScene = 1;
  fadeTo("onGrownUps", screens.grownUps, kFadeSeconds);
}

bool ScreenManager::openActivity(int levelNumber) {
  static constexpr void (*kRoutes[kActivityCount])() = {onMatchCard,      onFindDifference,
                                                        onNumberCounting, onCompletePattern,
                                                        onMakeCountPair,  onJoin_Dots};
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
