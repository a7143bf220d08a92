#include "game/popups/RingAlert_MoreGame.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "game/shell/GameState.h"

namespace game {

engine::RefPtr<RingAlert_MoreGame> RingAlert_MoreGame::create() {
  return engine::create<RingAlert_MoreGame>();
}

bool RingAlert_MoreGame::init() {
  if (!Layer::init()) return false;
  engine::Log::info("more games: no list to show yet (face %d)", gameState().AlertIndex_MoreGame);
  scheduleOnce([this](float) { close(); }, 0, "close");
  return true;
}

void RingAlert_MoreGame::close() {
  gameState().RingIndex = 20;
  removeFromParent();
}

}  // namespace game
