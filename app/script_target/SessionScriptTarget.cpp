/*
 * Carries out script commands on a live game session. Touches become SDL finger events for the
 * host's input, the back key goes to the director's dispatcher, and pause, resume and the online
 * flag go to the session or its host. Screenshots, state, tree and frame counters are read back
 * from the window, the dumps and the renderer. The description given at construction decides the
 * variants: with or without a window, and on which thread host entry points are called.
 */
#include "app/script_target/SessionScriptTarget.h"

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/driver/StateDump.h"
#include "app/driver/TreeDump.h"
#include "app/host/DesktopHost.h"
#include "app/session/GameSession.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageCodec.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "game/shell/DesignSpace.h"
#include "game/shell/HostEntryPoints.h"

namespace automation {
namespace {

// Looked up on each call instead of being kept, because a new GameSession destroys the director
// and makes another.
engine::Director& director() { return *engine::Director::getInstance(); }

}  // namespace

void SessionScriptTarget::fingerEvent(uint32_t type, engine::Vec2 design, int finger) {
  // A design point names the same scene point as ever; where a screen laid out before a resize
  // shows scaled to fit, the finger goes where that point shows, and the input maps it back.
  const engine::Vec2 screen = director().sceneToScreen().apply(
      game::DesignSpace::fromVisibleSize().point(design.x, design.y));
  const engine::Size pixels = director().getVisibleSize();
  SDL_Event event{};
  event.type = type;
  event.tfinger.timestamp = SDL_GetTicks();
  // Without a window the event carries window id 0.
  event.tfinger.windowID = desc_.window ? desc_.window->windowId() : 0;
  event.tfinger.fingerId = finger;
  // SDL's fingers are fractions of the window, from its top left.
  event.tfinger.x = screen.x / pixels.width;
  // SDL's y grows downwards and the scene's upwards, hence the flip: y = 192 on a 768 high screen
  // gives 1 - 0.25 = 0.75.
  event.tfinger.y = 1 - screen.y / pixels.height;
  // Handed straight to the input, not pushed on SDL's queue, so it needs no event pump to arrive.
  desc_.input.handle(event);
}

void SessionScriptTarget::touchDown(engine::Vec2 design, int finger) {
  fingerEvent(SDL_FINGERDOWN, design, finger);
}
void SessionScriptTarget::touchMove(engine::Vec2 design, int finger) {
  fingerEvent(SDL_FINGERMOTION, design, finger);
}
void SessionScriptTarget::touchUp(engine::Vec2 design, int finger) {
  fingerEvent(SDL_FINGERUP, design, finger);
}

void SessionScriptTarget::keyBack() {
  // Press and release go out in the same call, with no frame stepped between them.
  director().getEventDispatcher().keyPressed(engine::KeyCode::Back);
  director().getEventDispatcher().keyReleased(engine::KeyCode::Back);
}

void SessionScriptTarget::pause() { desc_.session.pause(); }
void SessionScriptTarget::resume() { desc_.session.resume(); }

void SessionScriptTarget::callHost(const std::string& entryPoint) {
  if (desc_.hostCalls == HostCalls::OnTheGameThread) {
    game::HostEntryPoints::call(entryPoint);
    return;
  }
  // The join keeps entryPoint alive for the thread, which captured it by reference. It also blocks
  // the calling thread until the entry point returns, so an entry point must not wait for that
  // thread.
  std::thread([&entryPoint] { game::HostEntryPoints::call(entryPoint); }).join();
}

void SessionScriptTarget::setOnline(bool online) { desc_.session.host().setOnline(online); }

void SessionScriptTarget::resize(int width, int height) {
  // With a window only SDL is told the new size here, and onResized lets the host pass it on.
  // Without one the director's visible size is set directly. The callback is optional and runs
  // last in both cases.
  if (desc_.window) {
    SDL_SetWindowSize(desc_.window->sdlWindow(), width, height);
  } else {
    director().setVisibleSize({float(width), float(height)});
  }
  if (desc_.onResized) desc_.onResized();
}

bool SessionScriptTarget::screenshot(const std::string& file, std::string& error) {
  std::optional<engine::Image> pixels =
      desc_.window ? desc_.window->renderer().readPixels(nullptr) : std::nullopt;
  std::vector<uint8_t> png;
  // No window, no readable frame and a failed encoding all give the same error text.
  if (!pixels || !engine::encodePng(*pixels, png)) {
    error = "no frame to read";
    return false;
  }
  if (!engine::FileUtils::writeFileAtomically(file, png)) {
    error = "cannot write the file";
    return false;
  }
  // Recorded only once the file is written, so a failed screenshot leaves no such event.
  engine::recordEvent("screenshot", {{"file", file}});
  return true;
}

std::string SessionScriptTarget::stateLine() { return driver::stateJson(); }

std::vector<std::string> SessionScriptTarget::treeLines() { return driver::treeJsonLines(); }

std::string SessionScriptTarget::framesLine() {
  // These stay at their initial values when the director has no renderer, and the line is still
  // produced.
  engine::FrameCounters counters;
  double lastFill = 0;
  if (engine::Renderer* renderer = director().getRenderer()) {
    // Fill is counted from the first frames line on: it costs a little every triangle.
    renderer->setCountFill(true);
    counters = renderer->counters();
    lastFill = renderer->lastFrameStats().pixelsFilled;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  // A steady clock's epoch is arbitrary, so only the difference between two frames lines means
  // anything: 100.5 then 102.0 is 1.5 seconds. The CPU figure adds user and system time of the
  // whole process.
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  char line[320];
  std::snprintf(
      line, sizeof line,
      "{\"frames\":{\"stepped\":%" PRIu64 ",\"presented\":%" PRIu64 ",\"unchanged\":%" PRIu64
      ",\"pixelsFilled\":%.0f,\"lastFrameFilled\":%.0f,\"cpuSeconds\":%.4f"
      ",\"wallSeconds\":%.4f}}",
      director().getTotalFrames(), counters.presented, counters.unchanged, counters.pixelsFilled,
      lastFill, seconds(usage.ru_utime) + seconds(usage.ru_stime), wall);
  return line;
}

}  // namespace automation
