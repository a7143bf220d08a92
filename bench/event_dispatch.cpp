// Touch and key dispatch through a scene of nodes with listeners. Each iteration is one event
// (a finger down, then up); the ranking by drawing order is rebuilt for every event.
#include <benchmark/benchmark.h>

#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"

namespace {

using namespace engine;

// Selects the listener that makeListener builds. A scene holds one kind only, so each benchmark
// times a single dispatch path.
enum class Kind { OneByOne, AllAtOnce, Keyboard };

// count listeners on nodes spread over layers of ten, like buttons on a screen's panels.
class ListenerScene {
 public:
  // Every tenth node opens a new layer, so a count of 20 gives two layers of ten. Layer orders
  // cycle through 0 to 2 and node orders through 0 to 3, so drawing order differs from the order
  // of creation.
  ListenerScene(Kind kind, int count) : scene_(Scene::create()) {
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    Node* layer = nullptr;
    for (int i = 0; i < count; ++i) {
      // True at i = 0, so layer is set before the first node is added to it.
      if (i % 10 == 0) {
        RefPtr<Node> next = Node::create();
        layer = next.get();
        scene_->addChild(std::move(next), i % 3);
      }
      RefPtr<Node> node = Node::create();
      // Taken before the move below, which hands the reference to the layer; the listener still
      // needs the node.
      Node* plain = node.get();
      layer->addChild(std::move(node), i % 4);
      dispatcher.addEventListenerWithSceneGraphPriority(makeListener(kind), plain);
    }
    // The scene is never run by the Director, so it is entered by hand here and left by hand in
    // the destructor.
    scene_->onEnter();
  }
  ~ListenerScene() {
    // The order matters: scene_ is cleared by hand because members are destroyed after this body,
    // when the Director would already be gone.
    scene_->onExit();
    scene_ = nullptr;
    Director::destroyInstance();
  }

  // The callbacks raise this through a captured this, so the object must stay in place while
  // events are sent.
  int64_t heard = 0;

 private:
  RefPtr<EventListener> makeListener(Kind kind) {
    switch (kind) {
      case Kind::OneByOne: {
        auto listener = EventListenerTouchOneByOne::create();
        // The comma operator counts the call, then returns false. Only the finger going down is
        // counted for this kind.
        listener->onTouchBegan = [this](const Touch&) { return ++heard, false; };
        return listener;
      }
      case Kind::AllAtOnce: {
        auto listener = EventListenerTouchAllAtOnce::create();
        // Down and up both count here, so one iteration can add two per listener.
        listener->onTouchesBegan = [this](const std::vector<Touch>&) { ++heard; };
        listener->onTouchesEnded = [this](const std::vector<Touch>&) { ++heard; };
        return listener;
      }
      case Kind::Keyboard: {
        auto listener = EventListenerKeyboard::create();
        listener->onKeyReleased = [this](KeyCode) { ++heard; };
        return listener;
      }
    }
    return nullptr;
  }

  RefPtr<Scene> scene_;
};

void report(benchmark::State& state, int64_t events, int64_t heard) {
  // Rate and invert together give elapsed seconds divided by calls: 2 ms over 20,000 calls is
  // 1e-7, that is 100 ns.
  state.counters["ns_per_listener_call"] = benchmark::Counter(
      static_cast<double>(heard), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(events);
}

void BM_TouchOneByOne(benchmark::State& state) {
  ListenerScene scene(Kind::OneByOne, static_cast<int>(state.range(0)));
  EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
  for (auto _ : state) {
    dispatcher.touchesBegan({{0, {10, 10}}});
    dispatcher.touchesEnded({{0, {10, 10}}});
  }
  // Doubled because each iteration sends two events, a down and an up.
  report(state, state.iterations() * 2, scene.heard);
}

void BM_TouchAllAtOnce(benchmark::State& state) {
  ListenerScene scene(Kind::AllAtOnce, static_cast<int>(state.range(0)));
  EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
  for (auto _ : state) {
    dispatcher.touchesBegan({{0, {10, 10}}});
    dispatcher.touchesEnded({{0, {10, 10}}});
  }
  report(state, state.iterations() * 2, scene.heard);
}

void BM_KeyRelease(benchmark::State& state) {
  ListenerScene scene(Kind::Keyboard, static_cast<int>(state.range(0)));
  EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
  // One event per iteration, so the count passed to report is not doubled.
  for (auto _ : state) dispatcher.keyReleased(KeyCode::Back);
  report(state, state.iterations(), scene.heard);
}

BENCHMARK(BM_TouchOneByOne)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchAllAtOnce)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyRelease)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
