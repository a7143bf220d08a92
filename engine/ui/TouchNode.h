#pragma once
// The base of the widgets that take single touches themselves (Button, Menu, ScrollView): one
// listener that swallows the touches its node claims in touchBegan and hands it the rest of each
// touch. It is attached to the node when the node first enters a scene and stays for its life, so
// it follows the node's drawing order and pause state.
#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

class TouchNode : public Node {
 public:
  void onEnter() override;

 protected:
  TouchNode();
  ~TouchNode() override;

  // True claims the touch: its moves and its end come here, and no listener below sees it.
  virtual bool touchBegan(const Touch& touch) = 0;
  // Whether some touch would be claimed now (the listener's "would act" query).
  virtual bool wouldAct() const = 0;
  virtual void touchMoved(const Touch& touch) = 0;
  virtual void touchEnded(const Touch& touch) = 0;
  virtual void touchCancelled(const Touch& touch) = 0;

 private:
  RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
