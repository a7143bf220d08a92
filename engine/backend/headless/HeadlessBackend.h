#pragma once
// Boots the engine without a window: a frame step whose time only the caller moves, the null
// renderer, silent recording audio and platform services (HeadlessDevices), and one event log
// stamped with the frame step's time. The engine's tests start from here:
//
//   HeadlessBackend backend({.size = {1024, 768}, .seed = 7, .assetFolders = {dir}});
//   backend.install();                       // the director now draws into the null renderer
//   Director::getInstance()->runWithScene(scene);
//   backend.advance(2.5);                    // 150 frames of 1/60 s
//
// With the same seed and the same calls, two runs give the same event log byte for byte.
// One backend installed at a time; uninstall (or the destructor) detaches everything it set.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDevices.h"
#include "engine/base/EventLog.h"
#include "engine/base/Size.h"
#include "engine/director/FrameStep.h"

namespace engine {

struct HeadlessDesc {
  Size size{1024, 768};                        // the visible size, in pixels
  uint32_t seed = 1;                           // of the shared random source
  std::vector<std::string> assetFolders = {};  // searched in order; empty: keep the director's
  std::string writableFolder = {};             // empty: keep the director's
  std::FILE* events = nullptr;                 // also write the event log here as JSON lines
};

class HeadlessBackend {
 public:
  explicit HeadlessBackend(HeadlessDesc desc = {});
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // Sets the director's renderer, view factory, visible size and folders, the current audio
  // engine and platform services, the log's event log, and seeds the shared random source.
  void install();
  void uninstall();

  // One frame of dt (FrameStep::step).
  void step(double dt);
  // Frames of frameSeconds until seconds have passed; the last frame takes what is left.
  void advance(double seconds, double frameSeconds = 1.0 / 60);

  const FrameStep& frames() const { return frames_; }
  EventLog& eventLog() { return eventLog_; }
  // Valid once installed.
  NullRenderer& renderer() { return devices_->renderer(); }
  RecordingAudioEngine& audio() { return devices_->audio(); }
  RecordingPlatform& platform() { return devices_->platform(); }

 private:
  HeadlessDesc desc_;
  FrameStep frames_;
  EventLog eventLog_;
  std::unique_ptr<HeadlessDevices> devices_;  // made at install, once the folders are known
  EventLog* previousLog_ = nullptr;
  bool installed_ = false;
};

}  // namespace engine
