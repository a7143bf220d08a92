/*
 * Decides, frame by frame, when a lost child hears the instruction or sees the hint. Touches and
 * answers set counters and the two due flags; update() runs the timers and acts on those flags, so
 * both kinds of help start there. voice_ holds the id of the instruction last started, which
 * silence() stops and clears, and stop() ends all of it for good.
 */
#include "game/framework/Guide.h"

#include <utility>

#include "game/shell/GrownUpSettings.h"
#include "game/shell/Sound.h"

namespace game {

Guide::Guide(std::string instruction, std::function<void()> showHint)
    : instruction_(std::move(instruction)), showHint_(std::move(showHint)) {}

Guide::~Guide() {
  answers::removeListener(this);
  silence();
}

void Guide::silence() {
  if (voice_ != 0) sound::stopEffect(voice_);
  voice_ = 0;
}

bool Guide::canSpeak() const { return grownups::isVoices(); }

void Guide::update(double dt, bool listening) {
  if (stopped_) return;
  if (!grownups::isGuide()) {
    silence();
    instructionDue_ = hintDue_ = false;
    return;
  }
  if (!canSpeak()) {
    silence();
    instructionDue_ = false;
  }
  if (!listening) {
    silence();
    return;
  }
  const bool quiet = !sound::isEffectSounding();
  silentSeconds_ = quiet ? silentSeconds_ + dt : 0;
  pauseSeconds_ += dt;
  // touched_ is never cleared, so the idle prompt comes only before a task's first touch.
  if (!touched_ && spoken_ < kMaxInstructions && quiet && canSpeak()) {
    idleSeconds_ += dt;
    if (idleSeconds_ >= kIdleSeconds) instructionDue_ = true;
  }
  if (instructionDue_ && silentSeconds_ >= kSilenceBeforeSeconds &&
      pauseSeconds_ >= kTouchPauseSeconds) {
    instructionDue_ = false;
    idleSeconds_ = 0;
    if (spoken_ < kMaxInstructions && canSpeak()) {
      voice_ = sound::playYieldingEffect(instruction_);
      ++spoken_;
    }
  }
  if (hintDue_) {
    hintWait_ -= dt;
    if (hintWait_ <= 0) {
      hintDue_ = false;
      ++hints_;
      showHint_();
    }
  }
}

void Guide::onTouch() {
  touched_ = true;
  answeredInAction_ = false;
  pauseSeconds_ = 0;
}

void Guide::onAnswer(bool right) {
  if (stopped_ || answeredInAction_) return;
  answeredInAction_ = true;
  if (right) {
    wrongsInARow_ = 0;
    hintDue_ = false;
    instructionDue_ = false;
    return;
  }
  ++wrongs_;
  // While instructions are left to say, wrong answers 2, 4 and 6 of an unbroken run ask for one; 3
  // and 6 ask for the hint, so the sixth asks for both.
  if (++wrongsInARow_ == kWrongsForInstruction) {
    wrongsInARow_ = 0;
    instructionDue_ = spoken_ < kMaxInstructions;
  }
  if (wrongs_ % kWrongsForHint == 0) {
    hintDue_ = true;
    hintWait_ = kHintDelaySeconds;
  }
}

void Guide::onAnswer(const Answer& answer) {
  silence();  // the answer's own voice follows
  onAnswer(answer.right);
}

void Guide::stop() {
  stopped_ = true;
  instructionDue_ = hintDue_ = false;
  silence();
}

}  // namespace game
