#include "engine/backend/headless/HeadlessDevices.h"

#include "engine/director/Director.h"

namespace engine {

HeadlessDevices::HeadlessDevices(Size size, FileUtils files, std::function<double()> clock)
    : renderer_(static_cast<int>(size.width), static_cast<int>(size.height)),
      audio_(std::move(files), std::move(clock)) {}

HeadlessDevices::~HeadlessDevices() { uninstall(); }

void HeadlessDevices::install() {
  if (installed_) return;
  installed_ = true;
  Director::getInstance()->setRenderer(&renderer_);
  installedAudio_.install(audio_);
  installedPlatform_.install(platform_);
}

void HeadlessDevices::uninstall() {
  if (!installed_) return;
  installed_ = false;
  installedPlatform_.reset();
  installedAudio_.reset();
  // The director may be gone already.
  if (Director* director = Director::peekInstance()) {
    if (director->getRenderer() == &renderer_) director->setRenderer(nullptr);
  }
}

}  // namespace engine
