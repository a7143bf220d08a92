/*
 * Plays the game from code: input goes to the engine's event dispatcher, and the game session then
 * runs frames so that the game can react. Positions come in as design coordinates and are mapped
 * to the scene on the way in, and back again when a node's centre is asked for. The running scene
 * is looked up afresh on each call, so queries follow scene changes. Touches and pause or resume
 * run no frame of their own, whereas tap, drag and key do.
 */
#include "app/driver/GameDriver.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "game/shell/DesignSpace.h"

namespace driver {

namespace {

// mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards. On
// failure the result is an empty string, which the destructor checks before it removes anything.
std::string makeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "numbers-driver-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    engine::Log::error("driver: no temporary folder could be made");
    return "";
  }
  return pattern;
}

// Worked out anew on each call, so the mapping follows the visible size of the moment.
game::DesignSpace designSpace() { return game::DesignSpace::fromVisibleSize(); }

}  // namespace

// The session is built before the devices, whose clock reads its time, and the launch comes last,
// when the devices are installed.
GameDriver::GameDriver(GameDriverDesc desc) : desc_(std::move(desc)) {
  dataFolder_ = desc_.dataFolder;
  if (dataFolder_.empty()) {
    dataFolder_ = makeTemporaryFolder();
    ownsDataFolder_ = true;
  }
  session_ =
      std::make_unique<app::GameSession>(app::GameSessionDesc{.size = desc_.size,
                                                              .seed = desc_.seed,
                                                              .dataFolder = dataFolder_,
                                                              .assetFolders = desc_.assetFolders,
                                                              .events = desc_.events,
                                                              .online = desc_.online});
  // The clock keeps a plain pointer to the session, so the session must outlive the devices.
  devices_ = std::make_unique<engine::HeadlessDevices>(
      desc_.size, engine::Director::getInstance()->getFileUtils(),
      [session = session_.get()] { return session->now(); });
  devices_->install();
  if (desc_.launch) launch();
}

GameDriver::~GameDriver() {
  // The scenes go before the devices they draw and sound through.
  engine::Director::destroyInstance();
  // Devices before session, since their clock points into it.
  devices_.reset();
  session_.reset();
  // A folder given by the caller stays, so that a second driver can start from it.
  if (ownsDataFolder_ && !dataFolder_.empty()) {
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
  }
}

bool GameDriver::launch() { return session_->launch(); }

void GameDriver::advance(double seconds) { session_->frames().advance(seconds, kFrameSeconds); }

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

// The frame in between lets the game run once with the finger down; the one after lets it act on
// the release.
void GameDriver::tap(engine::Vec2 design) {
  touchDown(design);
  advance(kFrameSeconds);
  touchUp(design);
  advance(kFrameSeconds);
}

// Moves in equal parts and ends exactly on the target: from x 100 to 200 in 10 steps the moves go
// to 110, 120 and so on up to 200. That takes 12 frames, one after the touch down, ten for the
// moves and one after the release. Fewer than one step counts as one, which also avoids a division
// by zero.
void GameDriver::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  touchDown(from);
  advance(kFrameSeconds);
  const int count = steps < 1 ? 1 : steps;
  for (int step = 1; step <= count; ++step) {
    const float done = static_cast<float>(step) / static_cast<float>(count);
    touchMove({from.x + (to.x - from.x) * done, from.y + (to.y - from.y) * done});
    advance(kFrameSeconds);
  }
  touchUp(to);
  advance(kFrameSeconds);
}

// Press and release both arrive before the frame runs, so no frame sees the key held.
void GameDriver::key(engine::KeyCode code) {
  engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher.keyPressed(code);
  dispatcher.keyReleased(code);
  advance(kFrameSeconds);
}

void GameDriver::pause() { session_->pause(); }

void GameDriver::resume() { session_->resume(); }

std::vector<engine::Node*> GameDriver::findAll(const NodeQuery& query) const {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return {};
  return findNodes(*scene, query);
}

engine::Node* GameDriver::find(const NodeQuery& query) const {
  std::vector<engine::Node*> found = findAll(query);
  return found.empty() ? nullptr : found.front();
}

// A bounding box is measured in the parent's space, so it is the parent's transform that takes it
// to the world; the node's own would count its position twice. Without a parent the box is used as
// it is.
engine::Vec2 GameDriver::designCentre(const engine::Node& node) const {
  const engine::Node* parent = node.getParent();
  const engine::Rect box = parent ? parent->getNodeToWorldTransform().apply(node.getBoundingBox())
                                  : node.getBoundingBox();
  return toDesign({box.getMidX(), box.getMidY()});
}

std::string GameDriver::runningSceneName() const {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene ? scene->className() : "";
}

}  // namespace driver
