#pragma once
// A promotion feed test: the local feed server on a copy of the sample feed in a temporary
// folder, the real libcurl client installed as the engine's client, the headless driver with the
// game's stored settings, and a bare screen that raises the feed's pop-ups as the title screen
// does. Frames run on the virtual clock; waiting for the network is bounded by real time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/driver/GameDriver.h"
#include "engine/scene/Layer.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Installed.h"
#include "tools/feedserver/FeedServer.h"

namespace game {
class RingAlert;
class RingAlert_MoreGame;
}  // namespace game

namespace feedtest {

// Stands in for the title screen: isSplash is set while it is up.
class FeedScreen : public engine::Layer {
 public:
  static engine::RefPtr<FeedScreen> create();
  std::string className() const override { return "FeedScreen"; }

  // AlertIndex 201 and the poster pop-up at depth 102, tag 102.
  game::RingAlert* raisePoster();
  // AlertIndex_MoreGame 200 and the more-games pop-up, parked far off screen at scale 0.
  game::RingAlert_MoreGame* parkMoreGames();
  // AlertIndex_MoreGame 200 and a visible more-games pop-up at depth 101, tag 1001.
  game::RingAlert_MoreGame* openMoreGames();
};

// The driver's description of a run that the test launches itself.
driver::GameDriverDesc unlaunched();
// Nodes of one class.
driver::NodeQuery byClass(const std::string& className);

class FeedTest : public ::testing::Test {
 protected:
  FeedTest();
  ~FeedTest() override;

  // A fresh screen as the running scene (isSplash set).
  FeedScreen* showScreen();
  // Replaces the screen with an empty scene, as leaving the title screen does (isSplash clear).
  void leaveScreen();
  // Frames until done() or a minute of real time; false on the deadline.
  bool advanceUntil(const std::function<bool()>& done);
  // Frames for this much game time.
  void advance(double seconds) { driver->advance(seconds); }

  // Replaces a document of the served folder.
  void serveDocument(const std::string& name, const std::string& text);
  std::string readDataFile(const std::string& name) const;
  bool dataFileExists(const std::string& name) const;
  size_t requestsOf(const std::string& path) const { return server->countRequests(path); }
  // A warning or error log line containing text was written.
  bool loggedProblem(const std::string& text) const;
  // The links handed to the host so far.
  std::vector<std::string> openedLinks() const;

  std::filesystem::path root;
  std::unique_ptr<feedserver::FeedServer> server;
  std::unique_ptr<driver::GameDriver> driver;
  std::unique_ptr<engine::HttpClient> client;
  engine::Installed<engine::HttpClient> installedClient;
  FeedScreen* screen = nullptr;
};

}  // namespace feedtest
