#pragma once
// What stands in for the devices without a window: the null renderer, silent recording audio and
// recording platform services. A headless host installs them beside its frame step:
//
//   HeadlessDevices devices(size, director->getFileUtils(), [&] { return frames.now(); });
//   devices.install();   // the director draws into the null renderer; sounds are recorded
//
// Installed, they are the director's renderer and the current audio engine and platform
// services; uninstall (or the destructor) detaches whichever of them is still current.
#include <functional>

#include "engine/assets/FileUtils.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/backend/headless/RecordingAudioEngine.h"
#include "engine/backend/headless/RecordingPlatform.h"
#include "engine/base/Size.h"
#include "engine/services/Installed.h"

namespace engine {

class HeadlessDevices {
 public:
  // files: where the audio looks clips up (a copy: search paths are fixed by now); clock: the
  // game time that the audio times its effects by.
  HeadlessDevices(Size size, FileUtils files, std::function<double()> clock);
  ~HeadlessDevices();
  HeadlessDevices(const HeadlessDevices&) = delete;
  HeadlessDevices& operator=(const HeadlessDevices&) = delete;

  void install();
  void uninstall();

  NullRenderer& renderer() { return renderer_; }
  RecordingAudioEngine& audio() { return audio_; }
  RecordingPlatform& platform() { return platform_; }

 private:
  NullRenderer renderer_;
  RecordingAudioEngine audio_;
  RecordingPlatform platform_;
  Installed<AudioEngine> installedAudio_;
  Installed<PlatformServices> installedPlatform_;
  bool installed_ = false;
};

}  // namespace engine
