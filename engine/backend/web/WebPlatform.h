#pragma once
// Platform services of a web page: a link opens in a new tab, only when isAllowedLink passes, and
// without a way back to the game's page (noopener: the opened page cannot navigate the game's
// tab, and gets no referrer). A message box is the browser's alert. Both are recorded in the
// event log as on the desktop.
#include "engine/services/PlatformServices.h"

namespace engine {

class WebPlatform final : public PlatformServices {
 public:
  bool openURL(std::string_view url) override;
  void showMessageBox(std::string_view title, std::string_view text) override;
};

}  // namespace engine
