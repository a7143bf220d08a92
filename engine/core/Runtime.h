#pragma once
// The machinery every node reaches while it lives: the scheduler, the action manager, the event
// dispatcher, file access, the texture cache, the renderer and the visible size. It sits below the
// scenes so that nodes need not know the Director, which owns the scenes and drives the frame loop
// over this machinery from above.
//
// Created on first use; Director::destroyInstance() ends it after the scenes, so that nodes
// released with a scene still find it to unhook from.
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Size.h"
#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Renderer;

class Runtime {
 public:
  static Runtime* getInstance();
  // The runtime if one exists, without creating it; null while it is being torn down.
  static Runtime* peekInstance();
  static void destroyInstance();

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actionManager_; }
  EventDispatcher& getEventDispatcher() { return eventDispatcher_; }
  TextureCache& getTextureCache() { return textureCache_; }
  FileUtils& getFileUtils() { return fileUtils_; }

  // Not owned: the backend keeps the renderer alive while it is set, and sets null before it goes.
  // A change empties the texture cache (nodes keep the textures they hold).
  void setRenderer(Renderer* renderer);
  Renderer* getRenderer() const { return renderer_; }

  // Pixels of the window; the design space is mapped by the game itself.
  Size getVisibleSize() const { return visibleSize_; }
  void setVisibleSize(const Size& size) { visibleSize_ = size; }

 private:
  Runtime();
  ~Runtime();

  Scheduler scheduler_;
  ActionManager actionManager_;
  EventDispatcher eventDispatcher_;
  FileUtils fileUtils_;
  TextureCache textureCache_;
  Renderer* renderer_ = nullptr;
  Size visibleSize_{1024, 768};
};

}  // namespace engine
