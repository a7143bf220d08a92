// A child who leaves an activity while its task is ending (menu + home, or back + "Not now")
// lands on the picker and stays there: the task's last step, firing in the leaving scene while
// the fade runs, must neither replace the picker nor show its level-complete card over it. Every
// task-based activity, both ways out, mid-level and at a level's end, the step firing at every
// frame of the fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driver/GameDriver.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "game/framework/ActivityScene.h"
#include "game/screens/LevelSelect.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenManager.h"

namespace {

using driver::GameDriver;
using game::gameState;

enum class WayOut { MenuHome, BackNotNow };

template <class Layer>
Layer* runningLayer() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene || scene->getChildrenCount() == 0) return nullptr;
  return dynamic_cast<Layer*>(scene->getChildren().front().get());
}

struct Case {
  int levelNumber;
  WayOut way;
};

class LeavingScene : public testing::TestWithParam<Case> {
 protected:
  // Opens the activity, lets its opening pass and sets the level's count.
  game::ActivityScene* open(int levelNumber, bool lastTask) {
    gameState().LevelNumber = levelNumber;
    game::ScreenManager::openActivity(levelNumber);
    driver_.advance(1.5);
    game::ActivityScene* activity = runningLayer<game::ActivityScene>();
    if (!activity) return nullptr;
    const bool dots = activity->desc().counting == game::TaskCounting::JoinDots;
    gameState().LevelCount = lastTask ? (dots && gameState().Count_no != 0 ? 4 : 5) : 1;
    return activity;
  }

  void tapVisible(const std::string& picture, const std::string& under = "") {
    engine::Node* root = engine::Director::getInstance()->getRunningScene();
    if (!under.empty()) root = driver_.find({.className = under});
    ASSERT_NE(root, nullptr) << under;
    std::vector<engine::Node*> found =
        driver::findNodes(*root, {.picture = picture, .visibleOnly = true});
    ASSERT_FALSE(found.empty()) << picture;
    driver_.tap(driver_.designCentre(*found.back()));
  }

  // Everything but the last tap of the way out.
  void prepare(WayOut way) {
    if (way == WayOut::MenuHome) {
      tapVisible("BT_Menu.png");
      driver_.advance(0.6);
    } else {
      driver_.back();
      driver_.advance(0.6);
    }
  }

  void finish(WayOut way) {
    if (way == WayOut::MenuHome) {
      tapVisible("BT_Home.png");
    } else {
      tapVisible("BT_No_now.png", "RingAlertExtra");
    }
  }

  std::vector<engine::Event> since(size_t mark, const std::string& type) {
    std::vector<engine::Event> found;
    const std::vector<engine::Event> events = driver_.events().events();
    for (size_t i = mark; i < events.size(); ++i) {
      if (events[i].type == type) found.push_back(events[i]);
    }
    return found;
  }

  GameDriver driver_;
};

TEST_P(LeavingScene, TheTasksLastStepNeverOutrunsTheWayOut) {
  const auto [levelNumber, way] = GetParam();
  const int frames = int(game::ScreenManager::kFadeSeconds / GameDriver::kFrameSeconds) + 4;
  for (bool lastTask : {false, true}) {
    int routed = 0;
    for (int frame = 0; frame <= frames; ++frame) {
      SCOPED_TRACE(testing::Message()
                   << (lastTask ? "last task" : "mid-level") << ", step at frame " << frame);
      game::ActivityScene* activity = open(levelNumber, lastTask);
      ASSERT_NE(activity, nullptr);
      prepare(way);
      // The task's closing sequence, ending `frame` frames after the way out's last tap began.
      activity->runAction(engine::Sequence::create(
          engine::DelayTime::create((frame + 0.5) * GameDriver::kFrameSeconds),
          engine::CallFunc::create(activity, [activity] { activity->DelayTask(3); })));
      const size_t mark = driver_.events().events().size();
      finish(way);
      driver_.advance(game::ScreenManager::kFadeSeconds + 0.5);

      std::vector<engine::Event> routes = since(mark, "route");
      const bool leftFirst = !routes.empty() && routes.front().text("route") == "onLevelSelect";
      if (!leftFirst) continue;  // the task ended first: a sound next task, not this case
      ++routed;
      EXPECT_EQ(routes.size(), 1u);
      ASSERT_EQ(driver_.runningSceneName(), "Scene");
      game::LevelSelect* picker = runningLayer<game::LevelSelect>();
      ASSERT_NE(picker, nullptr) << "the picker was replaced";
      EXPECT_EQ(gameState().LevelNumber, 0);
      EXPECT_TRUE(picker->isTouchEnabled());
      for (const engine::Event& sound : since(mark, "sound")) {
        EXPECT_NE(sound.text("file"), "win_contest_music.mp3") << "level-complete card shown";
      }
    }
    EXPECT_GE(routed, frames - 3) << "the way out came before the step in too few cases";
  }
}

std::vector<Case> everyActivityBothWays() {
  std::vector<Case> cases;
  for (int levelNumber = 2; levelNumber <= 6; ++levelNumber) {
    for (WayOut way : {WayOut::MenuHome, WayOut::BackNotNow}) cases.push_back({levelNumber, way});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(TaskActivities, LeavingScene, testing::ValuesIn(everyActivityBothWays()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return "activity" + std::to_string(info.param.levelNumber) +
                                  (info.param.way == WayOut::MenuHome ? "_MenuHome"
                                                                      : "_BackNotNow");
                         });

}  // namespace
