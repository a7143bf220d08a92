/*
 * Starts the game and carries it through background and foreground. Launch sets up the view first,
 * then the shared state, stored defaults, progress record and link guard, and opens the title
 * last, since building a screen may rely on all of these. The two later callbacks stop and restart
 * the frame loop and bring the music in line with the stored switch.
 */
#include "game/wiring/GameApp.h"

#include "engine/base/Log.h"
#include "engine/core/View.h"
#include "engine/director/Director.h"
#include "engine/services/AudioEngine.h"
#include "game/grownups/LinkGate.h"
#include "game/grownups/PlayTime.h"
#include "game/grownups/ProgressRecord.h"
#include "game/shell/GameState.h"
#include "game/shell/LeaveGame.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/Sound.h"
#include "game/shell/StoredSettings.h"
#include "game/wiring/RouteTable.h"

namespace game {

namespace {

void writeFirstRunDefaults() {
  // Despite its name, the key is true once the defaults are written. It is set last, so a run cut
  // short before that writes them again at the next launch.
  if (settings::getBool(keys::kIsFirstTime)) return;
  settings::setInt(keys::kPosterTurnIndex, 1);
  settings::setBool(keys::kIsSound, true);
  settings::setBool(keys::kIsFirstTime, true);
}

}  // namespace

int GameApp::orientationFor(float width, float height) {
  // 1024 x 768 gives 1.33, landscape; a square gives 1, portrait. A height of 0 is portrait too,
  // without dividing.
  return height > 0 && width / height > 1 ? kLandscapeOrientation : kPortraitOrientation;
}

void GameApp::initGLContextAttrs() {
  engine::View::setSurfaceAttributes(
      {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .multisampling = 0});
}

bool GameApp::applicationDidFinishLaunching() {
  engine::Director& director = *engine::Director::getInstance();
  // A view that is already set is kept.
  if (!director.getView()) {
    std::unique_ptr<engine::View> view = engine::View::create(kViewTitle);
    if (view) director.setView(std::move(view));
  }
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / kFramesPerSecond);

  const engine::Size visible = director.getVisibleSize();
  gameState().deviceOrientation = orientationFor(visible.width, visible.height);
  engine::Log::info(
      "%s", gameState().deviceOrientation == kLandscapeOrientation ? "Landscape" : "Portrait");

  writeFirstRunDefaults();
  grownups::ProgressRecord::install();
  links::setGuard(grownups::leaveGame);
  gameState().isAdActive = true;
  // Must come before onSplash, which takes the title's factory from this table.
  ScreenManager::setScreens(routeTable());
  ScreenManager::onSplash();
  return true;
}

void GameApp::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  grownups::PlayTime::flush();  // the app may be killed in the background
  if (engine::AudioEngine* audio = engine::AudioEngine::current()) {
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
  }
}

void GameApp::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  // Read again at each return: off keeps the music paused, on resumes it, or starts it from the
  // beginning if the engine reports none playing.
  if (!settings::getBool(keys::kIsSound)) {
    sound::pauseMusic();
  } else if (sound::isMusicPlaying()) {
    sound::resumeMusic();
  } else {
    sound::startMusic();
  }
}

}  // namespace game
