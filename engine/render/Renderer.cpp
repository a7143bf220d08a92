/*
 * Queues quads and triangles as commands of the topmost pass, then sorts, merges and hands them to
 * the backend when that pass is flushed. Passes form a stack: a render target's pass is flushed at
 * endRenderTarget, ahead of the passes below it, so its pixels are there when their draws sample
 * it. Quads that repeat the previous state skip the command lookup and collect in run_; closeRun
 * settles their counts before a pass is pushed, popped or flushed. Slots of passes_ are reused, so
 * flush empties a pass but leaves its memory allocated.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

// The quad that opened the run is already counted, so only the ones after it are added: ten
// sprites in one run leave nine here, 36 vertices and 54 indices. This has to happen before depth_
// changes, because the counts go to the topmost pass's last command. Indices are counted but not
// stored, as a run exists only on a quadsOnly command.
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

Renderer::Pass& Renderer::pushPass(Texture* target, std::optional<Color4B> clear) {
  closeRun();
  // Growing passes_ can move every pass, so a Pass reference obtained earlier must not be used
  // after this call.
  if (depth_ == passes_.size()) passes_.emplace_back();
  Pass& pass = passes_[depth_++];
  pass.target = target;
  pass.clear = clear;
  return pass;
}

Renderer::Pass& Renderer::currentPass() {
  closeRun();
  if (depth_ == 0) pushPass(nullptr, std::nullopt);
  return passes_[depth_ - 1];
}

RefPtr<Texture> Renderer::createBlankTexture(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::error("renderer: refused a %dx%d texture", width, height);
    return nullptr;
  }
  // The bytes start at zero, which is fully transparent. Both sides are widened before multiplying
  // so that a large size does not overflow int.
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

void Renderer::endFrame() {
  if (depth_ > 1) {
    Log::error("renderer: frame ended inside %zu unfinished render target(s)", depth_ - 1);
    while (depth_ > 1) endRenderTarget();
  }
  flush(currentPass());
  depth_ = 0;
  present();
  lastStats_ = stats_;
}

void Renderer::beginRenderTarget(Texture* target, std::optional<Color4B> clear) {
  // A bad target is logged but still pushed, so that the matching endRenderTarget pops this pass
  // and not an outer one; it then drops the queued commands without drawing them.
  if (!target || !target->isRenderTarget()) {
    Log::error("renderer: beginRenderTarget on a texture that is not a render target");
  }
  // Without a pass in slot 0 the target would land there, and endRenderTarget refuses to pop at a
  // depth below 2.
  currentPass();  // the screen pass exists below every target pass
  pushPass(target, clear);
}

void Renderer::endRenderTarget() {
  if (depth_ < 2) {
    Log::error("renderer: endRenderTarget without beginRenderTarget");
    return;
  }
  closeRun();
  Pass& pass = passes_[depth_ - 1];
  if (pass.target && pass.target->isRenderTarget()) flush(pass);
  pass.commands.clear();
  pass.submissions = 0;
  --depth_;
}

namespace {

constexpr int kQuadPattern[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

Renderer::Command& Renderer::commandFor(Pass& pass, const Texture* texture, BlendMode blend,
                                        bool quads) {
  ++pass.submissions;
  // Clips compare by index, not by rectangle: pushing an equal rect a second time still starts a
  // new command.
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
  // Comes before grow, because a new command takes the current number of queued vertices as its
  // firstVertex.
  Command& command = commandFor(pass, texture, blend, false);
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
  // A command that other triangles have joined stores its indices, so the quad writes its own six
  // and opens no run.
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
    // Rounded down to whole quads, since appendQuad tests only next != end and would step over an
    // uneven end. A first quad grows the empty room to 260 vertices and uses 4, leaving 256, or 64
    // more quads. The run records no clip because pushClip and popClip close it through
    // currentPass.
    const size_t room = (pass.vertices.room.size() - pass.vertices.used) / 4 * 4;
    run_ = {next, next, next + room, texture, blend, globalZ_};
  }
  return at;
}

std::span<const int> Renderer::quadIndices(uint32_t quads) {
  const size_t wanted = size_t(quads) * 6;
  // Extends the cached pattern only as far as needed: entry 7 is kQuadPattern[1] + 1 * 4 = 5.
  // Growth can move the data, so a span returned earlier may dangle.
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
  if (!pass.clipStack.empty()) clip = pass.clips[pass.clipStack.back()].intersection(rect);
  // The rectangle stays in clips after popClip, as queued commands refer to it by index until the
  // flush.
  pass.clips.push_back(clip);
  pass.clipStack.push_back(static_cast<int>(pass.clips.size()) - 1);
}

void Renderer::popClip() {
  Pass& pass = currentPass();
  if (pass.clipStack.empty()) {
    Log::error("renderer: popClip without pushClip");
    return;
  }
  pass.clipStack.pop_back();
}

void Renderer::flush(Pass& pass) {
  closeRun();
  // Runs even when nothing was queued, so an empty pass still gets its clear.
  bindTarget(pass.target, pass.clear);
  const auto& commands = pass.commands;
  order_.resize(commands.size());
  std::iota(order_.begin(), order_.end(), 0u);
  const bool layered = std::any_of(commands.begin(), commands.end(),
                                   [](const Command& c) { return c.globalZ != 0; });
  if (layered) {
    // Only the order is sorted; the commands stay in place. Stability keeps equal depths in
    // submission order.
    std::stable_sort(order_.begin(), order_.end(), [&](uint32_t l, uint32_t r) {
      return commands[l].globalZ < commands[r].globalZ;
    });
  }

  size_t i = 0;
  while (i < order_.size()) {
    const Command& first = commands[order_[i]];
    size_t end = i + 1;
    while (end < order_.size()) {
      const Command& next = commands[order_[end]];
      if (next.texture != first.texture || next.blend != first.blend || next.clip != first.clip) {
        break;
      }
      ++end;
    }
    DrawBatch batch;
    batch.texture = first.texture;
    batch.blend = first.blend;
    if (first.clip >= 0) batch.clip = pass.clips[first.clip];
    // A lone command is passed as spans into the pass's own storage; only commands brought
    // together by the sort, or otherwise left unjoined, are copied.
    if (end == i + 1) {
      batch.vertices = {pass.vertices.data() + first.firstVertex, first.vertexCount};
      batch.indices = commandIndices(pass, first);
      batch.quads = first.quadsOnly;
    } else {
      batchVertices_.clear();
      batchIndices_.clear();
      batch.quads = true;
      for (size_t k = i; k < end; ++k) {
        const Command& c = commands[order_[k]];
        // Quads after quads keep the pattern, because each base is a multiple of 4: after one quad
        // the next indices are 4, 5, 6, 4, 6, 7.
        batch.quads = batch.quads && c.quadsOnly;
        const int base = static_cast<int>(batchVertices_.size());
        for (const int index : commandIndices(pass, c)) batchIndices_.push_back(index + base);
        const Vertex* from = pass.vertices.data() + c.firstVertex;
        batchVertices_.insert(batchVertices_.end(), from, from + c.vertexCount);
      }
      batch.vertices = batchVertices_;
      batch.indices = batchIndices_;
    }
    stats_.triangles += static_cast<int>(batch.indices.size() / 3);
    ++stats_.batches;
    drawBatch(batch);
    i = end;
  }
  stats_.commands += pass.submissions;

  pass.submissions = 0;
  pass.commands.clear();
  pass.vertices.clear();
  pass.indices.clear();
  pass.clips.clear();
  pass.clipStack.clear();
}

}  // namespace engine
