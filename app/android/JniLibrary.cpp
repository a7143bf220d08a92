/*
 * Ties the host port's lifetime to the library's: loading stores the JVM, binds the natives and
 * publishes the port, and unloading withdraws it before destroying it. Without an environment,
 * loading stops before any of this and returns JNI_ERR.
 */
#include "app/android/JniLibrary.h"

#include <atomic>
#include <memory>

#include "app/android/JniEnvScope.h"
#include "app/android/JniHostPort.h"
#include "app/android/NativeEntryPoints.h"
#include "engine/base/Log.h"
#include "game/config/BuildConfig.h"
#include "game/shell/GameState.h"

namespace app {

namespace {
std::atomic<JavaVM*> cachedVm{nullptr};
std::unique_ptr<JniHostPort> hostPort;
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
  // Withdrawn first because the assignment below destroys any port from an earlier load, which
  // must not still be current.
  engine::HostPort::setCurrent(nullptr);
  hostPort = std::make_unique<JniHostPort>(vm, activityClass);
  engine::HostPort::setCurrent(hostPort.get());
  return JNI_VERSION_1_6;
}

void JniLibrary::onUnload() {
  // A port that someone else has installed since is left in place.
  if (engine::HostPort::current() == hostPort.get()) engine::HostPort::setCurrent(nullptr);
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
