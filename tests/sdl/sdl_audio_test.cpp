/*
 * Runs the audio engine on clips written to a temporary folder and compares three things: what the
 * engine reports, what SDL_mixer itself says and what was logged. The fixture opens an engine on
 * the dummy driver for each test, and the clips are found by bare name through a search path. The
 * last two tests replace that engine with one that has no device and expect the same state changes
 * and effect ids. SDL's audio and the mixer are process-wide, so these tests destroy the old
 * engine before they make the next one.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/backend/sdl/SdlAudioEngine.h"
#include "tests/engine/assets_TempFolder.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempFolder;

// A file that can't be opened gives an empty string, not an error, because the stream iterator is
// at its end at once. SetUp relies on this to tell that the assets are there.
std::string generatedClip(const char* name) {
  std::ifstream in(std::string(NUMBERS_ASSETS_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Real clips from the generated assets beside broken ones, on SDL's silent "dummy" device.
class SdlAudioTest : public ::testing::Test {
 protected:
  static FileUtils clips(const TempFolder& folder) {
    const std::string music = generatedClip("bgm_tallytune.mp3");
    const std::string click = generatedClip("playSound.mp3");
    folder.write("music.mp3", music);
    folder.write("click.mp3", click);
    folder.write("empty.mp3", "");
    // Not empty, so it gets past a check for size and has to be refused for its content.
    folder.write("garbage.mp3", std::string(3000, '\x5a'));
    // The first 400 bytes of a real clip: it begins as a good file does, but too little is left to
    // play.
    folder.write("truncated.mp3", click.substr(0, 400));
    FileUtils files;
    files.setSearchPaths({folder.path()});
    return files;
  }

  static SdlAudioEngine* openOn(const char* driver, const TempFolder& folder) {
    // The hint has to come before the engine, since SDL reads it when its audio starts.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    return new SdlAudioEngine(clips(folder));
  }

  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, which would otherwise use a null
    // engine.
    ASSERT_FALSE(generatedClip("playSound.mp3").empty()) << "assets not generated";
    audio.reset(openOn("dummy", folder));
    ASSERT_TRUE(audio->hasDevice());
  }

  // Members are destroyed in reverse order: the engine goes first, while the log capture and the
  // folder with its clips still exist.
  TempFolder folder;
  LogCapture logs;
  std::unique_ptr<SdlAudioEngine> audio;
};

TEST_F(SdlAudioTest, MusicFollowsTheDeviceStateMachine) {
  // The steps build on each other: each op starts from the state the step before it left, so their
  // order matters.
  const struct Step {
    const char* name;
    void (*op)(AudioEngine&);
    MusicState state;
    bool mixerPaused;
  } steps[] = {
      {"resume while stopped", [](AudioEngine& a) { a.resumeBackgroundMusic(); },
       MusicState::Stopped, false},
      {"play", [](AudioEngine& a) { a.playBackgroundMusic("music.mp3", true); },
       MusicState::Playing, false},
      {"pause", [](AudioEngine& a) { a.pauseBackgroundMusic(); }, MusicState::Paused, true},
      {"pause again", [](AudioEngine& a) { a.pauseBackgroundMusic(); }, MusicState::Paused, true},
      {"resume", [](AudioEngine& a) { a.resumeBackgroundMusic(); }, MusicState::Playing, false},
      {"stop", [](AudioEngine& a) { a.stopBackgroundMusic(); }, MusicState::Stopped, false},
      {"play once", [](AudioEngine& a) { a.playBackgroundMusic("music.mp3", false); },
       MusicState::Playing, false},
  };
  for (const Step& step : steps) {
    step.op(*audio);
    EXPECT_EQ(audio->musicState(), step.state) << step.name;
    EXPECT_EQ(audio->isBackgroundMusicPlaying(), step.state == MusicState::Playing) << step.name;
    // For the mixer, paused music still counts as playing, so this is true in Paused as well as in
    // Playing.
    EXPECT_EQ(Mix_PlayingMusic() != 0, step.state != MusicState::Stopped) << step.name;
    EXPECT_EQ(Mix_PausedMusic() != 0, step.mixerPaused) << step.name;
  }
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
  // Each of the seven calls records a music event, even the two that change nothing: resume while
  // stopped and pause again.
  EXPECT_EQ(logs.events().count("music"), std::size(steps));
}

TEST_F(SdlAudioTest, EffectsOverlapAndStopByIdOrAll) {
  int ids[5];
  for (int& id : ids) id = audio->playEffect("click.mp3", true);
  EXPECT_EQ(audio->playingEffectCount(), 5);
  for (int i = 1; i < 5; ++i) EXPECT_NE(ids[i], ids[i - 1]);
  audio->stopEffect(ids[2]);
  EXPECT_EQ(audio->playingEffectCount(), 4);
  audio->stopEffect(ids[2]);  // already stopped: nothing else stops
  EXPECT_EQ(audio->playingEffectCount(), 4);
  // The mixer marks a channel paused with SDL's millisecond count, which is 0 in the first
  // millisecond after start-up: that pause would not show.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  audio->pauseAllEffects();
  // With -1 the mixer returns the number of paused channels: the four left of five.
  EXPECT_EQ(Mix_Paused(-1), 4);
  audio->resumeAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 0);
  audio->stopAllEffects();
  EXPECT_EQ(audio->playingEffectCount(), 0);
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
}

// Played at every tap, a broken clip was a log line at every tap.
TEST_F(SdlAudioTest, MissingOrBrokenClipIsOneLogLineAndSilence) {
  // Good music is running when the first broken clip is asked for, so Stopped below also shows
  // that a failed play ends what was playing.
  audio->playBackgroundMusic("music.mp3", true);
  constexpr int kPlays = 3;
  for (const char* clip : {"missing.mp3", "empty.mp3", "garbage.mp3", "truncated.mp3"}) {
    logs.events().clear();
    for (int play = 0; play < kPlays; ++play) EXPECT_EQ(audio->playEffect(clip), 0) << clip;
    EXPECT_EQ(logs.count(LogLevel::Error, "sdl", "Sound"), 1u) << logs.text();
    EXPECT_EQ(logs.problemCount(), 1u) << logs.text();
    EXPECT_TRUE(logs.has(LogLevel::Error, "sdl", clip)) << logs.text();

    // The clip has already failed as an effect, yet it gets a line of its own when it fails as
    // music. Clearing the events keeps the two counts apart.
    logs.events().clear();
    for (int play = 0; play < kPlays; ++play) audio->playBackgroundMusic(clip, true);
    EXPECT_EQ(audio->musicState(), MusicState::Stopped) << clip;
    EXPECT_FALSE(Mix_PlayingMusic()) << clip;
    EXPECT_EQ(logs.count(LogLevel::Error, "sdl", "Music"), 1u) << logs.text();
    EXPECT_EQ(logs.problemCount(), 1u) << logs.text();
    EXPECT_TRUE(logs.has(LogLevel::Error, "sdl", clip)) << logs.text();
  }
  EXPECT_GT(audio->playEffect("click.mp3"), 0) << "a broken clip leaves the engine working";
}

TEST_F(SdlAudioTest, MuteSilencesWithoutChangingState) {
  audio->playBackgroundMusic("music.mp3", true);
  audio->setMuted(true);
  // A volume of -1 only asks for the current value and sets nothing.
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->setMuted(false);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, WithoutADeviceTheStateStillFollowsTheCalls) {
  // Destroyed on its own first: reset with a new engine would build that one before the old one
  // shuts down.
  audio.reset();
  logs.events().clear();
  audio.reset(openOn("no-such-driver", folder));
  EXPECT_FALSE(audio->hasDevice());
  // No device is a warning: the game plays on, silently.
  EXPECT_EQ(logs.count(LogLevel::Warning, "sdl", "): silent"), 1u) << logs.text();
  EXPECT_EQ(logs.count(LogLevel::Error, "sdl"), 0u) << logs.text();
  audio->playBackgroundMusic("music.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_EQ(audio->musicState(), MusicState::Paused);
  EXPECT_GT(audio->playEffect("click.mp3"), 0);
  logs.events().clear();
  EXPECT_EQ(audio->playEffect("missing.mp3"), 0);
  EXPECT_EQ(audio->playEffect("missing.mp3"), 0);
  EXPECT_EQ(logs.count(LogLevel::Error, "sdl", "missing.mp3"), 1u) << logs.text();
}

TEST_F(SdlAudioTest, AMutedEngineOpensNoDeviceAndStillFollowsTheCalls) {
  audio.reset();
  // Shows that destroying the engine stopped SDL's audio; without this the same check after the
  // next engine would prove nothing.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  audio = std::make_unique<SdlAudioEngine>(clips(folder), /*openDevice=*/false);
  EXPECT_FALSE(audio->hasDevice());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem was started";
  // Unlike a device that fails to open, one that was not asked for gives no warning.
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
  audio->playBackgroundMusic("music.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_GT(audio->playEffect("click.mp3"), 0);
}

}  // namespace
}  // namespace engine
