// Label text comes from the promotion feed (app names): any bytes, lines and lengths must lay out
// into a picture within the texture limit, and changing the text must never fault.
// fuzz-libs: engine_ttf
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/backend/ttf/TtfFontService.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/services/Installed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::TtfFontService fonts;
  static engine::Installed<engine::FontService> installedFonts(fonts);
  engine::Log::setEcho(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte picks size and outline, so both vary with the input.
  const int choice = size > 0 ? data[0] : 0;
  auto label = engine::Label::createWithTTF(
      text, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 8 + choice % 40);
  if (!label) __builtin_trap();
  label->enableOutline({61, 44, 94, 255}, choice % 4);
  const engine::Size laidOut = label->getContentSize();
  if (laidOut.width > 4096 || laidOut.height > 4096) __builtin_trap();
  label->setString(text.substr(size / 2));
  return 0;
}
