/*
 * Drives the app through start-up, going to the background and coming back. Launch sees to the
 * view, measures the visible area, fills in the shared state and first-run settings, and only then
 * opens the title route, so the first screen finds them ready. The two later callbacks stop and
 * restart the animation and the audio, with the stored sound setting deciding whether music plays
 * on return.
 */
#include "game/shell/GameApp.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/SettingKeys.h"

namespace game {

namespace {

// The store the front-end installed; without one the settings live for this run only.
engine::SettingsStore* settings() {
  engine::SettingsStore* store = engine::SettingsStore::current();
  if (!store) engine::Log::error("GameApp: no settings store installed");
  return store;
}

void writeFirstRunDefaults(engine::SettingsStore& store) {
  // True here means that an earlier run has written the defaults, so a sound setting changed since
  // then is not overwritten.
  if (store.getBoolForKey(keys::kIsFirstTime)) return;
  store.setIntegerForKey(keys::kPosterTurnIndex, 1);
  store.setBoolForKey(keys::kIsSound, true);
  store.setBoolForKey(keys::kIsFirstTime, true);
}

}  // namespace

int GameApp::orientationFor(float width, float height) {
  // 1 is landscape and 2 portrait: 1024 x 768 gives 1.33 and so 1, while a square gives 2. The
  // height test avoids a division by zero and yields 2.
  return height > 0 && width / height > 1 ? 1 : 2;
}

void GameApp::initGLContextAttrs() {
  engine::View::setSurfaceAttributes({.red = 8,
                                      .green = 8,
                                      .blue = 8,
                                      .alpha = 8,
                                      .depth = 24,
                                      .stencil = 8,
                                      .multisampling = 0});
}

bool GameApp::applicationDidFinishLaunching() {
  engine::Director& director = *engine::Director::getInstance();
  if (!director.getView()) {
    std::unique_ptr<engine::View> view = engine::View::create(kViewTitle);
    if (view) director.setView(std::move(view));
  }
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60);

  const engine::Size visible = director.getVisibleSize();
  gameState().deviceOrientation = orientationFor(visible.width, visible.height);
  engine::Log::info(gameState().deviceOrientation == 1 ? "Landscape" : "Portrait");

  if (engine::SettingsStore* store = settings()) writeFirstRunDefaults(*store);
  gameState().isAdActive = true;
  ScreenManager::onSplash();
  return true;
}

void GameApp::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  if (engine::AudioEngine* audio = engine::AudioEngine::current()) {
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
  }
}

void GameApp::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  engine::AudioEngine* audio = engine::AudioEngine::current();
  engine::SettingsStore* store = settings();
  // Without both services the music is left as it is; the animation has already been restarted.
  if (!audio || !store) return;
  if (!store->getBoolForKey(keys::kIsSound)) {
    audio->pauseBackgroundMusic();
  } else if (audio->isBackgroundMusicPlaying()) {
    audio->resumeBackgroundMusic();
  } else {
    audio->playBackgroundMusic(kBackgroundMusic, true);
  }
}

}  // namespace game
