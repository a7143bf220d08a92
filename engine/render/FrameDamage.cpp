/*
 * Turns two queued frames into a few screen boxes outside which their pixels match. The commands
 * of both are walked in step; each difference becomes a clipped box of whole pixels in add, and
 * addBox then keeps the boxes apart and their number within the limit. A change adds its old place
 * as well as its new one, since what moved away uncovers pixels too.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

const Rect* clipOf(const QueuedFrame& frame, const DrawCommand& command) {
  return command.clip >= 0 ? &frame.clips[size_t(command.clip)] : nullptr;
}

// Compared by value, since the same clip can sit at different places in the two frames' lists.
bool sameClip(const Rect* a, const Rect* b) { return a == b || (a && b && *a == *b); }

std::span<const Vertex> verticesOf(const QueuedFrame& frame, const DrawCommand& command) {
  return frame.vertices.subspan(command.firstVertex, command.vertexCount);
}

// Vertices are plain numbers without padding: the same bytes are the same corners.
bool sameVertices(std::span<const Vertex> a, std::span<const Vertex> b) {
  static_assert(sizeof(Vertex) == 5 * sizeof(float));
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

}  // namespace

FrameDamage FrameDamage::whole(Size screen) {
  FrameDamage damage(screen);
  damage.addEverything();
  return damage;
}

FrameDamage FrameDamage::between(const QueuedFrame& now, const QueuedFrame& before) {
  FrameDamage damage(now.screen);
  if (now.clear != before.clear || now.screen != before.screen ||
      now.commands.size() != before.commands.size()) {
    damage.addEverything();
    return damage;
  }
  for (size_t i = 0; i < now.commands.size(); ++i) {
    const DrawCommand& a = now.commands[i];
    const DrawCommand& b = before.commands[i];
    // firstVertex and firstIndex are not compared: an earlier command that grew shifts them
    // without changing this command's triangles.
    const bool alike = a.globalZ == b.globalZ && a.texture == b.texture && a.blend == b.blend &&
                       a.quadsOnly == b.quadsOnly && a.vertexCount == b.vertexCount &&
                       a.indexCount == b.indexCount &&
                       now.contentVersions[i] == before.contentVersions[i] &&
                       sameClip(clipOf(now, a), clipOf(before, b));
    // Only equal counts allow vertices and indices to be read in parallel, so a command that is
    // not alike skips those comparisons and is damaged whole.
    if (alike && a.quadsOnly) {
      damage.compareQuads(now, a, before, b);
    } else if (!alike || !sameVertices(verticesOf(now, a), verticesOf(before, b)) ||
               !std::equal(now.indices.begin() + a.firstIndex,
                           now.indices.begin() + a.firstIndex + a.indexCount,
                           before.indices.begin() + b.firstIndex)) {
      damage.addCommand(now, a);
      damage.addCommand(before, b);
    }
  }
  return damage;
}

void FrameDamage::compareQuads(const QueuedFrame& now, const DrawCommand& a,
                               const QueuedFrame& before, const DrawCommand& b) {
  const std::span<const Vertex> mine = verticesOf(now, a), theirs = verticesOf(before, b);
  if (sameVertices(mine, theirs)) return;
  // The counts were found equal before the call, so the old quad at the same offset exists. One
  // changed quad among 100 adds just its own two places.
  for (size_t at = 0; at + 4 <= mine.size(); at += 4) {
    const auto quad = mine.subspan(at, 4), old = theirs.subspan(at, 4);
    if (sameVertices(quad, old)) continue;
    add(quad, clipOf(now, a));
    add(old, clipOf(before, b));
  }
}

void FrameDamage::addCommand(const QueuedFrame& frame, const DrawCommand& command) {
  add(verticesOf(frame, command), clipOf(frame, command));
}

void FrameDamage::addEverything() {
  count_ = 0;
  addBox(Rect({0, 0}, screen_));
  // addBox drops a box without area, and having no boxes would mean an unchanged frame.
  if (count_ == 0) boxes_[count_++] = Rect();  // a screen of unknown size: all of it
}

void FrameDamage::add(std::span<const Vertex> corners, const Rect* clip) {
  if (corners.empty()) return;
  float left = corners[0].position.x, right = left;
  float bottom = corners[0].position.y, top = bottom;
  for (const Vertex& corner : corners) {
    left = std::min(left, corner.position.x);
    right = std::max(right, corner.position.x);
    bottom = std::min(bottom, corner.position.y);
    top = std::max(top, corner.position.y);
  }
  if (clip) {
    left = std::max(left, clip->getMinX());
    right = std::min(right, clip->getMaxX());
    bottom = std::max(bottom, clip->getMinY());
    top = std::min(top, clip->getMaxY());
  }
  // Every pixel whose centre the corners can reach, on the screen (when it has a size).
  left = std::floor(left), bottom = std::floor(bottom);
  // Rounded outward: x from 10.2 to 20.5 becomes 10 to 21.
  right = std::ceil(right), top = std::ceil(top);
  if (screen_.width > 0 && screen_.height > 0) {
    left = std::max(0.0f, left), bottom = std::max(0.0f, bottom);
    right = std::min(screen_.width, right), top = std::min(screen_.height, top);
  }
  if (right > left && top > bottom) addBox({left, bottom, right - left, top - bottom});
}

namespace {

double areaOf(const Rect& box) { return double(box.size.width) * double(box.size.height); }

bool overlapOrTouch(const Rect& a, const Rect& b) {
  return a.getMinX() <= b.getMaxX() && b.getMinX() <= a.getMaxX() && a.getMinY() <= b.getMaxY() &&
         b.getMinY() <= a.getMaxY();
}

}  // namespace

void FrameDamage::addBox(Rect box) {
  if (box.size.width <= 0 || box.size.height <= 0) return;
  // Joined with every box it meets, which may then meet others.
  for (size_t i = 0; i < count_;) {
    if (overlapOrTouch(box, boxes_[i])) {
      box = box.merge(boxes_[i]);
      boxes_[i] = boxes_[--count_];
      // The box has grown, so boxes already passed may meet it now. The search ends because each
      // join removes one box.
      i = 0;
    } else {
      ++i;
    }
  }
  // The array has room for one box above the limit, so this fits before the reduction below.
  boxes_[count_++] = box;
  if (count_ <= kMaxBoxes) return;
  // One too many: the two that grow least when joined become one.
  size_t best = 0, other = 1;
  double leastGrowth = -1;
  for (size_t i = 0; i < count_; ++i) {
    for (size_t j = i + 1; j < count_; ++j) {
      // Two 10 by 10 boxes in a row with a gap of 10 merge to 30 by 10: 300 - 100 - 100 = 100.
      const double growth =
          areaOf(boxes_[i].merge(boxes_[j])) - areaOf(boxes_[i]) - areaOf(boxes_[j]);
      if (leastGrowth < 0 || growth < leastGrowth) leastGrowth = growth, best = i, other = j;
    }
  }
  const Rect joined = boxes_[best].merge(boxes_[other]);
  // other is above best, so removing it first leaves best's slot untouched. Nine boxes drop to
  // seven, and the joined one makes at most eight, so the nested call does not reduce again.
  boxes_[other] = boxes_[--count_];
  boxes_[best] = boxes_[--count_];
  addBox(joined);
}

double FrameDamage::share() const {
  const double screen = double(screen_.width) * double(screen_.height);
  if (empty()) return 0;
  if (screen <= 0) return 1;
  double covered = 0;
  // The boxes do not overlap, so no pixel is counted twice.
  for (const Rect& box : boxes()) covered += areaOf(box);
  return std::min(1.0, covered / screen);
}

}  // namespace engine
