// The featured-game applier: any reply body is written to the cache (or refused) and applied
// without fault, and it writes entry 1 of the featured tables only.
// fuzz-libs: game
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "feed_FuzzWorld.h"
#include "game/popups/PromotionFeedSingleGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  feedfuzz::prepareWorld();
  game::GameState::reset();
  game::PromotionFeedSingleGame feed;
  feed.writeFileFromRequest(feedfuzz::replyWith(data, size), "singlegame.json");
  const game::GameState& state = game::gameState();
  for (int i = 0; i < game::kFeedEntryCapacity; ++i) {
    if (i != 1 && (!state.webStrIconURL1[i].empty() || !state.webStrMoregameURL1[i].empty())) {
      std::abort();
    }
  }
  return 0;
}
