#pragma once
// The fixture of every JVM test: a fresh game state and director, recorded platform calls, the
// recording host installed on the host contract, the library loaded as the JVM would load it
// (JNI_OnLoad), and at the end no pending exception and not one warning line from the JNI checker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/backend/headless/RecordingPlatform.h"
#include "engine/director/Director.h"
#include "engine/services/Installed.h"
#include "game/shell/GameState.h"
#include "tests/engine/base_LogCapture.h"
#include "tests/integration/jni/JavaTestHosts.h"
#include "tests/integration/jni/TestJvm.h"

namespace app::testing {

class JniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    jvm.takeOutput();
    game::GameState::reset();
    engine::Director::getInstance();
    installedPlatform.install(platform);
    RecordingHost::install();
    ASSERT_EQ(JNI_OnLoad(jvm.vm(), nullptr), JNI_VERSION_1_6);
  }

  void TearDown() override {
    JNI_OnUnload(jvm.vm(), nullptr);
    installedPlatform.reset();
    engine::Director::destroyInstance();
    EXPECT_FALSE(jvm.env()->ExceptionCheck()) << "an exception was left pending";
    jvm.env()->ExceptionClear();
    EXPECT_THAT(TestJvm::warningLines(jvm.takeOutput()), ::testing::IsEmpty());
  }

  TestJvm& jvm = TestJvm::instance();
  static void nextFrame() { engine::Director::getInstance()->mainLoop(1.0 / 60); }

  engine::testing::LogCapture logs;
  engine::RecordingPlatform platform;
  engine::Installed<engine::PlatformServices> installedPlatform;
};

}  // namespace app::testing
