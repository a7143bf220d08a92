// The poster pop-up's banner applier: any reply body is written to the cache (or refused) and
// applied without fault, for every poster turn and both orientations; the turn's stored link is
// the current link afterwards.
// fuzz-libs: game
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "feed_FuzzWorld.h"
#include "game/popups/RingAlert.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/StoredSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  feedfuzz::prepareWorld();
  const int turn = size > 0 ? data[0] % 7 : 1;  // 0 and 6 name no member
  game::GameState::reset();
  game::gameState().deviceOrientation = size > 1 && (data[1] & 1) ? 2 : 1;
  game::settings::setInt(game::keys::kPosterTurnIndex, turn);
  auto popup = game::RingAlert::create();  // no face selected: nothing built, nothing sent
  if (!popup) std::abort();
  game::gameState().AlertIndex = game::RingAlert::kPosterFace;
  popup->writeFileFromRequest(feedfuzz::replyWith(data, size), "bannerFile.json");
  const std::string stored = game::settings::getString(game::keys::webPosterGameLink(turn));
  if (game::gameState().AlertIndex != 0 && stored != game::gameState().webPosterGameLink) {
    std::abort();
  }
  return 0;
}
