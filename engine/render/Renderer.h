#pragma once
// The backend-neutral renderer. Nodes submit coloured, textured triangles while the scene is
// visited; the renderer keeps them in a per-target queue, orders the queue by global z (stable, so
// equal depths keep visiting order), merges neighbours that share texture, blend mode and clip
// into batches, and hands the batches to the backend at the end of the pass.
//
//   beginFrame(clear) ... scene->visit(renderer) ... endFrame()       // one screen frame
//   beginRenderTarget(tex, clear) ... node->visit(renderer) ... endRenderTarget()   // nested
//
// A screen frame whose queue is the last presented frame's again (the same clear colour, commands,
// vertices, clips and screen size, and every texture with the content it had then) is neither
// drawn nor presented: the screen shows it already. Whatever changes what a frame shows (a node
// moved, tinted, added or re-ordered, an action, particle or skeleton step, a picture that
// arrived or was drawn into) changes the queue, so nothing has to report its changes, and a
// screen at rest costs its visit only. Render targets are always drawn.
//
// A frame that changes only part of the screen (FrameDamage) is drawn within that part only,
// so that a twinkle or a pulsing button costs its own pixels, not every layer of the screen
// again. Where the screen keeps its pixels between frames and the backend can put part of a
// frame on display, the part is drawn on the screen and only it is put on display. Otherwise,
// where the backend can draw into textures, it is drawn into a kept copy of the screen, which is
// then put on the screen whole (one plain copy), unless most of the screen changed: then the
// frame is drawn straight on the screen, as every frame is where neither works.
//
// Backends (SDL, null) implement the resource calls and the three protected hooks.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Image.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture;

struct FrameStats {
  int triangles = 0;
  int commands = 0;         // submissions (a sprite is one)
  int batches = 0;          // backend draw calls after merging
  double pixelsFilled = 0;  // while fill is counted (FrameCounters)
};

// Since the renderer was made.
struct FrameCounters {
  uint64_t presented = 0;  // screen frames drawn and presented
  uint64_t unchanged = 0;  // screen frames left out: the screen showed them already
  // Pixels covered by the triangles drawn (screen and render targets, inside the target and its
  // clip), counted while setCountFill is on: the fill the rasteriser is asked for.
  double pixelsFilled = 0;
};

class Renderer {
 public:
  virtual ~Renderer();

  // A texture holding the image's pixels; null with a log line when the backend refuses.
  virtual RefPtr<Texture> createTexture(const Image& image) = 0;
  // A texture of that size whose pixels come later through updateTexture (transparent or
  // undefined until then); null with a log line when the backend refuses.
  virtual RefPtr<Texture> createBlankTexture(int width, int height);
  // Replaces the pixels (and size) of a texture made by createTexture.
  virtual bool updateTexture(Texture& texture, const Image& image) = 0;
  // The same with pixels the caller gives up: a renderer that keeps textures in memory takes
  // them over rather than copying them (a screen's worth of pictures is tens of megabytes).
  virtual bool adoptTexturePixels(Texture& texture, Image&& image) {
    return updateTexture(texture, image);
  }
  // A transparent texture that can be drawn into; null with a log line on failure.
  virtual RefPtr<Texture> createRenderTarget(int width, int height) = 0;
  // The pixels of a render target, or of the last presented screen frame when target is null.
  virtual std::optional<Image> readPixels(const Texture* target) = 0;

  void beginFrame(Color4B clear);
  // Draws the queued screen commands and presents them.
  void endFrame();
  // Draws go into target until endRenderTarget; clear: fill first, none: draw over the content.
  void beginRenderTarget(Texture* target, std::optional<Color4B> clear);
  void endRenderTarget();

