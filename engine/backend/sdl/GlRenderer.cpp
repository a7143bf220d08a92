/*
 * Draws batches of triangles with OpenGL or OpenGL ES into an SDL window or into textures. create
 * makes the context, loads the functions and calls setUp, which builds the one shader program and
 * the buffers used from then on. bindTarget sets framebuffer, viewport and projection, drawBatch
 * draws into that target, and present or presentParts ends the frame through showFrame. The bound
 * texture, framebuffer, blending, scissor box and index buffer are mirrored in members so that
 * repeated GL calls can be skipped; code that changes such a state must update its mirror too.
 */
#include "engine/backend/sdl/GlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/backend/sdl/GlTexture.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// The vertex and fragment shaders after their #version line: GLSL 1.20 and GLSL ES 1.00 alike.
constexpr const char* kVertexShader = R"(
uniform vec4 u_projection;  // xy: scale, zw: offset, scene pixels to clip space
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

constexpr const char* kFragmentShader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// The values 0, 1 and 2 serve as attribute locations, both when setUp names them for the linker
// and when it sets the pointers.
enum Attribute : GLuint { kPosition, kColor, kTexCoord };

}  // namespace

// Returns null and fills why on failure. Until the renderer object exists, each early return has
// to delete the context itself.
std::unique_ptr<GlRenderer> GlRenderer::create(SDL_Window* window, const GlRendererDesc& desc,
                                               std::string& why) {
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    why = std::string("no GL context: ") + SDL_GetError();
    return nullptr;
  }
  GlFunctions gl;
  if (!gl.load(why)) {
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
  // ES contexts begin their version string with these nine characters; desktop ones begin with the
  // number.
  const bool gles = std::strncmp(version, "OpenGL ES", 9) == 0;
  // Quad batches of more than 16,384 sprites need 32-bit indices.
  if (gles && !SDL_GL_ExtensionSupported("GL_OES_element_index_uint")) {
    why = "no 32-bit indices (GL_OES_element_index_uint)";
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  // The SDL hint wins when it is set; desc.vsync is only the default.
  const bool vsync = SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, desc.vsync ? SDL_TRUE : SDL_FALSE);
  // Where the display has no vsync (virtual displays), the program paces its frames itself.
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) {
    Log::info("renderer: no vsync: %s", SDL_GetError());
  }
  // From here the renderer owns the context: if setUp fails, the destructor releases it along with
  // whatever was already made.
  std::unique_ptr<GlRenderer> renderer(
      new GlRenderer(window, context, gl, gles ? "gles" : "gl", desc.finishFrames));
  if (!renderer->setUp(gles, why)) return nullptr;
  // Partial copies are used only when swaps do not wait for the display. The size is remembered
  // because showFrame gives up partial copies once the window differs from it.
  if (desc.presentChangedParts && SDL_GL_GetSwapInterval() == 0) {
    renderer->subBuffer_ = GlxSubBuffer::forCurrentContext();
    renderer->subBufferSize_ = renderer->outputSize();
    if (renderer->subBuffer_) Log::info("renderer: frames go on display in changed parts");
  }
  Log::info("renderer: GL, %s, %s", version,
            reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)));
  return renderer;
}

GlRenderer::GlRenderer(SDL_Window* window, void* context, const GlFunctions& gl,
                       std::string driverName, bool finishFrames)
    : window_(window),
      context_(context),
      gl_(gl),
      driverName_(std::move(driverName)),
      finishFrames_(finishFrames) {}

