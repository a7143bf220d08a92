#pragma once
// The base of the game's application object. The front-end constructs the one application, calls
// initGLContextAttrs() before it creates the view, then applicationDidFinishLaunching(), and the
// two lifecycle hooks when the app goes to the background and comes back.
namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The application alive now, or null.
  static Application* getInstance();

  // Sets the surface attributes of the view to come (View::setSurfaceAttributes).
  virtual void initGLContextAttrs() {}
  // Builds the first scene; false stops the front-end.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
