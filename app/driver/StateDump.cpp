/*
 * Writes the game's present state as one line of JSON: the screen on show, the global game state
 * and the stored settings. stateJson joins the three parts, of which the last two are built
 * through JsonObject, which takes care of commas and quoting. Everything is read at the moment of
 * the call and nothing is kept between calls.
 */
#include "app/driver/StateDump.h"

#include <array>
#include <sstream>

#include "engine/base/EventLog.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/services/SettingsStore.h"
#include "game/shell/GameState.h"

namespace driver {

namespace {

// Writes "name":value pairs separated by commas.
class JsonObject {
 public:
  void add(const char* name, int value) { key(name) << value; }
  // A char pointer passed as value would land here and come out as true, since C++ prefers that
  // conversion to building a std::string. Pass text as a std::string.
  void add(const char* name, bool value) { key(name) << (value ? "true" : "false"); }
  void add(const char* name, const std::string& value) { key(name) << engine::jsonQuote(value); }
  // Drops the empty entries at the end but keeps those in between, so positions still match the
  // array's indexes: "a", "", "b", "" becomes ["a","","b"]. An array with nothing in it becomes
  // []. An element type needs both an isEmpty and a write overload below.
  template <class T, size_t N>
  void add(const char* name, const std::array<T, N>& values) {
    size_t used = N;
    while (used > 0 && isEmpty(values[used - 1])) --used;
    key(name) << '[';
    for (size_t i = 0; i < used; ++i) {
      if (i) out_ << ',';
      write(values[i]);
    }
    out_ << ']';
  }
  std::string str() const { return "{" + out_.str() + "}"; }

 private:
  // Starts a pair and hands back the stream, to which the caller must add exactly one value. The
  // comma goes before each pair but the first, so none is left over at the end.
  std::ostringstream& key(const char* name) {
    if (!first_) out_ << ',';
    first_ = false;
    out_ << engine::jsonQuote(name) << ':';
    return out_;
  }
  static bool isEmpty(const std::string& value) { return value.empty(); }
  static bool isEmpty(const engine::RefPtr<engine::Texture>& value) { return !value; }
  void write(const std::string& value) { out_ << engine::jsonQuote(value); }
  // A texture has no text form, so the dump tells just whether one is there.
  void write(const engine::RefPtr<engine::Texture>& value) { out_ << (value ? "true" : "false"); }

  std::ostringstream out_;
  bool first_ = true;
};

// Each key repeats the name of its field, and the list is kept by hand: a new field of GameState
// appears in the dump once it is added here.
std::string globalsJson(const game::GameState& state) {
  JsonObject globals;
  globals.add("LevelNumber", state.LevelNumber);
  globals.add("indexScene", state.indexScene);
  globals.add("AlertIndexEx", state.AlertIndexEx);
  globals.add("AlertIndex", state.AlertIndex);
  globals.add("AlertIndex_MoreGame", state.AlertIndex_MoreGame);
  globals.add("RingIndex", state.RingIndex);
  globals.add("LevelCount", state.LevelCount);
  globals.add("Count_no", state.Count_no);
  globals.add("DotedLineNo", state.DotedLineNo);
  globals.add("SelectedPicture", state.SelectedPicture);
  globals.add("isOnlyOnce", state.isOnlyOnce);
  globals.add("guessLevelType", state.guessLevelType);
  globals.add("guess_onGoingLevelCount", state.guess_onGoingLevelCount);
  globals.add("FindIndex", state.FindIndex);
  globals.add("AppActivityClassName", state.AppActivityClassName);
  globals.add("isAdActive", state.isAdActive);
  globals.add("isAvail", state.isAvail.load());
  globals.add("addcount", state.addcount);
  globals.add("deviceOrientation", state.deviceOrientation);
  globals.add("IsBannerShow", state.IsBannerShow.load());
  globals.add("BannerNo", state.BannerNo);
  globals.add("BannerSec", state.BannerSec);
  globals.add("WhichGame", state.WhichGame);
  globals.add("isSplash", state.isSplash);
  globals.add("isLoadMoreGames", state.isLoadMoreGames);
  globals.add("isLoadedAllImageFromServer", state.isLoadedAllImageFromServer);
  globals.add("isWebPosterLoaded", state.isWebPosterLoaded);
  globals.add("CallCount", state.CallCount);
  globals.add("isNewGameTextureLoaded", state.isNewGameTextureLoaded);
  // Reduced to a bool by hand, as add has no overload for a single texture.
  globals.add("webNewGameTexture", static_cast<bool>(state.webNewGameTexture));
  globals.add("webIconLink_Stable", state.webIconLink_Stable);
  globals.add("webPosterURL", state.webPosterURL);
  globals.add("webPosterGameLink", state.webPosterGameLink);
  globals.add("webStrIconURL", state.webStrIconURL);
  globals.add("webStrMoregameURL", state.webStrMoregameURL);
  globals.add("webStrName", state.webStrName);
  globals.add("webStrIconURL1", state.webStrIconURL1);
  globals.add("webStrMoregameURL1", state.webStrMoregameURL1);
  globals.add("webTexture", state.webTexture);
  return globals.str();
}

std::string settingsJson() {
  JsonObject settings;
  // Without a current store the settings come out as an empty object, so the dump keeps its shape.
  if (engine::SettingsStore* store = engine::SettingsStore::current()) {
    for (const auto& [key, value] : store->entries()) settings.add(key.c_str(), value);
  }
  return settings.str();
}

}  // namespace

// Goes from the running scene to the name of the screen in it. With exactly one child, that child
// gives the name; with none or several, the scene's own class name serves. The result is empty
// when there is no director, no running scene or no scene behind the fade.
std::string screenName() {
  engine::Director* director = engine::Director::peekInstance();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) return "";
  // During a fade the transition is running; name the screen it leads to.
  if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) scene = fade->getInScene();
  if (!scene) return "";
  // A scene holds the screen as its child; name the screen, as players know it.
  if (scene->getChildrenCount() == 1) return scene->getChildren().front()->className();
  return scene->className();
}

// The three keys are present in any case; before the first scene, "scene" is an empty string.
std::string stateJson() {
  return "{\"scene\":" + engine::jsonQuote(screenName()) +
         ",\"globals\":" + globalsJson(game::gameState()) + ",\"settings\":" + settingsJson() + "}";
}

}  // namespace driver
