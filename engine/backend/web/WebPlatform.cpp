#include "engine/backend/web/WebPlatform.h"

#include <emscripten.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A browser that blocks the tab (a pop-up blocker) says nothing a page can read under noopener:
// the link counts as opened once it is handed over.
EM_JS(void, numbers_open_tab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });

EM_JS(void, numbers_alert, (const char* text), { alert(UTF8ToString(text)); });

}  // namespace

bool WebPlatform::openURL(std::string_view url) {
  const bool opened = isAllowedLink(url);
  if (opened) numbers_open_tab(std::string(url).c_str());
  recordEvent("url", {{"url", url}, {"opened", opened}});
  return opened;
}

void WebPlatform::showMessageBox(std::string_view title, std::string_view text) {
  recordEvent("messageBox", {{"title", title}, {"text", text}});
  numbers_alert((std::string(title) + "\n\n" + std::string(text)).c_str());
}

}  // namespace engine
