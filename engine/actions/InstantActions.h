#pragma once
// One-moment changes of a node, for use inside sequences: show, hide, place, remove from parent.
#include "engine/actions/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static RefPtr<Show> create() { return RefPtr<Show>(new Show); }

 protected:
  void execute() override;
};

class Hide : public ActionInstant {
 public:
  static RefPtr<Hide> create() { return RefPtr<Hide>(new Hide); }

 protected:
  void execute() override;
};

class Place : public ActionInstant {
 public:
  static RefPtr<Place> create(const Vec2& position) { return RefPtr<Place>(new Place(position)); }

 protected:
  void execute() override;

 private:
  explicit Place(const Vec2& position) : position_(position) {}
  Vec2 position_;
};

// Removes the target from its parent; the target is destroyed once nothing else holds it.
class RemoveSelf : public ActionInstant {
 public:
  static RefPtr<RemoveSelf> create() { return RefPtr<RemoveSelf>(new RemoveSelf); }

 protected:
  void execute() override;
};

}  // namespace engine