// References can keep textures alive longer than the renderer, so their GL objects are deleted
// here and each texture is orphaned. The context must go last, as every delete call before it
// needs it current.
GlRenderer::~GlRenderer() {
  makeCurrent();
  for (GlTexture* texture : textures_) {
    if (texture->name()) gl_.DeleteTextures(1, &texture->name_);
    if (texture->framebuffer()) gl_.DeleteFramebuffers(1, &texture->framebuffer_);
    texture->orphan();
  }
  if (white_) gl_.DeleteTextures(1, &white_);
  const GLuint buffers[] = {vertexBuffer_, indexBuffer_, quadIndexBuffer_};
  // GL ignores names that are 0, so the buffers need no check.
  gl_.DeleteBuffers(3, buffers);
  if (program_) gl_.DeleteProgram(program_);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

namespace {

// Returns the shader, or 0 with the driver's log in why. GL joins the two strings, which puts the
// #version line first, where GLSL demands it, and lets one source serve both dialects.
GLuint compile(const GlFunctions& gl, GLenum kind, bool gles, const char* source,
               std::string& why) {
  const GLuint shader = gl.CreateShader(kind);
  const char* parts[] = {gles ? "#version 100\n" : "#version 120\n", source};
  gl.ShaderSource(shader, 2, parts, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[512] = "";
  gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
  why = std::string("shader refused: ") + log;
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

// Leaves the program, the vertex buffer and the attribute pointers bound for the renderer's whole
// life. On failure it may leave objects behind in members, which the destructor deletes.
bool GlRenderer::setUp(bool gles, std::string& why) {
  const GLuint vertex = compile(gl_, GL_VERTEX_SHADER, gles, kVertexShader, why);
  // Skipped when the vertex shader failed, so that why keeps the first error.
  const GLuint fragment = vertex ? compile(gl_, GL_FRAGMENT_SHADER, gles, kFragmentShader, why) : 0;
  if (!fragment) {
    if (vertex) gl_.DeleteShader(vertex);
    return false;
  }
  program_ = gl_.CreateProgram();
  gl_.AttachShader(program_, vertex);
  gl_.AttachShader(program_, fragment);
  // Locations bound by name take effect at the next link, so these calls must precede LinkProgram.
  gl_.BindAttribLocation(program_, kPosition, "a_position");
  gl_.BindAttribLocation(program_, kColor, "a_color");
  gl_.BindAttribLocation(program_, kTexCoord, "a_texCoord");
  gl_.LinkProgram(program_);
  // Attached shaders are only marked for deletion and live until the program goes.
  gl_.DeleteShader(vertex);
  gl_.DeleteShader(fragment);
  GLint linked = GL_FALSE;
  gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    char log[512] = "";
    gl_.GetProgramInfoLog(program_, sizeof log, nullptr, log);
    why = std::string("shader program refused: ") + log;
    return false;
  }
  // Uniform calls write to the program in use, so this has to come before them.
  gl_.UseProgram(program_);
  projection_ = gl_.GetUniformLocation(program_, "u_projection");
  // The sampler reads texture unit 0, the unit that is active by default and that every
  // BindTexture here uses.
  gl_.Uniform1i(gl_.GetUniformLocation(program_, "u_texture"), 0);

  // The vertex buffer stays bound with the attributes pointing into it: replacing its storage
  // keeps the name, and with it the pointers.
  GLuint buffers[3];
  gl_.GenBuffers(3, buffers);
  vertexBuffer_ = buffers[0], indexBuffer_ = buffers[1], quadIndexBuffer_ = buffers[2];
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // With a vertex buffer bound, GL takes the pointer argument as a byte offset into that buffer.
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  gl_.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, position)));
  // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
  gl_.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, color)));
  gl_.VertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, texCoord)));
  for (GLuint attribute : {kPosition, kColor, kTexCoord}) gl_.EnableVertexAttribArray(attribute);

  // The rows of an Image follow each other without padding.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.Enable(GL_BLEND);
  // Batches without a texture sample this one white pixel, and white times the vertex colour is
  // the colour itself. One shader therefore draws both kinds of batch.
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = newTexture(1, 1, white);
  if (!noErrors("setting up") || !white_) {
    why = "GL errors while setting up";
    return false;
  }
  return true;
}

void GlRenderer::makeCurrent() const {
  // SDL returns at once when the context is current already (one window: always).
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

// Empties GL's error queue, which hands out one error per call, and tells whether it was empty.
// Each what is logged once only, so an error that returns every frame does not flood the log.
// Calling it before an operation keeps older errors from being blamed on that operation.
bool GlRenderer::noErrors(const char* what) {
  bool clean = true;
  for (GLenum error; (error = gl_.GetError()) != GL_NO_ERROR;) {
    clean = false;
    if (reportedErrors_.insert(what).second) {
      Log::error("renderer: GL error 0x%04x %s", unsigned(error), what);
    }
  }
  return clean;
}

Size GlRenderer::outputSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {float(width), float(height)};
}

