/*
 * Turns script text into a flat list of commands, or into the first error with its line number.
 * parseScript cuts the text into lines, drops comments and splits the rest into words; a
 * LineParser made for each line with words picks a handler by the first word and appends to the
 * shared Script. Handlers check their arguments before they add anything, and return an empty
 * string on success or a message. The words are views into the caller's text, which must stay
 * alive during the parse; texts that a command keeps are copied.
 */
#include "app/automation/Script.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace automation {
namespace {

// The host's native entry points a script may call.
constexpr std::array<std::string_view, 7> kHostEntryPoints = {
    "initGameViaNative", "AvailAd",           "NotAvailAd", "ShowBannerAd",
    "HideBannerAd",      "myInternetMessage", "endGame"};

// Splits at runs of white space, so leading, trailing and repeated blanks give no empty words: "
// tap 5  7 " becomes tap, 5 and 7. A carriage return is white space too, so lines ending in CRLF
// parse the same. The casts are needed because isspace is undefined for negative values other than
// EOF, which non-ASCII bytes are where char is signed.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> result;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    const size_t start = at;
    while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    if (at > start) result.push_back(line.substr(start, at - start));
  }
  return result;
}

// strtod on a copy, since libc++ 13 (the web build's) has no floating-point std::from_chars; the
// program never leaves the "C" locale. What from_chars refuses and strtod takes (a sign '+',
// hexadecimal) is refused first.
bool parseNumber(std::string_view word, double& value) {
  if (word.empty() || word.front() == '+' || word.find_first_of("xX") != std::string_view::npos) {
    return false;
  }
  // strtod reads up to a terminating NUL, which a view into the middle of a line does not have.
  const std::string text(word);
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole word must be used up, so "12px" fails. isfinite refuses "inf" and "nan", which
  // strtod accepts, and numbers too large for a double such as 1e999, which it returns as
  // infinity.
  return end == text.c_str() + text.size() && std::isfinite(value);
}

// Design coordinates a float holds exactly enough, far beyond any screen: a larger number would
// reach the game as an infinite position.
constexpr double kMaxCoordinate = 100000;

bool parseCoordinates(std::string_view xWord, std::string_view yWord, engine::Vec2& point) {
  double x = 0, y = 0;
  if (!parseNumber(xWord, x) || !parseNumber(yWord, y)) return false;
  if (std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate) return false;
  point = {float(x), float(y)};
  return true;
}

std::string badCoordinates(const std::string& form, std::string_view x, std::string_view y) {
  const std::string limit = std::to_string(int(kMaxCoordinate));
  return form + " needs two numbers from -" + limit + " to " + limit + ", not '" + std::string(x) +
         " " + std::string(y) + "'";
}

// Serves a single line: every command it adds carries that line's number, and goes straight into
// the caller's script.
class LineParser {
 public:
  LineParser(int line, std::vector<std::string_view> words, Script& out)
      : line_(line), words_(std::move(words)), out_(out) {}

  // Empty on success, else the message.
  std::string parse() {
    // There is at least one word, since parseScript skips lines without any.
    const std::string_view name = words_[0];
    if (name == "wait") return parseWait();
    if (name == "tap")
      return parsePoint([this](engine::Vec2 p) {
        // One tap becomes four commands with the same line number: down, a wait of 1/60 s, up and
        // another such wait. The finger stays at its default, 0.
        add(CommandKind::Down).point = p;
        add(CommandKind::Wait).seconds = kFrameSeconds;
        add(CommandKind::Up).point = p;
        add(CommandKind::Wait).seconds = kFrameSeconds;
      });
    if (name == "down") return parseFinger(CommandKind::Down);
    if (name == "move") return parseFinger(CommandKind::Move);
    if (name == "up") return parseFinger(CommandKind::Up);
    if (name == "size") return parseSize();
    if (name == "key") return parseKey();
    if (name == "pause") return parseBare(CommandKind::Pause);
    if (name == "resume") return parseBare(CommandKind::Resume);
    if (name == "state") return parseBare(CommandKind::State);
    if (name == "tree") return parseBare(CommandKind::Tree);
    if (name == "frames") return parseBare(CommandKind::Frames);
    if (name == "relaunch") return parseBare(CommandKind::Relaunch);
    if (name == "host") return parseHost();
    if (name == "net") return parseNet();
    if (name == "screenshot") return parseScreenshot();
    return "unknown command '" + std::string(name) + "'";
  }

 private:
  // The reference points into the vector and holds only until the next add, which may move the
  // commands, so callers fill in the fields at once.
  Command& add(CommandKind kind) {
    Command& command = out_.emplace_back();
    command.kind = kind;
    command.line = line_;
    return command;
  }

  // count leaves out the command's own name: "wait 3" is two words and passes with a count of 1.
  std::string arguments(size_t count, const char* form) {
    if (words_.size() == count + 1) return "";
    return "expected '" + std::string(form) + "'";
  }

  std::string parseWait() {
    if (auto error = arguments(1, "wait SECONDS"); !error.empty()) return error;
    double seconds = 0;
    if (!parseNumber(words_[1], seconds) || seconds < 0 || seconds > kMaxWaitSeconds) {
      return "wait needs seconds from 0 to " + std::to_string(int(kMaxWaitSeconds)) + ", not '" +
             std::string(words_[1]) + "'";
    }
    add(CommandKind::Wait).seconds = seconds;
    return "";
  }

