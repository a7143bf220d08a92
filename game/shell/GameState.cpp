/*
 * Holds the single shared state, built on first use; reset destroys the old object, so references
 * taken earlier dangle.
 */
#include "game/shell/GameState.h"

#include <memory>

namespace game {

namespace {
std::unique_ptr<GameState>& currentState() {
  static std::unique_ptr<GameState> state = std::make_unique<GameState>();
  return state;
}
}  // namespace

GameState& GameState::current() { return *currentState(); }

void GameState::reset() { currentState() = std::make_unique<GameState>(); }

}  // namespace game
