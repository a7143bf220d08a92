#pragma once
// A running scene on the headless backend for widget tests: pictures written as PNG files into a
// temporary asset folder, the SDL2_ttf font service installed, a renderer that also keeps every
// batch it was given, and touch helpers that go through the real event dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/ttf/TtfFontService.h"
#include "engine/base/Log.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/services/Installed.h"
#include "tests/engine/assets_TempFolder.h"
#include "tests/engine/base_LogCapture.h"

namespace engine::testing {

// A single-colour picture of the given size.
inline Image solidImage(int width, int height, Color4B color) {
  Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
  return image;
}

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest()
      : backend_({.size = {640, 480},
                  .assetFolders = {assets_.path()},
                  .writableFolder = assets_.file("data")}) {
    backend_.install();
    Log::setEcho(false);
    installedFonts_.install(fonts_);
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    step();
  }
  ~WidgetTest() override {
    scene = nullptr;
    installedFonts_.reset();
    Director::destroyInstance();
    backend_.uninstall();
    Log::setEcho(true);
  }

  // The log lines written since the test began, joined by '\n'.
  std::string logText() { return logTexts(backend_.eventLog()); }

  // Writes a picture file that sprites can load by name.
  void writePicture(const std::string& name, int width, int height,
                    Color4B color = Color4B::WHITE) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(solidImage(width, height, color), png));
    assets_.write(name, std::string(png.begin(), png.end()));
  }

  // One frame of 1/60 s, or more for a longer time.
  void step(double seconds = 1.0 / 60) { backend_.advance(seconds); }

  EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }
  // Whether the listener of node can receive now and says its handler would act.
  bool wouldAct(const Node& node) {
    for (const auto& receiver : dispatcher().receivers()) {
      if (receiver.node == &node) return receiver.wouldAct;
    }
    return false;
  }
  void down(Vec2 at, int id = 0) { dispatcher().touchesBegan({{id, at}}); }
  void move(Vec2 at, int id = 0) { dispatcher().touchesMoved({{id, at}}); }
  void up(Vec2 at, int id = 0) { dispatcher().touchesEnded({{id, at}}); }
  void tap(Vec2 at, int id = 0) {
    down(at, id);
    up(at, id);
  }
  // A finger pulled from `from` by `by` in `frames` equal moves, one frame apart.
  void drag(Vec2 from, Vec2 by, int frames) {
    down(from);
    for (int i = 1; i <= frames; ++i) {
      step();
      move(from + by * (static_cast<float>(i) / frames));
    }
    up(from + by);
  }
  // A listener below every node (fixed priority 1): counts in reachedBelow the touches that the
  // widgets let through.
  void listenBelowEveryNode() {
    auto below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [this](const Touch&) {
      ++reachedBelow;
      return true;
    };
    dispatcher().addEventListenerWithFixedPriority(below, 1);
  }

  NullRenderer& renderer() { return backend_.renderer(); }
  const TempFolder& folder() const { return assets_; }
  // Labels made from now on find no font service.
  void takeOutFonts() { installedFonts_.reset(); }

  RefPtr<Scene> scene;
  int reachedBelow = 0;

 private:
  TempFolder assets_;
  HeadlessBackend backend_;
  TtfFontService fonts_;
  Installed<FontService> installedFonts_;
};

}  // namespace engine::testing
