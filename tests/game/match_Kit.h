#pragma once
// What the memory-match tests share: a board of a chosen size on a chosen seed, and the taps that
// open a card or match a whole board.
#include "app/driver/NodeQuery.h"
#include "counting_PlayKit.h"
#include "game/games/MatchCard.h"
#include "game/shell/GameState.h"

namespace testing_game {

// A board of cards cards, boardsDone boards of that size already played.
inline game::MatchCard* openBoard(PlayKit& kit, int cards, uint32_t seed, int boardsDone = 0) {
  game::gameState().guessLevelType = cards;
  game::gameState().guess_onGoingLevelCount = boardsDone;
  return kit.open<game::MatchCard>(seed);
}

// Taps card index and lets its turn finish.
inline void tapCard(PlayKit& kit, const game::MatchCard& screen, int index) {
  kit.tapNode(*screen.card(index));
  kit.driver.advance(game::MatchCard::kTurnSeconds + 0.05);
}

// Cards 2k and 2k+1 are pair k: matches every pair, the second card first when reversed.
inline void matchAll(PlayKit& kit, const game::MatchCard& screen, bool reversed = false) {
  for (int k = 0; k < screen.cardCount() / 2; ++k) {
    tapCard(kit, screen, reversed ? 2 * k + 1 : 2 * k);
    tapCard(kit, screen, reversed ? 2 * k : 2 * k + 1);
  }
}

}  // namespace testing_game
