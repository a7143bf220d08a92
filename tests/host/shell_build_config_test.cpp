#include <gtest/gtest.h>

#include "engine/services/PlatformServices.h"
#include "game/config/BuildConfig.h"
#include "tests/engine/base_LogCapture.h"

namespace game::config {
namespace {

// A link set with -D that the platform would refuse makes its button silently do nothing.
TEST(BuildConfig, EveryLinkIsOneThePlatformOpens) {
  const char* links[] = {kStorePageLink,   kDeveloperPageLink, kFacebookLink,
                         kTwitterLink,     kYoutubeLink,       kPrivacyLink,
                         kHouseAdLinks[0], kHouseAdLinks[1],   kHouseAdLinks[2]};
  engine::testing::LogCapture logs;
  for (const char* link : links) EXPECT_TRUE(engine::PlatformServices::isAllowedLink(link)) << link;
}

}  // namespace
}  // namespace game::config
