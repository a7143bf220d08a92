/*
 * Describes the game's present state as one line of JSON, put together from three parts: the name
 * of the screen, the shared game values and the stored settings. JsonObject does the writing and
 * places the commas, so the functions below only list names and values. Everything is read when
 * asked for and nothing is kept between calls. A missing director, scene or settings store gives
 * an empty name or an empty object, so the line can be asked for before the game has started.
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
  // A string literal passed as the value would land here and print true, because a pointer
  // converts to bool in preference to std::string. Pass text as a std::string.
  void add(const char* name, bool value) { key(name) << (value ? "true" : "false"); }
  void add(const char* name, const std::string& value) { key(name) << engine::jsonQuote(value); }
  template <class T, size_t N>
  void add(const char* name, const std::array<T, N>& values) {
    // Only the empty tail is dropped; gaps before the last filled entry stay, so positions still
    // match the table's indexes. "A", "", "B", "" is written as ["A","","B"], and a table with
    // nothing in it as [].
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
  // Writes the comma before each pair except the first, then the quoted name and colon, and
  // returns the stream so that the caller adds exactly one value.
  std::ostringstream& key(const char* name) {
    if (!first_) out_ << ',';
    first_ = false;
    out_ << engine::jsonQuote(name) << ':';
    return out_;
  }
  static bool isEmpty(const std::string& value) { return value.empty(); }
  static bool isEmpty(const engine::RefPtr<engine::Texture>& value) { return !value; }
  void write(const std::string& value) { out_ << engine::jsonQuote(value); }
  void write(const engine::RefPtr<engine::Texture>& value) { out_ << (value ? "true" : "false"); }

  std::ostringstream out_;
  bool first_ = true;
};

// The fields are listed by hand, so a new GameState member shows up in the dump only once it has a
// line here. Scripts that read the dump depend on these names.
std::string globalsJson(const game::GameState& s) {
  JsonObject o;
  o.add("LevelNumber", s.LevelNumber);
  o.add("indexScene", s.indexScene);
  o.add("AlertIndexEx", s.AlertIndexEx);
  o.add("AlertIndex", s.AlertIndex);
  o.add("AlertIndex_MoreGame", s.AlertIndex_MoreGame);
  o.add("RingIndex", s.RingIndex);
  o.add("LevelCount", s.LevelCount);
  o.add("Count_no", s.Count_no);
  o.add("DotedLineNo", s.DotedLineNo);
  o.add("SelectedPicture", s.SelectedPicture);
  o.add("isOnlyOnce", s.isOnlyOnce);
  o.add("guessLevelType", s.guessLevelType);
  o.add("guess_onGoingLevelCount", s.guess_onGoingLevelCount);
  o.add("FindIndex", s.FindIndex);
  o.add("AppActivityClassName", s.AppActivityClassName);
  o.add("isAdActive", s.isAdActive);
  o.add("isAvail", s.isAvail.load());
  o.add("addcount", s.addcount);
  o.add("deviceOrientation", s.deviceOrientation);
  o.add("IsBannerShow", s.IsBannerShow.load());
  o.add("BannerNo", s.BannerNo);
  o.add("BannerSec", s.BannerSec);
  o.add("WhichGame", s.WhichGame);
  o.add("isSplash", s.isSplash);
  o.add("isLoadMoreGames", s.isLoadMoreGames);
  o.add("isLoadedAllImageFromServer", s.isLoadedAllImageFromServer);
  o.add("isWebPosterLoaded", s.isWebPosterLoaded);
  o.add("CallCount", s.CallCount);
  o.add("isNewGameTextureLoaded", s.isNewGameTextureLoaded);
  o.add("webNewGameTexture", static_cast<bool>(s.webNewGameTexture));
  o.add("webIconLink_Stable", s.webIconLink_Stable);
  o.add("webPosterURL", s.webPosterURL);
  o.add("webPosterGameLink", s.webPosterGameLink);
  o.add("webStrIconURL", s.webStrIconURL);
  o.add("webStrMoregameURL", s.webStrMoregameURL);
  o.add("webStrName", s.webStrName);
  o.add("webStrIconURL1", s.webStrIconURL1);
  o.add("webStrMoregameURL1", s.webStrMoregameURL1);
  o.add("webTexture", s.webTexture);
  return o.str();
}

std::string settingsJson() {
  JsonObject o;
  if (engine::SettingsStore* store = engine::SettingsStore::current()) {
    for (const auto& [key, value] : store->entries()) o.add(key.c_str(), value);
  }
  return o.str();
}

}  // namespace

std::string screenName() {
  // There may be no director yet; the screen name is then empty.
  engine::Director* director = engine::Director::peekInstance();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) return "";
  // During a fade the transition is running; name the screen it leads to.
  if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) scene = fade->getInScene();
  if (!scene) return "";
  // A scene holds the screen as its child; name the screen, as players know it.
  if (scene->getChildrenCount() == 1) return scene->getChildren().front()->className();
  // With no child or with several there is no single screen to name, so the scene's own class name
  // is used.
  return scene->className();
}

std::string stateJson() {
  // The globals and settings are finished JSON objects and go in as they are; only the screen name
  // still needs quoting.
  return "{\"scene\":" + engine::jsonQuote(screenName()) +
         ",\"globals\":" + globalsJson(game::gameState()) + ",\"settings\":" + settingsJson() + "}";
}

}  // namespace driver
