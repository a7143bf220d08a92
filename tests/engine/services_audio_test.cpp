/*
 * Tests the recording audio engine, which plays nothing but tracks state and writes each request
 * as an event. The first fixture drives it without a clock and compares music state, effect ids
 * and the recorded event lines. The second gives it a clock read from a plain variable, so a test
 * moves time by assigning to it and asks which effects would still be sounding. Both put their
 * clips in a temporary folder and capture the log, which also holds the events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/RecordingAudioEngine.h"
#include "tests/engine/assets_Mp3Frames.h"
#include "tests/engine/assets_TempFolder.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempFolder;

class RecordingAudioTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, not in the order written here. The folder
  // must therefore stay declared before the engine, because filesWithClips() writes into it while
  // the engine is being constructed.
  RecordingAudioTest() : audio(filesWithClips()) {}

  // The clips hold the word "clip" rather than sound. Without a clock these tests need the files
  // to be found, not to have a length.
  FileUtils filesWithClips() {
    for (const char* clip : {"bgm_tallytune.mp3", "other.mp3", "playSound.mp3"}) {
      assets.write(clip, "clip");
    }
    FileUtils files;
    files.setSearchPaths({assets.path()});
    return files;
  }

  // Log messages share the event list with audio events. They are left out here so that an error
  // about a missing file does not disturb the comparison; the tests check such errors separately.
  std::vector<std::string> recorded() {
    std::vector<std::string> lines;
    for (const Event& event : logs.events().events()) {
      if (event.type != "log") lines.push_back(event.toJson());
    }
    return lines;
  }

  TempFolder assets;
  LogCapture logs;
  RecordingAudioEngine audio;
};

TEST_F(RecordingAudioTest, MusicFollowsTheDeviceStateMachine) {
  using Op = void (*)(AudioEngine&);
  // Rows run in order on one engine, each starting from the state the row before left, so
  // inserting or moving a row changes what the later ones test. State and file are those expected
  // after the call.
  const struct Step {
    const char* name;
    Op op;
    MusicState state;
    const char* file;
  } steps[] = {
      {"pause while stopped", [](AudioEngine& a) { a.pauseBackgroundMusic(); }, MusicState::Stopped,
       ""},
      {"resume while stopped", [](AudioEngine& a) { a.resumeBackgroundMusic(); },
       MusicState::Stopped, ""},
      {"play", [](AudioEngine& a) { a.playBackgroundMusic("bgm_tallytune.mp3", true); },
       MusicState::Playing, "bgm_tallytune.mp3"},
      {"resume while playing", [](AudioEngine& a) { a.resumeBackgroundMusic(); },
       MusicState::Playing, "bgm_tallytune.mp3"},
      {"pause", [](AudioEngine& a) { a.pauseBackgroundMusic(); }, MusicState::Paused,
       "bgm_tallytune.mp3"},
      {"pause again", [](AudioEngine& a) { a.pauseBackgroundMusic(); }, MusicState::Paused,
       "bgm_tallytune.mp3"},
      {"resume after pause", [](AudioEngine& a) { a.resumeBackgroundMusic(); }, MusicState::Playing,
       "bgm_tallytune.mp3"},
      {"pause before switching", [](AudioEngine& a) { a.pauseBackgroundMusic(); },
       MusicState::Paused, "bgm_tallytune.mp3"},
      {"play another while paused",
       [](AudioEngine& a) { a.playBackgroundMusic("other.mp3", false); }, MusicState::Playing,
       "other.mp3"},
      {"stop", [](AudioEngine& a) { a.stopBackgroundMusic(); }, MusicState::Stopped, ""},
      {"resume after stop", [](AudioEngine& a) { a.resumeBackgroundMusic(); }, MusicState::Stopped,
       ""},
      {"play again", [](AudioEngine& a) { a.playBackgroundMusic("bgm_tallytune.mp3", true); },
       MusicState::Playing, "bgm_tallytune.mp3"},
      {"play a missing file", [](AudioEngine& a) { a.playBackgroundMusic("nothing.mp3", true); },
       MusicState::Stopped, ""},
      {"and again", [](AudioEngine& a) { a.playBackgroundMusic("nothing.mp3", true); },
       MusicState::Stopped, ""},
  };
  for (const Step& step : steps) {
    step.op(audio);
    EXPECT_EQ(audio.musicState(), step.state) << step.name;
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), step.state == MusicState::Playing) << step.name;
    EXPECT_EQ(audio.musicFile(), step.file) << step.name;
  }
  // The last two rows ask for the same missing file, yet it is reported once. Both requests also
  // end with the music stopped and no file name, although another tune was playing before.
  EXPECT_EQ(logs.count(LogLevel::Error, "headless", "not found: nothing.mp3"), 1u)
      << "once for the file\n"
      << logs.text();
  // Calls that change nothing, such as a pause while stopped, are recorded too, so there are as
  // many music events as rows.
  EXPECT_EQ(logs.events().count("music"), std::size(steps));
}

TEST_F(RecordingAudioTest, RecordsEveryCall) {
  audio.playBackgroundMusic("bgm_tallytune.mp3", true);
  audio.pauseBackgroundMusic();
  EXPECT_EQ(audio.playEffect("playSound.mp3"), 1);
  // The loop flag shows up in the expected line, but the three numbers after it do not.
  EXPECT_EQ(audio.playEffect("playSound.mp3", true, 1.5f, -1.0f, 0.5f), 2);
  // A missing clip returns id 0 and uses up no number: the next effect gets 3, directly after 2.
  // The failed call is still recorded, with id 0.
  EXPECT_EQ(audio.playEffect("missing.mp3"), 0);
  EXPECT_EQ(audio.playEffect("playSound.mp3"), 3);
  audio.stopEffect(2);
  audio.pauseAllEffects();
  EXPECT_TRUE(audio.effectsPaused());
  audio.resumeAllEffects();
  EXPECT_FALSE(audio.effectsPaused());
  audio.stopAllEffects();
  audio.setMuted(true);
  // Muting does not keep later calls out of the record: this resume and the stop after it are
  // expected behind the mute event.
  audio.resumeBackgroundMusic();
  audio.stopBackgroundMusic();
  const std::vector<std::string> expected = {
      R"({"t":0,"type":"music","op":"play","file":"bgm_tallytune.mp3","loop":true})",
      R"({"t":0,"type":"music","op":"pause"})",
      R"({"t":0,"type":"sound","file":"playSound.mp3","id":1})",
      R"({"t":0,"type":"sound","file":"playSound.mp3","id":2,"loop":true})",
      R"({"t":0,"type":"sound","file":"missing.mp3","id":0})",
      R"({"t":0,"type":"sound","file":"playSound.mp3","id":3})",
      R"({"t":0,"type":"sound","op":"stop","id":2})",
      R"({"t":0,"type":"sound","op":"pauseAll"})",
      R"({"t":0,"type":"sound","op":"resumeAll"})",
      R"({"t":0,"type":"sound","op":"stopAll"})",
      R"({"t":0,"type":"audio","op":"mute","muted":true})",
      R"({"t":0,"type":"music","op":"resume"})",
      R"({"t":0,"type":"music","op":"stop"})",
  };
  EXPECT_EQ(recorded(), expected);
  EXPECT_EQ(logs.count(LogLevel::Error, "headless", "not found: missing.mp3"), 1u) << logs.text();
}

TEST_F(RecordingAudioTest, MutingKeepsTheState) {
  audio.playBackgroundMusic("bgm_tallytune.mp3", true);
  audio.setMuted(true);
  EXPECT_TRUE(audio.isMuted());
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_TRUE(audio.musicLoops());
  // A muted effect still gets a real id, so callers can handle it as usual.
  EXPECT_EQ(audio.playEffect("playSound.mp3"), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// With a clock, the recording device knows what would still be sounding.
class SoundingTest : public ::testing::Test {
 protected:
  // The clock reads the fixture's own variable at each call, so the engine sees a change to it at
  // once. That variable is declared before the engine and is set to 0 by the time the engine is
  // built.
  SoundingTest() : audio(files(), [this] { return now; }) {}

  // These clips need real MP3 frames, since how long an effect sounds is worked out from its clip.
  // Ten frames last about 0.26 s.
  FileUtils files() {
    assets.write("voice.mp3", testing::mp3Frames(40));  // about 1.04 s
    assets.write("other.mp3", testing::mp3Frames(10));
    FileUtils f;
    f.setSearchPaths({assets.path()});
    return f;
  }

  testing::TempFolder assets;
  testing::LogCapture logs;
  double now = 0;
  RecordingAudioEngine audio;
};

TEST_F(SoundingTest, AnEffectSoundsForItsClipsLengthUnlessStoppedOrPaused) {
  const double length = 40 * testing::kMp3FrameSeconds;
  const int voice = audio.playEffect("voice.mp3");
  EXPECT_TRUE(audio.isEffectPlaying(voice));
  // This leaves 0.01 s of the clip to play. The 5 s spent paused do not count against it, so after
  // resuming the effect still sounds, and 0.02 s later it is over.
  now = length - 0.01;
  EXPECT_TRUE(audio.isAnyEffectPlaying());
  audio.pauseAllEffects();
  now += 5;
  EXPECT_FALSE(audio.isAnyEffectPlaying());
  audio.resumeAllEffects();  // the time left is still to play
  EXPECT_TRUE(audio.isEffectPlaying(voice));
  now += 0.02;
  EXPECT_FALSE(audio.isEffectPlaying(voice));
  EXPECT_FALSE(audio.isAnyEffectPlaying());

  const int other = audio.playEffect("other.mp3");
  const int loop = audio.playEffect("other.mp3", true);
  // Both effects play the same clip, and stopping one by id must leave the other alone. The
  // looping one still sounds after 100 s, far beyond its clip's length, until everything is
  // stopped.
  audio.stopEffect(other);
  EXPECT_FALSE(audio.isEffectPlaying(other));
  now += 100;
  EXPECT_TRUE(audio.isEffectPlaying(loop));
  audio.stopAllEffects();
  EXPECT_FALSE(audio.isAnyEffectPlaying());
  // Id 0 is what a failed playEffect returns, so asking about it must give false.
  EXPECT_FALSE(audio.isEffectPlaying(0));
}

}  // namespace
}  // namespace engine