// Deletes the GL objects of a texture and forgets it, so the destructor does not visit it again.
void GlRenderer::release(GlTexture& texture) {
  makeCurrent();
  if (texture.name()) {
    // GL unbinds a deleted texture and may give its name to a new one. A stale mirror would then
    // make drawBatch skip a bind that it needs.
    if (boundTexture_ == texture.name()) boundTexture_ = 0;
    gl_.DeleteTextures(1, &texture.name_);
  }
  if (texture.framebuffer()) {
    if (framebuffer_ == texture.framebuffer()) bindFramebuffer(0);
    gl_.DeleteFramebuffers(1, &texture.framebuffer_);
  }
  textures_.erase(&texture);
}

// Returns the new name, left bound, or 0 on failure. Null pixels reserve storage with undefined
// contents, which newRenderTarget then clears.
unsigned GlRenderer::newTexture(int width, int height, const uint8_t* pixels, bool filtered) {
  // Clears older errors so that the check below speaks for this texture alone.
  noErrors("before a texture");
  GLuint name = 0;
  gl_.GenTextures(1, &name);
  gl_.BindTexture(GL_TEXTURE_2D, name);
  boundTexture_ = name;
  const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // OpenGL ES 2 can sample textures whose sides are not powers of two only with clamped edges and
  // no mipmaps.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (gl_.GetError() != GL_NO_ERROR) {
    Log::error("renderer: cannot create a %dx%d texture", width, height);
    gl_.DeleteTextures(1, &name);
    boundTexture_ = 0;
    return 0;
  }
  return name;
}

RefPtr<Texture> GlRenderer::createTexture(const Image& image) {
  if (!image.isValid()) {
    Log::error("renderer: refused a texture from a %dx%d image with %zu bytes", image.width,
               image.height, image.rgba.size());
    return nullptr;
  }
  makeCurrent();
  const unsigned name = newTexture(image.width, image.height, image.rgba.data());
  if (!name) return nullptr;
  auto* result = new GlTexture(this, name, 0, image.width, image.height);
  result->notePixels(image);
  // Registered so that the destructor can find its GL objects; release takes it out again.
  textures_.insert(result);
  return RefPtr<Texture>(result);
}

RefPtr<Texture> GlRenderer::createBlankTexture(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::error("renderer: refused a %dx%d texture", width, height);
    return nullptr;
  }
  // Name 0 means that no GL texture exists yet: drawBatch skips it, and the first updateTexture
  // creates it.
  auto* result = new GlTexture(this, 0, 0, width, height);
  textures_.insert(result);
  return RefPtr<Texture>(result);
}

// Fills the existing storage when the size matches, and otherwise puts a new GL texture behind the
// same Texture object, so that holders of it see the change.
bool GlRenderer::updateTexture(Texture& texture, const Image& image) {
  auto* gl = dynamic_cast<GlTexture*>(&texture);
  if (!gl || gl->owner() != this || gl->isRenderTarget() || !image.isValid()) {
    Log::error("renderer: updateTexture refused (foreign texture, render target or bad image)");
    return false;
  }
  gl->notePixels(image);
  makeCurrent();
  if (!gl->name() || image.width != gl->width() || image.height != gl->height()) {
    // The replacement is made before the old texture is deleted, so a failure leaves the old one
    // in use. It is also bound by then, which keeps boundTexture_ correct after the delete.
    const unsigned name = newTexture(image.width, image.height, image.rgba.data());
    if (!name) return false;
    if (gl->name()) gl_.DeleteTextures(1, &gl->name_);
    gl->resize(name, image.width, image.height);
    return true;
  }
  gl_.BindTexture(GL_TEXTURE_2D, gl->name());
  boundTexture_ = gl->name();
  gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.rgba.data());
  return noErrors("filling a texture");
}

RefPtr<Texture> GlRenderer::createRenderTarget(int width, int height) {
  return newRenderTarget(width, height, true);
}

