/*
 * Sets up a root node that counts as running and builds touch and key listeners whose callbacks
 * append to the shared journal. The factories only build a listener: a test picks its priority,
 * adds it to the dispatcher, sends events through the dispatcher and then compares the journal.
 * The callbacks keep a pointer to the fixture, so a listener must not be called after the fixture
 * is gone.
 */
#pragma once
// A running node tree on a fresh director, and listeners that write what they hear into one
// journal ("name:began:3" for touch 3), so a test compares one list of calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Node.h"
#include "engine/director/Director.h"
#include "tests/engine/base_LogCapture.h"

namespace engine::testing {

class DispatchTest : public ::testing::Test {
 protected:
  DispatchTest() { root->onEnter(); }  // the tree counts as the running scene
  ~DispatchTest() override {
    // The tree leaves while the director still exists; a call to Director::getInstance() during
    // that teardown would otherwise create a new one.
    root->onExit();
    root = nullptr;
    Director::destroyInstance();
  }

  EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }

  // The parent holds the node, so the returned plain pointer is good only while the node stays in
  // the tree or is held elsewhere.
  Node* addNode(Node* parent, int localZ = 0) {
    RefPtr<Node> node = Node::create();
    Node* plain = node.get();
    parent->addChild(std::move(node), localZ);
    return plain;
  }

  // Claims every touch when claim is set.
  RefPtr<EventListenerTouchOneByOne> oneByOne(const std::string& name, bool claim = true,
                                              bool swallow = false) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // The name is captured by copy, since the parameter may be gone when touches arrive. A
    // listener that does not claim the touch still notes "began".
    listener->onTouchBegan = [this, name, claim](const Touch& touch) {
      note(name, "began", touch);
      return claim;
    };
    listener->onTouchMoved = [this, name](const Touch& touch) { note(name, "moved", touch); };
    listener->onTouchEnded = [this, name](const Touch& touch) { note(name, "ended", touch); };
    listener->onTouchCancelled = [this, name](const Touch& t) { note(name, "cancelled", t); };
    return listener;
  }

  RefPtr<EventListenerTouchAllAtOnce> allAtOnce(const std::string& name) {
    auto listener = EventListenerTouchAllAtOnce::create();
    // Makes one callback per phase. The ids of one call go into one entry, so touches 3 and 5
    // beginning together give "name:began:3,5".
    const auto handler = [this, name](const char* phase) {
      return [this, name, phase](const std::vector<Touch>& touches) {
        std::string ids;
        for (const Touch& touch : touches) {
          if (!ids.empty()) ids += ',';
          ids += std::to_string(touch.getId());
        }
        journal.push_back(name + ":" + phase + ":" + ids);
      };
    };
    listener->onTouchesBegan = handler("began");
    listener->onTouchesMoved = handler("moved");
    listener->onTouchesEnded = handler("ended");
    listener->onTouchesCancelled = handler("cancelled");
    return listener;
  }

  RefPtr<EventListenerKeyboard> keyboard(const std::string& name) {
    auto listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this, name](KeyCode key) {
      journal.push_back(name + ":pressed:" + keyCodeName(key));
    };
    listener->onKeyReleased = [this, name](KeyCode key) {
      journal.push_back(name + ":released:" + keyCodeName(key));
    };
    return listener;
  }

  // One finger down and up at the same point.
  void tap(int id = 0, Vec2 at = {10, 10}) {
    dispatcher().touchesBegan({{id, at}});
    dispatcher().touchesEnded({{id, at}});
  }

  void note(const std::string& name, const char* phase, const Touch& touch) {
    journal.push_back(name + ":" + phase + ":" + std::to_string(touch.getId()));
  }

  LogCapture logs;
  RefPtr<Node> root = Node::create();
  std::vector<std::string> journal;
};

}  // namespace engine::testing
