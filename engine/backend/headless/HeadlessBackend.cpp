/*
 * Swaps the engine's global services for headless ones and drives its main loop from a virtual
 * clock. install() points the director, the log, the audio and the platform globals at parts of
 * this object, so it must outlive their use; uninstall() takes those pointers back. step() moves
 * the clock before the loop runs, so the events of a frame carry the time at its end.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/headless/HeadlessView.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/PlatformServices.h"

namespace engine {

// desc_ is initialised before renderer_, so the size is read from the member and not from the
// moved-from parameter.
HeadlessBackend::HeadlessBackend(HeadlessDesc desc)
    : desc_(std::move(desc)),
      renderer_(static_cast<int>(desc_.size.width), static_cast<int>(desc_.size.height)) {
  eventLog_.setClock([this] { return clock_.now(); });
  eventLog_.setOutput(desc_.events);
}

HeadlessBackend::~HeadlessBackend() { uninstall(); }

void HeadlessBackend::install() {
  if (installed_) return;
  installed_ = true;
  previousLog_ = Log::eventLog();
  Log::setEventLog(&eventLog_);
  Random::shared().seed(desc_.seed);

  Director* director = Director::getInstance();
  FileUtils& files = director->getFileUtils();
  if (!desc_.assetFolders.empty()) files.setSearchPaths(desc_.assetFolders);
  if (!desc_.writableFolder.empty()) files.setWritablePath(desc_.writableFolder);
  View::setFactory(&HeadlessView::make);
  director->setVisibleSize(desc_.size);
  director->setRenderer(&renderer_);

  audio_ = std::make_unique<RecordingAudioEngine>(files, [this] { return clock_.now(); });
  AudioEngine::setCurrent(audio_.get());
  PlatformServices::setCurrent(&platform_);
}

void HeadlessBackend::uninstall() {
  if (!installed_) return;
  installed_ = false;
  // A service that something else has replaced since install() is left in place; the same test
  // guards the audio engine, the renderer and the event log.
  if (PlatformServices::current() == &platform_) PlatformServices::setCurrent(nullptr);
  if (AudioEngine::current() == audio_.get()) AudioEngine::setCurrent(nullptr);
  if (Director* director = Director::peekInstance()) {
    if (director->getRenderer() == &renderer_) director->setRenderer(nullptr);
  }
  View::setFactory(nullptr);
  if (Log::eventLog() == &eventLog_) Log::setEventLog(previousLog_);
  audio_.reset();
}

void HeadlessBackend::step(double dt) {
  if (!clock_.advance(dt)) return;
  Director::getInstance()->mainLoop(dt);
}

void HeadlessBackend::advance(double seconds, double frameSeconds) {
  // Written as a negation so that NaN is refused as well.
  if (!(frameSeconds > 0)) {
    Log::error("headless: frame length %g refused", frameSeconds);
    return;
  }
  double left = seconds;
  // advance(0.05, 0.02) steps 0.02, 0.02 and 0.01; the epsilon keeps a rounding remainder from
  // becoming a tiny extra frame.
  while (left > kTimeEpsilon) {
    const double dt = left < frameSeconds ? left : frameSeconds;
    step(dt);
    left -= dt;
  }
}

}  // namespace engine
