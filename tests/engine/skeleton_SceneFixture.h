#pragma once
// A running scene on the headless backend whose asset folders are a temporary folder (searched
// first, for broken files made by a test) and the generated assets; and a renderer that keeps
// every batch it is given, for checking what a node draws.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "tests/engine/assets_TempFolder.h"
#include "tests/engine/base_LogCapture.h"

namespace engine::testing {

struct KeptBatch {
  const Texture* texture;
  BlendMode blend;
  std::vector<Vertex> vertices;
  size_t indexCount;
};

class KeepingRenderer : public NullRenderer {
 public:
  KeepingRenderer() : NullRenderer(64, 64) {}
  // Draws node on its own and returns its batches.
  std::vector<KeptBatch> drawn(Node& node) {
    batches.clear();
    beginFrame(Color4B::TRANSPARENT);
    node.visit(*this, AffineTransform::identity());
    endFrame();
    return batches;
  }
  std::vector<KeptBatch> batches;

 protected:
  void drawBatch(const DrawBatch& batch) override {
    batches.push_back({batch.texture,
                       batch.blend,
                       {batch.vertices.begin(), batch.vertices.end()},
                       batch.indices.size()});
  }
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest()
      : backend({.size = {1024, 768},
                 .seed = 5,
                 .assetFolders = {folder.path(), NUMBERS_ASSETS_DIR},
                 .writableFolder = folder.file("data"),
                 .events = nullptr}) {
    backend.install();
    Log::setEcho(false);
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    backend.step(1 / 60.0);
  }
  ~SceneTest() override {
    scene = nullptr;
    Director::destroyInstance();
    backend.uninstall();
    Log::setEcho(true);
  }

  // The log lines written since the test began, joined by '\n'.
  std::string logText() { return logTexts(backend.eventLog()); }
  // The warning and error lines written since the test began.
  size_t problemCount() { return testing::problemCount(backend.eventLog()); }

  // Frames of 1/60 s for the given time.
  void advance(double seconds) { backend.advance(seconds); }

  TempFolder folder;
  HeadlessBackend backend;
  RefPtr<Scene> scene;
};

}  // namespace engine::testing