  // emit runs once, and only after both coordinates have parsed, so a bad point adds no commands.
  template <class Emit>
  std::string parsePoint(Emit emit) {
    const std::string form = std::string(words_[0]) + " X Y";
    if (auto error = arguments(2, form.c_str()); !error.empty()) return error;
    engine::Vec2 point;
    if (!parseCoordinates(words_[1], words_[2], point)) {
      return badCoordinates(form, words_[1], words_[2]);
    }
    emit(point);
    return "";
  }

  // NAME X Y [FINGER]
  std::string parseFinger(CommandKind kind) {
    const std::string name(words_[0]);
    const std::string form = name + " X Y [FINGER]";
    if (words_.size() != 3 && words_.size() != 4) return "expected '" + form + "'";
    engine::Vec2 point;
    double finger = 0;
    if (!parseCoordinates(words_[1], words_[2], point)) {
      return badCoordinates(name + " X Y", words_[1], words_[2]);
    }
    // The range is tested before int(finger), as converting a double that does not fit an int is
    // undefined. The last comparison refuses fractions: 1.5 becomes 1 and no longer matches.
    if (words_.size() == 4 && (!parseNumber(words_[3], finger) || finger < 0 ||
                               finger >= kFingers || finger != int(finger))) {
      return "a finger is 0 to " + std::to_string(kFingers - 1) + ", not '" +
             std::string(words_[3]) + "'";
    }
    Command& command = add(kind);
    command.point = point;
    command.finger = int(finger);
    return "";
  }

  std::string parseSize() {
    if (auto error = arguments(2, "size WIDTH HEIGHT"); !error.empty()) return error;
    double width = 0, height = 0;
    const auto fits = [](double pixels) {
      // As with fingers, the range comes before the conversion to int; 320 and 4096 pass, 320.5
      // does not.
      return pixels >= kMinWindowPixels && pixels <= kMaxWindowPixels && pixels == int(pixels);
    };
    if (!parseNumber(words_[1], width) || !parseNumber(words_[2], height) || !fits(width) ||
        !fits(height)) {
      return "size needs two whole numbers of pixels from " + std::to_string(kMinWindowPixels) +
             " to " + std::to_string(kMaxWindowPixels) + ", not '" + std::string(words_[1]) + " " +
             std::string(words_[2]) + "'";
    }
    add(CommandKind::Size).point = {float(width), float(height)};
    return "";
  }

  std::string parseKey() {
    if (words_.size() != 2 || words_[1] != "back") return "expected 'key back'";
    add(CommandKind::KeyBack);
    add(CommandKind::Wait).seconds = kFrameSeconds;
    return "";
  }

  std::string parseBare(CommandKind kind) {
    if (words_.size() != 1) return std::string(words_[0]) + " takes no arguments";
    add(kind);
    return "";
  }

  std::string parseHost() {
    if (auto error = arguments(1, "host NAME"); !error.empty()) return error;
    for (std::string_view known : kHostEntryPoints) {
      if (words_[1] == known) {
        add(CommandKind::Host).text = std::string(known);
        return "";
      }
    }
    std::string message = "unknown host entry point '" + std::string(words_[1]) + "' (one of";
    // Listed from the same table that the check uses, so the message names exactly what is
    // accepted.
    for (std::string_view known : kHostEntryPoints) message += " " + std::string(known);
    return message + ")";
  }

  std::string parseNet() {
    if (words_.size() != 2 || (words_[1] != "online" && words_[1] != "offline")) {
      return "expected 'net online' or 'net offline'";
    }
    // The word is one of the two by now, so not "online" means "offline".
    add(CommandKind::Net).online = words_[1] == "online";
    return "";
  }

  std::string parseScreenshot() {
    if (auto error = arguments(1, "screenshot FILE"); !error.empty()) return error;
    // The name is a single word, so it cannot contain blanks, nor a '#', which would have begun a
    // comment. Whether the file can be written shows only when the command runs.
    add(CommandKind::Screenshot).text = std::string(words_[1]);
    return "";
  }

  int line_;
  std::vector<std::string_view> words_;
  Script& out_;
};

}  // namespace

std::string ScriptError::toString() const {
  return "script:" + std::to_string(line) + ": " + message;
}

std::variant<Script, ScriptError> parseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  size_t start = 0;
  // With <=, a text that ends in a newline gives one more, empty line, which is skipped: for "wait
  // 1\n" (7 characters) start is 7 after the first line and 8 after the second, which ends the
  // loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Counted before anything is skipped, so blank and comment lines count too and the number
    // matches what an editor shows.
    ++lineNumber;
    start = end + 1;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    std::vector<std::string_view> tokens = words(line);
    if (tokens.empty()) continue;
    if (std::string error = LineParser(lineNumber, std::move(tokens), script).parse();
        !error.empty()) {
      // The commands of earlier lines are dropped with the script: the caller gets all of it or
      // only the error.
      return ScriptError{lineNumber, std::move(error)};
    }
  }
  return script;
}

}  // namespace automation
