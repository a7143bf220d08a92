/*
 * Holds the process-wide JNI state between load and unload: the JavaVM pointer and one host port,
 * kept in file-level variables that the two exported functions at the end reach through
 * JniLibrary. When the loading thread gets no JNI environment, loading fails before any of that
 * state is touched.
 */
#include "app/android/JniLibrary.h"

#include <atomic>
#include <memory>

#include "app/android/JniEnvScope.h"
#include "app/android/JniHostPort.h"
#include "app/android/NativeEntryPoints.h"
#include "engine/base/Log.h"
#include "engine/services/Installed.h"
#include "game/config/BuildConfig.h"
#include "game/shell/GameState.h"

namespace app {

namespace {
// Atomic, so vm() can be called from one thread while a load or unload writes the pointer on
// another.
std::atomic<JavaVM*> cachedVm{nullptr};
std::unique_ptr<JniHostPort> hostPort;
engine::Installed<engine::HostPort> installedPort;
}  // namespace

jint JniLibrary::onLoad(JavaVM* vm) {
  JniEnvScope scope(vm);
  JNIEnv* env = scope.env();
  if (!env) {
    engine::Log::error("JNI_OnLoad: no JNI environment");
    return JNI_ERR;
  }
  cachedVm = vm;
  const std::string& activityClass = game::gameState().AppActivityClassName;
  NativeEntryPoints::registerAll(env, activityClass, game::config::kFeedbackClassName);
  // A second load without an unload replaces the port: the old one is out before it goes.
  installedPort.reset();
  hostPort = std::make_unique<JniHostPort>(vm, activityClass);
  installedPort.install(*hostPort);
  return JNI_VERSION_1_6;
}

void JniLibrary::onUnload() {
  // Uninstalled before the port is destroyed, as in onLoad.
  installedPort.reset();
  hostPort.reset();
  cachedVm = nullptr;
}

JavaVM* JniLibrary::vm() { return cachedVm; }

}  // namespace app

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  return app::JniLibrary::onLoad(vm);
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
  app::JniLibrary::onUnload();
}
