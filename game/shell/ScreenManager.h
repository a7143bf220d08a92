#pragma once
// The one place that switches the engine from one screen to another. Screens never replace the
// running scene themselves: they call a route, which sets the navigation globals, frees the
// textures no node uses any more, builds the target through its scene factory and fades to it.
// The target's pictures are decoded on worker threads while the fade's first half runs (the
// first screen's while the game waits, with no fade to hide it).
//
//   onSplash           indexScene 0                 title screen, fade 0.25 s (none at start-up)
//   onSplashReady      indexScene 0                 title screen without its loading bar and
//                                                   intro (back from the corner), fade 0.25 s
//   onLevelSelect      indexScene 1, LevelNumber 0  activity picker, fade 0.5 s
//   on<Activity>       indexScene 1                 the activity, fade 0.5 s
//   onGrownUps         indexScene 1                 the grown-ups' corner, fade 0.5 s
//   onRest             indexScene 1                 "time to rest" (the daily limit), fade 0.5 s
//   goToScene          -                            the given scene, no transition
//
// The screens themselves sit above the router: the route table (game/wiring) hands their scene
// factories in with setScreens before the first route, so that a screen asks for a route by name
// or by number without the router knowing it.
//
// Every route records {"type":"route","route":<name>} in the event log. Main thread only.
#include <array>

#include "engine/base/RefPtr.h"
#include "game/shell/LevelNumbers.h"

namespace engine {
class Scene;
}

namespace game {

class ScreenManager {
 public:
  using SceneFactory = engine::RefPtr<engine::Scene> (*)();
  // The scene factory behind each route; activities by LevelNumber - 1 (see openActivity).
  struct Screens {
    SceneFactory title = nullptr;
    SceneFactory readyTitle = nullptr;  // the title as it stands after its intro
    SceneFactory picker = nullptr;
    std::array<SceneFactory, kActivityCount> activities{};
    SceneFactory grownUps = nullptr;
    SceneFactory rest = nullptr;
  };
  // A route without a factory is a log line and no switch.
  static void setScreens(const Screens& screens);

  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kFadeToTitleSeconds = 0.25f;

  // Each route returns whether the switch is under way. When the target cannot be built (a
  // file it cannot do without is missing) it is a log line, the current screen stays with the
  // globals it had, and false: a caller that stopped its input for the switch takes touches again.
  static bool onSplash();
  // A grown-up back from the corner has seen the intro: the title answers at once.
  static bool onSplashReady();
  static bool onLevelSelect();
  static bool onMatchCard();
  static bool onFindDifference();
  static bool onNumberCounting();
  static bool onCompletePattern();
  static bool onMakeCountPair();
  static bool onJoin_Dots();
  static bool onGrownUps();
  static bool onRest();
  // The route of an activity by its number (LevelNumber): 1 memory match, 2 find the difference,
  // 3 number counting, 4 complete the pattern, 5 count and pair, 6 join the dots. Any other
  // number is a log line and no route.
  static bool openActivity(int levelNumber);
  // Shows scene at once: replaces the running scene, or starts the engine with it.
  static void goToScene(engine::RefPtr<engine::Scene> scene);
};

}  // namespace game
