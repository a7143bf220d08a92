#include "app/web/PageAutomation.h"

#include <emscripten.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/driver/StateDump.h"
#include "app/driver/TreeDump.h"
#include "app/session/GameSession.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/EventLog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

// The page's side of each report (automation.js keeps what they give for window.numbers).
// clang-format off  (JavaScript)
// -1: none asked for; else the seed's 32 bits.
EM_JS(double, pageSeedAskedFor, (), {
  const automation = Module.numbersAutomation;
  return automation && automation.seed != null ? automation.seed : -1;
});
EM_JS(void, tellLaunched, (), {
  if (Module.numbersAutomation) Module.numbersAutomation.launched();
});
EM_JS(void, tellStarted, (), {
  if (Module.numbersAutomation) Module.numbersAutomation.started();
});
EM_JS(void, tellPrinted, (const char* line), {
  if (Module.numbersAutomation) Module.numbersAutomation.printed(UTF8ToString(line));
});
EM_JS(void, tellStopped, (const char* status, const char* error, int line), {
  if (Module.numbersAutomation) {
    Module.numbersAutomation.stopped(UTF8ToString(status), UTF8ToString(error), line);
  }
});
// clang-format on

namespace web {
namespace {

// How long one animation callback may run a script's frames, in ms of the page's clock: less
// than a frame of a 60 Hz display, so the page keeps answering while the run goes as fast as
// it can (as a headless run does on the desktop).
constexpr double kScriptBudgetMs = 12;

// Where automation.js leaves the script it fetched.
constexpr const char* kScriptFile = "/automation-script.txt";

PageAutomation* current = nullptr;

std::optional<std::string> readScript() {
  std::ifstream in(kScriptFile, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text handed to the page: it stays valid until the next call.
const char* handOver(std::string text) {
  static std::string held;
  held = std::move(text);
  return held.c_str();
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace

bool pageHasScript() { return readScript().has_value(); }

std::optional<uint32_t> pageSeed() {
  const double asked = pageSeedAskedFor();
  if (asked >= 0) return static_cast<uint32_t>(asked);
  if (pageHasScript()) return 1;
  return std::nullopt;
}

PageAutomation::PageAutomation(automation::SessionScriptTargetDesc target)
    : session_(target.session), window_(*target.window), target_(std::move(target)) {
  current = this;
  const std::optional<std::string> text = readScript();
  if (!text) return;
  // A script's run keeps every event, for the page to read at the end.
  session_.events().setMemoryLimit(0);
  auto parsed = automation::parseScript(*text);
  if (const auto* error = std::get_if<automation::ScriptError>(&parsed)) {
    stop("failed", error->toString());
    return;
  }
  automation::Script script = std::get<automation::Script>(std::move(parsed));
  // The launch frame is read when the script starts with a screenshot.
  window_.renderer().setKeepFrames(automation::screenshotBeforeNextFrame(script, 0));
  runner_.emplace(std::move(script), target_,
                  [](const std::string& line) { tellPrinted(line.c_str()); });
}

PageAutomation::~PageAutomation() {
  if (current == this) current = nullptr;
}

void PageAutomation::launched() {
  // The launch ran the first frame.
  ++frames_;
  tellLaunched();
  if (runner_) tellStarted();
}

void PageAutomation::frame(double realSeconds, const std::function<void(double)>& step) {
  if (!runner_) {
    step(realSeconds);
    ++frames_;
    return;
  }
  const double start = emscripten_get_now();
  for (bool first = true; runner_ && (first || emscripten_get_now() - start < kScriptBudgetMs);
       first = false) {
    if (engine::Director::getInstance()->isEndRequested()) return;
    if (!runner_->runReady()) {
      stop("failed", runner_->error());
      return;
    }
    if (runner_->finished()) {
      stop("done", "");
      return;
    }
    const double dt = std::min(automation::kFrameSeconds, runner_->pendingWait());
    // Keeping a frame costs a read-back through the GPU process, drawing one costs most of a
    // frame: only the frames a screenshot reads are kept, and drawn besides the first of each
    // callback, so that the page still shows how the run goes.
    const bool read = runner_->screenshotReads(dt);
    window_.renderer().setKeepFrames(read);
    window_.renderer().setDrawScreen(read || first);
    step(dt);
    ++frames_;
    runner_->elapse(dt);
  }
}

void PageAutomation::gameEnded() {
  if (!runner_) return;
  engine::Log::info("script: the game ended itself at line %d", runner_->currentLine());
  stop("ended", "");
}

void PageAutomation::stop(const char* status, const std::string& error) {
  const int line = runner_ ? runner_->currentLine() : 0;
  runner_.reset();
  window_.renderer().setKeepFrames(false);
  window_.renderer().setDrawScreen(true);
  tellStopped(status, error.c_str(), line);
}

}  // namespace web

// What window.numbers calls. Each text stays valid until the next call of any of them.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* numbers_event_lines() {
  if (!web::current) return "";
  std::vector<std::string> lines;
  for (const engine::Event& event : web::current->session().events().events()) {
    lines.push_back(event.toJson());
  }
  return web::handOver(web::joinLines(lines));
}

EMSCRIPTEN_KEEPALIVE const char* numbers_state_line() {
  return web::current ? web::handOver(driver::stateJson()) : "";
}

EMSCRIPTEN_KEEPALIVE const char* numbers_tree_lines() {
  return web::current ? web::handOver(web::joinLines(driver::treeJsonLines())) : "";
}

EMSCRIPTEN_KEEPALIVE double numbers_frames() {
  return web::current ? static_cast<double>(web::current->frames()) : 0;
}

EMSCRIPTEN_KEEPALIVE double numbers_time() {
  return web::current ? web::current->session().now() : 0;
}

}  // extern "C"
