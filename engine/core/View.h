#pragma once
// The window (or the off-screen surface) the game is drawn into. The backend installs a factory
// at start-up; the application asks for its view through View::create.
//
//   View::setSurfaceAttributes(SurfaceAttributes{});     // in Application::initGLContextAttrs
//   Director::getInstance()->setView(View::create("Numbers"));
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Size.h"

namespace engine {

// Bits per channel of the drawing surface, as the application asks for them.
struct SurfaceAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8;
  int depth = 24, stencil = 8;
  int multisampling = 0;
  bool operator==(const SurfaceAttributes&) const = default;
};

struct ViewDesc {
  std::string title;
  Size frameSize{1024, 768};
  SurfaceAttributes surface;
};

class View {
 public:
  using Factory = std::function<std::unique_ptr<View>(const ViewDesc& desc)>;

  virtual ~View() = default;
  virtual Size getFrameSize() const = 0;
  virtual const std::string& getTitle() const = 0;
  virtual SurfaceAttributes getSurfaceAttributes() const = 0;

  // Installed by the backend; an empty factory uninstalls.
  static void setFactory(Factory factory);
  // A view made by the installed factory with the stored surface attributes, or null with a log
  // line when no backend installed one (or it failed).
  static std::unique_ptr<View> create(ViewDesc desc);
  static std::unique_ptr<View> create(const std::string& title);

  // What the next create() asks for.
  static void setSurfaceAttributes(const SurfaceAttributes& attributes);
};

}  // namespace engine
