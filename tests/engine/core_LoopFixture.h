#pragma once
// A fresh director with a running scene, driven frame by frame with chosen frame lengths, and the
// frame patterns the timing tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/director/Director.h"

namespace engine::testing {

// Frame lengths repeated in a cycle.
struct FramePattern {
  const char* name;
  std::vector<double> frames;
};

inline const std::vector<FramePattern>& framePatterns() {
  static const std::vector<FramePattern> patterns = {
      {"30 fps", {1.0 / 30}},
      {"60 fps", {1.0 / 60}},
      {"144 fps", {1.0 / 144}},
      {"irregular", {0.004, 0.031, 0.0167, 0.05, 0.0011, 0.02}},
  };
  return patterns;
}

class LoopTest : public ::testing::Test {
 protected:
  LoopTest() {
    scene = Scene::create();
    director().runWithScene(scene);
  }
  ~LoopTest() override {
    scene = nullptr;
    Director::destroyInstance();
  }

  static Director& director() { return *Director::getInstance(); }

  // A child of the running scene.
  Node* addNode(Node* parent = nullptr) {
    RefPtr<Node> node = Node::create();
    Node* plain = node.get();
    (parent ? parent : scene.get())->addChild(std::move(node));
    return plain;
  }

  // One frame of dt; now is the time at its end.
  void step(double dt) {
    now += dt;
    lastFrame = dt;
    director().mainLoop(dt);
  }

  // Frames of the pattern until at least seconds have passed since the call.
  void runFor(const FramePattern& pattern, double seconds) {
    const double end = now + seconds;
    for (size_t i = 0; now < end - 1e-9; ++i) step(pattern.frames[i % pattern.frames.size()]);
  }

  RefPtr<Scene> scene;
  double now = 0;
  double lastFrame = 0;
};

}  // namespace engine::testing
