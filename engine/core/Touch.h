#pragma once
// One finger on the screen, as listeners see it. Locations are in scene space (origin bottom
// left, y up). The dispatcher hands out copies: a Touch is a snapshot taken for one event, so
// keeping it past the handler shows that moment, not the finger's later positions.
#include "engine/base/Vec2.h"

namespace engine {

class Touch {
 public:
  Touch() = default;
  Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), now_(location) {}

  // Unique among the fingers down at the same time; may be reused after the finger lifts.
  int getId() const { return id_; }
  Vec2 getLocation() const { return now_; }
  // Where the finger was at the event before this one (the start for a new touch).
  Vec2 getPreviousLocation() const { return previous_; }
  // Where the finger came down.
  Vec2 getStartLocation() const { return start_; }

  void moveTo(Vec2 location) {
    previous_ = now_;
    now_ = location;
  }

 private:
  int id_ = 0;
  Vec2 start_, previous_, now_;
};

// What a backend reports for one finger: its id and where it is, in scene space.
struct TouchPoint {
  int id = 0;
  Vec2 location;
};

}  // namespace engine
