/*
 * Passes each answer with a number in range to the listeners, held as bare pointers in one list
 * that all three functions share.
 */
#include "game/shell/Answers.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"

namespace game::answers {

namespace {

std::vector<AnswerListener*>& listeners() {
  static std::vector<AnswerListener*> all;
  return all;
}

}  // namespace

void report(const Answer& answer) {
  if (answer.number < 1 || answer.number > kHighestNumber) {
    engine::Log::error("answers: number %d is outside 1..10; not reported", answer.number);
    return;
  }
  // A copy, so that a listener may add or remove listeners while it is told.
  const std::vector<AnswerListener*> current = listeners();
  for (AnswerListener* listener : current) {
    // Looked up afresh before each call: a listener removed earlier in this round is still in the
    // copy and may be destroyed. One added meanwhile first hears the next answer.
    const auto& now = listeners();
    if (std::find(now.begin(), now.end(), listener) != now.end()) listener->onAnswer(answer);
  }
}

void addListener(AnswerListener* listener) {
  auto& all = listeners();
  if (listener && std::find(all.begin(), all.end(), listener) == all.end()) all.push_back(listener);
}

void removeListener(AnswerListener* listener) { std::erase(listeners(), listener); }

}  // namespace game::answers
