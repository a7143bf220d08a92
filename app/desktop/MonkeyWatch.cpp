/*
 * Watches a monkey run for broken rules and for a game that has stopped responding, and keeps the
 * first finding. Events from the log and answers arrive through callbacks between attach() and
 * detach(), and note the screen on show and signs of progress. watch(), called with each frame's
 * dt, inspects the live scene and adds that time to the stuck, quiet and way-out counters. A
 * counter that reaches its limit becomes a finding, as a broken rule does at once.
 */
#include "app/desktop/MonkeyWatch.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <thread>

#include "app/desktop/Monkey.h"
#include "app/driver/StateDump.h"
#include "engine/base/EventLog.h"
#include "engine/core/CallbackOwner.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"

namespace desktop {
namespace {

// Layers that come up over a screen and go again: their coming and going is something a child
// sees.
constexpr std::array<std::string_view, 5> kPopupClasses = {
    "RingAlertExtra", "RingAlert", "RingAlert_MoreGame", "ParentalGate", "ForgetConfirmation"};

// The two screens a way out may end on.
bool isHome(const std::string& screen) { return screen == "Splash" || screen == "LevelSelect"; }

engine::Director& director() { return *engine::Director::getInstance(); }

// Null outside a fade, as the running scene is a TransitionFade only while one is under way.
engine::TransitionFade* fadeUnderWay() {
  return dynamic_cast<engine::TransitionFade*>(director().getRunningScene());
}

// The node of root's tree that is owner, or null; owner is only compared, never followed.
const engine::Node* findInTree(const engine::Node& root, const void* owner) {
  if (&root == owner) return &root;
  for (const auto& child : root.getChildren()) {
    if (const engine::Node* found = findInTree(*child, owner)) return found;
  }
  return nullptr;
}

const engine::Node* rootOf(const engine::Node& node) {
  const engine::Node* root = &node;
  while (root->getParent()) root = root->getParent();
  return root;
}

std::string seconds(double elapsed) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.0f s", elapsed);
  return text;
}

// Set during static initialisation, so it names the thread that loads the program; the events to
// be watched must be recorded on that same thread.
const std::thread::id kMainThread = std::this_thread::get_id();

}  // namespace

MonkeyWatch::MonkeyWatch() = default;

MonkeyWatch::~MonkeyWatch() { detach(); }

// Starts the per-game state afresh, while the finding, the visit counts and a way out under way
// carry over. The log must stay alive until detach(), which calls it again.
void MonkeyWatch::attach(engine::EventLog& log) {
  detach();
  log_ = &log;
  // The callback holds a bare this, which is why the destructor detaches.
  log.setWatcher([this](const engine::Event& event) { onEvent(event); });
  game::answers::addListener(this);
  stuck_ = quiet_ = 0;
  routeSinceScene_ = false;
  lastScreen_ = driver::screenName();  // the launch has entered the first screen already
  popups_.clear();
  gateUp_ = false;
}

void MonkeyWatch::detach() {
  if (!log_) return;
  log_->setWatcher(nullptr);
  game::answers::removeListener(this);
  log_ = nullptr;
}

// The first finding stays: later failures are often its consequences, and a condition that
// persists calls this again on each frame.
void MonkeyWatch::fail(std::string oracle, std::string detail) {
  if (!finding_) finding_ = Finding{std::move(oracle), std::move(detail)};
}

void MonkeyWatch::onAnswer(const game::Answer&) { progress(); }

void MonkeyWatch::onEvent(const engine::Event& event) {
  // Host threads record too; what is watched here happens on the main thread.
  if (std::this_thread::get_id() != kMainThread) return;
  const engine::CallbackOwner::Current caller = engine::CallbackOwner::current();
  const bool byInput = caller.kind == engine::CallbackOwner::Kind::Input;
  if (event.type == "route") {
    routeSinceScene_ = true;
    progress();
  } else if (event.type == "scene") {
    // A route event allows one scene event to change the screen. After "route", going from Splash
    // to LevelSelect passes and uses the flag up; another change without a new route fails.
    // Entering the same screen again passes, as does the first screen when no last one is known.
    const std::string screen = event.text("screen");
    // The next task of an activity is the one switch that is not a route.
    if (!routeSinceScene_ && !lastScreen_.empty() && screen != lastScreen_) {
      fail("invariant", screen + " entered without a route, over " + lastScreen_);
    }
    routeSinceScene_ = false;
    lastScreen_ = screen;
    ++visits_[screen];
    progress();
  } else if (event.type == "sound" && !event.text("file").empty()) {
    // A sound counts as progress only when an input callback started it, so sounds played by
    // timers can't hide a game that ignores the child.
    if (byInput) progress();
    engine::TransitionFade* fade = fadeUnderWay();
    const engine::Scene* leaving = fade ? fade->getOutScene() : nullptr;
    if (const engine::Node* node = leaving ? findInTree(*leaving, caller.owner) : nullptr) {
      fail("invariant", "sound " + event.text("file") + " started by " + node->className() +
                            " of the screen being left (" + driver::screenName() + " on show)");
    }
  } else if (event.type == "url" && byInput) {
    progress();
  }
}

