#pragma once
// A fresh game state and director, recorded platform calls and a captured log for each test.
#include <gtest/gtest.h>

#include "engine/backend/headless/RecordingPlatform.h"
#include "engine/director/Director.h"
#include "engine/services/Installed.h"
#include "game/shell/GameState.h"
#include "tests/engine/base_LogCapture.h"

namespace app::testing {

class HostTest : public ::testing::Test {
 protected:
  HostTest() {
    game::GameState::reset();
    engine::Director::getInstance();
  }
  ~HostTest() override { engine::Director::destroyInstance(); }

  static void nextFrame() { engine::Director::getInstance()->mainLoop(1.0 / 60); }

  engine::testing::LogCapture logs;
  engine::RecordingPlatform platform;
  engine::Installed<engine::PlatformServices> installedPlatform{platform};
};

}  // namespace app::testing
