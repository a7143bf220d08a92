/*
 * Turns requests for links and message boxes into events; a link request is answered with the
 * verdict of isAllowedLink.
 */
#include "engine/backend/headless/RecordingPlatform.h"

#include "engine/base/Log.h"

namespace engine {

bool RecordingPlatform::openURL(std::string_view url) {
  const bool allowed = isAllowedLink(url);
  recordEvent("url", {{"url", url}, {"opened", allowed}});
  return allowed;
}

void RecordingPlatform::showMessageBox(std::string_view title, std::string_view text) {
  recordEvent("messageBox", {{"title", title}, {"text", text}});
}

}  // namespace engine