  // Queues triangles for the current target at the current global z and clip.
  void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, BlendMode blend);
  // Corners in order bottom-left, bottom-right, top-right, top-left.
  void drawQuad(const Texture* texture, const Vertex (&corners)[4], BlendMode blend);
  // Room for one quad's four corners, in drawQuad's order, queued like drawQuad; the caller fills
  // them before the next call on the renderer. Sprites write straight into the queue this way.
  // Inline for the usual case, a quad joining the quads before it (every sprite pays it): the
  // quads of the open run only move its end; the counts follow when the run closes.
  Vertex* appendQuad(const Texture* texture, BlendMode blend) {
    if (run_.next != run_.end && texture == run_.texture && blend == run_.blend &&
        globalZ_ == run_.globalZ) {
      Vertex* at = run_.next;
      run_.next += 4;
      return at;
    }
    return appendQuadCommand(texture, blend);
  }

  // Later draws are clipped to rect (scene space), intersected with the enclosing clip.
  void pushClip(const Rect& rect);
  void popClip();

  // Nodes set their global z before drawing; higher draws later (above).
  void setGlobalZ(float z) { globalZ_ = z; }
  float globalZ() const { return globalZ_; }

  // Counts of the last presented screen frame (render target passes included).
  const FrameStats& lastFrameStats() const { return lastStats_; }
  const FrameCounters& counters() const { return counters_; }
  // Off at first: the area of every triangle costs about what queuing it does.
  void setCountFill(bool count) { countFill_ = count; }

  // On at first. Off: every screen frame is drawn whole and presented.
  void setSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
  // The next screen frame is drawn and presented whatever it holds (the window lost its pixels).
  void invalidateFrame() { shown_.valid = false; }
  void setDisplayStats(bool show) { displayStats_ = show; }
  bool isDisplayStats() const { return displayStats_; }

 protected:
  // Start drawing into target (null: the screen), filled with clear when given.
  virtual void bindTarget(Texture* target, std::optional<Color4B> clear) = 0;
  virtual void drawBatch(const DrawBatch& batch) = 0;
  // The screen frame is complete.
  virtual void present() = 0;
  // Whether the screen keeps every pixel drawn into it from one frame to the next and the
  // backend can put part of a frame on display (presentParts).
  virtual bool keepsScreenPixels() const { return false; }
  // The screen frame is complete, drawn this time within the boxes only (none: nothing
  // changed): only they need to be put on display.
  virtual void presentParts(std::span<const Rect> boxes);
  // Whether the screen still shows the last frame presented, with whatever the backend keeps of
  // it (screenshots): a frame the same as that one is then left out.
  virtual bool showsLastFrame() const { return true; }
  // The screen's size in pixels; empty when it has none (fill is then counted unclipped).
  virtual Size screenPixels() const { return {}; }
  // Whether screen frames may go through a kept copy of the screen (render targets work and
  // screen frames are really drawn).
  virtual bool drawsThroughCopies() const { return false; }
  // A render target for the copy of the screen. It is only ever drawn pixel for pixel, so a
  // backend may sample it without filtering, which some rasterisers do much faster.
  virtual RefPtr<Texture> createScreenCopy(int width, int height);

 private:
  using Command = DrawCommand;
  // A pass's vertices. The vector is room only and `used` counts the queued ones, so that queuing
  // a quad constructs nothing; the room is kept between frames.
  struct VertexQueue {
    std::vector<Vertex> room;
    size_t used = 0;

    // count more vertices at the end, left for the caller to fill.
    Vertex* grow(size_t count) {
      if (used + count > room.size()) room.resize(std::max(room.size() * 2, used + count + 256));
      Vertex* at = room.data() + used;
      used += count;
      return at;
    }
    const Vertex* data() const { return room.data(); }
    size_t size() const { return used; }
    void clear() { used = 0; }
  };
  struct Pass {
    Texture* target = nullptr;
    std::optional<Color4B> clear;
    std::vector<Command> commands;
    int submissions = 0;  // draw calls of nodes, before joining
    VertexQueue vertices;
    std::vector<int> indices;
    std::vector<Rect> clips;
    std::vector<int> clipStack;
  };

  // What the last presented screen frame was made of (the screen pass's lists, swapped in after
  // the frame was drawn, so that keeping them copies nothing).
  struct ShownFrame {
    bool valid = false;
    std::optional<Color4B> clear;
    Size screen;
    std::vector<Command> commands;
    std::vector<uint64_t> contentVersions;  // of each command's texture (0: untextured)
    VertexQueue vertices;
    std::vector<int> indices;
    std::vector<Rect> clips;
  };

  // Quads that join the last command of the current pass, written into its room without being
  // counted yet. Every other use of the passes closes the run first (closeRun).
  struct QuadRun {
    Vertex* begin = nullptr;
    Vertex* next = nullptr;  // == end: no run, or no room left
    Vertex* end = nullptr;
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    float globalZ = 0;
  };

  // Counts the open run's quads into its pass and command, and ends it.
  void closeRun();
  // The passes below go through it, so that no count is read or changed with a run open.
  Pass& currentPass();
  Pass& pushPass(Texture* target, std::optional<Color4B> clear);
  static int currentClip(const Pass& pass) {
    return pass.clipStack.empty() ? -1 : pass.clipStack.back();
  }
  // Out of line even under link-time optimisation: inlined, it made every appendQuad save and
  // restore registers that only this path uses.
  [[gnu::noinline]] Vertex* appendQuadCommand(const Texture* texture, BlendMode blend);
  // The command that the next draw of texture/blend joins: the last one, or a new one.
  Command& commandFor(Pass& pass, const Texture* texture, BlendMode blend, bool quads);
  // The indices of `quads` quads in a row, counting from 0.
  std::span<const int> quadIndices(uint32_t quads);
  // A command's indices, counting from its first vertex.
  std::span<const int> commandIndices(const Pass& pass, const Command& command);
  // Where a pass's drawing starts: a quad of command order_[order], or the first command.
  struct Seen {
    size_t order = 0;
    uint32_t quad = 0;
    bool hidesClear = false;  // a quad hides the whole target, and with it the clear colour
  };
  // After its sort, the last quad that is opaque and covers the whole target: what comes
  // before it is hidden.
  Seen firstSeen(const Pass& pass) const;
  // Every pixel of the batch is drawn at full opacity in the normal mode.
  static bool drawsOpaque(const DrawBatch& batch);
  // Draws the pass's batches; within a box, only the box is cleared and drawn.
  void flush(Pass& pass, const Rect* within = nullptr);
  // Draws and presents the screen frame, only where it changed when that is possible.
  void drawScreen(Pass& screen, const FrameDamage& damage);
  // The changed part of the screen frame drawn into the copy of the screen, and the copy put on
  // the screen; false when the copy cannot be made.
  bool drawThroughCopy(Pass& screen, const FrameDamage& damage);
  // One quad of the texture's whole picture (or of plain colour) over box, blended or not.
  void drawBox(const Texture* texture, const Rect& box, Color4B color, bool opaque,
               const Pass& pass);
  // What a pass or the shown frame queued.
  QueuedFrame queued(const Pass& pass, std::span<const uint64_t> versions) const;
  QueuedFrame queued(const ShownFrame& shown) const;
  // Empties the pass's lists, keeping their room.
  static void clearPass(Pass& pass);
  // The screen pass becomes shown_; the pass takes shown_'s old lists, emptied.
  void keepShown(Pass& screen);
  void countFill(const DrawBatch& batch, const Pass& pass);

  QuadRun run_;
  std::vector<Pass> passes_;  // [0] the screen, then nested render targets
  size_t depth_ = 0;          // passes_ in use; kept allocated between frames
  float globalZ_ = 0;
  FrameStats stats_, lastStats_;
  FrameCounters counters_;
  ShownFrame shown_;
  std::vector<uint64_t> contentVersions_;  // of the screen pass's commands' textures
  RefPtr<Texture> screenCopy_;
  // Where shown_'s pixels are kept for the next frame to draw over.
  enum class Kept { Nowhere, OnScreen, InCopy };
  Kept kept_ = Kept::Nowhere;
  bool skipUnchanged_ = true;
  bool countFill_ = false;
  std::vector<Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  std::vector<uint32_t> order_;
  std::vector<int> quadPattern_;
  bool displayStats_ = false;
};

}  // namespace engine
