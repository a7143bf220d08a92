/*
 * Queues a frame's draws as commands in a stack of passes and hands them to the backend as
 * batches. The lowest pass is the screen, and each render target opened during the frame adds one
 * above it, which is flushed as soon as it ends. The screen pass waits for endFrame, which
 * compares it with the frame last shown and then skips it, redraws its changed boxes or draws it
 * whole. Consecutive quads are written through an open run whose counts reach the pass only in
 * closeRun, so the run is closed before a pass is read, changed or left.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/render/CoveredArea.h"
#include "engine/render/Texture.h"

namespace engine {

Renderer::~Renderer() = default;

// Books the quads written since the run was opened: 12 vertices are 3 quads, adding 12 vertices
// and 18 indices to the counts. They go to the last command of the top pass, so this must happen
// before depth_ changes or another command is added. No indices are stored, as a run exists only
// for a command of quads.
void Renderer::closeRun() {
  if (!run_.begin) return;
  const auto quads = static_cast<uint32_t>((run_.next - run_.begin) / 4);
  Pass& pass = passes_[depth_ - 1];
  Command& command = pass.commands.back();
  pass.submissions += static_cast<int>(quads);
  command.vertexCount += quads * 4;
  command.indexCount += quads * 6;
  pass.vertices.used += size_t(quads) * 4;
  run_ = {};
}

// Passes stay in passes_ after use, so their lists keep their storage for the next frame. Only
// target and clear are set here; the lists are expected empty, as clearPass leaves them.
Renderer::Pass& Renderer::pushPass(Texture* target, std::optional<Color4B> clear) {
  closeRun();
  if (depth_ == passes_.size()) passes_.emplace_back();
  Pass& pass = passes_[depth_++];
  pass.target = target;
  pass.clear = clear;
  return pass;
}

Renderer::Pass& Renderer::currentPass() {
  closeRun();
  // A draw outside beginFrame gets a screen pass that clears nothing.
  if (depth_ == 0) pushPass(nullptr, std::nullopt);
  return passes_[depth_ - 1];
}

RefPtr<Texture> Renderer::createScreenCopy(int width, int height) {
  return createRenderTarget(width, height);
}

RefPtr<Texture> Renderer::createBlankTexture(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::error("renderer: refused a %dx%d texture", width, height);
    return nullptr;
  }
  // The bytes start at zero, which is transparent black. The sides are widened before multiplying
  // so that large sizes do not overflow int.
  return createTexture(
      Image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)});
}

void Renderer::beginFrame(Color4B clear) {
  closeRun();
  depth_ = 0;
  stats_ = {};
  globalZ_ = 0;
  pushPass(nullptr, clear);
}

// Finishes open targets first, because the screen may draw their textures and the content versions
// read below must include their final pixels. The versions are stored beside the commands, since a
// texture's pixels can change while its pointer stays the same.
void Renderer::endFrame() {
  if (depth_ > 1) {
    Log::error("renderer: frame ended inside %zu unfinished render target(s)", depth_ - 1);
    while (depth_ > 1) endRenderTarget();
  }
  Pass& screen = currentPass();
  depth_ = 0;
  contentVersions_.clear();
  for (const Command& command : screen.commands) {
    contentVersions_.push_back(command.texture ? command.texture->contentVersion() : 0);
  }
  // With no shown frame to compare to, the damage is the whole screen and never empty, so a first
  // frame is always drawn.
  const FrameDamage damage =
      shown_.valid ? FrameDamage::between(queued(screen, contentVersions_), queued(shown_))
                   : FrameDamage::whole(screenPixels());
  // shown_ stays as it is on this path, since it still describes the screen; lastStats_ also keeps
  // the figures of the last frame drawn.
  if (skipUnchanged_ && showsLastFrame() && damage.empty()) {
    clearPass(screen);
    ++counters_.unchanged;
    return;
  }
  drawScreen(screen, damage);
  keepShown(screen);
  ++counters_.presented;
  lastStats_ = stats_;
}

QueuedFrame Renderer::queued(const Pass& pass, std::span<const uint64_t> versions) const {
  return {pass.clear,
          screenPixels(),
          pass.commands,
          versions,
          {pass.vertices.data(), pass.vertices.size()},
          pass.indices,
          pass.clips};
}

QueuedFrame Renderer::queued(const ShownFrame& shown) const {
  return {shown.clear,
          shown.screen,
          shown.commands,
          shown.contentVersions,
          {shown.vertices.data(), shown.vertices.size()},
          shown.indices,
          shown.clips};
}

namespace {

// Above this share of the screen changed, drawing the frame straight on the screen costs less
// than drawing the change into the copy and copying the whole copy to the screen.
constexpr double kMostRedrawnThroughCopy = 0.5;

}  // namespace

// Picks the cheapest way to bring the screen up to date and records in kept_ where this frame's
// full pixels remain. The next frame may redraw only its damage where those pixels are still held;
// after Kept::Nowhere it has to start from a whole drawing.
void Renderer::drawScreen(Pass& screen, const FrameDamage& damage) {
  // A box drawn over the changed part is cleared with the clear colour drawn unblended, which
  // holds the colour only when it is opaque.
  const bool partly = skipUnchanged_ && screen.clear && screen.clear->a == 255;
  if (partly && keepsScreenPixels()) {
    if (kept_ == Kept::OnScreen && damage.share() < 1) {
      for (const Rect& box : damage.boxes()) flush(screen, &box);
      presentParts(damage.boxes());
      return;
    }
    // One flush with the target's own clear: either the last frame's pixels are not on the screen,
    // or all of it changed.
    flush(screen);
    present();
    kept_ = Kept::OnScreen;
    return;
  }
  if (partly && drawsThroughCopies() && damage.share() <= kMostRedrawnThroughCopy &&
      drawThroughCopy(screen, damage)) {
    present();
    kept_ = Kept::InCopy;
    return;
  }
  flush(screen);
  present();
  kept_ = Kept::Nowhere;
}

void Renderer::presentParts(std::span<const Rect>) { present(); }

// Updates the copy and draws it over the screen. On false nothing has been drawn, and drawScreen
// goes on to draw the frame directly.
bool Renderer::drawThroughCopy(Pass& screen, const FrameDamage& damage) {
  const Size size = screenPixels();
  if (size.width <= 0 || size.height <= 0) return false;
  if (!screenCopy_ || screenCopy_->getContentSize() != size) {
    kept_ = Kept::Nowhere;
    screenCopy_ = createScreenCopy(int(size.width), int(size.height));
    if (!screenCopy_) return false;
  }
  const Rect whole({0, 0}, size);
  // The boxes suffice only if the copy holds the frame before this one. After a frame drawn
  // straight on the screen it is out of date, so all of it is redrawn.
  const std::span<const Rect> changed =
      kept_ == Kept::InCopy ? damage.boxes() : std::span<const Rect>(&whole, 1);
  Texture* target = screenCopy_.get();
  // The pass borrows the copy as its target for the flushes and gets its own back before the
  // screen is bound.
  std::swap(screen.target, target);
  for (const Rect& box : changed) flush(screen, &box);
  std::swap(screen.target, target);
  // No clear is needed, as the copy covers the whole screen and is drawn opaque.
  bindTarget(nullptr, std::nullopt);
  drawBox(screenCopy_.get(), whole, Color4B::WHITE, true, screen);
  return true;
}

void Renderer::drawBox(const Texture* texture, const Rect& box, Color4B color, bool opaque,
                       const Pass& pass) {
  const float left = box.getMinX(), right = box.getMaxX();
  const float bottom = box.getMinY(), top = box.getMaxY();
  // Texture rows start at the top.
  const Vertex corners[4] = {{{left, bottom}, color, {0, 1}},
                             {{right, bottom}, color, {1, 1}},
                             {{right, top}, color, {1, 0}},
                             {{left, top}, color, {0, 0}}};
  DrawBatch batch;
  batch.texture = texture;
  batch.vertices = corners;
  batch.indices = quadIndices(1);
  batch.quads = true;
  batch.opaque = opaque;
  ++stats_.batches;
  stats_.triangles += 2;
  if (countFill_) countFill(batch, pass);
  drawBatch(batch);
}

// Swaps instead of copying: the pass takes over the lists of the frame shown before, which are
// then emptied and reused for the next one.
void Renderer::keepShown(Pass& screen) {
  shown_.valid = true;
  shown_.clear = screen.clear;
  shown_.screen = screenPixels();
  std::swap(shown_.contentVersions, contentVersions_);
  std::swap(shown_.commands, screen.commands);
  std::swap(shown_.vertices, screen.vertices);
  std::swap(shown_.indices, screen.indices);
  std::swap(shown_.clips, screen.clips);
  clearPass(screen);
}

void Renderer::beginRenderTarget(Texture* target, std::optional<Color4B> clear) {
  if (!target || !target->isRenderTarget()) {
    Log::error("renderer: beginRenderTarget on a texture that is not a render target");
  }
  currentPass();  // the screen pass exists below every target pass
  // An unsuitable target still gets a pass, so the matching endRenderTarget pairs up; the draws
  // made in between are dropped there.
  pushPass(target, clear);
}

void Renderer::endRenderTarget() {
  // Depth 1 is the screen pass, which only endFrame may finish.
  if (depth_ < 2) {
    Log::error("renderer: endRenderTarget without beginRenderTarget");
    return;
  }
  closeRun();
  Pass& pass = passes_[depth_ - 1];
  if (pass.target && pass.target->isRenderTarget()) {
    flush(pass);
    pass.target->markContentChanged();
  }
  clearPass(pass);
  --depth_;
}

namespace {

constexpr int kQuadPattern[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

// Gives the command the next triangles belong to: the last one if everything matches, otherwise a
// new one with zero counts, which the caller raises. Clips are matched by index, so pushing an
// equal rectangle again starts a new command.
Renderer::Command& Renderer::commandFor(Pass& pass, const Texture* texture, BlendMode blend,
                                        bool quads) {
  ++pass.submissions;
  const int clip = currentClip(pass);
  // Neighbours that share texture, blend, clip and depth stay neighbours through the depth sort,
  // so they become one command here and flush hands them over without copying.
  if (pass.commands.empty() || !pass.commands.back().joins(globalZ_, texture, blend, clip)) {
    pass.commands.push_back({globalZ_, texture, blend, clip,
                             static_cast<uint32_t>(pass.vertices.size()), 0,
                             static_cast<uint32_t>(pass.indices.size()), 0, quads});
    return pass.commands.back();
  }
  Command& command = pass.commands.back();
  if (command.quadsOnly && !quads) {
    // Other triangles join: the quads' implied indices are written out first. The command is the
    // last one, so its indices start at the end of the list.
    const std::span<const int> implied = quadIndices(command.vertexCount / 4);
    pass.indices.insert(pass.indices.end(), implied.begin(), implied.end());
    command.quadsOnly = false;
  }
  return command;
}

void Renderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, BlendMode blend) {
  if (vertices.empty() || indices.size() < 3) return;
  Pass& pass = currentPass();
  Command& command = commandFor(pass, texture, blend, false);
  // Indices count from the command's first vertex, so the base is read before the count grows:
  // after 8 vertices, index 2 is stored as 10.
  const int base = static_cast<int>(command.vertexCount);
  std::copy(vertices.begin(), vertices.end(), pass.vertices.grow(vertices.size()));
  for (const int index : indices) pass.indices.push_back(index + base);
  command.vertexCount += static_cast<uint32_t>(vertices.size());
  command.indexCount += static_cast<uint32_t>(indices.size());
}

void Renderer::drawQuad(const Texture* texture, const Vertex (&corners)[4], BlendMode blend) {
  std::copy(corners, corners + 4, appendQuad(texture, blend));
}

Vertex* Renderer::appendQuadCommand(const Texture* texture, BlendMode blend) {
  Pass& pass = currentPass();
  Command& command = commandFor(pass, texture, blend, true);
  // The command already holds other triangles, so this quad's indices must be stored too. No run
  // is opened in that case, since closeRun stores none.
  if (!command.quadsOnly) {
    const int base = static_cast<int>(command.vertexCount);
    for (const int index : kQuadPattern) pass.indices.push_back(index + base);
  }
  command.vertexCount += 4;
  command.indexCount += 6;
  Vertex* at = pass.vertices.grow(4);
  if (command.quadsOnly) {
    // The next quads of this texture, blend and depth go into the room after this one.
    Vertex* next = at + 4;
    // Rounded down to whole quads: 30 free vertices give room for 28. The run points into this
    // storage, so it must be closed before the vertices grow again; currentPass does that.
    const size_t room = (pass.vertices.room.size() - pass.vertices.used) / 4 * 4;
    run_ = {next, next, next + room, texture, blend, globalZ_};
  }
  return at;
}

// The list only grows and is shared by all callers; a span from it may dangle once a later call
// extends it. Entry 7 is 1 + 1 * 4 = 5, so the second quad reads 4, 5, 6, 4, 6, 7.
std::span<const int> Renderer::quadIndices(uint32_t quads) {
  const size_t wanted = size_t(quads) * 6;
  for (size_t i = quadPattern_.size(); i < wanted; ++i) {
    quadPattern_.push_back(kQuadPattern[i % 6] + static_cast<int>(i / 6) * 4);
  }
  return {quadPattern_.data(), wanted};
}

std::span<const int> Renderer::commandIndices(const Pass& pass, const Command& command) {
  if (command.quadsOnly) return quadIndices(command.vertexCount / 4);
  return {pass.indices.data() + command.firstIndex, command.indexCount};
}

void Renderer::pushClip(const Rect& rect) {
  Pass& pass = currentPass();
  Rect clip = rect;
  // Stored already cut by the enclosing clip, so a command needs only one index and a nested clip
  // can never widen the area.
  if (!pass.clipStack.empty()) clip = pass.clips[pass.clipStack.back()].intersection(rect);
  pass.clips.push_back(clip);
  pass.clipStack.push_back(static_cast<int>(pass.clips.size()) - 1);
}

void Renderer::popClip() {
  Pass& pass = currentPass();
  if (pass.clipStack.empty()) {
    Log::error("renderer: popClip without pushClip");
    return;
  }
  // Only the stack shrinks. The rectangle stays in clips, because queued commands refer to it by
  // index until the pass is cleared.
  pass.clipStack.pop_back();
}

// Draws the pass, or only the part within a box, and leaves its commands queued, so that
// drawScreen can call it once for each damaged box.
void Renderer::flush(Pass& pass, const Rect* within) {
  closeRun();
  // Clearing the target would wipe the pixels outside the box too, so with a box the clear colour
  // is drawn as a quad below.
  bindTarget(pass.target, within ? std::nullopt : pass.clear);
  const auto& commands = pass.commands;
  order_.resize(commands.size());
  std::iota(order_.begin(), order_.end(), 0u);
  const bool layered = std::any_of(commands.begin(), commands.end(),
                                   [](const Command& c) { return c.globalZ != 0; });
  if (layered) {
    // The sort must be stable: at equal depth, later draws have to stay on top of earlier ones.
    std::stable_sort(order_.begin(), order_.end(), [&](uint32_t l, uint32_t r) {
      return commands[l].globalZ < commands[r].globalZ;
    });
  }

  // Everything before the last quad that hides the whole target is left out.
  const Seen seen = firstSeen(pass);
  if (within && pass.clear && !seen.hidesClear) drawBox(nullptr, *within, *pass.clear, true, pass);
  // The commands' triangles as drawn: the first seen command from its first seen quad on.
  const auto vertices = [&](size_t at) -> std::span<const Vertex> {
    const Command& c = commands[order_[at]];
    // If quad 3 of 10 is the first seen, 12 vertices are skipped and 7 quads remain, whose indices
    // again start at 0.
    const uint32_t skipped = at == seen.order ? seen.quad * 4 : 0;
    return {pass.vertices.data() + c.firstVertex + skipped, c.vertexCount - skipped};
  };
  const auto indices = [&](size_t at) {
    const Command& c = commands[order_[at]];
    // A command seen from a later quad on holds quads only.
    if (at == seen.order && seen.quad > 0) return quadIndices(c.vertexCount / 4 - seen.quad);
    return commandIndices(pass, c);
  };
  size_t i = seen.order;
  while (i < order_.size()) {
    const Command& first = commands[order_[i]];
    size_t end = i + 1;
    while (end < order_.size()) {
      const Command& next = commands[order_[end]];
      // Depth no longer matters once sorted, so commands of different depths can share a batch.
      if (next.texture != first.texture || next.blend != first.blend || next.clip != first.clip) {
        break;
      }
      ++end;
    }
    DrawBatch batch;
    batch.texture = first.texture;
    batch.blend = first.blend;
    if (first.clip >= 0) batch.clip = pass.clips[first.clip];
    if (within) {
      batch.clip = batch.clip ? batch.clip->intersection(*within) : *within;
      if (batch.clip->size.width <= 0) {  // wholly outside the box
        i = end;
        continue;
      }
    }
    // A single command is passed on as spans into the pass; several are first copied together,
    // with their indices moved on by the vertices before them.
    if (end == i + 1) {
      batch.vertices = vertices(i);
      batch.indices = indices(i);
      batch.quads = first.quadsOnly;
    } else {
      batchVertices_.clear();
      batchIndices_.clear();
      batch.quads = true;
      for (size_t k = i; k < end; ++k) {
        const Command& c = commands[order_[k]];
        batch.quads = batch.quads && c.quadsOnly;
        const int base = static_cast<int>(batchVertices_.size());
        for (const int index : indices(k)) batchIndices_.push_back(index + base);
        const std::span<const Vertex> from = vertices(k);
        batchVertices_.insert(batchVertices_.end(), from.begin(), from.end());
      }
      batch.vertices = batchVertices_;
      batch.indices = batchIndices_;
    }
    batch.opaque = drawsOpaque(batch);
    stats_.triangles += static_cast<int>(batch.indices.size() / 3);
    ++stats_.batches;
    if (countFill_) countFill(batch, pass);
    drawBatch(batch);
    i = end;
  }
  stats_.commands += pass.submissions;
  // Zeroed so that flushing the same pass for several boxes counts its submissions once.
  pass.submissions = 0;
}

namespace {

bool textureOpaque(const Texture* texture) { return !texture || texture->isOpaque(); }

bool allOpaque(std::span<const Vertex> vertices) {
  return std::all_of(vertices.begin(), vertices.end(),
                     [](const Vertex& v) { return v.color.a == 255; });
}

// An axis-aligned quad (corners in drawQuad's order, either way round) over all of the target.
bool coversTarget(const Vertex* corners, const Size& target) {
  // The corners run around the quad, so a and c are opposite and give its extent. Either a and d
  // share their x, or, turned by a quarter, a and b do; a quad at another angle is refused even if
  // it is large enough.
  const Vec2 a = corners[0].position, b = corners[1].position, c = corners[2].position,
             d = corners[3].position;
  const bool upright = a.x == d.x && b.x == c.x && a.y == b.y && c.y == d.y;
  const bool sideways = a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y;
  if (!upright && !sideways) return false;
  const float left = std::min(a.x, c.x), right = std::max(a.x, c.x);
  const float bottom = std::min(a.y, c.y), top = std::max(a.y, c.y);
  return left <= 0 && bottom <= 0 && right >= target.width && top >= target.height;
}

}  // namespace

bool Renderer::drawsOpaque(const DrawBatch& batch) {
  return batch.blend == BlendMode::Normal && textureOpaque(batch.texture) &&
         allOpaque(batch.vertices);
}

// Searches from the topmost quad down, so the first hit hides the most. The result is a position
// in order_, not in commands, so order_ must already be sorted. Without a hit or a known target
// size, nothing is skipped and the clear is still needed.
Renderer::Seen Renderer::firstSeen(const Pass& pass) const {
  const Size target = pass.target ? pass.target->getContentSize() : screenPixels();
  if (target.width <= 0 || target.height <= 0) return {};
  for (size_t at = order_.size(); at-- > 0;) {
    const Command& c = pass.commands[order_[at]];
    // A clip that covers the target changes nothing, but is rare: clipped commands are passed.
    if (!c.quadsOnly || c.clip >= 0 || c.blend != BlendMode::Normal || !textureOpaque(c.texture)) {
      continue;
    }
    for (uint32_t quad = c.vertexCount / 4; quad-- > 0;) {
      const Vertex* corners = pass.vertices.data() + c.firstVertex + size_t(quad) * 4;
      if (coversTarget(corners, target) && allOpaque({corners, 4})) return {at, quad, true};
    }
  }
  return {};
}

void Renderer::clearPass(Pass& pass) {
  pass.submissions = 0;
  pass.commands.clear();
  pass.vertices.clear();
  pass.indices.clear();
  pass.clips.clear();
  pass.clipStack.clear();
}

void Renderer::countFill(const DrawBatch& batch, const Pass& pass) {
  const Size target = pass.target ? pass.target->getContentSize() : screenPixels();
  // Without a screen size the screen is taken as unbounded.
  constexpr float kUnbounded = 1e9f;
  // Fill outside the target or the clip is not counted, since no pixel is written there.
  Rect bounds = target.width > 0 ? Rect({0, 0}, target)
                                 : Rect(-kUnbounded, -kUnbounded, 2 * kUnbounded, 2 * kUnbounded);
  if (batch.clip) bounds = bounds.intersection(*batch.clip);
  const double filled = coveredArea(batch.vertices, batch.indices, bounds);
  counters_.pixelsFilled += filled;
  stats_.pixelsFilled += filled;
}

}  // namespace engine
