/*
 * Builds the surroundings the game needs, launches it once and takes everything down again. The
 * constructor replaces global engine state (director, event log, random seed, view factory,
 * current services) and creates the app and its view without launching. launch then starts the app
 * and steps one frame, while pause and resume pass straight to the app.
 */
#include "app/session/GameSession.h"

#include "app/host/DesktopHost.h"
#include "engine/backend/ttf/TtfFontService.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/PlainView.h"
#include "engine/services/HostPort.h"
#include "engine/services/SettingsStore.h"
#include "game/shell/GameState.h"
#include "game/wiring/GameApp.h"

namespace app {

// Order matters: the folders are searched from first to last.
std::vector<std::string> builtInAssetFolders() {
  return {std::string(NUMBERS_SOURCE_DIR) + "/assets", NUMBERS_ASSETS_DIR};
}

GameSession::GameSession(const GameSessionDesc& desc) {
  engine::Director::destroyInstance();
  game::GameState::reset();
  events_.setClock([this] { return frames_.now(); });
  events_.setOutput(desc.events);
  // Kept so that the destructor can put the earlier log back.
  previousLog_ = engine::Log::eventLog();
  engine::Log::setEventLog(&events_);
  engine::Random::shared().seed(desc.seed);

  engine::Director& director = *engine::Director::getInstance();
  engine::FileUtils& files = director.getFileUtils();
  files.setSearchPaths(desc.assetFolders.empty() ? builtInAssetFolders() : desc.assetFolders);
  if (!desc.dataFolder.empty()) files.setWritablePath(desc.dataFolder);
  // Has to be set before View::create below, which relies on it.
  engine::View::setFactory(&engine::PlainView::make);
  director.setVisibleSize(desc.size);

  settings_ = std::make_unique<engine::SettingsStore>(desc.dataFolder);
  installedSettings_.install(*settings_);
  fonts_ = std::make_unique<engine::TtfFontService>();
  installedFonts_.install(*fonts_);
  host_ = std::make_unique<DesktopHost>(DesktopHost::Desc{.online = desc.online});
  installedHost_.install(*host_);
  app_ = std::make_unique<game::GameApp>();
  app_->initGLContextAttrs();
  // As a platform front-end does, the view exists before the launch.
  director.setView(
      engine::View::create({.title = game::GameApp::kViewTitle, .frameSize = desc.size}));
}

GameSession::~GameSession() {
  // The director goes first, while the app and the services are still there for anything its
  // teardown touches. Each service is then uninstalled before its object is destroyed, so the
  // engine is not left pointing at a dead one.
  engine::Director::destroyInstance();
  app_.reset();
  installedHost_.reset();
  host_.reset();
  installedFonts_.reset();
  installedSettings_.reset();
  engine::View::setFactory(nullptr);
  // If another log has been installed since, it is left in place.
  if (engine::Log::eventLog() == &events_) engine::Log::setEventLog(previousLog_);
}

bool GameSession::launch() {
  // A repeated call launches nothing, steps no frame and answers true.
  if (launched_) return true;
  launched_ = true;
  const bool ok = app_->applicationDidFinishLaunching();
  // The first frame runs whatever the launch returned; ok only reports it.
  step(kFrameSeconds);
  return ok;
}

void GameSession::pause() { app_->applicationDidEnterBackground(); }

void GameSession::resume() { app_->applicationWillEnterForeground(); }

}  // namespace app
