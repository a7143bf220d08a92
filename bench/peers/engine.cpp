// Our engine: one sprite node per ball with a move and a turn action, in a scene of the director,
// drawn by the SDL backend into a window. MODE "sdl" draws through SDL's renderer, anything else
// through our GL renderer.
#include <SDL.h>

#include <string_view>

#include "Scene.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

int main(int argc, char** argv) {
  using namespace engine;
  const peers::Args args = peers::parseArgs(argc, argv);
  Log::setEcho(false);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  const bool sdl = std::string_view(args.mode) == "sdl";
  auto window =
      SdlWindow::create({.title = "peer engine",
                         .width = peers::kWidth,
                         .height = peers::kHeight,
                         .renderer = sdl ? WindowRendererKind::Sdl : WindowRendererKind::Gl});
  if (!window) return 1;
  window->renderer().setKeepFrames(false);
  Director& director = *Director::getInstance();
  director.setRenderer(&window->renderer());
  director.setVisibleSize({peers::kWidth, peers::kHeight});
  RefPtr<Texture> texture =
      window->renderer().createTexture({peers::kSide, peers::kSide, peers::ballPixels()});
  RefPtr<Scene> scene = Scene::create();
  for (int i = 0; i < args.count; ++i) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(peers::startX(i), peers::startY(i));
    sprite->setRotation(peers::angleAt(i, 0));
    sprite->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(1, {peers::kTravel, 0}), MoveBy::create(1, {-peers::kTravel, 0}))));
    sprite->runAction(RepeatForever::create(RotateBy::create(1, peers::kTurnPerSecond)));
    scene->addChild(sprite);
  }
  director.runWithScene(scene);
  peers::measure(args, [&](double) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
    }
    director.mainLoop(peers::kFrame);
  });
  scene = nullptr;
  texture = nullptr;
  Director::destroyInstance();
  return 0;
}
