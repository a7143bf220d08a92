/*
 * Lists the factory function behind each route; building the table calls none of them, so a scene
 * is made only once an entry is called.
 */
#include "game/wiring/RouteTable.h"

#include "game/games/CompletePattern.h"
#include "game/games/FindDifference.h"
#include "game/games/JoinDots.h"
#include "game/games/MakeCountPair.h"
#include "game/games/MatchCard.h"
#include "game/games/NumberCounting.h"
#include "game/grownups/GrownUpsCorner.h"
#include "game/grownups/RestScreen.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Splash.h"

namespace game {

ScreenManager::Screens routeTable() {
  // Activities are matched by position alone: swapping two still compiles but opens the wrong one.
  // The named fields must keep the order Screens declares them in.
  return {.title = Splash::createScene,
          .readyTitle = Splash::createReadyScene,
          .picker = LevelSelect::createScene,
          .activities = {MatchCard::createScene, FindDifference::createScene,
                         NumberCounting::createScene, CompletePattern::createScene,
                         MakeCountPair::createScene, JoinDots::createScene},
          .grownUps = grownups::GrownUpsCorner::createScene,
          .rest = grownups::RestScreen::createScene};
}

}  // namespace game
