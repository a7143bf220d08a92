#pragma once
// The application object: the one object the platform layer calls when the app is launched, sent
// to the background and brought back. It asks for the drawing surface, sets up the frame loop,
// records the orientation, writes the first-run settings, switches adverts on and opens the title
// screen; on pause and resume it stops and restarts the frame loop and the sound.
// It keeps no state of its own: everything it decides lands in GameState or the settings store.
#include "engine/core/Application.h"

namespace game {

class GameApp : public engine::Application {
 public:
  static constexpr const char* kViewTitle = "My Game";
  static constexpr int kFramesPerSecond = 60;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // kLandscapeOrientation when the visible area is wider than tall, else kPortraitOrientation (a
  // square counts as portrait).
  static int orientationFor(float width, float height);
};

}  // namespace game
