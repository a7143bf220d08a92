/*
 * Builds a whole running game around the headless backend, feeds it input and reads its scene
 * back. The constructor clears what an earlier driver left, puts the services in place and then
 * creates the game object; launch() starts the game and runs one frame. Input methods turn design
 * coordinates into scene coordinates and hand them to the director's event dispatcher. tap, drag
 * and key also advance the clock, while the bare touch methods, pause and resume leave that to the
 * caller. The current services are shared pointers to objects owned here, so the destructor
 * withdraws them before they are freed.
 */
#include "app/driver/GameDriver.h"

#include <filesystem>

#include "app/host/DesktopHost.h"
#include "engine/backend/ttf/TtfFontService.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/director/Director.h"
#include "engine/services/HostPort.h"
#include "engine/services/SettingsStore.h"
#include "game/shell/DesignSpace.h"
#include "game/shell/GameState.h"
#include "game/wiring/GameApp.h"

namespace driver {

namespace {

std::string makeTemporaryFolder() {
  // mkdtemp needs the six X characters at the end and overwrites them in place, so after the call
  // pattern holds the real folder name.
  std::string pattern = (std::filesystem::temp_directory_path() / "numbers-driver-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    engine::Log::error("driver: no temporary folder could be made");
    return "";
  }
  return pattern;
}

// Worked out on each call, so the mapping follows the visible size of the moment and not the one
// at construction.
game::DesignSpace designSpace() { return game::DesignSpace::fromVisibleSize(); }

}  // namespace

std::vector<std::string> defaultAssetFolders() {
  return {std::string(NUMBERS_SOURCE_DIR) + "/assets", NUMBERS_ASSETS_DIR};
}

GameDriver::GameDriver(GameDriverDesc desc) : desc_(std::move(desc)) {
  engine::Director::destroyInstance();
  game::GameState::reset();
  dataFolder_ = desc_.dataFolder;
  if (dataFolder_.empty()) {
    dataFolder_ = makeTemporaryFolder();
    // Set even when no folder could be made; the destructor therefore also checks that the name is
    // not empty before it removes anything.
    ownsDataFolder_ = true;
  }
  backend_ = std::make_unique<engine::HeadlessBackend>(engine::HeadlessDesc{
      .size = desc_.size,
      .seed = desc_.seed,
      .assetFolders = desc_.assetFolders.empty() ? defaultAssetFolders() : desc_.assetFolders,
      .writableFolder = dataFolder_,
      .events = desc_.events});
  backend_->install();
  settings_ = std::make_unique<engine::SettingsStore>(dataFolder_);
  engine::SettingsStore::setCurrent(settings_.get());
  fonts_ = std::make_unique<engine::TtfFontService>();
  engine::FontService::setCurrent(fonts_.get());
  host_ = std::make_unique<app::DesktopHost>(app::DesktopHost::Desc{.online = desc_.online});
  engine::HostPort::setCurrent(host_.get());
  app_ = std::make_unique<game::GameApp>();
  app_->initGLContextAttrs();
  // As a platform front-end does, the window exists before the launch.
  engine::Director::getInstance()->setView(
      engine::View::create({.title = game::GameApp::kViewTitle, .frameSize = desc_.size}));
  if (desc_.launch) launch();
}

GameDriver::~GameDriver() {
  // The director goes first, while the game object, the services and the backend its scenes may
  // use still exist.
  engine::Director::destroyInstance();
  app_.reset();
  // Withdrawn only if it is still this driver's own, so a service that someone else has made
  // current since then stays in place.
  if (engine::HostPort::current() == host_.get()) engine::HostPort::setCurrent(nullptr);
  host_.reset();
  if (engine::FontService::current() == fonts_.get()) engine::FontService::setCurrent(nullptr);
  if (engine::SettingsStore::current() == settings_.get())
    engine::SettingsStore::setCurrent(nullptr);
  backend_.reset();
  if (ownsDataFolder_ && !dataFolder_.empty()) {
    // With an error code remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
  }
}

bool GameDriver::launch() {
  if (launched_) return true;
  launched_ = true;
  const bool ok = app_->applicationDidFinishLaunching();
  // The first scene enters at the end of the first frame.
  advance(kFrameSeconds);
  return ok;
}

void GameDriver::advance(double seconds) { backend_->advance(seconds, kFrameSeconds); }

engine::Vec2 GameDriver::toScene(engine::Vec2 design) const {
  return designSpace().point(design.x, design.y);
}

engine::Vec2 GameDriver::toDesign(engine::Vec2 scene) const {
  return designSpace().toDesign(scene);
}

void GameDriver::touchDown(engine::Vec2 design, int finger) {
  engine::Director::getInstance()->getEventDispatcher().touchesBegan({{finger, toScene(design)}});
}

void GameDriver::touchMove(engine::Vec2 design, int finger) {
  engine::Director::getInstance()->getEventDispatcher().touchesMoved({{finger, toScene(design)}});
}

void GameDriver::touchUp(engine::Vec2 design, int finger) {
  engine::Director::getInstance()->getEventDispatcher().touchesEnded({{finger, toScene(design)}});
}

void GameDriver::tap(engine::Vec2 design) {
  touchDown(design);
  // This frame lets the game see the finger down before it is lifted; a whole tap takes two
  // frames.
  advance(kFrameSeconds);
  touchUp(design);
  advance(kFrameSeconds);
}

void GameDriver::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  touchDown(from);
  advance(kFrameSeconds);
  // Fewer than one step counts as one, which also keeps the division below away from zero. From x
  // 100 to 200 in 4 steps, t is 0.25, 0.5, 0.75 and 1, so the moves go to 125, 150, 175 and 200.
  // With the frames after down and up, that drag takes 6 frames.
  const int count = steps < 1 ? 1 : steps;
  for (int i = 1; i <= count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    touchMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    advance(kFrameSeconds);
  }
  touchUp(to);
  advance(kFrameSeconds);
}

void GameDriver::key(engine::KeyCode code) {
  engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher.keyPressed(code);
  dispatcher.keyReleased(code);
  advance(kFrameSeconds);
}

void GameDriver::pause() { app_->applicationDidEnterBackground(); }

void GameDriver::resume() { app_->applicationWillEnterForeground(); }

std::vector<engine::Node*> GameDriver::findAll(const NodeQuery& query) const {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return {};
  return findNodes(*scene, query);
}

engine::Node* GameDriver::find(const NodeQuery& query) const {
  std::vector<engine::Node*> found = findAll(query);
  // The first match is the one drawn earliest, so among overlapping matches it is the one furthest
  // back.
  return found.empty() ? nullptr : found.front();
}

engine::Vec2 GameDriver::designCentre(const engine::Node& node) const {
  const engine::Node* parent = node.getParent();
  // A node's bounding box is in its parent's coordinates, so the parent's transform takes it to
  // the world; the node's own would be applied twice. A node without a parent needs no transform.
  const engine::Rect box = parent ? parent->getNodeToWorldTransform().apply(node.getBoundingBox())
                                  : node.getBoundingBox();
  return toDesign({box.getMidX(), box.getMidY()});
}

std::string GameDriver::runningSceneName() const {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene ? scene->className() : "";
}

}  // namespace driver
