#pragma once
// What the activities say and show to the child: a spoken praise after a right answer, a spoken
// reproach after a wrong one, spoken numbers while counting and a burst of stars where the right
// answer was touched. Clips are one-shot voices (sound::playVoice: a new one stops the last, so
// two are never heard at once) and play whatever the music setting; the grown-ups' voices switch
// silences them. Draws come from the shared random source, reduced with r mod n.
#include <array>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

namespace game::feedback {

inline constexpr std::array<const char*, 15> kPraiseVoices = {
    "awesome.mp3",   "fantastic.mp3", "how ameing.mp3", "have a so much fun.mp3", "impressive.mp3",
    "nice work.mp3", "perfect.mp3",   "thank you.mp3",  "wonderful.mp3",          "superb.mp3",
    "very good.mp3", "well done.mp3", "nice going.mp3", "mind blowing.mp3",       "marvelous.mp3"};
inline constexpr std::array<const char*, 4> kWrongVoices = {"incorrect.mp3", "ohh no.mp3",
                                                            "wrong.mp3", "it's wrong.mp3"};
inline constexpr const char* kBurstFile = "starSuccess.plist";
inline constexpr const char* kBurstSound = "particle.mp3";
inline constexpr float kBurstGlobalZ = 1.0f;

// "vocal_%d.mp3"
std::string numberVoice(int number);

void onFeedBackSound();
void WrongSound();
void speakNumber(int number);

// Voice steps of the counting activities: 1 says answer, 2 says spokenNumber, 3 adds one to
// spokenNumber and says it, 99 stops all effects; any other step does nothing.
void DelaySound(int step, int answer, int& spokenNumber);

// Kind 1: "particle.mp3" and a star burst at point in parent's space, drawn above everything
// (global z 1). The burst is the parent's child and goes with it. Other kinds do nothing.
void DelayParticle(int kind, engine::Node* parent, engine::Vec2 point);

}  // namespace game::feedback