// Differs from createRenderTarget only in sampling the nearest pixel instead of blending
// neighbours.
RefPtr<Texture> GlRenderer::createScreenCopy(int width, int height) {
  return newRenderTarget(width, height, false);
}

// Makes a texture with a framebuffer around it, cleared to transparent. The framebuffer bound
// before is bound again at the end, so a target can be created while another is being drawn.
RefPtr<Texture> GlRenderer::newRenderTarget(int width, int height, bool filtered) {
  if (width <= 0 || height <= 0) {
    Log::error("renderer: refused a %dx%d render target", width, height);
    return nullptr;
  }
  makeCurrent();
  const unsigned name = newTexture(width, height, nullptr, filtered);
  if (!name) return nullptr;
  GLuint framebuffer = 0;
  gl_.GenFramebuffers(1, &framebuffer);
  const unsigned bound = framebuffer_;
  bindFramebuffer(framebuffer);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) {
    // A scissor box left from drawing would limit the clear and leave undefined pixels outside it.
    disableScissor();
    gl_.ClearColor(0, 0, 0, 0);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
  }
  // Done before the failure branch, so the framebuffer deleted there is no longer the bound one.
  bindFramebuffer(bound);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::error("renderer: cannot draw into a %dx%d texture (framebuffer status 0x%04x)", width,
               height, unsigned(status));
    gl_.DeleteFramebuffers(1, &framebuffer);
    gl_.DeleteTextures(1, &name);
    boundTexture_ = 0;
    return nullptr;
  }
  auto* result = new GlTexture(this, name, framebuffer, width, height);
  textures_.insert(result);
  return RefPtr<Texture>(result);
}

// Every framebuffer bind goes through here, which keeps framebuffer_ true.
void GlRenderer::bindFramebuffer(unsigned framebuffer) {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  framebuffer_ = framebuffer;
}

// An empty scissor_ means that the test is off. Resetting it also makes the next clipped batch
// send its box again.
void GlRenderer::disableScissor() {
  if (!scissor_) return;
  gl_.Disable(GL_SCISSOR_TEST);
  scissor_.reset();
}

// Reads through a temporary bind and restores the previous framebuffer, also when reading fails.
// bottomUp turns the rows over for the window, whose first row is the lowest.
std::optional<Image> GlRenderer::readFramebuffer(unsigned framebuffer, int width, int height,
                                                 bool bottomUp) {
  Image image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
  const unsigned bound = framebuffer_;
  bindFramebuffer(framebuffer);
  noErrors("before reading pixels");
  gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  bindFramebuffer(bound);
  if (!noErrors("reading pixels")) return std::nullopt;
  if (bottomUp) {
    // Rows come bottom first; images start at the top.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2
    // stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
      uint8_t* a = image.rgba.data() + size_t(top) * row;
      uint8_t* b = image.rgba.data() + size_t(bottom) * row;
      std::memcpy(swap.data(), a, row);
      std::memcpy(a, b, row);
      std::memcpy(b, swap.data(), row);
    }
  }
  return image;
}

std::optional<Image> GlRenderer::readPixels(const Texture* target) {
  // The screen is answered from the copy that showFrame kept, not from the window, so there is no
  // image unless that frame was kept.
  if (!target) return keptFrame();
  auto* gl = dynamic_cast<const GlTexture*>(target);
  if (!gl || gl->owner() != this || !gl->isRenderTarget()) {
    Log::error("renderer: readPixels needs a render target of this renderer");
    return std::nullopt;
  }
  makeCurrent();
  // A target's rows are drawn top first (see bindTarget).
  return readFramebuffer(gl->framebuffer(), gl->width(), gl->height(), false);
}

