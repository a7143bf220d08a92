/*
 * Keeps one view factory and one set of surface attributes for the whole process, and combines
 * them whenever a view is created.
 */
#include "engine/core/View.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

// A function-local static is built on first use, so a factory can be installed even during static
// initialisation.
View::Factory& factory() {
  static View::Factory installed;
  return installed;
}

SurfaceAttributes& requested() {
  static SurfaceAttributes attributes;
  return attributes;
}

}  // namespace

void View::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<View> View::create(ViewDesc desc) {
  if (!factory()) {
    Log::error("View: no backend installed a view factory; cannot create \"%s\"",
               desc.title.c_str());
    return nullptr;
  }
  // Replaces whatever surface the caller put in the description.
  desc.surface = requested();
  std::unique_ptr<View> view = factory()(desc);
  if (!view) Log::error("View: the backend could not create \"%s\"", desc.title.c_str());
  return view;
}

std::unique_ptr<View> View::create(const std::string& title) {
  ViewDesc desc;
  desc.title = title;
  return create(std::move(desc));
}

void View::setSurfaceAttributes(const SurfaceAttributes& attributes) { requested() = attributes; }

}  // namespace engine
