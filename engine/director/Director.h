#pragma once
// The one director of the process: it owns the running scene and drives the frame loop over the
// machinery of the Runtime (scheduler, action manager, event dispatcher, texture cache, file
// access), which it hands out too.
//
// A frame, mainLoop(dt) (hosts run it through FrameStep):
//   update(dt):
//     run the functions posted with runOnMainThread
//     (nothing more while the loop is stopped)
//     scheduler.update(dt); actions.update(dt)
//     switch to the scene asked for by replaceScene
//   drawFrame(): visit the running scene into the renderer     // skipped without a renderer
//
// Scene switches asked for during a frame take effect at its end, before drawing; asked for during
// a fade transition, they wait until it has finished. The scene being replaced exits when the
// switch is asked for (its actions, timers and listeners stop), so a leaving scene cannot switch
// scenes again (a fade still draws it). The backend sets the renderer, the view and
// the visible size; the front-end computes dt and steps the frame, and stops when isEndRequested().
// Main thread only, except runOnMainThread.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/core/Runtime.h"
#include "engine/core/View.h"

namespace engine {

class Renderer;
class Scene;

class Director {
 public:
  // Created on first use.
  static Director* getInstance();
  // The director if one exists, without creating it. Any thread; from a host thread, post with
  // postIfRunning instead of calling through the pointer, which the main thread may destroy.
  static Director* peekInstance();
  // Any thread: posts function as runOnMainThread does when a director exists and is not being
  // destroyed; else one log line naming caller, and false.
  static bool postIfRunning(const char* caller, std::function<void()> function);
  // Releases the scenes, then the Runtime; the next getInstance() starts afresh.
  static void destroyInstance();

  Scheduler& getScheduler() { return runtime().getScheduler(); }
  ActionManager& getActionManager() { return runtime().getActionManager(); }
  EventDispatcher& getEventDispatcher() { return runtime().getEventDispatcher(); }
  TextureCache& getTextureCache() { return runtime().getTextureCache(); }
  FileUtils& getFileUtils() { return runtime().getFileUtils(); }

  // See Runtime::setRenderer; the renderer also shows the frame statistics when they are on.
  void setRenderer(Renderer* renderer);
  Renderer* getRenderer() const { return runtime().getRenderer(); }
  // The view the backend created; its frame size becomes the visible size.
  void setView(std::unique_ptr<View> view);
  View* getView() const { return view_.get(); }

  // --- Scenes -------------------------------------------------------------------------------
  // The first scene, entered at once.
  void runWithScene(RefPtr<Scene> scene);
  // Replaces the running scene at the end of the frame; the old one is released.
  void replaceScene(RefPtr<Scene> scene);
  // The same through black: the old scene fades out over the first half of duration, the new one
  // fades in over the second half. No touches reach either scene meanwhile.
  void replaceScene(RefPtr<Scene> scene, double duration);
  // The scene being visited: during a transition, the transition itself.
  Scene* getRunningScene() const { return running_.get(); }
  bool isInTransition() const;
  // A switch has been asked for and has not taken effect yet.
  bool isSwitchPending() const { return next_ || afterTransition_; }

  // --- Frame loop ---------------------------------------------------------------------------
  // update(dt), then drawFrame() unless the loop is stopped.
  void mainLoop(double dt);
  // The frame's work before drawing; false when the loop is stopped (nothing ran but the posted
  // functions, and nothing is to be drawn).
  bool update(double dt);
  // Draws the running scene into the renderer (nothing without one).
  void drawFrame();
  // A stopped loop runs no timers, actions or drawing (posted functions still run).
  void startAnimation() { animating_ = true; }
  void stopAnimation() { animating_ = false; }
  bool isAnimating() const { return animating_; }
  // Seconds per frame the front-end aims for.
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool show);
  bool isDisplayStats() const { return displayStats_; }
  uint64_t getTotalFrames() const { return frames_; }
  // Seconds the loop has run (the sum of dt while animating).
  double getTotalTime() const { return totalTime_; }

  // Asks the front-end to leave its loop.
  void end() { endRequested_ = true; }
  bool isEndRequested() const { return endRequested_; }

  // Thread-safe: function runs on the main thread at the start of the next mainLoop.
  void runOnMainThread(std::function<void()> function);

  // --- Screen -------------------------------------------------------------------------------
  // Pixels of the window; the design space is mapped by the game itself.
  Size getVisibleSize() const { return runtime().getVisibleSize(); }
  Vec2 getVisibleOrigin() const { return {}; }
  // Called by the backend when the window is created or resized.
  void setVisibleSize(const Size& size) { runtime().setVisibleSize(size); }
  // Where the running scene shows: identity while it was laid out for the visible size; after a
  // resize, until the next scene lays out for the new size, scaled to fit whole and centred
  // (black bars where the shapes differ).
  AffineTransform sceneToScreen() const;
  // Pixels of the screen to the running scene's (the inverse), for input.
  Vec2 screenToScene(Vec2 screen) const { return sceneToScreen().invert().apply(screen); }

 private:
  Director();
  ~Director();
  void runPosted();
  void applyNextScene();
  void stopLeaving(Scene* leaving, const Scene* replacement);
  static Runtime& runtime() { return *Runtime::getInstance(); }

  std::unique_ptr<View> view_;
  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
  RefPtr<Scene> afterTransition_;  // asked for during a transition
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  double animationInterval_ = 1.0 / 60;
  double totalTime_ = 0;
  uint64_t frames_ = 0;
  bool animating_ = true;
  bool displayStats_ = false;
  bool endRequested_ = false;
  bool closed_ = false;  // being destroyed: postIfRunning refuses (guarded by the lifetime lock)
};

}  // namespace engine
