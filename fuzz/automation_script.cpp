// The automation script parser: any text gives commands or one error naming a line of the text,
// and every command it gives carries finite numbers and a line that exists.
// fuzz-libs: numbers_automation
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
  const auto parsed = automation::parseScript(text);
  if (const auto* error = std::get_if<automation::ScriptError>(&parsed)) {
    if (error->line < 1 || error->line > lines || error->message.empty()) std::abort();
    return 0;
  }
  for (const automation::Command& command : std::get<automation::Script>(parsed)) {
    if (command.line < 1 || command.line > lines) std::abort();
    if (!std::isfinite(command.point.x) || !std::isfinite(command.point.y)) std::abort();
    if (command.seconds < 0 || command.seconds > automation::kMaxWaitSeconds) std::abort();
  }
  return 0;
}
