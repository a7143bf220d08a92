#pragma once
// The JNI environment of the calling thread for the length of one host call. A thread the JVM
// does not know yet is attached for the call and detached again afterwards, so a native thread
// never stays attached (an attached thread that exits without detaching hangs the JVM's shutdown).
#include <jni.h>

namespace app {

class JniEnvScope {
 public:
  explicit JniEnvScope(JavaVM* vm);
  ~JniEnvScope();
  JniEnvScope(const JniEnvScope&) = delete;
  JniEnvScope& operator=(const JniEnvScope&) = delete;

  // Null when there is no JVM or attaching failed.
  JNIEnv* env() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

}  // namespace app
