#include "game/shell/ScreenManager.h"

#include <iterator>
#include <optional>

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

// Where a route goes: the navigation globals the target reads while it is built (a level number
// of nullopt leaves the caller's), and the fade.
struct Target {
  const char* name;
  SceneFactory factory;
  float fadeSeconds;
  int indexScene;
  std::optional<int> levelNumber;
};

// The common steps of every route but goToScene. A screen that cannot be built leaves the current
// one in place with the globals it was shown with, and the caller, which has usually stopped its
// input for the fade, is told so to take touches again.
bool fadeTo(const Target& target) {
  GameState& state = gameState();
  const int indexBefore = state.indexScene;
  const int levelBefore = state.LevelNumber;
  state.indexScene = target.indexScene;
  if (target.levelNumber) state.LevelNumber = *target.levelNumber;
  recordRoute(target.name);
  purgeUnusedTextures();
  // The screen's pictures are decoded while the old screen fades out.
  engine::RefPtr<engine::Scene> scene = buildLoading(target.factory);
  if (!scene) {
    state.indexScene = indexBefore;
    state.LevelNumber = levelBefore;
    engine::Log::error("%s: the screen could not be built; staying on the current one",
                       target.name);
    return false;
  }
  engine::Director::getInstance()->replaceScene(scene, target.fadeSeconds);
  return true;
}

// levelNumber: 1 to kActivityCount, checked by the caller.
bool toActivity(const char* name, int levelNumber) {
  return fadeTo(
      {name, screens.activities[levelNumber - 1], ScreenManager::kFadeSeconds, kOnOtherScreen, {}});
}

}  // namespace

void ScreenManager::setScreens(const Screens& table) { screens = table; }

bool ScreenManager::onSplash() {
  if (!engine::Director::getInstance()->getRunningScene()) {
    gameState().indexScene = kOnTitleScreen;
    recordRoute("onSplash");
    goToScene(buildLoading(screens.title));
    return engine::Director::getInstance()->getRunningScene() != nullptr;
  }
  return fadeTo({"onSplash", screens.title, kFadeToTitleSeconds, kOnTitleScreen, {}});
}

bool ScreenManager::onSplashReady() {
  return fadeTo({"onSplash", screens.readyTitle, kFadeToTitleSeconds, kOnTitleScreen, {}});
}

bool ScreenManager::onLevelSelect() {
  return fadeTo(
      {"onLevelSelect", screens.picker, kFadeSeconds, kOnOtherScreen, level_number::kNone});
}

bool ScreenManager::onMatchCard() { return toActivity("onMatchCard", level_number::kMatchCard); }
bool ScreenManager::onFindDifference() {
  return toActivity("onFindDifference", level_number::kFindDifference);
}
bool ScreenManager::onNumberCounting() {
  return toActivity("onNumberCounting", level_number::kNumberCounting);
}
bool ScreenManager::onCompletePattern() {
  return toActivity("onCompletePattern", level_number::kCompletePattern);
}
bool ScreenManager::onMakeCountPair() {
  return toActivity("onMakeCountPair", level_number::kMakeCountPair);
}
bool ScreenManager::onJoin_Dots() { return toActivity("onJoin_Dots", level_number::kJoinDots); }

bool ScreenManager::onGrownUps() {
  return fadeTo({"onGrownUps", screens.grownUps, kFadeSeconds, kOnOtherScreen, {}});
}

bool ScreenManager::onRest() {
  return fadeTo({"onRest", screens.rest, kFadeSeconds, kOnOtherScreen, {}});
}

bool ScreenManager::openActivity(int levelNumber) {
  static constexpr bool (*kRoutes[kActivityCount])() = {onMatchCard,      onFindDifference,
                                                        onNumberCounting, onCompletePattern,
                                                        onMakeCountPair,  onJoin_Dots};
  if (levelNumber < 1 || levelNumber > static_cast<int>(std::size(kRoutes))) {
    engine::Log::warning("no activity %d to open", levelNumber);
    return false;
  }
  return kRoutes[levelNumber - 1]();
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
