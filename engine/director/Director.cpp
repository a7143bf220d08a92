#include "engine/director/Director.h"

#include <chrono>

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/TransitionFade.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

Director* instance = nullptr;

TransitionFade* asTransition(Scene* scene) { return dynamic_cast<TransitionFade*>(scene); }

// Upload time a fade's frame may spend on background-loaded pictures (one picture at least).
constexpr std::chrono::microseconds kUploadBudget{4000};

}  // namespace

Director* Director::getInstance() {
  if (!instance) instance = new Director;
  return instance;
}

Director* Director::peekInstance() { return instance; }

void Director::destroyInstance() {
  delete instance;
  Runtime::destroyInstance();
}

Director::Director() = default;

Director::~Director() {
  next_.reset();
  afterTransition_.reset();
  if (running_) running_->onExit();
  running_.reset();
  instance = nullptr;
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
    afterTransition_ = std::move(scene);
    return;
  }
  next_ = std::move(scene);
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
  runPosted();
  if (!animating_) return;
  if (dt < 0) dt = 0;
  runtime().getScheduler().update(dt);
  runtime().getActionManager().update(dt);
  applyNextScene();
  totalTime_ += dt;
  ++frames_;
  draw();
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
    if (old && !newTransition) old->onExit();
    if (newTransition) newTransition->setOutgoing(old);
    running_ = std::move(next_);
    // The new scene of a finished transition has been running since the transition began.
    if (!oldTransition) running_->onEnter();
    old.reset();
    if (oldTransition && afterTransition_) next_ = std::move(afterTransition_);
  }
}

void Director::draw() {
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
  running_->visit(*renderer, AffineTransform::identity());
  renderer->endFrame();
}

}  // namespace engine