// Prepares everything drawBatch relies on: framebuffer, target size, row direction and projection.
// When the target cannot be used, or the screen is not being drawn, discardDraws_ makes drawBatch
// drop its batches until the next bind.
void GlRenderer::bindTarget(Texture* target, std::optional<Color4B> clear) {
  discardDraws_ = false;
  if (!target && !drawsScreen()) {
    discardDraws_ = true;
    return;
  }
  makeCurrent();
  if (!target) {
    bindFramebuffer(0);
    const Size size = outputSize();
    targetWidth_ = int(size.width);
    targetHeight_ = int(size.height);
    targetFlipped_ = false;
  } else {
    auto* gl = dynamic_cast<GlTexture*>(target);
    if (!gl || gl->owner() != this || !gl->isRenderTarget()) {
      Log::error("renderer: cannot draw into a texture that is not a render target of it");
      discardDraws_ = true;
      return;
    }
    bindFramebuffer(gl->framebuffer());
    targetWidth_ = gl->width();
    targetHeight_ = gl->height();
    targetFlipped_ = true;
    // Lets showFrame finish the work of a frame that drew only into targets.
    drewTargets_ = true;
  }
  gl_.Viewport(0, 0, targetWidth_, targetHeight_);
  // Scene pixels to clip space; in a target, scene y up runs down its rows.
  const float sy = (targetFlipped_ ? -2.0f : 2.0f) / float(targetHeight_);
  // On an 800x600 screen, x 0 and 800 map to -1 and 1, and y 0 and 600 likewise. In a target of
  // that size y 0 maps to 1 and y 600 to -1, so the top of the scene lands in row 0.
  gl_.Uniform4f(projection_, 2.0f / float(targetWidth_), sy, -1.0f, targetFlipped_ ? 1.0f : -1.0f);
  if (clear) {
    // GL's clear obeys the scissor box, and the whole target is meant.
    disableScissor();
    gl_.ClearColor(clear->r / 255.0f, clear->g / 255.0f, clear->b / 255.0f, clear->a / 255.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
  }
}

// Binds an index buffer that holds the same two triangles for each quad, so quad batches upload no
// indices. It is rebuilt only when a batch needs more quads than it holds.
void GlRenderer::bindQuadIndices(size_t quads) {
  if (quads > quadCapacity_) {
    // At least doubles, so slowly growing batches cause few rebuilds: from 100, a need for 150
    // gives 200 and a need for 500 gives 500.
    quadCapacity_ = std::max(quads, quadCapacity_ * 2);
    quadPattern_.resize(quadCapacity_ * 6);
    for (size_t quad = 0; quad < quadCapacity_; ++quad) {
      const auto base = unsigned(quad * 4);
      // Corners are numbered around the quad and split along the diagonal from first to third:
      // quad 1 uses 4, 5, 6 and 4, 6, 7.
      const unsigned pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
      std::copy(pattern, pattern + 6, quadPattern_.begin() + std::ptrdiff_t(quad * 6));
    }
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadPattern_.size() * sizeof(unsigned)),
                   quadPattern_.data(), GL_STATIC_DRAW);
    // GL has its own copy now, so the memory is given back.
    quadPattern_.clear();
    quadPattern_.shrink_to_fit();
    boundIndices_ = quadIndexBuffer_;
  }
  if (boundIndices_ != quadIndexBuffer_) {
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    boundIndices_ = quadIndexBuffer_;
  }
}

