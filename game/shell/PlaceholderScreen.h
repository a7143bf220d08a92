#pragma once
// A plain stand-in for a screen that is not built yet: its background, a caption, a row of
// picture buttons that lead to other routes, and a back key that leads to one. It shows that the
// app runs and keeps every route reachable; each real screen replaces its stand-in.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace game {

using Route = void (*)();

struct PlaceholderLink {
  std::string picture;  // the button's picture (asset name)
  std::string caption;  // written under the button
  Route route = nullptr;
};

struct PlaceholderDesc {
  std::string name;        // the screen it stands in for, written on screen and in the log
  std::string background;  // full-screen picture, stretched to the visible area
  std::string caption;
  std::vector<PlaceholderLink> links;
  Route backRoute = nullptr;  // the back key; none: the key does nothing
};

class PlaceholderScreen : public engine::Layer {
 public:
  static engine::RefPtr<PlaceholderScreen> create(const PlaceholderDesc& desc);
  static engine::RefPtr<engine::Scene> createScene(const PlaceholderDesc& desc);
  using engine::Layer::init;
  bool init(const PlaceholderDesc& desc);
  std::string className() const override { return "PlaceholderScreen"; }

  const std::string& screenName() const { return desc_.name; }

 private:
  void addCaption(const std::string& text, float x, float y, float size);
  void addLinks();

  PlaceholderDesc desc_;
};

}  // namespace game