void MonkeyWatch::beginWayOut() {
  // A call while a way out is already being timed leaves its clock running, so repeated calls
  // can't put off the limit.
  if (!wayOutSeconds_) wayOutSeconds_ = 0;
}

void MonkeyWatch::checkListeners() {
  const engine::Scene* onShow = sceneOnShow();
  for (const auto& receiver : director().getEventDispatcher().receivers()) {
    if (!receiver.node) continue;
    const engine::Node* root = rootOf(*receiver.node);
    // During a fade the running scene is the transition itself and sceneOnShow() is the scene
    // coming in, so a listener under either root passes. Outside a fade the two are the same
    // scene.
    if (root != onShow && root != director().getRunningScene()) {
      fail("invariant", "a listener of " + receiver.node->className() +
                            " outside the screen on show hears input (" + lastScreen_ +
                            " on show)");
    }
  }
}

void MonkeyWatch::checkPopups() {
  // Pop-ups are looked for exactly two levels below the scene, as children of its layers. The set
  // holds addresses that are compared with the last frame's and not followed, since those nodes
  // may be gone by now.
  std::set<const engine::Node*> popups;
  bool gate = false;
  if (engine::Scene* scene = sceneOnShow()) {
    for (const auto& layer : scene->getChildren()) {
      for (const auto& child : layer->getChildren()) {
        const std::string name = child->className();
        for (std::string_view popup : kPopupClasses) {
          if (name == popup) popups.insert(child.get());
        }
        if (name == "ParentalGate") gate = true;
      }
    }
  }
  // Counts the frame on which the gate appears, so a gate that stays up for 100 frames adds one
  // visit.
  if (gate && !gateUp_) ++visits_["ParentalGate (raised)"];
  gateUp_ = gate;
  if (popups != popups_) progress();
  popups_ = std::move(popups);
}

std::optional<Finding> MonkeyWatch::watch(double dt) {
  checkPopups();
  checkListeners();
  engine::Director& d = director();
  const bool fading = d.isInTransition();
  const bool routing = fading || d.isSwitchPending();
  if (fading && d.isSwitchPending()) {
    fail("invariant", "a scene switch was asked for while the fade to " + lastScreen_ +
                          " was under way: only a screen that is leaving or a timer can ask then");
  }
  bool acting = false;
  for (const auto& receiver : d.getEventDispatcher().receivers()) acting |= receiver.wouldAct;

  // A frame counts as live when a switch is under way or pending, when the director is not
  // animating, or when some receiver would act. One live frame puts stuck_ back to zero, so only
  // an unbroken stretch adds up: 120 dead frames of 1/60 s make 2 s.
  const bool live = routing || !d.isAnimating() || acting;
  stuck_ = live ? 0 : stuck_ + dt;
  if (stuck_ >= kSoftLockSeconds) {
    fail("soft-lock", "nothing on " + lastScreen_ + " would act on input for " + seconds(stuck_) +
                          " of game time");
  }
  // Fades, pauses and stretches where nothing would act add no quiet time, but they don't clear it
  // either.
  if (acting && !routing && d.isAnimating()) quiet_ += dt;
  longestQuiet_ = std::max(longestQuiet_, quiet_);
  if (quiet_ >= kProgressSeconds) {
    fail("no progress", "on " + lastScreen_ + " the monkey acted for " + seconds(quiet_) +
                            " of game time and nothing a child notices happened");
  }
  if (wayOutSeconds_) {
    // lastScreen_ can already name the picker while the fade to it still runs, so the way out ends
    // only once routing is over. The time spent fading still counts towards the limit.
    if (!routing && isHome(lastScreen_)) {
      wayOutSeconds_.reset();
      ++waysOut_;
    } else if ((*wayOutSeconds_ += dt) >= kWayOutSeconds) {
      fail("no way out",
           "the back key, the pop-up's way to the picker and the menu's home "
           "button did not lead from " +
               lastScreen_ + " to the picker or the title in " + seconds(*wayOutSeconds_));
    }
  }
  return finding_;
}

}  // namespace desktop
