#include "app/desktop/Monkey.h"

#include <array>
#include <cstdio>

#include "app/driver/NodeQuery.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/ui/MenuItemImage.h"
#include "game/framework/ControlBar.h"
#include "game/shell/DesignSpace.h"

namespace desktop {
namespace {

// endGame is left out: the title screen's exit ends the game often enough.
constexpr std::array<const char*, 6> kHostEntryPoints = {"initGameViaNative", "AvailAd",
                                                         "NotAvailAd",        "ShowBannerAd",
                                                         "HideBannerAd",      "myInternetMessage"};

// Sizes a phone, a tablet and a desktop window take, both ways up.
constexpr std::array<std::array<int, 2>, 6> kSizes = {
    {{1024, 768}, {768, 1024}, {1280, 720}, {720, 1280}, {2048, 1536}, {800, 600}}};

constexpr double kFramesPerSecond = 60;
// Taps now and then land just outside the design space, or rest a palm near its corners.
constexpr double kBeyondEdge = 20;
constexpr double kPalmReach = 80;

// Four decimals are kept: one frame, 1/60 s, becomes "wait 0.0167", and zero frames become "wait
// 0.0000", which the script parser accepts.
std::string wait(double seconds) {
  char line[32];
  std::snprintf(line, sizeof(line), "wait %.4f", seconds);
  return line;
}

// The buttons of the in-game pop-up that lead to the picker: the exit card's "not now", the
// level-complete card's menu.
constexpr std::array<const char*, 2> kToPickerButtons = {"BT_No_now.png", "BT_Menu.png"};

// Where to tap a node: the centre of its world box, in design coordinates.
engine::Vec2 designCentre(const engine::Node& node) {
  const engine::Rect box =
      node.getParent() ? node.getParent()->getNodeToWorldTransform().apply(node.getBoundingBox())
                       : node.getBoundingBox();
  return game::DesignSpace::fromVisibleSize().toDesign({box.getMidX(), box.getMidY()});
}

}  // namespace

engine::Scene* sceneOnShow() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) return fade->getInScene();
  return scene;
}

Monkey::Monkey(uint32_t seed) : random_(seed) {}

double Monkey::uniform(double from, double to) {
  return std::uniform_real_distribution<double>(from, to)(random_);
}

int Monkey::below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

std::vector<engine::Vec2> Monkey::targets() const {
  engine::Director& director = *engine::Director::getInstance();
  const game::DesignSpace design = game::DesignSpace::fromVisibleSize();
  std::vector<engine::Vec2> points;
  for (const auto& receiver : director.getEventDispatcher().receivers()) {
    engine::Node* node = receiver.node;
    if (!node || !receiver.wouldAct || receiver.type == engine::EventListener::Type::Keyboard) {
      continue;
    }
    // A listener on a whole layer hears everywhere: its children are the things to touch.
    const auto& children = node->getChildren();
    if (children.empty()) {
      points.push_back(designCentre(*node));
      continue;
    }
    for (const auto& child : children) {
      if (!child->isVisible()) continue;
      const engine::Rect box = node->getNodeToWorldTransform().apply(child->getBoundingBox());
      points.push_back(design.toDesign({box.getMidX(), box.getMidY()}));
      for (const auto& grandchild : child->getChildren()) {
        if (!grandchild->isVisible()) continue;
        const engine::Rect inner =
            child->getNodeToWorldTransform().apply(grandchild->getBoundingBox());
        points.push_back(design.toDesign({inner.getMidX(), inner.getMidY()}));
      }
    }
  }
  return points;
}

engine::Vec2 Monkey::anyPoint() {
  using game::DesignSpace;
  return {float(uniform(-kBeyondEdge, DesignSpace::kWidth + kBeyondEdge)),
          float(uniform(-kBeyondEdge, DesignSpace::kHeight + kBeyondEdge))};
}

engine::Vec2 Monkey::somewhere() {
  if (below(10) < 2) return anyPoint();
  const std::vector<engine::Vec2> candidates = targets();
  if (candidates.empty()) return anyPoint();
  const engine::Vec2 target = candidates[size_t(below(int(candidates.size())))];
  return {target.x + float(uniform(-8, 8)), target.y + float(uniform(-8, 8))};
}

std::string Monkey::point(engine::Vec2 at) const {
  char text[48];
  std::snprintf(text, sizeof(text), "%.1f %.1f", at.x, at.y);
  return text;
}

