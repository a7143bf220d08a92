#pragma once
// Help for a child who seems lost, and silence for one who plays on. Each task has its own guide.
//
//   no touch for kIdleSeconds of quiet  -> the activity's spoken instruction
//   two wrong answers in a row          -> the instruction
//   every third wrong answer of a task  -> the hint (the scene's pointing hand), kHintDelaySeconds
//                                          after the answer, once the task takes touches again
//
// The instruction is said at most kMaxInstructions times a task, only with the voices on, and only
// into a pause: it waits until no touch has begun for kTouchPauseSeconds and no effect has
// sounded for kSilenceBeforeSeconds, and any effect that starts after it (the sound of the child's
// next action, a praise) stops it, so it never sounds over another voice. A touch that answers
// nothing lets it finish; an answer stops it, and a right one drops one that waits. The voices
// going off and the end of the task stop it. Nothing runs while the task takes no touches (a
// pop-up is up) or while the grown-ups' switch is off.
//
// One action (a touch and what follows until the next one) counts as one answer at most: a
// character released over two wrong boards is one wrong answer.
#include <functional>
#include <string>

#include "game/shell/Answers.h"

namespace game {

class Guide : public AnswerListener {
 public:
  static constexpr double kIdleSeconds = 8.0;
  static constexpr int kWrongsForInstruction = 2;
  static constexpr int kWrongsForHint = 3;
  static constexpr int kMaxInstructions = 2;
  static constexpr double kHintDelaySeconds = 1.0;
  static constexpr double kSilenceBeforeSeconds = 0.5;
  static constexpr double kTouchPauseSeconds = 1.5;

  // instruction: the clip to say; showHint: shows the hint now.
  Guide(std::string instruction, std::function<void()> showHint);
  ~Guide() override;
  Guide(const Guide&) = delete;
  Guide& operator=(const Guide&) = delete;

  // Per frame; listening: whether the task takes touches now.
  void update(double dt, bool listening);
  // A touch began.
  void onTouch();
  // A wrong answer, or a miss where the activity has none (reportMiss): counted, and a spoken
  // instruction goes on.
  void onAnswer(bool right);
  // An activity's answer: stops the instruction, then counts it.
  void onAnswer(const Answer& answer) override;
  // The task is over or left: silence, and nothing more.
  void stop();

  int instructionsSpoken() const { return spoken_; }
  int hintsShown() const { return hints_; }

 private:
  void silence();
  bool canSpeak() const;

  std::string instruction_;
  std::function<void()> showHint_;
  bool stopped_ = false;
  bool touched_ = false;
  bool answeredInAction_ = false;
  double idleSeconds_ = 0;    // without a touch, while nothing sounds
  double silentSeconds_ = 0;  // since the last effect fell silent
  double pauseSeconds_ = 0;   // since the last touch began
  int wrongsInARow_ = 0;
  int wrongs_ = 0;
  int spoken_ = 0;
  int hints_ = 0;
  bool instructionDue_ = false;
  bool hintDue_ = false;
  double hintWait_ = 0;
  int voice_ = 0;  // the instruction's effect id while it may sound
};

}  // namespace game
