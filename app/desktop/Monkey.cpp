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

int Monkey::below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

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

engine::Vec2 Monkey::anyPoint() { return {float(uniform(-20, 1044)), float(uniform(-20, 788))}; }

engine::Vec2 Monkey::somewhere() {
  if (below(10) < 2) return anyPoint();
  const std::vector<engine::Vec2> candidates = targets();
  if (candidates.empty()) return anyPoint();
  const engine::Vec2 p = candidates[size_t(below(int(candidates.size())))];
  return {p.x + float(uniform(-8, 8)), p.y + float(uniform(-8, 8))};
}

std::string Monkey::point(engine::Vec2 p) const {
  char text[48];
  std::snprintf(text, sizeof(text), "%.1f %.1f", p.x, p.y);
  return text;
}

std::vector<std::string> Monkey::nextAction() {
  std::vector<std::string> lines;
  auto press = [&](const char* what, engine::Vec2 p, int finger) {
    lines.push_back(std::string(what) + " " + point(p) +
                    (finger ? " " + std::to_string(finger) : ""));
    ++events_;
  };
  auto frames = [&](int n) { lines.push_back(wait(n / 60.0)); };
  const int roll = below(100);
  if (roll < 45) {  // a tap
    const engine::Vec2 p = somewhere();
    press("down", p, 0);
    frames(1 + below(6));
    press("up", p, 0);
  } else if (roll < 55) {  // a drag
    engine::Vec2 p = somewhere();
    const engine::Vec2 to = below(2) ? somewhere() : anyPoint();
    press("down", p, 0);
    const int steps = 2 + below(12);
    for (int i = 1; i <= steps; ++i) {
      frames(1);
      const float t = float(i) / float(steps);
      press("move", {p.x + (to.x - p.x) * t, p.y + (to.y - p.y) * t}, 0);
    }
    frames(1);
    press("up", to, 0);
  } else if (roll < 61) {  // a very fast double tap
    const engine::Vec2 p = somewhere();
    for (int i = 0; i < 2; ++i) {
      press("down", p, 0);
      frames(1);
      press("up", p, 0);
      if (i == 0) frames(below(2));
    }
  } else if (roll < 67) {  // a palm resting in a corner while another finger plays
    const engine::Vec2 palm{float(below(2) ? uniform(0, 80) : uniform(944, 1024)),
                            float(below(2) ? uniform(0, 80) : uniform(688, 768))};
    const int finger = 1 + below(4);
    press("down", palm, finger);
    for (int tap = 0, n = 1 + below(3); tap < n; ++tap) {
      frames(2 + below(10));
      const engine::Vec2 p = somewhere();
      press("down", p, 0);
      frames(1 + below(4));
      press("up", p, 0);
    }
    frames(1 + below(10));
    press("up", palm, finger);
  } else if (roll < 73) {  // two or three fingers on targets at once
    const int fingers = 2 + below(2);
    std::vector<engine::Vec2> at;
    for (int f = 0; f < fingers; ++f) {
      at.push_back(somewhere());
      press("down", at.back(), f);
      if (below(2)) frames(1);
    }
    frames(1 + below(8));
    for (int f = fingers - 1; f >= 0; --f) {
      press("up", at[size_t(f)], f);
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

void Monkey::tap(std::vector<std::string>& lines, engine::Vec2 p) {
  lines.push_back("down " + point(p));
  lines.push_back(wait(1 / 60.0));
  lines.push_back("up " + point(p));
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
