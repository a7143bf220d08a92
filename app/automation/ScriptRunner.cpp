/*
 * Plays a script's commands against a ScriptTarget. next_ is the index of the command to run next
 * and wait_ the game time still owed: runReady moves next_ on until a wait is pending, and elapse
 * counts that wait down as the caller steps its frames. A failed screenshot fills error_, after
 * which runReady refuses to go on. A relaunch is left as the next command until the caller has
 * restarted the game and calls relaunched.
 */
#include "app/automation/ScriptRunner.h"

#include "engine/core/Scheduler.h"

namespace automation {

// The sink keeps the bare pointer, so file must stay open for as long as the sink is used.
LineSink writeLinesTo(std::FILE* file) {
  return [file](const std::string& line) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fflush(file);
  };
}

ScriptRunner::ScriptRunner(Script script, ScriptTarget& target, LineSink out)
    : script_(std::move(script)), target_(&target), out_(std::move(out)) {}

bool ScriptRunner::runReady() {
  if (!error_.empty()) return false;
  while (wait_ <= 0 && next_ < script_.size() && !relaunchDue()) {
    const Command& command = script_[next_++];
    line_ = command.line;
    if (!run(command)) return false;
  }
  return true;
}

void ScriptRunner::append(const Script& more) {
  // Erasing the commands already run moves the rest to the front, hence next_ = 0: of 5 commands
  // with next_ at 3, two remain, at 0 and 1.
  script_.erase(script_.begin(), script_.begin() + static_cast<std::ptrdiff_t>(next_));
  next_ = 0;
  script_.insert(script_.end(), more.begin(), more.end());
}

bool ScriptRunner::relaunchDue() const {
  return wait_ <= 0 && next_ < script_.size() && script_[next_].kind == CommandKind::Relaunch;
}

void ScriptRunner::relaunched(ScriptTarget& target) {
  if (relaunchDue()) line_ = script_[next_++].line;
  target_ = &target;
}

bool ScriptRunner::skipToRelaunch() {
  for (size_t i = next_; i < script_.size(); ++i) {
    if (script_[i].kind != CommandKind::Relaunch) continue;
    // next_ stays on the relaunch itself, and with the wait cleared relaunchDue() is now true.
    // When none is found, nothing has changed.
    next_ = i;
    wait_ = 0;
    paused_ = false;
    return true;
  }
  return false;
}

void ScriptRunner::elapse(double seconds) {
  wait_ -= seconds;
  // Frames of float steps may fall short of the wait by rounding only.
  if (wait_ <= engine::kTimeEpsilon) wait_ = 0;
}

bool screenshotBeforeNextFrame(const Script& script, size_t from) {
  bool paused = false;
  for (size_t i = from; i < script.size(); ++i) {
    switch (script[i].kind) {
      case CommandKind::Screenshot:
        return true;
      case CommandKind::Pause:
        paused = true;
        break;
      case CommandKind::Resume:
        paused = false;
        break;
      case CommandKind::Wait:
        // A wait of zero lets no frame pass, so the scan goes on: "wait 0" then a screenshot gives
        // true, "wait 1" then a screenshot gives false.
        if (!paused && script[i].seconds > engine::kTimeEpsilon) return false;
        break;
      default:
        break;
    }
  }
  return false;
}

bool ScriptRunner::screenshotReads(double seconds) const {
  // Uses the same tolerance as elapse, so both agree on which frame ends the wait. With 0.5 s
  // pending, a frame of 1/60 s is not the last and the script is not scanned.
  if (paused_ || wait_ <= 0 || wait_ - seconds > engine::kTimeEpsilon) return false;
  return screenshotBeforeNextFrame(script_, next_);
}

bool ScriptRunner::run(const Command& command) {
  switch (command.kind) {
    case CommandKind::Wait:
      // Only notes the time; runReady's loop stops on it if it is above zero.
      wait_ = command.seconds;
      break;
    case CommandKind::Down:
      target_->touchDown(command.point, command.finger);
      break;
    case CommandKind::Move:
      target_->touchMove(command.point, command.finger);
      break;
    case CommandKind::Up:
      target_->touchUp(command.point, command.finger);
      break;
    case CommandKind::KeyBack:
      target_->keyBack();
      break;
    case CommandKind::Pause:
      target_->pause();
      paused_ = true;
      break;
    case CommandKind::Resume:
      target_->resume();
      paused_ = false;
      break;
    case CommandKind::Host:
      target_->callHost(command.text);
      break;
    case CommandKind::Net:
      target_->setOnline(command.online);
      break;
    case CommandKind::Size:
      target_->resize(int(command.point.x), int(command.point.y));
      break;
    case CommandKind::Screenshot: {
      std::string why;
      if (!target_->screenshot(command.text, why)) {
        error_ = ScriptError{command.line, "screenshot " + command.text + ": " + why}.toString();
        return false;
      }
      break;
    }
    case CommandKind::State:
      out_(target_->stateLine());
      break;
    case CommandKind::Frames:
      out_(target_->framesLine());
      break;
    case CommandKind::Tree:
      for (const std::string& line : target_->treeLines()) out_(line);
      break;
    case CommandKind::Relaunch:  // the host's part: runReady stops before it
      break;
  }
  return true;
}

}  // namespace automation
