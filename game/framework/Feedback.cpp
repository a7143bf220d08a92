/*
 * Plays the spoken and visual responses to a child's actions, keeping no state of its own. The
 * running count belongs to the caller, which passes it in by reference.
 */
#include "game/framework/Feedback.h"

#include "engine/base/Random.h"
#include "engine/core/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "game/shell/Sound.h"

namespace game::feedback {

std::string numberVoice(int number) { return "vocal_" + std::to_string(number) + ".mp3"; }

void onFeedBackSound() {
  // The remainder keeps the index inside the list, which therefore must not be empty.
  sound::playVoice(kPraiseVoices[engine::Random::shared().next() % kPraiseVoices.size()]);
}

void WrongSound() {
  sound::playVoice(kWrongVoices[engine::Random::shared().next() % kWrongVoices.size()]);
}

void speakNumber(int number) { sound::playVoice(numberVoice(number)); }

void DelaySound(int step, int answer, int& spokenNumber) {
  switch (step) {
    case 1:
      speakNumber(answer);
      break;
    case 2:
      speakNumber(spokenNumber);
      break;
    case 3:
      // Incremented before speaking: from 4 it says 5 and leaves 5 with the caller, so a following
      // step 2 repeats 5.
      speakNumber(++spokenNumber);
      break;
    case 99:
      sound::stopAllEffects();
      break;
    default:
      break;
  }
}

void DelayParticle(int kind, engine::Node* parent, engine::Vec2 point) {
  if (kind != 1 || !parent) return;
  // Played before the particle file is loaded, so the burst is heard even if it cannot be shown.
  sound::playEffect(kBurstSound);
  engine::RefPtr<engine::ParticleSystem> burst = engine::ParticleSystem::create(kBurstFile);
  if (!burst) return;
  burst->setPosition(point);
  burst->setGlobalZOrder(kBurstGlobalZ);
  parent->addChild(burst);
}

}  // namespace game::feedback
