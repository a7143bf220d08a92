#pragma once
// Where a screen frame's pixels can differ from those of the frame before it, found by comparing
// what the two frames queued: outside the damage, every pixel is covered by the same triangles in
// the same order, so it is the same pixel. The damage is boxes of whole pixels on the screen.
//
// Commands are compared in turn. Where the two frames have the same number of commands, a command
// that is the same but for some of its quads damages those quads' old and new places; any other
// difference in a command (its texture or that texture's pixels, blend, depth, clip, or its
// triangles) damages all of its old and new place. A frame with another number of commands,
// another clear colour or another screen size is damaged everywhere.
//
// Things that move apart (a pulsing button here, a twinkle there) stay apart: the damage is a
// few boxes, joined where they overlap or touch, and the two whose joining adds least when there
// are more than kMaxBoxes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/Vertex.h"

namespace engine {

// What one screen frame queued, as the renderer keeps it.
struct QueuedFrame {
  std::optional<Color4B> clear;
  Size screen;
  std::span<const DrawCommand> commands;
  std::span<const uint64_t> contentVersions;  // of each command's texture (0: untextured)
  std::span<const Vertex> vertices;
  std::span<const int> indices;
  std::span<const Rect> clips;
};

class FrameDamage {
 public:
  // The damage of now over before, on a screen of now's size.
  static FrameDamage between(const QueuedFrame& now, const QueuedFrame& before);
  // All of a screen of that size.
  static FrameDamage whole(Size screen);

  static constexpr size_t kMaxBoxes = 8;

  bool empty() const { return count_ == 0; }
  // The boxes, in scene pixels of the screen (y up), none overlapping another.
  std::span<const Rect> boxes() const { return {boxes_.data(), count_}; }
  // The boxes' share of the screen, 0 to 1 (1 also for all of a screen of unknown size).
  double share() const;

 private:
  explicit FrameDamage(Size screen) : screen_(screen) {}
  void addEverything();
  // The box of the corners, within the clip (none: unclipped).
  void add(std::span<const Vertex> corners, const Rect* clip);
  // A command of one frame that has no equal in the other: all of its place.
  void addCommand(const QueuedFrame& frame, const DrawCommand& command);
  void compareQuads(const QueuedFrame& now, const DrawCommand& a, const QueuedFrame& before,
                    const DrawCommand& b);

  void addBox(Rect box);

  Size screen_;  // none: a screen of unknown size, nothing is clamped
  std::array<Rect, kMaxBoxes + 1> boxes_;
  size_t count_ = 0;
};

}  // namespace engine
