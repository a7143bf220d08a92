/*
 * Checks the scoped holder of the current service pointer: it sets the pointer on construction or
 * install, and on reset or destruction clears it only if its own service is still the current one.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/RecordingPlatform.h"
#include "engine/services/Installed.h"

namespace engine {
namespace {

TEST(Installed, IsTheCurrentServiceWhileItLives) {
  RecordingPlatform platform;
  {
    Installed<PlatformServices> installed(platform);
    EXPECT_EQ(PlatformServices::current(), &platform);
  }
  EXPECT_EQ(PlatformServices::current(), nullptr);
}

TEST(Installed, LeavesAServiceInstalledSinceByAnotherHost) {
  RecordingPlatform first, second;
  // Declared outside the block so that it outlives `earlier`, whose destructor then runs while
  // second is current.
  Installed<PlatformServices> later;
  {
    Installed<PlatformServices> earlier(first);
    later.install(second);
  }
  EXPECT_EQ(PlatformServices::current(), &second) << "the earlier one took out the later one";
  later.reset();
  EXPECT_EQ(PlatformServices::current(), nullptr);
}

TEST(Installed, InstallingAgainReplacesItsOwnAndResetTwiceIsHarmless) {
  RecordingPlatform first, second;
  Installed<PlatformServices> installed(first);
  installed.install(second);
  EXPECT_EQ(PlatformServices::current(), &second);
  installed.reset();
  installed.reset();
  EXPECT_EQ(PlatformServices::current(), nullptr);
}

}  // namespace
}  // namespace engine
