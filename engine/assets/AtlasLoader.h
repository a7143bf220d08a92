#pragma once
// Reads the text form of an atlas (docs/skeleton-format.md):
//   page 1_ani.png 512 512
//   region body 4 4 180 260
// Blank lines and lines starting with '#' are skipped.
#include <optional>
#include <string_view>

#include "engine/assets/Atlas.h"

namespace engine {

class AtlasLoader {
 public:
  // nullopt with one log line for a missing page line, a malformed line, a duplicate region or a
  // region outside the page. `source` names the file in the log.
  static std::optional<Atlas> parse(std::string_view text, std::string_view source);
};

}  // namespace engine