std::vector<std::string> Monkey::nextAction() {
  std::vector<std::string> lines;
  auto press = [&](const char* what, engine::Vec2 at, int finger) {
    lines.push_back(std::string(what) + " " + point(at) +
                    (finger ? " " + std::to_string(finger) : ""));
    ++events_;
  };
  auto frames = [&](int count) { lines.push_back(wait(count / kFramesPerSecond)); };
  const int roll = below(100);
  if (roll < 45) {  // a tap
    const engine::Vec2 at = somewhere();
    press("down", at, 0);
    frames(1 + below(6));
    press("up", at, 0);
  } else if (roll < 55) {  // a drag
    const engine::Vec2 from = somewhere();
    const engine::Vec2 to = below(2) ? somewhere() : anyPoint();
    press("down", from, 0);
    const int steps = 2 + below(12);
    for (int step = 1; step <= steps; ++step) {
      frames(1);
      const float done = float(step) / float(steps);
      press("move", {from.x + (to.x - from.x) * done, from.y + (to.y - from.y) * done}, 0);
    }
    frames(1);
    press("up", to, 0);
  } else if (roll < 61) {  // a very fast double tap
    const engine::Vec2 at = somewhere();
    for (int tap = 0; tap < 2; ++tap) {
      press("down", at, 0);
      frames(1);
      press("up", at, 0);
      if (tap == 0) frames(below(2));
    }
  } else if (roll < 67) {  // a palm resting in a corner while another finger plays
    using game::DesignSpace;
    const engine::Vec2 palm{
        float(below(2) ? uniform(0, kPalmReach)
                       : uniform(DesignSpace::kWidth - kPalmReach, DesignSpace::kWidth)),
        float(below(2) ? uniform(0, kPalmReach)
                       : uniform(DesignSpace::kHeight - kPalmReach, DesignSpace::kHeight))};
    const int finger = 1 + below(4);
    press("down", palm, finger);
    for (int tap = 0, taps = 1 + below(3); tap < taps; ++tap) {
      frames(2 + below(10));
      const engine::Vec2 at = somewhere();
      press("down", at, 0);
      frames(1 + below(4));
      press("up", at, 0);
    }
    frames(1 + below(10));
    press("up", palm, finger);
  } else if (roll < 73) {  // two or three fingers on targets at once
    const int fingers = 2 + below(2);
    std::vector<engine::Vec2> at;
    for (int finger = 0; finger < fingers; ++finger) {
      at.push_back(somewhere());
      press("down", at.back(), finger);
      if (below(2)) frames(1);
    }
    frames(1 + below(8));
    for (int finger = fingers - 1; finger >= 0; --finger) {
      press("up", at[size_t(finger)], finger);
      if (below(2)) frames(1);
    }
  } else if (roll < 76) {
    lines.push_back("key back");
    ++events_;
  } else if (roll < 80) {
    lines.push_back("pause");
    frames(below(60));
    lines.push_back("resume");
    events_ += 2;
  } else if (roll < 86) {
    lines.push_back(std::string("host ") +
                    kHostEntryPoints[size_t(below(int(kHostEntryPoints.size())))]);
    ++events_;
  } else if (roll < 92) {
    lines.push_back(below(2) ? "net offline" : "net online");
    ++events_;
  } else if (roll < 94) {
    const auto& size = kSizes[size_t(below(int(kSizes.size())))];
    lines.push_back("size " + std::to_string(size[0]) + " " + std::to_string(size[1]));
    ++events_;
  }
  // A child's pause between actions: mostly short, now and then long enough for timers.
  lines.push_back(wait(below(10) == 0 ? uniform(1, 4) : uniform(0, 0.4)));
  return lines;
}

void Monkey::tap(std::vector<std::string>& lines, engine::Vec2 at) {
  lines.push_back("down " + point(at));
  lines.push_back(wait(1 / kFramesPerSecond));
  lines.push_back("up " + point(at));
  events_ += 2;
}

std::vector<std::string> Monkey::wayOutStep() {
  std::vector<std::string> lines;
  engine::Scene* scene = sceneOnShow();
  std::vector<engine::Node*> toPicker;
  game::ControlBar* bar = nullptr;
  if (scene) {
    // Only on the pop-up: the control bar's own menu button has the same picture.
    for (engine::Node* popup : driver::findNodes(*scene, {.className = "RingAlertExtra"})) {
      for (const char* picture : kToPickerButtons) {
        for (engine::Node* node :
             driver::findNodes(*popup, {.picture = picture, .visibleOnly = true})) {
          toPicker.push_back(node);
        }
      }
    }
    const auto bars = driver::findNodes(*scene, {.className = "ControlBar", .visibleOnly = true});
    if (!bars.empty()) bar = static_cast<game::ControlBar*>(bars.front());
  }
  // In turn: the back key, a pop-up's way to the picker, the bar's menu then home.
  switch (wayOutSteps_++ % 3) {
    case 0:
      lines.push_back("key back");
      ++events_;
      break;
    case 1:
      if (!toPicker.empty()) {
        tap(lines, designCentre(*toPicker.front()));
        break;
      }
      [[fallthrough]];
    default:
      if (bar && bar->isEnabled()) {
        engine::MenuItemImage* home = bar->homeButton();
        if (bar->isMenuOpen() && home) {
          tap(lines, designCentre(*home));
        } else if (!bar->getChildren().empty()) {
          tap(lines, designCentre(*bar->getChildren().back()));  // the menu button, drawn last
        }
      }
      break;
  }
  lines.push_back(wait(1));
  return lines;
}

}  // namespace desktop
