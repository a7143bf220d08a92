/*
 * Builds the surroundings of a feed test and takes them down again in reverse. The constructor
 * starts the server first, because its address goes into the game's feed settings, and the
 * destructor withdraws the HTTP client before destroying it. A test shows a screen, raises a
 * pop-up on it and calls advanceUntil(), which runs frames until a condition holds. Afterwards it
 * inspects the driver's events and data folder. Game state and feed settings are global, so one
 * fixture's values are visible to all game code.
 */
#include "feed_FeedFixture.h"

#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/backend/curl/CurlTransport.h"
#include "engine/base/Create.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "game/popups/PromotionFeed.h"
#include "game/popups/RingAlert.h"
#include "game/popups/RingAlert_MoreGame.h"
#include "game/shell/GameState.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/StoredSettings.h"

namespace feedtest {
namespace {

// Reached only when a reply never comes: generous, since under an emulator on a busy machine the
// whole feed takes tens of seconds.
constexpr auto kNetworkDeadline = std::chrono::seconds(60);

std::filesystem::path makeRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "numbers-feed-XXXXXX").string();
  // mkdtemp replaces the X's in place, so from here on pattern holds the real folder name.
  if (!::mkdtemp(pattern.data())) return {};
  // Tests rewrite and delete feed files, so they work on a copy and leave the sample as it was.
  std::filesystem::copy(std::filesystem::path(NUMBERS_ASSETS_DIR) / "feed_sample", pattern,
                        std::filesystem::copy_options::recursive);
  return pattern;
}

}  // namespace

driver::GameDriverDesc unlaunched() {
  driver::GameDriverDesc desc;
  desc.launch = false;
  return desc;
}

driver::NodeQuery byClass(const std::string& className) {
  driver::NodeQuery query;
  query.className = className;
  return query;
}

engine::RefPtr<FeedScreen> FeedScreen::create() { return engine::create<FeedScreen>(); }

game::RingAlert* FeedScreen::raisePoster() {
  game::gameState().AlertIndex = game::RingAlert::kPosterFace;
  auto popup = game::RingAlert::create();
  if (!popup) return nullptr;
  addChild(popup, 102, 102);
  // The local reference ends here; the plain pointer relies on the screen keeping its child.
  return popup.get();
}

game::RingAlert_MoreGame* FeedScreen::openMoreGames() {
  game::gameState().AlertIndex_MoreGame = game::RingAlert_MoreGame::kListFace;
  auto popup = game::RingAlert_MoreGame::create();
  if (!popup) return nullptr;
  addChild(popup, 101, 1001);
  return popup.get();
}

game::RingAlert_MoreGame* FeedScreen::parkMoreGames() {
  game::RingAlert_MoreGame* popup = openMoreGames();
  if (popup) {
    popup->setPosition(50000, 6000);
    popup->setScale(0);
  }
  return popup;
}

FeedTest::FeedTest() : root(makeRoot()) {
  // Port 0 leaves the choice to the system; baseUrl() below supplies the address actually in use.
  server = feedserver::FeedServer::start({.root = root.string(), .port = 0});
  driver = std::make_unique<driver::GameDriver>(unlaunched());
  game::gameState().deviceOrientation = 1;
  game::settings::setInt(game::keys::kPosterTurnIndex, 1);
  client = std::make_unique<engine::HttpClient>(engine::CurlTransport::create());
  installedClient.install(*client);
  // Assigns the whole structure, so settings not named here go back to their defaults.
  game::feed::settings() = {.host = server->baseUrl(), .totalSeconds = 5};
}

FeedTest::~FeedTest() {
  installedClient.reset();
  client.reset();
  driver.reset();
  server.reset();
  game::feed::settings() = {};
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

FeedScreen* FeedTest::showScreen() {
  auto scene = engine::Scene::create();
  auto layer = FeedScreen::create();
  screen = layer.get();
  scene->addChild(layer);
  game::gameState().isSplash = true;
  engine::Director* director = engine::Director::getInstance();
  // Only the first scene is started with runWithScene(); later visits in the same test replace the
  // running one.
  if (director->getRunningScene()) {
    director->replaceScene(scene);
  } else {
    director->runWithScene(scene);
  }
  advance(driver::GameDriver::kFrameSeconds);
  return screen;
}

void FeedTest::leaveScreen() {
  game::gameState().isSplash = false;
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  // Cleared before the next frame, so that no test keeps using a screen whose scene has been
  // replaced.
  screen = nullptr;
  advance(driver::GameDriver::kFrameSeconds);
}

bool FeedTest::advanceUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kNetworkDeadline;
  // The condition is tested before the deadline, so one that already holds runs no frame, and one
  // met by the last frame still counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    advance(driver::GameDriver::kFrameSeconds);
  }
  return true;
}

void FeedTest::serveDocument(const std::string& name, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next request.
  std::ofstream(root / name, std::ios::binary | std::ios::trunc) << text;
}

std::string FeedTest::readDataFile(const std::string& name) const {
  // A missing file reads as an empty string; dataFileExists() tells the two apart.
  std::ifstream in(std::filesystem::path(driver->dataFolder()) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FeedTest::openedLinks() const {
  std::vector<std::string> links;
  for (const engine::Event& event : driver->events().ofType("host")) {
    if (event.text("call") == "showMoreApps") links.push_back(event.text("link"));
  }
  return links;
}

bool FeedTest::loggedProblem(const std::string& text) const {
  for (const engine::Event& event : driver->events().ofType("log")) {
    if (event.text("level") != "info" && event.text("text").find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

bool FeedTest::dataFileExists(const std::string& name) const {
  return std::filesystem::exists(std::filesystem::path(driver->dataFolder()) / name);
}

}  // namespace feedtest
