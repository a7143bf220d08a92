// The runner's `state` and `tree` lines are valid JSON and say what the scene shows.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "app/driver/GameDriver.h"
#include "app/driver/StateDump.h"
#include "app/driver/TreeDump.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "game/shell/GameState.h"

namespace {

// Each test here boots a GameDriver, puts the scene or the globals into a known state, takes the
// JSON that the dump functions return and passes it through this parser. The parsed values are
// then compared with the live scene or with fixed expectations. A parse error is recorded without
// stopping the test, and the offending text goes into the message.
rapidjson::Document parse(const std::string& json) {
  rapidjson::Document document;
  document.Parse(json.c_str());
  EXPECT_FALSE(document.HasParseError()) << json;
  return document;
}

TEST(DriverDumps, StateHoldsSceneGlobalsAndSettings) {
  driver::GameDriver driver;
  // The quotes inside the name make the dump escape them, or the text would not parse.
  game::gameState().webStrName[1] = "Puzzle \"Park\"";
  const rapidjson::Document state = parse(driver::stateJson());
  // The member lookups below need an object, so a failed parse has to end the test here.
  ASSERT_TRUE(state.IsObject());
  EXPECT_STREQ(state["scene"].GetString(), "Splash");
  const auto& globals = state["globals"];
  EXPECT_EQ(globals["LevelNumber"].GetInt(), 0);  // the title screen sets it
  EXPECT_EQ(globals["guessLevelType"].GetInt(), 4);
  EXPECT_TRUE(globals["isAdActive"].GetBool());
  EXPECT_EQ(globals["deviceOrientation"].GetInt(), 1);
  ASSERT_EQ(globals["webStrName"].Size(), 2u);
  EXPECT_STREQ(globals["webStrName"][1].GetString(), "Puzzle \"Park\"");
  EXPECT_EQ(globals["webTexture"].Size(), 0u);
  EXPECT_STREQ(state["settings"]["isSound"].GetString(), "true");
}

TEST(DriverDumps, TreeGivesEveryNodeWithItsDesignBox) {
  driver::GameDriver driver({.size = {2048, 1536}});
  const std::vector<std::string> lines = driver::treeJsonLines();
  ASSERT_GT(lines.size(), 3u);
  // Without this flag the test would pass even if no line carried play.png.
  bool sawPlay = false;
  for (const std::string& line : lines) {
    const rapidjson::Document node = parse(line);
    if (!node.HasMember("picture") || std::string(node["picture"].GetString()) != "play.png")
      continue;
    sawPlay = true;
    const auto& box = node["box"];
    const engine::Vec2 centre = driver.designCentre(*driver.find({.picture = "play.png"}));
    // The box holds a corner and then a size, so the corner plus half the size must land on the
    // centre the driver reports: x 400 with width 200 gives 500.
    EXPECT_NEAR(box[0].GetFloat() + box[2].GetFloat() / 2, centre.x, 0.5);
    EXPECT_NEAR(box[1].GetFloat() + box[3].GetFloat() / 2, centre.y, 0.5);
    EXPECT_LT(box[2].GetFloat(), 1024);
  }
  EXPECT_TRUE(sawPlay);
}

TEST(DriverDumps, ALabelGivesItsText) {
  driver::GameDriver driver;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  ASSERT_NE(scene, nullptr);
  engine::RefPtr<engine::Label> label =
      engine::Label::createWithTTF("seven, \"two\"", "Arial_Rounded_MT_Bold.ttf", 24);
  ASSERT_NE(label, nullptr);
  scene->addChild(label);
  const std::vector<std::string> lines = driver::treeJsonLines();
  int labels = 0;
  for (const std::string& line : lines) {
    const rapidjson::Document node = parse(line);
    if (std::string(node["class"].GetString()) != "Label") {
      EXPECT_FALSE(node.HasMember("text")) << line;
      continue;
    }
    // Counted rather than flagged, so a label dumped twice fails as well.
    if (std::string(node["text"].GetString()) == "seven, \"two\"") ++labels;
  }
  EXPECT_EQ(labels, 1);
}

}  // namespace
