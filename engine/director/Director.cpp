#include "engine/director/Director.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/TransitionFade.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Host threads read the pointer (peekInstance, postIfRunning) while the main thread creates and
// destroys the director. lifetime is held to publish or withdraw it and around a post, so that a
// post never reaches a director being destroyed.
std::atomic<Director*> instance{nullptr};
std::mutex lifetime;

TransitionFade* asTransition(Scene* scene) { return dynamic_cast<TransitionFade*>(scene); }

// Upload time a fade's frame may spend on background-loaded pictures (one picture at least).
constexpr std::chrono::microseconds kUploadBudget{4000};

}  // namespace

Director* Director::getInstance() {
  if (Director* director = instance.load(std::memory_order_acquire)) return director;
  const std::lock_guard lock(lifetime);
  if (!instance.load(std::memory_order_relaxed))
    instance.store(new Director, std::memory_order_release);
  return instance.load(std::memory_order_relaxed);
}

Director* Director::peekInstance() { return instance.load(std::memory_order_acquire); }

void Director::destroyInstance() {
  Director* director = instance.load(std::memory_order_acquire);
  if (!director) return;
  {
    // From here on posts are refused; those already queued are dropped with the director.
    const std::lock_guard lock(lifetime);
    director->closed_ = true;
  }
  delete director;
  Runtime::destroyInstance();
}

bool Director::postIfRunning(const char* caller, std::function<void()> function) {
  const std::lock_guard lock(lifetime);
  Director* director = instance.load(std::memory_order_acquire);
  if (!director || director->closed_) {
    Log::warning("%s: the engine is not running, ignored", caller);
    return false;
  }
  director->runOnMainThread(std::move(function));
  return true;
}

Director::Director() = default;

Director::~Director() {
  {
    const std::lock_guard lock(postedMutex_);
    if (!posted_.empty()) {
      Log::warning("Director: shut down with %zu posted call(s) dropped", posted_.size());
    }
  }
  next_.reset();
  afterTransition_.reset();
  if (running_ && running_->isRunning()) running_->onExit();
  running_.reset();
  // What the members still hold (call-backs holding nodes) must not unhook from half-destroyed
  // members, so the director is gone for them from here on.
  const std::lock_guard lock(lifetime);
  instance.store(nullptr, std::memory_order_release);
}

void Director::setRenderer(Renderer* renderer) {
  runtime().setRenderer(renderer);
  if (renderer) renderer->setDisplayStats(displayStats_);
}

void Director::setView(std::unique_ptr<View> view) {
  view_ = std::move(view);
  if (view_) setVisibleSize(view_->getFrameSize());
}

void Director::runWithScene(RefPtr<Scene> scene) {
  if (!scene) {
    Log::error("Director: runWithScene without a scene");
    return;
  }
  if (running_) {
    replaceScene(std::move(scene));
    return;
  }
  next_ = std::move(scene);
  applyNextScene();
}

void Director::replaceScene(RefPtr<Scene> scene) {
  if (!scene) {
    Log::error("Director: replaceScene without a scene");
    return;
  }
  if (!running_) {
    runWithScene(std::move(scene));
    return;
  }
  TransitionFade* transition = asTransition(running_.get());
  if (transition && scene.get() != transition->getInScene()) {
    stopLeaving(transition->getInScene(), scene.get());
    afterTransition_ = std::move(scene);
    return;
  }
  if (!transition) stopLeaving(running_.get(), scene.get());
  next_ = std::move(scene);
}

// The scene being replaced exits at once, though a fade still shows it: nothing it had under way
// (a task's closing steps, a pop-up's timer) runs any more, so it can no longer replace the scene
// that replaced it or touch the state of the game behind it.
void Director::stopLeaving(Scene* leaving, const Scene* replacement) {
  if (leaving && leaving != replacement && leaving->isRunning()) leaving->onExit();
}

void Director::replaceScene(RefPtr<Scene> scene, double duration) {
  if (!scene) {
    Log::error("Director: replaceScene without a scene");
    return;
  }
  replaceScene(TransitionFade::create(duration, std::move(scene)));
}

bool Director::isInTransition() const { return asTransition(running_.get()) != nullptr; }

void Director::setAnimationInterval(double seconds) {
  if (!(seconds > 0)) {
    Log::error("Director: animation interval must be positive, got %g", seconds);
    return;
  }
  animationInterval_ = seconds;
}

void Director::setDisplayStats(bool show) {
  displayStats_ = show;
  if (Renderer* renderer = getRenderer()) renderer->setDisplayStats(show);
}

void Director::runOnMainThread(std::function<void()> function) {
  if (!function) return;
  const std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(function));
}

void Director::mainLoop(double dt) {
  if (update(dt)) drawFrame();
}

bool Director::update(double dt) {
  runPosted();
  if (!animating_) return false;
  if (dt < 0) dt = 0;
  runtime().getScheduler().update(dt);
  runtime().getActionManager().update(dt);
  applyNextScene();
  totalTime_ += dt;
  ++frames_;
  return true;
}

void Director::runPosted() {
  std::vector<std::function<void()>> functions;
  {
    const std::lock_guard lock(postedMutex_);
    functions.swap(posted_);
  }
  for (auto& function : functions) function();
}

void Director::applyNextScene() {
  while (next_) {
    RefPtr<Scene> old = std::move(running_);
    TransitionFade* oldTransition = asTransition(old.get());
    TransitionFade* newTransition = asTransition(next_.get());
    // A transition takes over the old scene; it exits when the transition ends.
    if (old && !newTransition && old->isRunning()) old->onExit();
    if (newTransition) newTransition->setOutgoing(old);
    running_ = std::move(next_);
    // The new scene of a finished transition has been running since the transition began.
    if (!oldTransition) running_->onEnter();
    old.reset();
    if (oldTransition && afterTransition_) next_ = std::move(afterTransition_);
  }
}

void Director::drawFrame() {
  Renderer* renderer = getRenderer();
  if (!renderer || !running_) return;
  // Pictures loaded in the background are uploaded a few a frame while only the outgoing half
  // of a fade shows, and all of them before anything else is drawn.
  TextureCache& textures = getTextureCache();
  if (textures.isLoading()) {
    const TransitionFade* fade = asTransition(running_.get());
    if (fade && !fade->isShowingIncoming()) {
      textures.uploadFinished(kUploadBudget);
    } else {
      textures.finishLoading();
    }
  }
  renderer->beginFrame(Color4B::BLACK);
  running_->visit(*renderer, sceneToScreen());
  renderer->endFrame();
}

AffineTransform Director::sceneToScreen() const {
  const Size screen = getVisibleSize();
  const Size laidOut = running_ ? running_->getContentSize() : screen;
  if (laidOut == screen || laidOut.width <= 0 || laidOut.height <= 0) {
    return AffineTransform::identity();
  }
  const float scale = std::min(screen.width / laidOut.width, screen.height / laidOut.height);
  return {.a = scale,
          .d = scale,
          .tx = (screen.width - laidOut.width * scale) / 2,
          .ty = (screen.height - laidOut.height * scale) / 2};
}

}  // namespace engine
