/*
 * Checks which links may be opened and what the headless platform records. The first test puts a
 * table of links through the static check, the second goes through openURL() and showMessageBox(),
 * and both read the outcome back from captured logs and events.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/RecordingPlatform.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;

TEST(PlatformServices, OnlyWebAndStoreLinksPass) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=com.example", true},
      {"http://www.example.com/", true},
      {"market://details?id=com.example.game", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"/usr/bin/xterm", false},
      {"", false},
      {"https://", false},
      {" https://example.com", false},
      {"https://example.com/\n--flag", false},
      {"httpx://example.com", false},
      {"market:details", false},
  };
  for (const auto& c : cases) {
    LogCapture logs;
    EXPECT_EQ(PlatformServices::isAllowedLink(c.url), c.allowed) << c.url;
    // A refused link logs exactly one warning and an allowed one none, counted in a capture that
    // is new for each case.
    EXPECT_EQ(logs.count(LogLevel::Warning, "services", "Link refused"), c.allowed ? 0u : 1u)
        << c.url;
  }
}

TEST(RecordingPlatform, RecordsLinksAndMessageBoxes) {
  LogCapture logs;
  RecordingPlatform platform;
  EXPECT_TRUE(platform.openURL("market://details?id=com.example"));
  EXPECT_FALSE(platform.openURL("file:///etc/passwd"));
  platform.showMessageBox("No connection to store",
                          "Please check your internet connection and try again");
  const std::vector<Event> urls = logs.events().ofType("url");
  // The refused link is recorded too, with opened set to false, hence two events.
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0].text("url"), "market://details?id=com.example");
  EXPECT_EQ(urls[0].flag("opened"), true);
  EXPECT_EQ(urls[1].flag("opened"), false);
  const std::vector<Event> boxes = logs.events().ofType("messageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text("title"), "No connection to store");
  EXPECT_EQ(boxes[0].text("text"), "Please check your internet connection and try again");
}

}  // namespace
}  // namespace engine
