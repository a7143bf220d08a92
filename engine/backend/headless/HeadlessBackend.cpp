/*
 * Connects one frame step, moved only by step and advance, to the engine's global services. The
 * same frames_.now() stamps the logged events and times the recorded sounds. install puts the log,
 * random seed, folders and view factory in place before it builds the devices; uninstall detaches
 * the devices first and the log last.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/PlainView.h"

namespace engine {

HeadlessBackend::HeadlessBackend(HeadlessDesc desc) : desc_(std::move(desc)) {
  eventLog_.setClock([this] { return frames_.now(); });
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
  View::setFactory(&PlainView::make);
  director->setVisibleSize(desc_.size);
  // Comes after the folder setup because the devices take their own copy of files.
  devices_ = std::make_unique<HeadlessDevices>(desc_.size, files, [this] { return frames_.now(); });
  devices_->install();
}

void HeadlessBackend::uninstall() {
  if (!installed_) return;
  installed_ = false;
  devices_.reset();
  View::setFactory(nullptr);
  // An event log that someone else set after install stays in place.
  if (Log::eventLog() == &eventLog_) Log::setEventLog(previousLog_);
}

void HeadlessBackend::step(double dt) { frames_.step(dt); }

void HeadlessBackend::advance(double seconds, double frameSeconds) {
  frames_.advance(seconds, frameSeconds);
}

}  // namespace engine
