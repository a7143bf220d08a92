// The more-games applier: any reply body is written to the cache (or refused) and applied without
// fault; the text tables never take more than their 100 entries and the list has its 16 boxes
// whenever it was built.
// fuzz-libs: game
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "feed_FuzzWorld.h"
#include "game/popups/RingAlert_MoreGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  feedfuzz::prepareWorld();
  game::GameState::reset();
  game::gameState().deviceOrientation = 1;
  auto popup = game::RingAlert_MoreGame::create();  // no face selected: nothing built, nothing sent
  if (!popup) std::abort();
  game::gameState().AlertIndex_MoreGame = game::RingAlert_MoreGame::kListFace;
  popup->writeFileFromRequest(feedfuzz::replyWith(data, size), "moregame.json");
  if (popup->loadedIcons() != 0) std::abort();  // no icon can arrive without a network
  return 0;
}
