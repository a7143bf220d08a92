#include "app/android/JniEnvScope.h"

namespace app {

namespace {

// The JDK's jni.h takes void** for the attached environment, the NDK's JNIEnv**; this converts to
// whichever the header declares, so one source builds for both.
struct EnvOut {
  JNIEnv** env;
  operator void**() const { return reinterpret_cast<void**>(env); }
  operator JNIEnv**() const { return env; }
};

}  // namespace

JniEnvScope::JniEnvScope(JavaVM* vm) : vm_(vm) {
  if (!vm_) return;
  void* env = nullptr;
  const jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
  if (status == JNI_OK) {
    env_ = static_cast<JNIEnv*>(env);
    return;
  }
  if (status != JNI_EDETACHED) return;
  JNIEnv* attached = nullptr;
  if (vm_->AttachCurrentThread(EnvOut{&attached}, nullptr) == JNI_OK) {
    env_ = attached;
    attached_ = true;
  }
}

JniEnvScope::~JniEnvScope() {
  if (attached_) vm_->DetachCurrentThread();
}

}  // namespace app