// Changes only the GL state that differs from the previous batch, then uploads and draws.
// bindTarget must have run first, for the projection and for the target height used in clipping.
void GlRenderer::drawBatch(const DrawBatch& batch) {
  if (discardDraws_ || batch.vertices.empty() || batch.indices.empty()) return;
  GLuint texture = white_;
  if (batch.texture) {
    auto* gl = dynamic_cast<const GlTexture*>(batch.texture);
    if (!gl || gl->owner() != this) {
      // Logged once per renderer, since the same batch may return every frame.
      if (!reportedForeignTexture_) Log::error("renderer: skipped a texture of another renderer");
      reportedForeignTexture_ = true;
      return;
    }
    texture = gl->name();
    if (!texture) return;  // a blank texture whose pixels have not come
  }
  if (texture != boundTexture_) {
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
  }
  // Opaque pixels blended give what they are: without blending the target is not read.
  if (batch.opaque == blending_) {
    // blending_ is the opposite of opaque when the state is right, so equal values mean that it
    // has to flip.
    if (batch.opaque) {
      gl_.Disable(GL_BLEND);
    } else {
      gl_.Enable(GL_BLEND);
    }
    blending_ = !batch.opaque;
  }
  if (batch.blend != blend_) {
    // SDL's factors for SDL_BLENDMODE_BLEND and SDL_BLENDMODE_ADD.
    if (batch.blend == BlendMode::Additive) {
      // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
      gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
      // 0.75.
      gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    blend_ = batch.blend;
  }
  if (batch.clip) {
    // Scene rectangle to the target's pixels, rounded as SdlRenderer rounds it.
    const int left = int(std::lround(batch.clip->getMinX()));
    // Edges are rounded rather than sizes, so neighbouring boxes share an edge without a gap: 10.4
    // to 20.6 becomes 10 to 21, a width of 11.
    const int right = int(std::lround(batch.clip->getMaxX()));
    const int low = int(std::lround(batch.clip->getMinY()));
    const int high = int(std::lround(batch.clip->getMaxY()));
    // A target's rows run top first: with height 100, a clip from y 10 to 30 starts at row 70.
    const int y = targetFlipped_ ? targetHeight_ - high : low;
    // GL rejects a negative width or height; an empty box clips everything away.
    const Scissor scissor{left, y, std::max(0, right - left), std::max(0, high - low)};
    if (!scissor_) gl_.Enable(GL_SCISSOR_TEST);
    if (scissor != scissor_) gl_.Scissor(scissor.x, scissor.y, scissor.width, scissor.height);
    scissor_ = scissor;
  } else {
    disableScissor();
  }

  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertices.size_bytes()), batch.vertices.data(),
                 GL_STREAM_DRAW);
  // For quads the contents of batch.indices are not uploaded, but its size still sets the count
  // drawn below. It must hold six indices for every four vertices: 40 vertices make 10 quads and
  // 60 indices.
  if (batch.quads) {
    bindQuadIndices(batch.vertices.size() / 4);
  } else {
    if (boundIndices_ != indexBuffer_) {
      gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
      boundIndices_ = indexBuffer_;
    }
    // The indices are uploaded as they are and read as GL_UNSIGNED_INT.
    static_assert(sizeof(int) == sizeof(GLuint));
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.indices.size_bytes()),
                   batch.indices.data(), GL_STREAM_DRAW);
  }
  // The null pointer is offset 0 in the bound index buffer.
  gl_.DrawElements(GL_TRIANGLES, GLsizei(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
}

// Ends the frame's drawing. Finish blocks until the GPU has done all its work, so it runs only
// when the renderer was created with finishFrames.
void GlRenderer::finishDrawing() {
  drewTargets_ = false;
  if (!finishFrames_) return;
  makeCurrent();
  gl_.Finish();
}

void GlRenderer::present() { showFrame(std::nullopt); }

void GlRenderer::presentParts(std::span<const Rect> boxes) { showFrame(boxes); }

// No boxes at all means the whole frame, while an empty list copies nothing to the display.
void GlRenderer::showFrame(std::optional<std::span<const Rect>> boxes) {
  // A frame that is not kept leaves nothing to read: a screenshot never gets an older frame.
  setKeptFrame(std::nullopt);
  setScreenShown(drawsScreen());
  if (!drawsScreen()) {
    if (drewTargets_) finishDrawing();
    return;
  }
  makeCurrent();
  const Size size = outputSize();
  // Has to be read before the swap, after which the back buffer's contents are undefined.
  if (keepsFrames()) setKeptFrame(readFramebuffer(0, int(size.width), int(size.height), true));
  if (subBuffer_ && size != subBufferSize_) {
    // Permanent: later frames are swapped whole, even if the window returns to its old size.
    subBuffer_.reset();
    Log::info("renderer: the window changed size, so frames are swapped from now on");
  }
  if (!subBuffer_) {
    // A swap shows the whole back buffer, so the boxes play no part here.
    SDL_GL_SwapWindow(window_);
  } else if (!boxes) {
    subBuffer_->copy(0, 0, int(size.width), int(size.height));
  } else {
    // Boxes are whole pixels of the screen, y up, as GL's window coordinates are.
    for (const Rect& box : *boxes) {
      subBuffer_->copy(int(box.getMinX()), int(box.getMinY()), int(box.size.width),
                       int(box.size.height));
    }
  }
  noErrors("drawing a frame");
  finishDrawing();
}

}  // namespace engine
