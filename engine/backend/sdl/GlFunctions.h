#pragma once
// The OpenGL functions GlRenderer calls, looked up through SDL_GL_GetProcAddress for the current
// context: OpenGL 2.1 with framebuffer objects (core in 3.0, or the ARB or EXT extension), which
// is also the OpenGL ES 2 set. Nothing links against libGL.
#define GL_GLEXT_PROTOTYPES
#include <SDL_opengl.h>
#undef GL_GLEXT_PROTOTYPES

#include <string>

namespace engine {

#define NUMBERS_GL_CORE_FUNCTIONS(X) \
  X(AttachShader)                    \
  X(BindAttribLocation)              \
  X(BindBuffer)                      \
  X(BindTexture)                     \
  X(BlendFuncSeparate)               \
  X(BufferData)                      \
  X(Clear)                           \
  X(ClearColor)                      \
  X(CompileShader)                   \
  X(CreateProgram)                   \
  X(CreateShader)                    \
  X(DeleteBuffers)                   \
  X(DeleteProgram)                   \
  X(DeleteShader)                    \
  X(DeleteTextures)                  \
  X(Disable)                         \
  X(DrawElements)                    \
  X(Enable)                          \
  X(EnableVertexAttribArray)         \
  X(Finish)                          \
  X(GenBuffers)                      \
  X(GenTextures)                     \
  X(GetError)                        \
  X(GetProgramInfoLog)               \
  X(GetProgramiv)                    \
  X(GetShaderInfoLog)                \
  X(GetShaderiv)                     \
  X(GetString)                       \
  X(GetUniformLocation)              \
  X(LinkProgram)                     \
  X(PixelStorei)                     \
  X(ReadPixels)                      \
  X(Scissor)                         \
  X(ShaderSource)                    \
  X(TexImage2D)                      \
  X(TexParameteri)                   \
  X(TexSubImage2D)                   \
  X(Uniform1i)                       \
  X(Uniform4f)                       \
  X(UseProgram)                      \
  X(VertexAttribPointer)             \
  X(Viewport)

// Under these names in GL 3.0, ES 2 and ARB_framebuffer_object, with an EXT suffix in
// EXT_framebuffer_object.
#define NUMBERS_GL_FRAMEBUFFER_FUNCTIONS(X) \
  X(BindFramebuffer)                        \
  X(CheckFramebufferStatus)                 \
  X(DeleteFramebuffers)                     \
  X(FramebufferTexture2D)                   \
  X(GenFramebuffers)

struct GlFunctions {
#define NUMBERS_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
  NUMBERS_GL_CORE_FUNCTIONS(NUMBERS_GL_MEMBER)
  NUMBERS_GL_FRAMEBUFFER_FUNCTIONS(NUMBERS_GL_MEMBER)
#undef NUMBERS_GL_MEMBER

  // Fills the table from the current context; on failure, why (the first function missing, or
  // no framebuffer objects), and the table is not to be used.
  bool load(std::string& why);
};

}  // namespace engine
