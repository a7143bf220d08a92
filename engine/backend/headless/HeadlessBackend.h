#pragma once
// Boots the engine without a window: a virtual clock that only the caller moves, the null
// renderer, silent recording audio and platform services, and one event log stamped with the
// virtual time. Tests, the headless driver and the automation runner start from here:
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

#include "engine/backend/headless/NullRenderer.h"
#include "engine/backend/headless/RecordingAudioEngine.h"
#include "engine/backend/headless/RecordingPlatform.h"
#include "engine/backend/headless/VirtualClock.h"
#include "engine/base/EventLog.h"
#include "engine/base/Size.h"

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

  // One frame: the clock moves by dt, then the director's loop runs with that dt.
  void step(double dt);
  // Frames of frameSeconds until seconds have passed; the last frame takes what is left.
  void advance(double seconds, double frameSeconds = 1.0 / 60);

  VirtualClock& clock() { return clock_; }
  NullRenderer& renderer() { return renderer_; }
  EventLog& eventLog() { return eventLog_; }
  // Valid while installed.
  RecordingAudioEngine& audio() { return *audio_; }
  RecordingPlatform& platform() { return platform_; }

 private:
  HeadlessDesc desc_;
  VirtualClock clock_;
  NullRenderer renderer_;
  EventLog eventLog_;
  RecordingPlatform platform_;
  std::unique_ptr<RecordingAudioEngine> audio_;  // made at install, once the folders are known
  EventLog* previousLog_ = nullptr;
  bool installed_ = false;
};

}  // namespace engine
