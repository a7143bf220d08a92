#pragma once
// Headless platform services: opens nothing, shows nothing, and records every call in the event
// log ({"type":"url","url":...,"opened":true}, {"type":"messageBox","title":...,"text":...}).
#include "engine/services/PlatformServices.h"

namespace engine {

class RecordingPlatform : public PlatformServices {
 public:
  // Records refused links too, with "opened":false, so tests see the attempt.
  bool openURL(std::string_view url) override;
  void showMessageBox(std::string_view title, std::string_view text) override;
};

}  // namespace engine
