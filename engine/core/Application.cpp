/*
 * Remembers the newest application for getInstance(); a destructor clears the pointer only while
 * it still names its own object.
 */
#include "engine/core/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* current = nullptr;
}  // namespace

Application::Application() {
  if (current) Log::warning("Application: a second application replaces the first");
  current = this;
}

Application::~Application() {
  if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

}  // namespace engine
