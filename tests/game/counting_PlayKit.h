#pragma once
// What the counting and count-and-pair tests share: a driver with the activity open on a chosen
// seed, the voices heard since a mark, and node look-ups in design coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/driver/GameDriver.h"
#include "engine/assets/Mp3Length.h"
#include "engine/base/Random.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/SkeletonNode.h"
#include "engine/scene/Sprite.h"
#include "game/framework/Feedback.h"
#include "game/shell/ScreenManager.h"

namespace testing_game {

struct Heard {
  double time;
  std::string file;
};

class PlayKit {
 public:
  explicit PlayKit(driver::GameDriverDesc desc = {}) : driver(desc) {}

  // The activity's first layer of the running scene, or null.
  template <class Activity>
  Activity* running() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<Activity*>(scene->getChildren().front().get());
  }

  // A fresh task of the activity drawn from seed, running after one frame.
  template <class Activity>
  Activity* open(uint32_t seed) {
    engine::Random::shared().seed(seed);
    game::ScreenManager::goToScene(Activity::createScene());
    driver.advance(driver::GameDriver::kFrameSeconds);
    return running<Activity>();
  }

  // Marks the event log; heardSince() lists the effects played after the mark.
  size_t mark() { return driver.events().events().size(); }
  std::vector<Heard> heardSince(size_t mark) {
    std::vector<Heard> heard;
    const std::vector<engine::Event> events = driver.events().events();
    for (size_t i = mark; i < events.size(); ++i) {
      const std::string file = events[i].text("file");
      if (events[i].type == "sound" && !file.empty()) heard.push_back({events[i].time, file});
    }
    return heard;
  }
  std::vector<std::string> filesSince(size_t mark) {
    std::vector<std::string> files;
    for (const Heard& h : heardSince(mark)) files.push_back(h.file);
    return files;
  }
  size_t wrongVoicesSince(size_t mark) {
    size_t n = 0;
    for (const Heard& h : heardSince(mark)) n += isOneOf(h.file, game::feedback::kWrongVoices);
    return n;
  }
  size_t praiseVoicesSince(size_t mark) {
    size_t n = 0;
    for (const Heard& h : heardSince(mark)) n += isOneOf(h.file, game::feedback::kPraiseVoices);
    return n;
  }

  std::vector<engine::Sprite*> sprites(const std::string& picture) const {
    std::vector<engine::Sprite*> found;
    for (engine::Node* node : driver.findAll({.picture = picture}))
      found.push_back(static_cast<engine::Sprite*>(node));
    return found;
  }
  // The skeletons directly under parent, in drawing order.
  static std::vector<engine::SkeletonNode*> skeletonsOn(const engine::Node& parent) {
    std::vector<engine::SkeletonNode*> found;
    for (const auto& child : parent.getChildren()) {
      if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(child.get()))
        found.push_back(skeleton);
    }
    return found;
  }
  // A node's position (its parent being the layer) in design points.
  engine::Vec2 designPosition(const engine::Node& node) const {
    return driver.toDesign(node.getPosition());
  }

  void tapNode(const engine::Node& node) { driver.tap(driver.designCentre(node)); }

  driver::GameDriver driver;

 private:
  template <class List>
  static bool isOneOf(const std::string& file, const List& list) {
    return std::find(list.begin(), list.end(), file) != list.end();
  }
};

// An effect as it sounded: from its start until its clip ends, it is stopped or all are.
struct Clip {
  double start;
  double end;
  std::string file;
};

inline std::vector<Clip> clipsHeard(PlayKit& kit) {
  std::vector<Clip> clips;
  std::vector<int> ids;
  for (const engine::Event& e : kit.driver.events().events()) {
    if (e.type != "sound") continue;
    const std::string op = e.text("op");
    const int id = static_cast<int>(e.number("id").value_or(0));
    if (!e.text("file").empty() && id != 0) {
      const auto bytes = engine::Director::getInstance()->getFileUtils().readFile(e.text("file"));
      const double seconds = bytes ? engine::mp3Seconds(*bytes).value_or(0) : 0;
      clips.push_back({e.time, e.time + seconds, e.text("file")});
      ids.push_back(id);
    }
    for (size_t i = 0; i < clips.size(); ++i) {
      if (op == "stopAll" || (op == "stop" && ids[i] == id))
        clips[i].end = std::min(clips[i].end, e.time);
    }
  }
  return clips;
}

// Whether file is one of the game's spoken clips (not a click, a burst or a tune).
inline bool isVoice(const std::string& file) {
  const auto in = [&file](const auto& list) {
    return std::find(std::begin(list), std::end(list), file) != std::end(list);
  };
  static constexpr const char* kOtherVoices[] = {"intelligent.mp3", "word_hint.mp3",
                                                 "welcome_splash.mp3"};
  return file.starts_with("vocal_") || in(game::feedback::kPraiseVoices) ||
         in(game::feedback::kWrongVoices) || in(kOtherVoices);
}

}  // namespace testing_game
